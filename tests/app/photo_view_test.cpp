// The photo view through the main window: its tool button and window, both
// sides, the zoom tool and the way back.

#include "app_fixture.h"

#include "app/photo_dlg.h"
#include "view/photo.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

class PhotoViewTest : public WindowTest {
protected:
    QColor Pixel(const QImage& screen, QPoint at) { return QColor(screen.pixel(at)); }
};

} // namespace

TEST_F(PhotoViewTest, ShowsTheBoardFromBothSides)
{
    TForm1& w = OpenFixture();
    w.ZoomToBoard();
    // Where board points lie on the screen seen from the top.
    const QPoint via = ClientOf(1080, -1000);       // the plated pad's ring
    const QPoint viaMirrored = ClientOf(2920, -1000); // the same place mirrored
    const QPoint trackC2 = ClientOf(1500, -2000);
    const QPoint smd = ClientOf(3060, -1000);

    QTest::mouseClick(w.ToolButton(tbRealAnsicht), Qt::LeftButton);
    TRealAnsichtDlg* dlg = w.RealAnsichtDlg();
    ASSERT_TRUE(dlg->isVisible());
    EXPECT_TRUE(w.PhotoView);
    EXPECT_EQ(w.ToolMode, tmZoom);
    for (const auto& o : w.Project.Objects())
        EXPECT_FALSE(o->Selected);

    QImage top = Screen();
    EXPECT_EQ(Pixel(top, via).name(), photo::ExposedCopper.name());
    EXPECT_EQ(Pixel(top, smd).name(), photo::ExposedCopper.name());
    EXPECT_EQ(Pixel(top, trackC2).name(), photo::Substrate.name());

    QTest::mouseClick(dlg->RB_K2, Qt::LeftButton);
    EXPECT_TRUE(w.PhotoFromBelow);
    QImage below = Screen();
    EXPECT_EQ(Pixel(below, viaMirrored).name(), photo::ExposedCopper.name());
    EXPECT_EQ(Pixel(below, via).name(), photo::Substrate.name()) << "the SMD pad on C1 is not seen from below";
    // The C2 track runs across the board; mirrored it is still at its height.
    EXPECT_EQ(Pixel(below, trackC2).name(), photo::CopperUnderMask.name());

    // The silkscreen and see-through boxes repaint at once.
    QTest::mouseClick(dlg->CB_XRay, Qt::LeftButton);
    EXPECT_TRUE(w.PhotoXRay);
    EXPECT_NE(Pixel(Screen(), via).name(), photo::Substrate.name()) << "the SMD pad shines through";

    // The zoom tool is the one at work.
    const double zoom = w.BoardView()->View.Zoom;
    QTest::mouseClick(w.BoardView()->viewport(), Qt::LeftButton, {}, ClientOf(2000, -1500));
    EXPECT_GT(w.BoardView()->View.Zoom, zoom);
    EXPECT_TRUE(w.PhotoView);

    // Escape closes the window: back to the standard tool and the layers.
    QTest::keyClick(dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(w.PhotoView);
    EXPECT_EQ(w.ToolMode, tmStandard);
    EXPECT_FALSE(w.BoardView()->View.Mirrored());
}

TEST_F(PhotoViewTest, TurningOverKeepsThePlaceInViewAndAnotherToolEndsIt)
{
    TForm1& w = OpenFixture();
    TBoardView* v = w.BoardView();
    w.SetZoom(0.5);
    v->horizontalScrollBar()->setValue(300);
    QApplication::processEvents();
    ASSERT_EQ(v->View.ScrollX, 300);
    const int mirrored = v->View.PaintWidth() - 300 - v->View.ClientW;
    ASSERT_GT(mirrored, 0);

    QTest::mouseClick(w.ToolButton(tbRealAnsicht), Qt::LeftButton);
    EXPECT_EQ(v->View.ScrollX, 300);
    QTest::mouseClick(w.RealAnsichtDlg()->RB_K2, Qt::LeftButton);
    EXPECT_EQ(v->View.ScrollX, mirrored);
    EXPECT_EQ(v->horizontalScrollBar()->value(), mirrored);

    QTest::mouseClick(w.ToolButton(tmLine), Qt::LeftButton);
    EXPECT_FALSE(w.RealAnsichtDlg()->isVisible());
    EXPECT_FALSE(w.PhotoView);
    EXPECT_EQ(w.ToolMode, tmLine);
    EXPECT_FALSE(v->View.Mirrored());
    EXPECT_EQ(v->View.ScrollX, 300);
    // Shown again, it looks from below at once.
    QTest::mouseClick(w.ToolButton(tbRealAnsicht), Qt::LeftButton);
    EXPECT_TRUE(v->View.Mirrored());
    EXPECT_EQ(v->View.ScrollX, mirrored);
}
