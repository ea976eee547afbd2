#include "model/undo.h"

#include "model/project.h"

#include <algorithm>

namespace corvenna {

void TakeSnapshot(TProject& p)
{
    if (p.SnapshotSuppressed || !p.HasBoard())
        return;
    ObjektList snap;
    CopyObjektList(p.Objects(), snap);
    TakeSnapshotOf(p, std::move(snap));
}

void TakeSnapshotOf(TProject& p, ObjektList snap)
{
    if (p.SnapshotSuppressed || !p.HasBoard())
        return;
    TBoard& b = p.Current();
    // At most D + 1 snapshots; after the depth was lowered the surplus goes at once.
    const size_t depth = size_t(std::max(p.UndoDepth, 0));
    if (b.UndoList.size() > depth)
        b.UndoList.erase(b.UndoList.begin(), b.UndoList.end() - std::ptrdiff_t(depth));
    b.UndoList.push_back(std::move(snap));
    b.RedoList.clear();
    p.NotifyCommands();
    p.Modified = true;
}

static bool Swap(TProject& p, std::vector<ObjektList>& from, std::vector<ObjektList>& to)
{
    if (!p.HasBoard() || from.empty() || p.TrackInProgress)
        return false;
    // The lists trade places instead of being copied: the current list
    // becomes the other history's snapshot (deselected, as every snapshot
    // is) and the snapshot becomes the current list. The references of each
    // point inside itself, so both stay whole; undo of a large board costs
    // no copy at all.
    ObjektList& current = p.Objects();
    for (auto& o : current)
        o->Selected = 0;
    to.push_back(std::move(current));
    current = std::move(from.back());
    from.pop_back();
    p.NotifyCommands();
    return true;
}

bool Undo(TProject& p) { return p.HasBoard() && Swap(p, p.Current().UndoList, p.Current().RedoList); }
bool Redo(TProject& p) { return p.HasBoard() && Swap(p, p.Current().RedoList, p.Current().UndoList); }
bool CanUndo(const TProject& p) { return p.HasBoard() && !p.Current().UndoList.empty(); }
bool CanRedo(const TProject& p) { return p.HasBoard() && !p.Current().RedoList.empty(); }

} // namespace corvenna
