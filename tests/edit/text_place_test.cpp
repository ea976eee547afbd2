// Building, carrying and editing stroke-font texts.

#include "edit/text_place.h"
#include "model/bounds.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

// MakeText appends the number to the text, so "R" with 7 gives "R7", while -1 leaves the text as
// typed, as the last check shows.
TEST(TextPlaceTest, MakeTextParksOffTheBoardWithNumberAndValues)
{
    TTextValues v;
    v.Text = "R";
    v.HeightMm = 2.34;
    v.Thickness = 2;
    v.Style = 0;
    v.Angle = 90;
    v.MirrorH = true;
    ObjektPtr t = MakeText(v, 7, LayerS2, 25);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text, "R7");
    // Outer holds the height in hundredths of a millimetre: 2.34 gives 234 here, and 10 gives 1000
    // in the editing test below.
    EXPECT_EQ(t->Outer, 234);
    EXPECT_EQ(t->Inner, 2);
    EXPECT_EQ(t->Width, 0);
    EXPECT_EQ(t->Param, 90);
    EXPECT_EQ(t->OptionA, 1);
    EXPECT_EQ(t->OptionB, 0);
    EXPECT_EQ(t->Layer, LayerS2);
    // A new text always starts at TextParking, and its strokes take the layer and the clearance
    // passed to MakeText.
    EXPECT_EQ((TPunkt{t->X, t->Y}), TextParking);
    ASSERT_FALSE(t->SubObjects.empty());
    EXPECT_EQ(t->SubObjects[0]->Layer, LayerS2);
    EXPECT_EQ(t->SubObjects[0]->Clearance, 25);
    EXPECT_EQ(MakeText(v, -1, LayerS2, 25)->Text, "R");
}

// A character with no glyph is drawn as the full stop's strokes, and a text of only blanks still
// gets one sub-object so it can be seen and picked.
TEST(TextPlaceTest, MissingGlyphsAreDotsAndBlankTextsStillShow)
{
    TTextValues v;
    v.Text = "$";
    const ObjektPtr dollar = MakeText(v, -1, LayerC1, 0);
    v.Text = ".";
    const ObjektPtr stop = MakeText(v, -1, LayerC1, 0);
    ASSERT_EQ(dollar->SubObjects.size(), 1u);
    EXPECT_EQ(dollar->SubObjects[0]->Points, stop->SubObjects[0]->Points);
    v.Text = "   ";
    EXPECT_EQ(MakeText(v, -1, LayerC1, 0)->SubObjects.size(), 1u);
}

TEST(TextPlaceTest, CarryPutsTheLowerLeftCornerAtThePointerInsideTopAndRight)
{
    TTextValues v;
    v.Text = "AB";
    ObjektPtr t = MakeText(v, -1, LayerC1, 0);
    const TRect r = ObjectBounds(*t);
    const float w = float(r.Right - r.Left), h = float(r.Bottom - r.Top);

    // With room to spare, the corner at (Left, Top) of the bounds lands exactly on the pointer
    // (1000, -2000).
    TPunkt d = CarryOffset(*t, {1000, -2000}, 10000);
    EXPECT_EQ(r.Left + d.X, 1000);
    EXPECT_EQ(r.Top + d.Y, -2000);
    // Near the right and the top edge the text stops at the edge.
    d = CarryOffset(*t, {9990, -10}, 10000);
    EXPECT_EQ(r.Right + d.X, 10000);
    EXPECT_EQ(r.Left + d.X, 10000 - w);
    EXPECT_EQ(r.Bottom + d.Y, 0);
    EXPECT_EQ(r.Top + d.Y, -h);
}

TEST(TextPlaceTest, EditingRoundTripsAndRelaysInPlace)
{
    TTextValues v;
    v.Text = "Hello";
    v.HeightMm = 3.2;
    v.Thickness = 0;
    v.Style = 2;
    v.Angle = 270;
    v.MirrorV = true;
    ObjektPtr t = MakeText(v, -1, LayerC1, 0);
    // The text is moved first so the round trip is checked on a placed text rather than one still
    // at the parking point.
    MoveObjekt(*t, 10000, -12000);
    const TTextValues back = TextValuesOf(*t);
    EXPECT_EQ(back.Text, "Hello");
    EXPECT_DOUBLE_EQ(back.HeightMm, 3.2);
    EXPECT_EQ(back.Thickness, 0);
    EXPECT_EQ(back.Style, 2);
    EXPECT_EQ(back.Angle, 270);
    EXPECT_TRUE(back.MirrorV);
    EXPECT_FALSE(back.MirrorH);
    EXPECT_FALSE(back.AutoNumber);

    // Writing the same values back leaves the strokes where they were.
    std::vector<TPunkt> before;
    // Every stroke point is flattened into one list so it can be compared point by point after
    // relaying.
    for (auto& s : t->SubObjects)
        before.insert(before.end(), s->Points.begin(), s->Points.end());
    ApplyTextValues(*t, back);
    std::vector<TPunkt> after;
    for (auto& s : t->SubObjects)
        after.insert(after.end(), s->Points.begin(), s->Points.end());
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // A 0.01 tolerance allows for the float error of laying the same glyphs out again.
        EXPECT_NEAR(before[i].X, after[i].X, 0.01) << i;
        EXPECT_NEAR(before[i].Y, after[i].Y, 0.01) << i;
    }

    TTextValues w = back;
    w.Text = "Hi";
    w.HeightMm = 10;
    ApplyTextValues(*t, w);
    EXPECT_EQ(t->Text, "Hi");
    // The new height of 10 mm is stored as 1000, while the anchor stays at parking plus the
    // earlier move, so new values relay the strokes without moving the text.
    EXPECT_EQ(t->Outer, 1000);
    EXPECT_EQ((TPunkt{t->X, t->Y}), (TPunkt{TextParking.X + 10000, TextParking.Y - 12000}));
}

} // namespace
} // namespace corvenna
