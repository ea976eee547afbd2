/*
 * Tests for copy, cut, paste, delete and step-and-repeat on a whole project. Each test builds a
 * board with the shared fixture's pads, connections and routed tracks, selects objects by index,
 * runs one operation and compares the list through Describe, ConnectionIndexes and RefIndex, so
 * references are checked as list indexes rather than pointers. The helpers below read positions
 * and group ids back out of index ranges of the list. Every test starts from FreshProject, whose
 * undo list is empty and whose Modified flag is false, so the number of undo steps an operation
 * adds can be counted exactly.
 */
#include "model/clipboard.h"

#include "board_fixture.h"
#include "model/groups.h"
#include "model/project.h"
#include "model/undo.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace corvenna {
namespace {

using testing::AddPad;
using testing::AddRoutedTrack;
using testing::Connect;
using testing::ConnectionIndexes;
using testing::Describe;
using testing::RefIndex;
using testing::SelectedIndexes;
using Positions = std::vector<std::pair<float, float>>;

// Clears the undo list that NewProject may leave and resets Modified, so a later count of 1 means
// exactly one step from the operation under test.
TProject FreshProject()
{
    TProject p;
    p.NewProject();
    p.Current().UndoList.clear();
    p.Modified = false;
    return p;
}

// Deselects everything first, so afterwards exactly the given indexes are selected.
void Select(ObjektList& l, const std::vector<int>& indexes)
{
    DeselectAll(l);
    for (int i : indexes)
        l[size_t(i)]->Selected = 1;
}

// Collects X and Y of every object from index `from` to the end of the list, whatever its kind, in
// list order.
Positions PadPositions(const ObjektList& l, size_t from = 0)
{
    Positions out;
    for (size_t i = from; i < l.size(); ++i)
        out.emplace_back(l[i]->X, l[i]->Y);
    return out;
}

// Union of every group id, inner and outer, held by the objects in the half-open range from..to.
std::set<int32_t> AllIds(const ObjektList& l, size_t from, size_t to)
{
    std::set<int32_t> out;
    for (size_t i = from; i < to; ++i)
        out.insert(l[i]->Groups.begin(), l[i]->Groups.end());
    return out;
}

// True when no id appears in both sets; an empty set is disjoint from any set.
bool Disjoint(const std::set<int32_t>& a, const std::set<int32_t>& b)
{
    for (int32_t id : a)
        if (b.count(id))
            return false;
    return true;
}

// Takes the last group id of each object in from..to, or 0 for an ungrouped object; a result of
// size one means the whole range sits in one outermost group, or none is grouped.
std::set<int32_t> OutermostIds(const ObjektList& l, size_t from, size_t to)
{
    std::set<int32_t> out;
    for (size_t i = from; i < to; ++i)
        out.insert(l[i]->Groups.empty() ? 0 : l[i]->Groups.back());
    return out;
}

// Only pad a, pad b and the track from a to c are selected, so the copy must keep the a-b
// connection and the track's start, and drop the link to c.
TEST(Clipboard, CopyKeepsOnlyConnectionsInsideTheSelection)
{
    TProject p = FreshProject();
    ObjektList& l = p.Objects();
    TObjekt& a = AddPad(l, 0, 0);
    TObjekt& b = AddPad(l, 500, 0);
    TObjekt& c = AddPad(l, 1000, 0);
    Connect(a, b);
    Connect(a, c);
    AddRoutedTrack(l, &a, &c);
    Select(l, {0, 1, 3});
    p.View.ActiveLayer = LayerS1;

    TClipboard clip;
    // The leftover pad proves that CopyToClipboard replaces the clipboard's contents instead of
    // appending to them.
    AddPad(clip.Objects, 9, 9); // the previous contents go
    CopyToClipboard(p, clip);
    ASSERT_EQ(clip.Objects.size(), 3u);
    EXPECT_EQ(clip.Layer, LayerS1);
    EXPECT_EQ(ConnectionIndexes(clip.Objects, *clip.Objects[0]), std::vector<int>{1});
    EXPECT_EQ(ConnectionIndexes(clip.Objects, *clip.Objects[1]), std::vector<int>{0});
    EXPECT_EQ(RefIndex(clip.Objects, clip.Objects[2]->RouteStart), 0);
    // The route end pointed at c, which stayed behind, so it becomes null (-1) rather than a
    // dangling outside reference (-2).
    EXPECT_EQ(RefIndex(clip.Objects, clip.Objects[2]->RouteEnd), -1);

    const auto board = Describe(l);
    // Pasted objects are appended after the four board objects and shifted by the given offset:
    // pad b at 500, 0 lands at 2500, -300, and the track's first point, pad a's centre at 0, 0,
    // lands at 2000, -300.
    const TPasteResult r = PasteClipboard(p, clip, 2000, -300);
    EXPECT_EQ(r.First, 4u);
    EXPECT_EQ(r.Count, 3u);
    EXPECT_EQ(ConnectionIndexes(l, *l[4]), std::vector<int>{5});
    EXPECT_EQ(ConnectionIndexes(l, *l[5]), std::vector<int>{4});
    EXPECT_EQ(RefIndex(l, l[6]->RouteStart), 4);
    EXPECT_EQ(RefIndex(l, l[6]->RouteEnd), -1);
    EXPECT_EQ(l[5]->X, 2500.0f);
    EXPECT_EQ(l[5]->Y, -300.0f);
    EXPECT_EQ(l[6]->Points[0], (TPunkt{2000, -300}));
    EXPECT_EQ(SelectedIndexes(l), (std::vector<int>{4, 5, 6}));

    // The board's own objects keep their connections.
    auto now = Describe(l);
    // The first four entries are the board as it was before the paste.
    now.resize(4);
    EXPECT_EQ(now, board);
}

// The board holds an outer group 1, a group 2 nested in it, and an ungrouped pad; two pastes of
// the same copy must each get a fresh outermost id, and inner ids apart from everything else.
TEST(Clipboard, EveryPasteIsAGroupOfItsOwn)
{
    TProject p = FreshProject();
    ObjektList& l = p.Objects();
    AddPad(l, 0, 0, {1});
    AddPad(l, 100, 0, {1, 2}); // a group nested in another on the board
    AddPad(l, 200, 0, {2});
    AddPad(l, 300, 0);
    Select(l, {0, 1, 2, 3});
    l[1]->OldGroup = 5;
    TClipboard clip;
    CopyToClipboard(p, clip);

    PasteClipboard(p, clip, 0, -1000);
    PasteClipboard(p, clip, 0, -2000);
    ASSERT_EQ(l.size(), 12u);
    const auto first = OutermostIds(l, 4, 8), second = OutermostIds(l, 8, 12), board = OutermostIds(l, 0, 4);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(*first.begin(), *second.begin());
    EXPECT_EQ(board.count(*first.begin()) + board.count(*second.begin()), 0u);
    // Inner groups stay apart too, or ungrouping would merge them with the board's.
    EXPECT_TRUE(Disjoint(AllIds(l, 0, 4), AllIds(l, 4, 8)));
    EXPECT_TRUE(Disjoint(AllIds(l, 4, 8), AllIds(l, 8, 12)));
    // OldGroup is reset to 0 on the pasted copy even though the source pad had 5.
    EXPECT_EQ(l[5]->OldGroup, 0);
    // The pasted copies keep their inner structure: 4 and 5 share an inner group.
    EXPECT_EQ(l[4]->Groups.size(), 2u);
    EXPECT_EQ(l[4]->Groups.front(), l[5]->Groups.front());

    DeselectAll(l);
    // Selecting a single member of the second paste selects all of indexes 8 to 11, the paste's
    // whole outermost group.
    SetSelected(l, 9, true, false);
    EXPECT_EQ(SelectedIndexes(l), (std::vector<int>{8, 9, 10, 11}));
}

TEST(Clipboard, PasteIsOneUndoStep)
{
    TProject p = FreshProject();
    ObjektList& l = p.Objects();
    Connect(AddPad(l, 0, 0), AddPad(l, 500, 0));
    Select(l, {0, 1});
    TClipboard clip;
    CopyToClipboard(p, clip);
    // Copying neither sets Modified nor adds an undo step, so the list stays as FreshProject left
    // it.
    EXPECT_FALSE(p.Modified); // copying changes nothing on the board
    const auto before = Describe(l);

    PasteClipboard(p, clip, 100, 100);
    EXPECT_TRUE(p.Modified);
    ASSERT_EQ(p.Current().UndoList.size(), 1u);
    const auto pasted = Describe(l);
    // Undo must remove both pasted pads and their connection, and Redo must bring back exactly the
    // same list, references included.
    ASSERT_TRUE(Undo(p));
    EXPECT_EQ(Describe(p.Objects()), before);
    ASSERT_TRUE(Redo(p));
    EXPECT_EQ(Describe(p.Objects()), pasted);

    TClipboard empty;
    // Pasting an empty clipboard reports no objects and adds no undo step, so the count stays at
    // the single paste step.
    EXPECT_EQ(PasteClipboard(p, empty, 0, 0).Count, 0u);
    EXPECT_EQ(p.Current().UndoList.size(), 1u);
}

// Pad a is referenced from both sides by b, one-sidedly by c, as the start of one routed track and
// as the end of the other; deleting it must clear all four references.
TEST(Clipboard, DeletingAPadClearsEveryReferenceToIt)
{
    TProject p = FreshProject();
    ObjektList& l = p.Objects();
    TObjekt& a = AddPad(l, 0, 0);
    TObjekt& b = AddPad(l, 500, 0);
    TObjekt& c = AddPad(l, 1000, 0);
    Connect(a, b);
    Connect(b, c);
    c.Connections.push_back(&a); // one-sided
    AddRoutedTrack(l, &a, &b);
    AddRoutedTrack(l, &c, &a);

    Select(l, {0});
    EXPECT_EQ(DeleteSelected(p), 1u);
    EXPECT_EQ(p.Current().UndoList.size(), 1u);
    // After the deletion the indexes shift by one: b is 0, c is 1, and the tracks a-b and c-a are
    // 2 and 3.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(ConnectionIndexes(l, *l[0]), std::vector<int>{1});
    EXPECT_EQ(ConnectionIndexes(l, *l[1]), std::vector<int>{0});
    EXPECT_EQ(RefIndex(l, l[2]->RouteStart), -1);
    EXPECT_EQ(RefIndex(l, l[2]->RouteEnd), 0);
    EXPECT_EQ(RefIndex(l, l[3]->RouteStart), 1);
    EXPECT_EQ(RefIndex(l, l[3]->RouteEnd), -1);

    // DeleteObjekt removes c directly, clearing b's link to it and the start of the track that
    // began at c, but unlike DeleteSelected it records nothing in the undo list.
    DeleteObjekt(l, 1);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_TRUE(l[0]->Connections.empty());
    EXPECT_EQ(RefIndex(l, l[2]->RouteStart), -1);
    EXPECT_EQ(p.Current().UndoList.size(), 1u); // no undo step of its own

    DeselectAll(l);
    // With nothing selected, DeleteSelected returns 0 and leaves the undo list unchanged.
    EXPECT_EQ(DeleteSelected(p), 0u);
    EXPECT_EQ(p.Current().UndoList.size(), 1u);
}

TEST(Clipboard, CutFillsTheClipboardAndEmptiesTheSelection)
{
    TProject p = FreshProject();
    ObjektList& l = p.Objects();
    AddPad(l, 0, 0);
    AddPad(l, 700, 0);
    Select(l, {1});
    TClipboard clip;
    // Cut returns the number of objects removed and leaves the pad, still at 700, in the
    // clipboard.
    EXPECT_EQ(CutSelected(p, clip), 1u);
    ASSERT_EQ(clip.Objects.size(), 1u);
    EXPECT_EQ(clip.Objects[0]->X, 700.0f);
    EXPECT_EQ(PadPositions(l), (Positions{{0, 0}}));
}

// A spacing of 5 and 4 yields steps of 500 and 400; columns go right along x, rows go down along
// negative y, and the six tiles replace the selected pad.
TEST(StepAndRepeat, TilesFillColumnsRightAndRowsDownAsOneGroup)
{
    TProject p = FreshProject();
    ObjektList& l = p.Objects();
    AddPad(l, 0, 0);
    AddPad(l, 5000, 5000); // not selected, stays first
    Select(l, {0});
    TClipboard clip;
    TStepRepeat v;
    v.dX = 5;
    v.dY = 4;
    v.Columns = 3;
    v.Rows = 2;

    ASSERT_TRUE(StepAndRepeat(p, clip, v));
    // The unselected pad ends up first, with the tiles after it starting at the original pad's own
    // position 0, 0.
    EXPECT_EQ(PadPositions(l), (Positions{{5000, 5000}, {0, 0}, {500, 0}, {1000, 0}, {0, -400}, {500, -400},
                                          {1000, -400}}));
    EXPECT_EQ(SelectedIndexes(l), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    // All six tiles share outermost id 1, while the unselected pad stays ungrouped.
    EXPECT_EQ(OutermostIds(l, 1, 7), std::set<int32_t>{1});
    EXPECT_TRUE(l[0]->Groups.empty());
    ASSERT_EQ(clip.Objects.size(), 1u);
    // The snapshot flag is cleared again once the operation ends, and the whole run, deletion and
    // pastes alike, is a single undo step.
    EXPECT_FALSE(p.SnapshotSuppressed);

    ASSERT_EQ(p.Current().UndoList.size(), 1u);
    ASSERT_TRUE(Undo(p));
    // Undo restores the original order too, with the selected pad back at index 0.
    EXPECT_EQ(PadPositions(p.Objects()), (Positions{{0, 0}, {5000, 5000}}));
}

// Without tiles, RowCount copies are stepped by the y spacing along both axes, 200 right and 200
// down each; the x spacing of 7 plays no part.
TEST(StepAndRepeat, RowStepsDiagonallyByTheYSpacing)
{
    TProject p = FreshProject();
    AddPad(p.Objects(), 0, 0);
    Select(p.Objects(), {0});
    TClipboard clip;
    TStepRepeat v;
    v.Tiles = false;
    v.dX = 7;
    v.dY = 2;
    v.RowCount = 3;
    ASSERT_TRUE(StepAndRepeat(p, clip, v));
    EXPECT_EQ(PadPositions(p.Objects()), (Positions{{0, 0}, {200, -200}, {400, -400}}));
}

TEST(StepAndRepeat, CopiesKeepTheirInnerGroupsAndConnectionsButLoseOutsideOnes)
{
    TProject p = FreshProject();
    ObjektList& l = p.Objects();
    TObjekt& out = AddPad(l, -1000, 0);
    TObjekt& a = AddPad(l, 0, 0);
    TObjekt& b = AddPad(l, 100, 0);
    Connect(a, b);
    Connect(a, out);
    Select(l, {1, 2});
    ASSERT_TRUE(GroupSelected(l));
    TClipboard clip;
    TStepRepeat v;
    v.Columns = 1;
    v.Rows = 3;
    ASSERT_TRUE(StepAndRepeat(p, clip, v));

    // The original pair is deleted and replaced by three copies, so the outside pad loses its
    // connection to a, and each copy keeps only its own a-b link.
    ASSERT_EQ(l.size(), 7u);
    EXPECT_TRUE(l[0]->Connections.empty());
    const auto outer = OutermostIds(l, 1, 7);
    ASSERT_EQ(outer.size(), 1u);
    std::set<int32_t> inner;
    for (size_t copy = 0; copy < 3; ++copy) {
        const size_t i = 1 + 2 * copy;
        EXPECT_EQ(ConnectionIndexes(l, *l[i]), std::vector<int>{int(i + 1)});
        EXPECT_EQ(ConnectionIndexes(l, *l[i + 1]), std::vector<int>{int(i)});
        ASSERT_EQ(l[i]->Groups.size(), 2u);
        EXPECT_EQ(l[i]->Groups, l[i + 1]->Groups);
        inner.insert(l[i]->Groups.front());
    }
    // Each copy gets its own inner group id, none equal to the shared outer id of the whole run.
    EXPECT_EQ(inner.size(), 3u);
    EXPECT_EQ(inner.count(*outer.begin()), 0u);
}

// Each case leaves nothing to copy: a single tile, zero columns, a count of one, or no selection;
// StepAndRepeat must return false and change neither the board, the undo list nor the clipboard.
TEST(StepAndRepeat, DoesNothingWithoutCopiesToMake)
{
    struct Case {
        bool tiles;
        int columns, rows, count;
        bool select;
    };
    const std::vector<Case> cases = {
        {true, 1, 1, 5, true},
        {true, 0, 3, 2, true}, // would delete the selection and paste nothing
        {false, 5, 5, 1, true},
        {true, 2, 2, 2, false},
    };
    for (const auto& c : cases) {
        TProject p = FreshProject();
        AddPad(p.Objects(), 0, 0);
        p.Objects()[0]->Selected = c.select;
        TClipboard clip;
        AddPad(clip.Objects, 1, 1);
        TStepRepeat v;
        v.Tiles = c.tiles;
        v.Columns = c.columns;
        v.Rows = c.rows;
        v.RowCount = c.count;
        EXPECT_FALSE(StepAndRepeat(p, clip, v));
        EXPECT_EQ(p.Objects().size(), 1u);
        EXPECT_TRUE(p.Current().UndoList.empty());
        EXPECT_EQ(clip.Objects[0]->X, 1.0f);
    }
}

} // namespace
} // namespace corvenna
