// Rotate, mirror, align, snap to grid, other side, set on layer, delete
// outside, name and select by name in the real window: from the tool bar,
// the functions menu, the board popup and the keys, each one undo step.

#include "app_fixture.h"

#include "edit/text_place.h"
#include "edit/transform.h"
#include "edit/transform_selection.h"
#include "edit/wert_eingabe_dlg.h"
#include "model/groups.h"
#include "model/undo.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

// A 100 x 80 mm board with, around (3500, -3300):
//  0 round pad on C1 at (3000, -3000), joined by a rubberband to 5
//  1 horizontal rectangular pad (shape 6) at (3500, -3000) } group 1
//  2 track on C1 from (3300, -3300) to (3700, -3300)      }
//  3 text "R1" on S1 at (3000, -2500)
//  4 arc on S1 about (4000, -4000), 0 to 90 degrees
//  5 SMD pad 200 x 100 on C1 at (4500, -3500), turned by 30 degrees
//  6 track on I1 far away at y -7000
//  7 keep-out zone on C1 beside the others
void WriteMixed(const QString& path)
{
    TProject p;
    p.NewBoard("Mixed");
    p.View.BoardWidth = 10000;
    p.View.BoardHeight = 8000;
    p.View.ActiveLayer = LayerC1;
    ObjektList& l = p.Objects();
    l.push_back(InitPad({3000, -3000}, LayerC1, ShapeRound, 40, 100));
    l.push_back(InitPad({3500, -3000}, LayerC1, ShapeRectH, 30, 60));
    auto t = InitTrack(80, LayerC1);
    AddPoint(*t, {3300, -3300});
    AddPoint(*t, {3700, -3300});
    l.push_back(std::move(t));
    AddGroupId(*l[1], 1);
    AddGroupId(*l[2], 1);
    TTextValues tv;
    tv.Text = "R1";
    auto text = MakeText(tv, -1, LayerS1, 0);
    MoveObjekt(*text, 3000 - text->X, -2500 - text->Y);
    l.push_back(std::move(text));
    auto arc = InitCircle({4000, -4000}, 300, 260, LayerS1, ShapeRound);
    arc->Width = 90;
    l.push_back(std::move(arc));
    l.push_back(InitSmdPad({4500, -3500}, 200, LayerC1, 100));
    RotateObjekt(*l.back(), {4500, -3500}, 30);
    l[0]->Connections.push_back(l[5].get());
    l[5]->Connections.push_back(l[0].get());
    auto far = InitTrack(100, LayerI1);
    AddPoint(*far, {1000, -7000});
    AddPoint(*far, {2000, -7000});
    l.push_back(std::move(far));
    auto zone = InitZone(20, LayerC1);
    for (TPunkt q : {TPunkt{6000, -1000}, TPunkt{7000, -1000}, TPunkt{7000, -2000}})
        AddPoint(*zone, q);
    zone->KeepOut = 1;
    l.push_back(std::move(zone));
    ASSERT_TRUE(WriteLayout(p, path, {}).Ok);
}

class TransformTest : public WindowTest {
protected:
    TForm1& Open(int lang = 1)
    {
        WriteLanguage(lang);
        WriteWindowSettings();
        WriteMixed(Path("mixed.lay"));
        TForm1& w = Start({Path("mixed.lay")});
        w.ZoomToBoard();
        return w;
    }

    ObjektList& Objects() { return Window->Project.Objects(); }

    void Select(std::initializer_list<int> indexes)
    {
        DeselectAll(Objects());
        for (int i : indexes)
            Objects()[size_t(i)]->Selected = 1;
        Window->UpdateCommandStates();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers m = Qt::ControlModifier)
    {
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        QTest::keyClick(Window->BoardView(), key, m);
        QApplication::processEvents();
    }

    QToolButton* Button(const char* name) { return Window->findChild<QToolButton*>(QLatin1String(name)); }

