#pragma once
// The picture of a macro in the library's preview box: the whole macro
// scaled into the box, drawn with the board's own object drawing.

#include "model/objekt.h"

#include <QPainter>
#include <QSize>
#include <QTransform>

namespace corvenna {

struct TRenderState;

// The mapping that fits the objects into a box of size box with 5 pixels to
// spare on every side, centred (at least 0.01 pixel per unit). Identity for
// an empty list.
QTransform MacroPreviewTransform(const ObjektList& list, QSize box);

// Fills the box with the background colour of the scheme and draws the
// objects layer by layer, the board's other side first when otherSide is set
// (the side the macro is shown on comes out on top), pads after the other
// objects of their layer, then the drill holes.
void DrawMacroPreview(QPainter& p, const TRenderState& state, ObjektList& list, QSize box, bool otherSide);

} // namespace corvenna
