/*
 * Checks the isolation outlines of small hand-built boards, one behaviour per test. Helpers build
 * tracks, run ComputeOutlines with an optional channel width and keep only its outlines. Other
 * helpers check shape: each outline must be closed and non-degenerate, and each vertex must sit on
 * the copper edge. The tests cover outline counts per shape, winding direction for copper and
 * holes, merging of overlapping copper, the gap at which neighbours merge, channel growth and its
 * undoing, text handling, the inside test and cancellation.
 */
#include "output/isolation_outlines.h"

#include "model/objekt.h"
#include "view/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvenna {
namespace {

// Points are added in the given order, so a polyline keeps its bends; the layer defaults to C1.
ObjektPtr Track(std::initializer_list<TPunkt> pts, int32_t w, uint8_t layer = LayerC1)
{
    auto t = InitTrack(w, layer);
    for (auto p : pts)
        AddPoint(*t, p);
    return t;
}

// Every option except the channel width keeps its default, and the Cancelled flag of the result is
// ignored.
std::vector<TUmriss> Outlines(ObjektList& l, int32_t channel = 0)
{
    TOutlineOptions o;
    o.ChannelWidth = channel;
    return ComputeOutlines(l, o).Umrisse;
}

// Projects p onto line ab and clamps the parameter to [0, 1], so past either end the distance is
// to that end point. For example, with a=(0,0), b=(10,0) and p=(15,3), t=1.5 clamps to 1, giving
// hypot(5,3)≈5.83. a and b must differ or the denominator is zero.
double DistToSegment(QPoint p, TPunkt a, TPunkt b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    double t = ((p.x() - a.X) * dx + (p.y() - a.Y) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x() - (a.X + t * dx), p.y() - (a.Y + t * dy));
}

// A closed outline: at least a triangle, no repeated point, the closing edge
// implied (not written as a copy of the first point), enclosing an area.
void ExpectClosed(const TUmriss& u)
{
    ASSERT_GE(u.size(), 3u);
    // Twice the signed area by the shoelace sum; 64-bit products keep large coordinates from
    // overflowing, and zero means all points are collinear.
    int64_t area2 = 0;
    for (size_t i = 0; i < u.size(); ++i) {
        // The modulo pairs the last point with the first, so a written copy of the first point at
        // the end fails EXPECT_NE.
        const QPoint a = u[i], b = u[(i + 1) % u.size()];
        EXPECT_NE(a, b) << "point " << i;
        area2 += int64_t(a.x()) * b.y() - int64_t(b.x()) * a.y();
    }
    EXPECT_NE(area2, 0);
}

// Every vertex lies on the edge of the copper: copper and no copper within 2 units.
void ExpectOnCopperEdge(const TUmriss& u, const ObjektList& l)
{
    QRegion copper;
    for (const auto& o : l)
        copper += ObjectRegion(*o);
    for (const QPoint p : u) {
        bool in = false, out = false;
        // Scans a 5x5 window round the vertex; it must hit both copper and bare board.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                (copper.contains(p + QPoint(dx, dy)) ? in : out) = true;
        EXPECT_TRUE(in && out) << p.x() << "," << p.y();
    }
}

TEST(IsolationOutlines, RoundPadGivesOneOutlineOfItsChords)
{
    ObjektList l;
    l.push_back(InitPad({1000, -1000}, LayerC1, ShapeRound, 30, 80));
    l.push_back(InitPad({3000, -1000}, LayerC1, ShapeRound, 30, 30)); // no ring: not milled
    l.push_back(InitPad({5000, -1000}, LayerC2, ShapeRound, 30, 80)); // other layer
    const auto u = Outlines(l);
    ASSERT_EQ(u.size(), 1u);
    // Fifteen chords matches Round(80 / 25) + 12, the count the property test also assumes for a
    // round pad of radius 80.
    EXPECT_EQ(u[0].size(), 15u);
    for (const QPoint p : u[0])
        EXPECT_NEAR(std::hypot(p.x() - 1000, p.y() + 1000), 80, 0.8);
}

TEST(IsolationOutlines, ShapesAndTheirOutlineCounts)
{
    struct Case {
        const char* name;
        ObjektPtr (*make)();
        size_t outlines;
    } cases[] = {
        {"zone: its inner edge is copper in copper",
         [] {
             auto z = InitZone(20, LayerC1);
             for (TPunkt p : {TPunkt{0, 0}, TPunkt{1000, 0}, TPunkt{1000, -600}, TPunkt{0, -600}})
                 AddPoint(*z, p);
             return z;
         },
         1},
        {"ring: outside and the gap inside",
         [] { return InitCircle({500, -500}, 300, 250, LayerC1, ShapeRound); }, 2},
        {"filled circle", [] {
             auto c = InitCircle({500, -500}, 300, 250, LayerC1, ShapeRound);
             c->Filled = 1;
             return c;
         }, 1},
        {"half arc",
         [] {
             auto c = InitCircle({500, -500}, 300, 250, LayerC1, ShapeRound);
             c->Spokes = 0;
             c->Width = 180;
             return c;
         },
         1},
        {"track with a bend", [] { return Track({{0, 0}, {800, 0}, {800, -800}}, 40); }, 1},
        {"smd pad", [] { return InitSmdPad({500, -500}, 150, LayerC1, 60); }, 1},
        {"rounded pad", [] { return InitPad({500, -500}, LayerC1, ShapeRoundedH, 20, 50); }, 1},
        {"octagon pad", [] { return InitPad({500, -500}, LayerC1, ShapeOctagon, 20, 50); }, 1},
    };
    // Each case is built alone in a fresh list, so its count cannot be merged with another case's
    // copper.
    for (const auto& c : cases) {
        ObjektList l;
        l.push_back(c.make());
        const auto u = Outlines(l);
        EXPECT_EQ(u.size(), c.outlines) << c.name;
        for (const auto& o : u)
            ExpectClosed(o);
    }
}

// Copper lies on the right of every outline: clockwise (y up) around copper,
// counter-clockwise around a bare area that copper encloses.
TEST(IsolationOutlines, HolesInTheCopperAreOutlinesToo)
{
    struct Case {
        const char* name;
        void (*make)(ObjektList&);
        int around, holes;
    } cases[] = {
        {"frame of four tracks",
         [](ObjektList& l) { l.push_back(Track({{0, 0}, {1000, 0}, {1000, -1000}, {0, -1000}, {0, 0}}, 40)); }, 1, 1},
        {"ring with a pad inside, close to its inner edge",
         [](ObjektList& l) {
             l.push_back(InitCircle({500, -500}, 300, 250, LayerC1, ShapeRound));
             l.push_back(InitPad({500, -305}, LayerC1, ShapeRound, 10, 40));
         },
         2, 1},
        {"track lying on a zone's area: all one copper",
         [](ObjektList& l) {
             auto z = InitZone(20, LayerC1);
             for (TPunkt p : {TPunkt{0, 0}, TPunkt{1000, 0}, TPunkt{1000, -600}, TPunkt{0, -600}})
                 AddPoint(*z, p);
             l.push_back(std::move(z));
             l.push_back(Track({{200, -300}, {800, -300}}, 40));
         },
         1, 0},
        {"star-shaped zone: its middle is bare by the alternate rule",
         [](ObjektList& l) {
             auto z = InitZone(20, LayerC1);
             for (int k = 0; k < 5; ++k) {
                 // Stepping 144 degrees joins every second point of a pentagon, so the edges cross
                 // and the centre pentagon is covered twice.
                 const double a = (90 + 144 * k) * 3.14159265358979 / 180;
                 AddPoint(*z, TPunkt{float(500 + 500 * std::cos(a)), float(-500 + 500 * std::sin(a))});
             }
             l.push_back(std::move(z));
         },
         1, 1},
    };
    for (const auto& c : cases) {
        ObjektList l;
        c.make(l);
        int around = 0, holes = 0;
        for (const auto& u : Outlines(l)) {
            ExpectClosed(u);
            int64_t area2 = 0;
            for (size_t i = 0; i < u.size(); ++i) {
                const QPoint a = u[i], b = u[(i + 1) % u.size()];
                area2 += int64_t(a.x()) * b.y() - int64_t(b.x()) * a.y();
            }
            // A negative area means clockwise with y up, so the outline goes round copper; a
            // positive area is a hole.
            ++(area2 < 0 ? around : holes);
        }
        EXPECT_EQ(around, c.around) << c.name;
        EXPECT_EQ(holes, c.holes) << c.name;
    }
}

TEST(IsolationOutlines, OverlappingCopperGivesOneOutlineAroundAll)
{
    ObjektList l;
    l.push_back(Track({{0, 0}, {1000, 0}}, 40));
    l.push_back(Track({{500, 300}, {500, -300}}, 40));
    l.push_back(InitPad({1000, 0}, LayerC1, ShapeRound, 20, 60));
    l.push_back(Track({{0, -800}, {1000, -800}}, 40)); // apart: its own outline
    const auto u = Outlines(l);
    ASSERT_EQ(u.size(), 2u);
    ExpectClosed(u[0]);
    ExpectOnCopperEdge(u[0], l);
    ExpectOnCopperEdge(u[1], l);
    // The outline of the cross passes the far ends of all three objects.
    int32_t minX = 1 << 30, maxX = -(1 << 30), minY = 1 << 30, maxY = -(1 << 30);
    for (const QPoint p : u[0]) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // The horizontal track starts at 0 with half width 20, giving -20; the pad at x 1000 has outer
    // radius 60, giving 1060; the vertical track ends at ±300 with half width 20, giving ±320.
    EXPECT_NEAR(minX, -20, 1);
    EXPECT_NEAR(maxX, 1060, 1);
    EXPECT_NEAR(maxY, 320, 1);
    EXPECT_NEAR(minY, -320, 1);
}

// Copper exactly one tool width apart is milled between; copper that overlaps is one area.
TEST(IsolationOutlines, CopperAToolWidthApartKeepsItsOwnOutlines)
{
    struct Case {
        double angle; // degrees
        double gap;   // between the copper edges, units
        size_t outlines;
    } cases[] = {{0, 20, 2}, {30, 20, 2}, {-71, 20, 2}, {30, 19, 1}, {30, 21, 2}};
    for (const auto& c : cases) {
        // (nx, ny) is the unit normal to the track direction, and `at` maps along/across
        // coordinates to the board; the .3 and .7 put every point off the grid.
        const double a = c.angle * 3.14159265358979 / 180, nx = -std::sin(a), ny = std::cos(a);
        auto at = [&](double along, double across) {
            return TPunkt{float(1000.3 + along * std::cos(a) + across * nx),
                          float(-1000.7 + along * std::sin(a) + across * ny)};
        };
        // Distance between centre lines. For example, gap 20 gives 55. A channel of 20 grows each
        // edge by 10, so a gap of 20 just touches and a gap of 19 overlaps by 1, giving one
        // outline.
        const double offset = 20 + 15 + c.gap; // half widths 20 and 15
        ObjektList l;
        l.push_back(Track({at(0, 0), at(800, 0)}, 40));
        l.push_back(Track({at(100, offset), at(700, offset)}, 30));
        EXPECT_EQ(Outlines(l, 20).size(), c.outlines) << c.angle << " degrees, gap " << c.gap;
    }
}

TEST(IsolationOutlines, ChannelWidthKeepsTheOutlineOutsideTheCopper)
{
    const TPunkt a{200, -500}, b{1800, -500};
    ObjektList l;
    l.push_back(Track({a, b}, 40));
    const auto plain = Outlines(l);
    const auto wide = Outlines(l, 20);
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(wide.size(), 1u);
    // The object must have its width back and an empty GrowStack after the grown pass.
    EXPECT_EQ(l[0]->Width, 40) << "restored";
    EXPECT_TRUE(l[0]->GrowStack.empty());
    // Vertices of the capsule lie on the grown edge (half width 30), chords cut in by at most their sag.
    for (const QPoint p : wide[0]) {
        const double d = DistToSegment(p, a, b);
        EXPECT_LE(d, 30.8);
        EXPECT_GE(d, 29.2 * std::cos(3.14159 / 5) - 0.8);
    }
    // Without a channel, vertices stay within the half width 20 plus rounding.
    for (const QPoint p : plain[0])
        EXPECT_LE(DistToSegment(p, a, b), 20.8);
}

TEST(IsolationOutlines, SingleLineTextsAreNotOutlined)
{
    ObjektList l;
    auto text = InitText({100, -100}, "I", false, false, LayerC1, 1, 1, 200, 0);
    text->SubObjects.push_back(Track({{100, -100}, {100, -300}}, 20));
    l.push_back(std::move(text));
    TOutlineOptions o;
    // By default the text's stroke is outlined like any copper.
    EXPECT_EQ(ComputeOutlines(l, o).Umrisse.size(), 1u);
    o.SingleLineTexts = true;
    // With SingleLineTexts set, the unselected text gives no outline.
    EXPECT_TRUE(ComputeOutlines(l, o).Umrisse.empty());
    l[0]->Selected = 1;
    // The same text gives its outline again once it is selected.
    EXPECT_EQ(ComputeOutlines(l, o).Umrisse.size(), 1u);
}

TEST(IsolationOutlines, TextStrokesAreMilledRoundEverySegment)
{
    // A stroke of the font is a polyline: the outline goes round its bend and
    // its second leg, not only round the first segment.
    ObjektList l;
    auto text = InitText({100, -100}, "L", false, false, LayerC1, 1, 1, 200, 0);
    text->SubObjects.push_back(Track({{100, -100}, {100, -300}, {250, -300}}, 20));
    l.push_back(std::move(text));
    const auto outlines = ComputeOutlines(l, TOutlineOptions{}).Umrisse;
    ASSERT_EQ(outlines.size(), 1u);
    // (240,-300) lies on the second leg and (100,-200) on the first, so the outline must cover
    // both segments.
    EXPECT_TRUE(InsideOutline(outlines[0], QPoint(240, -300)));
    EXPECT_TRUE(InsideOutline(outlines[0], QPoint(100, -200)));
}

TEST(IsolationOutlines, InsideTest)
{
    const TUmriss square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A point on an edge counts only on the lower edges, so neighbouring squares sharing an edge
    // never both contain it.
    EXPECT_TRUE(InsideOutline(square, {5, 5}));
    EXPECT_TRUE(InsideOutline(square, {0, 0})) << "lower edges count";
    EXPECT_FALSE(InsideOutline(square, {5, 10})) << "upper edges do not";
    EXPECT_FALSE(InsideOutline(square, {11, 5}));
}

TEST(IsolationOutlines, CancelRestoresTheObjects)
{
    ObjektList l;
    l.push_back(Track({{0, 0}, {1000, 0}}, 40));
    TOutlineOptions o;
    o.ChannelWidth = 20;
    // The callback returns false only at the CreateOutlines stage, which cancels after the objects
    // were grown by 20.
    const auto r = ComputeOutlines(l, o, [](TOutlineStage s, int) { return s != TOutlineStage::CreateOutlines; });
    EXPECT_TRUE(r.Cancelled);
    EXPECT_TRUE(r.Umrisse.empty());
    // Cancelling must still shrink the track back to its width of 40.
    EXPECT_EQ(l[0]->Width, 40);
}

} // namespace
} // namespace corvenna
