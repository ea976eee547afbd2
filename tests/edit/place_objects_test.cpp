// The objects the placing tools build: pads, SMD pads, rings, polygons and spirals.

#include "edit/place_objects.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

TEST(PlaceObjectsTest, PadIsAViaOnlyOnCopper)
{
    TPlaceValues v;
    v.Via = true;
    v.Clearance = 33;
    struct {
        uint8_t Layer;
        bool Via;
        uint8_t Plated;
    } const cases[] = {{LayerC1, true, 1}, {LayerI2, true, 1}, {LayerS1, true, 0}, {LayerO, true, 0},
                       {LayerC1, false, 0}};
    // A via is plated only on copper layers, inner ones included, and only when Via is set.
    // Clearance, solder mask and spokes come out the same in every case.
    for (const auto& c : cases) {
        v.Layer = c.Layer;
        v.Via = c.Via;
        ObjektPtr p = MakePad({100, -200}, v);
        EXPECT_EQ(p->Plated, c.Plated) << int(c.Layer);
        EXPECT_EQ(p->Layer, c.Layer);
        EXPECT_EQ(p->Clearance, 33);
        EXPECT_EQ(p->SolderMask, 1);
        EXPECT_EQ(p->Spokes, 85);
    }
}

TEST(PlaceObjectsTest, HorizontalOctagonOfOnePointEightMillimetres)
{
    TPlaceValues v;
    v.PadShape = ShapeOctagonH;
    v.PadOuterRadius = 90;
    ObjektPtr p = MakePad({0, 0}, v);
    ASSERT_EQ(p->Points.size(), 8u);
    float l = 0, r = 0, b = 0, t = 0;
    for (const TPunkt& q : p->Points) {
        l = std::min(l, q.X), r = std::max(r, q.X), b = std::min(b, q.Y), t = std::max(t, q.Y);
    }
    // The horizontal octagon is four outer radii wide and two high: 360 by 180 for a radius of 90.
    EXPECT_EQ(r - l, 360);
    EXPECT_EQ(t - b, 180);
    EXPECT_EQ(p->Points[0], (TPunkt{-180, 90 - 53}));
}

TEST(PlaceObjectsTest, SmdPadCornersAroundThePoint)
{
    TPlaceValues v;
    v.SmdWidth = 90;
    v.SmdHeight = 180;
    ObjektPtr s = MakeSmdPad({1000, -1000}, v);
    EXPECT_EQ(s->Kind, KindSmdPad);
    // The corners lie half the width and half the height from the point. They start at the upper
    // left and go clockwise with y pointing up. Outer and Inner keep the width and height.
    EXPECT_EQ(s->Points, (std::vector<TPunkt>{{955, -910}, {1045, -910}, {1045, -1090}, {955, -1090}}));
    EXPECT_EQ(s->Outer, 90);
    EXPECT_EQ(s->Inner, 180);
}

TEST(PlaceObjectsTest, RingRadiusIsTheLargerDifferenceAndSmallDragsMakeNothing)
{
    // The radius is the larger of the two axis distances, 300 and 400, not the diagonal.
    EXPECT_EQ(RingRadius({0, 0}, {300, -400}), 400);
    TPlaceValues v;
    v.TrackWidth = 80;
    ObjektPtr c = MakeRing({0, 0}, 400, v);
    ASSERT_TRUE(c);
    // Track width 80 is split evenly: 400 plus 40 and 400 minus 40.
    EXPECT_EQ(c->Outer, 440);
    EXPECT_EQ(c->Inner, 360);
    EXPECT_EQ(c->Spokes, 0);
    EXPECT_EQ(c->Width, 0);
    v.TrackWidth = 81; // w div 2 is 40
    EXPECT_EQ(MakeRing({0, 0}, 400, v)->Outer, 440);
    // The outer side gets the halved 40 and the inner side the rest, 41, so the ring still spans
    // 81.
    EXPECT_EQ(MakeRing({0, 0}, 400, v)->Inner, 359);
    // A radius of 5 is too small to make a ring, while 5.5 already makes one.
    EXPECT_FALSE(MakeRing({0, 0}, 5, v));
    EXPECT_TRUE(MakeRing({0, 0}, 5.5f, v));
}

