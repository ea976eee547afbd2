/*
 * Draws discs, circles, polylines, polygons, lines and arcs given in board coordinates through a
 * QPainter, choosing between two paths once, in the constructor. On the fast path the painter's
 * transform is reset and each point is mapped here with Sx_, Sy_, Dx_ and Dy_, so shapes snap to
 * whole device pixels. On the other path the board transform is set on the painter and shapes go
 * to it unchanged. Pen and brush choices are cached in Pen_, BrushSet_, BrushNone_ and Brush_ so
 * that repeated calls skip painter updates, which is why WithBoardTransform clears that cache
 * after restoring the painter.
 */
#include "view/render_prims.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

TRenderPrims::TRenderPrims(QPainter& painter, const QTransform& t) : P_(painter), T_(t)
{
    const bool raster = P_.paintEngine() && P_.paintEngine()->type() == QPaintEngine::Raster;
    // TxScale or less rules out rotation and shear, and equal absolute scales make a board circle
    // map to a device circle. A mirrored axis is still allowed, because only absolute values are
    // compared.
    const bool axisAligned = t.type() <= QTransform::TxScale && std::abs(std::abs(t.m11()) - std::abs(t.m22())) < 1e-12;
    // With antialiasing on, whole-pixel snapping would look worse than exact shapes, so that case
    // takes the painter path.
    Fast_ = raster && axisAligned && P_.renderHints().testFlag(QPainter::Antialiasing) == false;
    Sx_ = t.m11();
    Sy_ = t.m22();
    Dx_ = t.dx();
    Dy_ = t.dy();
    // Board-to-pixel factor for lengths such as radii and widths: for m11 = 2 and m22 = -2 the
    // determinant is -4, so Scale_ = 2.
    Scale_ = std::sqrt(std::abs(t.determinant()));
    // On the fast path points arrive already in device pixels, so the painter must not transform
    // them again.
    P_.setTransform(Fast_ ? QTransform() : T_);
}

void TRenderPrims::SetMode(QPainter::CompositionMode m)
{
    if (P_.compositionMode() != m)
        P_.setCompositionMode(m);
}

void TRenderPrims::UsePen(QColor c, double width, Qt::PenCapStyle cap)
{
    const QRgb rgb = c.rgb();
    // The cache key is the QRgb, the width and the cap. A matching key leaves the painter's pen
    // untouched.
    if (Pen_.Set && !Pen_.None && Pen_.Colour == rgb && Pen_.Width == width && Pen_.Cap == cap)
        return;
    P_.setPen(QPen(QBrush(c), width, Qt::SolidLine, cap, Qt::RoundJoin));
    Pen_ = TPenKey{true, false, rgb, width, cap};
}

void TRenderPrims::UseNoPen()
{
    if (Pen_.Set && Pen_.None)
        return;
    P_.setPen(Qt::NoPen);
    // Width -1 with None set makes any later UsePen call differ from the key, so the next UsePen
    // always sets a pen.
    Pen_ = TPenKey{true, true, 0, -1, Qt::RoundCap};
}

void TRenderPrims::UseBrush(QColor c)
{
    const QRgb rgb = c.rgb();
    if (BrushSet_ && !BrushNone_ && Brush_ == rgb)
        return;
    P_.setBrush(c);
    BrushSet_ = true;
    BrushNone_ = false;
    Brush_ = rgb;
}

void TRenderPrims::UseNoBrush()
{
    if (BrushSet_ && BrushNone_)
        return;
    P_.setBrush(Qt::NoBrush);
    BrushSet_ = true;
    BrushNone_ = true;
}

// Each edge is rounded to the nearest pixel, and the height reuses the width so the result stays
// square. For a centre mapping to (10.3, 5.0) with a device radius of 2, left = floor(8.8) = 8,
// top = floor(3.5) = 3, right = floor(12.8) = 12, giving QRect(8, 3, 4, 4).
QRect TRenderPrims::DeviceSquare(QPointF centre, double r) const
{
    const QPointF c = Map(centre);
    const double rd = r * Scale_;
    const int left = int(std::floor(c.x() - rd + 0.5));
    const int top = int(std::floor(c.y() - rd + 0.5));
    const int size = std::max(1, int(std::floor(c.x() + rd + 0.5)) - left);
    return QRect(left, top, size, size);
}

