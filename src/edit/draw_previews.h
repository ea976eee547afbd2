#pragma once
// The previews of the drawing and placing tools, painted over the board in
// client pixels. Each inverts what lies under it, so it shows on every
// colour: drawn with black on the copper layers C1 and C2, red elsewhere.

#include "model/objekt.h"

#include <QPainter>
#include <QTransform>

namespace corvenna {

class TTrackDrawing;

QColor PreviewColour(int layer);

class TPreviewPainter {
public:
    // toClient maps internal units to client pixels; zoom is pixels per unit.
    TPreviewPainter(QPainter& p, const QTransform& toClient, double zoom, int layer);
    ~TPreviewPainter();

    // The rubber line from the fixed point over the bend corner to the
    // pointer, as wide as the track.
    void TrackRubber(const TTrackDrawing& d, int32_t width);
    // A dot as wide as the track, at least 5 pixels.
    void Dot(TPunkt at, int32_t width);
    // The square around a caught point.
    void CatchMarker(TPunkt at);
    // The area an object covers (pads, SMD pads, rings, texts, forms, zones),
    // displaced by offset.
    void Object(const TObjekt& o, TPunkt offset = {});
    // A track or zone being drawn: its segments as wide as they are.
    void Polyline(const std::vector<TPunkt>& points, int32_t width, bool closed);

private:
    void FillPath(const QPainterPath& path);

    QPainter& P_;
    QTransform ToClient_;
    double Zoom_;
    QColor Colour_;
};

} // namespace corvenna
