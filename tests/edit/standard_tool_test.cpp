// The Standard tool as a state machine: selecting, framing, moving, menus.

#include "edit/picking.h"
#include "tool_fixture.h"

#include "model/bounds.h"
#include "model/groups.h"
#include "model/undo.h"
#include "view/geometry.h"
#include "view/stroke_font.h"

namespace corvenna::testing {
namespace {

class StandardToolTest : public ToolTest {
protected:
    void SetUp() override
    {
        // Two pads far apart and a track between them.
        Add(InitPad({1000, -1000}, LayerC1, ShapeRound, 30, 100));
        Add(InitPad({3000, -1000}, LayerC1, ShapeRound, 30, 100));
        auto t = InitTrack(100, LayerC2);
        AddPoint(*t, {1000, -3000});
        AddPoint(*t, {3000, -3000});
        Add(std::move(t));
    }
};

TEST_F(StandardToolTest, ClickShiftClickAndEmptyClick)
{
    Click(Px(1000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({0}));
    Click(Px(3000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({1}));
    Click(Px(1000, -1000), {.Shift = true});
    EXPECT_EQ(Selected(), std::vector<int>({0, 1}));
    Click(Px(3000, -1000), {.Shift = true});
    EXPECT_EQ(Selected(), std::vector<int>({0}));
    Click(Px(5000, -5000));
    EXPECT_TRUE(Selected().empty());
    EXPECT_GT(Host.CommandUpdates, 0);
}

TEST_F(StandardToolTest, FrameSelectsWhatItTouches)
{
    // The frame ends on the track's edge (track 100 wide at y -3000) and
    // encloses the first pad.
    Press(Px(500, -500));
    Drag(Px(600, -600));
    Drag(Px(1500, -2960));
    EXPECT_TRUE(static_cast<TStandardTool*>(Tools.Current())->FrameShown());
    Release(Px(1500, -2960));
    EXPECT_EQ(Selected(), std::vector<int>({0, 2}));
}

TEST_F(StandardToolTest, MoveInGridStepsOrFreelyWithCtrl)
{
    struct Case {
        TModifiers Mods;
        float Expected;
    };
    // Grid 1.27 mm: a drag of 3.0 mm moves 2.54 mm; with Ctrl 3.0 mm.
    for (const Case& c : {Case{{}, 1254.0f}, Case{{.Ctrl = true}, 1300.0f}}) {
        Objects()[0]->X = 1000;
        Objects()[0]->Selected = 0;
        Tools.DocumentChanged();
        Press(Px(1000, -1000), c.Mods);
        Drag(Px(1010, -1000), c.Mods); // skipped
        Drag(Px(1300, -1000), c.Mods);
        Release(Px(1300, -1000), c.Mods);
        EXPECT_FLOAT_EQ(Objects()[0]->X, c.Expected);
        EXPECT_FLOAT_EQ(Objects()[0]->Y, -1000.0f);
        EXPECT_FLOAT_EQ(Objects()[1]->X, 3000.0f);
    }
}

TEST_F(StandardToolTest, AQuickDragWhoseMovesWereMergedStillMoves)
{
    // The only move after the press is the skipped one; the release decides.
    Press(Px(1000, -1000));
    Drag(Px(1300, -1000));
    Release(Px(1300, -1000));
    EXPECT_FLOAT_EQ(Objects()[0]->X, 1254.0f);
}

TEST_F(StandardToolTest, ClickWithoutMoveRecordsNoUndoStep)
{
    Objects()[0]->Selected = 1;
    const size_t steps = UndoSteps();
    Press(Px(1000, -1000));
    Drag(Px(1000, -1000));
    Drag(Px(1000, -1000));
    Release(Px(1000, -1000));
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_EQ(Selected(), std::vector<int>({0}));
}

TEST_F(StandardToolTest, MoveIsOneUndoStepThatRestoresTheBoard)
{
    // Snapshots do not keep the selection, so boards are compared without it.
    const auto before = BoardBytes();
    const size_t steps = UndoSteps();
    Press(Px(1000, -1000));
    Drag(Px(1000, -1000));
    Drag(Px(1500, -1500));
    Drag(Px(2000, -2000));
    Release(Px(2000, -2000));
    EXPECT_EQ(UndoSteps(), steps + 1);
    DeselectAll(Objects());
    const auto moved = BoardBytes();
    EXPECT_NE(moved, before);
    ASSERT_TRUE(Undo(Host.Proj));
    EXPECT_EQ(BoardBytes(), before);
    ASSERT_TRUE(Redo(Host.Proj));
    EXPECT_EQ(BoardBytes(), moved);
}

TEST_F(StandardToolTest, MoveStopsAtTheBoardEdge)
{
    // Pad 0 (outer radius 100 around x 1000): dragged 10 mm to the left, its
    // outline stops on the board's left edge.
    Press(Px(1000, -1000), {.Ctrl = true});
    Drag(Px(1000, -1000), {.Ctrl = true});
    Drag(Px(0, -1000), {.Ctrl = true});
    Release(Px(0, -1000), {.Ctrl = true});
    const QRect r = ObjectRegion(*Objects()[0]).boundingRect();
    EXPECT_EQ(r.left(), 0);
}

TEST_F(StandardToolTest, ShiftCatchesTheMovedPadOntoAPadCentre)
{
    // Pad 0 dragged to 0.3 mm beside pad 1's centre lands exactly on it.
    Host.Keys.Shift = true;
    Press(Px(1000, -1000), {.Ctrl = true});
    Drag(Px(1000, -1000), {.Ctrl = true});
    Drag(Px(2970, -1000), {.Ctrl = true});
    EXPECT_TRUE(Tools.State.CatchHit);
    EXPECT_EQ(Tools.State.CatchList.size(), 1u);
    Release(Px(2970, -1000), {.Ctrl = true});
    EXPECT_FLOAT_EQ(Objects()[0]->X, 3000.0f);
    EXPECT_FLOAT_EQ(Objects()[0]->Y, -1000.0f);
}

TEST_F(StandardToolTest, RightClickSelectsAndOpensTheBoardMenu)
{
    Tools.MouseDown(In(TButton::Right, Px(3000, -1000)));
    EXPECT_EQ(Selected(), std::vector<int>({1}));
    EXPECT_EQ(Host.Popups, 1);
    EXPECT_EQ(Tools.State.PopupObject, 1);
    // A right press while the left button is held does nothing.
    Tools.MouseDown(In(TButton::Right, Px(1000, -1000), {}, true));
    EXPECT_EQ(Host.Popups, 1);
}

TEST_F(StandardToolTest, RightClickOnANodeOfASelectedTrackOpensTheNodeMenu)
{
    Objects()[2]->Selected = 1;
    Tools.MouseDown(In(TButton::Right, Px(3000, -3000)));
    EXPECT_EQ(Host.NodePopupObject, 2);
    EXPECT_EQ(Host.NodePopupNode, 1);
    EXPECT_EQ(Host.Popups, 0);
}

TEST_F(StandardToolTest, GroupRuleWithAlt)
{
    AddGroupId(*Objects()[0], 7);
    AddGroupId(*Objects()[1], 7);
    Click(Px(1000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({0, 1}));
    Click(Px(5000, -5000));
    Host.Keys.Alt = true;
    Click(Px(1000, -1000));
    EXPECT_EQ(Selected(), std::vector<int>({0}));
}

TEST_F(StandardToolTest, NameTipAndChangerPointer)
{
    Objects()[1]->Name = "R1";
    Hover(Px(3000, -1000));
    EXPECT_EQ(Host.Tip, "R1");
    Hover(Px(5000, -5000));
    EXPECT_EQ(Host.Tip, "");
    Objects()[2]->Selected = 1;
    Hover(Px(1000, -3000));
    EXPECT_EQ(Tools.Cursor(), TCursorShape::Changer);
    EXPECT_EQ(Tools.Help(), THelpId::StandardChanger);
    Hover(Px(2000, -3000)); // the middle is a virtual node
    EXPECT_EQ(Tools.Cursor(), TCursorShape::Changer);
    Hover(Px(2500, -3000));
    EXPECT_EQ(Tools.Cursor(), TCursorShape::Arrow);
}

TEST_F(StandardToolTest, DoubleClickOnATextEditsItAndItsPressMovesNothing)
{
    auto text = InitText({5000, -5000}, "AB", false, false, LayerS1, 0, 20, 200, 0);
    LayoutText(*text, TStrokeContext{LayerS1, 0});
    Add(std::move(text));
    const TRect b = ObjectBounds(*Objects()[3]);
    const QPoint at = Px((b.Left + b.Right) / 2.0, (b.Top + b.Bottom) / 2.0);
    Click(at);
    ASSERT_EQ(Selected(), std::vector<int>({3}));
    Press(at); // the second press comes before the double-click
    Tools.DoubleClick(In(TButton::Left, at));
    EXPECT_EQ(Host.EditedText, 3);
    EXPECT_FALSE(Tools.State.MovingSelection);
    const size_t steps = UndoSteps();
    Drag(at + QPoint(50, 0));
    Release(at + QPoint(50, 0));
    EXPECT_EQ(UndoSteps(), steps);
}

} // namespace
} // namespace corvenna::testing
