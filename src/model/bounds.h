#pragma once
// Bounding rectangles of layout objects in internal units.

#include "model/objekt.h"

namespace corvenna {

// The normalised bounding rectangle of an object, grown by its clearance as
// the drawing code needs it. With a layer state, pads that show a thermal on
// the active ground-plane layer are grown for their spokes.
TRect ObjectBounds(const TObjekt& o, const TLayerState* state = nullptr);

} // namespace corvenna
