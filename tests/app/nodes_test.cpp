// Node editing and measuring in the real window, with the mouse as a person
// uses it: dragging nodes of tracks and zones and the handles of arcs, the
// node menu, and the ruler of the measuring tool.

#include "app_fixture.h"

#include "app/measure_readout_widget.h"
#include "edit/tool_dispatcher.h"
#include "model/groups.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

class NodesWindowTest : public WindowTest {
protected:
    // The fixture layout at 10 pixels per mm on a 1.27 mm grid, nothing selected.
    // Object 2 is the track on C2 from (500, -2000) to (3500, -2000).
    TForm1& Open() { return OpenForGestures(); }

    QWidget* Vp() { return Window->BoardView()->viewport(); }
    TObjekt& Obj(int i) { return *Window->Project.Objects()[size_t(i)]; }
    size_t Steps() { return Window->Project.Current().UndoList.size(); }
    std::vector<uint8_t> Unselected()
    {
        DeselectAll(Window->Project.Objects());
        return EncodeLayout(Window->Project);
    }

    void Move(QPoint c, Qt::MouseButtons held, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QMouseEvent e(QEvent::MouseMove, QPointF(c), QPointF(Vp()->mapToGlobal(c)), Qt::NoButton, held, m);
        QApplication::sendEvent(Vp(), &e);
    }
    void DragLeft(QPoint from, QPoint to, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mousePress(Vp(), Qt::LeftButton, m, from);
        for (int i = 1; i <= 4; ++i)
            Move(from + (to - from) * i / 4, Qt::LeftButton, m);
        QTest::mouseRelease(Vp(), Qt::LeftButton, m, to);
        QApplication::processEvents();
    }
    void Click(double x, double y) { QTest::mouseClick(Vp(), Qt::LeftButton, Qt::NoModifier, ClientOf(x, y)); }
    // A right click on a node: the node menu opens and is closed again, its
    // items keep the node.
    QMenu* NodeMenu(double x, double y)
    {
        QTest::mouseClick(Vp(), Qt::RightButton, Qt::NoModifier, ClientOf(x, y));
        auto* menu = Window->findChild<QMenu*>("KnotenPopup");
        EXPECT_TRUE(menu && menu->isVisible());
        if (menu)
            menu->hide();
        return menu;
    }
    TObjekt& AddObject(ObjektPtr o)
    {
        Window->Project.Objects().push_back(std::move(o));
        Window->Tools().DocumentChanged();
        Window->RepaintBoard();
        return *Window->Project.Objects().back();
    }

};

TEST_F(NodesWindowTest, TrackNodesAndVirtualNodesDragInGridStepsEachOneUndoStep)
{
    TForm1& w = Open();
    const auto before = Unselected();
    const size_t steps = Steps();
    Click(1500, -2000);
    ASSERT_TRUE(Obj(2).Selected);
    // The end node, 3.0 mm down on a 1.27 mm grid: 2.54 mm.
    DragLeft(ClientOf(3500, -2000), ClientOf(3500, -2300));
    EXPECT_EQ(Obj(2).Points, (std::vector<TPunkt>{{500, -2000}, {3500, -2254}}));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_TRUE(w.Project.Modified);
    // The middle of the segment becomes a new node.
    DragLeft(ClientOf(2000, -2127), ClientOf(2000, -2600));
    EXPECT_EQ(Obj(2).Points, (std::vector<TPunkt>{{500, -2000}, {2000, -2635}, {3500, -2254}}));
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_TRUE(Obj(2).Selected);
    // What the board shows follows the node: copper under the new node, none where the track was.
    const QImage shot = Screen();
    const QRgb bg = shot.pixel(ClientOf(3700, -2700));
    EXPECT_NE(shot.pixel(ClientOf(1250, -2317)), bg);
    EXPECT_EQ(shot.pixel(ClientOf(2000, -2000)), bg);

    Trigger("Undo");
    Trigger("Undo");
    EXPECT_EQ(Unselected(), before);
}

TEST_F(NodesWindowTest, NodeMenuInsertsSplitsAndSnaps)
{
    TForm1& w = Open();
    const auto before = Unselected();
    const size_t steps = Steps();
    Click(1500, -2000);
    NodeMenu(3500, -2000);
    EXPECT_FALSE(w.Action("Knotenentfernen1")->isEnabled());
    EXPECT_FALSE(w.Action("Trennen1")->isEnabled());
    // A new node halfway back to the previous node, on the grid.
    Trigger("NeuerKnoten1");
    EXPECT_EQ(Obj(2).Points, (std::vector<TPunkt>{{500, -2000}, {2032, -2032}, {3500, -2000}}));

    NodeMenu(2032, -2032);
    EXPECT_TRUE(w.Action("Knotenentfernen1")->isEnabled());
    EXPECT_TRUE(w.Action("Trennen1")->isEnabled());
    Trigger("Trennen1");
    const size_t n = w.Project.Objects().size();
    ASSERT_EQ(n, 5u);
    EXPECT_EQ(Obj(2).Points, (std::vector<TPunkt>{{500, -2000}, {2032, -2032}}));
    const TObjekt& rest = Obj(4);
    EXPECT_EQ(rest.Points, (std::vector<TPunkt>{{3500, -2000}, {2032, -2032}}));
    EXPECT_EQ(rest.Width, 100);
    EXPECT_EQ(rest.Layer, LayerC2);

    // The first node, then every node, to the grid.
    NodeMenu(500, -2000);
    Trigger("AmRasterausrichten2");
    EXPECT_EQ(Obj(2).Points[0], (TPunkt{508, -2032}));
    Click(2800, -2016);
    NodeMenu(3500, -2000);
    Trigger("AlleKnotenamRasterausrichten1");
    EXPECT_EQ(Obj(4).Points, (std::vector<TPunkt>{{3556, -2032}, {2032, -2032}}));
    EXPECT_EQ(Steps(), steps + 4);

    for (int i = 0; i < 4; ++i)
        Trigger("Undo");
    EXPECT_EQ(Unselected(), before);
}

