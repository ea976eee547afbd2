#pragma once
// A picture of the selected objects, as a user pastes it into a document:
// only the selection, cut to its bounding rectangle, drawn unselected at the
// scale of the screen, through the board renderer.

#include "model/objekt.h"
#include "view/render.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <optional>

namespace corvenna {

struct TSelectionPicture {
    TRect Bounds;          // board units, normalised
    QSize Size;            // device pixels
    QTransform BoardToDevice;
};

// Where the selection lies and how it maps onto a picture of at most maxSide
// pixels a side at the given zoom (pixels per internal unit); nothing when
// nothing is selected.
std::optional<TSelectionPicture> PlanSelectionPicture(const ObjektList& list, const TLayerState& layers, double zoom,
                                                      int maxSide = 4096);

// Draws the selected objects, unselected, through painter (which must be on a
// device of plan.Size). The objects' selection and marks are as before afterwards.
void PaintSelectionPicture(QPainter& painter, const TRenderState& state, const TSelectionPicture& plan,
                           ObjektList& list);

// The picture as an image with a transparent background.
QImage SelectionImage(const TRenderState& state, const TSelectionPicture& plan, ObjektList& list);

} // namespace corvenna
