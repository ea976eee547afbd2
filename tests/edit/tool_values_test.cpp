// Writing tool values into the selection, reading what it shares, and the
// rules the properties panel writes back with.

#include "edit/properties.h"
#include "edit/tool_values.h"
#include "model/vecmath.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

ObjektPtr Track(int32_t width, uint8_t layer, bool selected)
{
    auto t = InitTrack(width, layer);
    AddPoint(*t, {0, 0});
    AddPoint(*t, {1000, 0});
    t->Selected = selected;
    return t;
}

ObjektPtr Selected(ObjektPtr o)
{
    o->Selected = 1;
    return o;
}

// A selected SMD pad turned by 30 degrees about its centre.
ObjektPtr TurnedSmd()
{
    auto s = InitSmdPad({500, -500}, 200, LayerC1, 100);
    for (auto& p : s->Points)
        p = RotateAbout(p, {500, -500}, 30);
    s->Selected = 1;
    return s;
}

TEST(ApplyToolValue, WritesOnlySelectedObjectsOnVisibleLayersOfTheKind)
{
    ObjektList list;
    list.push_back(Track(100, LayerC2, true));
    list.push_back(Track(100, LayerC2, false));
    list.push_back(Track(100, LayerS1, true)); // hidden below
    list.push_back(Selected(InitPad({0, 0}, LayerC2, ShapeRound, 30, 90)));
    TLayerState layers;
    layers.ShowLayer[LayerS1] = 0;
    TToolValues v;
    v.TrackWidth = 80;
    int touched = 0;
    const auto changed = ApplyToolValue(list, layers, TToolCategory::TrackWidth, v, [&](const TObjekt&) { ++touched; });
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], list[0].get());
    EXPECT_EQ(list[0]->Width, 80);
    EXPECT_EQ(list[1]->Width, 100);
    EXPECT_EQ(list[2]->Width, 100);
    EXPECT_EQ(touched, 2); // before and after
    EXPECT_TRUE(SelectionTakes(list, layers, TToolCategory::PadOuter));
    EXPECT_FALSE(SelectionTakes(list, layers, TToolCategory::SmdWidth));
}

TEST(ApplyToolValue, KeepsTheRulesOfEachKind)
{
    TLayerState layers;
    TToolValues v;

    // A ring keeps its middle radius: 440/360 with 0.4 mm gives 420/380.
    ObjektList ring;
    ring.push_back(Selected(InitCircle({0, 0}, 440, 360, LayerC2, 1)));
    v.TrackWidth = 40;
    ApplyToolValue(ring, layers, TToolCategory::TrackWidth, v);
    EXPECT_EQ(ring[0]->Outer, 420.0f);
    EXPECT_EQ(ring[0]->Inner, 380.0f);
    // An odd width: the outer radius takes the half unit.
    v.TrackWidth = 41;
    ApplyToolValue(ring, layers, TToolCategory::TrackWidth, v);
    EXPECT_EQ(ring[0]->Outer, 420.5f);
    EXPECT_EQ(ring[0]->Inner, 380.0f);

    // Outer below the drill pulls the drill down; a drill above the outer radius is limited.
    ObjektList pads;
    pads.push_back(Selected(InitPad({0, 0}, LayerC2, ShapeSquare, 40, 100)));
    v.PadOuter = 30;
    ApplyToolValue(pads, layers, TToolCategory::PadOuter, v);
    EXPECT_EQ(pads[0]->Outer, 30.0f);
    EXPECT_EQ(pads[0]->Inner, 30.0f);
    EXPECT_FLOAT_EQ(PointDistance(pads[0]->Points[0], pads[0]->Points[1]), 60.0f); // outline rebuilt
    v.PadDrill = 50;
    ApplyToolValue(pads, layers, TToolCategory::PadDrill, v);
    EXPECT_EQ(pads[0]->Inner, 30.0f);

    // Via: plated only on copper.
    pads.push_back(Selected(InitPad({0, 0}, LayerS1, ShapeRound, 30, 90)));
    v.Via = true;
    ApplyToolValue(pads, layers, TToolCategory::Via, v);
    EXPECT_EQ(pads[0]->Plated, 1);
    EXPECT_EQ(pads[1]->Plated, 0);

    // SMD width: resized about its centre, height and turn kept.
    ObjektList smd;
    smd.push_back(TurnedSmd());
    const TPunkt centre = PadCentre(*smd[0]);
    const double angle = VectorAngle(smd[0]->Points[0], smd[0]->Points[1]);
    v.SmdWidth = 300;
    ApplyToolValue(smd, layers, TToolCategory::SmdWidth, v);
    EXPECT_EQ(SmdSideA(*smd[0]), 300);
    EXPECT_EQ(SmdSideB(*smd[0]), 100);
    EXPECT_NEAR(PadCentre(*smd[0]).X, centre.X, 0.01);
    EXPECT_NEAR(PadCentre(*smd[0]).Y, centre.Y, 0.01);
    EXPECT_NEAR(VectorAngle(smd[0]->Points[0], smd[0]->Points[1]), angle, 1e-5);
}