TEST_F(NodesWindowTest, ZoneNodesDragAndRemoveDownToThree)
{
    TForm1& w = Open();
    auto z = InitZone(20, LayerC2);
    for (TPunkt p : {TPunkt{1000, -2400}, TPunkt{1500, -2400}, TPunkt{1500, -2800}, TPunkt{1000, -2800}})
        AddPoint(*z, p);
    z->Closed = 1;
    AddObject(std::move(z));
    const auto before = Unselected();
    Click(1250, -2600);
    ASSERT_TRUE(Obj(4).Selected);
    DragLeft(ClientOf(1000, -2400), ClientOf(800, -2400));
    EXPECT_EQ(Obj(4).Points[0], (TPunkt{746, -2400}));

    NodeMenu(1500, -2800);
    ASSERT_TRUE(w.Action("Knotenentfernen1")->isEnabled());
    EXPECT_FALSE(w.Action("Trennen1")->isEnabled());
    Trigger("Knotenentfernen1");
    EXPECT_EQ(Obj(4).Points.size(), 3u);
    NodeMenu(1500, -2400);
    EXPECT_FALSE(w.Action("Knotenentfernen1")->isEnabled());

    Trigger("Undo");
    Trigger("Undo");
    EXPECT_EQ(Unselected(), before);
}

TEST_F(NodesWindowTest, ArcHandleTurnsAndTheReadoutShowsBothAngles)
{
    TForm1& w = Open();
    auto arc = InitCircle({3000, -2700}, 300, 200, LayerC2, 0);
    arc->Spokes = 0;
    arc->Width = 180;
    AddObject(std::move(arc));
    const auto before = Unselected();
    Click(3000, -2450);
    ASSERT_TRUE(Obj(4).Selected);
    // The start handle (0 degrees on the middle radius) pulled to about -40 degrees: 315 on the 15-degree steps.
    const QPoint from = ClientOf(3250, -2700), to = ClientOf(3191, -2861);
    QTest::mousePress(Vp(), Qt::LeftButton, Qt::NoModifier, from);
    Move((from + to) / 2, Qt::LeftButton);
    Move(to, Qt::LeftButton);
    EXPECT_EQ(w.findChild<QLabel*>("L_X")->text(), QStringLiteral("Start:"));
    EXPECT_EQ(w.XPosLabel()->text(), QStringLiteral("315 \u00B0"));
    EXPECT_EQ(w.YPosLabel()->text(), QStringLiteral("180 \u00B0"));
    QTest::mouseRelease(Vp(), Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_EQ(Obj(4).Spokes, 315);
    EXPECT_EQ(Obj(4).Width, 180);
    Move(to + QPoint(1, 0), Qt::NoButton);
    EXPECT_NE(w.findChild<QLabel*>("L_X")->text(), QStringLiteral("Start:"));

    Trigger("Undo");
    EXPECT_EQ(Unselected(), before);
}

TEST_F(NodesWindowTest, MeasuringShowsTheRulerAndTheReadoutUntilRelease)
{
    TForm1& w = Open();
    const auto before = Unselected();
    const QImage plain = Screen();
    w.ToolButton(tmMessen)->click();
    ASSERT_EQ(w.ToolMode, tmMessen);
    const QPoint a = ClientOf(1000, -2500), b = ClientOf(2000, -2500);
    Move(a, Qt::NoButton);
    QTest::mousePress(Vp(), Qt::LeftButton, Qt::NoModifier, a);
    Move((a + b) / 2, Qt::LeftButton);
    Move(b, Qt::LeftButton);
    auto* box = static_cast<TMeasureReadoutBox*>(w.MeasureReadout());
    ASSERT_TRUE(box->isVisible());
    // Snapped to the grid: 1016 to 2032, both at -2540.
    EXPECT_EQ(box->Values()[0], QStringLiteral("10.16 mm"));
    EXPECT_EQ(box->Values()[1], QStringLiteral("0 mm"));
    EXPECT_EQ(box->pos(), ClientOf(2032, -2540) + QPoint(20, 20));
    // The red line lies over the board between the two points.
    const QImage ruler = Screen();
    EXPECT_NE(ruler.pixel(ClientOf(1500, -2540)), plain.pixel(ClientOf(1500, -2540)));
    EXPECT_EQ(ruler.pixel(ClientOf(1500, -2700)), plain.pixel(ClientOf(1500, -2700)));

    QTest::mouseRelease(Vp(), Qt::LeftButton, Qt::NoModifier, b);
    EXPECT_FALSE(box->isVisible());
    QTest::mouseClick(Vp(), Qt::RightButton, Qt::NoModifier, b);
    EXPECT_EQ(w.ToolMode, tmStandard);
    EXPECT_EQ(Screen(), plain);
    EXPECT_EQ(Unselected(), before);
}

} // namespace
