/*
 * Checks the board geometry the view relies on: thermal spoke ends, segment crossings, zone
 * hatching, capsule outlines, object regions and hit tests. Local builders make pads at (1000,
 * -1000), tracks, zones and arcs on C1. Regions are checked point by point through ExpectRegion
 * against probes chosen just inside and just outside each edge. Several tests pass a zoom or a
 * QTransform, to show how the one-pixel minimum and the device mapping change the board-unit
 * results.
 */
#include "view/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace corvenna;

namespace {

// Outer acts as the radius or half size: the round pad covers 1045 but not 1055.
ObjektPtr Pad(uint8_t shape, float outer, int32_t clearance = 0)
{
    auto p = InitPad({1000, -1000}, LayerC1, shape, 20, outer);
    p->Clearance = clearance;
    return p;
}

ObjektPtr Track(int32_t width, std::initializer_list<TPunkt> pts)
{
    auto t = InitTrack(width, LayerC1);
    for (const TPunkt& p : pts)
        AddPoint(*t, p);
    return t;
}

ObjektPtr Zone(int32_t width, const std::vector<TPunkt>& pts)
{
    auto z = InitZone(width, LayerC1);
    for (const TPunkt& p : pts)
        AddPoint(*z, p);
    return z;
}

// The start angle is stored in Spokes and the end angle in Width, in degrees, which is how the arc
// tests below give their ranges; outer and inner are the radii.
ObjektPtr Arc(int start, int end, float outer, float inner, bool filled = false)
{
    auto c = InitCircle({0, 0}, outer, inner, LayerC1, 1);
    c->Spokes = start;
    c->Width = end;
    c->Filled = filled ? 1 : 0;
    return c;
}

// Only the outline points turn, about a centre that stays put. The sign is flipped because a
// positive RotateAbout angle turns counterclockwise: after TurnPad(90) the right spoke ends below
// the centre.
void TurnPad(TObjekt& pad, double clockwiseDegrees)
{
    for (auto& p : pad.Points)
        p = RotateAbout(p, {pad.X, pad.Y}, -clockwiseDegrees);
}

} // namespace

// Spokes 1 to 8 run clockwise from straight up. For RectH with outer 40 and clearance 30, an end
// lies 40 + 30 = 70 out vertically and 2 * 40 + 30 = 110 out horizontally. Corner spokes take both
// extents at once rather than a 45 degree direction.
TEST(ThermalSpokeEnd, ElongatedShapesAndRotation)
{
    auto p = Pad(ShapeRectH, 40, 30);
    struct Case {
        int k;
        float dx, dy;
    };
    const Case cases[] = {{1, 0, 70}, {2, 110, 70}, {3, 110, 0}, {4, 110, -70},
                          {5, 0, -70}, {6, -110, -70}, {7, -110, 0}, {8, -110, 70}};
    for (const Case& c : cases) {
        const TPunkt e = ThermalSpokeEnd(*p, c.k);
        EXPECT_FLOAT_EQ(e.X, 1000 + c.dx) << c.k;
        EXPECT_FLOAT_EQ(e.Y, -1000 + c.dy) << c.k;
    }
    // The vertical octagon swaps the extents: its top spoke reaches 110 and its right spoke 70.
    auto v = Pad(ShapeOctagonV, 40, 30);
    EXPECT_FLOAT_EQ(ThermalSpokeEnd(*v, 1).Y, -1000 + 110);
    EXPECT_FLOAT_EQ(ThermalSpokeEnd(*v, 3).X, 1000 + 70);

    // A pad turned 90 degrees clockwise: its "right" spoke points down.
    TurnPad(*p, 90);
    ASSERT_NEAR(PadAngle(*p), 90, 1e-4);
    const TPunkt e = ThermalSpokeEnd(*p, 3);
    EXPECT_NEAR(e.X, 1000, 1e-3);
    EXPECT_NEAR(e.Y, -1110, 1e-3);
}

// Parallel and collinear segments give no point even when they overlap, and touching at an end
// counts as crossing. For "rounded point" the exact crossing is (1.5, 0), returned rounded to (2,
// 0).
TEST(SegmentIntersection, Cases)
{
    struct Case {
        const char* name;
        QPoint a, b, c, d;
        std::optional<QPoint> expect;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, QPoint(5, 5)},
        {"vertical meets horizontal", {5, -10}, {5, 10}, {0, 3}, {20, 3}, QPoint(5, 3)},
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, std::nullopt},
        {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, std::nullopt},
        {"apart", {0, 0}, {10, 10}, {20, 0}, {30, -10}, std::nullopt},
        {"would cross beyond the ends", {0, 0}, {4, 4}, {10, 0}, {6, 4}, std::nullopt},
        {"rounded point", {0, 0}, {3, 0}, {1, -5}, {2, 5}, QPoint(2, 0)},
        {"touching at an end", {0, 0}, {10, 0}, {10, -5}, {10, 5}, QPoint(10, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentIntersection(c.a, c.b, c.c, c.d), c.expect) << c.name;
}

