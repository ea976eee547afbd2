// The paste mode as a state machine, without a window.

#include "edit/paste_tool.h"
#include "tool_fixture.h"

using namespace corvenna;
using namespace corvenna::testing;

namespace {

class PasteToolTest : public ToolTest {
protected:
    PasteToolTest()
    {
        auto tool = std::make_unique<TPasteTool>(Clip);
        Paste = tool.get();
        Tools.Register(tmInsert, std::move(tool));
        // Two pads 10 mm apart, their middle at (2000, -1000).
        Clip.Objects.push_back(InitPad({1500, -1000}, LayerC1, ShapeRound, 30, 60));
        Clip.Objects.push_back(InitPad({2500, -1000}, LayerC1, ShapeRound, 30, 60));
        Tools.SelectTool(tmInsert);
    }
    TClipboard Clip;
    TPasteTool* Paste = nullptr;
};

// The carried objects follow in whole grid steps, freely with Ctrl, and stay
// on the board; the click places them where the preview showed them.
TEST_F(PasteToolTest, FollowsInGridStepsAndPlacesOnce)
{
    struct {
        TPunkt Pointer;
        bool Ctrl;
        TPunkt Offset;
    } const cases[] = {
        {{2000 + 300, -1000 - 200}, false, {254, -254}},  // 2.36 and 1.57 steps round to 2 and 2
        {{2000 + 300, -1000 - 200}, true, {300, -200}},
        {{100, -1000}, false, {-1440, 0}},                // stopped at the left edge (pad 1500 - 60)
        {{2000, 500}, false, {0, 940}},                   // and at the top edge
    };
    for (const auto& c : cases) {
        Hover(Px(c.Pointer.X, c.Pointer.Y), TModifiers{false, c.Ctrl, false});
        EXPECT_NEAR(Paste->Offset().X, c.Offset.X, 10) << c.Pointer.X << " " << c.Ctrl;
        EXPECT_NEAR(Paste->Offset().Y, c.Offset.Y, 10) << c.Pointer.X << " " << c.Ctrl;
    }
    const size_t undo = UndoSteps();
    Hover(Px(2300, -1200));
    Press(Px(2300, -1200));
    ASSERT_EQ(Objects().size(), 2u);
    EXPECT_FLOAT_EQ(Objects()[0]->X, 1500 + 254);
    EXPECT_FLOAT_EQ(Objects()[1]->Y, -1000 - 254);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    EXPECT_EQ(UndoSteps(), undo + 1);
    EXPECT_EQ(Tools.State.ToolMode, tmStandard);
    // A second press belongs to the Standard tool again.
    Press(Px(5000, -5000));
    EXPECT_EQ(Objects().size(), 2u);
}

TEST_F(PasteToolTest, RightButtonDropsWithoutAnUndoStep)
{
    const size_t undo = UndoSteps();
    Hover(Px(4000, -3000));
    Tools.MouseDown(In(TButton::Right, Px(4000, -3000)));
    EXPECT_EQ(Tools.State.ToolMode, tmStandard);
    EXPECT_TRUE(Objects().empty());
    EXPECT_EQ(UndoSteps(), undo);
    EXPECT_FALSE(Paste->Carrying());
}

} // namespace
