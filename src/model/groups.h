#pragma once
// Selection with the group rule, grouping and group-id compaction.

#include "model/objekt.h"

#include <vector>

namespace corvenna {

class TProject;

// Renumbers the group ids of a list so that no id between 1 and the largest is unused.
void CompactGroupIds(ObjektList& list);
// True when the selected objects do not already form one group: some selected
// object's outermost id differs from the first's, or two of them are loose.
bool NeedsGrouping(const ObjektList& list);
// Wraps the selected objects in a new outermost group unless they already form one.
// Returns true when a group was made.
bool GroupSelected(ObjektList& list);
// Removes the outermost group id of every selected object; true if anything changed.
bool UngroupSelected(ObjektList& list);
// Selects or deselects one object; unless alt is held, its whole outermost group follows.
// Objects whose state changed are appended to changed when given.
void SetSelected(ObjektList& list, size_t index, bool value, bool altHeld,
                 std::vector<TObjekt*>* changed = nullptr);
void DeselectAll(ObjektList& list);
// The group and ungroup commands on the current board: one undo step each,
// taken only when the command changes something. True when it did.
bool GroupCommand(TProject& p);
bool UngroupCommand(TProject& p);
int SelectedCount(const ObjektList& list);

} // namespace corvenna
