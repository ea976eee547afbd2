// Copy, cut, paste, duplicate, delete, select all, tiles, group and ungroup
// through the main window: keys, menu and tool-bar commands, the paste mode
// with the mouse, the system clipboard between two windows, and undo.

#include "app_fixture.h"

#include "model/clipboard_data.h"
#include "model/groups.h"
#include "model/kachel2_dlg.h"
#include "model/undo.h"
#include "app/lay_spin_edit_widget.h"

#include <QClipboard>
#include <QMimeData>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

// Clears every selection, then selects the given list positions (in board Alpha: 0 via, 1 pad, 2
// track, 3 SMD pad). It refreshes the command states afterwards, since Fire and the enabled checks
// read them.
void Select(TForm1& w, std::initializer_list<int> indexes)
{
    for (auto& o : w.Project.Objects())
        o->Selected = 0;
    for (int i : indexes)
        w.Project.Objects()[size_t(i)]->Selected = 1;
    w.UpdateCommandStates();
}

class ClipboardTest : public WindowTest {
protected:
    // Opens the fixture through the command line at the known window size, unlike OpenFixture,
    // which uses the Open command.
    TForm1& Open()
    {
        WriteWindowSettings();
        WriteFixture(Path("a.lay"));
        return Start({Path("a.lay")});
    }

    static void Key(TForm1& w, Qt::Key key, Qt::KeyboardModifiers m = Qt::ControlModifier)
    {
        // The key goes to the board view of whichever window is made active, so with two windows
        // open each Key call first activates its target.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(w.BoardView(), key, m);
        QApplication::processEvents();
    }

    static void Fire(TForm1& w, const char* action)
    {
        QAction* a = w.Action(QLatin1String(action));
        ASSERT_TRUE(a && a->isEnabled()) << action;
        a->trigger();
        QApplication::processEvents();
    }

    static QPoint At(TForm1& w, double x, double y)
    {
        return w.BoardView()->View.BoardToClient().map(QPointF(x, y)).toPoint();
    }

    // Carries the paste to board point (x, y) and places it there.
    static void PlaceAt(TForm1& w, double x, double y, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The pointer moves before the click so the paste has followed it to the spot before it is
        // placed.
        QWidget* vp = w.BoardView()->viewport();
        QTest::mouseMove(vp, At(w, x, y));
        QTest::mouseClick(vp, Qt::LeftButton, m, At(w, x, y));
        QApplication::processEvents();
    }
};

TEST_F(ClipboardTest, CopyAndPasteWithTheMouseIsOneUndoStep)
{
    TForm1& w = Open();
    Select(w, {0, 1});
    const auto before = BoardBytes(w);
    Key(w, Qt::Key_C);
    ASSERT_EQ(w.Clipboard.Objects.size(), 2u);
    EXPECT_EQ(BoardBytes(w), before) << "copy changes nothing";
    const size_t undoSteps = w.Project.Current().UndoList.size();

    Key(w, Qt::Key_V);
    ASSERT_EQ(w.ToolMode, tmInsert);
    EXPECT_EQ(SelectedCount(w.Project.Objects()), 0);
    // The pads' middle follows the pointer in grid steps (1.27 mm) from where
    // they were copied: 4 right, 2 down.
    PlaceAt(w, 1510 + 510, -1000 - 250);
    // The pads' bounds span x 900 to 2120 and y -1120 to -880, so their middle is (1510, -1000).
    // The pointer, 510 right of and 250 below that middle, snaps to 4 and 2 grid steps of 127, and
    // the copies are appended as objects 4 and 5.
    ASSERT_EQ(w.Project.Objects().size(), 6u);
    const TObjekt& pasted = *w.Project.Objects()[4];
    EXPECT_FLOAT_EQ(pasted.X, 1000 + 4 * 127);
    EXPECT_FLOAT_EQ(pasted.Y, -1000 - 2 * 127);
    EXPECT_FLOAT_EQ(w.Project.Objects()[5]->X, 2000 + 4 * 127);
    EXPECT_TRUE(pasted.Selected && w.Project.Objects()[5]->Selected);
    EXPECT_EQ(pasted.Plated, 1);
    EXPECT_EQ(w.ToolMode, tmStandard);
    EXPECT_EQ(w.Project.Current().UndoList.size(), undoSteps + 1);
    const auto after = BoardBytes(w);

    // Pasting the same clipboard again gives a second, separate group.
    Key(w, Qt::Key_V);
    PlaceAt(w, 2000, -2500, Qt::ControlModifier);
    ASSERT_EQ(w.Project.Objects().size(), 8u);
    EXPECT_FALSE(w.Project.Objects()[4]->Groups.empty());
    EXPECT_EQ(w.Project.Objects()[4]->Groups, w.Project.Objects()[5]->Groups);
    EXPECT_EQ(w.Project.Objects()[6]->Groups, w.Project.Objects()[7]->Groups);
    EXPECT_NE(w.Project.Objects()[4]->Groups, w.Project.Objects()[6]->Groups);
    // Off the grid the via keeps its offset from the bounds' middle: pointer x 2000 minus 1510
    // puts it at 1490.
    EXPECT_NEAR(w.Project.Objects()[6]->X, 1000 + 490, 10) << "Ctrl places off the grid";

    // Each paste was one step: the first undo removes the second group, the second undo removes
    // the first.
    w.UndoCommand();
    EXPECT_EQ(BoardBytes(w), after);
    w.UndoCommand();
    EXPECT_EQ(BoardBytes(w), before);
    w.RedoCommand();
    EXPECT_EQ(BoardBytes(w), after);
}

