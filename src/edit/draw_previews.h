#pragma once
// The rubber line and the dot of the track and zone tools, painted over the
// board in client pixels. Each inverts what lies under it, so it shows on
// every colour (see PreviewColour).

#include "model/objekt.h"

#include <QPainter>
#include <QTransform>

namespace corvenna {

class TTrackDrawing;

class TPreviewPainter {
public:
    // toClient maps internal units to client pixels; zoom is pixels per unit.
    TPreviewPainter(QPainter& p, const QTransform& toClient, double zoom, int activeLayer);
    ~TPreviewPainter();
    TPreviewPainter(const TPreviewPainter&) = delete;
    TPreviewPainter& operator=(const TPreviewPainter&) = delete;

    // The rubber line from the fixed point over the bend corner to the
    // pointer, as wide as the track, and the catch marker when caught.
    void TrackRubber(const TTrackDrawing& d, int32_t width);
    // A dot as wide as the track, at least 5 pixels.
    void Dot(TPunkt at, int32_t width);
    // A polyline as wide as given, with round ends, filled once.
    void Polyline(const std::vector<TPunkt>& points, int32_t width);

private:
    QPainter& P_;
    QTransform ToClient_;
    double Zoom_;
    QColor Colour_;
};

} // namespace corvenna
