// Node editing: the node menu's operations on one object, the arc handle
// angle, and dragging nodes and handles through the Standard tool.

#include "tool_fixture.h"

#include "edit/node_drag.h"
#include "edit/node_edit.h"
#include "model/groups.h"
#include "model/undo.h"

namespace corvenna::testing {
namespace {

// Builds a width-100 object on C2 from the given points; any kind other than KindTrack yields a
// zone.
ObjektPtr Track(std::initializer_list<TPunkt> pts, uint8_t kind = KindTrack)
{
    auto t = kind == KindTrack ? InitTrack(100, LayerC2) : InitZone(100, LayerC2);
    for (const TPunkt& p : pts)
        AddPoint(*t, p);
    return t;
}

// Only the grid pitch is set, so snapping uses multiples of 127, with every other viewport field
// left at its default.
TViewport Grid127()
{
    TViewport v;
    v.GridPitch = 127;
    return v;
}

TEST(NodeOps, SplitFiveNodeTrackAtNodeTwo)
{
    auto t = Track({{0, 0}, {100, 0}, {200, 0}, {300, 0}, {400, 0}});
    t->Width = 55;
    t->Layer = LayerS1;
    AddGroupId(*t, 7);
    t->Name = "net";
    // End nodes cannot split a track, and a refused SplitTrack leaves all five points in place.
    EXPECT_FALSE(CanSplitAt(*t, 0));
    EXPECT_FALSE(CanSplitAt(*t, 4));
    EXPECT_EQ(SplitTrack(*t, 4, 40), nullptr);
    ASSERT_EQ(t->Points.size(), 5u);

    // The original keeps nodes 0 to 2, and the returned rest runs back from the far end to the
    // shared node 2. The rest copies kind, width and layer, takes its clearance from the argument,
    // and starts with no groups and no name.
    ObjektPtr rest = SplitTrack(*t, 2, 33);
    ASSERT_TRUE(rest);
    EXPECT_EQ(t->Points, (std::vector<TPunkt>{{0, 0}, {100, 0}, {200, 0}}));
    EXPECT_EQ(rest->Points, (std::vector<TPunkt>{{400, 0}, {300, 0}, {200, 0}}));
    EXPECT_EQ(rest->Kind, KindTrack);
    EXPECT_EQ(rest->Width, 55);
    EXPECT_EQ(rest->Layer, LayerS1);
    EXPECT_EQ(rest->Clearance, 33);
    EXPECT_TRUE(rest->Groups.empty());
    EXPECT_TRUE(rest->Name.empty());

    auto zone = Track({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, KindZone);
    // A zone refuses a split even at an inner node.
    EXPECT_FALSE(CanSplitAt(*zone, 1));
}

TEST(NodeOps, RemoveKeepsTwoTrackNodesAndThreeZoneNodes)
{
    auto t = Track({{0, 0}, {100, 0}, {200, 0}});
    // A track never drops below two nodes and a zone never below three; an index past the end is
    // refused too.
    EXPECT_TRUE(RemoveNode(*t, 1));
    EXPECT_EQ(t->Points, (std::vector<TPunkt>{{0, 0}, {200, 0}}));
    EXPECT_FALSE(RemoveNode(*t, 0));
    EXPECT_EQ(t->Points.size(), 2u);

    auto z = Track({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, KindZone);
    EXPECT_TRUE(RemoveNode(*z, 3));
    EXPECT_FALSE(RemoveNode(*z, 0));
    EXPECT_EQ(z->Points.size(), 3u);
    EXPECT_FALSE(RemoveNode(*z, 7));
}

TEST(NodeOps, NewNodesAndSnappingGoToTheGrid)
{
    const TViewport g = Grid127();
    auto t = Track({{1000, -1000}, {2000, -1000}});
    // Before the first node: 2.54 mm left of and above it, then snapped.
    ASSERT_TRUE(InsertNodeBefore(*t, 0, g));
    // 254 units back from (1000, -1000) is (746, -746). 746 / 127 is 5.87, which rounds to 6
    // steps, 762.
    EXPECT_EQ(t->Points[0], (TPunkt{762, -762}));
    // Before another node: halfway back to the previous one, snapped.
    ASSERT_TRUE(InsertNodeBefore(*t, 2, g));
    // Halfway between (1000, -1000) and (2000, -1000) is (1500, -1000). 11.81 and -7.87 steps
    // round to 12 and -8, giving (1524, -1016).
    EXPECT_EQ(t->Points[2], (TPunkt{1524, -1016}));
    EXPECT_EQ(t->Points.size(), 4u);

    ASSERT_TRUE(SnapNode(*t, 3, g));
    // Only the named node snaps: 2000 becomes 16 steps, 2032. Node 1 keeps its off-grid 1000 until
    // SnapAllNodes moves it to 1016.
    EXPECT_EQ(t->Points[3], (TPunkt{2032, -1016}));
    EXPECT_EQ(t->Points[1], (TPunkt{1000, -1000}));
    ASSERT_TRUE(SnapAllNodes(*t, g));
    EXPECT_EQ(t->Points[1], (TPunkt{1016, -1016}));

    // The grid runs through the origin (thousandths of a unit).
    TViewport shifted = g;
    shifted.OriginX = 50000;
    auto u = Track({{1000, 0}, {2000, 0}});
    SnapNode(*u, 0, shifted);
    // An origin of 50000 is 50 units, so grid lines lie at 50 plus multiples of 127. (1000 - 50) /
    // 127 is 7.48, which rounds to 7 steps, and 50 + 889 = 939.
    EXPECT_EQ(u->Points[0].X, 939.0f);
}

TEST(NodeOps, HandleAngle)
{
    const TPunkt c{1000, 1000};
    struct TCase {
        TPunkt P;
        bool Fine;
        int Angle;
    };
    const TCase cases[] = {
        {{2000, 1000}, false, 0},   {{0, 1000}, false, 180},   {{1000, 2000}, false, 90},
        {{1000, 0}, false, 270},    {{2000, 2000}, true, 45},  {{0, 2000}, true, 135},
        {{0, 0}, true, 225},        {{2000, 0}, true, 315},    {{1799, 1602}, true, 37},
        {{1799, 1602}, false, 30},  {{1799, 1650}, false, 45},  {{2000, 999}, true, 0},
        {{0, 1001}, true, 180},     {{2000, 950}, false, 0}, // 357 degrees is a full turn
    };
    // Angles run anticlockwise from +x around the centre. (1799, 1602) is 799 by 602 from it, 37
    // degrees: fine keeps 37, and coarse rounds to the nearest 15, which is 30. With 650 instead
    // of 602 the angle is 39, which rounds to 45. Just below the axis, -0.06 degrees wraps to 0.
    for (const TCase& k : cases)
        EXPECT_EQ(HandleAngle(c, k.P, k.Fine), k.Angle) << k.P.X << "," << k.P.Y << " fine " << k.Fine;
}

// ---------------------------------------------------------------- dragging

class NodeDragTest : public ToolTest {
protected:
    void SetUp() override
    {
        InstallNodeEditing(Tools);
        Add(Track({{1000, -3000}, {3000, -3000}})).Selected = 1;
        // Base counts the undo steps left by the fixture's setup, so Steps reports only those the
        // test makes.
        Base = UndoSteps();
    }
    size_t Steps() { return UndoSteps() - Base; }
    size_t Base = 0;
    // The middle Drag makes the node pass through an intermediate point, so a move is never a
    // single jump from press to release.
    void DragNode(TPunkt from, TPunkt to, TModifiers m = {})
    {
        Press(Px(from.X, from.Y), m);
        Drag(Px((from.X + to.X) / 2, (from.Y + to.Y) / 2), m);
        Drag(Px(to.X, to.Y), m);
        Release(Px(to.X, to.Y), m);
    }
    // Deselecting before taking the bytes keeps a selection flag from making two otherwise equal
    // boards differ.
    std::vector<uint8_t> Unselected()
    {
        DeselectAll(Objects());
        return BoardBytes();
    }
};

TEST_F(NodeDragTest, NodeMovesInGridStepsOrFreelyWithCtrlAndUndoRestores)
{
    const auto before = Unselected();
    Objects()[0]->Selected = 1;
    DragNode({3000, -3000}, {3300, -3000});
    // 300 units are 2.36 grid steps, so the node moves 2 steps, 254, from where it was grabbed. It
    // lands on 3254, which is not itself a multiple of 127.
    EXPECT_EQ(Objects()[0]->Points[1], (TPunkt{3254, -3000}));
    EXPECT_EQ(Steps(), 1u);
    EXPECT_FALSE(Tools.State.NodeDrag);

    DragNode({3254, -3000}, {3560, -3100}, {false, true, false});
    EXPECT_EQ(Objects()[0]->Points[1], (TPunkt{3560, -3100}));
    EXPECT_EQ(Steps(), 2u);

    // One undo per drag restores the board byte for byte.
    ASSERT_TRUE(Undo(Host.Proj));
    ASSERT_TRUE(Undo(Host.Proj));
    EXPECT_EQ(Unselected(), before);
}

TEST_F(NodeDragTest, VirtualNodeInsertsANodeThatVanishesWhenReleasedWhereItStarted)
{
    const auto before = Unselected();
    Objects()[0]->Selected = 1;
    DragNode({2000, -3000}, {2000, -3500});
    // Pressing the middle of the segment inserts a node there, moved 4 steps (508) down. The
    // insertion and the move make a single undo step.
    EXPECT_EQ(Objects()[0]->Points,
              (std::vector<TPunkt>{{1000, -3000}, {2000, -3508}, {3000, -3000}}));
    EXPECT_EQ(Steps(), 1u);

    // Out and back: the inserted node goes again and the track is as it was.
    ASSERT_TRUE(Undo(Host.Proj));
    Objects()[0]->Selected = 1;
    // The undo changes the list without going through the tools, so they are told before the next
    // press.
    Tools.DocumentChanged();
    Press(Px(2000, -3000));
    Drag(Px(2000, -3500));
    EXPECT_TRUE(Tools.State.NodeInserted);
    Drag(Px(2000, -3000));
    Release(Px(2000, -3000));
    EXPECT_EQ(Unselected(), before);
}

TEST_F(NodeDragTest, WithoutVirtualNodesTheMiddleOfASegmentMovesTheTrack)
{
    Host.VirtualNodes = false;
    Press(Px(2000, -3000));
    // With virtual nodes off, a press on a segment's middle starts a selection move instead of a
    // node drag, and no node is added.
    EXPECT_FALSE(Tools.State.NodeDrag);
    EXPECT_TRUE(Tools.State.MovingSelection);
    Release(Px(2000, -3000));
    EXPECT_EQ(Objects()[0]->Points.size(), 2u);
}

TEST_F(NodeDragTest, PressAndReleaseOnANodeChangesNothing)
{
    Press(Px(3000, -3000));
    EXPECT_TRUE(Tools.State.NodeDrag);
    // The press only marks the node as grabbed. A move below half a grid step rounds to zero
    // steps, so no undo step results.
    EXPECT_TRUE(Tools.State.NodeGrabPending);
    Drag(Px(3002, -3000)); // less than half a grid step
    Release(Px(3002, -3000));
    EXPECT_EQ(Steps(), 0u);
    EXPECT_EQ(Objects()[0]->Points[1], (TPunkt{3000, -3000}));
}

TEST_F(NodeDragTest, ZoneClosingSegmentHasAVirtualNodeToo)
{
    Objects()[0]->Selected = 0;
    Add(Track({{1000, -5000}, {2000, -5000}, {2000, -6000}, {1000, -6000}}, KindZone)).Selected = 1;
    DragNode({1000, -5500}, {500, -5500});
    ASSERT_EQ(Objects()[1]->Points.size(), 5u);
    // The closing segment, from the last node back to the first, has its middle at (1000, -5500).
    // The new node is appended as index 4 and moved left 4 steps, to 492.
    EXPECT_EQ(Objects()[1]->Points[4], (TPunkt{492, -5500}));
}

TEST_F(NodeDragTest, ShiftCatchesTheNodeOntoAnotherObjectsNode)
{
    Add(InitPad({3500, -2000}, LayerC2, ShapeRound, 30, 100));
    // Shift is held once the node is grabbed (with the press it would deselect).
    Press(Px(3000, -3000));
    Host.Keys.Shift = true;
    Drag(Px(3240, -2515));
    Drag(Px(3480, -2030));
    EXPECT_TRUE(Tools.State.CatchHit);
    Release(Px(3480, -2030));
    // The node lands exactly on the pad's centre rather than on a grid step.
    EXPECT_EQ(Objects()[0]->Points[1], (TPunkt{3500, -2000}));
}

TEST_F(NodeDragTest, GroupedOrUnselectedTracksMoveAsAWhole)
{
    AddGroupId(*Objects()[0], 1);
    // A grouped track moves as a whole: both nodes go down 508.
    DragNode({3000, -3000}, {3000, -3508});
    EXPECT_EQ(Objects()[0]->Points,
              (std::vector<TPunkt>{{1000, -3508}, {3000, -3508}}));
}

TEST_F(NodeDragTest, ArcHandleTurnsIn15DegreeStepsOrWholeDegreesWithCtrl)
{
    Objects()[0]->Selected = 0;
    // Spokes and Width hold the arc's start and end angles here, 0 and 90. The handles sit on the
    // middle radius, 500, halfway between 600 and 400.
    TObjekt& arc = Add(InitCircle({5000, -5000}, 600, 400, LayerC2, 0));
    arc.Spokes = 0;
    arc.Width = 90;
    arc.Selected = 1;
    const auto before = Unselected();
    arc.Selected = 1;
    // The start handle on the middle radius at 0 degrees, dragged to about 37 degrees.
    DragNode({5500, -5000}, {5399, -4699});
    // 399 by 301 from the centre is 37 degrees; without Ctrl it rounds to 30, and the end angle
    // stays at 90.
    EXPECT_EQ(arc.Spokes, 30);
    EXPECT_EQ(arc.Width, 90);
    EXPECT_EQ(Host.ArcAngles, (std::pair<int, int>{30, 90}));
    EXPECT_EQ(Steps(), 1u);

    // The start handle now sits at 30 degrees, so the next drag begins from its current point.
    const TPunkt start = ArcHandlePoint(arc, 0);
    DragNode(start, {5399, -4699}, {false, true, false});
    EXPECT_EQ(arc.Spokes, 37);

    // The end handle.
    DragNode({5000, -4500}, {4500, -5000});
    // The end handle at 90 degrees, dragged to straight left, gives 180. Three drags make three
    // undo steps, and undoing them restores the bytes.
    EXPECT_EQ(arc.Width, 180);
    EXPECT_EQ(Steps(), 3u);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Undo(Host.Proj));
    EXPECT_EQ(Unselected(), before);
}

} // namespace
} // namespace corvenna::testing
