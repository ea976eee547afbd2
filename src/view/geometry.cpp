/*
 * Turns board objects into integer outlines and QRegions for invalidation, hit tests and overlap
 * tests, and computes zone hatching. Each region call goes through FillObjectRegion. That function
 * builds a TMapping, for board units at zoom 1 or for device pixels through a transform, and then
 * picks an Add helper by object kind. The helpers build double-precision points, round them
 * through the mapping into a shared buffer and hand each piece to a TPolygonRegionBuilder. Build
 * then turns the pieces into one region, optionally only inside a window. Lines thinner than one
 * pixel at the target scale are widened to one pixel, and arc fineness follows the radius in
 * region units.
 */
#include "view/geometry.h"

#include "view/polygon_region.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace corvenna {

namespace {

using std::numbers::pi;

struct TDPoint {
    double X = 0;
    double Y = 0;
};

// Where region points go: board units at zoom 1 or device pixels through a
// transform. PixelUnits is how many board units one region unit spans, which
// sets the one-pixel minimum of thin lines and the fineness of arcs.
class TMapping {
public:
    // Scale is the linear factor of the transform, the square root of its determinant: a uniform
    // scale of 0.5 gives determinant 0.25 and Scale 0.5. A singular transform or a non-positive
    // zoom falls back to 1.
    TMapping(const QTransform* t, double zoom) : T(t)
    {
        if (t) {
            const double s = std::sqrt(std::abs(t->determinant()));
            Scale = s > 0 ? s : 1.0;
        } else {
            Scale = zoom > 0 ? zoom : 1.0;
        }
    }

    QPoint Map(double x, double y) const
    {
        if (T) {
            const QPointF p = T->map(QPointF(x, y));
            return QPoint(Round(p.x()), Round(p.y()));
        }
        return QPoint(Round(x), Round(y));
    }
    QPoint Map(TDPoint p) const { return Map(p.X, p.Y); }

