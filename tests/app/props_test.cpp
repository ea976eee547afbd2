// The value boxes of the tool panel and the properties panel, driven through
// the real main window with key and mouse events.

#include "app_fixture.h"

#include "app/language.h"
#include "app/lay_spin_edit_widget.h"
#include "edit/properties_panel.h"
#include "model/undo.h"
#include "model/vecmath.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

namespace corvenna::testing {
namespace {

// Drives the tool panel's value boxes and the properties panel of a running main window with real
// key and mouse events, and checks what reaches the board objects and the undo list.
// StartWithObjects opens the window and appends nine objects whose list positions are the values
// of this enum, so a test calls it (or Start) before Obj, Select or the field lookups, which all
// go through Window. Select sets the Selected flags and lets the window take the values over as a
// click would; Type clicks a box, replaces its text and usually hands the focus to the board.
// Bytes encodes the project with the selection cleared, and ExpectOneExactUndoStep compares such
// encodings around Undo and Redo to prove an edit was exactly one undo step. Lengths are in
// hundredths of a millimetre: a width of 80 shows as 0.80 mm.
enum : int { ObjVia, ObjPad, ObjTrack, ObjSmd, ObjZone, ObjCircle, ObjText, ObjTrack2, ObjPad2 };

// Every helper reaches the window only through Window, so they work only once StartWithObjects or
// Start has run.
class PropsTest : public WindowTest {
public:
    TForm1& StartWithObjects()
    {
        // Window size and language are written before Start(), so the window opens with a known
        // size and the English captions that the text checks compare against.
        WriteWindowSettings(1100, 760);
        WriteLanguage(LangEnglish);
        TForm1& w = Start();
        // Type asserts that a clicked box has the focus, so the window must be active first.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        ObjektList& l = w.Project.Objects();
        // Pushed in the order of the enum, the via at index 0 being a round pad on C2 that is then
        // made plated; y is stored negative, so {1000, -1000} is 10 mm right of and 10 mm below
        // the corner.
        auto via = InitPad({1000, -1000}, LayerC2, ShapeRound, 30, 100);
        via->Plated = 1;
        l.push_back(std::move(via));
        l.push_back(InitPad({2000, -1000}, LayerC1, ShapeRound, 40, 120));
        // The track runs 30 mm along y -2000 and starts 1.00 mm wide, so the panel shows it as
        // 30.00 mm long.
        auto track = InitTrack(100, LayerC2);
        AddPoint(*track, {500, -2000});
        AddPoint(*track, {3500, -2000});
        l.push_back(std::move(track));
        l.push_back(InitSmdPad({3000, -1000}, 200, LayerC1, 100));
        // The zone's outline is 0.30 mm wide (width 30); the hatch pitch check later relies on
        // that.
        auto zone = InitZone(30, LayerC2);
        for (TPunkt p : {TPunkt{500, -2500}, TPunkt{1500, -2500}, TPunkt{1500, -2900}})
            AddPoint(*zone, p);
        l.push_back(std::move(zone));
        // A ring of outer 440 and inner 360: the panel shows their difference, 0.80 mm, as the
        // width and their sum, 8.00 mm, as the diameter.
        l.push_back(InitCircle({2500, -2500}, 440, 360, LayerC2, 1));
        auto text = InitText({500, -500}, "AB", false, false, LayerC2, 1, 1, 200, 0);
        // The text is laid out for C2 before it joins the list; the E_Text case later expects at
        // least three sub-objects after typing three letters.
        LayoutText(*text, {LayerC2, 0});
        l.push_back(std::move(text));
        auto track2 = InitTrack(120, LayerC2);
        AddPoint(*track2, {500, -3000});
        AddPoint(*track2, {3500, -3000});
        l.push_back(std::move(track2));
        // A second pad on C2, so a tool box can be shown writing to two selected pads at once.
        l.push_back(InitPad({2500, -1000}, LayerC2, ShapeRound, 40, 100));
        w.RepaintBoard();
        // Opened through its command; every test after this expects the properties panel visible.
        Trigger("Eigenschaften2");
        EXPECT_TRUE(w.Eigenschaften()->isVisible());
        return w;
    }

    // Valid only for the positions pushed above, and for index 9 where a test appends a tenth
    // object.
    TObjekt& Obj(int i) { return *Window->Project.Objects()[size_t(i)]; }

    // Selects the objects as a click (ctrl: a Ctrl-click) does.
    void Select(std::initializer_list<int> which, bool ctrl = false)
    {
        // Every flag is cleared first, so the call replaces the selection rather than adding to
        // it.
        for (auto& o : Window->Project.Objects())
            o->Selected = 0;
        for (int i : which)
            Obj(i).Selected = 1;
        // TakeSelectionValues fills the boxes from the selection; with ctrl set the values are
        // also kept as the remembered tool values. The command states and pending events are then
        // handled so the panel is current before any check.
        Window->TakeSelectionValues(ctrl);
        Window->UpdateCommandStates();
        QApplication::processEvents();
    }

