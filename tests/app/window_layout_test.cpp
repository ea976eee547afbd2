// The window as a new user meets it: keyboard zoom, rulers that agree with
// the pointer, a read-out that fits its panel, a tool bar that stays
// reachable on narrow windows, an origin marker that can be grabbed at the
// board's corner, and a centred splash.

#include "app_fixture.h"

#include "app/dialogs_dlg.h"
#include "app/origin_marker_widget.h"
#include "app/page_scroller_widget.h"
#include "app/ruler_widget.h"
#include "model/undo.h"
#include "view/viewport.h"

#include <QLabel>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

namespace corvenna::testing {
namespace {

class LayoutTest : public WindowTest {};

TEST_F(LayoutTest, PageKeysAndArrowsWithNothingSelectedZoom)
{
    TForm1& w = OpenFixture();
    TBoardView* v = w.BoardView();
    v->setFocus();
    w.Project.Objects()[2]->Selected = 0; // the fixture's selected track
    const size_t undo = w.Project.Current().UndoList.size();
    const double z = v->View.Zoom;
    // With nothing selected, PageUp and Up zoom in one step of 1.4 and PageDown and Right zoom out
    // one step; none of these adds an undo step.
    QTest::keyClick(v, Qt::Key_PageUp);
    EXPECT_NEAR(v->View.Zoom, z * 1.4, 1e-9);
    QTest::keyClick(v, Qt::Key_PageDown);
    EXPECT_NEAR(v->View.Zoom, z, 1e-9);
    QTest::keyClick(v, Qt::Key_Up);
    EXPECT_NEAR(v->View.Zoom, z * 1.4, 1e-9);
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_NEAR(v->View.Zoom, z, 1e-9);
    EXPECT_EQ(w.Project.Current().UndoList.size(), undo);
    // With a selection the arrows move it and zoom nothing.
    w.Project.Objects()[2]->Selected = 1;
    const float x = w.Project.Objects()[2]->Points[0].X;
    QTest::keyClick(v, Qt::Key_Right);
    EXPECT_NEAR(v->View.Zoom, z, 1e-9);
    // The selection moves by exactly one grid pitch.
    EXPECT_NEAR(w.Project.Objects()[2]->Points[0].X, x + v->View.GridPitch, 1e-3);
}

TEST_F(LayoutTest, RulerTicksAndPointerMarkersMeetAtTheSameBoardPosition)
{
    TForm1& w = OpenFixture();
    TBoardView* v = w.BoardView();
    // The line tool is chosen so the markers follow a snapped pointer, which here lands on the
    // board's corner.
    w.findChild<QToolButton*>("SB_Line")->click();
    // The board's top-left corner: tick "0" on both rulers.
    const QPoint c = ClientOf(0, 0);
    // Two moves, first one pixel off and then onto the corner itself, so the last position the
    // view receives is exactly the corner.
    QMouseEvent move(QEvent::MouseMove, QPointF(c + QPoint(1, 1)), QPointF(v->viewport()->mapToGlobal(c)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent exact(QEvent::MouseMove, QPointF(c), QPointF(v->viewport()->mapToGlobal(c)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &move);
    QApplication::sendEvent(v->viewport(), &exact);
    for (TRuler* r : {w.HRuler(), w.VRuler()}) {
        const bool horizontal = r == w.HRuler();
        int zero = -1;
        // Ticks are computed with each ruler's own offset, and the marker must sit on the major
        // tick labelled 0.
        for (const TRulerTick& t : RulerTicks(v->View, horizontal, false, r->Offset()))
            if (t.Major && t.Label == QStringLiteral("0"))
                zero = t.Pos;
        EXPECT_EQ(r->Marker(), zero) << (horizontal ? "horizontal" : "vertical");
    }
}

TEST_F(LayoutTest, ReadoutFitsItsNarrowPanel)
{
    TForm1& w = OpenFixture();
    QWidget* panel = w.findChild<QWidget*>("P_Koordinaten");
    EXPECT_EQ(panel->width(), 76);
    // Label and value share a row: both texts side by side within it.
    auto fits = [&](QLabel* label, QLabel* value) {
        QApplication::processEvents();
        const QFontMetrics fm = value->fontMetrics();
        // The row fits when label plus value, both measured in the value label's font, plus one
        // pixel stay within the value label's contents width.
        return fm.horizontalAdvance(label->text()) + fm.horizontalAdvance(value->text()) + 1 <=
               value->contentsRect().width();
    };
    // Mil mode with large values: −29999 and 29999 for positions and offsets, and 359 for angles.
    w.SetUnitMil(true);
    for (TReadoutMode mode : {TReadoutMode::Normal, TReadoutMode::Relative, TReadoutMode::ArcAngles}) {
        const bool angles = mode == TReadoutMode::ArcAngles;
        w.ShowReadout(mode, angles ? 359 : -29999, angles ? 359 : 29999);
        EXPECT_TRUE(fits(w.findChild<QLabel*>("L_X"), w.XPosLabel()))
            << w.XPosLabel()->text().toStdString() << " "
            << w.XPosLabel()->fontMetrics().horizontalAdvance(w.XPosLabel()->text()) << "+"
            << w.XPosLabel()->fontMetrics().horizontalAdvance(w.findChild<QLabel*>("L_X")->text()) << " in "
            << w.XPosLabel()->contentsRect().width();
        EXPECT_TRUE(fits(w.findChild<QLabel*>("L_Y"), w.YPosLabel())) << w.YPosLabel()->text().toStdString();
    }
}

TEST_F(LayoutTest, NarrowWindowScrollsTheToolBarInsteadOfFoldingIt)
{
    // A 420 × 400 window, too narrow to show the whole tool bar.
    WriteWindowSettings(420, 400);
    TForm1& w = Start();
    auto* scroller = w.findChild<TPageScroller*>("PageScroller1");
    ASSERT_NE(scroller, nullptr);
    auto* bar = w.findChild<QToolBar*>("ToolBar1");
    // TB_Transparent is taken as the tool bar's last button.
    QWidget* last = w.findChild<QWidget*>("TB_Transparent");
    EXPECT_TRUE(last->isVisibleTo(bar)) << "folded into the overflow menu";
    EXPECT_GE(scroller->height(), last->height()) << "buttons cut off";
    EXPECT_TRUE(scroller->ForwardButton()->isVisible());
    EXPECT_FALSE(scroller->BackButton()->isEnabled());
    // Forward is clicked until it disables itself, at most 40 times; after that the last button
    // must lie wholly inside the scroller's visible area.
    for (int i = 0; i < 40 && scroller->ForwardButton()->isEnabled(); ++i)
        scroller->ForwardButton()->click();
    QApplication::processEvents();
    const QRect shown(scroller->mapToGlobal(QPoint(0, 0)), scroller->size());
    EXPECT_TRUE(shown.contains(QRect(last->mapToGlobal(QPoint(0, 0)), last->size()))) << "last button out of reach";
    EXPECT_TRUE(scroller->BackButton()->isEnabled());
    // Wide enough: no arrows.
    w.resize(1400, 600);
    QApplication::processEvents();
    EXPECT_FALSE(scroller->ForwardButton()->isVisible());
    EXPECT_EQ(scroller->Position(), 0);
}

TEST_F(LayoutTest, OriginMarkerAtTheCornerIsWholeAndCanBeDragged)
{
    TForm1& w = OpenFixture();
    TBoardView* v = w.BoardView();
    auto* marker = w.findChild<TOriginMarker*>("K0_Image");
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(v->View.ScrollX, 0);
    ASSERT_EQ(v->View.ScrollY, 0);
    // At scroll 0 the marker's whole geometry lies inside the viewport, with its cross on the
    // board's corner.
    EXPECT_TRUE(v->viewport()->rect().contains(marker->geometry()));
    EXPECT_EQ(marker->Origin(), ClientOf(0, 0));
    // Grabbed in its middle, it moves the origin where it is dropped.
    const QPoint to = ClientOf(1016, -508);
    // Pressed at its centre and released at the drop point. That point is already a snapped
    // position, so the origin lands on it exactly and the marker's centre follows it.
    QTest::mousePress(marker, Qt::LeftButton, Qt::NoModifier, marker->rect().center());
    QMouseEvent move(QEvent::MouseMove, QPointF(to - marker->pos()), QPointF(v->viewport()->mapToGlobal(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(marker, &move);
    QTest::mouseRelease(marker, Qt::LeftButton, Qt::NoModifier, to - marker->pos());
    EXPECT_EQ(v->View.OriginX, 1016 * 1000);
    EXPECT_EQ(v->View.OriginY, -508 * 1000);
    EXPECT_EQ(marker->geometry().center(), to);
}

TEST_F(LayoutTest, SplashIsCentredOnTheScreen)
{
    // The splash is built without opening a main window. Its centre may miss the centre of the
    // screen's available area by at most 2 pixels, x and y together.
    App();
    TInfoDlg splash(Dir.path(), true);
    splash.show();
    QApplication::processEvents();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((splash.geometry().center() - centre).manhattanLength(), 2);
}

} // namespace
} // namespace corvenna::testing
