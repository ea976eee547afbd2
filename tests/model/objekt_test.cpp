/*
 * Tests the pad, track, circle and text object model: the fixed-size stored byte form and its
 * round trip, how pad outlines are built per shape, how a pad's rotation is read back from its
 * points, layer membership and visibility, growing and shrinking, copying with reference
 * remapping, and list normalisation. Each test builds objects with the Init* factories, edits
 * fields or points directly, and checks the results through the free functions. Order matters in
 * places: grows and shrinks are paired in nesting order, and Copied flags are cleared before
 * copying so that only the new copies' sources carry the mark.
 */
#include "model/bytes.h"
#include "model/objekt.h"
#include "model/vecmath.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace corvenna;

namespace {

ObjektPtr RotatedSmd(TPunkt c, float a, float b, double degrees)
{
    auto s = InitSmdPad(c, a, LayerC1, b);
    for (auto& p : s->Points)
        p = RotateAbout(p, c, -degrees);
    return s;
}

} // namespace

TEST(Objekt, StoredFormLaysFieldsAtTheirOffsetsAndKeepsReservedBytes)
{
    // InitPad takes Inner before Outer, which is why offset 9 reads 80 and offset 13 reads 40.
    auto o = InitPad({1.5f, -2.25f}, LayerC2, ShapeOctagon, 40, 80);
    o->Width = -7;
    o->OldGroup = -3;
    o->Clearance = 40;
    // Reserved bytes get values matching their offsets: 0x39 at 39, 0x59 to 0x5B at 59 to 61, and
    // Reserved66[10] at 66 + 10 = 76. A shifted copy then shows up as a wrong byte.
    o->Reserved39 = 0x39;
    o->Reserved59 = {0x59, 0x5A, 0x5B};
    o->Reserved66[10] = 0x76;
    o->Plated = 1;
    uint8_t b[StoredObjektSize];
    WriteStoredForm(*o, b);
    EXPECT_EQ(b[0], KindPad);
    EXPECT_EQ(GetF32(b + 1), 1.5f);
    EXPECT_EQ(GetF32(b + 5), -2.25f);
    EXPECT_EQ(GetF32(b + 9), 80.0f);
    EXPECT_EQ(GetF32(b + 13), 40.0f);
    EXPECT_EQ(GetI32(b + 17), -7);
    EXPECT_EQ(b[22], LayerC2);
    EXPECT_EQ(b[23], ShapeOctagon);
    EXPECT_EQ(GetI32(b + 24), 0); // list slots carry nothing
    EXPECT_EQ(GetI16(b + 28), -3);
    // 85 here and 100 at offset 53 match the Spokes and Param that ApplyThermalDefaults sets, and
    // offset 62 holds ThermalInitMagic, so InitPad stores a pad with thermal defaults applied.
    EXPECT_EQ(GetI32(b + 31), 85);
    EXPECT_EQ(b[39], 0x39);
    EXPECT_EQ(GetI32(b + 41), 40);
    EXPECT_EQ(GetI32(b + 53), 100);
    EXPECT_EQ(b[57], 1);
    EXPECT_EQ(b[58], 1);
    EXPECT_EQ(b[61], 0x5B);
    EXPECT_EQ(GetU32(b + 62), ThermalInitMagic);
    EXPECT_EQ(b[76], 0x76);

    // Reading and writing again must reproduce all StoredObjektSize bytes, reserved ones included.
    TObjekt back;
    ReadStoredForm(b, back);
    uint8_t again[StoredObjektSize];
    WriteStoredForm(back, again);
    EXPECT_EQ(0, std::memcmp(b, again, StoredObjektSize));
}

TEST(Objekt, OctagonCornerCutRoundsTheDoubleProduct)
{
    std::vector<TPunkt> pts;
    // The size argument is half the short side, so 100 puts the left edge at x = -100, and a cut
    // of 58 leaves y = 42.
    ASSERT_EQ(BuildPadOutline({0, 0}, 0, ShapeOctagon, 100, pts), 8);
    // 0.585 * 100 lies just below 58.5
    EXPECT_EQ(pts[0], (TPunkt{-100, 100 - 58}));
    // Size 50 gives a cut of round(0.585 * 50) = round(29.25) = 29. The first corner sits 50 - 29
    // = 21 above the centre on the left edge, and the second sits 29 right of that edge on the
    // top.
    ASSERT_EQ(BuildPadOutline({1000, -500}, 0, ShapeOctagon, 50, pts), 8);
    EXPECT_EQ(pts[0], (TPunkt{950, -500 + 21}));
    EXPECT_EQ(pts[1], (TPunkt{950 + 29, -450}));
    // the elongated octagons keep the cut of the short side
    ASSERT_EQ(BuildPadOutline({0, 0}, 0, ShapeOctagonH, 50, pts), 8);
    // ShapeOctagonH doubles the half-width to 100 but keeps the cut at 29, giving (-100, 21) and
    // (-100 + 29, 50).
    EXPECT_EQ(pts[0], (TPunkt{-100, 21}));
    EXPECT_EQ(pts[1], (TPunkt{-71, 50}));
}

