/*
 * Tests how objects are grouped, ungrouped and selected by group. Each object carries a Groups
 * vector that runs from the innermost id to the outermost id, so the last entry is the group that
 * acts on the object first. ListWithGroups builds a list with one pad per table entry. GroupsOf
 * reads the groups back in the same shape, so a before/after table compares directly. The
 * list-level functions are checked first, and then the project commands that wrap them with undo
 * and the Modified flag.
 */
#include "model/groups.h"

#include "board_fixture.h"
#include "model/project.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvenna {
namespace {

using testing::AddPad;
using testing::SelectedIndexes;
using Ids = std::vector<std::vector<int32_t>>;

// Each pad sits at the origin, and its entry becomes its Groups. A pad's list index therefore
// equals its position in ids, which is how the cases name objects.
ObjektList ListWithGroups(const Ids& ids)
{
    ObjektList l;
    for (const auto& g : ids)
        AddPad(l, 0, 0, g);
    return l;
}

Ids GroupsOf(const ObjektList& l)
{
    Ids out;
    for (const auto& o : l)
        out.push_back(o->Groups);
    return out;
}

// Selection is cleared first, so the result is exactly the given indexes.
void Select(ObjektList& l, const std::vector<int>& indexes)
{
    DeselectAll(l);
    for (int i : indexes)
        l[size_t(i)]->Selected = 1;
}

TEST(Groups, NextGroupIdFollowsTheLargestOutermostId)
{
    // Only each vector's last id counts. {3} gives 3, {3,7} gives 7 and {} gives nothing, so the
    // largest is 7 and the next id is 8. With no ids at all, or no objects, the next id is 1.
    EXPECT_EQ(NextGroupId(ListWithGroups({{3}, {3, 7}, {}})), 8);
    EXPECT_EQ(NextGroupId(ListWithGroups({{}, {}})), 1);
    EXPECT_EQ(NextGroupId(ObjektList{}), 1);
}

TEST(Groups, CompactionClosesGapsInOneScan)
{
    struct Case {
        Ids before, after;
    };
    // Ids stay unique and keep their order, but one call may leave gaps. In the first case, 1,4,7
    // becomes 1,2,5, and a second call would be needed to reach 1,2,3.
    const std::vector<Case> cases = {
        {{{1}, {4}, {7}}, {{1}, {2}, {5}}}, // the shift frees ids behind the scan
        {{{2, 5}, {5}, {9}}, {{1, 3}, {3}, {5}}},
        {{{1}, {1, 2}, {3}}, {{1}, {1, 2}, {3}}},
        {{{}, {}}, {{}, {}}},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh list.
        ObjektList l = ListWithGroups(c.before);
        CompactGroupIds(l);
        EXPECT_EQ(GroupsOf(l), c.after);
    }
}

TEST(Groups, GroupingWrapsOnlyWhatIsNotOneGroupYet)
{
    struct Case {
        Ids before;
        std::vector<int> selected;
        Ids after;
    };
    // A new id from NextGroupId is appended only to selected objects. In the fourth case the
    // largest outermost id is 2, so both objects get 3. Unselected objects and selections of fewer
    // than two objects are left alone.
    const std::vector<Case> cases = {
        {{{}, {}, {}}, {0, 2}, {{1}, {}, {1}}},
        {{{4}, {}}, {0, 1}, {{4, 5}, {5}}},            // the inner group stays inside
        {{{1, 2}, {2}, {3}}, {0, 1}, {{1, 2}, {2}, {3}}}, // already one group
        {{{1}, {2}}, {0, 1}, {{1, 3}, {2, 3}}},
        {{{}}, {0}, {{}}},                              // one object never needs a group
        {{{}, {}}, {}, {{}, {}}},
    };
    for (const auto& c : cases) {
        ObjektList l = ListWithGroups(c.before);
        Select(l, c.selected);
        // GroupSelected must report true exactly when some object's groups changed.
        EXPECT_EQ(GroupSelected(l), c.before != c.after);
        EXPECT_EQ(GroupsOf(l), c.after);
    }
}

TEST(Groups, SelectingFollowsTheOutermostGroupUnlessAltIsHeld)
{
    // a and b form group 1, nested in group 2 with c; d stands alone.
    ObjektList l = ListWithGroups({{1, 2}, {1, 2}, {2}, {}});
    std::vector<TObjekt*> changed;
    // The fourth argument is the alt flag. The last one collects each object whose state changed,
    // here the three group members.
    SetSelected(l, 0, true, false, &changed);
    EXPECT_EQ(SelectedIndexes(l), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(changed.size(), 3u);

    changed.clear();
    SetSelected(l, 1, true, false, &changed); // already selected: nothing happens
    EXPECT_TRUE(changed.empty());

    // With alt held, only object 2 is deselected, and 0 and 1 stay selected.
    SetSelected(l, 2, false, true);
    EXPECT_EQ(SelectedIndexes(l), (std::vector<int>{0, 1}));

    DeselectAll(l);
    SetSelected(l, 1, true, true);
    EXPECT_EQ(SelectedIndexes(l), std::vector<int>{1});

    // Ungrouping removes one level: the inner group is selectable on its own.
    Select(l, {0, 1, 2});
    // Ungrouping drops each selected object's outermost id. The 2 goes, and 0 and 1 still share
    // group 1.
    EXPECT_TRUE(UngroupSelected(l));
    EXPECT_EQ(GroupsOf(l), (Ids{{1}, {1}, {}, {}}));
    DeselectAll(l);
    SetSelected(l, 0, true, false);
    EXPECT_EQ(SelectedIndexes(l), (std::vector<int>{0, 1}));
}

TEST(Groups, CommandsTakeAnUndoStepOnlyWhenTheyChangeSomething)
{
    TProject p;
    p.NewProject();
    // The undo list is cleared after NewProject, so the counts below start at zero.
    p.Current().UndoList.clear();
    ObjektList& l = p.Objects();
    AddPad(l, 0, 0, {1});
    AddPad(l, 0, 0, {1});
    AddPad(l, 0, 0);
    Select(l, {0, 1});
    // Modified is reset so the test can tell whether a command sets it.
    p.Modified = false;

    // Objects 0 and 1 already form group 1, so nothing changes, and no undo step or modification
    // is recorded.
    EXPECT_FALSE(GroupCommand(p));
    EXPECT_FALSE(p.Modified);
    EXPECT_TRUE(p.Current().UndoList.empty());

    Select(l, {0, 1, 2});
    EXPECT_TRUE(GroupCommand(p));
    EXPECT_EQ(GroupsOf(l), (Ids{{1, 2}, {1, 2}, {2}}));
    EXPECT_EQ(p.Current().UndoList.size(), 1u);
    EXPECT_TRUE(p.Modified);

    // Each call removes one level, 2 and then 1. The third call finds no ids, returns false and
    // adds no undo step, which leaves three steps in all.
    EXPECT_TRUE(UngroupCommand(p));
    EXPECT_TRUE(UngroupCommand(p));
    EXPECT_EQ(GroupsOf(l), (Ids{{}, {}, {}}));
    EXPECT_FALSE(UngroupCommand(p));
    EXPECT_EQ(p.Current().UndoList.size(), 3u);
}

} // namespace
} // namespace corvenna
