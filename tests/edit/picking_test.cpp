// Picking priorities, frames, catching and aligning.

#include "edit/picking.h"

#include "model/groups.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvenna {
namespace {

ObjektPtr Track(std::initializer_list<TPunkt> pts, uint8_t layer, int32_t width = 100)
{
    auto t = InitTrack(width, layer);
    for (const TPunkt& p : pts)
        AddPoint(*t, p);
    return t;
}

ObjektPtr Zone(uint8_t layer, bool keepOut)
{
    auto z = InitZone(20, layer);
    for (TPunkt p : {TPunkt{0, 0}, TPunkt{2000, 0}, TPunkt{2000, -2000}, TPunkt{0, -2000}})
        AddPoint(*z, p);
    z->KeepOut = keepOut ? 1 : 0;
    return z;
}

ObjektPtr Via(TPunkt at)
{
    auto v = InitPad(at, LayerC1, ShapeRound, 20, 80);
    v->Plated = 1;
    return v;
}

struct PickCase {
    const char* What;
    int Active;
    int Expected;
};

// One place (1000, -1000) covered by: 0 a C1 track, 1 a C1 pad, 2 a C2
// track, 3 a keep-out zone on C2, 4 a C2 track on top of everything.
class PickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        List.push_back(Track({{500, -1000}, {1500, -1000}}, LayerC1));
        List.push_back(InitPad({1000, -1000}, LayerC1, ShapeRound, 30, 100));
        List.push_back(Track({{1000, -500}, {1000, -1500}}, LayerC2));
        List.push_back(Zone(LayerC2, true));
        List.push_back(Track({{600, -600}, {1400, -1400}}, LayerC2));
        Layers.AutoMasseOn[LayerC2] = 1;
    }
    int Pick(TPunkt p, bool copperOnly = false)
    {
        return PickObject(List, Index, Layers, p, 0.1, copperOnly);
    }
    ObjektList List;
    TPickIndex Index;
    TLayerState Layers;
};

TEST_F(PickTest, PriorityByLayerAndKind)
{
    const PickCase cases[] = {
        // C2 searched first: the keep-out zone yields to the tracks, the topmost track wins.
        {"C2 active", LayerC2, 4},
        // C1 searched first: the pad beats the track lying above it in the list.
        {"C1 active", LayerC1, 1},
    };
    for (const PickCase& c : cases) {
        Layers.ActiveLayer = c.Active;
        EXPECT_EQ(Pick({1000, -1000}), c.Expected) << c.What;
    }
}

TEST_F(PickTest, ViaBeatsPadAndSelectedObjectsComeFirst)
{
    Layers.ActiveLayer = LayerC1;
    List.push_back(Via({1000, -1000}));
    EXPECT_EQ(Pick({1000, -1000}), 5);
    // A selected object is taken before those lying above it.
    List[2]->Selected = 1;
    EXPECT_EQ(Pick({1000, -1000}), 2);
    // Except when only copper counts.
    EXPECT_EQ(Pick({1000, -1000}, true), 5);
}

TEST_F(PickTest, KeepOutOnlyWhenNothingElseAndOnlyOnTheVisibleActiveLayer)
{
    Layers.ActiveLayer = LayerC2;
    EXPECT_EQ(Pick({1800, -1800}), 3);
    EXPECT_EQ(Pick({1800, -1800}, true), -1);
    Layers.ActiveLayer = LayerC1;
    EXPECT_EQ(Pick({1800, -1800}), -1);
    Layers.ActiveLayer = LayerC2;
    Layers.ShowLayer[LayerC2] = 0;
    EXPECT_EQ(Pick({1800, -1800}), -1);
    EXPECT_FALSE(IsSelectable(*List[3], Layers));
}

TEST_F(PickTest, IndexFollowsTheList)
{
    Layers.ActiveLayer = LayerC1;
    EXPECT_EQ(Pick({5000, -5000}), -1);
    List.push_back(InitPad({5000, -5000}, LayerC1, ShapeRound, 30, 100));
    EXPECT_EQ(Pick({5000, -5000}), 5);
    // A moved object is found at its new place once the index is told.
    MoveObjekt(*List[5], 1000, 0);
    Index.Invalidate();
    EXPECT_EQ(Pick({6000, -5000}), 5);
    EXPECT_EQ(Pick({5000, -5000}), -1);
}

TEST(SelectInFrame, TouchingTheOutlineIsEnoughAndGroupsFollow)
{
    ObjektList list;
    list.push_back(Track({{0, -1000}, {3000, -1000}}, LayerC1)); // 100 wide: outline from y -1050
    list.push_back(InitPad({5000, -5000}, LayerC1, ShapeRound, 30, 100));
    list.push_back(InitPad({8000, -5000}, LayerC1, ShapeRound, 30, 100));
    AddGroupId(*list[1], 3);
    AddGroupId(*list[2], 3);
    TPickIndex index;
    TLayerState s;
    // The frame ends 10 units into the track's outline and misses its centre line.
    EXPECT_TRUE(SelectInFrame(list, index, s, {1000, -1200}, {2000, -1040}, false));
    EXPECT_TRUE(list[0]->Selected);
    DeselectAll(list);
    EXPECT_FALSE(SelectInFrame(list, index, s, {1000, -1200}, {2000, -1060}, false));
    // Half a group brings the rest; with Alt only the member.
    SelectInFrame(list, index, s, {4800, -4800}, {5200, -5200}, false);
    EXPECT_TRUE(list[2]->Selected);
    DeselectAll(list);
    SelectInFrame(list, index, s, {4800, -4800}, {5200, -5200}, true);
    EXPECT_TRUE(list[1]->Selected);
    EXPECT_FALSE(list[2]->Selected);
}

