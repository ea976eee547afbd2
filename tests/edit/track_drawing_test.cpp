// Drawing tracks and zones as a state machine without a window.

#include "edit/track_drawing.h"
#include "model/project.h"
#include "model/undo.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

// Each test gets a project with a fresh board and one set of drawing values that Click passes to
// every press.
class TrackDrawingTest : public ::testing::Test {
protected:
    TrackDrawingTest() { Project.NewBoard("B"); }

    // Moves to p and presses the left button.
    void Click(TTrackDrawing& d, TPunkt p, bool shift = false)
    {
        // The press uses the point from the preceding Move, so the shift flag affects where the
        // point lands.
        d.Move(p, shift);
        d.LeftPress(Values);
    }

    TProject Project;
    TDrawValues Values;
};

TEST(BendPointTest, FiveModesFromTheOriginToTenByMinusThree)
{
    // From (0, 0) to (1000, -300): mode 0 runs 700 along the axis and then 300 at 45 degrees, mode
    // 1 runs 300 at 45 degrees first, modes 2 and 3 turn at (0, -300) and (1000, 0), and mode 4
    // bends at P itself.
    const TPunkt f{0, 0}, p{1000, -300};
    struct {
        int Mode;
        TPunkt Bend;
    } const cases[] = {
        {0, {700, 0}},     // along the axis first, 45 degrees into P
        {1, {300, -300}},  // 45 degrees first
        {2, {0, -300}},    // vertical first
        {3, {1000, 0}},    // horizontal first
        {4, {1000, -300}}, // straight
    };
    for (const auto& c : cases)
        EXPECT_EQ(BendPoint(f, p, c.Mode), c.Bend) << "mode " << c.Mode;
    // A zero difference counts as positive.
    EXPECT_EQ(BendPoint(f, TPunkt{-500, 0}, 1), (TPunkt{0, 0}));
    // Here dx is -300 and dy is 300, so the axis leg of mode 0 is zero and the bend falls on the
    // start point.
    EXPECT_EQ(BendPoint(TPunkt{100, 100}, TPunkt{-200, 400}, 0), (TPunkt{100, 100}));
}

TEST_F(TrackDrawingTest, EachBendModeAddsItsCornerOnce)
{
    struct {
        int Mode;
        size_t Points;
    } const cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 2}};
    // Each case uses a new drawing but the same project, so the five finished tracks pile up, as
    // the final count checks.
    for (const auto& c : cases) {
        TTrackDrawing d(Project, false);
        d.BendMode = c.Mode;
        Click(d, {0, 0});
        Click(d, {1000, -300});
        ASSERT_TRUE(d.Finish());
        const TObjekt& t = *Project.Objects().back();
        ASSERT_EQ(t.Points.size(), c.Points) << "mode " << c.Mode;
        EXPECT_EQ(t.Points.back(), (TPunkt{1000, -300}));
        // Only the modes that add a corner are checked against BendPoint; mode 4 has just its two
        // ends.
        if (c.Points == 3) {
            EXPECT_EQ(t.Points[1], BendPoint({0, 0}, {1000, -300}, c.Mode));
        }
    }
    EXPECT_EQ(Project.Objects().size(), 5u);
}

TEST_F(TrackDrawingTest, NoCornerWhereItMeetsAnEnd)
{
    // Horizontal move: modes 0 and 1 give a corner on an end point.
    for (int mode : {0, 1, 2}) {
        TTrackDrawing d(Project, false);
        d.BendMode = mode;
        Click(d, {0, 0});
        // With dy 0, mode 0 puts the corner on (800, 0) and modes 1 and 2 put it on the start, so
        // no third point is added.
        Click(d, {800, 0});
        d.Finish();
        EXPECT_EQ(Project.Objects().back()->Points.size(), 2u) << mode;
    }
    // The corner within half a unit of the last point counts as the same point.
    TTrackDrawing d(Project, false);
    d.BendMode = 2;
    Click(d, {0, 0});
    // Mode 2 bends at (0, -0.3), which is 0.3 from the start and so within half a unit, so it is
    // dropped.
    Click(d, {500, -0.3f});
    d.Finish();
    EXPECT_EQ(Project.Objects().back()->Points.size(), 2u);
}

