#pragma once
// Snapshot undo and redo of the current board's object list.

#include "model/objekt.h"

namespace corvenna {

class TProject;

// Records the current object list before a change; sets Modified.
void TakeSnapshot(TProject& p);
// The same with a copy of the current list made beforehand (CopyObjektList,
// every object deselected), for work that copies the list off the GUI thread.
void TakeSnapshotOf(TProject& p, ObjektList snapshot);
// Swap the current list with the last undo (redo) snapshot; false when nothing happened.
bool Undo(TProject& p);
bool Redo(TProject& p);
bool CanUndo(const TProject& p);
bool CanRedo(const TProject& p);

} // namespace corvenna