TEST(CatchPoint, NodesWithinHalfAMillimetreAndOnlyWithShift)
{
    ObjektList list;
    list.push_back(Track({{1000, -1000}, {3000, -1000}}, LayerC1));
    TPickIndex index;
    TLayerState s;
    struct Case {
        TPunkt From;
        bool Shift;
        bool Caught;
    };
    const Case cases[] = {
        {{1040, -1040}, true, true},   // 0.4 mm both ways
        {{1060, -1000}, true, false},  // 0.6 mm in x
        {{1040, -1040}, false, false}, // no Shift: untouched
    };
    for (const Case& c : cases) {
        TPunkt p = c.From;
        EXPECT_EQ(CatchPoint(list, index, s, p, c.Shift, false, nullptr), c.Caught);
        EXPECT_EQ(p, (c.Caught ? TPunkt{1000, -1000} : c.From));
    }
    // Selected objects are skipped on request, and so is the excluded object.
    list[0]->Selected = 1;
    TPunkt p{1040, -1040};
    EXPECT_FALSE(CatchPoint(list, index, s, p, true, true, nullptr));
    EXPECT_FALSE(CatchPoint(list, index, s, p, true, false, list[0].get()));
}

TEST(CatchPoint, APadCentreEndsTheScanANodeMayBeReplacedLater)
{
    ObjektList list;
    list.push_back(Track({{1000, -1000}, {3000, -1000}}, LayerC1));
    list.push_back(Track({{1045, -1000}, {1045, -3000}}, LayerC1));
    list.push_back(InitPad({1080, -1000}, LayerC1, ShapeRound, 30, 100));
    TPickIndex index;
    TLayerState s;
    // 1030: the first node (1000) moves it, the second track's node (1045,
    // within 0.5 mm of 1000) moves it again, then the pad centre 1080 ends the scan.
    TPunkt p{1030, -1000};
    EXPECT_TRUE(CatchPoint(list, index, s, p, true, false, nullptr));
    EXPECT_EQ(p, (TPunkt{1080, -1000}));
}

TEST(AlignPoint, VerticalHorizontalAndDiagonal)
{
    const TPunkt none{-1, -1};
    struct Case {
        const char* What;
        TPunkt P, Prev, Next;
        TPunkt Expected;
    };
    const Case cases[] = {
        {"0.3 mm beside the vertical, 5 mm above", {1030, -500}, {1000, -1000}, none, {1000, -500}},
        {"beside the horizontal", {2000, -980}, {1000, -1000}, none, {2000, -1000}},
        {"too close to the neighbour", {1030, -950}, {1000, -1000}, none, {1030, -950}},
        {"vertical to one, horizontal to the other", {1030, -1980}, {1000, -1000}, {3000, -2000}, {1000, -2000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlignPoint(c.P, c.Prev, c.Next, true), c.Expected) << c.What;
        EXPECT_EQ(AlignPoint(c.P, c.Prev, c.Next, false), c.P) << c.What;
    }
    // Near the diagonal: onto it at the same distance (times 0.707 per axis).
    const TPunkt r = AlignPoint({1500, -1520}, {1000, -1000}, none, true);
    const double d = std::hypot(500.0, 520.0) * 0.707;
    EXPECT_NEAR(r.X, 1000 + d, 0.01);
    EXPECT_NEAR(r.Y, -1000 - d, 0.01);
}

TEST(NodeHitTest, NodesMiddlesAndArcHandles)
{
    auto t = Track({{0, 0}, {1000, 0}, {1000, -1000}}, LayerC1, 240); // half side 100
    EXPECT_EQ(NodeHitTest(*t, {1090, 10}, 1.0), 1);
    EXPECT_EQ(NodeHitTest(*t, {1090, -990}, 1.0), 2);
    EXPECT_EQ(NodeHitTest(*t, {500, 50}, 1.0), 10000);
    EXPECT_EQ(NodeHitTest(*t, {500, 50}, 1.0, false), -1);
    EXPECT_EQ(NodeHitTest(*t, {500, 150}, 1.0), -1);
    // At zoom 0.01 three pixels are 300 units.
    EXPECT_EQ(NodeHitTest(*t, {250, 0}, 0.01), 0);
    auto arc = InitCircle({0, 0}, 200, 100, LayerC1, 0);
    arc->Spokes = 0;
    arc->Width = 90;
    EXPECT_EQ(NodeHitTest(*arc, {150, 0}, 1.0), 0);
    EXPECT_EQ(NodeHitTest(*arc, {0, 150}, 1.0), 1);
    EXPECT_EQ(NodeHitTest(*arc, {-150, 0}, 1.0), -1);
}

} // namespace
} // namespace corvenna
