/*
 * Tests the viewport's mapping between client pixels and board coordinates. Cases cover zoom
 * clamping, snapping, the mirrored photo view, zoom that keeps the view's centre fixed,
 * origin-relative readouts, ruler ticks and the overview frame. Each test starts from View(), so
 * every expected number below comes from an 800x600 client area.
 */
#include "view/viewport.h"

#include <gtest/gtest.h>

using namespace corvenna;

namespace {

// The client size is fixed here so that middle points, clamping and overview frames can be worked
// out by hand.
TViewport View(double zoom, int sx = 0, int sy = 0)
{
    TViewport v;
    v.Zoom = zoom;
    v.ScrollX = sx;
    v.ScrollY = sy;
    v.ClientW = 800;
    v.ClientH = 600;
    return v;
}

} // namespace

TEST(Viewport, ZoomIsClamped)
{
    // The expected values show zoom kept between 0.01 and 1, with values inside that range left as
    // they are.
    EXPECT_EQ(TViewport::ClampZoom(0.005), 0.01);
    EXPECT_EQ(TViewport::ClampZoom(3.0), 1.0);
    EXPECT_EQ(TViewport::ClampZoom(0.25), 0.25);
}

TEST(Viewport, PixelToBoardWithAndWithoutSnap)
{
    struct Case {
        double zoom;
        int sx, sy;
        QPoint client;
        int32_t originX, originY;
        bool snap;
        TPunkt expect;
    };
    const Case cases[] = {
        {0.1, 0, 0, {100, 50}, 0, 0, false, {1000, -500}},
        {0.1, 30, 20, {100, 50}, 0, 0, false, {1300, -700}},
        {0.1, 0, 0, {100, 50}, 0, 0, true, {1016, -508}},
        // The grid runs through the origin (10 units right, 20 down).
        {0.1, 0, 0, {100, 50}, 10000, -20000, true, {1026, -528}},
        // The inverse mapping rounds to whole units.
        {0.3, 0, 0, {1, 1}, 0, 0, false, {3, -3}},
    };
    // Unsnapped: pixel (100, 50) at zoom 0.1 divides to 1000 units, and y turns negative because
    // board y grows upward. Scrolling by (30, 20) adds 300 and 200 units before that division.
    for (const Case& c : cases) {
        TViewport v = View(c.zoom, c.sx, c.sy);
        v.OriginX = c.originX;
        v.OriginY = c.originY;
        const TPunkt p = v.PixelToBoard(c.client, c.snap);
        EXPECT_FLOAT_EQ(p.X, c.expect.X) << c.zoom << " " << c.snap;
        EXPECT_FLOAT_EQ(p.Y, c.expect.Y) << c.zoom << " " << c.snap;
        // The round trip is checked only without snapping, because the snapped point need not fall
        // on the clicked pixel.
        if (!c.snap) {
            // And back to the same pixel.
            const QPointF back = v.BoardToClient().map(QPointF(p.X, p.Y));
            // A tolerance of half a pixel allows for rounding to whole units: at zoom 0.3 the
            // pixel 1 gives 3.33, which rounds to 3 and maps back to 0.9.
            EXPECT_NEAR(back.x(), c.client.x(), 0.5);
            EXPECT_NEAR(back.y(), c.client.y(), 0.5);
        }
    }
}

TEST(Viewport, PhotoViewFromBelowMirrorsTheBoard)
{
    TViewport v = View(0.1);
    v.PhotoView = true;
    v.PhotoFromBelow = true;
    // At zoom 0.1 the 16000 x 10000 board paints 1600 x 1000, and from below x is mirrored, so
    // board x 0 lands at paint x 1600.
    EXPECT_EQ(v.BoardToPaint().map(QPointF(0, 0)), QPointF(1600, 0));
    EXPECT_EQ(v.BoardToPaint().map(QPointF(16000, -10000)), QPointF(0, 1000));
    EXPECT_FLOAT_EQ(v.PixelToBoard({1600, 0}, false).X, 0);
}

