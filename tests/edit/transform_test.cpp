// Turning, mirroring, aligning and snapping objects and selections.

#include "edit/transform.h"
#include "edit/transform_selection.h"

#include "edit/text_place.h"
#include "model/bounds.h"
#include "model/vecmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace corvenna {
namespace {

// Builds a track of the given width on the given layer, C1 and 100 by default, appending the
// points in order, so Points[0] is the first point given.
ObjektPtr Track(std::initializer_list<TPunkt> pts, uint8_t layer = LayerC1, int32_t width = 100)
{
    auto t = InitTrack(width, layer);
    for (const TPunkt& p : pts)
        AddPoint(*t, p);
    return t;
}

// Builds a circle around c on LayerS1 and stores the start angle in Spokes and the end angle in
// Width, which is where the rotation and mirror tests read the arc angles back.
ObjektPtr Arc(TPunkt c, int start, int end)
{
    auto a = InitCircle(c, 300, 260, LayerS1, ShapeRound);
    a->Spokes = start;
    a->Width = end;
    return a;
}

// Moves the text by the difference between its own position and `at`, so it lands at `at` wherever
// MakeText first placed it.
ObjektPtr Text(const char* s, TPunkt at)
{
    TTextValues v;
    v.Text = s;
    auto t = MakeText(v, -1, LayerS1, 0);
    MoveObjekt(*t, at.X - t->X, at.Y - t->Y);
    return t;
}

// Compares both coordinates within tol, 0.01 by default, for results that pass through
// trigonometry.
void ExpectNear(TPunkt a, TPunkt b, float tol = 0.01f)
{
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
}

TEST(TurnPoint, ClockwiseOnTheScreenAndExactForQuarterTurns)
{
    // y points up: a clockwise quarter turn takes +x to -y.
    EXPECT_EQ(TurnPoint({110, 20}, {10, 20}, 90), (TPunkt{10, -80}));
    // A turn of -90 is counter-clockwise: the point 100 right of the centre ends up 100 above it,
    // at y 120, and 180 mirrors it to x -90; all of these must be exact, not merely close.
    EXPECT_EQ(TurnPoint({110, 20}, {10, 20}, -90), (TPunkt{10, 120}));
    EXPECT_EQ(TurnPoint({110, 20}, {10, 20}, 180), (TPunkt{-90, 20}));
    // A full turn must give back an off-grid point bit for bit, so whole quarter turns cannot lose
    // precision through sine and cosine.
    EXPECT_EQ(TurnPoint({12345.5f, -777}, {1000, -1000}, 360), (TPunkt{12345.5f, -777}));
    // At 45 degrees a point 100 from the centre lands at 100 times cos 45, about 70.7107, on both
    // axes, and y goes negative.
    ExpectNear(TurnPoint({100, 0}, {0, 0}, 45), TPunkt{70.7107f, -70.7107f});
    // The opposite of the counter-clockwise helper of the outlines.
    ExpectNear(TurnPoint({37, -12}, {5, 9}, 33), RotateAbout({37, -12}, {5, 9}, -33));
}

// Two eighth turns about 500, 0 must equal one quarter turn: the track's ends, 500 left and right
// of the centre, end 500 above and 500 below it, and the text's angle sums to 90.
TEST(RotateObjekt, TwoEighthTurnsMakeAQuarterForTracksAndTexts)
{
    auto track = Track({{0, 0}, {1000, 0}});
    auto text = Text("AB", {0, 0});
    for (int i = 0; i < 2; ++i) {
        RotateObjekt(*track, {500, 0}, 45);
        RotateObjekt(*text, {500, 0}, 45);
    }
    // The left end went up on the screen.
    ExpectNear(track->Points[0], {500, 500});
    ExpectNear(track->Points[1], {500, -500});
    EXPECT_EQ(text->Param, 90);
    // Turning a text by a fraction turns its angle by whole degrees (ties to even).
    RotateObjekt(*text, {0, 0}, 22.5);
    EXPECT_EQ(text->Param, 112);
    RotateObjekt(*text, {0, 0}, -200);
    EXPECT_EQ(text->Param, 272);
}

// Every stroke point of the turned text must equal the matching point of the unturned copy passed
// through TurnPoint with the same centre and angle.
TEST(RotateObjekt, TextStrokesTurnWithTheText)
{
    auto text = Text("Z1", {300, -400});
    auto copy = CopyObjekt(*text);
    RotateObjekt(*text, {-50, 70}, 33);
    ExpectNear({text->X, text->Y}, TurnPoint({300, -400}, {-50, 70}, 33));
    ASSERT_EQ(text->SubObjects.size(), copy->SubObjects.size());
    for (size_t s = 0; s < copy->SubObjects.size(); ++s)
        for (size_t k = 0; k < copy->SubObjects[s]->Points.size(); ++k)
            ExpectNear(text->SubObjects[s]->Points[k], TurnPoint(copy->SubObjects[s]->Points[k], {-50, 70}, 33));
}

// Each arc angle becomes the old angle minus the rounded turn, wrapped into 0..359: 10 minus 45
// gives 325, and 300 plus 90 gives 390, which wraps to 30; the centre itself moves as TurnPoint
// moves it.
TEST(RotateObjekt, ArcAnglesFallByTheRoundedAngleAndWrap)
{
    struct Case {
        int Start, End;
        double Angle;
        int NewStart, NewEnd;
    } cases[] = {
        {0, 90, 90, 270, 0},
        {10, 350, 45, 325, 305},
        {300, 20, -90, 30, 110}, // a negative turn never leaves 0..359
        {0, 0, 22.5, 338, 338},  // Round(22.5) is 22
    };
    for (const Case& c : cases) {
        auto a = Arc({1000, -1000}, c.Start, c.End);
        RotateObjekt(*a, {0, 0}, c.Angle);
        EXPECT_EQ(a->Spokes, c.NewStart) << c.Start << " " << c.Angle;
        EXPECT_EQ(a->Width, c.NewEnd) << c.End << " " << c.Angle;
        ExpectNear({a->X, a->Y}, TurnPoint({1000, -1000}, {0, 0}, c.Angle));
    }
}

// After one quarter turn the 20/40 rectangle is 120 wide and 200 tall, so it stands upright while
// still labelled ShapeRectH with a pad angle of 90.
TEST(RotateObjekt, ElongatedPadIsRelabelledWhenItStandsUpright)
{
    const TPunkt c{1000, -1000};
    auto pad = InitPad(c, LayerC1, ShapeRectH, 20, 40);
    RotateObjekt(*pad, c, 90);
    // Upright now, still labelled horizontal: its reference edge points down.
    EXPECT_EQ(pad->Shape, ShapeRectH);
    EXPECT_NEAR(PadAngle(*pad), 90, 1e-9);
    TRect b = ObjectBounds(*pad);
    EXPECT_EQ(b.Right - b.Left, 80 + 2 * 20);
    EXPECT_EQ(b.Bottom - b.Top, 160 + 2 * 20);

    const std::vector<TPunkt> before = pad->Points;
    // A second quarter turn relabels the pad ShapeRectV, rotates its point list by one entry and
    // then turns each point, and the box becomes 200 wide.
    RotateObjekt(*pad, c, 90);
    EXPECT_EQ(pad->Shape, ShapeRectV);
    // Relabelled first (list shifted by one), then turned.
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(pad->Points[k], TurnPoint(before[(k + 1) % 4], c, 90)) << k;
    b = ObjectBounds(*pad);
    EXPECT_EQ(b.Right - b.Left, 160 + 2 * 20);
    // The outline matches its label: rebuilding it from label and angle gives the same points.
    auto rebuilt = CopyObjekt(*pad);
    RebuildPadOutline(*rebuilt);
    for (size_t k = 0; k < 4; ++k)
        ExpectNear(rebuilt->Points[k], pad->Points[k]);
}

// Alternating turns of 37 and 90 degrees, seven in all, on every elongated shape must leave an
// outline that RebuildPadOutline reproduces from label and angle, point for point within 0.05.
TEST(RotateObjekt, EveryElongatedShapeKeepsAnOutlineThatMatchesItsLabel)
{
    for (uint8_t shape : {ShapeRoundedH, ShapeOctagonH, ShapeRectH, ShapeRoundedV, ShapeOctagonV, ShapeRectV}) {
        auto pad = InitPad({500, -500}, LayerC1, shape, 20, 50);
        for (int step = 0; step < 7; ++step) {
            RotateObjekt(*pad, {0, 0}, step % 2 ? 90 : 37);
            auto rebuilt = CopyObjekt(*pad);
            RebuildPadOutline(*rebuilt);
            ASSERT_EQ(rebuilt->Points.size(), pad->Points.size());
            for (size_t k = 0; k < pad->Points.size(); ++k)
                ExpectNear(rebuilt->Points[k], pad->Points[k], 0.05f);
        }
    }
}

// After an odd turn of 17.3 degrees the SMD pad must still have a 200 long side between points 0
// and 1 and a 100 long side between points 1 and 2, and its centre must move as TurnPoint moves
// it.
TEST(RotateObjekt, SmdPadTurnedByAnOddAngleKeepsItsSides)
{
    auto smd = InitSmdPad({2000, -700}, 200, LayerC1, 100);
    RotateObjekt(*smd, {0, 0}, 17.3);
    EXPECT_NEAR(PointDistance(smd->Points[0], smd->Points[1]), 200, 1e-3);
    EXPECT_NEAR(PointDistance(smd->Points[1], smd->Points[2]), 100, 1e-3);
    ExpectNear(PadCentre(*smd), TurnPoint({2000, -700}, {0, 0}, 17.3));
}

// A 45 degree turn still turns this text by a full quarter: the position and the Outer, Inner
// corner each map x, y to y, -x, and Spokes goes from 270 to 0, a quarter added and wrapped.
TEST(RotateObjekt, LegacyFontTextAlwaysTurnsAQuarter)
{
    TObjekt t;
    t.Kind = KindLegacyFontText;
    t.Layer = LayerS1;
    t.X = 100, t.Y = -100, t.Outer = 400, t.Inner = -160;
    t.Spokes = 270;
    RotateObjekt(t, {0, 0}, 45);
    EXPECT_EQ((TPunkt{t.X, t.Y}), (TPunkt{-100, -100}));
    EXPECT_EQ((TPunkt{t.Outer, t.Inner}), (TPunkt{-160, -400}));
    EXPECT_EQ(t.Spokes, 0);
}

// Mirroring across x 1500 moves the centre from 1000 to 2000 and maps the angles 0..90 to 180
// minus each, swapped, giving 90..180; mirroring across y maps them to 360 minus each, giving
// 270..0.
TEST(MirrorObjekt, ArcsKeepRunningCounterClockwise)
{
    auto h = Arc({1000, -1000}, 0, 90);
    MirrorObjektH(*h, 1500);
    EXPECT_EQ(h->Spokes, 90);
    EXPECT_EQ(h->Width, 180);
    EXPECT_EQ(h->X, 2000);
    auto v = Arc({1000, -1000}, 0, 90);
    MirrorObjektV(*v, -1200.25);
    EXPECT_EQ(v->Spokes, 270);
    EXPECT_EQ(v->Width, 0);
    // Twice the distance from -1000 to -1200.25 is -400.5, which rounds to -400.
    EXPECT_EQ(v->Y, -1000 - 400); // moved by Round(-200.25 x 2)
}

// One text turned to 30 degrees, one octagon pad and one SMD pad turned off the grid are each
// mirrored and mirrored back, first horizontally and then vertically.
TEST(MirrorObjekt, TwiceRestoresTextsPadsAndSmdPadsExactly)
{
    ObjektList objs;
    objs.push_back(Text("Mx", {333, -250}));
    objs.back()->Param = 30;
    objs.push_back(InitPad({250, -125}, LayerC1, ShapeOctagonH, 20, 40));
    objs.push_back(InitSmdPad({-75, 80}, 150, LayerC2, 60));
    RotateObjekt(*objs.back(), {0, 0}, 29);
    for (bool horizontal : {true, false}) {
        for (auto& o : objs) {
            auto copy = CopyObjekt(*o);
            horizontal ? MirrorObjektH(*o, 100) : MirrorObjektV(*o, -40.5);
            if (o->Kind == KindText) {
                // Mirroring sets the text's horizontal flag OptionA, or its vertical flag OptionB,
                // to 1 and its angle to 360 minus 30; across x 100 the text goes from 333 to -133,
                // and across y -40.5 from -250 to 169.
                EXPECT_EQ(horizontal ? o->OptionA : o->OptionB, 1);
                EXPECT_EQ(o->Param, 330);
                EXPECT_EQ(horizontal ? o->X : o->Y, horizontal ? 2 * 100 - 333 : -81 + 250);
            }
            horizontal ? MirrorObjektH(*o, 100) : MirrorObjektV(*o, -40.5);
            EXPECT_EQ(o->OptionA, copy->OptionA);
            EXPECT_EQ(o->OptionB, copy->OptionB);
            EXPECT_EQ(o->Param, copy->Param);
            EXPECT_EQ(o->X, copy->X);
            EXPECT_EQ(o->Y, copy->Y);
            // Off-grid points may come back a float step away; on-grid ones exactly.
            for (size_t k = 0; k < o->Points.size(); ++k)
                if (o->Kind == KindSmdPad)
                    ExpectNear(o->Points[k], copy->Points[k], 1e-3f);
                else
                    EXPECT_EQ(o->Points[k], copy->Points[k]);
            for (size_t s = 0; s < o->SubObjects.size(); ++s)
                EXPECT_EQ(o->SubObjects[s]->Points, copy->SubObjects[s]->Points);
        }
    }
}

// Mirroring about 0 negates X together with Outer horizontally, and Y together with Inner
// vertically.
TEST(MirrorObjekt, LegacyFontTextMirrorsPositionAndCorner)
{
    TObjekt t;
    t.Kind = KindLegacyFontText;
    t.X = 100, t.Y = -100, t.Outer = 400, t.Inner = -160;
    MirrorObjektH(t, 0);
    EXPECT_EQ(t.X, -100);
    EXPECT_EQ(t.Outer, -400);
    MirrorObjektV(t, 0);
    EXPECT_EQ(t.Y, 100);
    EXPECT_EQ(t.Inner, 160);
}

// C1 and C2 swap, as do S1 and S2, while I1, I2 and O stay on their own layer.
TEST(Layers, OtherSideAndSetOnLayer)
{
    const std::pair<uint8_t, uint8_t> sides[] = {{LayerC1, LayerC2}, {LayerC2, LayerC1}, {LayerS1, LayerS2},
                                                 {LayerS2, LayerS1}, {LayerI1, LayerI1}, {LayerI2, LayerI2},
                                                 {LayerO, LayerO}};
    for (auto [from, to] : sides)
        EXPECT_EQ(OtherSideLayer(from), to);
    auto zone = InitZone(20, LayerC1);
    zone->KeepOut = 1;
    // The keep-out flag survives a move to LayerI2 but is cleared on LayerS1.
    PutOnLayer(*zone, LayerI2);
    EXPECT_EQ(zone->KeepOut, 1);
    PutOnLayer(*zone, LayerS1);
    EXPECT_EQ(zone->Layer, LayerS1);
    EXPECT_EQ(zone->KeepOut, 0);
}

// ---------------------------------------------------------------- selections

ObjektList MixedList()
{
    // One object of each kind for the selection tests: a round pad at index 0, a track on C2, an
    // SMD pad at index 2, an arc, and a text turned by 13 degrees about its own position.
    ObjektList l;
    l.push_back(InitPad({1000, -1000}, LayerC1, ShapeRound, 30, 100));
    l.push_back(Track({{500, -2000}, {3500, -2000}}, LayerC2));
    l.push_back(InitSmdPad({3000, -1000}, 200, LayerC1, 100));
    l.push_back(Arc({2000, -2500}, 45, 200));
    l.push_back(Text("T9", {1200, -300}));
    RotateObjekt(*l.back(), {1200, -300}, 13);
    return l;
}

// Random lists from a fixed seed, so each run repeats: forty extra copies with clearances from 0
// to 49, random turns and random shifts; in each round a different two thirds of the objects is
// selected.
TEST(SelectionBox, EqualsTheUnionOfEveryOutline)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-5000, 5000);
    std::uniform_real_distribution<double> ang(-180, 180);
    for (int round = 0; round < 20; ++round) {
        ObjektList l = MixedList();
        for (int i = 0; i < 40; ++i) {
            auto o = CopyObjekt(*l[size_t(i) % 5]);
            o->Clearance = int32_t(i * 7 % 50);
            RotateObjekt(*o, {0, 0}, ang(rng));
            MoveObjekt(*o, pos(rng), pos(rng));
            l.push_back(std::move(o));
        }
        std::optional<TRect> brute;
        for (size_t i = 0; i < l.size(); ++i) {
            l[i]->Selected = (i + size_t(round)) % 3 != 0;
            if (!l[i]->Selected)
                continue;
            const auto b = OutlineBox(*l[i]);
            ASSERT_TRUE(b);
            brute = brute ? brute->United(*b) : *b;
        }
        // SelectionBox must equal the union of the OutlineBox of every selected object, which is
        // exactly what the loop builds.
        EXPECT_EQ(SelectionBox(l), brute);

        const double angle = ang(rng);
        const TPunkt c{pos(rng), pos(rng)};
        // RotatedSelectionBox must predict, before any change, the box that RotateSelection then
        // produces.
        const auto predicted = RotatedSelectionBox(l, angle, c);
        RotateSelection(l, angle, c);
        EXPECT_EQ(predicted, SelectionBox(l)) << angle;
    }
}