TEST_F(TrackDrawingTest, TrackTakesWidthLayerClearanceAndKeepsFractionalPoints)
{
    // The drawing values here are width 120, layer S1, clearance 55 and keep-out off, which the
    // checks below read back.
    Values = TDrawValues{120, LayerS1, 55, false};
    TTrackDrawing d(Project, false);
    d.BendMode = 4;
    Click(d, {7.9375f, -15.875f});
    Click(d, {1007.9375f, -15.875f});
    d.Finish();
    const TObjekt& t = *Project.Objects().back();
    EXPECT_EQ(t.Kind, KindTrack);
    EXPECT_EQ(t.Width, 120);
    EXPECT_EQ(t.Layer, LayerS1);
    EXPECT_EQ(t.Clearance, 55);
    // Track points keep their fractions, unlike zone corners, which are rounded to whole units
    // further down.
    EXPECT_EQ(t.Points[0], (TPunkt{7.9375f, -15.875f}));
}

TEST_F(TrackDrawingTest, FinishingIsOneUndoStepAndHalfBuiltObjectsLeaveNothing)
{
    const size_t steps = Project.Current().UndoList.size();
    TTrackDrawing d(Project, false);
    Click(d, {0, 0});
    // While drawing, the board only carries the in-progress flag and undo is refused, so a
    // half-built track can never be undone or saved.
    EXPECT_TRUE(Project.TrackInProgress);
    EXPECT_TRUE(Project.Objects().empty()) << "the board never holds the half-built track";
    EXPECT_FALSE(Undo(Project)) << "undo waits while a track is drawn";
    Click(d, {100, 0});
    Click(d, {100, -100});
    ASSERT_TRUE(d.Finish());
    EXPECT_FALSE(Project.TrackInProgress);
    ASSERT_EQ(Project.Objects().size(), 1u);
    EXPECT_EQ(Project.Current().UndoList.size(), steps + 1);
    EXPECT_TRUE(Project.Modified);
    ASSERT_TRUE(Undo(Project));
    EXPECT_TRUE(Project.Objects().empty());

    // A single point is dropped with no undo step.
    Project.Modified = false;
    // The same drawing object is reused after Finish; a single point is not enough for a track.
    Click(d, {0, 0});
    EXPECT_FALSE(d.Finish());
    EXPECT_TRUE(Project.Objects().empty());
    EXPECT_EQ(Project.Current().UndoList.size(), steps);
    // The redo entry left by the undo above must survive giving up a gesture.
    EXPECT_EQ(Project.Current().RedoList.size(), 1u) << "giving up a gesture keeps redo";
    EXPECT_FALSE(Project.Modified);
}

TEST_F(TrackDrawingTest, DeleteTakesBackPointsButNeverTheStart)
{
    TTrackDrawing d(Project, false);
    d.BendMode = 3;
    Click(d, {0, 0});
    Click(d, {300, -200}); // corner (300, 0) and the point
    // Each call removes one point, the added corner included; the start point stays, and after
    // Cancel there is nothing left to remove.
    EXPECT_TRUE(d.RemoveLastPoint());
    EXPECT_EQ(d.FixPoint(), (TPunkt{300, 0}));
    EXPECT_TRUE(d.RemoveLastPoint());
    EXPECT_EQ(d.FixPoint(), (TPunkt{0, 0}));
    EXPECT_FALSE(d.RemoveLastPoint());
    EXPECT_EQ(d.Object()->Points.size(), 1u);
    d.Cancel();
    EXPECT_FALSE(d.RemoveLastPoint());
}

TEST_F(TrackDrawingTest, SpaceCyclesTheModeOnlyWhileDrawing)
{
    TTrackDrawing d(Project, false);
    d.BendMode = 2;
    // Cycling is refused before the first point is placed.
    EXPECT_FALSE(d.NextBendMode());
    Click(d, {0, 0});
    // Stepping BendModeCount times brings the mode back to 2; one more step gives 3, which
    // survives Finish.
    for (int i = 0; i < BendModeCount; ++i)
        EXPECT_TRUE(d.NextBendMode());
    EXPECT_EQ(d.BendMode, 2);
    d.NextBendMode();
    d.Finish();
    EXPECT_EQ(d.BendMode, 3) << "the mode is kept for the next track";
}

TEST_F(TrackDrawingTest, WidthChangesTheTrackBeingDrawnWithinItsRange)
{
    TTrackDrawing d(Project, false);
    Click(d, {0, 0});
    // The width is held within 0 to MaxTrackWidth and the value actually applied is returned; the
    // finished track keeps the last one.
    EXPECT_EQ(d.SetWidth(-3), 0);
    EXPECT_EQ(d.SetWidth(10000), MaxTrackWidth);
    EXPECT_EQ(d.SetWidth(81), 81);
    Click(d, {100, 0});
    d.Finish();
    EXPECT_EQ(Project.Objects().back()->Width, 81);
}

