#pragma once
// Boards made to hurt the checking engines: a 500 mm board with zones whose
// outlines cross themselves all over it and a rubberband that cannot be
// routed, and a board with a pad far larger than any board under its
// ground plane. Each comes bare (a few objects) or on top of a synthetic
// board of the usual mix, so the cost of the trap and of the crowd add up.

#include "model/project.h"

#include <cstddef>

namespace corvenna::bench {

struct THostileOptions {
    size_t Objects = 0; // synthetic objects underneath (0: the trap alone)
};

// Rubberbands of the routing trap that cannot be routed on C1.
struct TTrapPads {
    int RingFrom = 0, RingTo = 0; // the second pad is shut in by a ring of copper
    int WallFrom = 0, WallTo = 0; // a track across the whole board parts the two
};

// A 500 x 500 mm board with the ground plane of C1 on: four self-crossing
// star zones on C1 spanning the board and two rubberbands without a way.
TTrapPads MakeRoutingTrap(TPlatine& board, const THostileOptions& options);

// The ground plane of C1 on, and a pad of Outer 5e7 (500 m) on C1 with a
// clearance, next to a few ordinary pads and tracks.
void MakeGiantPad(TPlatine& board, const THostileOptions& options);

// Two pads on C1 (with the usual clearance of new objects) and a rubberband
// in a free strip right of a synthetic board, a wall between them.
enum class TRouteCase {
    AroundTheWall, // a way round the end of the wall
    ShutIn,        // the second pad inside a ring of copper
    Parted,        // the wall runs across the whole board: the search covers it all
};
void MakeRoutableBoard(TPlatine& board, size_t objects, bool groundPlane, TRouteCase c, int& from, int& to);

// A project holding board as its only, current board.
void ProjectOf(TProject& p, TPlatine&& board);

} // namespace corvenna::bench