TEST(SelectionBox, CentreOfASinglePadIsThePadAndNothingSelectedGivesNothing)
{
    ObjektList l = MixedList();
    // MixedList selects nothing, so the box is empty.
    EXPECT_FALSE(SelectionBox(l));
    for (size_t i : {0u, 2u}) {
        for (auto& o : l)
            o->Selected = 0;
        l[i]->Selected = 1;
        EXPECT_EQ(BoxCentre(*SelectionBox(l)), PadCentre(*l[i]));
    }
    // Index 2 is still selected from the loop, so this box covers the pad, the track and the SMD
    // pad; the track's half width of 50 sets both x ends and the bottom, and the pad sets the top.
    l[0]->Selected = l[1]->Selected = 1;
    // Pad (900..1100), SMD pad (..3100) and the 100 wide track 500..3500 at y -2000.
    EXPECT_EQ(SelectionBox(l), (TRect{450, -2050, 3550, -900}));
    // Odd sums lose their half toward zero on both axes: 450 plus 3551 halves to 2000, and -2050
    // plus -901 halves to -1475.
    EXPECT_EQ(BoxCentre(TRect{450, -2050, 3551, -901}), (TPunkt{2000, -1475}));
}

// Selected: a lone pad spanning x 900..1100, y -1100..-900, and group 4, whose pad and track span
// x 1900..2700, y -1550..-900; each aligns as one box to the selection box, x 900..2700 by y
// -1550..-900.
TEST(AlignSelection, AGroupMovesAsOnePiece)
{
    ObjektList l;
    l.push_back(InitPad({1000, -1000}, LayerC1, ShapeRound, 30, 100)); // box 900..1100
    l.push_back(InitPad({2000, -1000}, LayerC1, ShapeRound, 30, 100)); // group, box 1900..2700
    l.push_back(Track({{2100, -1500}, {2650, -1500}}, LayerC1, 100));
    l.push_back(InitPad({1500, -3000}, LayerC1, ShapeSquare, 30, 50)); // 1450..1550, unselected
    for (size_t i : {1u, 2u})
        AddGroupId(*l[i], 4);
    for (size_t i : {0u, 1u, 2u})
        l[i]->Selected = 1;

    // For example, AlignHCentre puts each box's centre at x 1800: the pad moves from 1000 by 800,
    // and the group from 2300 by -500; on AlignTop both boxes already reach -900.
    struct Case {
        int Tag;
        TPunkt Pad, Group; // moves of the single pad and of the group
    } cases[] = {
        {AlignLeft, {0, 0}, {-1000, 0}},
        {AlignRight, {1600, 0}, {0, 0}},
        {AlignTop, {0, 0}, {0, 0}},
        {AlignBottom, {0, -450}, {0, 0}},
        {AlignHCentre, {800, 0}, {-500, 0}},
        {AlignVCentre, {0, -225}, {0, 0}},
    };
    // Every case aligns a fresh copy, so the moves do not pile up; the copy is reselected
    // explicitly.
    for (const Case& c : cases) {
        ObjektList w;
        CopyObjektList(l, w);
        for (size_t i = 0; i < 3; ++i)
            w[i]->Selected = 1;
        AlignSelection(w, c.Tag);
        EXPECT_EQ((TPunkt{w[0]->X, w[0]->Y}), (TPunkt{1000 + c.Pad.X, -1000 + c.Pad.Y})) << c.Tag;
        EXPECT_EQ((TPunkt{w[1]->X, w[1]->Y}), (TPunkt{2000 + c.Group.X, -1000 + c.Group.Y})) << c.Tag;
        EXPECT_EQ(w[2]->Points[0], (TPunkt{2100 + c.Group.X, -1500 + c.Group.Y})) << c.Tag;
        EXPECT_EQ(w[3]->X, 1500) << "unselected objects stay";
        // Mark must be 0 on every object afterwards.
        for (auto& o : w)
            EXPECT_EQ(o->Mark, 0);
    }
}