TEST_F(TrackDrawingTest, ZonesRoundCornersAndNeedThree)
{
    TTrackDrawing d(Project, true);
    d.BendMode = 4;
    Click(d, {7.9375f, -7.9375f});
    Click(d, {507.9375f, -7.9375f});
    // Two points fail, yet the drawing object can be used again at once, as the next clicks show.
    EXPECT_FALSE(d.Finish()) << "two corners enclose nothing";
    EXPECT_TRUE(Project.Objects().empty());

    Click(d, {7.9375f, -7.9375f});
    Click(d, {507.9375f, -7.9375f});
    Click(d, {507.9375f, -507.9375f});
    ASSERT_TRUE(d.Finish());
    const TObjekt& z = *Project.Objects().back();
    EXPECT_EQ(z.Kind, KindZone);
    EXPECT_EQ(z.Closed, 1);
    // Zone corners are rounded to whole units: 7.9375 gives 8 and 507.9375 gives 508.
    EXPECT_EQ(z.Points, (std::vector<TPunkt>{{8, -8}, {508, -8}, {508, -508}}));
    EXPECT_EQ(z.Param, z.Width);
    EXPECT_EQ(z.OptionB, 1);
}

TEST_F(TrackDrawingTest, ClickingTheFirstCornerClosesTheZone)
{
    const size_t steps = Project.Current().UndoList.size();
    TTrackDrawing d(Project, true);
    d.BendMode = 3;
    Click(d, {0, 0});
    Click(d, {400, -400}); // corner (400, 0), then the point
    EXPECT_TRUE(d.Drawing());
    d.BendMode = 4;
    // Within a fraction of a unit of the first corner, the press closes the zone, ends drawing and
    // adds no fourth point, all as one undo step.
    d.Move({0.2f, 0.3f}, false);
    EXPECT_TRUE(d.LeftPress(Values));
    EXPECT_FALSE(d.Drawing());
    ASSERT_EQ(Project.Objects().size(), 1u);
    EXPECT_EQ(Project.Objects()[0]->Points, (std::vector<TPunkt>{{0, 0}, {400, 0}, {400, -400}}));
    EXPECT_EQ(Project.Current().UndoList.size(), steps + 1);
}

TEST_F(TrackDrawingTest, KeepOutZonesGoToTheCopperOfTheirSide)
{
    // With keep-out on, S2 moves to C2 and S1 to C1 while an inner layer stays; without keep-out
    // the active layer is kept.
    struct {
        uint8_t Active;
        bool KeepOut;
        uint8_t Layer;
    } const cases[] = {{LayerS2, true, LayerC2}, {LayerS1, true, LayerC1}, {LayerI1, true, LayerI1},
                       {LayerS2, false, LayerS2}};
    for (const auto& c : cases) {
        Values.Layer = c.Active;
        Values.KeepOut = c.KeepOut;
        TTrackDrawing d(Project, true);
        Click(d, {0, 0});
        Click(d, {300, 0});
        Click(d, {300, -300});
        ASSERT_TRUE(d.Finish());
        EXPECT_EQ(Project.Objects().back()->Layer, c.Layer);
        EXPECT_EQ(Project.Objects().back()->KeepOut, c.KeepOut ? 1 : 0);
    }
}

TEST_F(TrackDrawingTest, ShiftAlignsThenCatchOverrides)
{
    TTrackDrawing d(Project, false);
    int aligned = 0;
    // The Align hook returns the fixed point's X with the pointer's Y, so with shift a pointer at
    // (31, -500) becomes (30, -500).
    d.Align = [&](TPunkt p, TPunkt n) {
        ++aligned;
        return TPunkt{n.X, p.Y};
    };
    bool catchNow = false;
    d.Catch = [&](TPunkt& p) {
        if (catchNow)
            p = TPunkt{999, 999};
        return catchNow;
    };
    d.Move({30, 40}, true);
    EXPECT_EQ(aligned, 0) << "nothing to align with before the start";
    d.LeftPress(Values);
    d.Move({30, -500}, false);
    EXPECT_EQ(d.CursorPoint(), (TPunkt{30, -500}));
    d.Move({31, -500}, true);
    EXPECT_EQ(d.CursorPoint(), (TPunkt{30, -500}));
    EXPECT_FALSE(d.CatchHit());
    catchNow = true;
    // A catch overrides the aligned point and Move returns true; it returns true again when the
    // marker goes away and false when nothing changes.
    EXPECT_TRUE(d.Move({31, -500}, true));
    EXPECT_EQ(d.CursorPoint(), (TPunkt{999, 999}));
    EXPECT_TRUE(d.CatchHit());
    catchNow = false;
    EXPECT_TRUE(d.Move({30, -500}, true)) << "the marker goes away";
    EXPECT_FALSE(d.Move({30, -500}, true));
}

} // namespace
} // namespace corvenna
