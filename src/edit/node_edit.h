#pragma once
// Reshaping one track, zone or arc node by node: the commands of the node
// menu and the angle rule of an arc's end handles. The callers take the undo
// snapshot and repaint; these only change the object.

#include "model/objekt.h"

namespace corvenna {

struct TViewport;

// A virtual node (the middle of segment i) is numbered VirtualNodeBase + i.
constexpr int VirtualNodeBase = 10000;
inline bool IsVirtualNode(int node) { return node >= VirtualNodeBase; }

// Removing a node would leave a track at least 2 and a zone at least 3 nodes.
bool CanRemoveNode(const TObjekt& o);
// An inner node of a track (neither the first nor the last).
bool CanSplitAt(const TObjekt& o, int node);

// Each returns false (and changes nothing) when the node does not exist or
// the command does not apply to it.
bool RemoveNode(TObjekt& o, int node);
// A node before `node`: halfway to the previous node, or 2.54 mm left of and
// above the first node; snapped to the grid.
bool InsertNodeBefore(TObjekt& o, int node, const TViewport& grid);
bool SnapNode(TObjekt& o, int node, const TViewport& grid);
bool SnapAllNodes(TObjekt& o, const TViewport& grid);
// Splits a track at inner node k: the returned new track holds the old last
// node back to k (a fresh track: the given clearance, no group, no name, the
// old track's width and layer); the old track keeps nodes 0..k. Null when
// the node is no inner node of a track.
ObjektPtr SplitTrack(TObjekt& o, int node, int32_t clearance);

// The whole-degree angle (0..359) of point p about centre c, counter-clockwise
// with y up; snapped to 15-degree steps unless fine.
int HandleAngle(TPunkt c, TPunkt p, bool fine);

// Where the end handle (0 start, 1 end) of an arc lies: on the middle radius.
TPunkt ArcHandlePoint(const TObjekt& circle, int handle);

} // namespace corvenna