    void Click(const char* button)
    {
        QToolButton* b = Button(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
        QApplication::processEvents();
    }

    // Right click at a board point: the board popup opens there.
    QMenu* Popup(double x, double y)
    {
        QTest::mouseClick(Window->BoardView()->viewport(), Qt::RightButton, Qt::NoModifier, ClientOf(x, y));
        auto* menu = Window->findChild<QMenu*>("PopupMenu");
        EXPECT_TRUE(menu && menu->isVisible());
        return menu;
    }

    size_t UndoSteps() { return Window->Project.Current().UndoList.size(); }

    // Runs a command from the selection sel and checks it against the same
    // change applied to a copy of the board, then that one undo restores it.
    void ExpectOneStep(const std::function<void()>& command, const std::function<void(ObjektList&)>& expected,
                       const char* what)
    {
        SCOPED_TRACE(what);
        const auto before = BoardBytes(*Window);
        ObjektList copy;
        CopyObjektList(Objects(), copy);
        for (size_t i = 0; i < copy.size(); ++i)
            copy[i]->Selected = Objects()[i]->Selected;
        expected(copy);
        const size_t steps = UndoSteps();
        Window->Project.Modified = false;
        command();
        EXPECT_EQ(UndoSteps(), steps + 1);
        EXPECT_TRUE(Window->Project.Modified);
        const auto after = BoardBytes(*Window);
        TProject q;
        q.Boards.push_back(std::make_unique<TBoard>());
        q.CurrentBoard = 0;
        for (auto& o : copy)
            o->Selected = 0;
        q.Current().Record.Objects = std::move(copy);
        EXPECT_EQ(after, EncodeLayout(q));
        EXPECT_NE(after, before);
        Trigger("Undo");
        EXPECT_EQ(BoardBytes(*Window), before);
        Trigger("Redo");
        EXPECT_EQ(BoardBytes(*Window), after);
        Trigger("Undo");
    }
};

TEST_F(TransformTest, RotateTurnsAtOnceFromEveryPlaceAndTheButtonArrowChoosesTheAngle)
{
    TForm1& w = Open();
    // The menu item is a command, not a sub-menu; only the button drops the angles down.
    QAction* rotate = w.Action("Rotieren1");
    EXPECT_EQ(rotate->menu(), nullptr);
    EXPECT_EQ(rotate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    QToolButton* tb = Button("TB_Rotieren");
    ASSERT_NE(tb, nullptr);
    EXPECT_EQ(tb->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(tb->defaultAction(), rotate);
    EXPECT_EQ(tb->defaultAction()->menu(), w.findChild<QMenu*>("WinkelPopup"));

    Select({0, 1, 2, 3, 4, 5});
    w.Settings.RotWinkel = 45;
    const auto entries = std::vector<std::pair<const char*, std::function<void()>>>{
        {"Ctrl+R", [this] { Key(Qt::Key_R); }},
        {"TB_Rotieren", [this] { Click("TB_Rotieren"); }},
        {"Rotieren1", [this] { Trigger("Rotieren1"); }},
        {"Rotieren2", [this] { Trigger("Rotieren2"); }},
    };
    for (const auto& [what, command] : entries) {
        // Undo leaves nothing selected.
        Select({0, 1, 2, 3, 4, 5});
        ExpectOneStep(command,
                      [](ObjektList& l) { RotateSelection(l, 45, BoxCentre(*SelectionBox(l))); }, what);
    }

    // Two turns by 45 degrees: a quarter clockwise on the screen.
    Select({0, 1, 2, 3, 4, 5});
    Key(Qt::Key_R);
    Key(Qt::Key_R);
    const ObjektList& l = Objects();
    EXPECT_EQ(l[3]->Param, 90);
    EXPECT_EQ(l[4]->Spokes, 270);
    EXPECT_EQ(l[4]->Width, 0);
    // The pad's reference edge stood at 45 degrees before the second turn: relabelled.
    EXPECT_EQ(l[1]->Shape, ShapeRectV);
    // The track of the group now runs downwards on the screen.
    EXPECT_NEAR(l[2]->Points[0].X, l[2]->Points[1].X, 0.01);
    EXPECT_GT(l[2]->Points[0].Y, l[2]->Points[1].Y);
    EXPECT_EQ(l[6]->Points[0], (TPunkt{1000, -7000})) << "unselected objects stay";
}

TEST_F(TransformTest, AngleMenuChecksTheAngleAndAsksForTheUserAngle)
{
    TForm1& w = Open();
    auto* angles = w.findChild<QMenu*>("WinkelPopup");
    ASSERT_NE(angles, nullptr);
    std::vector<QString> names;
    for (QAction* a : angles->actions())
        names.push_back(a->objectName());
    EXPECT_EQ(names, (std::vector<QString>{"Winkel90", "Winkel45", "Winkel15", "Winkel5", "WinkelBenutzer"}));

    w.Settings.RotWinkel = 22.5;
    w.Settings.UserRotWinkel = 22.5;
    emit angles->aboutToShow();
    EXPECT_TRUE(w.Action("WinkelBenutzer")->isChecked());
    EXPECT_EQ(w.Action("WinkelBenutzer")->text(), "22.5° ...");
    Trigger("Winkel15");
    EXPECT_EQ(w.Settings.RotWinkel, 15);
    emit angles->aboutToShow();
    EXPECT_TRUE(w.Action("Winkel15")->isChecked());
    EXPECT_FALSE(w.Action("WinkelBenutzer")->isChecked());

    // The user angle: out of range keeps the dialog open with a message.
    std::vector<QString> typed = {"abc", "400", "-12,34"};
    std::vector<bool> accepted;
    w.DialogHook = [&](QDialog& d) {
        auto* dlg = dynamic_cast<TWertEingabeDlg*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Rotational angle [°]");
        EXPECT_EQ(dlg->Edit1->text(), "22.5");
        for (const QString& t : typed) {
            dlg->Edit1->setText(t);
            dlg->findChild<QPushButton*>("OKBtn")->click();
            accepted.push_back(dlg->result() == QDialog::Accepted);
        }
        return dlg->result() == QDialog::Accepted;
    };
    Trigger("WinkelBenutzer");
    EXPECT_EQ(accepted, (std::vector<bool>{false, false, true}));
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].Text, "'abc' is not a valid number.");
    EXPECT_EQ(Messages[1].Text, "The value must be -360 ... 360 .");
    EXPECT_EQ(Messages[1].Icon, TMsgIcon::Information);
    EXPECT_DOUBLE_EQ(w.Settings.RotWinkel, -12.3);
    EXPECT_DOUBLE_EQ(w.Settings.UserRotWinkel, -12.3);
    emit angles->aboutToShow();
    EXPECT_EQ(w.Action("WinkelBenutzer")->text(), "-12.3° ...");

    // A negative angle turns counter-clockwise.
    Select({3});
    const int before = Objects()[3]->Param;
    Trigger("Rotieren1");
    EXPECT_EQ(Objects()[3]->Param, (before + 360 - 12) % 360);
}

TEST_F(TransformTest, MirrorAlignSnapAndSidesAreOneUndoStepEach)
{
    TForm1& w = Open();
    const TViewport& v = w.BoardView()->View;
    struct Case {
        const char* What;
        std::vector<int> Selection;
        std::function<void()> Command;
        std::function<void(ObjektList&)> Expected;
    };
    const std::vector<Case> cases = {
        {"TB_HSpiegeln", {0, 1, 2, 3, 4, 5}, [this] { Click("TB_HSpiegeln"); },
         [](ObjektList& l) { MirrorSelection(l, true, BoxCentre(*SelectionBox(l))); }},
        {"Ctrl+T", {0, 1, 2, 3, 4, 5}, [this] { Key(Qt::Key_T); },
         [](ObjektList& l) { MirrorSelection(l, false, BoxCentre(*SelectionBox(l))); }},
        {"Linksausrichten1", {0, 1, 2, 4}, [this] { Trigger("Linksausrichten1"); },
         [](ObjektList& l) { AlignSelection(l, AlignLeft); }},
        {"VertikalMittigausrichten1", {0, 1, 2, 5}, [this] { Trigger("VertikalMittigausrichten1"); },
         [](ObjektList& l) { AlignSelection(l, AlignVCentre); }},
        {"TB_AmRasterAusrichten", {0, 1, 2, 3, 4, 5}, [this] { Click("TB_AmRasterAusrichten"); },
         [&v](ObjektList& l) { SnapSelectionToGrid(l, [&v](TPunkt p) { return v.SnapToGrid(p); }); }},
        {"Ctrl+W", {0, 3, 6}, [this] { Key(Qt::Key_W); }, [](ObjektList& l) { ChangeSideOfSelection(l); }},
        {"B12", {7, 2}, [this] { Trigger("B12"); }, [](ObjektList& l) { PutSelectionOnLayer(l, LayerS1); }},
    };
    for (const Case& c : cases) {
        DeselectAll(Objects());
        for (int i : c.Selection)
            Objects()[size_t(i)]->Selected = 1;
        w.UpdateCommandStates();
        ExpectOneStep(c.Command, c.Expected, c.What);
    }
}

TEST_F(TransformTest, ResultsSeenOnTheBoard)
{
    TForm1& w = Open();
    const ObjektList& l = Objects();
    // The arc alone: horizontally 0..90 becomes 90..180, vertically 270..0.
    Select({4});
    const TRect arcBox = *SelectionBox(l);
    Click("TB_HSpiegeln");
    EXPECT_EQ(l[4]->Spokes, 90);
    EXPECT_EQ(l[4]->Width, 180);
    // About the middle of its own outline, which therefore stays where it was.
    const TRect mirrored = *SelectionBox(l);
    EXPECT_NEAR(mirrored.Left, arcBox.Left, 1);
    EXPECT_NEAR(mirrored.Right, arcBox.Right, 1);
    EXPECT_EQ(mirrored.Top, arcBox.Top);
    Trigger("Undo");
    Select({4});
    Click("TB_VSpiegeln");
    EXPECT_EQ(l[4]->Spokes, 270);
    EXPECT_EQ(l[4]->Width, 0);

    // A text mirrored twice is itself again.
    Select({3});
    const auto before = BoardBytes(w);
    Trigger("Horizontalspiegeln2");
    EXPECT_EQ(l[3]->OptionA, 1);
    Trigger("Horizontalspiegeln2");
    EXPECT_EQ(BoardBytes(w), before);

    // Aligning left moves the group as a whole to the leftmost edge (the pad's).
    Select({0, 1, 2});
    EXPECT_TRUE(Button("TB_Ausrichten")->isEnabled());
    Trigger("Linksausrichten1");
    EXPECT_EQ(OutlineBox(*l[2])->Left, 2900) << "the group's leftmost edge (its track's) meets the pad's";
    EXPECT_EQ(l[1]->X, 3500 - 360);
    EXPECT_EQ(l[0]->X, 3000);

    // Snap to grid puts the group's pad on the grid (1.27 mm through the origin), keeping its shape.
    w.SetGridPitch(127);
    Select({1, 2});
    const float dx = l[2]->Points[0].X - l[1]->X, dy = l[2]->Points[0].Y - l[1]->Y;
    Trigger("amRasterausrichten1");
    EXPECT_FLOAT_EQ(std::remainder(l[1]->X, 127.0f), 0);
    EXPECT_FLOAT_EQ(std::remainder(l[1]->Y, 127.0f), 0);
    EXPECT_FLOAT_EQ(l[2]->Points[0].X - l[1]->X, dx);
    EXPECT_FLOAT_EQ(l[2]->Points[0].Y - l[1]->Y, dy);

    // The other side swaps outer layers only; set on S1 clears the keep-out flag.
    Select({0, 3, 6});
    Trigger("Layerwechseln2");
    EXPECT_EQ(l[0]->Layer, LayerC2);
    EXPECT_EQ(l[3]->Layer, LayerS2);
    EXPECT_EQ(l[6]->Layer, LayerI1);
    Select({7});
    EXPECT_FALSE(w.Action("I13")->isEnabled()) << "no inner layers on this board";
    EXPECT_FALSE(w.Action("I12")->isEnabled());
    Trigger("B13");
    EXPECT_EQ(l[7]->Layer, LayerS1);
    EXPECT_EQ(l[7]->KeepOut, 0);
    w.SetMultilayer(true);
    w.UpdateCommandStates();
    EXPECT_TRUE(w.Action("I13")->isEnabled());
    Trigger("I22");
    EXPECT_EQ(l[7]->Layer, LayerI2);
}

TEST_F(TransformTest, SelectAllTakesEverySelectableObject)
{
    TForm1& w = Open();
    auto selected = [this] {
        std::vector<int> out;
        for (size_t i = 0; i < Objects().size(); ++i)
            if (Objects()[i]->Selected)
                out.push_back(int(i));
        return out;
    };
    w.ToggleLayerVisible(LayerI1);
    Select({});
    Key(Qt::Key_A);
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3, 4, 5, 7})) << "hidden layer left out";
    // A keep-out area only on the active layer.
    w.SetActiveLayer(LayerC2);
    Select({});
    Trigger("Allesmarkieren1");
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TransformTest, CommandsNeedASelection)
{
    TForm1& w = Open();
    Select({});
    for (const char* a : {"Rotieren1", "Rotieren2", "TB_RotierenAction", "Horizontalspiegeln2", "Vertikalspiegeln2",
                          "amRasterausrichten1", "Layerwechseln1", "Layerwechseln2", "SetzeaufLayer1", "AufLayer1",
                          "Name1", "TB_AusrichtenAction"})
        EXPECT_FALSE(w.Action(QLatin1String(a))->isEnabled()) << a;
    for (const char* b : {"TB_Rotieren", "TB_HSpiegeln", "TB_VSpiegeln", "TB_AmRasterAusrichten", "TB_Ausrichten"})
        EXPECT_FALSE(Button(b)->isEnabled()) << b;
    // A shortcut without a selection changes nothing.
    const auto before = BoardBytes(w);
    const size_t steps = UndoSteps();
    Key(Qt::Key_R);
    Key(Qt::Key_H);
    Key(Qt::Key_W);
    w.RotateCommand();
    w.AlignCommand(AlignLeft);
    w.SnapToGridCommand();
    w.SetOnLayerCommand(LayerS1);
    EXPECT_EQ(BoardBytes(w), before);
    EXPECT_EQ(UndoSteps(), steps);
    // Align needs two pieces: a group alone is one.
    Select({1, 2});
    EXPECT_FALSE(Button("TB_Ausrichten")->isEnabled());
    EXPECT_TRUE(w.Action("Rotieren2")->isEnabled());
    Select({0, 1, 2});
    EXPECT_TRUE(Button("TB_Ausrichten")->isEnabled());
}

