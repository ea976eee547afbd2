// Placing gestures without a window: each placement one undo step, nothing
// left behind by a gesture that is given up.

#include "edit/placing.h"
#include "model/bounds.h"
#include "model/project.h"
#include "model/undo.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

class PlacingTest : public ::testing::Test {
protected:
    PlacingTest()
    {
        Project.NewBoard("B");
        // Steps counts the undo entries the new board starts with, so NewSteps sees only the
        // test's own.
        Steps = Project.Current().UndoList.size();
    }
    size_t NewSteps() const { return Project.Current().UndoList.size() - Steps; }

    TProject Project;
    size_t Steps = 0;
    TPlaceValues Values;
};

TEST_F(PlacingTest, RingFromTheLargerDifferenceOnlyWhenLargeEnough)
{
    TRingDrag r;
    r.Press({1000, -1000});
    r.Move({1003, -1004});
    // The larger difference, 4, is too small for a ring, so nothing is made and no undo step is
    // added.
    EXPECT_EQ(r.Release(Project, Values), nullptr) << "a drag of 4 units makes nothing";
    EXPECT_EQ(NewSteps(), 0u);
    r.Press({1000, -1000});
    r.Move({1300, -1400});
    Values.TrackWidth = 80;
    // The width is set between press and release and still takes effect, so it is read at release.
    TObjekt* c = r.Release(Project, Values);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Outer, 440);
    EXPECT_EQ(c->Inner, 360);
    EXPECT_EQ(NewSteps(), 1u);
    EXPECT_FALSE(r.Active());
    // The completed release ended the gesture, so a second one finds nothing to place.
    EXPECT_EQ(r.Release(Project, Values), nullptr) << "a release without a press does nothing";
}

TEST_F(PlacingTest, NumberedTextsEachAtTheClickedPointAsOneStep)
{
    TTextCarry carry;
    TTextValues v;
    v.Text = "R";
    v.AutoNumber = true;
    v.StartNumber = 1;
    ASSERT_TRUE(carry.Start(v, LayerS1, 10));
    const TPunkt clicks[] = {{1000, -1000}, {2000, -1500}, {3000, -800}};
    for (const TPunkt& at : clicks) {
        carry.Move(at, 10000);
        // With auto-numbering, each Place puts one text and keeps carrying the next number.
        EXPECT_TRUE(carry.Place(Project));
    }
    ASSERT_EQ(Project.Objects().size(), 3u);
    EXPECT_EQ(NewSteps(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const TObjekt& t = *Project.Objects()[i];
        EXPECT_EQ(t.Text, "R" + std::to_string(i + 1));
        EXPECT_EQ(t.Selected, 0);
        const TRect r = ObjectBounds(t);
        EXPECT_EQ(r.Left, clicks[i].X);
        EXPECT_EQ(r.Top, clicks[i].Y) << "the lower-left corner lies at the click";
    }
    // After three placements the carried text already shows the next number, and discarding it
    // adds no object.
    EXPECT_EQ(carry.Text()->Text, "R4");
    carry.Discard();
    EXPECT_FALSE(carry.Carrying());
    EXPECT_EQ(Project.Objects().size(), 3u);
}

TEST_F(PlacingTest, UnnumberedTextAsksAgainAfterPlacing)
{
    TTextCarry carry;
    TTextValues v;
    v.Text = "GND";
    ASSERT_TRUE(carry.Start(v, LayerC1, 0));
    carry.Move({500, -500}, 10000);
    // Without numbering, Place returns false after placing the text and stops carrying, so the
    // caller has to ask for the text again.
    EXPECT_FALSE(carry.Place(Project));
    EXPECT_FALSE(carry.Carrying());
    EXPECT_EQ(Project.Objects().back()->Text, "GND");
}

TEST_F(PlacingTest, SpiralIsOneGroupAndTheNextPreviewIsFresh)
{
    Project.Objects().push_back(InitTrack(10, LayerC1));
    AddGroupId(*Project.Objects().back(), 4);
    TFormPlacer f;
    f.SetSpiral(TSpiralForm{});
    f.Move({2000, -2000}, Values);
    ASSERT_EQ(f.Preview().size(), 24u);
    f.Place(Project, Values);
    ASSERT_EQ(Project.Objects().size(), 25u);
    for (size_t i = 1; i < 25; ++i)
        EXPECT_EQ(Project.Objects()[i]->Groups, std::vector<int32_t>{5});
    EXPECT_EQ(NewSteps(), 1u);
    // After placing, a fresh 24-arc preview is ready for the next placement.
    EXPECT_EQ(f.Preview().size(), 24u);
    EXPECT_EQ(Project.Objects()[1]->X, 2000);

    f.SetPolygon(TPolygonForm{});
    f.Move({100, -100}, Values);
    f.Place(Project, Values);
    EXPECT_EQ(Project.Objects().back()->Kind, KindTrack);
    // The polygon is a single object and gets no group; undoing it leaves the 25 objects from
    // before.
    EXPECT_TRUE(Project.Objects().back()->Groups.empty());
    ASSERT_TRUE(Undo(Project));
    EXPECT_EQ(Project.Objects().size(), 25u);
}

} // namespace
} // namespace corvenna
