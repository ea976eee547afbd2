#include "edit/draw_previews.h"

#include "edit/track_drawing.h"
#include "view/geometry.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>

namespace corvenna {

QColor PreviewColour(int layer) { return layer == LayerC1 || layer == LayerC2 ? QColor(Qt::black) : QColor(Qt::red); }

TPreviewPainter::TPreviewPainter(QPainter& p, const QTransform& toClient, double zoom, int layer)
    : P_(p), ToClient_(toClient), Zoom_(zoom), Colour_(PreviewColour(layer))
{
    P_.save();
    // Not-xor: black inverts the background, red shows in its complement.
    if (P_.paintEngine() && P_.paintEngine()->type() == QPaintEngine::Raster)
        P_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    P_.setRenderHint(QPainter::Antialiasing, false);
    P_.setPen(Qt::NoPen);
    P_.setBrush(Colour_);
}

TPreviewPainter::~TPreviewPainter() { P_.restore(); }

void TPreviewPainter::FillPath(const QPainterPath& path)
{
    // One fill, so that overlapping pieces are not inverted twice.
    P_.fillPath(path.simplified(), Colour_);
}

void TPreviewPainter::Polyline(const std::vector<TPunkt>& points, int32_t width, bool closed)
{
    if (points.empty())
        return;
    QPainterPath line;
    line.moveTo(ToClient_.map(QPointF(points[0].X, points[0].Y)));
    for (size_t i = 1; i < points.size(); ++i)
        line.lineTo(ToClient_.map(QPointF(points[i].X, points[i].Y)));
    if (closed)
        line.closeSubpath();
    QPainterPathStroker s;
    s.setWidth(std::max(1.0, width * Zoom_));
    s.setCapStyle(Qt::RoundCap);
    s.setJoinStyle(Qt::RoundJoin);
    QPainterPath area = s.createStroke(line);
    if (points.size() == 1) {
        const QPointF c = line.elementAt(0);
        const double r = std::max(0.5, width * Zoom_ / 2);
        area.addEllipse(c, r, r);
    }
    FillPath(area);
}

void TPreviewPainter::TrackRubber(const TTrackDrawing& d, int32_t width)
{
    const TPunkt f = d.FixPoint(), p = d.CursorPoint(), b = d.Bend();
    std::vector<TPunkt> pts{f};
    if (d.BendMode < 4 && !(b == p) && !(b == f))
        pts.push_back(b);
    pts.push_back(p);
    Polyline(pts, width, false);
    if (d.CatchHit())
        CatchMarker(p);
}

void TPreviewPainter::Dot(TPunkt at, int32_t width)
{
    const QPointF c = ToClient_.map(QPointF(at.X, at.Y));
    const double r = std::max(5.0, width * Zoom_) / 2;
    QPainterPath path;
    path.addEllipse(c, r, r);
    FillPath(path);
}

void TPreviewPainter::CatchMarker(TPunkt at)
{
    const QPointF c = ToClient_.map(QPointF(at.X, at.Y));
    const double h = Zoom_ * 100 < 5 ? 5 : 100 * Zoom_;
    P_.save();
    P_.setBrush(Qt::NoBrush);
    P_.setPen(QPen(Colour_, 0));
    P_.drawRect(QRectF(c.x() - h, c.y() - h, 2 * h, 2 * h));
    P_.restore();
}

void TPreviewPainter::Object(const TObjekt& o, TPunkt offset)
{
    const QTransform saved = ToClient_;
    ToClient_ = QTransform::fromTranslate(offset.X, offset.Y) * saved;
    if (o.Kind == KindText) {
        for (const auto& s : o.SubObjects)
            Polyline(s->Points, s->Width, false);
    } else if (o.Kind == KindTrack || (o.Kind == KindZone && !o.Closed)) {
        Polyline(o.Points, o.Width, false);
    } else {
        QPainterPath path;
        path.addRegion(ObjectRegion(o, &ToClient_, Zoom_));
        FillPath(path);
    }
    ToClient_ = saved;
}

} // namespace corvenna