// The grid function rounds each coordinate to the nearest 100.
TEST(SnapSelectionToGrid, GroupsFollowTheirFirstPadAndLooseObjectsTheirOwnPoint)
{
    auto grid = [](TPunkt p) { return TPunkt{float(std::round(p.X / 100) * 100), float(std::round(p.Y / 100) * 100)}; };
    ObjektList l;
    l.push_back(Track({{130, -170}, {530, -170}}));                    // group 7, moved by its pad
    l.push_back(InitPad({1040, -1270}, LayerC1, ShapeRound, 30, 100)); // group 7
    l.push_back(Track({{1234, -2345}, {2000, -2000}}));               // loose
    l.push_back(Arc({333.3f, -444.4f}, 0, 90));                       // loose circle: set directly
    l.push_back(Arc({1010.4f, -990}, 0, 0));                          // group 9 without pads:
    l.push_back(Track({{1500, -1500}, {1600, -1500}}));               // offset rounded
    for (size_t i : {0u, 1u})
        AddGroupId(*l[i], 7);
    for (size_t i : {4u, 5u})
        AddGroupId(*l[i], 9);
    for (auto& o : l)
        o->Selected = 1;
    // Group 7 moves by its pad's offset, -40, -30, so the track goes to 90, -200; the loose track
    // moves by its first point's offset, -34, -45, so its second point goes to 1966, -1955.
    EXPECT_TRUE(SnapSelectionToGrid(l, grid));
    EXPECT_EQ((TPunkt{l[1]->X, l[1]->Y}), (TPunkt{1000, -1300}));
    EXPECT_EQ(l[0]->Points[0], (TPunkt{90, -200}));
    EXPECT_EQ(l[2]->Points[0], (TPunkt{1200, -2300}));
    EXPECT_EQ(l[2]->Points[1], (TPunkt{1966, -1955}));
    EXPECT_EQ((TPunkt{l[3]->X, l[3]->Y}), (TPunkt{300, -400}));
    // Group 9 has no pad, so the arc's offset to the grid, -10.4 and -10, is rounded to -10, -10
    // and applied to both the arc and the track.
    EXPECT_FLOAT_EQ(l[4]->X, 1010.4f - 10);
    EXPECT_EQ(l[4]->Y, -1000);
    EXPECT_EQ(l[5]->Points[0], (TPunkt{1490, -1510}));
    // On a second pass the arc's offset is -0.4, 0, which rounds to 0, 0; nothing moves and the
    // call returns false.
    EXPECT_FALSE(SnapSelectionToGrid(l, grid)) << "on the grid already";
}

