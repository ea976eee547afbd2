// The measuring tool: the read-out's numbers and side, and the tool as a
// state machine over the fake host.

#include "tool_fixture.h"

#include "edit/measure_tool.h"

namespace corvenna::testing {
namespace {

TEST(MeasureTexts, UnitsAnglesAndZero)
{
    struct TCase {
        TPunkt C;
        bool Mil;
        std::array<QString, 4> Texts;
    };
    // The degree-sign suffixes for the mm and mil read-outs differ only in their trailing padding,
    // so each case appends the one for its unit.
    const QString mmAngle = QStringLiteral(" \u00B0    "), milAngle = QStringLiteral(" \u00B0   ");
    // Each row gives the end point measured from the origin, the mil flag, then dX, dY, length and
    // angle. Units are hundredths of a millimetre, so 1234 reads 12.34 mm, and 12.34 / 0.0254 =
    // 485.8 mil, shown as 486. The left-upward diagonal expects 45, not 135, so the angle is
    // reported without its quadrant. 577 against 1000 has a tangent of 0.577, which is 30 degrees.
    const TCase cases[] = {
        {{1234, 0}, false, {"12.34 mm", "0 mm", "12.34 mm", "0" + mmAngle}},
        {{1234, 0}, true, {"486 mil", "0 mil", "486 mil", "0" + milAngle}},
        // Board y points up, the user's y down: a point above reads negative dY.
        {{-500, 500}, false, {"-5 mm", "-5 mm", "7.07 mm", "45" + mmAngle}},
        {{0, -300}, false, {"0 mm", "3 mm", "3 mm", "90" + mmAngle}},
        {{0, 0}, false, {"0 mm", "0 mm", "0 mm", "0" + mmAngle}},
        {{1000, -577}, false, {"10 mm", "5.77 mm", "11.55 mm", "30" + mmAngle}},
        // More integer digits than significant ones: exponent form.
        {{100000, 0}, true, {"3.937E4 mil", "0 mil", "3.937E4 mil", "0" + milAngle}},
    };
    for (const TCase& k : cases)
        EXPECT_EQ(MeasureTexts({0, 0}, k.C, k.Mil), k.Texts) << k.C.X << "," << k.C.Y;
    // Numbers keep four significant digits: 0.0123 stays as it is, while 99999 rounds to 1.000E5
    // and drops its trailing zeros.
    EXPECT_EQ(MeasureNumber(0.0123, 4), QStringLiteral("0.0123"));
    EXPECT_EQ(MeasureNumber(99999, 4), QStringLiteral("1E5"));
}

TEST(ReadoutSide, FarSideOfThePointerWithRoomOnTheScreen)
{
    const QSize client(1000, 800);
    const QPoint mid(500, 400);
    const double z = 0.1; // 20 pixels = 200 units
    struct TCase {
        int Previous;
        TPunkt C;
        QPoint Pointer;
        int Side;
    };
    // The first four rows show the side numbering around the pointer: 0 right-below, 1 left-below,
    // 2 left-above, 3 right-above. 150 units are 15 pixels at this zoom, close enough to the start
    // that the previous side wins. The last five rows put the pointer 20 to 50 pixels from a
    // screen edge, and the box moves away from that edge.
    const TCase cases[] = {
        {0, {1000, -1000}, mid, 0},   // right of and below the start
        {0, {-1000, -1000}, mid, 1},  // left, below
        {0, {-1000, 1000}, mid, 2},   // left, above
        {0, {1000, 1000}, mid, 3},    // right, above
        // Near the start the previous side holds (the reference is shifted against it).
        {0, {-150, 150}, mid, 0},
        {2, {150, -150}, mid, 2},
        // Not enough room: flipped to the other side.
        {2, {-1000, 1000}, QPoint(50, 400), 3},
        {1, {-1000, -1000}, QPoint(50, 400), 0},
        {2, {-1000, 1000}, QPoint(500, 30), 1},
        {0, {1000, -1000}, QPoint(950, 400), 1},
        {0, {1000, -1000}, QPoint(500, 780), 3},
    };
    for (const TCase& k : cases)
        EXPECT_EQ(ReadoutSide(k.Previous, {0, 0}, k.C, z, k.Pointer, client), k.Side)
            << k.C.X << "," << k.C.Y << " from " << k.Previous;
    // Side 0 puts the box's corner 20 pixels right of and below the pointer. For side 2 the
    // expected corner is 120 pixels left of and 82 above it.
    EXPECT_EQ(ReadoutTopLeft(0, mid), QPoint(520, 420));
    EXPECT_EQ(ReadoutTopLeft(2, mid), QPoint(380, 318));
}

class MeasureToolTest : public ToolTest {
protected:
    void SetUp() override
    {
        // The pad is added already selected so that the first test can see choosing the tool clear
        // the selection.
        Tools.Register(tmMessen, std::make_unique<TMeasureTool>());
        Add(InitPad({1000, -1000}, LayerC1, ShapeRound, 30, 100)).Selected = 1;
        Tools.SelectTool(tmMessen);
    }
    // Looks the tool up by its mode and casts it back; this is only valid after SetUp has
    // registered a TMeasureTool.
    TMeasureTool& Tool() { return *static_cast<TMeasureTool*>(Tools.Tool(tmMessen)); }
};

TEST_F(MeasureToolTest, ChoosingDeselectsAndTheCrossFollowsTheSnappedPointer)
{
    EXPECT_TRUE(Selected().empty());
    Hover(Px(1000, -1000));
    EXPECT_TRUE(Tool().CrossShown());
    // Without modifiers the cross snaps, and 1000 lands on 1016, the nearest multiple of 127. With
    // Ctrl, the second modifier, held it stays on the pointer.
    EXPECT_EQ(Tools.State.CursorPoint, (TPunkt{1016, -1016}));
    Hover(Px(1000, -1000), {false, true, false});
    EXPECT_EQ(Tools.State.CursorPoint, (TPunkt{1000, -1000}));
}

TEST_F(MeasureToolTest, ClickWithoutMoveShowsNoLineAndNoReadout)
{
    const size_t steps = UndoSteps();
    Hover(Px(1000, -1000));
    Press(Px(1000, -1000));
    EXPECT_TRUE(Tools.State.ActionActive);
    Release(Px(1000, -1000));
    // A press and release at one point measures nothing: no read-out is ever shown and no undo
    // step is added. The action begun by the press ends with the release.
    EXPECT_EQ(Host.ReadoutShows, 0);
    EXPECT_FALSE(Tool().LineShown());
    EXPECT_TRUE(Tool().CrossShown());
    EXPECT_FALSE(Tools.State.ActionActive);
    EXPECT_EQ(UndoSteps(), steps);
}

TEST_F(MeasureToolTest, DragReadsOutAndReleaseHidesTheBox)
{
    Hover(Px(1000, -1000), {false, true, false});
    Press(Px(1000, -1000), {false, true, false});
    Drag(Px(2234, -1000), {false, true, false});
    EXPECT_TRUE(Host.ReadoutShown);
    EXPECT_TRUE(Tool().LineShown());
    EXPECT_EQ(Host.Readout[0], QStringLiteral("12.3 mm")); // the pixel nearest 22.34 mm is 22.3
    // The pointer's pixel is (223, 100), and side 0 adds the 20-pixel offset that ReadoutTopLeft
    // gave above.
    EXPECT_EQ(Host.ReadoutAt, QPoint(223 + 20, 100 + 20));
    Release(Px(2234, -1000), {false, true, false});
    EXPECT_FALSE(Host.ReadoutShown);
    EXPECT_FALSE(Tool().LineShown());
    EXPECT_TRUE(Tool().CrossShown());
}

TEST_F(MeasureToolTest, AStartOffTheBoardIsPulledOntoItsEdge)
{
    Hover(QPoint(-30, 100), {false, true, false});
    Press(QPoint(-30, 100), {false, true, false});
    // Pixel x -30 lies left of the board, so the start point is clamped to x 0 while y keeps its
    // value. The drag to pixel 20 then measures 200 units, which is 2 mm.
    EXPECT_EQ(Tools.State.FixPoint, (TPunkt{0, -1000}));
    Drag(QPoint(20, 100), {false, true, false});
    EXPECT_EQ(Host.Readout[0], QStringLiteral("2 mm"));
}

TEST_F(MeasureToolTest, RightPressGoesBackToStandardAndRemovesEverything)
{
    Hover(Px(1000, -1000));
    Press(Px(1000, -1000));
    Drag(Px(3000, -2000));
    ASSERT_TRUE(Host.ReadoutShown);
    // A right press while measuring leaves the tool entirely, not just the current measurement.
    Tools.MouseDown(In(TButton::Right, Px(3000, -2000)));
    EXPECT_EQ(Tools.State.ToolMode, tmStandard);
    EXPECT_FALSE(Host.ReadoutShown);
    EXPECT_FALSE(Tool().CrossShown());
    EXPECT_FALSE(Tool().LineShown());
}

} // namespace
} // namespace corvenna::testing
