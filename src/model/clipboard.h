#pragma once
// The program's own clipboard, deletion with reference clean-up, and the
// step-and-repeat copy of the selection.

#include "model/objekt.h"

#include <cstddef>
#include <functional>

namespace corvenna {

class TProject;

// One object list for the whole program; its connections and route ends point
// inside it, so it can be pasted into any board.
struct TClipboard {
    ObjektList Objects;
    int Layer = LayerC2; // the active layer at the time of the last copy

    bool Empty() const { return Objects.empty(); }
};

// Replaces the clipboard with copies of the selected objects of the current
// board; references to objects left behind are dropped.
void CopyToClipboard(TProject& p, TClipboard& clip);

// Where a paste put its objects in the board list: [First, First + Count).
struct TPasteResult {
    size_t First = 0;
    size_t Count = 0;
};

// Appends the clipboard moved by (dx, dy) to the current board as one undo
// step; the pasted objects end up selected as one group, with their group ids
// kept apart from every group already on the board.
TPasteResult PasteClipboard(TProject& p, TClipboard& clip, float dx, float dy);

// Removes every reference to o held by the objects of list (rubberband
// connections, route ends) and empties o's own connections.
void DisconnectObjekt(ObjektList& list, TObjekt& o);
// Disconnects and removes one object, without an undo step.
void DeleteObjekt(ObjektList& list, size_t index);
// Removes every object the predicate dooms, with the references to them,
// without an undo step; returns how many went.
size_t RemoveObjekte(ObjektList& list, const std::function<bool(const TObjekt&)>& doomed);
// Deletes the selected objects of the current board as one undo step;
// returns how many went.
size_t DeleteSelected(TProject& p);
// Copy to the clipboard, then delete: the cut command.
size_t CutSelected(TProject& p, TClipboard& clip);

// The values of the tiles dialog.
struct TStepRepeat {
    double dX = 10.0; // mm, -299.99 .. 299.99
    double dY = 10.0; // mm
    int Columns = 2;  // tiles, 1 .. 99
    int Rows = 2;     // tiles, 1 .. 99
    int RowCount = 2; // row, 1 .. 99
    bool Tiles = true;
};

// Replaces the selection by copies in a grid of tiles or a diagonal row, the
// copies grouped together; one undo step. The clipboard holds the selection
// afterwards. False when nothing was done.
bool StepAndRepeat(TProject& p, TClipboard& clip, const TStepRepeat& v);

} // namespace corvenna
