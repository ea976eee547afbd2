/*
 * Tests rubberband editing and clearing, and the ground-plane and clearance commands. ProjectWith
 * moves a test board into a new project with an empty undo list, so each test can count exactly
 * the undo states its own commands push. The toggle, clear and clearance commands are checked for
 * the undo states they add and for what Undo restores. ClearConnections is checked against
 * hand-built cases and against a NetOf search from every pad of a random board. Rubberbands are
 * held in each object's Connections list as pointers to the partner objects.
 */
#include "check/rubberbands.h"

#include "check/connectivity.h"
#include "check/ground_plane.h"
#include "check_boards.h"
#include "model/clipboard.h"
#include "model/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace corvenna {
namespace {

using checktest::TBoard;

// The undo list and Modified are cleared after the objects are installed, so every test starts
// from zero undo states.
TProject ProjectWith(TBoard&& b)
{
    TProject p;
    p.NewProject();
    p.Objects() = std::move(b.Objects);
    p.View = b.Settings;
    p.Current().UndoList.clear();
    p.Modified = false;
    return p;
}

TEST(Rubberbands, ConnectToolTogglesWithOneUndoStateEach)
{
    TBoard b;
    const int a = b.Pad(100, -100, 20, 50);
    const int s = b.Smd(900, -900, 100, 60);
    const int t = b.Track({{0, 0}, {10, 0}}, 10);
    TProject p = ProjectWith(std::move(b));
    TObjekt& pa = *p.Objects()[size_t(a)];
    TObjekt& ps = *p.Objects()[size_t(s)];

    EXPECT_FALSE(HasRubberbands(p.Objects()));
    // Toggling a pair that has no rubberband adds one and pushes one undo state. Toggling again as
    // (s, a) removes it from both pads, so the pair is treated as unordered.
    ASSERT_TRUE(ToggleRubberband(p, a, s));
    EXPECT_TRUE(HasRubberband(pa, ps));
    EXPECT_TRUE(HasRubberbands(p.Objects()));
    EXPECT_EQ(p.Current().UndoList.size(), 1u);
    ASSERT_TRUE(ToggleRubberband(p, s, a));
    EXPECT_TRUE(pa.Connections.empty());
    EXPECT_TRUE(ps.Connections.empty());
    EXPECT_EQ(p.Current().UndoList.size(), 2u);

    // A pad paired with itself, or a pad paired with a track, is refused and pushes no undo state,
    // so the count stays at 2.
    EXPECT_FALSE(ToggleRubberband(p, a, a));
    EXPECT_FALSE(ToggleRubberband(p, a, t));
    EXPECT_EQ(p.Current().UndoList.size(), 2u);

    // Undo returns to the state before the second toggle, so the rubberband is present again when
    // read back through the project's current objects.
    ASSERT_TRUE(Undo(p));
    const ObjektList& now = p.Objects();
    EXPECT_TRUE(HasRubberband(*now[size_t(a)], *now[size_t(s)]));
}

// In each case, build leaves pads at indices 0 and 1, and removed is how many of the two
// rubberbands ClearConnections should drop: 0 or 1.
struct TClearCase {
    std::string name;
    void (*build)(TBoard&); // pads 0 and 1 get a rubberband
    int removed;
};

const TClearCase kClear[] = {
    {"pads joined by a track",
     [](TBoard& b) {
         b.Pad(100, -500, 20, 50);
         b.Pad(900, -500, 20, 50);
         b.Track({{100, -500}, {900, -500}}, 30);
     },
     1},
    {"pads not joined",
     [](TBoard& b) {
         b.Pad(100, -500, 20, 50);
         b.Pad(900, -500, 20, 50);
         b.Track({{100, -500}, {500, -500}}, 30);
     },
     0},
    {"pads on the same plane piece",
     [](TBoard& b) {
         // There is no track in this case, so the two pads can only be joined through the C1 plane
         // they both lie on.
         b.Plane(LayerC1);
         b.Pad(100, -500, 20, 50);
         b.Pad(1900, -1500, 20, 50);
     },
     1},
    {"pads on C1 and C2 joined through a via",
     [](TBoard& b) {
         b.Pad(100, -500, 20, 50, LayerC1);
         b.Smd(900, -900, 100, 60, LayerC2);
         b.Track({{100, -500}, {500, -500}}, 30, LayerC1);
         // The pad placed with true at the junction of the two tracks serves as the via between
         // the C1 track and the C2 track.
         b.Pad(500, -500, 15, 40, LayerC1, true);
         b.Track({{500, -500}, {900, -900}}, 30, LayerC2);
     },
     1},
};

TEST(Rubberbands, ClearRemovesOnlyThoseJoinedByCopper)
{
    for (const auto& c : kClear) {
        TBoard b;
        c.build(b);
        // A second rubberband that stays in every case: pad 0 to a lone pad.
        const int lone = b.Pad(1500, -100, 20, 50, LayerC2);
        AddRubberband(*b.Objects[0], *b.Objects[1]);
        AddRubberband(*b.Objects[0], *b.Objects[size_t(lone)]);
        TProject p = ProjectWith(std::move(b));
        // Remaining is 2 - removed because the rubberband to the lone pad is never removed.
        const auto r = ClearConnections(p);
        EXPECT_EQ(r.Removed, c.removed) << c.name;
        EXPECT_EQ(r.Remaining, 2 - c.removed) << c.name;
        EXPECT_EQ(HasRubberband(*p.Objects()[0], *p.Objects()[1]), c.removed == 0) << c.name;
        // The whole command pushes a single undo state even when it removes nothing. Afterwards
        // every object is deselected and has no cached region.
        EXPECT_EQ(p.Current().UndoList.size(), 1u);
        for (const auto& o : p.Objects()) {
            EXPECT_FALSE(o->Selected);
            EXPECT_FALSE(o->RegionCache.has_value());
        }
    }
}

TEST(Rubberbands, ClearMatchesAFreshSearchFromEveryPad)
{
    checktest::TBoard b = checktest::RandomBoard(31, 500, 8000);
    b.Plane(LayerC1);
    std::vector<int> pads;
    for (size_t i = 0; i < b.Objects.size(); ++i)
        if (b.Objects[i]->IsPadLike())
            pads.push_back(int(i));
    // The 120 pairs are drawn with replacement, so repeated pairs and same-pad picks can occur.
    std::mt19937 rng(2);
    for (int k = 0; k < 120; ++k)
        AddRubberband(*b.Objects[size_t(pads[rng() % pads.size()])], *b.Objects[size_t(pads[rng() % pads.size()])]);
    // pads[3] is made a keep-out before the expected lists are computed, so NetOf and
    // ClearConnections both see the same board.
    b.Objects[size_t(pads[3])]->KeepOut = 1;
    // What the command must leave: per pad, the partners not on its net.
    std::vector<std::vector<TObjekt*>> expected(b.Objects.size());
    // binary_search assumes the net returned by NetOf is sorted ascending by object index.
    for (int p : pads) {
        const auto net = NetOf(b.Objects, b.Settings, p);
        for (TObjekt* q : b.Objects[size_t(p)]->Connections)
            if (!std::binary_search(net.begin(), net.end(), IndexOf(b.Objects, q)))
                expected[size_t(p)].push_back(q);
    }
    // This overload takes a bare list and settings, not a project. The surviving partners are
    // compared in order, so clearing must keep their original order.
    ClearConnections(b.Objects, b.Settings);
    for (int p : pads)
        EXPECT_EQ(b.Objects[size_t(p)]->Connections, expected[size_t(p)]) << "pad " << p;
}

TEST(Rubberbands, ClearMessage)
{
    // The second argument picks the language: 0 gives the German text and 1 the English, and the
    // two lines are separated by '\r'.
    EXPECT_EQ(ClearConnectionsMessage({1, 0}, 0),
              "Es konnten 1 Luftlinien entfernt werden.\rEs verbleiben noch 0 Luftlinien");
    EXPECT_EQ(ClearConnectionsMessage({3, 12}, 1), "3 rubberbands could be removed.\r12 rubberbands remain");
}

TEST(Rubberbands, DeletingAPadTakesItsRubberbandsAlong)
{
    TBoard b;
    b.Pad(100, -100, 20, 50);
    b.Pad(900, -900, 20, 50);
    AddRubberband(*b.Objects[0], *b.Objects[1]);
    DeleteObjekt(b.Objects, 0);
    EXPECT_FALSE(HasRubberbands(b.Objects));
}

TEST(GroundPlane, SwitchesAndClearanceCommand)
{
    TBoard b;
    b.Pad(100, -100, 20, 50);
    b.Track({{0, 0}, {10, 0}}, 10);
    b.Zone({{0, 0}, {100, 0}, {100, -100}}, 10, LayerC1, true);
    b.Pad(500, -500, 20, 50);
    for (auto& o : b.Objects)
        o->Selected = 1;
    // The second pad is left unselected so the clearance command can be seen to skip it.
    b.Objects[3]->Selected = 0;
    TProject p = ProjectWith(std::move(b));

    EXPECT_EQ(GroundPlaneButtonLayer(LayerS1), 0);
    EXPECT_EQ(GroundPlaneButtonLayer(LayerI2), LayerI2);
    // With S1 active the menu toggle turns on the C1 plane, and with I1 active it turns on the C2
    // plane. The toggle also deselects the keep-out zone.
    p.View.ActiveLayer = LayerS1;
    EXPECT_TRUE(ToggleGroundPlaneFromMenu(p));
    EXPECT_TRUE(p.View.GroundPlaneOn(LayerC1));
    EXPECT_FALSE(p.Objects()[2]->Selected) << "keep-out areas are deselected";
    p.View.ActiveLayer = LayerI1;
    EXPECT_TRUE(ToggleGroundPlaneFromMenu(p));
    EXPECT_TRUE(p.View.GroundPlaneOn(LayerC2));
    EXPECT_FALSE(SetGroundPlane(p, LayerS2, true));

    // The zone is selected again so that three objects are selected. A value of 0.5 is stored as
    // 50 in each, which is the returned value.
    p.Objects()[2]->Selected = 1;
    EXPECT_EQ(ApplyClearanceToSelection(p, 0.5, true), 50);
    for (int i : {0, 1, 2})
        EXPECT_EQ(p.Objects()[size_t(i)]->Clearance, 50);
    EXPECT_EQ(p.Objects()[3]->Clearance, 0);
    // One Undo resets all three clearances, so the command is a single undo state.
    ASSERT_TRUE(Undo(p));
    for (const auto& o : p.Objects())
        EXPECT_EQ(o->Clearance, 0);

    // A zone made on S2 and turned into a keep-out area ends up on LayerC2.
    auto zone = InitZone(10, LayerS2);
    MakeKeepOutArea(*zone);
    EXPECT_TRUE(zone->KeepOut);
    EXPECT_EQ(zone->Layer, LayerC2);
}

} // namespace
} // namespace corvenna
