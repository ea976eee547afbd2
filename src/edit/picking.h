#pragma once
// Which object lies under the pointer, which objects a frame touches, and the
// Shift-key aids that catch a point to nearby objects and align it with its
// neighbours. Lookups go through a rectangle index of the object list so they
// stay instant on boards with tens of thousands of objects.

#include "check/spatial_index.h"
#include "model/objekt.h"

#include <array>
#include <vector>

namespace corvenna {

// The object list's bounding rectangles in a rectangle index. Sync rebuilds
// it when it was invalidated or the list no longer holds the same objects.
class TPickIndex {
public:
    void Invalidate() { Valid_ = false; }
    void Sync(const ObjektList& list);
    // Indexes of objects whose bounds meet r, ascending.
    void Query(const TRect& r, std::vector<int>& out) const { Tree_.Query(r, out); }
    const TRect& Bounds(int i) const { return Rects_[size_t(i)]; }
    bool Valid() const { return Valid_; }

private:
    TRectIndex Tree_;
    std::vector<TRect> Rects_;
    std::vector<const TObjekt*> Objects_;
    bool Valid_ = false;
};

// Visible layer, or a via with some copper layer visible; a keep-out area
// only on the visible active layer.
bool IsSelectable(const TObjekt& o, const TLayerState& s);

// The layers in the order picking searches them for an active layer (topmost first).
std::array<int, 7> PickLayerOrder(int activeLayer);

// The object under board point p (unsnapped) at the given zoom, or -1.
// copperOnly: only copper objects, keep-out areas skipped, selected objects
// not preferred. virtualNodes: the middles of segments count as nodes.
int PickObject(const ObjektList& list, TPickIndex& index, const TLayerState& s, TPunkt p, double zoom,
               bool copperOnly, bool virtualNodes = true);

// Selects every selectable object whose outline touches the frame a-b (with
// its outermost group unless alt). Objects whose selection changed are
// appended to changed. True when anything changed.
bool SelectInFrame(ObjektList& list, TPickIndex& index, const TLayerState& s, TPunkt a, TPunkt b, bool alt,
                   std::vector<TObjekt*>* changed = nullptr);

// The catch points of an object: track and zone nodes; a circle's centre and,
// for an arc, its two ends on the middle radius; pad and SMD pad centres.
void CatchPointsOf(const TObjekt& o, std::vector<TPunkt>& out);

// Moves p onto a catch point of a nearby object (both distances below 0.5 mm)
// while shiftDown. Objects on hidden layers, `excluded` and, with
// skipSelected, selected objects do not count. True when p was caught.
bool CatchPoint(const ObjektList& list, TPickIndex& index, const TLayerState& s, TPunkt& p, bool shiftDown,
                bool skipSelected, const TObjekt* excluded);

// Aligns p vertically, horizontally or diagonally with its neighbours while
// shiftDown; a neighbour with x < 0 does not count.
TPunkt AlignPoint(TPunkt p, TPunkt prev, TPunkt next, bool shiftDown);

// The node of a track or zone (index, 10000 + i for the middle of segment i)
// or the handle of an arc (0 start, 1 end) under p, or -1.
int NodeHitTest(const TObjekt& o, TPunkt p, double zoom, bool virtualNodes = true);

} // namespace corvenna