void TRenderPrims::FillRect(const QRectF& r, QColor c)
{
    if (Fast_) {
        // A negative Sy_ maps the top-left corner below the bottom-right one, so the rectangle is
        // normalised first.
        const QRectF d = QRectF(Map(r.topLeft()), Map(r.bottomRight())).normalized();
        // QRect(QPoint, QPoint) includes both corners, hence the minus one: device edges 2.4 and
        // 5.6 round to 2 and 6, which fills pixels 2 to 5.
        P_.fillRect(QRect(QPoint(int(std::floor(d.left() + 0.5)), int(std::floor(d.top() + 0.5))),
                          QPoint(int(std::floor(d.right() + 0.5)) - 1, int(std::floor(d.bottom() + 0.5)) - 1)),
                    c);
    } else {
        P_.fillRect(r, c);
    }
}

void TRenderPrims::Disc(QPointF centre, double r, QColor c)
{
    // A radius of zero or less draws nothing, both here and in the other disc and circle calls.
    if (r <= 0)
        return;
    UseNoPen();
    UseBrush(c);
    if (Fast_)
        P_.drawEllipse(DeviceSquare(centre, r));
    else
        P_.drawEllipse(centre, r, r);
}

void TRenderPrims::OutlinedDisc(QPointF centre, double r, QColor fill, QColor outline)
{
    if (r <= 0)
        return;
    // A width of 0 gives a cosmetic pen, one device pixel wide on either path.
    UsePen(outline, 0, Qt::RoundCap);
    UseBrush(fill);
    if (Fast_) {
        // A square about the centre: the outline runs over its edges.
        P_.drawEllipse(DeviceSquare(centre, r));
    } else {
        P_.drawEllipse(centre, r, r);
    }
}

void TRenderPrims::HollowCircle(QPointF centre, double r, QColor c)
{
    if (r <= 0)
        return;
    UsePen(c, 0, Qt::RoundCap);
    UseNoBrush();
    if (Fast_)
        P_.drawEllipse(DeviceSquare(centre, r));
    else
        P_.drawEllipse(centre, r, r);
}

namespace {
// These overloads let the templates below take either QPointF or TPunkt arrays.
inline QPointF AsPoint(const QPointF& p) { return p; }
inline QPointF AsPoint(const TPunkt& p) { return QPointF(p.X, p.Y); }
} // namespace

template <class Pt>
void TRenderPrims::CapsulesOf(const Pt* pts, size_t n, double width, QColor c, bool closed)
{
    // Fewer than two points draw nothing.
    if (n < 2)
        return;
    UseNoBrush();
    if (!Fast_) {
        QPolygonF poly;
        poly.reserve(qsizetype(n));
        for (size_t i = 0; i < n; ++i)
            poly.append(AsPoint(pts[i]));
        UsePen(c, std::max(0.0, width), Qt::RoundCap);
        if (closed)
            P_.drawPolygon(poly);
        else
            P_.drawPolyline(poly);
        return;
    }
    const double wd = width * Scale_;
    // A closed shape repeats its first point at the end, so one polyline or one list of segments
    // covers the closing edge.
    QVarLengthArray<QPointF, 32> dev(qsizetype(n) + (closed ? 1 : 0));
    for (size_t i = 0; i < n; ++i)
        dev[qsizetype(i)] = Map(pts[i]);
    if (closed)
        dev[qsizetype(n)] = dev[0];
    if (wd <= 1.5) {
        // As thin as a pixel: a cosmetic line.
        UsePen(c, 0, Qt::RoundCap);
        P_.drawPolyline(dev.data(), int(dev.size()));
        return;
    }
    // Flat-capped segments with a disc on every point give round ends and joins.
    QVarLengthArray<QLineF, 32> lines;
    // Segments whose two ends coincide are left out. The disc drawn at that point still covers it.
    for (qsizetype i = 1; i < dev.size(); ++i)
        if (dev[i] != dev[i - 1])
            lines.append(QLineF(dev[i - 1], dev[i]));
    UsePen(c, wd, Qt::FlatCap);
    if (!lines.isEmpty())
        P_.drawLines(lines.data(), int(lines.size()));
    UseNoPen();
    UseBrush(c);
    // DeviceSquare maps each point and scales the radius itself, so the board half-width is
    // passed. The repeated closing point needs no disc of its own.
    for (size_t i = 0; i < n; ++i)
        P_.drawEllipse(DeviceSquare(AsPoint(pts[i]), width / 2));
}

