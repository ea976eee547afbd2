// Undo and redo repaint only what the step changed, and the view they leave
// is the one a full repaint gives.

#include "app_fixture.h"

#include "model/undo.h"

#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

class UndoRepaintTest : public WindowTest {
protected:
    // The gesture fixture with the ground plane of C2 on; the via (index 0,
    // plated, on C2) shows its thermal spokes.
    TForm1& Open()
    {
        TForm1& w = OpenForGestures();
        TObjekt& via = *w.Project.Objects()[0];
        via.OptionA = 1;
        via.Clearance = 40;
        w.SetActiveLayer(LayerC2);
        QTest::mouseClick(w.findChild<QToolButton*>("SB_AutoMasse"), Qt::LeftButton);
        Settle();
        return w;
    }

    TBoardView* View() { return Window->BoardView(); }
    QWidget* Vp() { return View()->viewport(); }

    // Paints until nothing is left to paint (the plane may follow in slices).
    void Settle()
    {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            View()->RenderPending();
        }
    }

    // The whole view painted anew, the plane picture included (a paint at
    // another zoom makes the window forget the plane picture it keeps).
    QImage FullRepaint()
    {
        TViewport& v = View()->View;
        const double zoom = v.Zoom;
        const int sx = v.ScrollX, sy = v.ScrollY;
        Window->SetZoom(zoom * 2);
        View()->RenderPending();
        Window->SetZoom(zoom);
        v.ScrollX = sx;
        v.ScrollY = sy;
        View()->SyncScrollBars();
        View()->InvalidateAll();
        Settle();
        return View()->Cache().copy();
    }

    void DragLeft(QPoint from, QPoint to)
    {
        QTest::mousePress(Vp(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 4; ++i) {
            QMouseEvent e(QEvent::MouseMove, QPointF(from + (to - from) * i / 4), QPointF(Vp()->mapToGlobal(from)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Vp(), &e);
        }
        QTest::mouseRelease(Vp(), Qt::LeftButton, Qt::NoModifier, to);
        Settle();
    }

    // Runs the step from the menu and returns what it left to repaint; the
    // picture it then paints must equal a full repaint.
    QRegion Step(const char* action)
    {
        QAction* a = Window->Action(QLatin1String(action));
        EXPECT_TRUE(a && a->isEnabled()) << action;
        if (!a)
            return {};
        a->trigger();
        const QRegion pending = View()->PendingArea();
        Settle();
        const QImage shown = View()->Cache().copy();
        EXPECT_TRUE(shown == FullRepaint()) << action << ": the view differs from a full repaint";
        return pending;
    }

    QRect ViewRect() { return Vp()->rect(); }
    static int64_t Area(const QRegion& r)
    {
        int64_t a = 0;
        for (const QRect& q : r)
            a += int64_t(q.width()) * q.height();
        return a;
    }
    // The client rectangle around a board box.
    QRect Client(double l, double t, double r, double b)
    {
        return QRect(ClientOf(l, t), ClientOf(r, b)).normalized();
    }
};

TEST_F(UndoRepaintTest, UndoAndRedoOfAMoveRepaintOnlyTheMovedObject)
{
    TForm1& w = Open();
    const int64_t view = int64_t(ViewRect().width()) * ViewRect().height();
    struct TCase {
        const char* Name;
        TPunkt Grab, Drop;
        QRect Old, New; // client areas the step must repaint
    };
    // The fixture's track runs along y = -2000 from x 500 to 3500, 100 wide;
    // the via sits at (1000, -1000) with radius 100, clearance 40 and spokes;
    // the pad on C1 at (2000, -1000) has radius 120.
    const std::vector<TCase> cases = {
        {"track", {2000, -2000}, {2000, -2254}, Client(450, -1950, 3550, -2050), Client(450, -2204, 3550, -2304)},
        {"via with thermal", {1000, -1000}, {1254, -1000}, Client(780, -780, 1220, -1220),
         Client(1034, -780, 1474, -1220)},
        // Off the plane's layer: the plane picture does not see it change.
        {"pad on C1", {2000, -1000}, {2000, -1254}, Client(1880, -880, 2120, -1120),
         Client(1880, -1134, 2120, -1374)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto before = BoardBytes(w);
        DragLeft(ClientOf(c.Grab.X, c.Grab.Y), ClientOf(c.Drop.X, c.Drop.Y));
        const auto moved = BoardBytes(w);
        ASSERT_NE(moved, before);
        for (const char* step : {"Undo", "Redo"}) {
            SCOPED_TRACE(step);
            const QRegion pending = Step(step);
            EXPECT_EQ(BoardBytes(w), std::string(step) == "Undo" ? before : moved);
            EXPECT_TRUE(pending.contains(c.Old)) << "old place";
            EXPECT_TRUE(pending.contains(c.New)) << "new place";
            EXPECT_LT(Area(pending), view / 8) << "more than the moved object";
        }
        Step("Undo");
    }
}

TEST_F(UndoRepaintTest, UndoOfManyObjectsRepaintsTheWholeViewExactly)
{
    TForm1& w = Open();
    const auto before = BoardBytes(w);
    // A command that places a field of pads, more than are worth listing.
    TakeSnapshot(w.Project);
    for (int i = 0; i < 600; ++i)
        w.Project.Objects().push_back(
            InitPad({float(200 + (i % 30) * 120), float(-400 - (i / 30) * 120)}, LayerC2, ShapeRound, 20, 40));
    w.RepaintBoard();
    Settle();
    const auto placed = BoardBytes(w);
    const QRegion undo = Step("Undo");
    EXPECT_EQ(BoardBytes(w), before);
    EXPECT_TRUE(undo.contains(ViewRect()));
    const QRegion redo = Step("Redo");
    EXPECT_EQ(BoardBytes(w), placed);
    EXPECT_TRUE(redo.contains(ViewRect()));
}

} // namespace