TEST(Viewport, SetZoomKeepsTheMiddleOfTheView)
{
    TViewport v = View(0.1, 100, 50);
    v.SetZoom(0.2);
    EXPECT_EQ(v.Zoom, 0.2);
    // Middle (5000, 3500) stays in the middle.
    EXPECT_EQ(v.ScrollX, 600);
    EXPECT_EQ(v.ScrollY, 400);
    // Scroll positions never leave the paint box.
    v.SetZoom(0.01);
    EXPECT_EQ(v.ScrollX, 0);
    EXPECT_EQ(v.ScrollY, 0);
    v.KeepScroll = true;
    v.ScrollX = 10;
    v.CenterOn(8000, 5000);
    // With KeepScroll set, CenterOn still clamps the scroll at zoom 0.01.
    EXPECT_EQ(v.ScrollX, 0); // clamped, not moved to the centre
}

TEST(Viewport, ReadoutRelativeToTheOrigin)
{
    TViewport v = View(0.1);
    v.OriginX = 1000 * 1000;  // 10 mm
    v.OriginY = -2000 * 1000; // 20 mm down
    EXPECT_EQ(ReadoutX(v, 1500, false), "5 mm");
    EXPECT_EQ(ReadoutY(v, -2500, false), "5 mm");
    EXPECT_EQ(ReadoutY(v, -1500, false), "-5 mm");
    EXPECT_EQ(ReadoutX(v, 1000 + 254, true), "100 mil");
    EXPECT_EQ(ReadoutX(v, 1000 + 12345, false), "123.5 mm");
    EXPECT_EQ(ReadoutX(v, 1000, false), "0 mm");
}

TEST(Viewport, RulerTicksInMmAndMil)
{
    // 10 pixels per mm: labels every 10 mm, long ticks every 5 mm, short ones every mm.
    TViewport v = View(0.1);
    auto ticks = RulerTicks(v, true, false, 25);
    auto find = [&](int pos) -> const TRulerTick* {
        for (const auto& t : ticks)
            if (t.Pos == pos)
                return &t;
        return nullptr;
    };
    // The last argument is the ruler's start offset, so 0 mm sits at pixel 25 and 10 mm at 125. At
    // 75 (5 mm) the tick is long, at 35 (1 mm) it is short, and 30 (half a millimetre) has no tick
    // at all.
    ASSERT_NE(find(25), nullptr);
    EXPECT_EQ(find(25)->Label, "0");
    ASSERT_NE(find(125), nullptr);
    EXPECT_TRUE(find(125)->Major);
    EXPECT_EQ(find(125)->Label, "10");
    ASSERT_NE(find(75), nullptr);
    EXPECT_EQ(find(75)->Length, 8);
    ASSERT_NE(find(35), nullptr);
    EXPECT_EQ(find(35)->Length, 4);
    EXPECT_EQ(find(30), nullptr);

    // The origin moves the zero; the vertical ruler counts downward.
    v.OriginY = -2000 * 1000;
    ticks = RulerTicks(v, false, false, 0);
    bool zeroAtOrigin = false;
    for (const auto& t : ticks)
        if (t.Major && t.Label == "0")
            zeroAtOrigin = t.Pos == 200;
    EXPECT_TRUE(zeroAtOrigin);

    // Mil: 25 pixels per 100 mil, labels every 500 mil.
    v = View(0.1);
    ticks = RulerTicks(v, true, true, 25);
    bool labelled = false;
    for (const auto& t : ticks)
        if (t.Major && t.Label == "500")
            labelled = t.Pos == 152;
    EXPECT_TRUE(labelled);
}

TEST(Viewport, OverviewFrame)
{
    TViewport v = View(0.1, 400, 100);
    const TOverview o = ComputeOverview(v);
    // The 1600 x 1000 paint box is shown at 1/20: 80 x 50. The 800 x 600 view at scroll (400, 100)
    // scales to a 40 x 30 frame at (20, 5).
    EXPECT_EQ(o.Board, QSize(80, 50));
    EXPECT_EQ(o.Frame, QRect(20, 5, 40, 30));
}
