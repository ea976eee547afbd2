/*
 * Paints the ground-plane picture of one layer through a QPainter in board units.
 * PaintGroundPlanePicture fills the board rectangle with the plane colour, paints each visible
 * object's clearance shape, then the thermal spokes, and finally, if a colour is given, the
 * objects themselves on top. PaintClearanceShape and PaintObjectShape dispatch on the object's
 * kind to helpers for pads, SMD pads, arcs, tracks, zones and text. Each helper sets the pen and
 * brush it needs before drawing, so no painter state carries over between calls. The caller's
 * transform is replaced inside a save/restore pair.
 */
#include "view/ground_plane_picture.h"

#include "model/bounds.h"
#include "model/vecmath.h"
#include "view/geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace corvenna {

namespace {

// Copies the points one for one and adds no closing point.
QPolygonF ToPolygon(const std::vector<TPunkt>& pts)
{
    QPolygonF poly;
    poly.reserve(qsizetype(pts.size()));
    for (const auto& p : pts)
        poly << QPointF(p.X, p.Y);
    return poly;
}

// Round caps and joins make a stroked segment cover the capsule of its width, as copper does. A
// negative width is clamped to 0, which Qt draws as a cosmetic one-pixel pen.
QPen WidePen(const QColor& c, double width)
{
    QPen pen(c);
    pen.setWidthF(std::max(width, 0.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A stroke whose points all coincide: the painter draws nothing for it,
// while the copper it stands for (the dot of a '.') is the disc of its width.
bool SinglePoint(const std::vector<TPunkt>& pts)
{
    // An empty list also counts, because all_of calls the lambda for no element and front() is
    // never read.
    return std::all_of(pts.begin(), pts.end(), [&](const TPunkt& q) { return q == pts.front(); });
}

void Dot(QPainter& p, TPunkt at, const QColor& c, double width)
{
    const QPointF centre(at.X, at.Y);
    // A zero width has no disc, so a cosmetic one-pixel point marks the spot instead.
    if (width > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(centre, width / 2, width / 2);
        return;
    }
    p.setPen(WidePen(c, 0));
    p.drawPoint(centre);
}

void Polyline(QPainter& p, const std::vector<TPunkt>& pts, const QColor& c, double width, bool closed)
{
    // Fewer than two points draw nothing, not even a dot.
    if (pts.size() < 2)
        return;
    // Two or more coinciding points become the disc of the stroke width.
    if (SinglePoint(pts)) {
        Dot(p, pts.front(), c, width);
        return;
    }
    p.setPen(WidePen(c, width));
    p.setBrush(Qt::NoBrush);
    const QPolygonF poly = ToPolygon(pts);
    // closed adds the segment back to the first point. With no brush the inside stays unpainted.
    if (closed)
        p.drawPolygon(poly);
    else
        p.drawPolyline(poly);
}

void FilledPolygon(QPainter& p, const QPolygonF& poly, const QColor& c)
{
    // Under three points there is no area to fill.
    if (poly.size() < 3)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Winding fill keeps self-overlapping outlines solid where odd-even filling would leave holes.
    p.drawPolygon(poly, Qt::WindingFill);
}

void Disc(QPainter& p, QPointF centre, double r, const QColor& c)
{
    if (r <= 0)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(centre, r, r);
}

// An arc band of the given pen width on the mid radius, counter-clockwise on
// the screen from the start angle to the stop angle; filled as a chord.
void Arc(QPainter& p, const TObjekt& o, double penWidth, const QColor& c)
{
    // The pen, centred on the mid radius, spans the band. For example, Outer 1000 and Inner 600
    // give mid 800; with pen 400 the band covers radii 600 to 1000.
    const double mid = (double(o.Outer) + double(o.Inner)) / 2.0;
    const QRectF rect(o.X - mid, o.Y - mid, 2 * mid, 2 * mid);
    // Width holds the stop angle and Spokes the start angle, in degrees. C++ % keeps the sign, so
    // start 300 and stop 30 give -270, and adding 360 gives 90.
    int span = (o.Width - o.Spokes) % 360;
    if (span < 0)
        span += 360;
    // Equal start and stop angles mean a whole circle, not an empty arc.
    const bool full = span == 0;
    if (full)
        span = 360;
    QPainterPath path;
    // Qt measures angles counter-clockwise in y-down axes; the board's y points
    // up, so the angles change sign here and the board transform flips them back.
    path.arcMoveTo(rect, -double(o.Spokes));
    path.arcTo(rect, -double(o.Spokes), -double(span));
    p.setPen(WidePen(c, penWidth));
    // A filled arc is closed back to its start, so the brush fills the chord segment and the pen
    // also strokes the chord.
    if (o.Filled) {
        path.closeSubpath();
        p.setBrush(c);
    } else {
        p.setBrush(Qt::NoBrush);
    }
    p.drawPath(path);
}

// The pad's outline enlarged by extra on every side, turned like the pad.
void PadShape(QPainter& p, const TObjekt& pad, double extra, const QColor& c)
{
    const double r = double(pad.Outer) + extra;
    switch (pad.Shape) {
    // A round pad is a disc of radius Outer plus extra.
    case ShapeRound:
        Disc(p, QPointF(pad.X, pad.Y), r, c);
        return;
    // A rounded oblong pad is the round-capped stroke of width 2r between its two stored end
    // points. Without two points nothing is drawn.
    case ShapeRoundedH:
    case ShapeRoundedV:
        if (pad.Points.size() >= 2) {
            p.setPen(WidePen(c, 2 * r));
            p.setBrush(Qt::NoBrush);
            p.drawLine(QPointF(pad.Points[0].X, pad.Points[0].Y), QPointF(pad.Points[1].X, pad.Points[1].Y));
        }
        return;
    default:
        break;
    }
    // With no growth, the stored points are the outline as drawn.
    if (extra == 0.0) {
        FilledPolygon(p, ToPolygon(pad.Points), c);
        return;
    }
    const TPunkt centre{pad.X, pad.Y};
    std::vector<TPunkt> pts;
    // With growth, BuildPadOutline builds the enlarged outline about the centre, and it is then
    // turned about the centre by the negated PadAngle. A zero angle skips the turn.
    BuildPadOutline(centre, float(extra), pad.Shape, pad.Outer, pts);
    const double angle = PadAngle(pad);
    if (angle != 0.0)
        for (auto& q : pts)
            q = RotateAbout(q, centre, -angle);
    FilledPolygon(p, ToPolygon(pts), c);
}

void SmdShape(QPainter& p, const TObjekt& smd, double grow, const QColor& c)
{
    // Only four-corner outlines are painted; any other count draws nothing.
    if (smd.Points.size() != 4)
        return;
    if (grow == 0.0) {
        FilledPolygon(p, ToPolygon(smd.Points), c);
        return;
    }
    const std::array<TPunkt, 4> corners{smd.Points[0], smd.Points[1], smd.Points[2], smd.Points[3]};
    // Each side length grows by grow. Callers pass twice the clearance, so a 100 by 60 pad with
    // clearance 10 becomes 120 by 80.
    const auto n = RebuildRect(corners, PointDistance(corners[0], corners[1]) + grow,
                               PointDistance(corners[1], corners[2]) + grow);
    FilledPolygon(p, ToPolygon(std::vector<TPunkt>(n.begin(), n.end())), c);
}

void ZoneShape(QPainter& p, const TObjekt& z, double penWidth, bool hatchAllowed, const QColor& c)
{
    // Open outlines, keep-out areas and outlines whose points all coincide are only stroked,
    // closed or open as the zone says.
    if (!z.Closed || z.KeepOut || SinglePoint(z.Points)) {
        Polyline(p, z.Points, c, penWidth, z.Closed != 0);
        return;
    }
    // With hatchAllowed false, a hatched zone falls through to the solid fill below.
    if (z.OptionA && hatchAllowed) {
        Polyline(p, z.Points, c, penWidth, true);
        // With OptionB the pitch is twice the rounded pen width; otherwise it is Param. Either way
        // it is at least 10, so pen 4 gives 8, which is raised to 10.
        int32_t g = z.OptionB ? 2 * int32_t(std::lround(penWidth)) : z.Param;
        g = std::max<int32_t>(g, 10);
        // The hatch pen is half the pitch by integer division, so lines and gaps are about equal.
        p.setPen(WidePen(c, g / 2));
        // A zone too dense to hatch yields no segments and keeps only its stroked outline.
        for (const auto& seg : HatchSegments(z, g))
            p.drawLine(seg.first, seg.second);
        return;
    }
    // The solid fill is stroked at the zone width too, so copper reaches half the width beyond the
    // outline.
    p.setPen(WidePen(c, penWidth));
    p.setBrush(c);
    p.drawPolygon(ToPolygon(z.Points), Qt::WindingFill);
}

// All spokes of a pad in one stroke: the stroke outlines of the lines all run
// the same way round, so the filled union covers the same pixels as the
// lines one by one, for one painter call instead of up to eight.
void SpokesAtOnce(QPainter& p, const TObjekt& pad, const QColor& colour)
{
    // Only pads with OptionA set carry spokes.
    if (pad.Kind != KindPad || !pad.OptionA)
        return;
    std::array<QLineF, 8> lines;
    int n = 0;
    const QPointF centre(pad.X, pad.Y);
    for (int k = 1; k <= 8; ++k) {
        // Bit k-1 of Spokes selects spoke k. Each line runs from the spoke end to the pad centre.
        if (!(pad.Spokes & (1 << (k - 1))))
            continue;
        const TPunkt e = ThermalSpokeEnd(pad, k);
        lines[size_t(n++)] = QLineF(QPointF(e.X, e.Y), centre);
    }
    if (n == 0)
        return;
    p.setPen(WidePen(colour, ThermalSpokeWidth(pad)));
    p.setBrush(Qt::NoBrush);
    // Only the first n entries are drawn; the rest of the array is unused.
    p.drawLines(lines.data(), n);
}

// Without clearance these objects cut out exactly their own copper, which the
// final object pass paints over again.
bool ClearanceIsOwnCopper(const TObjekt& o)
{
    // Keep-out areas and objects with a clearance always need their cut-out drawn.
    if (o.KeepOut || o.Clearance != 0)
        return false;
    switch (o.Kind) {
    case KindTrack:
    case KindCircle:
    case KindText:
        return true;
    case KindZone:
        return !(o.Closed && o.OptionA); // a hatched zone's copper is not its filled clearance
    default:
        return false;
    }
}

// Bounds that cover the object, its clearance and its spokes.
QRectF PictureBounds(const TObjekt& o)
{
    const TRect r = ObjectBounds(o);
    double grow = 0;
    // A thermal pad grows by twice Outer plus any positive clearance, so its spokes and ring stay
    // inside the bounds. Outer 500 and clearance 200 grow it by 1200 on each side.
    if (o.Kind == KindPad && o.OptionA)
        grow = 2.0 * double(o.Outer) + double(std::max(o.Clearance, 0));
    return QRectF(QPointF(r.Left - grow, r.Top - grow), QPointF(r.Right + grow, r.Bottom + grow));
}

} // namespace

double ThermalSpokeWidth(const TObjekt& pad)
{
    // Param is a percentage of Outer / 1.5, rounded. Outer 600 and Param 50 give 400 * 0.5 = 200.
    return double(Round(double(pad.Outer) / 1.5 / 100.0 * double(pad.Param)));
}

void PaintClearanceShape(QPainter& p, const TObjekt& o, const QColor& colour)
{
    // Keep-out areas are drawn at their own size, so their clearance counts as 0.
    const double c = o.KeepOut ? 0.0 : double(o.Clearance);
    switch (o.Kind) {
    case KindPad:
        // A pad with no positive clearance cuts nothing unless it is a keep-out.
        if (o.KeepOut)
            PadShape(p, o, 0.0, colour);
        else if (c > 0)
            PadShape(p, o, c, colour);
        break;
    case KindSmdPad:
        if (o.KeepOut)
            SmdShape(p, o, 0.0, colour);
        else if (c > 0)
            SmdShape(p, o, 2 * c, colour);
        break;
    case KindCircle:
        // Arcs, tracks, zones and text are stroked at their width plus twice the clearance, so the
        // cut reaches c beyond each edge. Even c = 0 draws the copper's own shape.
        Arc(p, o, double(o.Outer) - double(o.Inner) + 2 * c, colour);
        break;
    case KindTrack:
        Polyline(p, o.Points, colour, double(o.Width) + 2 * c, false);
        break;
    case KindZone:
        // A closed zone is filled solid, even when hatched, unless it has two or more points that
        // all coincide. Those zones, like open zones, are stroked.
        if (o.Closed && !(o.Points.size() >= 2 && SinglePoint(o.Points))) {
            p.setPen(WidePen(colour, double(o.Width) + 2 * c));
            p.setBrush(colour);
            p.drawPolygon(ToPolygon(o.Points), Qt::WindingFill);
        } else {
            Polyline(p, o.Points, colour, double(o.Width) + 2 * c, o.Closed != 0);
        }
        break;
    case KindText:
        for (const auto& s : o.SubObjects)
            Polyline(p, s->Points, colour, double(s->Width) + 2 * c, false);
        break;
    case KindLegacyFontText:
        if (o.KeepOut || c > 0) {
            // Legacy font text keeps its box as the corners (X, Y) and (Outer, Inner). The box is
            // normalised and grown by c on each side.
            QRectF r(QPointF(o.X, o.Y), QPointF(o.Outer, o.Inner));
            r = r.normalized().adjusted(-c, -c, c, c);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawRect(r);
        }
        break;
    default:
        break;
    }
}

void PaintThermalSpokes(QPainter& p, const TObjekt& pad, const QColor& colour)
{
    if (pad.Kind != KindPad || !pad.OptionA)
        return;
    // Draws the same lines as SpokesAtOnce, with one painter call per spoke.
    p.setPen(WidePen(colour, ThermalSpokeWidth(pad)));
    p.setBrush(Qt::NoBrush);
    const QPointF centre(pad.X, pad.Y);
    for (int k = 1; k <= 8; ++k) {
        if (!(pad.Spokes & (1 << (k - 1))))
            continue;
        const TPunkt e = ThermalSpokeEnd(pad, k);
        p.drawLine(QPointF(e.X, e.Y), centre);
    }
}

void PaintObjectShape(QPainter& p, const TObjekt& o, const QColor& colour)
{
    switch (o.Kind) {
    case KindPad:
        // Pads that are only a hole have no copper to paint.
        if (!IsHoleOnly(o))
            PadShape(p, o, 0.0, colour);
        break;
    case KindSmdPad:
        SmdShape(p, o, 0.0, colour);
        break;
    case KindCircle:
        Arc(p, o, double(o.Outer) - double(o.Inner), colour);
        break;
    case KindTrack:
        Polyline(p, o.Points, colour, double(o.Width), false);
        break;
    case KindZone:
        // Zones are hatched here when their options ask for it, unlike their solid clearance.
        ZoneShape(p, o, double(o.Width), true, colour);
        break;
    case KindText:
        for (const auto& s : o.SubObjects)
            Polyline(p, s->Points, colour, double(s->Width), false);
        break;
    case KindLegacyFontText: {
        const QRectF r = QRectF(QPointF(o.X, o.Y), QPointF(o.Outer, o.Inner)).normalized();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRect(r);
        break;
    }
    default:
        break;
    }
}

void PaintGroundPlanePicture(QPainter& p, const QTransform& boardToDevice, int32_t boardWidth, int32_t boardHeight,
                             const ObjektList& objects, int layer, const TPlanePictureStyle& style)
{
    // The save lets the restore at the end undo the transform, pen and brush set here.
    p.save();
    p.setTransform(boardToDevice);
    const double m = style.BoardMargin;
    p.setPen(Qt::NoPen);
    p.setBrush(style.Plane);
    // The board spans y from 0 down to -(height + margin), since the board transform turns y up.
    // normalized() makes the negative height positive.
    p.drawRect(QRectF(QPointF(0, 0), QPointF(boardWidth + m, -(boardHeight + m))).normalized());

    auto visible = [&](const TObjekt& o) {
        // Objects off the layer, or whose picture bounds miss the clip, are skipped in every pass.
        return IsOnLayer(o, layer) && (!style.Clip || style.Clip->intersects(PictureBounds(o)));
    };
    // Opaque paint without antialiasing leaves the last colour a pixel got, so
    // a cut-out that the object pass repaints pixel for pixel can be left out.
    const auto opaque = [](const QColor& c) { return c.alpha() == 255; };
    // All four conditions are needed. A translucent colour, antialiasing or another composition
    // mode blends the two paints, so the clearance must then still be drawn.
    const bool skipOwnCopper = style.Objects && opaque(*style.Objects) && opaque(style.Clearance)
                               && !p.testRenderHint(QPainter::Antialiasing)
                               && p.compositionMode() == QPainter::CompositionMode_SourceOver;
    for (const auto& op : objects) {
        const TObjekt& o = *op;
        if (!visible(o))
            continue;
        // In per-object order, keep-out areas are painted in the plane colour first and then cut
        // out by their clearance shape.
        if (style.PerObjectOrder && o.KeepOut)
            PaintObjectShape(p, o, style.Plane);
        if (!(skipOwnCopper && ClearanceIsOwnCopper(o)))
            PaintClearanceShape(p, o, style.Clearance);
        if (style.PerObjectOrder)
            SpokesAtOnce(p, o, style.Thermal);
    }
    // Otherwise, all spokes go in a second pass, on top of every clearance.
    if (!style.PerObjectOrder)
        for (const auto& op : objects)
            if (visible(*op))
                SpokesAtOnce(p, *op, style.Thermal);
    // Objects come last, keep-outs excluded, so their copper covers the clearances and spokes
    // beneath.
    if (style.Objects)
        for (const auto& op : objects)
            if (!op->KeepOut && visible(*op))
                PaintObjectShape(p, *op, *style.Objects);
    p.restore();
}

} // namespace corvenna