TEST_F(ClipboardTest, RightButtonDropsThePaste)
{
    TForm1& w = Open();
    Select(w, {1, 3});
    Trigger("Kopieren1");
    const auto before = BoardBytes(w);
    const size_t undoSteps = w.Project.Current().UndoList.size();
    // Here paste mode is entered through the menu commands rather than keys.
    Trigger("Einfgen1");
    QWidget* vp = w.BoardView()->viewport();
    QTest::mouseMove(vp, At(w, 2000, -2500));
    QTest::mouseClick(vp, Qt::RightButton, Qt::NoModifier, At(w, 2000, -2500));
    EXPECT_EQ(w.ToolMode, tmStandard);
    EXPECT_EQ(BoardBytes(w), before);
    EXPECT_EQ(w.Project.Current().UndoList.size(), undoSteps);
}

TEST_F(ClipboardTest, PasteOnAnotherBoard)
{
    TForm1& w = Open();
    Select(w, {1, 3});
    Key(w, Qt::Key_C);
    // Board Beta starts with its one track, so the pasted pad and SMD pad become objects 1 and 2.
    w.TabSet()->setCurrentIndex(1);
    ASSERT_EQ(w.Project.CurrentBoard, 1);
    Key(w, Qt::Key_V);
    PlaceAt(w, 1000, -1000);
    ASSERT_EQ(w.Project.Objects().size(), 3u);
    EXPECT_EQ(w.Project.Objects()[1]->Kind, KindPad);
    EXPECT_EQ(w.Project.Objects()[2]->Kind, KindSmdPad);
    // Kept on the smaller board.
    for (size_t i = 1; i < 3; ++i) {
        // Each pasted pad's centre must lie between x 0 and 2000, Beta's 20 mm width.
        EXPECT_GE(PadCentre(*w.Project.Objects()[i]).X, 0);
        EXPECT_LE(PadCentre(*w.Project.Objects()[i]).X, 2000);
    }
}

TEST_F(ClipboardTest, CopyOffersPicturesAndObjectsToOtherWindows)
{
    TForm1& a = Open();
    Select(a, {0, 1, 3});
    Key(a, Qt::Key_C);
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    const QImage png = QImage::fromData(m->data("image/png"), "PNG");
    ASSERT_FALSE(png.isNull());
    // At least a twentieth of the PNG's pixels must be drawn, so a blank transparent picture
    // fails.
    int drawn = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            drawn += qAlpha(png.pixel(x, y)) != 0;
    EXPECT_GT(drawn, png.width() * png.height() / 20);
    const QByteArray svg = m->data("image/svg+xml");
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).constData();
    EXPECT_TRUE(svg.contains("<path") || svg.contains("<ellipse") || svg.contains("<polygon"));
    ASSERT_TRUE(m->hasFormat(ClipboardObjectsMime));

    // A second window pastes what the first copied.
    TStartOptions o;
    o.ProgramDir = Dir.path();
    o.SettingsDir = Dir.path();
    o.ShowSplash = false;
    // This second window has copied nothing itself, so its enabled Paste command and the objects
    // it pastes come from the system clipboard.
    TForm1 b(o);
    Hook(b);
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    EXPECT_TRUE(b.Action("Einfgen1")->isEnabled());
    Key(b, Qt::Key_V);
    ASSERT_EQ(b.ToolMode, tmInsert);
    PlaceAt(b, 4000, -4000);
    // The three objects arrive in copy order: the via first, the SMD pad last.
    ASSERT_EQ(b.Project.Objects().size(), 3u);
    EXPECT_EQ(b.Project.Objects()[0]->Plated, 1);
    EXPECT_EQ(b.Project.Objects()[2]->Kind, KindSmdPad);

    // Cut leaves the system clipboard alone; the newest copy wins a paste.
    const QByteArray offered = m->data(ClipboardObjectsMime);
    Select(b, {2});
    Key(b, Qt::Key_X);
    EXPECT_EQ(b.Project.Objects().size(), 2u);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(ClipboardObjectsMime), offered);
    Select(b, {0});
    Key(b, Qt::Key_C);
    // a's own clipboard still holds its three objects, yet after b's copy a's paste takes b's
    // single via.
    Select(a, {});
    Key(a, Qt::Key_V);
    ASSERT_EQ(a.Clipboard.Objects.size(), 1u);
    EXPECT_EQ(a.Clipboard.Objects[0]->Plated, 1) << "b's via, not a's three objects";
    b.Project.Modified = false;
}