TEST_F(TransformTest, RotationOffTheBoardIsRefusedAndChangesNothing)
{
    TForm1& w = Open();
    // A long track near the top edge would stand up past it.
    auto t = InitTrack(100, LayerC1);
    AddPoint(*t, {500, -300});
    AddPoint(*t, {9500, -300});
    Objects().push_back(std::move(t));
    Select({8});
    w.Settings.RotWinkel = 90;
    const auto before = BoardBytes(w);
    const size_t steps = UndoSteps();
    Key(Qt::Key_R);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Warning);
    EXPECT_EQ(Messages[0].Text, "The rotation would carry selected elements off the board. Nothing was rotated.");
    EXPECT_EQ(BoardBytes(w), before);
    EXPECT_EQ(UndoSteps(), steps);
    // A selection that already reaches past the edge may turn.
    Objects()[8]->Points[0].Y = 200;
    Key(Qt::Key_R);
    EXPECT_EQ(Messages.size(), 1u);
    EXPECT_EQ(UndoSteps(), steps + 1);
}

TEST_F(TransformTest, DeleteOutsideKeepsWhatTouchesTheBoard)
{
    TForm1& w = Open();
    auto crossing = InitTrack(100, LayerC1);
    AddPoint(*crossing, {-500, -1000});
    AddPoint(*crossing, {500, -1000});
    Objects().push_back(std::move(crossing));
    auto beside = InitTrack(100, LayerC1);
    AddPoint(*beside, {10200, -1000});
    AddPoint(*beside, {11000, -1000});
    Objects().push_back(std::move(beside));
    w.UpdateCommandStates();
    const auto before = BoardBytes(w);
    Select({});
    Trigger("LscheElementeausserhalb1");
    ASSERT_EQ(Objects().size(), 9u);
    EXPECT_EQ(Objects()[8]->Points[0], (TPunkt{-500, -1000}));
    Trigger("Undo");
    EXPECT_EQ(BoardBytes(w), before);
}