    // Board units of one pixel at the scale the region is meant for.
    double PixelUnits() const { return 1.0 / Scale; }
    // Radius in region units, used to choose how finely arcs are divided.
    double RegionRadius(double boardRadius) const { return T ? boardRadius * Scale : boardRadius; }

private:
    const QTransform* T;
    double Scale = 1.0;
};

// Every outline piece is turned to the same orientation, so that the
// non-zero winding rule unites overlapping pieces.
using TPolygonUnion = TPolygonRegionBuilder;

// Chord deviation of at most a quarter unit; at least 16 steps per full turn.
int ArcSteps(double regionRadius, double spanRadians)
{
    // The step is the angle whose chord lies a quarter unit inside the arc, 2 acos(1 - 0.25/r),
    // capped at 22.5 degrees. For r = 100 that is about 0.141 rad, so a full turn takes 45 steps;
    // radii up to 0.25 keep the 22.5-degree step. The 1e-4 floor and the 4096 cap bound the point
    // count.
    double step = pi / 8;
    if (regionRadius > 0.25) {
        const double c = std::clamp(1.0 - 0.25 / regionRadius, -1.0, 1.0);
        step = std::min(step, 2.0 * std::acos(c));
    }
    step = std::max(step, 1e-4);
    return std::clamp(int(std::ceil(std::abs(spanRadians) / step)), 1, 4096);
}

// Points of an arc from angle a0 over span (radians, positive counter-clockwise
// in board axes), both ends included.
void AppendArc(std::vector<TDPoint>& out, double cx, double cy, double r, double a0, double span, int steps)
{
    // Writes steps + 1 points, so both ends are exact; callers pass at least 1, which ArcSteps
    // guarantees.
    for (int i = 0; i <= steps; ++i) {
        const double a = a0 + span * i / steps;
        out.push_back(TDPoint{cx + r * std::cos(a), cy + r * std::sin(a)});
    }
}

void MapAll(const TMapping& m, const std::vector<TDPoint>& in, std::vector<QPoint>& out)
{
    out.clear();
    out.reserve(in.size());
    for (const TDPoint& p : in)
        out.push_back(m.Map(p));
}

// The 18 capsule points of segment p-q with half width h, unrounded.
std::array<TDPoint, 18> CapsulePoints(TDPoint p, TDPoint q, double h)
{
    double dx = q.X - p.X, dy = q.Y - p.Y;
    // A zero-length segment is treated as pointing along +y, so len is never zero and the two half
    // caps close into a full round shape around the one point.
    if (dx == 0 && dy == 0)
        dy = 1;
    const double len = std::hypot(dx, dy);
    // (-u, t) is the offset of length h to the left of the direction from p to q, and (u, -t) is
    // the offset to the right.
    const double u = h * dy / len, t = h * dx / len;
    std::array<TDPoint, 18> pts;
    const double step = pi / 8; // 22.5 degrees
    // Exact 0 and 1 at 90 degrees keep the middle point of each cap exact.
    const double cs[8] = {1, std::cos(step), std::cos(2 * step), std::cos(3 * step), 0,
                          std::cos(5 * step), std::cos(6 * step), std::cos(7 * step)};
    const double sn[8] = {0, std::sin(step), std::sin(2 * step), std::sin(3 * step), 1,
                          std::sin(5 * step), std::sin(6 * step), std::sin(7 * step)};
    // Around P, starting at its side point (-u, t) and turning counter-clockwise,
    // which passes the end that faces away from Q.
    for (int k = 0; k < 8; ++k) {
        const double ox = -u, oy = t;
        pts[size_t(k)] = TDPoint{p.X + ox * cs[k] - oy * sn[k], p.Y + ox * sn[k] + oy * cs[k]};
    }
    // Nine points cover the half turn round P (0 to 180 degrees from the side point) and nine
    // cover the half turn round Q, 18 in all. The straight sides are the edges that join the two
    // caps.
    pts[8] = TDPoint{p.X + u, p.Y - t};
    for (int k = 0; k < 8; ++k) {
        const double ox = u, oy = -t;
        pts[size_t(9 + k)] = TDPoint{q.X + ox * cs[k] - oy * sn[k], q.Y + ox * sn[k] + oy * cs[k]};
    }
    pts[17] = TDPoint{q.X - u, q.Y + t};
    return pts;
}

double CapsuleHalfWidth(int32_t width, double pixelUnits)
{
    // width / 2 is integer division, so a width of 5 gives 2. Zero becomes 1, and anything below
    // one pixel is raised to it: width 2 at zoom 0.25 without a transform gives 4 board units.
    double h = width / 2;
    if (h == 0)
        h = 1;
    if (h < pixelUnits)
        h = pixelUnits;
    return h;
}

void AddCapsule(TPolygonUnion& u, const TMapping& m, TDPoint p, TDPoint q, double h, std::vector<QPoint>& buf)
{
    const auto pts = CapsulePoints(p, q, h);
    buf.clear();
    for (const TDPoint& d : pts)
        buf.push_back(m.Map(d));
    u.AddOriented(buf);
}

void AddDisc(TPolygonUnion& u, const TMapping& m, double cx, double cy, double r, std::vector<QPoint>& buf)
{
    // The negated test also skips NaN radii.
    if (!(r > 0))
        return;
    std::vector<TDPoint> pts;
    const int n = std::max(ArcSteps(m.RegionRadius(r), 2 * pi), 8);
    // n points are spread over (n-1)/n of a turn, so the last point stops one step short of the
    // first and the polygon closes without a duplicate vertex.
    AppendArc(pts, cx, cy, r, 0, 2 * pi * (n - 1) / n, n - 1);
    MapAll(m, pts, buf);
    u.AddOriented(buf);
}

void AddPolygon(TPolygonUnion& u, const TMapping& m, const std::vector<TPunkt>& pts, std::vector<QPoint>& buf)
{
    buf.clear();
    for (const TPunkt& p : pts)
        buf.push_back(m.Map(p.X, p.Y));
    u.AddOriented(buf);
}

void AddTrack(TPolygonUnion& u, const TMapping& m, const TObjekt& t, std::vector<QPoint>& buf)
{
    if (t.Points.size() < 2)
        return;
    const double h = CapsuleHalfWidth(t.Width, m.PixelUnits());
    // One capsule is added for each pair of consecutive points; the round ends overlap at each
    // joint and the union merges them.
    for (size_t i = 0; i + 1 < t.Points.size(); ++i)
        AddCapsule(u, m, TDPoint{t.Points[i].X, t.Points[i].Y}, TDPoint{t.Points[i + 1].X, t.Points[i + 1].Y}, h, buf);
}

int Mod360(int64_t a)
{
    // In C++ the result of % keeps the sign of the dividend, so -30 % 360 is -30; adding 360 gives
    // 330.
    const int64_t r = a % 360;
    return int(r < 0 ? r + 360 : r);
}

bool ShowsThermal(const TObjekt& pad, const TLayerState* s)
{
    // Spokes show only for a pad with OptionA set, only while the active layer is in range with
    // AutoMasseOn set for it, and only when the pad lies on that layer or is plated.
    if (!s || pad.Kind != KindPad || !pad.OptionA)
        return false;
    const int active = s->ActiveLayer;
    if (active < 1 || active > LayerCount || !s->AutoMasseOn[size_t(active)])
        return false;
    return pad.Layer == active || pad.Plated;
}

void AddCircle(TPolygonUnion& u, const TMapping& m, const TObjekt& o, std::vector<QPoint>& buf)
{
    const double cx = o.X, cy = o.Y;
    // Outer and Inner are the radii of the pen's two edges: Outer 100 and Inner 60 give mid 80,
    // half 20, ro 100 and ri 60. A half thickness below one pixel is raised, which moves both
    // edges apart around mid.
    const double mid = (double(o.Outer) + o.Inner) / 2;
    double half = (double(o.Outer) - o.Inner) / 2;
    if (half < m.PixelUnits())
        half = m.PixelUnits();
    const double ro = mid + half, ri = mid - half;
    // Spokes and Width hold the start and end angles in degrees; equal angles mean a full circle.
    const int start = Mod360(o.Spokes), end = Mod360(o.Width);
    std::vector<TDPoint> pts;

    if (start == end) {
        if (o.Filled || ri <= 0) {
            AddDisc(u, m, cx, cy, ro, buf);
            return;
        }
        // A ring: the outer circle one way, the inner circle back, joined at angle 0.
        const int n = std::max(ArcSteps(m.RegionRadius(ro), 2 * pi), 8);
        // The outer circle counter-clockwise and the inner circle back along the same seam at
        // angle 0 trace the ring as one polygon with a hole.
        AppendArc(pts, cx, cy, ro, 0, 2 * pi, n);
        AppendArc(pts, cx, cy, ri, 2 * pi, -2 * pi, n);
        MapAll(m, pts, buf);
        u.AddOriented(buf);
        return;
    }

    // The span runs counter-clockwise from start to end: start 350 and end 10 give Mod360(-340) =
    // 20 degrees.
    const double a0 = start * pi / 180, span = Mod360(int64_t(end) - start) * pi / 180;
    const int n = ArcSteps(m.RegionRadius(ro), span);
    AppendArc(pts, cx, cy, ro, a0, span, n);
    // Without an inner edge, the outer arc closes through the centre, which gives a wedge.
    if (ri > 0)
        AppendArc(pts, cx, cy, ri, a0 + span, -span, n);
    else
        pts.push_back(TDPoint{cx, cy});
    MapAll(m, pts, buf);
    u.AddOriented(buf);

    const TDPoint e0{cx + mid * std::cos(a0), cy + mid * std::sin(a0)};
    const TDPoint e1{cx + mid * std::cos(a0 + span), cy + mid * std::sin(a0 + span)};
    // When filled, the mid-radius arc closed by its chord fills the segment between them, and a
    // capsule along the chord gives the straight edge the pen's width. When unfilled, a disc at
    // each end of the arc rounds off the pen.
    if (o.Filled) {
        pts.clear();
        AppendArc(pts, cx, cy, mid, a0, span, ArcSteps(m.RegionRadius(mid), span));
        MapAll(m, pts, buf);
        u.AddOriented(buf);
        // The outline of the chord: the wide pen along the straight side, with its round ends.
        AddCapsule(u, m, e0, e1, half, buf);
    } else {
        AddDisc(u, m, e0.X, e0.Y, half, buf);
        AddDisc(u, m, e1.X, e1.Y, half, buf);
    }
}

void AddPad(TPolygonUnion& u, const TMapping& m, const TObjekt& o, RegionPurpose purpose, const TLayerState* state,
            std::vector<QPoint>& buf)
{
    // A round pad is a disc of radius Outer. A rounded pad is a capsule between Points[0] and
    // Points[1] whose width is Round(2 Outer), so its half width is Outer. The polygon shapes use
    // Points as given, and any other shape adds nothing.
    switch (o.Shape) {
    case ShapeRound:
        AddDisc(u, m, o.X, o.Y, o.Outer, buf);
        break;
    case ShapeRoundedH:
    case ShapeRoundedV:
        if (o.Points.size() >= 2)
            AddCapsule(u, m, TDPoint{o.Points[0].X, o.Points[0].Y}, TDPoint{o.Points[1].X, o.Points[1].Y},
                       CapsuleHalfWidth(Round(2.0 * o.Outer), m.PixelUnits()), buf);
        break;
    case ShapeOctagon:
    case ShapeSquare:
    case ShapeOctagonH:
    case ShapeRectH:
    case ShapeOctagonV:
    case ShapeRectV:
        AddPolygon(u, m, o.Points, buf);
        break;
    default:
        break;
    }
    // Spokes are added only when invalidating, so hit tests ignore them. Their width is Outer /
    // 1.5 / 100 * Param: Outer 150 and Param 50 give width 50 and half width 25. Bit k-1 of Spokes
    // enables spoke k, which runs from its end to the pad centre.
    if (purpose == RegionPurpose::Invalidate && ShowsThermal(o, state)) {
        const double h = CapsuleHalfWidth(Round(double(o.Outer) / 1.5 / 100.0 * o.Param), m.PixelUnits());
        const TDPoint c{o.X, o.Y};
        for (int k = 1; k <= 8; ++k) {
            if (!(o.Spokes & (1 << (k - 1))))
                continue;
            const TPunkt e = ThermalSpokeEnd(o, k);
            AddCapsule(u, m, TDPoint{e.X, e.Y}, c, h, buf);
        }
    }
}

} // namespace