// Each command that changes the board is one undo step that restores it exactly.
TEST_F(ClipboardTest, EveryEditUndoesAndRedoesExactly)
{
    // Run also receives the fixture, though these cases use only static helpers; Check reads the
    // board after Run and before undo.
    struct TCase {
        const char* Name;
        std::initializer_list<int> Selection;
        std::function<void(ClipboardTest&, TForm1&)> Run;
        std::function<void(TForm1&)> Check;
    };
    const TCase cases[] = {
        {"cut", {1, 3}, [](ClipboardTest&, TForm1& w) { Key(w, Qt::Key_X); },
         [](TForm1& w) { EXPECT_EQ(w.Project.Objects().size(), 2u); }},
        {"delete", {2}, [](ClipboardTest&, TForm1& w) { Fire(w, "Lschen1"); },
         [](TForm1& w) { EXPECT_EQ(w.Project.Objects().size(), 3u); }},
        {"select all and delete", {}, [](ClipboardTest&, TForm1& w) {
             Key(w, Qt::Key_A);
             QTest::mouseClick(w.findChild<QToolButton*>("TB_Delete"), Qt::LeftButton);
         },
         [](TForm1& w) { EXPECT_TRUE(w.Project.Objects().empty()); }},
        {"duplicate", {0, 1}, [](ClipboardTest&, TForm1& w) {
             Key(w, Qt::Key_D);
             PlaceAt(w, 1500, -2500);
         },
         [](TForm1& w) {
             ASSERT_EQ(w.Project.Objects().size(), 6u);
             EXPECT_FALSE(w.Project.Objects()[4]->Groups.empty());
             EXPECT_EQ(w.Project.Objects()[4]->Groups, w.Project.Objects()[5]->Groups);
         }},
        {"group", {0, 1, 3}, [](ClipboardTest&, TForm1& w) { Key(w, Qt::Key_G); },
         [](TForm1& w) {
             EXPECT_EQ(w.Project.Objects()[0]->Groups.size(), 1u);
             EXPECT_EQ(w.Project.Objects()[0]->Groups, w.Project.Objects()[3]->Groups);
             EXPECT_TRUE(w.Project.Objects()[2]->Groups.empty());
         }},
        {"tiles", {1}, [](ClipboardTest&, TForm1& w) {
             w.DialogHook = [](QDialog& d) {
                 auto& k = static_cast<TKachel2Dlg&>(d);
                 k.SE_dX->SetValueMm(5);
                 k.SE_dY->SetValueMm(4);
                 k.RB_Kacheln->setChecked(true);
                 k.SE_X->setValue(3);
                 k.SE_Y->setValue(2);
                 return true;
             };
             Fire(w, "Kacheln2");
         },
         [](TForm1& w) {
             // Three objects stay as they were, and indexes 3 to 8 hold the six tiles. The first
             // tile sits at the pad's own place; the others follow 500 units (5 mm) apart across
             // and 400 units down, all in one group.
             ASSERT_EQ(w.Project.Objects().size(), 9u);
             std::vector<std::pair<float, float>> at;
             for (size_t i = 3; i < 9; ++i) {
                 at.emplace_back(w.Project.Objects()[i]->X, w.Project.Objects()[i]->Y);
                 EXPECT_EQ(w.Project.Objects()[i]->Groups, w.Project.Objects()[3]->Groups);
             }
             const std::vector<std::pair<float, float>> want = {
                 {2000, -1000}, {2500, -1000}, {3000, -1000}, {2000, -1400}, {2500, -1400}, {3000, -1400}};
             EXPECT_EQ(at, want);
         }},
        {"row", {1}, [](ClipboardTest&, TForm1& w) {
             w.DialogHook = [](QDialog& d) {
                 auto& k = static_cast<TKachel2Dlg&>(d);
                 k.SE_dX->SetValueMm(7);
                 k.SE_dY->SetValueMm(2);
                 k.RB_Reihe->setChecked(true);
                 // The across count is disabled in row mode, so the row length is set through
                 // SE_Reihe.
                 EXPECT_FALSE(k.SE_X->isEnabled());
                 k.SE_Reihe->setValue(3);
                 return true;
             };
             Fire(w, "Kacheln2");
         },
         [](TForm1& w) {
             ASSERT_EQ(w.Project.Objects().size(), 6u);
             EXPECT_FLOAT_EQ(w.Project.Objects()[5]->X, 2400);
             EXPECT_FLOAT_EQ(w.Project.Objects()[5]->Y, -1400);
         }},
    };
    // Each case gets a fresh window opened from the fixture file, so no case sees another's edits;
    // the modified flag is cleared before that window is destroyed.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm1& w = Open();
        Select(w, c.Selection);
        const auto before = BoardBytes(w);
        c.Run(*this, w);
        c.Check(w);
        const auto after = BoardBytes(w);
        // Without this check, a command that changed nothing would pass the undo and redo checks
        // trivially.
        EXPECT_NE(after, before);
        w.UndoCommand();
        EXPECT_EQ(BoardBytes(w), before);
        w.RedoCommand();
        EXPECT_EQ(BoardBytes(w), after);
        w.Project.Modified = false;
        Window.reset();
    }
}