// The pad at 1050, -1100 spans x 1000..1100 and y -1150..-1050, so it only touches the corner at
// 1000, -1050 and stays; of the five objects two go.
TEST(DeleteOutsideBoard, TouchingOrCrossingStaysReferencesGo)
{
    ObjektList l;
    l.push_back(Track({{-500, -100}, {100, -100}}));   // crosses the left edge
    l.push_back(Track({{-900, -100}, {-400, -100}}));  // beside the board
    l.push_back(InitPad({500, -500}, LayerC1, ShapeRound, 30, 100));
    l.push_back(InitPad({500, 300}, LayerC1, ShapeRound, 30, 100)); // reaches y 200 > 0: off
    l.push_back(InitPad({1050, -1100}, LayerC1, ShapeRound, 30, 50)); // touches the corner
    l[2]->Connections.push_back(l[3].get());
    l[3]->Connections.push_back(l[2].get());
    const TObjekt* kept[] = {l[0].get(), l[2].get(), l[4].get()};
    // The function returns the number of deleted objects, the survivors keep their order, and the
    // kept pad's connection to the deleted pad is removed.
    EXPECT_EQ(DeleteOutsideBoard(l, 1000, 1050), 2u);
    ASSERT_EQ(l.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(l[i].get(), kept[i]);
    EXPECT_TRUE(l[1]->Connections.empty());
}

// NameSelection trims the spaces and the tab and names both selected objects.
TEST(Names, NameTrimmedAndSelectExactly)
{
    ObjektList l = MixedList();
    l[0]->Selected = l[2]->Selected = 1;
    NameSelection(l, "  IC 1\t");
    EXPECT_EQ(l[0]->Name, "IC 1");
    EXPECT_EQ(FirstSelectedName(l), "IC 1");
    l[4]->Name = "ic 1";
    l[2]->Selected = 0;
    l[3]->Selected = 1;
    std::vector<TObjekt*> changed;
    // Matching is case-sensitive, so "ic 1" stays unselected; afterwards exactly the objects named
    // "IC 1" are selected, and `changed` lists in list order those whose state flipped: 2 newly
    // selected, 3 deselected, while 0 stays out.
    SelectByName(l, "IC 1", &changed);
    EXPECT_EQ(changed, (std::vector<TObjekt*>{l[2].get(), l[3].get()}));
    for (size_t i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i]->Selected, i == 0 || i == 2) << i;
    // A name of only spaces trims to the empty string and clears the name.
    NameSelection(l, "   ");
    EXPECT_EQ(l[0]->Name, "");
    EXPECT_EQ(FirstSelectedName(l), "");
}

} // namespace
} // namespace corvenna
