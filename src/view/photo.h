#pragma once
// The photo view: the board as manufactured, green solder mask over the
// laminate, copper under the mask in a lighter green, exposed copper tinned,
// the silkscreen light, the outline black and the drill holes white, seen
// from the top or mirrored from below. It is drawn by the board renderer in
// place of the layer drawing whenever the render state's PhotoView is set.

#include "model/objekt.h"

#include <QColor>
#include <QRectF>

namespace corvenna {

class TBoardRenderer;
struct TRenderState;

namespace photo {
inline const QColor Substrate{22, 117, 22};
inline const QColor CopperUnderMask{0, 190, 0};
inline const QColor ExposedCopper{220, 170, 20};
inline const QColor Silkscreen{220, 220, 220};
inline const QColor SeeThrough{0, 100, 0};
} // namespace photo

// The copper and silkscreen layer of the side the photo view looks at.
int PhotoCopperLayer(const TRenderState& s);
int PhotoSilkLayer(const TRenderState& s);

// Paints the whole photo picture through the renderer; clip is the board area
// being drawn (internal units).
void PaintPhoto(TBoardRenderer& r, const TRenderState& s, ObjektList& list, const QRectF& clip);

} // namespace corvenna