TEST(CollectSelectionValues, AgreesDisagreesOrHasNone)
{
    ObjektList list;
    list.push_back(Track(120, LayerC2, true));
    list.push_back(Selected(InitCircle({0, 0}, 500, 380, LayerC2, 1))); // line width 120 as well
    list.push_back(Selected(InitPad({0, 0}, LayerC2, ShapeRound, 30, 90)));
    auto via = InitPad({0, 0}, LayerC2, ShapeRound, 40, 90);
    via->Plated = 1;
    list.push_back(Selected(std::move(via)));
    list.push_back(Track(50, LayerC2, false)); // not selected: no say
    const TSelectionValues s = CollectSelectionValues(list);
    EXPECT_TRUE(s.TrackWidth.Common());
    EXPECT_EQ(s.TrackWidth.Value, 120);
    EXPECT_TRUE(s.PadOuter.Common());
    EXPECT_TRUE(s.PadDrill.Any);
    EXPECT_FALSE(s.PadDrill.Agree);
    EXPECT_FALSE(s.SmdWidth.Any);
    EXPECT_TRUE(s.LastPadVia);
    EXPECT_TRUE(s.Clearance.Common());
}

TEST(PanelRules, ThermalSpokesTurnWithThePad)
{
    // Default spokes up, right, down, left; at 45 degrees the diagonals; at 90 the same again.
    EXPECT_EQ(SpokesShown(85, 0), 85);
    EXPECT_EQ(SpokesShown(85, 45), 0xAA);
    EXPECT_EQ(SpokesShown(85, 90), 85);
    EXPECT_EQ(SpokesShown(0x01, 359), 0x01); // rounds to a full turn
    EXPECT_EQ(SpokesShown(0x80, 45), 0x01);  // bit 7 wraps to bit 0
    for (double angle : {0.0, 45.0, 135.0, 270.0, 315.0})
        for (int m = 0; m < 256; ++m)
            ASSERT_EQ(SpokesStored(SpokesShown(m, angle), angle), m) << angle << " " << m;
    EXPECT_DOUBLE_EQ(SpokeWidthMm(150, 100), 1.0);
}

TEST(PanelRules, ValuesShownAndWrittenBack)
{
    EXPECT_EQ(QString::number(TrackCapacity(0.8, 0.035, 20), 'g', 3).toStdString(), "2.51");
    const TRingRadii r = RingFromWidthAndDiameter(0.4, 8.0);
    EXPECT_EQ(r.Outer, 420.0f);
    EXPECT_EQ(r.Inner, 380.0f);
    EXPECT_EQ(RingFromWidthAndDiameter(5, 2).Inner, 0.0f); // never a negative hole
    EXPECT_EQ(LimitHatchPitch(100, 30), 60);
    EXPECT_EQ(LimitHatchPitch(50, 30), 50);
    EXPECT_EQ(LimitHatchPitch(50, 0), 5); // a zero outline never gives a zero pitch
    auto t = InitTrack(80, LayerC2);
    AddPoint(*t, {0, 0});
    AddPoint(*t, {300, 400});
    AddPoint(*t, {300, 0});
    EXPECT_EQ(TrackLength(*t), 900);
}

TEST(PanelRules, PlaceSmdMovesAndResizesAboutTheNewCentre)
{
    auto s = TurnedSmd();
    const double angle = VectorAngle(s->Points[0], s->Points[1]);
    PlaceSmd(*s, {1000, -2000}, 150, -1);
    EXPECT_NEAR(PadCentre(*s).X, 1000, 0.01);
    EXPECT_NEAR(PadCentre(*s).Y, -2000, 0.01);
    EXPECT_EQ(SmdSideA(*s), 150);
    EXPECT_EQ(SmdSideB(*s), 100);
    EXPECT_NEAR(VectorAngle(s->Points[0], s->Points[1]), angle, 1e-5);
}

} // namespace
} // namespace corvenna