TPunkt ThermalSpokeEnd(const TObjekt& pad, int k)
{
    const double r = pad.Outer, c = pad.Clearance;
    const bool wide = pad.Shape == ShapeRoundedH || pad.Shape == ShapeOctagonH || pad.Shape == ShapeRectH;
    const bool tall = pad.Shape == ShapeRoundedV || pad.Shape == ShapeOctagonV || pad.Shape == ShapeRectV;
    // Spokes reach the pad radius plus Clearance, with the radius doubled along the long axis of H
    // or V shapes. Outer 100 and Clearance 20 give dx = dy = 120 for other shapes, and dx 220, dy
    // 120 for an H shape.
    const double dx = (wide ? 2 : 1) * r + c, dy = (tall ? 2 : 1) * r + c;
    // One direction every 45 degrees: k = 1 points along +y and k = 3 along +x. A k outside 1..8
    // is clamped.
    static constexpr int sx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int sy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    const int i = std::clamp(k, 1, 8) - 1;
    const TPunkt centre{pad.X, pad.Y};
    const TPunkt end{float(pad.X + sx[i] * dx), float(pad.Y + sy[i] * dy)};
    const double angle = PadAngle(pad);
    // The end is rotated about the centre by the negative pad angle; an angle of exactly 0 skips
    // the rotation.
    return angle == 0.0 ? end : RotateAbout(end, centre, -angle);
}

