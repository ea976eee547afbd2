#pragma once
// Pictures at screen scale of the whole board or of the selected objects:
// what the metafile export holds and what a copy puts on the clipboard
// (PNG and SVG, which other Linux programs read).

#include "model/objekt.h"
#include "view/render.h"

#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <optional>
#include <string>

namespace corvenna {

// The whole board, or the bounding rectangle of the selected objects (empty
// when none is selected), in internal units.
QRectF PictureArea(const ObjektList& list, const TRenderState& state, bool selectionOnly);

// The mapping of area onto pixels at zoom pixels per internal unit, its
// top-left corner at the device origin, and the pixels it covers.
QTransform PictureTransform(const QRectF& area, double zoom);
QSize PicturePixels(const QRectF& area, double zoom);

// The content of the picture: for the whole board the background, the
// ground-plane clearances, the template and every visible layer; for the selection only
// the selected objects. No grid, no connection lines, and every object in
// its layer colour; the selection is left as it was.
void PaintPicture(QPainter& p, ObjektList& list, const TRenderState& state, const QTransform& boardToDevice,
                  const QRectF& area, bool selectionOnly);

// The selected objects at screen scale as a PNG (transparent around them)
// or an SVG file; nothing when none is selected.
enum class TPictureFormat { Png, Svg };
std::optional<std::string> MakeSelectionPicture(ObjektList& list, const TRenderState& state, double zoom,
                                                TPictureFormat format);

} // namespace corvenna
