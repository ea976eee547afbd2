// The tools in the real window: selecting and moving with the mouse, the
// keys, the space-bar zoom and the board menu, driven as a person does.

#include "app_fixture.h"

#include "edit/tool_dispatcher.h"
#include "model/groups.h"
#include "model/undo.h"
#include "model/bounds.h"
#include "view/geometry.h"
#include "view/stroke_font.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

// Adds helpers that drive the board view's viewport the way a person would and read the result
// back from the project's object list, where an object's index is its position in that list.
class ToolsWindowTest : public WindowTest {
protected:
    // The fixture layout; grid 1.27 mm, zoom 0.1 (10 pixels per mm), nothing selected.
    TForm1& Open() { return OpenForGestures(); }

    // Mouse events go to the viewport widget, because a Qt scroll area takes its mouse input there
    // and not on the outer view.
    QWidget* Vp() { return Window->BoardView()->viewport(); }

    // Builds the mouse event by hand so a move can carry held buttons and modifiers, which
    // QTest::mouseMove gives no way to set; every drag here depends on this.
    void Send(QEvent::Type type, QPoint c, Qt::MouseButton b, Qt::MouseButtons held, Qt::KeyboardModifiers m)
    {
        // The global position is mapped from the same client point, so both positions in the event
        // describe one spot.
        QMouseEvent e(type, QPointF(c), QPointF(Vp()->mapToGlobal(c)), b, held, m);
        QApplication::sendEvent(Vp(), &e);
    }
    // A left drag in steps, the modifiers held throughout.
    void DragLeft(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mousePress(Vp(), Qt::LeftButton, m, from);
        // Makes four moves at quarter steps. For i = 4 the offset is exactly to - from, so the
        // last move lands on the release point.
        for (int i = 1; i <= 4; ++i)
            Send(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton, m);
        QTest::mouseRelease(Vp(), Qt::LeftButton, m, to);
        // Lets queued work from the release run before the caller checks anything.
        QApplication::processEvents();
    }

    // Returns indexes in list order, so the expected vectors are written in ascending order.
    std::vector<int> Selected()
    {
        std::vector<int> out;
        const ObjektList& l = Window->Project.Objects();
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i]->Selected)
                out.push_back(int(i));
        return out;
    }
    TObjekt& Obj(int i) { return *Window->Project.Objects()[size_t(i)]; }
    // Clears every selection flag before encoding, so two layouts compare equal whatever was
    // selected. As a side effect, the window is left with nothing selected.
    std::vector<uint8_t> Unselected()
    {
        DeselectAll(Window->Project.Objects());
        return EncodeLayout(Window->Project);
    }

};

// The fixture: 0 via (1000, -1000), 1 pad C1 (2000, -1000), 2 track C2 y -2000,
// 3 SMD pad C1 (3000, -1000).
TEST_F(ToolsWindowTest, ClickShiftClickFrameAndAlt)
{
    TForm1& w = Open();
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({1}));
    EXPECT_TRUE(w.Action("Lschen1")->isEnabled());
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::ShiftModifier, ClientOf(3000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({1, 3}));
    // This spot holds no object, so a plain click there clears the selection and disables the
    // delete action again.
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(3800, -2800));
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(w.Action("Lschen1")->isEnabled());

    // A frame over the via and half of the track.
    DragLeft(ClientOf(800, -800), ClientOf(1500, -2100));
    // The frame covers the via but only part of the track, and the track is still taken. Pad 1 at
    // x 2000 lies outside the frame.
    EXPECT_EQ(Selected(), std::vector<int>({0, 2}));

    // Pads 1 and 3 grouped: a click takes both, Alt-click one.
    AddGroupId(Obj(1), 1);
    // With the same group id on both pads, a plain click on either pad takes the whole group.
    AddGroupId(Obj(3), 1);
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({1, 3}));
    EXPECT_TRUE(w.Action("Gruppierungaufheben1")->isEnabled() ||
                w.Action("Gruppierungaufheben1")->property("later").toBool());
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(3800, -2800));
    Keys = Qt::AltModifier;
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::AltModifier, ClientOf(2000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({1}));
}