TEST(Objekt, PadOutlineShapes)
{
    struct Case {
        int shape;
        float extra;
        int count;
        TPunkt first;
        TPunkt third;
    };
    // Round shapes give two points on their long axis at ±40, and RoundedH's extra 10 moves the
    // end to -50. Square and rectangle shapes give four corners. Shapes 0 and 12 give none.
    const Case cases[] = {
        {ShapeRound, 0, 2, {-40, 0}, {}},
        {ShapeRoundedH, 10, 2, {-50, 0}, {}},
        {ShapeRoundedV, 0, 2, {0, 40}, {}},
        {ShapeSquare, 0, 4, {-40, 40}, {40, -40}},
        {ShapeRectH, 0, 4, {-80, 40}, {80, -40}}, // 160 wide, 80 high
        {ShapeRectV, 0, 4, {-40, 80}, {40, -80}},
        {0, 0, 0, {}, {}},
        {12, 0, 0, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<TPunkt> pts;
        SCOPED_TRACE(c.shape);
        ASSERT_EQ(BuildPadOutline({0, 0}, c.extra, c.shape, 40, pts), c.count);
        // A zero count leaves pts empty, so indexing is guarded.
        if (c.count > 0) {
            EXPECT_EQ(pts[0], c.first);
        }
        if (c.count > 2) {
            EXPECT_EQ(pts[2], c.third);
        }
    }
}

TEST(Objekt, PadAngleAndRebuildKeepTheRotation)
{
    for (int shape = 1; shape <= 9; ++shape) {
        SCOPED_TRACE(shape);
        auto pad = InitPad({500, -500}, LayerC1, uint8_t(shape), 20, 50);
        EXPECT_NEAR(PadAngle(*pad), 0.0, 1e-9);
        const TPunkt c{500, -500};
        for (auto& p : pad->Points)
            p = RotateAbout(p, c, -30); // 30 degrees clockwise on the screen
        EXPECT_NEAR(PadAngle(*pad), 30.0, 1e-3);
        // Changing Outer and rebuilding must not lose the 30 degrees that PadAngle reads from the
        // points.
        pad->Outer = 60;
        RebuildPadOutline(*pad);
        EXPECT_NEAR(PadAngle(*pad), 30.0, 1e-3);
        const size_t opposite = pad->Points.size() / 2; // the outline stays centred
        EXPECT_NEAR(PointDistance(pad->Points[0], c), PointDistance(pad->Points[opposite], c), 1e-2);
    }
    auto track = InitTrack(10, LayerC1);
    // A track has no pad outline, and PadAngle gives exactly 0 for it.
    EXPECT_EQ(PadAngle(*track), 0.0);
}

TEST(Objekt, PlatedPadLayers)
{
    auto via = InitPad({0, 0}, LayerC2, ShapeRound, 20, 40);
    via->Plated = 1;
    // A plated pad counts as being on every copper layer in 1..7, even though its own Layer is C2,
    // and on no other layer.
    for (int l = 1; l <= 7; ++l)
        EXPECT_EQ(IsOnLayer(*via, l), IsCopperLayer(l)) << l;
    auto onI1 = InitTrack(10, LayerI1);
    auto onS1 = InitTrack(10, LayerS1);
    EXPECT_TRUE(SharesLayer(*via, *onI1));
    EXPECT_TRUE(SharesLayer(*onI1, *via));
    EXPECT_FALSE(SharesLayer(*via, *onS1));
    auto via2 = InitPad({0, 0}, LayerC1, ShapeRound, 20, 40);
    via2->Plated = 1;
    EXPECT_TRUE(SharesLayer(*via, *via2));
    EXPECT_TRUE(IsPlatedPad(*via));

    ObjektList list;
    via->Layer = LayerS1;
    list.push_back(std::move(via));
    // The pad is kept and Plated is cleared on silkscreen. The false result shows that the return
    // value does not report this change.
    EXPECT_FALSE(NormaliseList(list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Plated, 0);
}

TEST(Objekt, VisibilityFollowsLayersKeepOutsAndPlating)
{
    TLayerState s;
    auto via = InitPad({0, 0}, LayerC2, ShapeRound, 20, 40);
    via->Plated = 1;
    auto keep = InitZone(10, LayerC1);
    keep->KeepOut = 1;
    s.ShowLayer[LayerC2] = 0;
    // OnVisibleLayer asks about one layer at a time; S1 fails because the via is not on silkscreen
    // at all.
    EXPECT_TRUE(ObjektVisible(s, *via)); // C1 is still visible
    EXPECT_TRUE(OnVisibleLayer(s, *via, LayerC1));
    EXPECT_FALSE(OnVisibleLayer(s, *via, LayerC2));
    EXPECT_FALSE(OnVisibleLayer(s, *via, LayerS1));
    // A keep-out zone stays hidden until AutoMasseOn is set for its layer and that layer is also
    // the active one.
    EXPECT_FALSE(ObjektVisible(s, *keep));
    s.AutoMasseOn[LayerC1] = 1;
    EXPECT_FALSE(ObjektVisible(s, *keep)); // not the active layer
    s.ActiveLayer = LayerC1;
    EXPECT_TRUE(ObjektVisible(s, *keep));
    EXPECT_TRUE(LayerVisible(s, 0));
}

TEST(Objekt, MaskOpeningAndHoles)
{
    auto pad = InitPad({0, 0}, LayerS1, ShapeRound, 20, 40);
    EXPECT_FALSE(MaskOpening(*pad)); // silkscreen, not plated
    pad->Layer = LayerC1;
    EXPECT_TRUE(MaskOpening(*pad));
    // Outer equal to the inner size of 20 leaves a bare hole, which gets no mask opening.
    pad->Outer = 20;
    EXPECT_TRUE(IsHoleOnly(*pad));
    EXPECT_FALSE(MaskOpening(*pad));
    auto inner = InitPad({0, 0}, LayerI1, ShapeRound, 20, 40);
    EXPECT_FALSE(MaskOpening(*inner));
    // Plating puts the inner pad on the outer copper layers too, so it now gets an opening.
    inner->Plated = 1;
    EXPECT_TRUE(MaskOpening(*inner));
}

TEST(Objekt, GrowAndShrink)
{
    auto smd = InitSmdPad({100, -100}, 150, LayerC1, 60);
    // An SMD pad grows by the full 20 in both sizes, and each side moves out by 10. The first
    // corner goes from (25, -70) to (100 - 85, -100 + 40) = (15, -60), and the centre stays put.
    GrowObjekt(*smd, 20);
    EXPECT_FLOAT_EQ(smd->Outer, 170);
    EXPECT_FLOAT_EQ(smd->Inner, 80);
    EXPECT_EQ(smd->Points[0], (TPunkt{15, -60}));
    EXPECT_EQ(PadCentre(*smd), (TPunkt{100, -100}));

    auto circle = InitCircle({0, 0}, 100, 80, LayerC1, 1);
    // A ring thickens on both sides: Outer rises by 10 to 110 and Inner falls by 10 to 70.
    GrowObjekt(*circle, 20);
    EXPECT_EQ(circle->Outer, 110);
    EXPECT_EQ(circle->Inner, 70);

    auto track = InitTrack(25, LayerC1);
    GrowObjekt(*track, 10);
    EXPECT_EQ(track->Width, 35);
    ShrinkObjekt(*track, 10);
    EXPECT_EQ(track->Width, 25);
    // A grow by zero pushes nothing onto GrowStack.
    GrowObjekt(*track, 0);
    EXPECT_TRUE(track->GrowStack.empty());
}

TEST(Objekt, GrowThenShrinkRestoresTurnedObjectsBitForBit)
{
    ObjektList objs;
    // Fractional coordinates and odd angles make the float results inexact, so the exact EXPECT_EQ
    // checks below demand the true prior values back.
    auto pad = InitPad({333.3f, -777.7f}, LayerC1, ShapeOctagonH, 20, 33.3f);
    for (auto& p : pad->Points)
        p = RotateAbout(p, {333.3f, -777.7f}, -37);
    objs.push_back(std::move(pad));
    objs.push_back(RotatedSmd({123.4f, -56.7f}, 150.3f, 61.1f, 17));
    // A grow of -7 would take Outer to 0.3 - 3.5 = -3.2, yet 0.3 and 0.1 must still come back
    // exactly.
    objs.push_back(InitCircle({1, 1}, 0.3f, 0.1f, LayerC1, 1));
    for (auto& o : objs) {
        const auto before = o->Points;
        const float outer = o->Outer, inner = o->Inner;
        for (int d : {13, -7}) {
            GrowObjekt(*o, d);
            ShrinkObjekt(*o, d);
            EXPECT_EQ(o->Points, before);
            EXPECT_EQ(o->Outer, outer);
            EXPECT_EQ(o->Inner, inner);
        }
        // nested: a shrink inside a grow
        GrowObjekt(*o, 10);
        // The shrink and grow by 4 nest inside the grow and shrink by 10, and the outer pair must
        // still restore the original points.
        ShrinkObjekt(*o, 4);
        GrowObjekt(*o, 4);
        ShrinkObjekt(*o, 10);
        EXPECT_EQ(o->Points, before);
        EXPECT_EQ(o->Outer, outer);
    }
}

TEST(Objekt, SetSmdSizeKeepsCentreAndRotation)
{
    auto smd = RotatedSmd({0, 0}, 100, 40, 45);
    // A size of -1 keeps the length at 100 and sets the width to 80. The pad stays centred at 0
    // with its first edge at 45 degrees.
    SetSmdSize(*smd, -1, 80);
    EXPECT_NEAR(PointDistance(smd->Points[0], smd->Points[1]), 100, 1e-3);
    EXPECT_NEAR(PointDistance(smd->Points[1], smd->Points[2]), 80, 1e-3);
    EXPECT_NEAR(PadCentre(*smd).X, 0, 1e-3);
    EXPECT_NEAR(VectorAngle(smd->Points[0], smd->Points[1]) * 180 / std::numbers::pi, 45, 1e-3);
    EXPECT_NEAR(smd->Outer, 100, 1e-3);
    EXPECT_EQ(smd->Inner, 80);
}

TEST(Objekt, MoveObjektPerKind)
{
    auto smd = InitSmdPad({10, 10}, 20, LayerC1, 20);
    MoveObjekt(*smd, 5, -5);
    EXPECT_EQ(smd->X, 10); // the creation centre is not kept up to date
    EXPECT_EQ(PadCentre(*smd), (TPunkt{15, 5}));

    TObjekt legacy;
    legacy.Kind = KindLegacyFontText;
    legacy.X = 1;
    legacy.Y = 2;
    legacy.Outer = 3;
    legacy.Inner = 4;
    // For legacy font text, Outer and Inner move with X and Y as a second coordinate pair: 3 + 10
    // = 13 and 4 + 20 = 24.
    MoveObjekt(legacy, 10, 20);
    EXPECT_EQ(legacy.Outer, 13);
    EXPECT_EQ(legacy.Inner, 24);

    auto text = InitText({0, 0}, "A", false, false, LayerS1, 1, 1, 100, 0);
    auto stroke = InitTrack(10, LayerS1);
    AddPoint(*stroke, {0, 0});
    AddPoint(*stroke, {5, 5});
    text->SubObjects.push_back(std::move(stroke));
    // The text moves every stroke in SubObjects as well, so (5, 5) becomes (6, 6).
    MoveObjekt(*text, 1, 1);
    EXPECT_EQ(text->X, 1);
    EXPECT_EQ(text->SubObjects[0]->Points[1], (TPunkt{6, 6}));
}

TEST(Objekt, NextGroupIdUsesTheOutermostIds)
{
    ObjektList list;
    EXPECT_EQ(NextGroupId(list), 1);
    for (auto ids : {std::vector<int32_t>{3}, {3, 7}, {}}) {
        auto o = InitTrack(10, LayerC1);
        o->Groups = ids;
        list.push_back(std::move(o));
    }
    // The result is one past the highest id in these lists, 7 + 1 = 8; an empty Groups list adds
    // nothing.
    EXPECT_EQ(NextGroupId(list), 8);
}

TEST(Objekt, CopyListRemapsOnlyCopiedConnections)
{
    ObjektList board;
    for (int i = 0; i < 3; ++i)
        board.push_back(InitPad({float(i * 100), 0}, LayerC1, ShapeRound, 20, 40));
    TObjekt *a = board[0].get(), *b = board[1].get(), *c = board[2].get();
    a->Connections = {b, c};
    b->Connections = {a};
    c->Connections = {a};
    auto track = InitTrack(20, LayerC1);
    AddPoint(*track, {0, 0});
    AddPoint(*track, {200, 0});
    track->Autorouted = 1;
    track->RouteStart = a;
    track->RouteEnd = c;
    board.push_back(std::move(track));

    // copy A, B and the track only
    for (auto& o : board)
        o->Copied = 0;
    ObjektList clip;
    // Pad c at index 2 is left out, so references to it have nothing in the clip to map to.
    for (size_t i : {0u, 1u, 3u})
        clip.push_back(CopyObjekt(*board[i]));
    // Each clip reference to a copied source is redirected to its copy, and the others are
    // dropped. a keeps only b, and the track keeps its start but loses its end at c.
    RemapReferences(board, clip, 0);
    ASSERT_EQ(clip[0]->Connections.size(), 1u);
    EXPECT_EQ(clip[0]->Connections[0], clip[1].get());
    EXPECT_EQ(clip[1]->Connections[0], clip[0].get());
    EXPECT_EQ(clip[2]->RouteStart, clip[0].get());
    EXPECT_EQ(clip[2]->RouteEnd, nullptr);
    // the source keeps its references
    EXPECT_EQ(a->Connections.size(), 2u);

    ObjektList whole;
    // Copying the whole list remaps every reference into the new list and keeps Connections in
    // their order.
    CopyObjektList(board, whole);
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(whole[0]->Connections, (std::vector<TObjekt*>{whole[1].get(), whole[2].get()}));
    EXPECT_EQ(whole[3]->RouteEnd, whole[2].get());
}

TEST(Objekt, CopyIsDeepAndResetsViewState)
{
    auto text = InitText({0, 0}, "X", false, false, LayerS1, 1, 1, 100, 0);
    auto stroke = InitTrack(10, LayerS1);
    AddPoint(*stroke, {0, 0});
    text->SubObjects.push_back(std::move(stroke));
    text->Highlight = 1;
    text->Groups = {4, 9};
    text->Name = "label";
    text->RegionCache = QRegion(0, 0, 10, 10);
    // The copy is deep: it gets its own strokes, keeps Groups and Name, and drops Highlight and
    // the cached region.
    auto copy = CopyObjekt(*text);
    EXPECT_EQ(text->Copied, 1);
    EXPECT_EQ(copy->Highlight, 0);
    EXPECT_FALSE(copy->RegionCache.has_value());
    EXPECT_EQ(copy->Groups, text->Groups);
    EXPECT_EQ(copy->Name, "label");
    ASSERT_EQ(copy->SubObjects.size(), 1u);
    EXPECT_NE(copy->SubObjects[0].get(), text->SubObjects[0].get());
    auto zone = InitZone(10, LayerC1);
    zone->Closed = 0;
    // A copied zone comes out closed even though its source was open.
    EXPECT_EQ(CopyObjekt(*zone)->Closed, 1);
}

TEST(Objekt, NormaliseListRemovesBrokenObjectsAndDropsReferencesToThem)
{
    ObjektList list;
    list.push_back(InitTrack(10, LayerC1));               // no points: removed
    list.push_back(InitPad({0, 0}, 0, ShapeRound, 1, 2)); // layer 0: removed
    list.push_back(InitText({0, 0}, "A", false, false, LayerS1, 1, 1, 100, 0)); // no strokes
    list.push_back(InitCircle({0, 0}, 100, 120, LayerC1, 1));
    list.push_back(InitSmdPad({0, 0}, 10, LayerC1, 10));
    // The SMD pad refers to the layer-0 pad, which is about to be removed.
    list.back()->Connections = {list[1].get()};
    // Only the circle and the SMD pad survive. The circle given 100 and 120 comes back as 111 and
    // 109, one either side of the mean of 110.
    ASSERT_TRUE(NormaliseList(list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Outer, 111);
    EXPECT_EQ(list[0]->Inner, 109);
    EXPECT_TRUE(list[1]->Connections.empty());
    // A second pass finds nothing to remove.
    EXPECT_FALSE(NormaliseList(list));
}

TEST(Objekt, ThermalDefaultsOnlyForUninitialisedPads)
{
    auto pad = InitPad({0, 0}, LayerC1, ShapeRound, 1, 2);
    // InitPad already stored ThermalInitMagic, so the hand-set Spokes stay as they are.
    pad->Spokes = 1;
    ApplyThermalDefaults(*pad);
    EXPECT_EQ(pad->Spokes, 1);
    // A cleared marker makes the defaults overwrite Spokes and Param and then store the marker.
    pad->ThermalInit = 0;
    pad->Param = 250;
    ApplyThermalDefaults(*pad);
    EXPECT_EQ(pad->Spokes, 85);
    EXPECT_EQ(pad->Param, 100);
    EXPECT_EQ(pad->ThermalInit, ThermalInitMagic);
}
