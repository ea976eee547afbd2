// The component wizard's pad patterns, without a window.

#include "edit/bt_wizard.h"

#include "model/bounds.h"
#include "model/clipboard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace corvenna {
namespace {

TWizardValues Family(int typ, bool smd = false)
{
    TWizardValues v;
    v.Typ = typ;
    v.Smd = smd;
    ApplyWizardDefaults(v);
    return v;
}

// The extent of an SMD pad's corners along x and y.
std::pair<float, float> Extent(const TObjekt& smd)
{
    float l = 1e9f, r = -1e9f, b = 1e9f, t = -1e9f;
    for (TPunkt p : smd.Points) {
        l = std::min(l, p.X);
        r = std::max(r, p.X);
        b = std::min(b, p.Y);
        t = std::max(t, p.Y);
    }
    return {r - l, t - b};
}

TEST(BtWizardTest, SingleRowOfDefaultRoundPads)
{
    TClipboard clip;
    clip.Objects.push_back(InitTrack(10, LayerS1)); // an earlier copy goes
    GenerateWizardPads(Family(WizardSingleRow), LayerC1, clip);
    ASSERT_EQ(clip.Objects.size(), 8u);
    EXPECT_EQ(clip.Layer, LayerC1);
    for (size_t i = 0; i < 8; ++i) {
        const TObjekt& o = *clip.Objects[i];
        EXPECT_EQ(o.Kind, KindPad);
        EXPECT_EQ(o.Shape, ShapeRound);
        EXPECT_EQ(o.Layer, LayerC1);
        EXPECT_FLOAT_EQ(o.X, 254.0f * float(i));
        EXPECT_FLOAT_EQ(o.Y, 0.0f);
        EXPECT_FLOAT_EQ(o.Outer, 80.0f);
        EXPECT_FLOAT_EQ(o.Inner, 40.0f);
        EXPECT_EQ(o.Clearance, 40);
        EXPECT_EQ(o.Selected, 0);
    }
}

TEST(BtWizardTest, CountsAndPlacesOfEveryFamily)
{
    struct {
        TWizardValues V;
        int Count;
        size_t Index; // a pad to look at
        TPunkt At;
    } cases[] = {
        {Family(WizardSingleRow), 8, 7, {1778, 0}},
        // The rows alternate in the clipboard; the second lies Y above.
        {Family(WizardDoubleRow), 16, 1, {0, 254}},
        {Family(WizardDoubleRow), 16, 14, {1778, 0}},
        // Lower row first (pairs lower/upper), then left/right pairs.
        {Family(WizardQuad), 32, 0, {1270 - 889, 0}},
        {Family(WizardQuad), 32, 1, {1270 - 889, 2540}},
        {Family(WizardQuad), 32, 16, {0, 1270 - 889}},
        {Family(WizardQuad), 32, 17, {2540, 1270 - 889}},
        {Family(WizardRing), 16, 0, {1270, 0}},
        {Family(WizardRing), 16, 4, {0, 1270}},
        {Family(WizardTwoRings), 32, 1, {1524, 0}},
        {Family(WizardTwoRings), 32, 9, {0, 1524}},
    };
    for (auto& c : cases) {
        TClipboard clip;
        GenerateWizardPads(c.V, LayerC2, clip);
        EXPECT_EQ(WizardPadCount(c.V), c.Count) << c.V.Typ;
        ASSERT_EQ(clip.Objects.size(), size_t(c.Count)) << c.V.Typ;
        const TPunkt p = PadCentre(*clip.Objects[c.Index]);
        EXPECT_NEAR(p.X, c.At.X, 1e-3) << c.V.Typ << " pad " << c.Index;
        EXPECT_NEAR(p.Y, c.At.Y, 1e-3) << c.V.Typ << " pad " << c.Index;
    }
}

TEST(BtWizardTest, RectangleWithOnePadASideHasItInTheMiddle)
{
    TWizardValues v = Family(WizardQuad);
    v.VAnz = 1;
    v.HAnz = 3;
    TClipboard clip;
    GenerateWizardPads(v, LayerC2, clip);
    ASSERT_EQ(clip.Objects.size(), 8u);
    EXPECT_EQ(PadCentre(*clip.Objects[6]), (TPunkt{0, 1270}));
    EXPECT_EQ(PadCentre(*clip.Objects[7]), (TPunkt{2540, 1270}));
    EXPECT_EQ(PadCentre(*clip.Objects[2]), (TPunkt{1270, 0}));
}

TEST(BtWizardTest, SmdPadsTurnAcrossTheSideRowsAndAlongTheRing)
{
    TClipboard clip;
    GenerateWizardPads(Family(WizardQuad, true), LayerC1, clip);
    // Upper and lower rows keep 0.8 x 1.6; the side rows lie across: 1.6 x 0.8.
    EXPECT_EQ(Extent(*clip.Objects[0]), (std::pair{80.0f, 160.0f}));
    EXPECT_EQ(Extent(*clip.Objects[16]), (std::pair{160.0f, 80.0f}));
    EXPECT_EQ(Extent(*clip.Objects[31]), (std::pair{160.0f, 80.0f}));
    EXPECT_EQ(clip.Objects[16]->Clearance, 40);

    GenerateWizardPads(Family(WizardRing, true), LayerC1, clip);
    // The first pad is turned by 180 degrees: the same rectangle.
    const auto first = Extent(*clip.Objects[0]);
    EXPECT_NEAR(first.first, 80, 1e-3);
    EXPECT_NEAR(first.second, 160, 1e-3);
    // At 90 degrees it is turned by 90: its second side runs along the ring.
    const auto top = Extent(*clip.Objects[4]);
    EXPECT_NEAR(top.first, 160, 1e-3);
    EXPECT_NEAR(top.second, 80, 1e-3);
    // Between, the pad is turned by 180 - t clockwise: its first side points
    // along the ring's radius.
    const TObjekt& second = *clip.Objects[1];
    const TPunkt c = PadCentre(second);
    EXPECT_NEAR(std::atan2(c.Y, c.X) * 180 / std::numbers::pi, 22.5, 1e-4);
    const double edge = std::atan2(second.Points[1].Y - second.Points[0].Y, second.Points[1].X - second.Points[0].X);
    const double along = std::fmod(std::abs(edge * 180 / std::numbers::pi - 22.5), 90.0);
    EXPECT_NEAR(std::min(along, 90 - along), 0, 1e-3);
}

TEST(BtWizardTest, DefaultsTouchOnlyWhatTheFamilyUses)
{
    TWizardValues v;
    v.XPad = 3;
    v.SMDY = 4;
    v.X = 11;
    v.VAnz = 5;
    v.Y = 7;
    v.Typ = WizardRing;
    ApplyWizardDefaults(v);
    EXPECT_EQ(v.XPad, 1.6);
    EXPECT_EQ(v.SMDY, 1.6);
    EXPECT_EQ(v.HAnz, 16);
    EXPECT_EQ(v.D, 25.4);
    EXPECT_EQ(v.X, 11);
    EXPECT_EQ(v.VAnz, 5);
    EXPECT_EQ(v.Y, 7);
    v.Typ = WizardTwoRings;
    ApplyWizardDefaults(v);
    EXPECT_EQ(v.Y, 2.54);
    EXPECT_EQ(v.X, 11);
}

TEST(BtWizardTest, PreviewCentresThePatternWithFivePixelsAround)
{
    // 1000 x 500 units into 190 x 190 pixels: the width decides.
    const TWizardPreviewMapping m = WizardPreviewMapping(TRect{0, -250, 1000, 250}, 190, 190);
    EXPECT_DOUBLE_EQ(m.Scale, 0.18);
    EXPECT_EQ(m.BoardToDevice.map(QPointF(0, 250)), QPointF(5, 95 - 45));
    EXPECT_EQ(m.BoardToDevice.map(QPointF(1000, -250)), QPointF(185, 95 + 45));
    // Tiny scales stop at 0.01 pixel per unit; an empty box draws one unit a pixel.
    EXPECT_DOUBLE_EQ(WizardPreviewMapping(TRect{0, 0, 1000000, 10}, 190, 190).Scale, 0.01);
    EXPECT_DOUBLE_EQ(WizardPreviewMapping(TRect{5, 5, 5, 5}, 190, 190).Scale, 1.0);
    EXPECT_DOUBLE_EQ(WizardPreviewMapping(TRect{0, 5, 90, 5}, 190, 190).Scale, 2.0);
}

} // namespace
} // namespace corvenna