    TLaySpinEdit* ToolBox(const char* name)
    {
        // Searches only inside the tool panel, since the properties panel has boxes with similar
        // names.
        return Window->findChild<QWidget*>("ToolPanel")->findChild<TLaySpinEdit*>(QLatin1String(name));
    }
    template <typename T = TLaySpinEdit>
    T* PanelField(const char* name)
    {
        // A wrong name records a failure naming the field and hands back null.
        T* f = Window->Eigenschaften()->findChild<T*>(QLatin1String(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }

    // Clicks into the box, replaces its text by typing, and leaves it for the board.
    void Type(QWidget* field, const QString& text, bool leave = true)
    {
        auto* box = qobject_cast<TLaySpinEdit*>(field);
        // A TLaySpinEdit is typed into through its inner line edit; any other field must itself be
        // a QLineEdit, or the assertion ends the test.
        QLineEdit* e = box ? box->Edit() : qobject_cast<QLineEdit*>(field);
        ASSERT_NE(e, nullptr);
        QTest::mouseClick(e, Qt::LeftButton);
        ASSERT_TRUE(e->hasFocus());
        // Ctrl+A then Backspace empty the box as a user would, so the box sees the empty text
        // before the new characters arrive one by one.
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        // Without leave the box keeps the focus, so a test can look at the value while typing is
        // still going on.
        if (leave)
            Leave();
    }
    void Leave()
    {
        // Moving the focus to the board is what makes a box commit and reformat its text, for
        // example 0.8 becoming 0.80.
        Window->BoardView()->setFocus();
        QApplication::processEvents();
    }

    // The whole project as the layout writer encodes it, the selection aside
    // (undo never brings a selection back).
    std::vector<uint8_t> Bytes() const
    {
        // Flags are saved and cleared so that selection changes made by Select or Undo do not show
        // up as differences.
        std::vector<uint8_t> selected;
        for (auto& o : Window->Project.Objects()) {
            selected.push_back(o->Selected);
            o->Selected = 0;
        }
        auto bytes = EncodeLayout(Window->Project);
        size_t i = 0;
        // The flags go back in list order, so the list must not change between the two loops.
        for (auto& o : Window->Project.Objects())
            o->Selected = selected[i++];
        return bytes;
    }
    // Where two encodings part, for a readable failure.
    static std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        // Equal encodings give the literal "same", which every caller compares against.
        if (a == b)
            return "same";
        size_t i = 0;
        // i stops at the first differing byte or at the end of the shorter encoding.
        while (i < a.size() && i < b.size() && a[i] == b[i])
            ++i;
        std::string ctx;
        // Context pairs a/b run from up to 24 bytes before i to 8 after it, within both encodings:
        // a difference at byte 100 prints bytes 76 to 107.
        for (size_t k = i >= 24 ? i - 24 : 0; k < i + 8 && k < a.size() && k < b.size(); ++k)
            ctx += std::to_string(a[k]) + "/" + std::to_string(b[k]) + " ";
        return ctx + "differ at byte " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" +
               std::to_string(b.size());
    }
    // Counts the undo steps of the current board only.
    size_t UndoCount() const { return Window->Project.Current().UndoList.size(); }

    // The edit took exactly one undo step, undo gives back the board before it, redo the one after.
    void ExpectOneExactUndoStep(const std::vector<uint8_t>& before, size_t undoBefore, const char* what)
    {
        // The caller must take before and undoBefore ahead of the edit; after is read here first
        // so that Redo can be checked against it.
        const std::vector<uint8_t> after = Bytes();
        EXPECT_NE(FirstDifference(after, before), "same") << what;
        EXPECT_EQ(UndoCount(), undoBefore + 1) << what;
        // Undo and Redo are the window's own commands, so this proves every byte comes back, not
        // only the edited field.
        Trigger("Undo");
        EXPECT_EQ(FirstDifference(Bytes(), before), "same") << what;
        Trigger("Redo");
        EXPECT_EQ(FirstDifference(Bytes(), after), "same") << what;
    }

    void SetMil(bool mil)
    {
        // One click on the unit button toggles between mm and mil, so it is clicked only when the
        // state differs; the assertion catches a click that did not toggle.
        if (Window->ShowMil != mil)
            QTest::mouseClick(Window->findChild<QToolButton*>("SB_Einheit"), Qt::LeftButton);
        ASSERT_EQ(Window->ShowMil, mil);
    }
};

TEST_F(PropsTest, TypingInTheTrackBoxWidensEverySelectedTrackInOneUndoStep)
{
    TForm1& w = StartWithObjects();
    // A tenth object, index 9, shows that every selected track follows the box, not only those of
    // the enum.
    auto* t3 = InitTrack(100, LayerC2).release();
    AddPoint(*t3, {100, -100});
    AddPoint(*t3, {200, -100});
    w.Project.Objects().emplace_back(t3);
    Select({ObjTrack, ObjTrack2, 9});
    TLaySpinEdit* box = ToolBox("SE_Breite");
    const auto before = Bytes();
    const size_t undo = UndoCount();
    // Typed without leaving: the comma already shows as a point and the widths change before the
    // box is left.
    Type(box, "0,8", false);
    EXPECT_EQ(box->Edit()->text(), "0.8");
    for (int i : {int(ObjTrack), int(ObjTrack2), 9})
        EXPECT_EQ(Obj(i).Width, 80) << i;
    EXPECT_EQ(Obj(ObjZone).Width, 30); // not selected
    // Leaving formats the text to two decimals and stores the width as the remembered tool value.
    Leave();
    EXPECT_EQ(box->Edit()->text(), "0.80");
    EXPECT_EQ(w.Remembered.TrackWidth, 80);
    // Many keystrokes plus the leave still make a single undo step.
    ExpectOneExactUndoStep(before, undo, "tool box");

    // In mil: 40 mil is 1.016 mm.
    SetMil(true);
    Select({ObjTrack});
    // 0.80 mm is 31.496 mil, shown to one decimal as 31.5; 40 mil is 101.6 hundredths of a mm,
    // stored as 102.
    EXPECT_EQ(box->Edit()->text(), "31.5");
    Type(box, "40");
    EXPECT_EQ(Obj(ObjTrack).Width, 102);
    EXPECT_EQ(Obj(ObjTrack2).Width, 80);
}

TEST_F(PropsTest, ToolBoxesWriteEveryKindAndKeepTheDrillBelowTheOuterDiameter)
{
    StartWithObjects();
    struct TCase {
        std::initializer_list<int> Selection;
        const char* Box;
        const char* Typed;
        std::function<void(PropsTest&)> Check;
    };
    // Stored values are half the typed diameter in hundredths of a mm: 3 mm writes Outer 150, 1.2
    // mm writes Inner 60. Each case runs on the board the cases before it left.
    const TCase cases[] = {
        {{ObjPad, ObjPad2}, "SE_Aussen", "3", [](PropsTest& t) {
             EXPECT_EQ(t.Obj(ObjPad).Outer, 150.0f);
             EXPECT_EQ(t.Obj(ObjPad2).Outer, 150.0f);
         }},
        {{ObjPad}, "SE_Innen", "1.2", [](PropsTest& t) { EXPECT_EQ(t.Obj(ObjPad).Inner, 60.0f); }},
        // The outer box going below the drill takes the drill box down with it.
        {{ObjPad}, "SE_Aussen", "0.5", [](PropsTest& t) {
             EXPECT_EQ(t.Obj(ObjPad).Outer, 25.0f);
             EXPECT_EQ(t.Obj(ObjPad).Inner, 25.0f);
             EXPECT_EQ(t.ToolBox("SE_Innen")->Edit()->text(), "0.50");
         }},
        {{ObjSmd}, "SE_SMDPad_X", "3", [](PropsTest& t) {
             EXPECT_EQ(SmdSideA(t.Obj(ObjSmd)), 300);
             EXPECT_EQ(SmdSideB(t.Obj(ObjSmd)), 100);
         }},
        {{ObjSmd}, "SE_SMDPad_Y", "0.75", [](PropsTest& t) { EXPECT_EQ(SmdSideB(t.Obj(ObjSmd)), 75); }},
        {{ObjCircle}, "SE_Breite", "0.4", [](PropsTest& t) {
             // 0.4 mm on the 440/360 ring keeps the sum of 800 and makes the difference 40: 420
             // and 380.
             EXPECT_EQ(t.Obj(ObjCircle).Outer, 420.0f);
             EXPECT_EQ(t.Obj(ObjCircle).Inner, 380.0f);
         }},
    };
    // Each case is checked for exactly one undo step right after its own edit.
    for (const TCase& c : cases) {
        Select(c.Selection);
        const auto before = Bytes();
        const size_t undo = UndoCount();
        Type(ToolBox(c.Box), QLatin1String(c.Typed));
        c.Check(*this);
        ExpectOneExactUndoStep(before, undo, c.Box);
    }
    // Nothing selected: the value is only remembered, no undo step.
    Select({});
    const size_t undo = UndoCount();
    Type(ToolBox("SE_Breite"), "1.5");
    EXPECT_EQ(UndoCount(), undo);
    // With nothing selected the typed width goes to the tool and is remembered, with nothing to
    // undo.
    EXPECT_EQ(Window->Tool.TrackWidth, 150);
    EXPECT_EQ(Window->Remembered.TrackWidth, 150);
}

TEST_F(PropsTest, BoxesFollowTheSelectionWithoutForgettingTheToolValues)
{
    TForm1& w = StartWithObjects();
    TLaySpinEdit* width = ToolBox("SE_Breite");
    // Before any selection the box shows the tool width of 0.80 mm.
    EXPECT_EQ(width->Edit()->text(), "0.80");
    Obj(ObjTrack).Width = 120;
    Select({ObjTrack});
    // Selecting a 1.20 mm track shows its width, sets the tool to it and highlights the box, while
    // the remembered 0.80 stays.
    EXPECT_EQ(width->Edit()->text(), "1.20");
    EXPECT_EQ(w.Tool.TrackWidth, 120);
    EXPECT_TRUE(width->Highlighted());
    Select({});
    // Clearing the selection brings back the remembered value, not Tool.TrackWidth.
    EXPECT_EQ(width->Edit()->text(), "0.80");
    EXPECT_FALSE(width->Highlighted());
    // A Ctrl-click takes the values over.
    Select({ObjTrack}, true);
    Select({});
    EXPECT_EQ(width->Edit()->text(), "1.20");
    EXPECT_EQ(w.Remembered.TrackWidth, 120);

    // Two pads of different drill leave the drill box as it was; the outer box takes the shared value.
    TLaySpinEdit* drill = ToolBox("SE_Innen");
    TLaySpinEdit* outer = ToolBox("SE_Aussen");
    const QString drillBefore = drill->Edit()->text();
    // The via's drill is 30 and the pad's 40, so they differ; with both outers at 100 the shared
    // outer shows as a 2.00 mm diameter.
    Obj(ObjPad).Outer = 100;
    Select({ObjVia, ObjPad});
    EXPECT_EQ(drill->Edit()->text(), drillBefore);
    EXPECT_EQ(outer->Edit()->text(), "2.00");
    // The via state of the last pad comes along with the common shape.
    EXPECT_FALSE(w.Tool.Via);
    Select({ObjVia});
    EXPECT_TRUE(w.Tool.Via);
    EXPECT_TRUE(w.Action("Durchkontaktierung1")->isChecked()); // the via command shows it
}

TEST_F(PropsTest, ClicksOnTheBoardFillBoxesAndPanel)
{
    TForm1& w = StartWithObjects();
    QWidget* board = w.BoardView()->viewport();
    TLaySpinEdit* width = ToolBox("SE_Breite");
    Obj(ObjTrack).Width = 120;
    // ClientOf maps board units to viewport pixels; (2000, -2000) lies on the track's centre line.
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -2000));
    ASSERT_EQ(Obj(ObjTrack).Selected, 1);
    EXPECT_EQ(width->Edit()->text(), "1.20");
    // Page names are the panel's internal names, not the English captions.
    EXPECT_EQ(w.Eigenschaften()->PageName(), "Leiterbahn");
    EXPECT_EQ(PanelField("SE_Breite1")->Edit()->text(), "1.20");
    // Empty space: the boxes go back to the tool values, the panel to the board.
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, ClientOf(4500, -3800));
    EXPECT_EQ(width->Edit()->text(), "0.80");
    EXPECT_EQ(w.Eigenschaften()->PageName(), "Platine");
    // A Ctrl-click takes the width over for good.
    QTest::mouseClick(board, Qt::LeftButton, Qt::ControlModifier, ClientOf(2000, -2000));
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, ClientOf(4500, -3800));
    EXPECT_EQ(width->Edit()->text(), "1.20");
}