TEST(PlaceObjectsTest, PolygonsOpenAndFilled)
{
    TPolygonForm f; // hexagon of radius 12 mm
    EXPECT_EQ(PolygonCorner(f, 0), (TPunkt{1200, 0}));
    // Corner 1 is 60 degrees round: 1200 times cos 60 and sin 60 gives 600 and 1039.2, rounded.
    EXPECT_EQ(PolygonCorner(f, 1), (TPunkt{600, 1039}));
    TPlaceValues v;
    v.Layer = LayerS1;
    ObjektPtr t = MakePolygonForm({100.4f, -99.6f}, f, v);
    EXPECT_EQ(t->Kind, KindTrack);
    ASSERT_EQ(t->Points.size(), 7u);
    // The centre (100.4, -99.6) rounds to (100, -100) before the radius is added. An open form
    // repeats its first corner to close, giving 7 points for six corners.
    EXPECT_EQ(t->Points.front(), (TPunkt{1300, -100}));
    EXPECT_EQ(t->Points.back(), t->Points.front());
    EXPECT_EQ(t->Width, 40);
    EXPECT_EQ(t->Layer, LayerS1);

    f.Filled = true;
    f.Corners = 4;
    f.AngleOffset = 45;
    f.LineWidthMm = 0.255;
    ObjektPtr z = MakePolygonForm({0, 0}, f, v);
    EXPECT_EQ(z->Kind, KindZone);
    // 0.255 mm rounds up to 26 units. The filled form is a closed zone and does not repeat its
    // first corner.
    EXPECT_EQ(z->Width, 26);
    EXPECT_EQ(z->Closed, 1);
    ASSERT_EQ(z->Points.size(), 4u);
    // With a 45-degree offset the first corner is 1200 times 0.7071, 848.5, rounded to 849 on both
    // axes.
    EXPECT_EQ(z->Points[0], (TPunkt{849, 849}));

    f.Corners = 2; // a filled "polygon" of two corners is only a line
    EXPECT_EQ(MakePolygonForm({0, 0}, f, v)->Kind, KindTrack);
    f.Corners = 0;
    // Zero corners still gives a two-point object rather than an empty one.
    EXPECT_EQ(MakePolygonForm({0, 0}, f, v)->Points.size(), 2u);
}

TEST(PlaceObjectsTest, SpiralArcsJoinAndGrowBySpacingPerTurn)
{
    TSpiralForm f; // 6 turns, start radius 2, spacing 2, width 0.4
    TPlaceValues v;
    const ObjektList arcs = MakeSpiral({1000, -1000}, f, v);
    // 24 arcs for 6 turns is 4 per turn, so arcs[4] starts the second turn.
    ASSERT_EQ(arcs.size(), 24u);
    EXPECT_EQ((arcs[0]->Outer + arcs[0]->Inner) / 2, 75);
    EXPECT_EQ(arcs[0]->Outer - arcs[0]->Inner, 40);
    for (size_t k = 0; k + 1 < arcs.size(); ++k) {
        const TObjekt &a = *arcs[k], &b = *arcs[k + 1];
        // Each arc's end angle is the next one's start angle, and the points at that angle meet,
        // even though the two arcs' radii differ.
        EXPECT_EQ(a.Width, b.Spokes) << k;
        // The end of one arc is the start of the next.
        const double ra = (a.Outer + a.Inner) / 2, rb = (b.Outer + b.Inner) / 2;
        const double ang = a.Width * 3.14159265358979 / 180;
        EXPECT_NEAR(a.X + ra * std::cos(ang), b.X + rb * std::cos(ang), 1e-3) << k;
        EXPECT_NEAR(a.Y + ra * std::sin(ang), b.Y + rb * std::sin(ang), 1e-3) << k;
    }
    EXPECT_EQ((arcs[4]->Outer + arcs[4]->Inner) / 2 - 75, 200) << "one turn adds the spacing";
    EXPECT_EQ(arcs[0]->Kind, KindCircle);
    // The spiral comes back ungrouped, so any grouping is left to the caller.
    EXPECT_TRUE(arcs[0]->Groups.empty());
}

} // namespace
} // namespace corvenna