TEST_F(ToolsWindowTest, MoveSnapsToGridStepsUndoAndRedoRestoreTheBoard)
{
    TForm1& w = Open();
    const auto before = Unselected();
    const size_t steps = w.Project.Current().UndoList.size();
    // 3.0 mm to the right on a 1.27 mm grid: 2.54 mm.
    DragLeft(ClientOf(2000, -1000), ClientOf(2300, -1000));
    // 300 units is about 2.36 grid steps of 127. That rounds to 2 steps, so the move is 254 and
    // the pad ends at 2000 + 254 = 2254.
    EXPECT_FLOAT_EQ(Obj(1).X, 2254.0f);
    EXPECT_FLOAT_EQ(Obj(1).Y, -1000.0f);
    // A whole drag makes exactly one undo step, however many moves it contains.
    EXPECT_EQ(w.Project.Current().UndoList.size(), steps + 1);
    EXPECT_TRUE(w.Project.Modified);
    // With Ctrl: 3.0 mm.
    DragLeft(ClientOf(2254, -1000), ClientOf(2554, -1000), Qt::ControlModifier);
    EXPECT_FLOAT_EQ(Obj(1).X, 2554.0f);
    const auto moved = Unselected();
    // Two undos take back both drags. Redo then restores the moved board, checked by comparing it
    // with the encoding saved after the second drag.
    Trigger("Undo");
    Trigger("Undo");
    EXPECT_EQ(Unselected(), before);
    Trigger("Redo");
    Trigger("Redo");
    EXPECT_EQ(Unselected(), moved);
}

TEST_F(ToolsWindowTest, ClickWithoutMoveAndMoveAgainstTheEdge)
{
    TForm1& w = Open();
    const size_t steps = w.Project.Current().UndoList.size();
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -1000));
    // A second click on an object that is already selected leaves it selected and records no move.
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({1}));
    EXPECT_EQ(w.Project.Current().UndoList.size(), steps);
    // The SMD pad (right edge at 3100) dragged 20 mm right stops at the board's edge (4000).
    DragLeft(ClientOf(3000, -1000), ClientOf(3990, -1000), Qt::ControlModifier);
    // The drag is clamped so that the pad's outline ends exactly at the board edge, not at 3100 +
    // 990.
    EXPECT_EQ(ObjectRegion(Obj(3)).boundingRect().right(), 4000);
}

TEST_F(ToolsWindowTest, ShiftCatchesOntoAPadCentre)
{
    TForm1& w = Open();
    Keys = Qt::ShiftModifier;
    // The pad at 2000 dragged to 0.3 mm beside the via's centre.
    DragLeft(ClientOf(2000, -1000), ClientOf(1030, -1000), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FLOAT_EQ(Obj(1).X, 1000.0f);
    EXPECT_FLOAT_EQ(Obj(1).Y, -1000.0f);
    (void)w;
}

TEST_F(ToolsWindowTest, DeleteKeyAndToolLetters)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    v->setFocus();
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -1000));
    const size_t steps = w.Project.Current().UndoList.size();
    QTest::keyClick(v, Qt::Key_Delete);
    // The fixture holds four objects, so three remain after Delete, and the deletion is one undo
    // step.
    EXPECT_EQ(w.Project.Objects().size(), 3u);
    EXPECT_EQ(w.Project.Current().UndoList.size(), steps + 1);

    QTest::keyClick(v, Qt::Key_L);
    EXPECT_EQ(w.ToolMode, tmLine);
    EXPECT_TRUE(w.ToolButton(tmLine)->isChecked());
    QTest::keyClick(v, Qt::Key_Z);
    EXPECT_EQ(w.ToolMode, tmZoom);
    EXPECT_EQ(w.BoardCursor(), TCursorShape::Lupe);
    // Letters with Ctrl are left to the menus.
    QTest::keyClick(v, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(w.ToolMode, tmZoom);
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_EQ(w.ToolMode, tmStandard);
    EXPECT_TRUE(w.ToolButton(tmStandard)->isChecked());

    // F3 makes C2 active, F5 hides C1.
    QTest::keyClick(v, Qt::Key_F1);
    EXPECT_EQ(w.Project.View.ActiveLayerNumber(), int(LayerC1));
    QTest::keyClick(v, Qt::Key_F3);
    EXPECT_EQ(w.Project.View.ActiveLayerNumber(), int(LayerC2));
    QTest::keyClick(v, Qt::Key_F5);
    EXPECT_FALSE(w.Project.View.ShowsLayer(LayerC1));
}

TEST_F(ToolsWindowTest, ArrowKeysMoveTheSelectionByTheGrid)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    v->setFocus();
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -1000));
    QTest::keyClick(v, Qt::Key_Right);
    QTest::keyClick(v, Qt::Key_Up);
    // Each arrow key moves the selection one grid step of 127 units. Up raises Y, so -1000 + 127 =
    // -873.
    EXPECT_FLOAT_EQ(Obj(1).X, 2127.0f);
    EXPECT_FLOAT_EQ(Obj(1).Y, -873.0f);
    // With Ctrl held, an arrow moves by a single unit: 2127 - 1 = 2126.
    QTest::keyClick(v, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_FLOAT_EQ(Obj(1).X, 2126.0f);
}

