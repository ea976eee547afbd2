/*
 * Tests the vector helpers against worked values, then ObjectBounds per object kind, for text as
 * the union of its strokes, and for the thermal growth that depends on an optional layer state.
 * Rectangles are given as minimum x, minimum y, maximum x, maximum y, with y pointing up.
 */
#include "model/bounds.h"
#include "model/vecmath.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace corvenna;
using std::numbers::pi;

TEST(VectorAngle, QuadrantsAndAxes)
{
    struct Case {
        TPunkt q;
        double angle;
    };
    // The expected values equal atan2(−dy, dx) brought into [0, 2π): a point below at y −5 gives
    // π/2, one above gives 3π/2, and a zero vector gives 0.
    const Case cases[] = {
        {{5, 0}, 0},           {{0, -5}, pi / 2},     {{-5, 0}, pi},          {{0, 5}, 3 * pi / 2},
        {{0, 0}, 0},           {{1, -1}, pi / 4},     {{-1, -1}, 3 * pi / 4}, {{-1, 1}, 5 * pi / 4},
        {{1, 1}, 7 * pi / 4},  {{3, -1}, std::atan(1.0 / 3)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VectorAngle({0, 0}, c.q), c.angle, 1e-12) << c.q.X << "," << c.q.Y;
    // Relative to a point that is not the origin.
    EXPECT_NEAR(VectorAngle({10, 10}, {10, 20}), 3 * pi / 2, 1e-12);
}

TEST(RotateAbout, TurnsCounterClockwiseOnScreen)
{
    struct Case {
        TPunkt p, c;
        double angle;
        TPunkt expect;
    };
    // Angles are degrees, positive counter-clockwise with y up; 450 wraps to 90, and turning a
    // point about itself leaves it in place.
    const Case cases[] = {
        {{10, 0}, {0, 0}, 90, {0, 10}},
        {{10, 0}, {0, 0}, -90, {0, -10}},
        {{10, 0}, {0, 0}, 180, {-10, 0}},
        {{10, 0}, {0, 0}, 450, {0, 10}},
        {{15, 5}, {5, 5}, 90, {5, 15}},
        {{0, 10}, {0, 0}, 45, {-7.0710678f, 7.0710678f}},
        {{3, 3}, {3, 3}, 30, {3, 3}},
    };
    for (const Case& c : cases) {
        const TPunkt r = RotateAbout(c.p, c.c, c.angle);
        EXPECT_NEAR(r.X, c.expect.X, 1e-4) << c.angle;
        EXPECT_NEAR(r.Y, c.expect.Y, 1e-4) << c.angle;
    }
}

TEST(VectorHelpers, LerpDistanceAndRebuildRect)
{
    const TPunkt m = LerpPoint({0, 0}, {10, -20}, 0.5, 0.5);
    EXPECT_FLOAT_EQ(m.X, 5);
    EXPECT_FLOAT_EQ(m.Y, -10);
    // Each factor weighs the first point on its own axis: 0 takes the second point's coordinate
    // and 1 keeps the first, so factors (0, 1) give (10, 0).
    const TPunkt q = LerpPoint({0, 0}, {10, -20}, 0, 1);
    EXPECT_FLOAT_EQ(q.X, 10);
    EXPECT_FLOAT_EQ(q.Y, 0);
    // A 3-4-5 triangle.
    EXPECT_DOUBLE_EQ(PointDistance({1, 1}, {4, 5}), 5.0);

    // A 100 x 40 rectangle about (200, -300) turned by 30 degrees, rebuilt as 60 x 80.
    const TPunkt centre{200, -300};
    std::array<TPunkt, 4> moved{TPunkt{150, -280}, TPunkt{250, -280}, TPunkt{250, -320}, TPunkt{150, -320}};
    for (auto& p : moved)
        p = RotateAbout(p, centre, 30);
    // The rebuilt rectangle keeps the centre and the direction of the first edge, with that edge
    // set to 60 and the next one to 80.
    const auto r = RebuildRect(moved, 60, 80);
    EXPECT_NEAR(PointDistance(r[0], r[1]), 60, 1e-3);
    EXPECT_NEAR(PointDistance(r[1], r[2]), 80, 1e-3);
    EXPECT_NEAR((r[0].X + r[2].X) / 2, centre.X, 1e-3);
    EXPECT_NEAR((r[0].Y + r[2].Y) / 2, centre.Y, 1e-3);
    EXPECT_NEAR(VectorAngle(r[0], r[1]), VectorAngle(moved[0], moved[1]), 1e-5);
}

namespace {

ObjektPtr Pad(uint8_t shape, float outer, int32_t clearance, uint8_t layer = LayerC1)
{
    // Every pad sits at (1000, −1000) with drill 20; only shape, outer size, clearance and layer
    // change between cases.
    auto p = InitPad({1000, -1000}, layer, shape, 20, outer);
    p->Clearance = clearance;
    return p;
}

ObjektPtr Arc(int start, int end, float outer = 100, float inner = 80)
{
    // Spokes holds the start angle and Width the end angle, in degrees counter-clockwise from the
    // right; equal angles give the full circle.
    auto c = InitCircle({0, 0}, outer, inner, LayerC1, 1);
    c->Spokes = start;
    c->Width = end;
    return c;
}

} // namespace

TEST(ObjectBounds, PerKind)
{
    struct Case {
        const char* name;
        ObjektPtr o;
        TRect expect;
    };
    std::vector<Case> cases;
    // Outer 50 plus clearance 10 gives 60 on each side of the centre.
    cases.push_back({"round pad", Pad(ShapeRound, 50, 10), {940, -1060, 1060, -940}});
    cases.push_back({"square pad, no clearance", Pad(ShapeSquare, 50, 0), {930, -1070, 1070, -930}});
    cases.push_back({"square pad, clearance", Pad(ShapeSquare, 50, 10), {935, -1065, 1065, -935}});
    cases.push_back({"rounded pad", Pad(ShapeRoundedH, 40, 20), {890, -1070, 1110, -930}});
    cases.push_back({"rect pad", Pad(ShapeRectH, 40, 0), {900, -1060, 1100, -940}});
    {
        auto smd = InitSmdPad({0, 0}, 150, LayerC1, 60);
        cases.push_back({"smd pad", std::move(smd), {-95, -50, 95, 50}});
    }
    {
        auto t = InitTrack(25, LayerC1);
        AddPoint(*t, {0, 0});
        AddPoint(*t, {100, -50});
        t->Clearance = 5;
        // Half the width, 12.5, plus clearance 5 gives 17.5, which comes out as 17 beyond each end
        // point.
        cases.push_back({"track", std::move(t), {-17, -67, 117, 17}});
    }
    {
        auto t = InitTrack(0, LayerC1);
        AddPoint(*t, {0, 0});
        AddPoint(*t, {100, 0});
        // A zero-width track still gets a margin of 20 on every side.
        cases.push_back({"hairline track", std::move(t), {-20, -20, 120, 20}});
    }
    {
        auto t = InitTrack(30, LayerC1);
        AddPoint(*t, {500, 500});
        cases.push_back({"one-point track", std::move(t), {-15, -15, 15, 15}});
    }
    {
        auto c = Arc(0, 0);
        c->Clearance = 5;
        cases.push_back({"full circle", std::move(c), {-105, -105, 105, 105}});
    }
    cases.push_back({"quarter arc", Arc(0, 90), {-20, -20, 120, 100}});
    // Crosses angle 0: the right side stays, only the left one is pulled in.
    cases.push_back({"arc through 0", Arc(270, 90), {-20, -100, 100, 100}});
    cases.push_back({"arc 90..180", Arc(90, 180), {-100, -20, 20, 100}});
    // End points (+-70.7, 70.7) and a band 90 wide: the sides the arc misses
    // are set from the end points plus the band width.
    cases.push_back({"wide arc", Arc(45, 135, 100, 10), {-161, -19, 161, 100}});
    // The centre cross widens a small ring far from its centre.
    cases.push_back({"centre cross", Arc(0, 90, 100, 95), {-19, -19, 105, 100}});
    {
        auto l = std::make_unique<TObjekt>();
        l->Kind = KindLegacyFontText;
        l->X = 100;
        l->Y = -50;
        l->Outer = 20;
        l->Inner = -10;
        l->Clearance = 3;
        cases.push_back({"legacy text", std::move(l), {17, -53, 103, -7}});
    }
    for (const Case& c : cases)
        EXPECT_EQ(ObjectBounds(*c.o), c.expect) << c.name;
}

TEST(ObjectBounds, TextIsUnionOfStrokes)
{
    auto t = InitText({0, 0}, "x", false, false, LayerC1, 1, 1, 100, 0);
    auto s1 = InitTrack(10, LayerC1);
    AddPoint(*s1, {0, 0});
    AddPoint(*s1, {0, 100});
    auto s2 = InitTrack(20, LayerC1);
    AddPoint(*s2, {50, 0});
    AddPoint(*s2, {60, 0});
    t->SubObjects.push_back(std::move(s1));
    t->SubObjects.push_back(std::move(s2));
    // The strokes cover −5..5 by −5..105 and 40..70 by −10..10; their union is the expected
    // rectangle.
    EXPECT_EQ(ObjectBounds(*t), (TRect{-5, -10, 70, 105}));
}

TEST(ObjectBounds, ThermalGrowthNeedsGroundPlaneOnActiveLayer)
{
    // Growth of 33 needs OptionA set, a layer state passed, the ground plane on for the active
    // layer, and the pad either on that layer or plated.
    TLayerState s;
    s.ActiveLayer = LayerC1;
    s.AutoMasseOn[LayerC1] = 1;
    const TRect plain{940, -1060, 1060, -940};

    auto p = Pad(ShapeRound, 50, 10);
    EXPECT_EQ(ObjectBounds(*p, &s), plain); // thermal off
    p->OptionA = 1;
    EXPECT_EQ(ObjectBounds(*p), plain); // no layer state given
    EXPECT_EQ(ObjectBounds(*p, &s), plain.Grown(33));

    auto other = Pad(ShapeRound, 50, 10, LayerC2);
    other->OptionA = 1;
    EXPECT_EQ(ObjectBounds(*other, &s), plain);
    other->Plated = 1;
    EXPECT_EQ(ObjectBounds(*other, &s), plain.Grown(33));

    // Switching the ground plane off again removes the growth.
    s.AutoMasseOn[LayerC1] = 0;
    EXPECT_EQ(ObjectBounds(*p, &s), plain);
}
