// Zooming, scrolling, switching boards, layers, the origin and the read-out,
// driven by the events a person causes.

#include "app_fixture.h"

#include "app/origin_marker_widget.h"
#include "app/ruler_widget.h"
#include "model/undo.h"

#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>
#include <vector>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

// Sends one wheel event with a vertical angle delta to the viewport, then lets queued work run so
// the zoom has settled before it is read.
void Wheel(TBoardView* v, QPoint client, int delta)
{
    QWidget* vp = v->viewport();
    QWheelEvent e(QPointF(client), QPointF(vp->mapToGlobal(client)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vp, &e);
    QApplication::processEvents();
}

// A move with no button held. No processEvents follows, so the checks after it see only what the
// move event itself updated.
void MoveMouse(TBoardView* v, QPoint client)
{
    QWidget* vp = v->viewport();
    QMouseEvent e(QEvent::MouseMove, QPointF(client), QPointF(vp->mapToGlobal(client)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
}

class OpenedTest : public WindowTest {
protected:
    TForm1& Open() { return OpenFixture(); }
};

} // namespace

TEST_F(OpenedTest, WheelZoomsAtThePointer)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    w.SetZoom(0.5);
    v->horizontalScrollBar()->setValue(300);
    v->verticalScrollBar()->setValue(200);
    const QPoint at(300, 200);
    const TPunkt p = v->View.PixelToBoard(at, false);

    // Starting at 0.5, one notch of 120 gives 0.5 × 1.4 = 0.7.
    Wheel(v, at, 120);
    EXPECT_NEAR(v->View.Zoom, 0.7, 1e-12);
    // The point under the pointer moved to the middle of the view.
    const QPointF c = v->View.BoardToClient().map(QPointF(p.X, p.Y));
    EXPECT_NEAR(c.x(), v->View.ClientW / 2.0, 1.5);
    EXPECT_NEAR(c.y(), v->View.ClientH / 2.0, 1.5);
    EXPECT_EQ(v->horizontalScrollBar()->value(), v->View.ScrollX);

    // Zooming out keeps the middle of the view.
    const TPunkt mid = v->View.PixelToBoard(QPoint(v->View.ClientW / 2, v->View.ClientH / 2), false);
    Wheel(v, at, -120);
    EXPECT_NEAR(v->View.Zoom, 0.5, 1e-12);
    const QPointF m = v->View.BoardToClient().map(QPointF(mid.X, mid.Y));
    EXPECT_NEAR(m.x(), v->View.ClientW / 2.0, 1.5);
    EXPECT_NEAR(m.y(), v->View.ClientH / 2.0, 1.5);

    // Never beyond 1 pixel per unit, and nothing happens off the board.
    w.SetZoom(1.0);
    Wheel(v, at, 120);
    EXPECT_EQ(v->View.Zoom, 1.0);
    w.SetZoom(0.05);
    // A point 20 pixels to the right of the painted board.
    Wheel(v, QPoint(v->View.PaintWidth() + 20, 10), -120);
    EXPECT_EQ(v->View.Zoom, 0.05);
}

TEST_F(OpenedTest, SmallWheelDeltasAddUpToWholeSteps)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    const QPoint at(300, 200);
    struct Case {
        std::vector<int> deltas;
        double zoom; // from 0.5
    };
    // Every expected zoom is 0.5 × 1.4 raised to the sum of the deltas over 120, however the
    // deltas are split. Four deltas of 15 sum to 60 and give 0.5 × √1.4; 200 − 80 sums to 120 and
    // gives 0.7.
    const std::vector<Case> cases = {
        {std::vector<int>(8, 15), 0.7},          // a touchpad flick of one notch
        {{60, 60}, 0.7},
        {{240}, 0.98},                           // two notches in one event
        {std::vector<int>(4, 15), 0.5 * std::sqrt(1.4)}, // half a notch: half a step
        {{120, -60, -60}, 0.5},
        {{-40, -40, -40}, 0.5 / 1.4},
        {{200, -80}, 0.7},                       // turning back mid-step
    };
    for (const Case& c : cases) {
        w.SetZoom(0.5);
        for (int d : c.deltas)
            Wheel(v, at, d);
        EXPECT_NEAR(v->View.Zoom, c.zoom, 1e-9) << c.deltas.size() << " events, first " << c.deltas.front();
    }
}