std::optional<QPoint> SegmentIntersection(QPoint p1, QPoint p2, QPoint p3, QPoint p4)
{
    struct TBox {
        int64_t L, T, R, B;
    };
    auto box = [](QPoint a, QPoint b) {
        // A box that is flat along one axis is widened by one unit on each side, so horizontal and
        // vertical segments still have an extent that can overlap.
        TBox x{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
        if (x.L == x.R) {
            --x.L;
            ++x.R;
        }
        if (x.T == x.B) {
            --x.T;
            ++x.B;
        }
        return x;
    };
    const TBox b1 = box(p1, p2), b2 = box(p3, p4);
    const TBox c{std::max(b1.L, b2.L), std::max(b1.T, b2.T), std::min(b1.R, b2.R), std::min(b1.B, b2.B)};
    // The strict test needs an overlap with positive width and height; boxes that only touch give
    // no point.
    if (c.L >= c.R || c.T >= c.B)
        return std::nullopt;
    // d is the cross product of the two directions; zero means the segments are parallel or
    // collinear, which gives no point.
    const int64_t d = int64_t(p2.x() - p1.x()) * (p4.y() - p3.y()) - int64_t(p4.x() - p3.x()) * (p2.y() - p1.y());
    if (d == 0)
        return std::nullopt;
    // u is where along p1-p2 the two lines cross, num/d, where num is the cross product of p3-p1
    // and p4-p3. The rounded point is accepted when it lies in the overlap box, with one unit of
    // slack on each side, instead of testing u against 0..1.
    const int64_t num = int64_t(p4.y() - p3.y()) * (p3.x() - p1.x()) + int64_t(p4.x() - p3.x()) * (p1.y() - p3.y());
    const double u = double(num) / double(d);
    const int64_t x = p1.x() + Round64(double(p2.x() - p1.x()) * u);
    const int64_t y = p1.y() + Round64(double(p2.y() - p1.y()) * u);
    if (x >= c.L - 1 && x < c.R + 1 && y >= c.T - 1 && y < c.B + 1)
        return QPoint(int(x), int(y));
    return std::nullopt;
}

std::vector<THatchSegment> HatchSegments(const TObjekt& zone, int32_t g, bool* tooDense)
{
    std::vector<THatchSegment> out;
    if (tooDense)
        *tooDense = false;
    if (zone.Kind != KindZone || g <= 0 || zone.Points.size() < 2)
        return out;
    const TRect r = ObjectBounds(zone);
    // The estimated work is the number of vertical and horizontal scan lines times the vertex
    // count; a 10000 by 5000 box at g = 100 gives 152 lines. Too much work, or too many segments
    // later, returns an empty list with tooDense set.
    const int64_t lines = (int64_t(r.Right) - r.Left) / g + (int64_t(r.Bottom) - r.Top) / g + 2;
    auto dense = [&] {
        if (tooDense)
            *tooDense = true;
        return std::vector<THatchSegment>{};
    };
    if (lines > MaxHatchWork / int64_t(zone.Points.size()))
        return dense();
    std::vector<QPoint> base;
    base.reserve(zone.Points.size());
    for (const TPunkt& p : zone.Points)
        base.emplace_back(Round(p.X), Round(p.Y));

    std::vector<QPoint> pts;
    std::vector<QPoint> hits;
    for (const bool vertical : {true, false}) {
        // No scan line may pass exactly through a vertex, or it would count the vertex twice.
        pts = base;
        // A vertex that lies on a scan-line coordinate of this pass is moved 2 units off it: x =
        // 300 with g = 100 becomes 302. Only the copy for this pass is changed.
        for (QPoint& q : pts) {
            if (vertical && q.x() % g == 0)
                q.rx() += 2;
            else if (!vertical && q.y() % g == 0)
                q.ry() += 2;
        }
        const int64_t first = vertical ? r.Left : r.Top, last = vertical ? r.Right : r.Bottom;
        const size_t n = pts.size();
        // Scan lines start at the first coordinate rounded to a multiple of g and stop before the
        // far edge of the bounds.
        for (int64_t s = int64_t(Round(double(first) / g)) * g; s < last; s += g) {
            const QPoint a = vertical ? QPoint(int(s), r.Top) : QPoint(r.Left, int(s));
            const QPoint b = vertical ? QPoint(int(s), r.Bottom) : QPoint(r.Right, int(s));
            hits.clear();
            for (size_t i = 0; i < n; ++i) {
                const QPoint& e0 = pts[i];
                const QPoint& e1 = pts[(i + 1) % n];
                // Cheap rejection of edges far from the line; the exact test follows.
                const int lo = vertical ? std::min(e0.x(), e1.x()) : std::min(e0.y(), e1.y());
                const int hi = vertical ? std::max(e0.x(), e1.x()) : std::max(e0.y(), e1.y());
                // The 2-unit slack covers the vertex shift above.
                if (s < lo - 2 || s > hi + 2)
                    continue;
                const auto x = SegmentIntersection(a, b, e0, e1);
                // A crossing found on two adjoining edges is kept only once.
                if (x && std::find(hits.begin(), hits.end(), *x) == hits.end())
                    hits.push_back(*x);
            }
            std::stable_sort(hits.begin(), hits.end(), [vertical](const QPoint& p, const QPoint& q) {
                return vertical ? p.y() < q.y() : p.x() < q.x();
            });
            // After sorting along the line, the hits pair off as inside spans (0-1, 2-3, ...), and
            // an unpaired last hit is dropped. The vertical pass runs before the horizontal one,
            // so the result is a cross hatch.
            for (size_t k = 0; k + 1 < hits.size(); k += 2)
                out.emplace_back(hits[k], hits[k + 1]);
            // The limit is checked after each whole scan line, so the segments of one line are
            // always counted together.
            if (out.size() > MaxHatchSegments)
                return dense();
        }
    }
    return out;
}

std::array<QPoint, 18> CapsulePolygon(TPunkt p, TPunkt q, int32_t width, double zoom)
{
    // Works in board units, with the one-pixel minimum at 1/zoom; a non-positive zoom uses 1. Each
    // point is rounded on its own.
    const double h = CapsuleHalfWidth(width, zoom > 0 ? 1.0 / zoom : 1.0);
    const auto pts = CapsulePoints(TDPoint{p.X, p.Y}, TDPoint{q.X, q.Y}, h);
    std::array<QPoint, 18> out;
    for (size_t i = 0; i < pts.size(); ++i)
        out[i] = QPoint(Round(pts[i].X), Round(pts[i].Y));
    return out;
}

namespace {

void FillObjectRegion(TPolygonUnion& u, const TObjekt& o, const QTransform* toDevice, double zoom,
                      RegionPurpose purpose, const TLayerState* state)
{
    const TMapping m(toDevice, zoom);
    std::vector<QPoint> buf;
    switch (o.Kind) {
    case KindPad:
        AddPad(u, m, o, purpose, state, buf);
        break;
    case KindSmdPad:
        AddPolygon(u, m, o.Points, buf);
        break;
    case KindTrack:
        AddTrack(u, m, o, buf);
        break;
    case KindZone: {
        const size_t n = o.Points.size();
        if (n < 2)
            break;
        // Each edge, including the closing edge from the last point back to the first, is drawn as
        // a capsule of the zone's width. With two points, the same segment is drawn twice.
        const double h = CapsuleHalfWidth(o.Width, m.PixelUnits());
        for (size_t i = 0; i < n; ++i) {
            const TPunkt& a = o.Points[i];
            const TPunkt& b = o.Points[(i + 1) % n];
            AddCapsule(u, m, TDPoint{a.X, a.Y}, TDPoint{b.X, b.Y}, h, buf);
        }
        if (n < 3)
            break;
        // The area itself is filled as the drawing fills it, by the alternate rule.
        buf.clear();
        for (const TPunkt& p : o.Points)
            buf.push_back(m.Map(p.X, p.Y));
        u.AddAlternate(buf);
        break;
    }
    case KindCircle:
        AddCircle(u, m, o, buf);
        break;
    case KindText:
        for (const auto& s : o.SubObjects)
            AddTrack(u, m, *s, buf);
        break;
    case KindLegacyFontText:
        // The rectangle spans from (X, Y) to (Outer, Inner); here these fields serve as corner
        // coordinates.
        AddPolygon(u, m,
                   {TPunkt{o.X, o.Y}, TPunkt{o.Outer, o.Y}, TPunkt{o.Outer, o.Inner}, TPunkt{o.X, o.Inner}}, buf);
        break;
    default:
        break;
    }
}

QRegion BuildObjectRegion(const TObjekt& o, const QTransform* toDevice, double zoom, RegionPurpose purpose,
                          const TLayerState* state, const QRect* window)
{
    TPolygonUnion u;
    FillObjectRegion(u, o, toDevice, zoom, purpose, state);
    // With a window, only the part inside it is built.
    return window ? u.Build(*window) : u.Build();
}

} // namespace

QRegion ObjectRegion(const TObjekt& o, const QTransform* toDevice, double zoom, RegionPurpose purpose,
                     const TLayerState* state)
{
    return BuildObjectRegion(o, toDevice, zoom, purpose, state, nullptr);
}

QRegion ObjectRegionWithin(const TObjekt& o, const QRect& window)
{
    // Builds in board units at zoom 1 for hit testing with no layer state, so no thermal spokes
    // are added.
    return BuildObjectRegion(o, nullptr, 1.0, RegionPurpose::HitTest, nullptr, &window);
}

QRegion ObjectRegionWithin(const TObjekt& o, const QRect& window, const QTransform& toDevice)
{
    return BuildObjectRegion(o, &toDevice, 1.0, RegionPurpose::HitTest, nullptr, &window);
}

QRect ObjectOutlineBox(const TObjekt& o)
{
    TPolygonUnion u;
    FillObjectRegion(u, o, nullptr, 1.0, RegionPurpose::HitTest, nullptr);
    // Returns the box of the outline edges in board units, without building a region.
    return u.EdgeBox();
}

bool ObjectRegionsMeet(const TObjekt& a, const TObjekt& b, const QRect* clip)
{
    TPolygonUnion ua, ub;
    FillObjectRegion(ua, a, nullptr, 1.0, RegionPurpose::HitTest, nullptr);
    FillObjectRegion(ub, b, nullptr, 1.0, RegionPurpose::HitTest, nullptr);
    // Only the common part of the two edge boxes, narrowed by clip, is compared. An empty window
    // answers false without building either region.
    QRect window = ua.EdgeBox().intersected(ub.EdgeBox());
    if (clip)
        window = window.intersected(*clip);
    if (window.isEmpty())
        return false;
    return ua.Meets(ub, window);
}

bool HitObject(const TObjekt& o, TPunkt pt, double zoom, const QTransform* toDevice)
{
    if (!(zoom > 0))
        zoom = 1.0;
    // The probe is a square reaching Round(2/zoom) board units each way, about two pixels: zoom
    // 0.5 gives 4.
    const int32_t s = Round(2.0 / zoom);
    const int32_t x = Round(pt.X), y = Round(pt.Y);
    const TRect probe{x - s, y - s, x + s, y + s};

    // Most objects are far away: the bounding rectangle, widened by the
    // one-pixel minimum of thin lines, rejects them without building a region.
    double pixel = 1.0 / zoom;
    if (toDevice) {
        const double sc = std::sqrt(std::abs(toDevice->determinant()));
        if (sc > 0)
            pixel = std::max(pixel, 1.0 / sc);
    }
    // pixel is the larger of one unit at the zoom and one unit through the transform. Zoom 0.25
    // gives pixel 4 and margin 6, and the 1e8 cap keeps the int32 conversion in range.
    const int32_t margin = int32_t(std::min(std::ceil(pixel), 1e8)) + 2;
    if (!ObjectBounds(o).Grown(margin).Intersects(probe))
        return false;

    QRect rect(QPoint(probe.Left, probe.Top), QPoint(probe.Right, probe.Bottom));
    if (toDevice) {
        // Every pixel the mapped square touches counts.
        const QRectF f = toDevice->mapRect(QRectF(QPointF(probe.Left, probe.Top), QPointF(probe.Right, probe.Bottom)));
        const int l = int(std::floor(f.left())), t = int(std::floor(f.top()));
        rect = QRect(QPoint(l, t), QPoint(std::max(l, int(std::ceil(f.right())) - 1),
                                          std::max(t, int(std::ceil(f.bottom())) - 1)));
    }
    // With a transform, the region is built in device pixels, matching the mapped probe.
    return ObjectRegion(o, toDevice, zoom, RegionPurpose::HitTest).intersects(rect);
}

} // namespace corvenna