void TRenderPrims::Capsules(const QPolygonF& pts, double width, QColor c, bool closed)
{
    CapsulesOf(pts.constData(), size_t(pts.size()), width, c, closed);
}

void TRenderPrims::Capsules(const TPunkt* pts, size_t n, double width, QColor c, bool closed)
{
    CapsulesOf(pts, n, width, c, closed);
}

template <class Pt> void TRenderPrims::PolygonOf(const Pt* pts, size_t n, QColor c)
{
    // Fewer than three points draw nothing. The odd-even rule used on both paths matters for the
    // ring built in Arc.
    if (n < 3)
        return;
    UseNoPen();
    UseBrush(c);
    if (!Fast_) {
        QPolygonF poly;
        poly.reserve(qsizetype(n));
        for (size_t i = 0; i < n; ++i)
            poly.append(AsPoint(pts[i]));
        P_.drawPolygon(poly, Qt::OddEvenFill);
        return;
    }
    QVarLengthArray<QPointF, 16> d(static_cast<qsizetype>(n));
    for (size_t i = 0; i < n; ++i)
        d[qsizetype(i)] = Map(pts[i]);
    // An axis-aligned rectangle fills the pixels whose centres it holds.
    if (n == 4 && ((d[0].x() == d[1].x() && d[1].y() == d[2].y() && d[2].x() == d[3].x() && d[3].y() == d[0].y()) ||
                   (d[0].y() == d[1].y() && d[1].x() == d[2].x() && d[2].y() == d[3].y() && d[3].x() == d[0].x()))) {
        // Consecutive edges must alternate between vertical and horizontal, in either order, so
        // d[0] and d[2] are opposite corners.
        const double x0 = std::min(d[0].x(), d[2].x()), x1 = std::max(d[0].x(), d[2].x());
        const double y0 = std::min(d[0].y(), d[2].y()), y1 = std::max(d[0].y(), d[2].y());
        // ceil(x - 0.5) is the first pixel whose centre lies at or beyond x. For x0 = 2.3 and x1 =
        // 5.5, l = 2 and r = 5, so pixels 2 to 4 are filled; their centres 2.5, 3.5 and 4.5 all
        // lie inside.
        const int l = int(std::ceil(x0 - 0.5)), r = int(std::ceil(x1 - 0.5));
        const int t = int(std::ceil(y0 - 0.5)), b = int(std::ceil(y1 - 0.5));
        // A rectangle too thin to hold any pixel centre draws nothing.
        if (r > l && b > t)
            P_.fillRect(QRect(l, t, r - l, b - t), c);
        return;
    }
    P_.drawPolygon(d.data(), int(n), Qt::OddEvenFill);
}

void TRenderPrims::Polygon(const QPolygonF& pts, QColor c) { PolygonOf(pts.constData(), size_t(pts.size()), c); }

void TRenderPrims::Polygon(const TPunkt* pts, size_t n, QColor c) { PolygonOf(pts, n, c); }

void TRenderPrims::OutlinedPolygon(const QPolygonF& pts, double width, QColor c)
{
    if (!Fast_) {
        UsePen(c, std::max(0.0, width), Qt::RoundCap);
        UseBrush(c);
        P_.drawPolygon(pts, Qt::OddEvenFill);
        return;
    }
    // The fast path fills the polygon, then strokes its edges as closed capsules of the given
    // width.
    Polygon(pts, c);
    Capsules(pts, width, c, true);
}

void TRenderPrims::PixelLines(const QVector<QLineF>& lines, QColor c, int widthPx)
{
    if (lines.isEmpty())
        return;
    if (!Fast_) {
        // A width in device pixels through the board transform.
        UsePen(c, widthPx <= 1 ? 0.0 : widthPx / Scale_, Qt::FlatCap);
        P_.drawLines(lines);
        return;
    }
    QVector<QLineF> dev;
    dev.reserve(lines.size());
    for (const QLineF& l : lines)
        dev.append(QLineF(Map(l.p1()), Map(l.p2())));
    // Points are already in device pixels here, so widthPx is used as it is, with no division by
    // Scale_.
    UsePen(c, widthPx <= 1 ? 0.0 : double(widthPx), Qt::FlatCap);
    P_.drawLines(dev);
}

void TRenderPrims::PixelLine(QPointF a, QPointF b, QColor c)
{
    // One line without the list (this is drawn thousands of times a paint).
    if (!Fast_) {
        UsePen(c, 0.0, Qt::FlatCap);
        const QLineF l(a, b);
        P_.drawLines(&l, 1);
        return;
    }
    const QLineF dev(Map(a), Map(b));
    UsePen(c, 0.0, Qt::FlatCap);
    P_.drawLines(&dev, 1);
}