TEST_F(ToolsWindowTest, SpaceBarZoomRoundTrip)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    v->setFocus();
    // Holding space switches to the zoom tool only while the key is down. Releasing it restores
    // the standard tool, its button and the arrow cursor.
    QTest::keyPress(v, Qt::Key_Space);
    EXPECT_EQ(w.ToolMode, tmZoom);
    EXPECT_TRUE(w.Interaction().SpaceZoom);
    EXPECT_EQ(w.BoardCursor(), TCursorShape::Lupe);
    const double z = v->View.Zoom;
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -1500));
    // A left click zooms in by a factor of 1.4, and the right click below divides by the same
    // factor back to the start.
    EXPECT_NEAR(v->View.Zoom, z * 1.4, 1e-9);
    QTest::mouseClick(Vp(), Qt::RightButton, Qt::NoModifier, ClientOf(2000, -1500));
    EXPECT_NEAR(v->View.Zoom, z, 1e-9);
    QTest::keyRelease(v, Qt::Key_Space);
    EXPECT_EQ(w.ToolMode, tmStandard);
    EXPECT_FALSE(w.Interaction().SpaceZoom);
    EXPECT_TRUE(w.ToolButton(tmStandard)->isChecked());
    EXPECT_EQ(w.BoardCursor(), TCursorShape::Arrow);
}

TEST_F(ToolsWindowTest, ZoomFrameShowsTheFramedArea)
{
    TForm1& w = Open();
    w.ToolButton(tmZoom)->click();
    DragLeft(ClientOf(1000, -1000), ClientOf(2000, -2000));
    const TViewport& v = w.BoardView()->View;
    // The frame is 1000 units on each side. The zoom becomes the smaller of the two ratios, so the
    // whole frame fits in the view.
    EXPECT_NEAR(v.Zoom, std::min(v.ClientW / 1000.0, v.ClientH / 1000.0), 1e-3);
    // The middle of the frame is in the middle of the view.
    const TPunkt mid = v.PixelToBoard(QPoint(v.ClientW / 2, v.ClientH / 2), false);
    // The tolerance is two pixels, converted to board units by dividing by the zoom.
    EXPECT_NEAR(mid.X, 1500, 2 / v.Zoom);
    EXPECT_NEAR(mid.Y, -1500, 2 / v.Zoom);
    EXPECT_FALSE(w.Project.Current().ZoomHistory.empty());
}

TEST_F(ToolsWindowTest, RightClickSelectsAndOpensTheBoardMenu)
{
    TForm1& w = Open();
    QTest::mouseClick(Vp(), Qt::RightButton, Qt::NoModifier, ClientOf(2000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({1}));
    auto* menu = w.findChild<QMenu*>("PopupMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The popup remembers which object it was opened over, here pad 1.
    EXPECT_EQ(w.Interaction().PopupObject, 1);
    for (const char* item : {"Eigenschaften1", "Kopieren1", "Ausschneiden1", "Einfgen1", "Duplizieren1",
                             "Kacheln2", "Lschen1", "Name1", "NachNamenMarkieren1", "Rotieren1",
                             "Layerwechseln1", "SetzeaufLayer1", "Gruppieren1", "Gruppierungaufheben1",
                             "SetzeaufKlickposition1"})
        EXPECT_NE(w.Action(QLatin1String(item)), nullptr) << item;
    // Hides the popup so that the following clicks reach the viewport rather than the open menu.
    menu->hide();
    // A node of the selected track opens the node menu; two nodes: nothing to remove.
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -2000));
    QTest::mouseClick(Vp(), Qt::RightButton, Qt::NoModifier, ClientOf(500, -2000));
    auto* nodes = w.findChild<QMenu*>("KnotenPopup");
    ASSERT_NE(nodes, nullptr);
    EXPECT_TRUE(nodes->isVisible());
    EXPECT_FALSE(w.Action("Knotenentfernen1")->isEnabled());
    nodes->hide();
}

TEST_F(ToolsWindowTest, HelpLineNameTipAndChangerPointer)
{
    TForm1& w = Open();
    Obj(1).Name = "R7";
    Send(QEvent::MouseMove, ClientOf(2000, -1000), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_TRUE(w.NameTip()->isVisible());
    EXPECT_EQ(w.NameTip()->text(), "R7");
    // The name tip sits 16 pixels right of and below the pointer.
    EXPECT_EQ(w.NameTip()->pos(), ClientOf(2000, -1000) + QPoint(16, 16));
    EXPECT_FALSE(w.HintLabel()->text().isEmpty());
    Send(QEvent::MouseMove, ClientOf(3800, -2800), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_FALSE(w.NameTip()->isVisible());
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -2000));
    Send(QEvent::MouseMove, ClientOf(3500, -2000), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // Hovering over a part of the selected track gives the changer pointer, which is a custom
    // pixmap cursor, not a standard shape.
    EXPECT_EQ(w.BoardCursor(), TCursorShape::Changer);
    EXPECT_FALSE(w.BoardView()->viewport()->cursor().pixmap().isNull());
}

} // namespace