// While a track is drawn the panel shows it, rubber segments included, and
// hands back to the selection when the track is finished.
TEST_F(PropsTest, TrackBeingDrawnShowsInThePanel)
{
    TForm1& w = StartWithObjects();
    // A 1 mm grid keeps every click on an exact point, so the lengths come out in whole
    // millimetres.
    w.SetGridPitch(100);
    QWidget* board = w.BoardView()->viewport();
    // Moves with no button held, as the rubber segment follows the pointer.
    auto move = [&](double x, double y) {
        const QPoint c = ClientOf(x, y);
        QMouseEvent e(QEvent::MouseMove, QPointF(c), QPointF(board->mapToGlobal(c)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(board, &e);
    };
    QTest::mouseClick(w.ToolButton(tmLine), Qt::LeftButton);
    // First point at (4000, -3500) and the pointer 5 mm to the right: one rubber segment, two
    // nodes, 5.00 mm.
    move(4000, -3500);
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, ClientOf(4000, -3500));
    move(4500, -3500);
    TEigenschaftenDlg* panel = w.Eigenschaften();
    EXPECT_EQ(panel->PageName(), "Leiterbahn");
    EXPECT_EQ(PanelField<QLabel>("L_Laenge")->text(), "5.00 mm");
    EXPECT_EQ(PanelField<QLabel>("L_Knoten1")->text(), "2");
    // Nothing to edit yet: the object is not on the board.
    EXPECT_FALSE(PanelField("SE_Breite1")->isEnabledTo(panel));
    // A second point fixes the first segment; the pointer 5 mm lower adds a rubber one, 10.00 mm
    // over three nodes.
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, ClientOf(4500, -3500));
    move(4500, -3000);
    EXPECT_EQ(PanelField<QLabel>("L_Laenge")->text(), "10.00 mm");
    EXPECT_EQ(PanelField<QLabel>("L_Knoten1")->text(), "3");
    // The right click ends the track and the panel goes back to the board page, which is editable
    // again.
    QTest::mouseClick(board, Qt::RightButton, Qt::NoModifier, ClientOf(4500, -3000));
    EXPECT_EQ(panel->PageName(), "Platine");
    EXPECT_TRUE(PanelField("SE_BoardX")->isEnabledTo(panel));
}