// Vertical lines come first, then horizontal ones, each running from the lower to the higher
// coordinate. Of the two edges that sit on pitch multiples, only one is hatched each way: x = 100
// but not 0, y = 0 but not -100. That makes 5 + 5 segments.
TEST(HatchSegments, SquareOnPitchMultiplesGivesOneSegmentPerLine)
{
    auto z = Zone(10, {{0, 0}, {100, 0}, {100, -100}, {0, -100}});
    const auto segs = HatchSegments(*z, 20);
    ASSERT_EQ(segs.size(), 10u);
    for (int i = 0; i < 5; ++i) {
        const int x = 20 + 20 * i;
        EXPECT_EQ(segs[size_t(i)].first, QPoint(x, -100)) << i;
        EXPECT_EQ(segs[size_t(i)].second, QPoint(x, 0)) << i;
        const int y = -80 + 20 * i;
        EXPECT_EQ(segs[size_t(5 + i)].first, QPoint(0, y)) << i;
        EXPECT_EQ(segs[size_t(5 + i)].second, QPoint(100, y)) << i;
    }
}

// The top bar spans y = -1 to -21, so rows -10 and -20 cross it once. The arms run down to -61, so
// rows -30 to -60 meet both.
TEST(HatchSegments, ConcaveZoneAndOtherKinds)
{
    // A U shape: vertical lines through the arms give one segment each, the
    // horizontal lines crossing both arms give two.
    auto u = Zone(4, {{1, -1}, {31, -1}, {31, -61}, {21, -61}, {21, -21}, {11, -21}, {11, -61}, {1, -61}});
    const auto segs = HatchSegments(*u, 10);
    int twoArmLines = 0;
    std::map<int, int> perRow;
    for (const auto& s : segs)
        if (s.first.y() == s.second.y())
            ++perRow[s.first.y()];
    for (const auto& [y, n] : perRow)
        if (n == 2)
            ++twoArmLines;
    EXPECT_EQ(perRow[-10], 1);
    EXPECT_EQ(perRow[-30], 2);
    EXPECT_EQ(twoArmLines, 4); // y = -30, -40, -50, -60
    for (const auto& s : segs)
        EXPECT_TRUE(s.first.x() <= s.second.x() && s.first.y() <= s.second.y());

    // A track is not a zone and gives nothing; a pitch of 0 also gives nothing.
    EXPECT_TRUE(HatchSegments(*Track(10, {{0, 0}, {100, -100}}), 20).empty());
    EXPECT_TRUE(HatchSegments(*u, 0).empty());
}