TEST_F(OpenedTest, ScrollingMovesTheBoardAndTheRulers)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    w.SetZoom(0.5);
    const QPoint before = ClientOf(1000, -1000);
    const QPoint scrollBefore(v->View.ScrollX, v->View.ScrollY);
    // Horizontal ruler ticks taken before scrolling, so the first tick's position can be compared
    // afterwards.
    const auto ticksBefore = RulerTicks(v->View, true, false, TRuler::Thickness);
    v->horizontalScrollBar()->setValue(150);
    v->verticalScrollBar()->setValue(40);
    QApplication::processEvents();
    EXPECT_EQ(v->View.ScrollX, 150);
    EXPECT_EQ(v->View.ScrollY, 40);
    // Scrolling by (dx, dy) moves every board point by (−dx, −dy) on screen: the old scroll is
    // added back and the new one taken off.
    EXPECT_EQ(ClientOf(1000, -1000), before + scrollBefore - QPoint(150, 40));
    const QImage img = Screen();
    // The pixel is read after scrolling at the new client point, so the painted picture and the
    // coordinate mapping must agree.
    EXPECT_EQ(QColor(img.pixel(ClientOf(1060, -1000))), QColor(18, 127, 150));
    EXPECT_NE(RulerTicks(v->View, true, false, TRuler::Thickness).front().Pos, ticksBefore.front().Pos);
}

TEST_F(OpenedTest, FitCommandsAndTheZoomHistory)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    const double start = v->View.Zoom;
    Trigger("ZoomPlatine1");
    // The fit zoom leaves 10 pixels around the 4000 × 3000 board in each direction. A client area
    // of 810 × 610 gives min(800/4000, 600/3000) = 0.2.
    const double fit = std::min((v->View.ClientW - 10) / 4000.0, (v->View.ClientH - 10) / 3000.0);
    EXPECT_NEAR(v->View.Zoom, fit, 1e-12);
    Trigger("ZoomObjekte1");
    EXPECT_GT(v->View.Zoom, fit);
    // Each fit command stores the zoom it replaced; going back takes them newest first.
    EXPECT_EQ(w.Project.Current().ZoomHistory.size(), 2u);
    Trigger("Zoomvorher1");
    EXPECT_NEAR(v->View.Zoom, fit, 1e-12);
    Trigger("Zoomvorher1");
    EXPECT_EQ(v->View.Zoom, start);
    // An empty history changes nothing.
    Trigger("Zoomvorher1");
    EXPECT_EQ(v->View.Zoom, start);
}

TEST_F(OpenedTest, SwitchingBoardsRestoresEachView)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    // Zoom, scroll, grid and active layer are all set on board 0 before switching, so each of them
    // can be seen to come back.
    w.SetZoom(0.3);
    v->horizontalScrollBar()->setValue(120);
    v->verticalScrollBar()->setValue(60);
    Trigger("R254");
    QTest::mouseClick(w.findChild<QRadioButton*>("RB_B1"), Qt::LeftButton);
    ASSERT_EQ(w.Project.View.ActiveLayerNumber(), LayerS1);
    const int sx = v->View.ScrollX, sy = v->View.ScrollY;

    // Board 1 becomes current with its own width, zoom and grid, none of them taken from board 0.
    w.TabSet()->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(w.Project.CurrentBoard, 1);
    EXPECT_EQ(v->View.BoardWidth, 2000);
    EXPECT_EQ(v->View.Zoom, 0.1);
    EXPECT_EQ(v->View.GridPitch, 127.0);

    w.TabSet()->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_EQ(v->View.Zoom, 0.3);
    EXPECT_EQ(v->View.ScrollX, sx);
    EXPECT_EQ(v->View.ScrollY, sy);
    EXPECT_EQ(v->View.GridPitch, 254.0);
    EXPECT_EQ(w.Project.View.ActiveLayerNumber(), LayerS1);
    EXPECT_TRUE(w.findChild<QRadioButton*>("RB_B1")->isChecked());
    // The grid button's caption follows the restored pitch: 254 units show as 2.54 mm.
    EXPECT_EQ(w.findChild<QToolButton*>("SB_Raster")->text(), "2.54 mm");
}