TEST_F(PropsTest, BadInputKeepsOrClampsTheValueAndSaysSo)
{
    TForm1& w = StartWithObjects();
    Select({ObjTrack});
    TLaySpinEdit* box = ToolBox("SE_Breite");
    const size_t undo = UndoCount();
    // An unreadable entry leaves the width at 100, and the hint quotes both the typed text and the
    // value kept.
    Type(box, "x1", false);
    EXPECT_EQ(Obj(ObjTrack).Width, 100);
    EXPECT_TRUE(w.HintLabel()->text().contains("\"x1\" is not a number")) << w.HintLabel()->text().toStdString();
    EXPECT_TRUE(w.HintLabel()->text().contains("1.00"));
    Leave();
    EXPECT_EQ(box->Edit()->text(), "1.00");
    // Refused input adds no undo step.
    EXPECT_EQ(UndoCount(), undo);
    // No number either: what a float reader takes for infinity or "not a number".
    for (const char* t : {"nan", "inf", "-inf", "-nan"}) {
        Type(box, t);
        EXPECT_EQ(Obj(ObjTrack).Width, 100) << t;
        EXPECT_EQ(box->Edit()->text(), "1.00") << t;
    }
    EXPECT_EQ(UndoCount(), undo);
    // Leaving an emptied box says so too.
    w.HintLabel()->clear();
    Type(box, "");
    EXPECT_EQ(box->Edit()->text(), "1.00");
    EXPECT_FALSE(w.HintLabel()->text().isEmpty());

    // Out of range: the largest value, shown when the box is left.
    Type(box, "150");
    EXPECT_EQ(Obj(ObjTrack).Width, 9999);
    EXPECT_EQ(box->Edit()->text(), "99.99");
    EXPECT_TRUE(w.HintLabel()->text().contains("99.99"));
    // In mil the same box ends at 3936 mil.
    SetMil(true);
    // The mil box ends at 3936.0 mil, which converts to 9997, so a clamp in mil stores slightly
    // less than the mm maximum of 9999.
    Type(box, "99999");
    EXPECT_EQ(box->Edit()->text(), "3936.0");
    EXPECT_EQ(Obj(ObjTrack).Width, Round(3936 / 39.37 * 100));
}