TEST_F(ClipboardTest, UngroupTakesOffTheOutermostGroupOnly)
{
    TForm1& w = Open();
    Select(w, {0, 1});
    Trigger("Gruppieren1");
    Select(w, {0, 1, 3});
    EXPECT_TRUE(w.Action("Gruppieren1")->isEnabled());
    Trigger("Gruppieren1");
    // Grouping objects that are already grouped adds an outer group, so the via now carries two.
    ASSERT_EQ(w.Project.Objects()[0]->Groups.size(), 2u);
    const auto nested = BoardBytes(w);
    // Ctrl+U removes only the outer group: the via and pad keep their inner one, and the SMD pad,
    // grouped only by the outer one, has none.
    Key(w, Qt::Key_U);
    EXPECT_EQ(w.Project.Objects()[0]->Groups.size(), 1u);
    EXPECT_EQ(w.Project.Objects()[0]->Groups, w.Project.Objects()[1]->Groups);
    EXPECT_TRUE(w.Project.Objects()[3]->Groups.empty());
    Select(w, {0, 1});
    EXPECT_FALSE(w.Action("Gruppieren1")->isEnabled()) << "already one group";
    // A single undo restores both groups as they stood before the ungroup.
    w.UndoCommand();
    EXPECT_EQ(BoardBytes(w), nested);
}

TEST_F(ClipboardTest, SelectAllTakesOnlySelectableObjects)
{
    TForm1& w = Open();
    // Starting with nothing selected means every selection checked below comes from Select All.
    Select(w, {});
    // C1 hidden: its pad and SMD pad stay unselected, the via on C2 is taken.
    w.ToggleLayerVisible(LayerC1);
    Key(w, Qt::Key_A);
    const ObjektList& l = w.Project.Objects();
    EXPECT_TRUE(l[0]->Selected);
    EXPECT_FALSE(l[1]->Selected);
    EXPECT_TRUE(l[2]->Selected);
    EXPECT_FALSE(l[3]->Selected);
    // Every selection command is enabled for the two objects taken, but Ungroup is not, because
    // neither object belongs to a group.
    for (const char* n : {"Kopieren1", "Ausschneiden1", "Duplizieren1", "Kacheln2", "Lschen1", "Gruppieren1"})
        EXPECT_TRUE(w.Action(n)->isEnabled()) << n;
    EXPECT_FALSE(w.Action("Gruppierungaufheben1")->isEnabled());
}

} // namespace