TEST_F(OpenedTest, ReadoutAndRulerMarkersFollowThePointer)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    // The track tool reads the snapped pointer (the Standard tool does not snap).
    w.findChild<QToolButton*>("SB_Line")->click();
    // Board (1016, −508) reads out as 10.16 mm and 5.08 mm: units are hundredths of a millimetre,
    // and −508 is shown as a positive 5.08.
    const QPoint c = ClientOf(1016, -508);
    MoveMouse(v, c);
    EXPECT_EQ(w.XPosLabel()->text(), "10.16 mm");
    EXPECT_EQ(w.YPosLabel()->text(), "5.08 mm");
    // The horizontal ruler's marker sits TRuler::Thickness to the right of the client x; the
    // vertical one uses the client y as it is.
    EXPECT_EQ(w.HRuler()->Marker(), c.x() + TRuler::Thickness);
    EXPECT_EQ(w.VRuler()->Marker(), c.y());
    w.findChild<QToolButton*>("SB_Einheit")->click();
    // 1016 / 2.54 = 400 mil.
    EXPECT_EQ(w.XPosLabel()->text(), "400 mil");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(v->viewport(), &leave);
    EXPECT_EQ(w.HRuler()->Marker(), -1);
}

TEST_F(OpenedTest, OriginFromThePopupMovesTheReadout)
{
    TForm1& w = Open();
    TBoardView* v = w.BoardView();
    // The click lands 20 units off (1016, −1016), yet the origin is set exactly there, so the
    // click position is snapped. OriginX and OriginY hold board units × 1000.
    const QPoint c = ClientOf(1016 + 20, -1016 - 20);
    QTest::mouseClick(v->viewport(), Qt::RightButton, Qt::NoModifier, c);
    Trigger("SetzeaufKlickposition1");
    EXPECT_EQ(v->View.OriginX, 1016 * 1000);
    EXPECT_EQ(v->View.OriginY, -1016 * 1000);
    w.findChild<QToolButton*>("SB_Line")->click();
    // With the origin at (1016, −1016), a pointer 254 to the right and 127 below reads out as 2.54
    // mm and 1.27 mm.
    MoveMouse(v, ClientOf(1016 + 254, -1016 - 127));
    EXPECT_EQ(w.XPosLabel()->text(), "2.54 mm");
    EXPECT_EQ(w.YPosLabel()->text(), "1.27 mm");
    Trigger("UrsprungZuruecksetzen1");
    EXPECT_EQ(v->View.OriginX, 0);
    // The marker's cross runs through the origin.
    EXPECT_EQ(w.findChild<TOriginMarker*>("K0_Image")->Origin(), ClientOf(0, 0));
}

TEST_F(OpenedTest, LayerButtonsAndActiveLayer)
{
    TForm1& w = Open();
    auto* sbB2 = w.findChild<QAbstractButton*>("SB_B2");
    auto* rbB2 = w.findChild<QRadioButton*>("RB_B2");
    auto* sbK2 = w.findChild<QAbstractButton*>("SB_K2");
    // The active layer (C2) cannot be hidden.
    QTest::mouseClick(sbK2, Qt::LeftButton);
    EXPECT_TRUE(w.Project.View.ShowsLayer(LayerC2));
    QTest::mouseClick(sbB2, Qt::LeftButton);
    EXPECT_FALSE(w.Project.View.ShowsLayer(LayerS2));
    // Making a hidden layer active shows it again.
    QTest::mouseClick(rbB2, Qt::LeftButton);
    EXPECT_EQ(w.Project.View.ActiveLayerNumber(), LayerS2);
    EXPECT_TRUE(w.Project.View.ShowsLayer(LayerS2));
    // Hiding C2 takes its track off the screen and drops its selection.
    w.Project.Objects()[2]->Selected = 1;
    // C2 is no longer the active layer after RB_B2, so this click does hide it.
    QTest::mouseClick(sbK2, Qt::LeftButton);
    EXPECT_FALSE(w.Project.View.ShowsLayer(LayerC2));
    EXPECT_FALSE(w.Project.Objects()[2]->Selected);
    const QImage img = Screen();
    EXPECT_EQ(QColor(img.pixel(ClientOf(2500, -2000))), QColor(0, 0, 0));
    // The inner layers are shown only on multilayer boards.
    EXPECT_FALSE(w.findChild<QAbstractButton*>("SB_I1")->isVisible());
}