namespace {
TEST_F(ToolsWindowTest, MovePreviewIsDrawnOverTheBoard)
{
    TForm1& w = Open();
    (void)w;
    const QPoint from = ClientOf(2000, -1000), to = ClientOf(2000, -1500);
    QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, from);
    const QImage before = Screen();
    QTest::mousePress(Vp(), Qt::LeftButton, Qt::NoModifier, from);
    // The press and both moves keep the left button held, so a drag preview is drawn before the
    // release.
    Send(QEvent::MouseMove, from + QPoint(1, 0), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    const QImage during = Screen();
    // The pad shows inverted at the pointer (grid 1.27 mm: 5.08 mm down) while
    // the board underneath is unchanged.
    const QPoint ring = ClientOf(2080, -1448), old = ClientOf(2080, -940);
    const QRgb bg = before.pixel(ring);
    EXPECT_EQ(during.pixel(ring), qRgb(255 - qRed(bg), 255 - qGreen(bg), 255 - qBlue(bg)));
    EXPECT_EQ(during.pixel(old), before.pixel(old));
    // During the preview only the picture changes; the object keeps its place until the button is
    // released.
    EXPECT_FLOAT_EQ(Obj(1).Y, -1000.0f);
    QTest::mouseRelease(Vp(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_FLOAT_EQ(Obj(1).Y, -1508.0f);
    QApplication::processEvents();
    const QImage after = Screen();
    // After the drop, the new place shows what the old place showed before, and the old place
    // shows the background.
    EXPECT_EQ(after.pixel(ring), before.pixel(old));
    EXPECT_EQ(after.pixel(old), bg);
}
} // namespace

namespace {
TEST_F(ToolsWindowTest, AFrameNearTheEdgeScrollsTheView)
{
    TForm1& w = Open();
    // Zoomed in so the board reaches beyond the view.
    w.SetZoom(0.5);
    TBoardView* v = w.BoardView();
    v->View.ScrollX = 0;
    v->SyncScrollBars();
    // The test needs room to scroll; without it, the check on ScrollX below would prove nothing.
    ASSERT_GT(v->View.MaxScrollX(), 0);
    const QPoint from(50, 50), edge(v->View.ClientW - 3, 60);
    QTest::mousePress(Vp(), Qt::LeftButton, Qt::NoModifier, from);
    Send(QEvent::MouseMove, edge, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // A move within a few pixels of the right edge, with the button held, scrolls by one sixteenth
    // of the view width, and by at least one pixel.
    EXPECT_EQ(v->View.ScrollX, std::max(1, v->View.ClientW / 16));
    QTest::mouseRelease(Vp(), Qt::LeftButton, Qt::NoModifier, edge);
    // Without the button held nothing scrolls.
    const int x = v->View.ScrollX;
    Send(QEvent::MouseMove, edge, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(v->View.ScrollX, x);
}
} // namespace

namespace {
TEST_F(ToolsWindowTest, DoubleClickOnATextEditsItWithoutAMove)
{
    TForm1& w = Open();
    auto text = InitText({1500, -2600}, "AB", false, false, LayerS1, 0, 20, 200, 0);
    LayoutText(*text, TStrokeContext{LayerS1, 0});
    // The text is appended after the four fixture objects, so its index is 4.
    w.Project.Objects().push_back(std::move(text));
    w.RepaintBoard();
    std::vector<int> edited;
    // The hook records the index it is given and reports success, so no editor is opened.
    w.EditTextHook = [&](int index) {
        edited.push_back(index);
        return true;
    };
    const TRect b = ObjectBounds(Obj(4));
    const QPoint at = ClientOf((b.Left + b.Right) / 2.0, (b.Top + b.Bottom) / 2.0);
    const size_t steps = w.Project.Current().UndoList.size();
    QTest::mouseDClick(Vp(), Qt::LeftButton, Qt::NoModifier, at);
    // The move after the double-click must not start dragging the text; the checks below expect no
    // move and no new undo step.
    Send(QEvent::MouseMove, at + QPoint(40, 0), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(edited, std::vector<int>({4}));
    EXPECT_FALSE(w.Interaction().MovingSelection);
    EXPECT_EQ(w.Project.Current().UndoList.size(), steps);
    // A double-click on a pad edits nothing.
    QTest::mouseDClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(2000, -1000));
    // The hook was not called again, so a pad does not open the text editor.
    EXPECT_EQ(edited.size(), 1u);
}
} // namespace
