// Editing a system-font text of an old layout: heights at the screen's
// pixels per inch and the text's rectangle for each orientation.

#include "edit/legacy_text_edit.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

TEST(LegacyTextEdit, HeightsRoundTripAtTheScreensPixelsPerInch)
{
    EXPECT_EQ(LegacyFontHeight(2.5, 96), -333);          // -Round(96 x 250 / 72)
    EXPECT_NEAR(LegacyHeightMm(-333, 96), 2.4975, 1e-9); // shown with one decimal: 2.5
    EXPECT_EQ(LegacyFontHeight(10, 120), -1667);
    EXPECT_NEAR(LegacyHeightMm(LegacyFontHeight(99.9, 96), 96), 99.9, 0.01);
}

TEST(LegacyTextEdit, TheCornerFollowsTheOrientation)
{
    TObjekt o;
    o.Kind = KindLegacyFontText;
    o.X = 1000;
    o.Y = -1000;
    struct TCase {
        int Orientation;
        TPunkt Corner;
    };
    // 300 units wide, 50 high.
    const TCase cases[] = {{0, {1300, -1050}}, {90, {1050, -700}}, {180, {700, -950}}, {270, {950, -1300}}};
    for (const TCase& k : cases) {
        ApplyLegacyText(o, {"ABCDEFGHIJKLMNOPQ", 2.5, k.Orientation}, 96, QSizeF(300, 50));
        EXPECT_EQ(o.Spokes, k.Orientation);
        EXPECT_EQ((TPunkt{o.Outer, o.Inner}), k.Corner) << k.Orientation;
    }
    EXPECT_EQ(o.Text, "ABCDEFGHIJKLMNO");
    EXPECT_EQ(o.Width, -333);
    const TLegacyTextValues back = LegacyTextValuesOf(o, 96);
    EXPECT_EQ(back.Orientation, 270);
    EXPECT_NEAR(back.HeightMm, 2.5, 0.01);
}

} // namespace
} // namespace corvenna
