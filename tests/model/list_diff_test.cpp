/*
 * Checks ChangedAreas, which compares an object list before and after an edit and returns either
 * rectangles to repaint or an Everything flag. Each case builds the same fixed list with Row,
 * copies it with CopyObjektList, changes only the copy, and compares the two. Covered then checks
 * that every position that must be repainted lies inside some returned rectangle, and that
 * untouched pads of the row lie in none. Later tests check that the rectangles include clearance
 * and thermal spokes, that too many changes give Everything, and that text strokes and group
 * membership count as changes.
 */
#include "model/list_diff.h"

#include "board_fixture.h"
#include "model/bounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace corvenna {
namespace {

using testing::AddPad;
using testing::Connect;

// Ten pads in a row, 1000 apart at y = 0 (index k at x = 1000 k), and a pair
// joined by a rubberband well away from the row: (0, 5000) and (1000, 5000).
ObjektList Row()
{
    ObjektList l;
    for (int k = 0; k < 10; ++k)
        AddPad(l, float(k * 1000), 0);
    TObjekt& a = AddPad(l, 0, 5000);
    TObjekt& b = AddPad(l, 1000, 5000);
    Connect(a, b);
    return l;
}

// Returns a second list for each case to change, leaving the original as the reference.
ObjektList Copy(ObjektList& l)
{
    ObjektList c;
    CopyObjektList(l, c);
    return c;
}

// Bounds are inclusive on all four sides, and Top is taken as the smaller y.
bool Covered(const TListChange& c, int x, int y)
{
    for (const TRect& r : c.Areas)
        if (r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom)
            return true;
    return false;
}

TEST(ListDiff, FindsExactlyWhatChanged)
{
    struct TCase {
        const char* Name;
        std::function<void(ObjektList&)> Change;
        // Each centre listed here must lie inside some area; a row pad whose centre is not listed
        // must lie in none.
        std::set<std::pair<int, int>> Changed; // centres (old and new) that must be repainted
    };
    const std::vector<TCase> cases = {
        {"nothing", [](ObjektList&) {}, {}},
        {"one moved", [](ObjektList& l) { MoveObjekt(*l[3], 300, 0); }, {{3000, 0}, {3300, 0}}},
        {"one deleted", [](ObjektList& l) { l.erase(l.begin() + 4); }, {{4000, 0}}},
        {"two deleted far apart",
         [](ObjektList& l) {
             l.erase(l.begin() + 6);
             l.erase(l.begin() + 1);
         },
         {{1000, 0}, {6000, 0}}},
        {"two deleted side by side", [](ObjektList& l) { l.erase(l.begin() + 2, l.begin() + 4); },
         {{2000, 0}, {3000, 0}}},
        {"one appended", [](ObjektList& l) { AddPad(l, 20000, 0); }, {{20000, 0}}},
        {"one inserted",
         [](ObjektList& l) { l.insert(l.begin() + 5, InitPad(TPunkt{5500, 0}, LayerC1, ShapeRound, 40, 80)); },
         {{5500, 0}}},
        {"one deleted and one appended",
         [](ObjektList& l) {
             l.erase(l.begin() + 2);
             AddPad(l, 20000, 0);
         },
         {{2000, 0}, {20000, 0}}},
        {"one selected", [](ObjektList& l) { l[8]->Selected = 1; }, {{8000, 0}}},
        // One of them is taken out and put back behind the other.
        {"two swapped", [](ObjektList& l) { std::swap(l[3], l[4]); }, {{3000, 0}}},
        {"one moved, another deleted",
         [](ObjektList& l) {
             MoveObjekt(*l[1], 0, 300);
             l.erase(l.begin() + 7);
         },
         {{1000, 0}, {1000, 300}, {7000, 0}}},
        // The band from the unmoved pad ends elsewhere now: both pads count.
        {"far end of a rubberband moved", [](ObjektList& l) { MoveObjekt(*l[11], 0, 300); },
         {{0, 5000}, {1000, 5000}, {1000, 5300}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ObjektList before = Row();
        ObjektList after = Copy(before);
        c.Change(after);
        // 100 is the limit passed to ChangedAreas; no case here reaches it, so Everything must
        // stay false.
        const TListChange change = ChangedAreas(before, after, TLayerState{}, 100);
        ASSERT_FALSE(change.Everything);
        for (const auto& [x, y] : c.Changed) {
            EXPECT_TRUE(Covered(change, x, y)) << x << "," << y;
        }
        // Only the ten row pads at y = 0 are checked for staying out of the areas; the rubberband
        // pair is checked only where a case lists it.
        for (int k = 0; k < 10; ++k) {
            if (!c.Changed.contains({k * 1000, 0})) {
                EXPECT_FALSE(Covered(change, k * 1000, 0)) << k;
            }
        }
        // With nothing changed, the result must hold no area at all, not just areas away from the
        // row.
        if (c.Changed.empty()) {
            EXPECT_TRUE(change.Areas.empty());
        }
    }
}

// The pad's clearance grows from 60 to 70 on copper C2 while that layer is active with AutoMasseOn
// set, so the bounds of both versions include the thermal spokes.
TEST(ListDiff, AreasTakeInClearanceThermalsAndTheWholeOutline)
{
    ObjektList before;
    TObjekt& pad = AddPad(before, 1000, 1000);
    pad.Clearance = 60;
    pad.OptionA = 1;
    pad.Layer = LayerC2;
    ObjektList after = Copy(before);
    after[0]->Clearance = 70;
    TLayerState plane;
    plane.ActiveLayer = LayerC2;
    plane.AutoMasseOn[LayerC2] = 1;
    const TListChange change = ChangedAreas(before, after, plane, 10);
    // The grown bounds of both versions, spokes included.
    for (const auto& o : {before[0].get(), after[0].get()}) {
        const TRect b = ObjectBounds(*o, &plane);
        EXPECT_TRUE(Covered(change, b.Left, b.Top) && Covered(change, b.Right, b.Bottom));
    }
    // 1000 + 80 + 70 + Round(80 / 1.5) = 1000 + 80 + 70 + 53 = 1203, a point to the right of the
    // pad centre on its row that must be covered.
    EXPECT_TRUE(Covered(change, 1000 + 80 + 70 + Round(80 / 1.5), 1000));
}

TEST(ListDiff, ManyChangesAskForEverything)
{
    ObjektList before = Row();
    ObjektList after = Copy(before);
    for (auto& o : after)
        MoveObjekt(*o, 10, 0);
    // Every one of the twelve objects moves by 10. A limit of 5 is exceeded and gives Everything;
    // a limit of 30 is not.
    EXPECT_TRUE(ChangedAreas(before, after, TLayerState{}, 5).Everything);
    EXPECT_FALSE(ChangedAreas(before, after, TLayerState{}, 30).Everything);
    // Everything deleted or everything new: as many as there were.
    EXPECT_TRUE(ChangedAreas(before, ObjektList{}, TLayerState{}, 5).Everything);
    // With an empty list before, the twelve new objects give fourteen areas.
    EXPECT_EQ(ChangedAreas(ObjektList{}, after, TLayerState{}, 30).Areas.size(), 12u + 2u);
}

TEST(ListDiff, TextStrokesAndGroupsCount)
{
    ObjektList before;
    // A text whose drawing is a sub-object stroke from (0, 0) to (100, 200); (50, 100) is that
    // stroke's midpoint.
    before.push_back(InitText(TPunkt{0, 0}, "A", false, false, LayerC1, 0, 20, 200, 0));
    auto stroke = InitTrack(20, LayerC1);
    AddPoint(*stroke, TPunkt{0, 0});
    AddPoint(*stroke, TPunkt{100, 200});
    before[0]->SubObjects.push_back(std::move(stroke));
    AddPad(before, 3000, 0);
    ObjektList after = Copy(before);
    // A fresh copy draws alike. After one stroke of the copy moves by 5, DrawnAlike is false, so
    // sub-objects take part in the comparison.
    EXPECT_TRUE(DrawnAlike(*before[0], *after[0]));
    // A stroke moved; a selected pad joined a group (it loses its handles).
    MoveObjekt(*after[0]->SubObjects[0], 5, 0);
    after[1]->Groups = {4};
    EXPECT_FALSE(DrawnAlike(*before[0], *after[0]));
    const TListChange change = ChangedAreas(before, after, TLayerState{}, 10);
    // Four areas: the text and the pad each give one, once before and once after.
    EXPECT_EQ(change.Areas.size(), 4u);
    EXPECT_TRUE(Covered(change, 50, 100));
    EXPECT_TRUE(Covered(change, 3000, 0));
}

} // namespace
} // namespace corvenna