TEST_F(OpenedTest, GroundPlaneButtonFillsTheActiveLayer)
{
    TForm1& w = Open();
    auto* plane = w.findChild<QToolButton*>("SB_AutoMasse");
    ASSERT_TRUE(plane->isEnabled());
    plane->click();
    // The button acts on the active layer, C2, and counts as a change to the project.
    EXPECT_TRUE(w.Project.View.GroundPlaneOn(LayerC2));
    EXPECT_TRUE(w.Project.Modified);
    const QImage img = Screen();
    EXPECT_EQ(QColor(img.pixel(ClientOf(2500, -2600))), QColor(0, 106, 0));
    // On a silkscreen layer the button is disabled.
    QTest::mouseClick(w.findChild<QRadioButton*>("RB_B1"), Qt::LeftButton);
    EXPECT_FALSE(plane->isEnabled());
}

TEST_F(OpenedTest, DraggingTheOriginSnapsUnlessCtrlIsHeld)
{
    TForm1& w = Open();
    QWidget* marker = w.findChild<QWidget*>("K0_Image");
    // Besides QTest::mouseMove, a move carrying the held left button and the chosen modifiers is
    // sent by hand, so the marker sees the modifier during the drag. Positions become
    // marker-relative by subtracting the marker's position.
    auto drag = [&](QPoint to, Qt::KeyboardModifiers mods) {
        QTest::mousePress(marker, Qt::LeftButton, Qt::NoModifier, marker->rect().center());
        QTest::mouseMove(marker, to - marker->pos());
        QMouseEvent move(QEvent::MouseMove, QPointF(to - marker->pos()),
                         QPointF(w.BoardView()->viewport()->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton, mods);
        QApplication::sendEvent(marker, &move);
        QTest::mouseRelease(marker, Qt::LeftButton, mods, to - marker->pos());
    };
    // Without Ctrl, (1020, −510) snaps to (1016, −508); with Ctrl, (2030, −1040) is kept exactly
    // as dropped.
    drag(ClientOf(1020, -510), Qt::NoModifier);
    EXPECT_EQ(w.BoardView()->View.OriginX, 1016 * 1000);
    EXPECT_EQ(w.BoardView()->View.OriginY, -508 * 1000);
    EXPECT_EQ(marker->geometry().center(), ClientOf(1016, -508));
    drag(ClientOf(2030, -1040), Qt::ControlModifier);
    EXPECT_EQ(w.BoardView()->View.OriginX, 2030 * 1000);
    EXPECT_EQ(w.BoardView()->View.OriginY, -1040 * 1000);
    // The origin is kept with the board.
    w.TabSet()->setCurrentIndex(1);
    EXPECT_EQ(w.BoardView()->View.OriginX, 0);
    w.TabSet()->setCurrentIndex(0);
    EXPECT_EQ(w.BoardView()->View.OriginX, 2030 * 1000);
}

TEST_F(OpenedTest, OverviewClicksZoomAndTheReadoutShowsOffsetsAndAngles)
{
    TForm1& w = Open();
    QWidget* overview = w.findChild<QWidget*>("SH_Platine");
    const double z = w.BoardView()->View.Zoom;
    // A left click on the overview zooms in one step of 1.4 and a right click zooms out one step;
    // both land in the zoom history.
    QTest::mouseClick(overview, Qt::LeftButton, Qt::NoModifier, overview->rect().center());
    EXPECT_NEAR(w.BoardView()->View.Zoom, z * 1.4, 1e-12);
    QTest::mouseClick(overview, Qt::RightButton, Qt::NoModifier, overview->rect().center());
    EXPECT_NEAR(w.BoardView()->View.Zoom, z, 1e-12);
    EXPECT_EQ(w.Project.Current().ZoomHistory.size(), 2u);

    // Relative mode shows dX and the offsets; −127 appears as 1.27 mm.
    w.ShowReadout(TReadoutMode::Relative, 254, -127);
    EXPECT_EQ(w.findChild<QLabel*>("L_X")->text(), "dX:");
    EXPECT_EQ(w.XPosLabel()->text(), "2.54 mm");
    EXPECT_EQ(w.YPosLabel()->text(), "1.27 mm");
    // Angle mode shows the start and end in degrees and turns the coordinate panel red.
    w.ShowReadout(TReadoutMode::ArcAngles, 30, 270);
    EXPECT_EQ(w.findChild<QLabel*>("L_X")->text(), "Start:");
    EXPECT_EQ(w.YPosLabel()->text(), QString::fromUtf8("270 °"));
    EXPECT_EQ(w.findChild<QWidget*>("P_Koordinaten")->palette().color(QPalette::Window), QColor(Qt::red));
}