QPolygonF TRenderPrims::ArcPoints(QPointF centre, double r, int start, int span) const
{
    // Chords that stay within a quarter pixel of the true arc.
    const double rd = std::max(1.0, r * Scale_);
    // A chord spanning angle θ departs from the arc by rd(1 − cos(θ/2)). Setting that to 0.25 px
    // gives this step. For rd = 100 the step is about 0.141 rad, so a 90° span takes 12 chords.
    // Clamping rd to at least 1 keeps the acos argument at 0.75 or more.
    const double step = 2 * std::acos(std::max(-1.0, 1 - 0.25 / rd));
    const double spanRad = span * std::numbers::pi / 180;
    const int n = std::clamp(int(std::ceil(spanRad / step)), 4, 720);
    QPolygonF pts;
    pts.reserve(n + 1);
    const double a0 = start * std::numbers::pi / 180;
    // The loop yields n + 1 points, including both ends. Angles run counter-clockwise, with sine
    // added to y in board coordinates.
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + spanRad * i / n;
        pts.append(QPointF(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a)));
    }
    return pts;
}

void TRenderPrims::Arc(QPointF centre, double rMid, double width, int start, int span, QColor c, bool filled)
{
    const QRectF box(centre.x() - rMid, centre.y() - rMid, 2 * rMid, 2 * rMid);
    if (!Fast_) {
        // The board's y axis points up, so the painter's angles run the other way.
        UsePen(c, std::max(0.0, width), Qt::RoundCap);
        if (filled)
            UseBrush(c);
        else
            UseNoBrush();
        // Qt angles are in sixteenths of a degree, which is why start and span are multiplied by
        // 16.
        if (span >= 360)
            P_.drawEllipse(box);
        else if (filled)
            P_.drawChord(box, -start * 16, -span * 16);
        else
            P_.drawArc(box, -start * 16, -span * 16);
        return;
    }
    const double half = width / 2;
    if (filled) {
        if (span >= 360) {
            // A whole filled arc is a disc reaching to the outer edge of the pen.
            Disc(centre, rMid + half, c);
            return;
        }
        const QPolygonF pts = ArcPoints(centre, rMid, start, span);
        // A partial filled arc is its arc points, which close with the chord, filled and then
        // outlined at the pen width.
        OutlinedPolygon(pts, width, c);
        return;
    }
    if (width * Scale_ <= 1.5) {
        // A thin pen is drawn as a cosmetic polyline along the arc. The span is capped at one full
        // turn.
        QPolygonF pts = ArcPoints(centre, rMid, start, std::min(span, 360));
        Capsules(pts, width, c, false);
        return;
    }
    const double rIn = rMid - half;
    const double rOut = rMid + half;
    if (span >= 360) {
        // When the pen reaches the centre, there is no hole left to keep.
        if (rIn <= 0) {
            Disc(centre, rOut, c);
            return;
        }
        QPolygonF ring = ArcPoints(centre, rOut, 0, 360);
        const QPolygonF inner = ArcPoints(centre, rIn, 0, 360);
        // The ring is the outer circle followed by the inner one in one polygon. The two joining
        // edges lie on the same radius at angle 0 and cancel under the odd-even fill, which leaves
        // the hole.
        ring += inner;
        Polygon(ring, c);
        return;
    }
    // An annular sector with round ends.
    QPolygonF sector = ArcPoints(centre, rOut, start, span);
    // Reversing the inner arc makes the outline run out along the outer arc and back along the
    // inner one. An inner radius of 0 or less collapses it onto the centre.
    QPolygonF inner = ArcPoints(centre, std::max(0.0, rIn), start, span);
    std::reverse(inner.begin(), inner.end());
    sector += inner;
    Polygon(sector, c);
    const double a0 = start * std::numbers::pi / 180;
    const double a1 = (start + span) * std::numbers::pi / 180;
    // Discs of half the pen width at each end on the middle radius give the sector its round ends.
    Disc(QPointF(centre.x() + rMid * std::cos(a0), centre.y() + rMid * std::sin(a0)), half, c);
    Disc(QPointF(centre.x() + rMid * std::cos(a1), centre.y() + rMid * std::sin(a1)), half, c);
}

} // namespace corvenna
