#pragma once
// What differs on the screen between two versions of a board's object list,
// e.g. the list before and after an undo step, so that only those parts of
// the view need repainting.

#include "model/objekt.h"

#include <cstddef>
#include <vector>

namespace corvenna {

struct TListChange {
    // More objects changed than the caller's limit: repaint everything.
    bool Everything = false;
    // Board rectangles (ObjectBounds, thermals included) of every object
    // that changed, as it was and as it is, and of the rubberbands that
    // leave a changed pad.
    std::vector<TRect> Areas;
};

// True when a and b draw the same pixels wherever they are drawn. A pad's
// rubberbands count as part of it, compared by where they end.
bool DrawnAlike(const TObjekt& a, const TObjekt& b);

// Pairs the objects of before and after in list order, unchanged ones with
// each other, and gives the areas of the rest. The pairing never reorders,
// so outside the areas both lists draw the same objects in the same order.
// More than `limit` changed objects make it stop with Everything set.
TListChange ChangedAreas(const ObjektList& before, const ObjektList& after, const TLayerState& layers,
                         size_t limit);

} // namespace corvenna