TEST_F(PropsTest, SpinImageStepsAndDrags)
{
    TForm1& w = StartWithObjects();
    Select({ObjTrack});
    TLaySpinEdit* box = ToolBox("SE_Breite");
    QWidget* spin = box->findChild<QWidget*>("Spin");
    const size_t undo = UndoCount();
    // Written directly, so no undo step; the second Select refreshes the box to 1.23 mm.
    Obj(ObjTrack).Width = 123;
    Select({ObjTrack});
    QTest::mouseClick(spin, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(box->Edit()->text(), "1.30"); // 1.28, on a multiple of 0.05
    EXPECT_EQ(Obj(ObjTrack).Width, 130);
    // A right click steps down by the smallest unit, 0.01 mm: 130 becomes 129.
    QTest::mouseClick(spin, Qt::RightButton);
    EXPECT_EQ(Obj(ObjTrack).Width, 129);
    EXPECT_EQ(UndoCount(), undo + 2); // one step per click
    EXPECT_FALSE(box->Edit()->hasFocus()); // the focus went back
    // A drag upward of 12 pixels: 3 steps by 3 -> 9 steps.
    QTest::mousePress(spin, Qt::LeftButton, {}, QPoint(5, 15));
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 3), spin->mapToGlobal(QPointF(5, 3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(spin, &move);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(5, 3));
    EXPECT_EQ(Obj(ObjTrack).Width, 138);
    EXPECT_EQ(UndoCount(), undo + 3);
    // In mil one click adds a tenth of a mil.
    SetMil(true);
    const QString before = box->Edit()->text();
    QTest::mouseClick(spin, Qt::LeftButton);
    // Compared as numbers, since in mil the text is formatted with one decimal.
    EXPECT_DOUBLE_EQ(box->Edit()->text().toDouble(), before.toDouble() + 0.1);
    (void)w;
}

TEST_F(PropsTest, EachPageEditsItsObjectInMmAndMil)
{
    TForm1& w = StartWithObjects();
    struct TCase {
        int Object;
        const char* Page;
        const char* Field;
        const char* Typed;
        bool Mil;
        std::function<void(const TObjekt&)> Check;
    };
    const TCase cases[] = {
        {ObjPad, "Loetauge", "SE_LA_X", "5", false, [](const TObjekt& o) {
             // The pad moves from x 2000 to 500, and its outline point shifts by the same -1500 to
             // 380.
             EXPECT_EQ(o.X, 500.0f);
             EXPECT_EQ(o.Points[0].X, 380.0f); // the outline moved along
         }},
        {ObjPad, "Loetauge", "SE_LA_Y", "12,5", false, [](const TObjekt& o) { EXPECT_EQ(o.Y, -1250.0f); }},
        {ObjPad, "Loetauge", "SE_Aussen", "3", false, [](const TObjekt& o) { EXPECT_EQ(o.Outer, 150.0f); }},
        {ObjPad, "Loetauge", "SE_Innen", "3.5", false, [](const TObjekt& o) {
             // A 3.5 mm drill is larger than the 3 mm outer of the case before, so both end at
             // 175.
             EXPECT_EQ(o.Inner, 175.0f);
             EXPECT_EQ(o.Outer, 175.0f); // raised to the drill
         }},
        {ObjPad, "Loetauge", "SE_LA_X", "1000", true, [](const TObjekt& o) { EXPECT_NEAR(o.X, 2540.0, 0.05); }},
        {ObjTrack, "Leiterbahn", "SE_Breite1", "1,5", false, [](const TObjekt& o) { EXPECT_EQ(o.Width, 150); }},
        {ObjTrack, "Leiterbahn", "SE_Breite1", "40", true, [](const TObjekt& o) { EXPECT_EQ(o.Width, 102); }},
        {ObjZone, "Flaeche", "SE_Breite2", "0.5", false, [](const TObjekt& o) { EXPECT_EQ(o.Width, 50); }},
        {ObjText, "Text", "E_Text", "XYZ", false, [](const TObjekt& o) {
             EXPECT_EQ(o.Text, "XYZ");
             EXPECT_GE(o.SubObjects.size(), 3u);
         }},
        {ObjText, "Text", "SE_Hoehe", "3", false, [](const TObjekt& o) { EXPECT_EQ(o.Outer, 300.0f); }},
        {ObjText, "Text", "SE_Winkel", "90", true, [](const TObjekt& o) { EXPECT_EQ(o.Param, 90); }},
        {ObjSmd, "SMD", "SE_SMD_X", "10", false, [](const TObjekt& o) { EXPECT_NEAR(PadCentre(o).X, 1000, 0.01); }},
        {ObjSmd, "SMD", "SE_SMDPad_X", "3", false, [](const TObjekt& o) {
             // Widening side A leaves the pad's centre at y -1000.
             EXPECT_EQ(SmdSideA(o), 300);
             EXPECT_NEAR(PadCentre(o).Y, -1000, 0.01);
         }},
        {ObjSmd, "SMD", "SE_SMDPad_Y", "100", true, [](const TObjekt& o) { EXPECT_EQ(SmdSideB(o), 254); }},
        {ObjCircle, "Kreisring", "SE_Breite3", "0.4", false, [](const TObjekt& o) {
             EXPECT_EQ(o.Outer, 420.0f);
             EXPECT_EQ(o.Inner, 380.0f);
         }},
        {ObjCircle, "Kreisring", "SE_Durchmesser", "10", false, [](const TObjekt& o) {
             // A 10 mm diameter keeps the width of 40: a sum of 1000, so 520 and 480.
             EXPECT_EQ(o.Outer, 520.0f);
             EXPECT_EQ(o.Inner, 480.0f);
         }},
        {ObjCircle, "Kreisring", "SE_StartWinkel", "45", false, [](const TObjekt& o) { EXPECT_EQ(o.Spokes, 45); }},
        {ObjCircle, "Kreisring", "SE_StopWinkel", "300", true, [](const TObjekt& o) { EXPECT_EQ(o.Width, 300); }},
        {ObjCircle, "Kreisring", "SE_Ring_Y", "30", false, [](const TObjekt& o) { EXPECT_EQ(o.Y, -3000.0f); }},
        {ObjPad, "Loetauge", "SE_LA_Y", "500", true, [](const TObjekt& o) { EXPECT_NEAR(o.Y, -1270.0, 0.05); }},
        {ObjPad, "Loetauge", "SE_Aussen", "200", true, [](const TObjekt& o) { EXPECT_EQ(o.Outer, 254.0f); }},
        {ObjPad, "Loetauge", "SE_Innen", "20", true, [](const TObjekt& o) { EXPECT_EQ(o.Inner, 25.0f); }},
        {ObjZone, "Flaeche", "SE_Breite2", "10", true, [](const TObjekt& o) { EXPECT_EQ(o.Width, 25); }},
        {ObjText, "Text", "SE_Hoehe", "196.9", true, [](const TObjekt& o) { EXPECT_EQ(o.Outer, 500.0f); }},
        {ObjSmd, "SMD", "SE_SMD_Y", "400", true, [](const TObjekt& o) { EXPECT_NEAR(PadCentre(o).Y, -1016, 0.05); }},
        {ObjSmd, "SMD", "SE_SMDPad_X", "50", true, [](const TObjekt& o) { EXPECT_EQ(SmdSideA(o), 127); }},
        {ObjCircle, "Kreisring", "SE_Ring_X", "1000", true, [](const TObjekt& o) { EXPECT_NEAR(o.X, 2540.0, 0.05); }},
        // The other box is read as it shows in mil (15.7 mil, 393.7 mil): within a unit.
        {ObjCircle, "Kreisring", "SE_Breite3", "20", true, [](const TObjekt& o) {
             // 20 mil is 0.508 mm, a difference of about 51; the sum stays near 1000 because the
             // 10 mm diameter is read back from its shown 393.7 mil.
             EXPECT_NEAR(o.Outer - o.Inner, 51, 1);
             EXPECT_NEAR(o.Outer + o.Inner, 1000, 1);
         }},
        {ObjCircle, "Kreisring", "SE_Durchmesser", "400", true, [](const TObjekt& o) {
             // 400 mil is 10.16 mm, a sum of 1016.
             EXPECT_NEAR(o.Outer + o.Inner, 1016, 1);
         }},
    };
    for (const TCase& c : cases) {
        SetMil(c.Mil);
        Select({c.Object});
        // Selecting the single object must switch the panel to its page, or the field typed into
        // would not be the one shown.
        ASSERT_EQ(w.Eigenschaften()->PageName(), c.Page) << c.Field;
        const auto before = Bytes();
        const size_t undo = UndoCount();
        Type(PanelField<QWidget>(c.Field), QLatin1String(c.Typed));
        c.Check(Obj(c.Object));
        ExpectOneExactUndoStep(before, undo, c.Field);
    }
}

TEST_F(PropsTest, PagesShowTheirObjectAndClicksWriteBack)
{
    TForm1& w = StartWithObjects();
    TEigenschaftenDlg* panel = w.Eigenschaften();

    // A ring of 440/360 shows 0.80 wide and 8.00 across.
    Select({ObjCircle});
    EXPECT_EQ(panel->TitleLabel()->text(), "Circle");
    EXPECT_EQ(PanelField("SE_Breite3")->Edit()->text(), "0.80");
    EXPECT_EQ(PanelField("SE_Durchmesser")->Edit()->text(), "8.00");
    EXPECT_FALSE(PanelField<QLabel>("L_Warnung")->isEnabled());

    // A 1.00 mm track 30 mm long; 0.8 mm carries 2.51 A.
    Obj(ObjTrack).Width = 80;
    Select({ObjTrack});
    EXPECT_EQ(PanelField<QLabel>("L_Laenge")->text(), "30.00 mm");
    EXPECT_EQ(PanelField("SE_Breite1")->Edit()->accessibleName(), "Width"); // named by its caption
    EXPECT_EQ(PanelField<QLabel>("L_Imax")->text(), "2.51 A");
    EXPECT_EQ(PanelField<QToolButton>("SB_Imax")->text(), "*(35µ /20°)");

    // Check boxes and radio buttons: one undo step per click, undone exactly.
    struct TClick {
        int Object;
        const char* Field;
        std::function<void(const TObjekt&)> Check;
    };
    // Each click must change the encoding, add one undo step and be undone byte for byte.
    const TClick clicks[] = {
        {ObjCircle, "CB_Fuellung", [](const TObjekt& o) { EXPECT_EQ(o.Filled, 1); }},
        {ObjZone, "CB_Hatch", [](const TObjekt& o) { EXPECT_EQ(o.OptionA, 1); }},
        {ObjText, "RB_Dick", [](const TObjekt& o) { EXPECT_EQ(o.Inner, 2.0f); }},
        {ObjText, "CB_Horz", [](const TObjekt& o) { EXPECT_EQ(o.OptionA, 1); }},
        {ObjText, "RB_Stil_Weit", [](const TObjekt& o) { EXPECT_EQ(o.Width, 2); }},
        {ObjText, "B_W270", [](const TObjekt& o) { EXPECT_EQ(o.Param, 270); }},
        {ObjPad, "SB_TH2", [](const TObjekt& o) { EXPECT_EQ(o.Spokes, 85 | 2); }},
    };
    for (const TClick& c : clicks) {
        Select({c.Object});
        const auto before = Bytes();
        const size_t undo = UndoCount();
        // click() emits the button's signals without a mouse event; processEvents lets the panel
        // write the object before the check.
        PanelField<QAbstractButton>(c.Field)->click();
        QApplication::processEvents();
        c.Check(Obj(c.Object));
        ExpectOneExactUndoStep(before, undo, c.Field);
    }

    // Thin strokes ask for 2.5 mm at least.
    Select({ObjText});
    PanelField<QRadioButton>("RB_Duenn")->click();
    EXPECT_EQ(Obj(ObjText).Outer, 250.0f);
    EXPECT_EQ(PanelField("SE_Hoehe")->Edit()->text(), "2.5");

    // A hatched zone with a 0.3 mm outline: an own pitch of 1.0 mm becomes 0.6 mm.
    Select({ObjZone});
    ASSERT_TRUE(PanelField<QRadioButton>("RB_HatchRaster")->isEnabled());
    PanelField<QRadioButton>("RB_HatchRaster")->click();
    ASSERT_TRUE(PanelField("SE_HatchRaster")->isEnabled());
    Type(PanelField("SE_HatchRaster"), "1.0");
    EXPECT_EQ(Obj(ObjZone).OptionB, 0);
    EXPECT_EQ(Obj(ObjZone).Param, 60);
    EXPECT_EQ(PanelField("SE_HatchRaster")->Edit()->text(), "0.60");

    // A pad turned by 45 degrees shows the default spokes on the diagonals.
    for (auto& p : Obj(ObjPad).Points)
        p = RotateAbout(p, {Obj(ObjPad).X, Obj(ObjPad).Y}, 45);
    Obj(ObjPad).Spokes = 85;
    Select({ObjPad});
    // The buttons SB_TH2, SB_TH4, SB_TH6 and SB_TH8 (odd i) must be checked, the others not.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(PanelField<QToolButton>(QStringLiteral("SB_TH%1").arg(i + 1).toLatin1().constData())->isChecked(), i % 2 == 1)
            << i;
    // Thermal pad and keep-out only where the ground plane of the active layer
    // works: a via counts on every copper layer, a pad on C1 not while C2 is active.
    w.Project.View.AutoMasseOn[LayerC2 - 1] = 1;
    Select({ObjPad});
    EXPECT_FALSE(PanelField<QCheckBox>("CB_ThermalPad")->isEnabled());
    Select({ObjVia});
    ASSERT_TRUE(PanelField<QCheckBox>("CB_ThermalPad")->isEnabled());
    {
        const auto before = Bytes();
        const size_t undo = UndoCount();
        PanelField<QCheckBox>("CB_ThermalPad")->click();
        EXPECT_EQ(Obj(ObjVia).OptionA, 1);
        EXPECT_EQ(Obj(ObjVia).Clearance, 40); // room for the spokes
        ExpectOneExactUndoStep(before, undo, "CB_ThermalPad");
    }
    Select({ObjTrack});
    ASSERT_TRUE(PanelField<QCheckBox>("CB_TrackSperrflaeche")->isEnabled());
    PanelField<QCheckBox>("CB_TrackSperrflaeche")->click();
    EXPECT_EQ(Obj(ObjTrack).KeepOut, 1);

    // The via box is the via command: every selected pad follows.
    Select({ObjPad});
    // Ticking CB_Via on the pad plates it and turns the tool's via state on.
    PanelField<QCheckBox>("CB_Via")->click();
    EXPECT_EQ(Obj(ObjPad).Plated, 1);
    EXPECT_TRUE(w.Tool.Via);
}

TEST_F(PropsTest, AClickOnAnotherObjectEndsTheTypingEvenWhereTheFocusStays)
{
    StartWithObjects();
    // Runs the same steps once for the panel's width box and once for the tool box.
    for (QWidget* field : {static_cast<QWidget*>(PanelField("SE_Breite1")), static_cast<QWidget*>(ToolBox("SE_Breite"))}) {
        Select({ObjTrack});
        const size_t undo = UndoCount();
        // The pending 1.5 is committed to the first track before the box switches to showing track
        // 2's 1.20.
        Type(field, "1.5", false);
        Select({ObjTrack2}); // the box keeps the focus
        EXPECT_EQ(qobject_cast<TLaySpinEdit*>(field)->Edit()->text(), "1.20");
        Type(field, "2");
        EXPECT_EQ(Obj(ObjTrack).Width, 150);
        EXPECT_EQ(Obj(ObjTrack2).Width, 200);
        // One undo step for each of the two commits.
        EXPECT_EQ(UndoCount(), undo + 2);
        // Track 2 goes back to 1.20 mm for the second field; the first track keeps its 150.
        Obj(ObjTrack2).Width = 120;
    }
}

TEST_F(PropsTest, SeveralObjectsShowTheSummary)
{
    TForm1& w = StartWithObjects();
    Select({ObjVia, ObjPad, ObjTrack, ObjCircle});
    EXPECT_EQ(w.Eigenschaften()->PageName(), "Ausrichten");
    EXPECT_EQ(w.Eigenschaften()->TitleLabel()->text(), "Selection");
    // The summary lists counts by kind, a rule of 40 dashes and the total of four selected
    // objects.
    EXPECT_EQ(PanelField<QPlainTextEdit>("Memo_Auswahl")->toPlainText(),
              QStringLiteral("2\tPads\n1\tTracks\n1\tSegments\n") + QString(40, '-') + QStringLiteral("\n4\tElements"));
    // With several objects selected no single object is being edited.
    EXPECT_EQ(w.Eigenschaften()->Edited(), nullptr);
}

TEST_F(PropsTest, BoardSetupShowsTheBoardPage)
{
    WriteLanguage(LangEnglish);
    TForm1& w = Start();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // A selected pad and a cleared Modified flag let the checks below see the board command clear
    // the selection and the inner-layer box mark the project modified.
    w.Project.Objects().push_back(InitPad({500, -500}, LayerC2, ShapeRound, 30, 90));
    w.Project.Objects().back()->Selected = 1;
    w.Project.Modified = false;
    Trigger("Platinengrsse1");
    EXPECT_EQ(w.Project.Objects().back()->Selected, 0);
    ASSERT_TRUE(w.Eigenschaften()->isVisible());
    EXPECT_EQ(w.Eigenschaften()->PageName(), "Platine");
    EXPECT_EQ(w.Eigenschaften()->TitleLabel()->text(), "Board");
    // The new board's width shows as 160.00 mm.
    EXPECT_EQ(PanelField("SE_BoardX")->Edit()->text(), "160.00");
    // It flashes to catch the eye, then settles.
    EXPECT_TRUE(w.Eigenschaften()->autoFillBackground());
    EXPECT_EQ(w.Eigenschaften()->palette().color(QPalette::Window), QColor(Qt::white));
    QTest::qWait(600);
    EXPECT_FALSE(w.Eigenschaften()->autoFillBackground());

    // 50,5 is read with a decimal comma as 50.5 mm, stored as 5050; 400 mm is held at 30000 and
    // the hint names the clamped value.
    Type(PanelField("SE_BoardX"), "50,5");
    Type(PanelField("SE_BoardY"), "400"); // clamped to 300 mm
    EXPECT_EQ(w.BoardView()->View.BoardWidth, 5050);
    EXPECT_EQ(w.BoardView()->View.BoardHeight, 30000);
    // The project's copy of the board size follows the view's.
    EXPECT_EQ(w.Project.View.BoardWidth, 5050);
    EXPECT_EQ(PanelField("SE_BoardY")->Edit()->text(), "300.00");
    EXPECT_TRUE(w.HintLabel()->text().contains("300.00")) << w.HintLabel()->text().toStdString();
    // A new board name also renames the board's tab.
    Type(PanelField<QLineEdit>("E_Board"), "Controller");
    EXPECT_EQ(w.TabSet()->tabText(0), "Controller");
    EXPECT_EQ(w.Project.Current().Name, "Controller");
    // An emptied name is not taken; the field shows the name again.
    Type(PanelField<QLineEdit>("E_Board"), "");
    EXPECT_EQ(w.Project.Current().Name, "Controller");
    EXPECT_EQ(PanelField<QLineEdit>("E_Board")->text(), "Controller");
    PanelField<QCheckBox>("CB_InnerLayer")->click();
    EXPECT_EQ(w.Project.View.Multilayer, 1);
    EXPECT_TRUE(w.Project.Modified);
    // In mil the board boxes follow.
    SetMil(true);
    // 50.5 mm is 1988.19 mil, shown as 1988.2; 1000 mil gives 2540.
    EXPECT_EQ(PanelField("SE_BoardX")->Edit()->text(), "1988.2");
    Type(PanelField("SE_BoardX"), "1000");
    EXPECT_EQ(w.Project.View.BoardWidth, 2540);
}

} // namespace
} // namespace corvenna::testing
