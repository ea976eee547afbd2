/*
 * Tests snapshot-based undo on the current board. TakeSnapshot stores the object list on UndoList
 * before a change; Undo and Redo exchange the live list with history entries, and the history is
 * capped at UndoDepth + 1. The tests check that selection is not restored, that TrackInProgress
 * blocks both directions, that each board keeps its own redo list, that references and groups are
 * rebuilt, and that SnapshotSuppressed records nothing.
 */
#include "model/undo.h"

#include "board_fixture.h"
#include "model/project.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

using testing::AddPad;
using testing::AddRoutedTrack;
using testing::Connect;
using testing::Describe;

// A project whose current board has an empty history.
TProject FreshProject()
{
    TProject p;
    p.NewProject();
    // Becoming current can leave a snapshot, so the history is emptied and counts start at zero.
    p.Current().UndoList.clear();
    return p;
}

// One editing command: snapshot, then a change.
void AddPadCommand(TProject& p, float x)
{
    // The snapshot comes first, so undo returns to the list as it was before the pad.
    TakeSnapshot(p);
    AddPad(p.Objects(), x, 0);
}

TEST(Undo, HistoryHoldsDepthPlusOneSnapshots)
{
    TProject p = FreshProject();
    p.UndoDepth = 2;
    for (int i = 0; i < 3; ++i)
        AddPadCommand(p, float(i));
    ASSERT_EQ(p.Current().UndoList.size(), 3u);
    // With depth 2 three entries stay; the oldest is the empty list from before the first pad.
    EXPECT_TRUE(p.Current().UndoList.front().empty());

    AddPadCommand(p, 3);
    ASSERT_EQ(p.Current().UndoList.size(), 3u);
    EXPECT_EQ(p.Current().UndoList.front().size(), 1u); // the oldest went

    // A smaller depth trims the history at the next snapshot.
    p.UndoDepth = 0;
    // Depth 0 keeps one entry: the four pads present before this command.
    AddPadCommand(p, 4);
    ASSERT_EQ(p.Current().UndoList.size(), 1u);
    EXPECT_EQ(p.Current().UndoList.front().size(), 4u);
}

TEST(Undo, UndoAfterLoadingRestoresTheLoadedBoardOnce)
{
    // As a file load does: fresh boards with their objects, then one becomes current.
    TProject p;
    for (int i = 0; i < 2; ++i) {
        p.Boards.push_back(std::make_unique<TBoard>());
        AddPad(p.Boards.back()->Record.Objects, 10, float(i));
    }
    // Becoming current takes the only snapshot, so one undo brings back the loaded objects and a
    // second finds nothing.
    p.SwitchBoard(1);
    p.Modified = false;
    const auto loaded = Describe(p.Objects());

    EXPECT_TRUE(Undo(p));
    EXPECT_EQ(Describe(p.Objects()), loaded);
    EXPECT_EQ(p.Current().RedoList.size(), 1u);
    EXPECT_FALSE(Undo(p));
    EXPECT_FALSE(p.Modified); // undo and redo leave it alone
    EXPECT_TRUE(Redo(p));
    EXPECT_FALSE(p.Modified);
}

TEST(Undo, UndoRedoSwapTheListAndANewChangeEmptiesRedo)
{
    TProject p = FreshProject();
    AddPadCommand(p, 1);
    AddPadCommand(p, 2);
    p.Objects()[0]->Selected = 1;

    ASSERT_TRUE(Undo(p));
    ASSERT_EQ(p.Objects().size(), 1u);
    EXPECT_EQ(p.Objects()[0]->Selected, 0); // the selection is not part of the history
    ASSERT_TRUE(Redo(p));
    EXPECT_EQ(p.Objects().size(), 2u);
    ASSERT_TRUE(Undo(p));
    EXPECT_TRUE(CanRedo(p));

    // A new command after an undo empties the redo list.
    AddPadCommand(p, 3);
    EXPECT_FALSE(CanRedo(p));
    EXPECT_FALSE(Redo(p));
}

TEST(Undo, NothingHappensWhileATrackIsDrawn)
{
    TProject p = FreshProject();
    AddPadCommand(p, 1);
    AddPadCommand(p, 2);
    ASSERT_TRUE(Undo(p));
    // While a track is being drawn, both directions refuse and leave the list and both histories
    // untouched.
    p.TrackInProgress = true;
    EXPECT_FALSE(Undo(p));
    EXPECT_FALSE(Redo(p));
    EXPECT_EQ(p.Objects().size(), 1u);
    EXPECT_EQ(p.Current().UndoList.size(), 1u);
    EXPECT_EQ(p.Current().RedoList.size(), 1u);
}

TEST(Undo, EveryBoardKeepsItsOwnRedoList)
{
    TProject p = FreshProject();
    AddPadCommand(p, 1);
    ASSERT_TRUE(Undo(p));
    p.NewBoard("B");
    // B has its own empty redo list, so A's undone pad cannot be redone here.
    EXPECT_FALSE(Redo(p));
    EXPECT_TRUE(p.Objects().empty());
    p.SwitchBoard(0);
    EXPECT_FALSE(CanRedo(p)); // becoming current took a snapshot
    EXPECT_TRUE(p.Objects().empty());
}

TEST(Undo, SnapshotsReproduceReferencesGroupsAndOrder)
{
    TProject p = FreshProject();
    ObjektList& l = p.Objects();
    TObjekt& a = AddPad(l, 0, 0, {1, 2});
    TObjekt& b = AddPad(l, 300, 0, {2});
    TObjekt& c = AddPad(l, 600, 0);
    Connect(a, b);
    Connect(a, c);
    AddRoutedTrack(l, &c, &a);
    const auto before = Describe(l);

    // The snapshot must rebuild connections, groups, route ends and order, because the live list
    // is then cut and stripped of references.
    TakeSnapshot(p);
    l.erase(l.begin());
    for (auto& o : l) {
        o->Connections.clear();
        o->RouteStart = o->RouteEnd = nullptr;
    }
    ASSERT_TRUE(Undo(p));
    EXPECT_EQ(Describe(p.Objects()), before);
    ASSERT_TRUE(Redo(p));
    ASSERT_TRUE(Undo(p));
    EXPECT_EQ(Describe(p.Objects()), before);
}

TEST(Undo, SuppressedSnapshotsRecordNothing)
{
    TProject p = FreshProject();
    p.Modified = false;
    p.SnapshotSuppressed = true;
    // A suppressed snapshot neither records anything nor sets Modified.
    TakeSnapshot(p);
    EXPECT_TRUE(p.Current().UndoList.empty());
    EXPECT_FALSE(p.Modified);
    p.SnapshotSuppressed = false;
    TakeSnapshot(p);
    EXPECT_EQ(p.Current().UndoList.size(), 1u);
    EXPECT_TRUE(p.Modified);
}

} // namespace
} // namespace corvenna
