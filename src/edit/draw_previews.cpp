/*
 * Paints the track and zone previews in client pixels: TrackRubber passes the fixed point, an
 * optional bend and the pointer to Polyline, and Dot fills a circle. The constructor saves the
 * painter and sets its modes, and the destructor restores them, so each instance brackets one
 * stretch of preview painting.
 */
#include "edit/draw_previews.h"

#include "edit/previews.h"
#include "edit/track_drawing.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>

namespace corvenna {

TPreviewPainter::TPreviewPainter(QPainter& p, const QTransform& toClient, double zoom, int activeLayer)
    : P_(p), ToClient_(toClient), Zoom_(zoom), Colour_(PreviewColour(activeLayer))
{
    P_.save();
    // Only a raster engine gets the inverting operation; other engines keep whatever composition
    // mode the painter already had.
    if (P_.paintEngine() && P_.paintEngine()->type() == QPaintEngine::Raster)
        P_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    P_.setRenderHint(QPainter::Antialiasing, false);
}

TPreviewPainter::~TPreviewPainter() { P_.restore(); }

void TPreviewPainter::Polyline(const std::vector<TPunkt>& points, int32_t width)
{
    if (points.empty())
        return;
    QPainterPath line;
    line.moveTo(ToClient_.map(QPointF(points[0].X, points[0].Y)));
    for (size_t i = 1; i < points.size(); ++i)
        line.lineTo(ToClient_.map(QPointF(points[i].X, points[i].Y)));
    QPainterPathStroker s;
    // Units times zoom gives pixels, with at least one: width 20 at zoom 0.02 is 0.4, so the
    // stroke is drawn 1 pixel wide.
    s.setWidth(std::max(1.0, width * Zoom_));
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    // One fill of the united outline, so that the pieces where segments meet
    // are not inverted twice.
    P_.fillPath(s.createStroke(line).simplified(), Colour_);
}

void TPreviewPainter::TrackRubber(const TTrackDrawing& d, int32_t width)
{
    const TPunkt f = d.FixPoint(), p = d.CursorPoint(), b = d.Bend();
    std::vector<TPunkt> pts{f};
    // The bend becomes a corner only below BendMode 4 and when it differs from both ends;
    // otherwise the line runs straight from fix point to pointer.
    if (d.BendMode < 4 && !(b == p) && !(b == f))
        pts.push_back(b);
    pts.push_back(p);
    Polyline(pts, width);
    if (d.CatchHit())
        PaintCatchMarker(P_, ToClient_, p, Zoom_);
}

void TPreviewPainter::Dot(TPunkt at, int32_t width)
{
    const QPointF c = ToClient_.map(QPointF(at.X, at.Y));
    // Width 100 at zoom 0.03 is 3 pixels, which is raised to 5, giving a radius of 2.5.
    const double r = std::max(5.0, width * Zoom_) / 2;
    QPainterPath path;
    path.addEllipse(c, r, r);
    P_.fillPath(path, Colour_);
}

} // namespace corvenna