// Hatching is bounded by the work of the scan and by the segments it gives,
// whatever a file holds; a real board's zones stay far below both.
TEST(HatchSegments, ZonesTooDenseToHatchGiveNone)
{
    struct Case {
        const char* What;
        std::vector<TPunkt> Points;
        int32_t Pitch;
        bool Dense;
    };
    // A comb of 400 teeth: every vertical line crosses one tooth, every
    // horizontal line through the teeth gives 400 segments.
    std::vector<TPunkt> comb;
    for (int i = 0; i < 400; ++i) {
        comb.push_back({float(i * 100), 0});
        comb.push_back({float(i * 100 + 50), -30000});
    }
    comb.push_back({40000, 1000});
    comb.push_back({0, 1000});
    const std::vector<Case> cases{
        {"a 300 mm board at 0.1 mm", {{0, 0}, {30000, 0}, {30000, -30000}, {0, -30000}}, 10, false},
        {"most of a kilometre at 0.1 mm", {{0, 0}, {9e7f, 0}, {9e7f, -9e7f}, {0, -9e7f}}, 10, true},
        {"the same at a metre", {{0, 0}, {9e7f, 0}, {9e7f, -9e7f}, {0, -9e7f}}, 100000, false},
        {"a comb hatched finely", comb, 10, true},
        {"the comb hatched coarsely", comb, 1000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto z = Zone(10, c.Points);
        // Set to the opposite of the expected answer, so the test catches HatchSegments leaving
        // the flag unwritten.
        bool dense = !c.Dense;
        const auto segs = HatchSegments(*z, c.Pitch, &dense);
        EXPECT_EQ(dense, c.Dense);
        EXPECT_EQ(segs.empty(), c.Dense);
        EXPECT_LE(segs.size(), MaxHatchSegments);
    }
}

// 18 points, 9 round each end in 22.5 degree steps with half width 10. Indices 0 to 8 turn round
// the start from (0, 10) through (-10, 0); indices 9 to 17 turn round the end from (100, -10)
// through (110, 0).
TEST(CapsulePolygon, ShapeZeroLengthAndPixelMinimum)
{
    const auto c = CapsulePolygon({0, 0}, {100, 0}, 20, 1.0);
    EXPECT_EQ(c[0], QPoint(0, 10));
    EXPECT_EQ(c[4], QPoint(-10, 0));
    EXPECT_EQ(c[8], QPoint(0, -10));
    EXPECT_EQ(c[9], QPoint(100, -10));
    EXPECT_EQ(c[13], QPoint(110, 0));
    EXPECT_EQ(c[17], QPoint(100, 10));

    // Zero length: still a full disc of the half width around the point.
    const auto z = CapsulePolygon({50, 50}, {50, 50}, 20, 1.0);
    for (const QPoint& p : z)
        EXPECT_NEAR(std::hypot(p.x() - 50, p.y() - 50), 10, 0.75);
    EXPECT_EQ(z[4], QPoint(50, 40));
    EXPECT_EQ(z[13], QPoint(50, 60));

    // 0.1 mm at zoom 0.01: the half width becomes one pixel, 100 units.
    const auto thin = CapsulePolygon({0, 0}, {1000, 0}, 10, 0.01);
    EXPECT_EQ(thin[0], QPoint(0, 100));
    EXPECT_EQ(thin[8], QPoint(0, -100));
    EXPECT_EQ(CapsulePolygon({0, 0}, {1000, 0}, 10, 1.0)[0], QPoint(0, 5));
    // Width 0 and 1 still have half width 1.
    EXPECT_EQ(CapsulePolygon({0, 0}, {1000, 0}, 1, 1.0)[0], QPoint(0, 1));
}

namespace {

struct Probe {
    int x, y;
    bool inside;
};

// Each probe states whether the point must lie in the region, and a failure names the case and the
// point.
void ExpectRegion(const QRegion& r, std::initializer_list<Probe> probes, const char* name)
{
    for (const Probe& p : probes)
        EXPECT_EQ(r.contains(QPoint(p.x, p.y)), p.inside) << name << " at " << p.x << "," << p.y;
}

} // namespace

// The diagonal (1040, -1040) is 56.6 from the centre, outside the round pad of radius 50. The
// octagon's cut corners drop (1047, -1047), and the rounded pad drops (1070, -1030) although that
// point is inside its bounding box. An unknown shape code gives an empty region.
TEST(ObjectRegion, PadsByShape)
{
    ExpectRegion(ObjectRegion(*Pad(ShapeRound, 50)),
                 {{1000, -1000, true}, {1045, -1000, true}, {1000, -1047, true}, {1055, -1000, false},
                  {1040, -1040, false}},
                 "round");
    ExpectRegion(ObjectRegion(*Pad(ShapeSquare, 50)),
                 {{1045, -1045, true}, {955, -955, true}, {1055, -1000, false}}, "square");
    ExpectRegion(ObjectRegion(*Pad(ShapeOctagon, 50)),
                 {{1000, -1048, true}, {1047, -1047, false}, {1030, -1030, true}}, "octagon");
    ExpectRegion(ObjectRegion(*Pad(ShapeRoundedH, 40)),
                 {{1075, -1000, true}, {1085, -1000, false}, {1000, -965, true}, {1000, -955, false},
                  {1070, -1030, false}},
                 "rounded");
    auto turned = Pad(ShapeRectH, 40);
    TurnPad(*turned, 90);
    ExpectRegion(ObjectRegion(*turned), {{1000, -1075, true}, {1075, -1000, false}}, "turned rect");
    auto bad = Pad(ShapeRound, 50);
    bad->Shape = 12;
    EXPECT_TRUE(ObjectRegion(*bad).isEmpty());
}

// Spokes join the region only when it is used for invalidation and the active layer's plane is on.
// The right spoke reaches 1110, past the pad end at 1080, and covers (1105, -1000). With Spokes
// 0xFF the diagonal spokes are added as well.
TEST(ObjectRegion, ThermalSpokesOnlyForInvalidation)
{
    auto p = Pad(ShapeRectH, 40, 30);
    p->OptionA = 1;
    TLayerState s;
    s.ActiveLayer = LayerC1;
    s.AutoMasseOn[LayerC1] = 1;
    const QPoint rightSpoke(1105, -1000), upSpoke(1000, -935), diagonal(1100, -940);
    const QRegion hit = ObjectRegion(*p, nullptr, 1.0, RegionPurpose::HitTest, &s);
    const QRegion inval = ObjectRegion(*p, nullptr, 1.0, RegionPurpose::Invalidate, &s);
    EXPECT_FALSE(hit.contains(rightSpoke));
    EXPECT_TRUE(inval.contains(rightSpoke));
    EXPECT_TRUE(inval.contains(upSpoke));
    EXPECT_FALSE(inval.contains(diagonal)); // default mask 85 has no diagonal spokes
    p->Spokes = 0xFF;
    EXPECT_TRUE(ObjectRegion(*p, nullptr, 1.0, RegionPurpose::Invalidate, &s).contains(diagonal));
    s.AutoMasseOn[LayerC1] = 0;
    EXPECT_FALSE(ObjectRegion(*p, nullptr, 1.0, RegionPurpose::Invalidate, &s).contains(rightSpoke));
}

TEST(ObjectRegion, TracksZonesSmdAndLegacyText)
{
    auto smd = InitSmdPad({0, 0}, 150, LayerC1, 60);
    // Size 150 by 60 gives half extents 75 and 30: (70, 25) is in, while (80, 0) and (0, 35) are
    // out.
    ExpectRegion(ObjectRegion(*smd), {{70, 25, true}, {-70, -25, true}, {80, 0, false}, {0, 35, false}}, "smd");

    auto t = Track(20, {{0, 0}, {200, 0}, {200, -200}});
    // Pen half width 10. (206, 6) is about 8.5 from the corner (200, 0), so the round join covers
    // it.
    ExpectRegion(ObjectRegion(*t),
                 {{100, 8, true}, {100, 12, false}, {205, -100, true}, {215, -100, false}, {-8, 0, true},
                  {100, -100, false}, {206, 6, true}},
                 "track");
    // A single-point track is drawn as nothing, so it covers nothing.
    EXPECT_TRUE(ObjectRegion(*Track(20, {{0, 0}})).isEmpty());
    // A zero-length segment still covers a disc.
    ExpectRegion(ObjectRegion(*Track(20, {{0, 0}, {0, 0}})), {{0, 0, true}, {8, 0, true}, {12, 0, false}},
                 "dot track");

    auto z = Zone(20, {{0, 0}, {300, 0}, {150, -300}});
    // The zone is filled and also stroked with its 20-unit pen, so points up to 10 outside the
    // edge count, such as (150, 8).
    ExpectRegion(ObjectRegion(*z),
                 {{150, -100, true}, {150, 8, true}, {150, 12, false}, {-8, 0, true}, {300, -200, false}},
                 "zone");

    auto l = std::make_unique<TObjekt>();
    l->Kind = KindLegacyFontText;
    l->X = 0;
    l->Y = 0;
    l->Outer = 100;
    l->Inner = -30;
    ExpectRegion(ObjectRegion(*l), {{50, -15, true}, {150, -15, false}}, "legacy text");
}

TEST(ObjectRegion, CirclesAndArcs)
{
    // The ring lies between radii 80 and 100 and leaves the centre open: (-63, 63) is about 89 out
    // and inside the ring. The filled disc drops (75, 75), which is about 106 out.
    ExpectRegion(ObjectRegion(*Arc(0, 0, 100, 80)),
                 {{90, 0, true}, {0, -90, true}, {-63, 63, true}, {0, 0, false}, {0, 70, false}, {105, 0, false}},
                 "ring");
    ExpectRegion(ObjectRegion(*Arc(0, 0, 100, 80, true)), {{0, 0, true}, {60, 60, true}, {75, 75, false}}, "disc");
    // Quarter arc from 0 to 90 degrees: the band, plus round ends of the pen.
    ExpectRegion(ObjectRegion(*Arc(0, 90, 100, 80)),
                 {{64, 64, true}, {-64, 64, false}, {64, -64, false}, {90, -8, true}, {90, -15, false},
                  {-8, 90, true}, {55, 55, false}, {0, 0, false}},
                 "arc");
    // Filled: the chord is filled and outlined with the wide pen.
    ExpectRegion(ObjectRegion(*Arc(0, 90, 100, 80, true)),
                 {{55, 55, true}, {64, 64, true}, {30, 30, false}, {45, 45, true}, {-64, 64, false}},
                 "chord");
    // An arc across angle 0.
    ExpectRegion(ObjectRegion(*Arc(270, 90, 100, 80)), {{90, 0, true}, {-90, 0, false}}, "arc across 0");
    // An inner radius of 0 gives a sector.
    ExpectRegion(ObjectRegion(*Arc(0, 90, 100, 0)), {{20, 20, true}, {-20, 10, true}, {-60, 20, false}, {-20, -20, false}},
                 "sector");
}

// The region is the union of the text's stroke sub-objects, each 5 wide either side, so the gap at
// x = 25 stays outside.
TEST(ObjectRegion, TextIsUnionOfStrokes)
{
    auto t = InitText({0, 0}, "x", false, false, LayerC1, 1, 1, 100, 0);
    t->SubObjects.push_back(Track(10, {{0, 0}, {0, 100}}));
    t->SubObjects.push_back(Track(10, {{50, 0}, {50, 100}}));
    ExpectRegion(ObjectRegion(*t), {{0, 50, true}, {50, 50, true}, {25, 50, false}}, "text");
}

// The track crosses itself and closes on its start. Equal regions show that overlaps and crossings
// are united rather than cancelled.
TEST(ObjectRegion, JoinedPolygonsEqualUnitedRegions)
{
    auto t = Track(30, {{0, 0}, {400, 0}, {400, -300}, {100, 100}, {-50, -50}, {0, 0}});
    QRegion united;
    for (size_t i = 0; i + 1 < t->Points.size(); ++i) {
        const auto c = CapsulePolygon(t->Points[i], t->Points[i + 1], 30, 1.0);
        united += QRegion(QPolygon(QList<QPoint>(c.begin(), c.end())), Qt::WindingFill);
    }
    EXPECT_TRUE(ObjectRegion(*t).xored(united).isEmpty());
}

// The pad centre (1000, -1000) maps to (0.1 * 1000 + 10, -0.1 * -1000 + 20) = (110, 120). Its
// radius of 50 becomes 5 pixels, so 114 is in, 117 is out, and the width is at most 2 * 5 + 1.
TEST(ObjectRegion, DeviceMapping)
{
    // Board -> device: 0.1 pixel per unit, y flipped, board origin at pixel (10, 20).
    const QTransform toDevice(0.1, 0, 0, -0.1, 10, 20);
    const QRegion r = ObjectRegion(*Pad(ShapeRound, 50), &toDevice);
    EXPECT_TRUE(r.contains(QPoint(110, 120)));
    EXPECT_TRUE(r.contains(QPoint(114, 120)));
    EXPECT_FALSE(r.contains(QPoint(117, 120)));
    EXPECT_LE(r.boundingRect().width(), 11);

    // A thin track keeps at least one pixel either side of its centre line.
    const QRegion thin = ObjectRegion(*Track(2, {{0, -1000}, {1000, -1000}}), &toDevice);
    EXPECT_TRUE(thin.contains(QPoint(60, 120)));
    EXPECT_TRUE(thin.contains(QPoint(60, 119)));
}

// At zoom 1 a hit reaches 5 + 2 = 7 from the line, so 6 hits and 9 misses. At zoom 0.01 it reaches
// 100 + 200 = 300: 250 hits, 350 misses, and 1250 past the end at 1000 still hits.
TEST(HitObject, SquareOfFivePixels)
{
    auto t = Track(10, {{0, 0}, {1000, 0}});
    // Zoom 1: half width 5 plus the probe's half size 2.
    EXPECT_TRUE(HitObject(*t, {500, 6}, 1.0));
    EXPECT_FALSE(HitObject(*t, {500, 9}, 1.0));
    // Zoom 0.01: probe half size 200, line half width one pixel = 100 units.
    EXPECT_TRUE(HitObject(*t, {500, 250}, 0.01));
    EXPECT_FALSE(HitObject(*t, {500, 350}, 0.01));
    EXPECT_TRUE(HitObject(*t, {1250, 0}, 0.01));

    // Through a device mapping the result is the same.
    const QTransform toDevice(0.01, 0, 0, -0.01, 0, 0);
    EXPECT_TRUE(HitObject(*t, {500, 250}, 0.01, &toDevice));
    EXPECT_FALSE(HitObject(*t, {500, 400}, 0.01, &toDevice));

    // Thermal spokes are not hit.
    auto p = Pad(ShapeRound, 40, 30);
    p->OptionA = 1;
    EXPECT_TRUE(HitObject(*p, {1041, -1000}, 1.0));
    EXPECT_FALSE(HitObject(*p, {1060, -1000}, 1.0));
}
