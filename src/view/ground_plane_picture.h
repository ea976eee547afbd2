#pragma once
// The picture of the automatic ground plane of one copper layer: the board
// filled with the plane, every object's clearance cut out, thermal spokes
// bridging the clearance rings of thermal pads, and the objects on top.
// The screen, the connection search (black and white raster) and the
// manufacturing output all derive the plane from this one definition.

#include "model/objekt.h"

#include <QColor>
#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

namespace corvenna {

struct TPlanePictureStyle {
    QColor Plane{Qt::white};      // the board rectangle
    QColor Clearance{Qt::black};  // clearance shapes and keep-out areas
    QColor Thermal{Qt::white};    // thermal spokes
    // The layer's objects in one colour on top; none leaves them to the caller's
    // normal object drawing.
    std::optional<QColor> Objects;
    // The connection search draws each object's spokes right after its own
    // clearance (a later clearance may cover them) and paints keep-out areas
    // in the plane colour before cutting them; the screen draws all clearances
    // first and all spokes after them.
    bool PerObjectOrder = false;
    // Board margin added to the right and bottom of the board rectangle
    // (the screen adds a pixel or two so the edge is never left uncovered).
    double BoardMargin = 0.0;
    // Board area to draw (board units); objects whose bounds miss it are skipped.
    std::optional<QRectF> Clip;
};

// Paints the plane picture of layer `layer` through painter, whose own
// transform is replaced by boardToDevice for the duration of the call.
void PaintGroundPlanePicture(QPainter& painter, const QTransform& boardToDevice, int32_t boardWidth,
                             int32_t boardHeight, const ObjektList& objects, int layer,
                             const TPlanePictureStyle& style);

// The pieces, for callers that compose their own picture. The painter must
// already carry the board->device transform.
// The object grown by its clearance (a keep-out area at its own size).
void PaintClearanceShape(QPainter& painter, const TObjekt& o, const QColor& colour);
// The spokes of a pad with thermal relief (nothing for other objects).
void PaintThermalSpokes(QPainter& painter, const TObjekt& pad, const QColor& colour);
// The copper of an object in one colour, as the mask drawing shows it.
void PaintObjectShape(QPainter& painter, const TObjekt& o, const QColor& colour);

// Pen width of the thermal spokes of a pad.
double ThermalSpokeWidth(const TObjekt& pad);

} // namespace corvenna