TEST_F(TransformTest, NameAndSelectByNameFromTheBoardPopup)
{
    TForm1& w = Open();
    Select({0, 5});
    w.DialogHook = [](QDialog& d) {
        auto& dlg = dynamic_cast<TWertEingabeDlg&>(d);
        EXPECT_EQ(dlg.windowTitle(), "Name:");
        EXPECT_EQ(dlg.Edit1->text(), "");
        dlg.Edit1->setText("  U1 ");
        dlg.findChild<QPushButton*>("OKBtn")->click();
        return dlg.result() == QDialog::Accepted;
    };
    const size_t steps = UndoSteps();
    Trigger("Name1");
    EXPECT_EQ(Objects()[0]->Name, "U1");
    EXPECT_EQ(Objects()[5]->Name, "U1");
    EXPECT_EQ(UndoSteps(), steps) << "names take no undo step";
    EXPECT_TRUE(w.Project.Modified);

    // The popup over a named object offers its name; selecting takes exactly
    // those objects, not the rest of the group.
    Objects()[1]->Name = "U1";
    Select({3});
    QMenu* menu = Popup(3000, -3000); // the right click selects pad 0
    QAction* byName = w.Action("MarkiereNamen1");
    ASSERT_EQ(byName, w.Action("NachNamenMarkieren1"));
    EXPECT_EQ(byName->objectName(), "MarkiereNamen1");
    EXPECT_TRUE(byName->isEnabled());
    EXPECT_EQ(byName->text(), "Select: U1");
    menu->hide();
    Trigger("MarkiereNamen1");
    std::vector<int> selected;
    for (size_t i = 0; i < Objects().size(); ++i)
        if (Objects()[i]->Selected)
            selected.push_back(int(i));
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 5}));

    // Over empty board with nothing named selected there is nothing to offer.
    Select({});
    menu = Popup(8000, -6000);
    EXPECT_FALSE(byName->isEnabled());
    menu->hide();
}

} // namespace
