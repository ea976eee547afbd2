/*
 * Decides conservatively whether two board objects overlap, using shapes that bound each object
 * from inside and from outside. ShapeOf turns an object into capsules (a segment with an inner
 * radius RIn it surely covers and an outer radius ROut it never exceeds), polygons, anchor points
 * with a known inside depth, and a box. ShapesOverlap answers Yes when some point lies at least
 * kInside deep in both shapes, No when the outer shapes stay more than kApart apart, and Unknown
 * otherwise or when either shape is not Known.
 */
#include "check/shape_test.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace corvenna {

namespace {

using P = TShapePoint;

// Rounded vertices move edges by up to half a diagonal; a point must lie that
// much inside, plus half a diagonal to reach its nearest cell corner.
constexpr double kRounding = 0.75;
constexpr double kInside = 2 * kRounding + 0.5;
constexpr double kApart = 2 * kRounding + 0.5;

double Dot(P a, P b) { return a.X * b.X + a.Y * b.Y; }
P Sub(P a, P b) { return P{a.X - b.X, a.Y - b.Y}; }
double Cross(P a, P b) { return a.X * b.Y - a.Y * b.X; }

double PointSeg2(P p, P a, P b)
{
    const P d = Sub(b, a);
    const double l2 = Dot(d, d);
    // A zero-length segment has no direction, so its point a is used. Example: p (1, 1) on a (0,
    // 0), b (2, 0) gives t = 0.5, nearest point (1, 0), squared distance 1.
    double t = l2 > 0 ? Dot(Sub(p, a), d) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double x = p.X - (a.X + t * d.X), y = p.Y - (a.Y + t * d.Y);
    return x * x + y * y;
}

double PointSeg(P p, P a, P b) { return std::sqrt(PointSeg2(p, a, b)); }

bool SegmentsCross(P a, P b, P c, P d)
{
    const double d1 = Cross(Sub(b, a), Sub(c, a)), d2 = Cross(Sub(b, a), Sub(d, a));
    const double d3 = Cross(Sub(d, c), Sub(a, c)), d4 = Cross(Sub(d, c), Sub(b, c));
    // Each segment must straddle or touch the other's line, a zero cross product counting as
    // touching; when all four products are zero the segments are collinear and cross only if their
    // boxes overlap.
    return ((d1 > 0) != (d2 > 0) || d1 == 0 || d2 == 0) && ((d3 > 0) != (d4 > 0) || d3 == 0 || d4 == 0) &&
           !(d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0 &&
             (std::max(a.X, b.X) < std::min(c.X, d.X) || std::max(c.X, d.X) < std::min(a.X, b.X) ||
              std::max(a.Y, b.Y) < std::min(c.Y, d.Y) || std::max(c.Y, d.Y) < std::min(a.Y, b.Y)));
}

double SegSeg(P a, P b, P c, P d)
{
    if (SegmentsCross(a, b, c, d))
        return 0;
    return std::sqrt(std::min({PointSeg2(a, c, d), PointSeg2(b, c, d), PointSeg2(c, a, b), PointSeg2(d, a, b)}));
}

// Inside by the even-odd and by the non-zero rule; a polygon whose two rules
// disagree at the point gives "both" false and "either" true.
void Inside(const std::vector<P>& poly, P p, bool& both, bool& either)
{
    bool odd = false;
    int wind = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const P a = poly[j], b = poly[i];
        // The half-open test counts a vertex on the ray once and skips horizontal edges, so the
        // division below never divides by zero.
        if ((a.Y <= p.Y) != (b.Y <= p.Y)) {
            const double x = a.X + (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
            if (p.X < x) {
                odd = !odd;
                // Edges crossed to the right of p add +1 when Y increases along them and -1
                // otherwise; a part covered twice gives odd false and wind of 2 or -2.
                wind += b.Y > a.Y ? 1 : -1;
            }
        }
    }
    both = odd && wind != 0;
    either = odd || wind != 0;
}

double EdgeDistance(const std::vector<P>& poly, P p)
{
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        best = std::min(best, PointSeg(p, poly[j], poly[i]));
    return best;
}

// Distance between a segment and a filled polygon (0 when they meet).
double SegPoly(P a, P b, const std::vector<P>& poly)
{
    bool both = false, either = false;
    Inside(poly, a, both, either);
    // Only the first end point is tested for being inside: a segment reaching into the polygon
    // from outside crosses an edge, which SegSeg reports as 0.
    if (either)
        return 0;
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        best = std::min(best, SegSeg(a, b, poly[j], poly[i]));
        if (best == 0)
            return 0;
    }
    return best;
}

double PolyPoly(const std::vector<P>& x, const std::vector<P>& y)
{
    bool both = false, either = false;
    // Only x's first vertex is tested inside y; otherwise every edge of x is measured against y
    // through SegPoly.
    Inside(y, x[0], both, either);
    if (either)
        return 0;
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0, j = x.size() - 1; i < x.size(); j = i++) {
        best = std::min(best, SegPoly(x[j], x[i], y));
        if (best == 0)
            return 0;
    }
    return best;
}

// How deep p lies surely inside the shape's region (negative: not surely inside).
double Depth(const TShape& s, P p)
{
    double best = -1;
    for (const auto& c : s.Capsules)
        best = std::max(best, c.RIn - PointSeg(p, c.A, c.B));
    for (const auto& poly : s.Polygons) {
        bool both = false, either = false;
        Inside(poly.Pts, p, both, either);
        // A polygon counts only where both fill rules agree that p is inside; its depth is then
        // the distance to the nearest edge.
        if (both)
            best = std::max(best, EdgeDistance(poly.Pts, p));
    }
    return best;
}

// The smallest distance between the shapes, each taken at its largest.
double Distance(const TShape& a, const TShape& b)
{
    double best = std::numeric_limits<double>::max();
    for (const auto& x : a.Capsules) {
        for (const auto& y : b.Capsules)
            best = std::min(best, SegSeg(x.A, x.B, y.A, y.B) - x.ROut - y.ROut);
        for (const auto& y : b.Polygons)
            best = std::min(best, SegPoly(x.A, x.B, y.Pts) - x.ROut);
        if (best <= 0)
            return best;
    }
    for (const auto& x : a.Polygons) {
        for (const auto& y : b.Capsules)
            best = std::min(best, SegPoly(y.A, y.B, x.Pts) - y.ROut);
        for (const auto& y : b.Polygons)
            best = std::min(best, PolyPoly(x.Pts, y.Pts));
        if (best <= 0)
            return best;
    }
    return best;
}

bool IsConvex(const std::vector<P>& pts)
{
    int sign = 0;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        // The turn at each vertex is the cross product of its two edges; collinear vertices give 0
        // and are ignored, and any turn of the other sign makes the polygon not convex.
        const double c = Cross(Sub(pts[(i + 1) % n], pts[i]), Sub(pts[(i + 2) % n], pts[(i + 1) % n]));
        const int s = c > 0 ? 1 : c < 0 ? -1 : 0;
        if (s != 0) {
            if (sign != 0 && s != sign)
                return false;
            sign = s;
        }
    }
    return true;
}

std::vector<P> Points(const std::vector<TPunkt>& pts)
{
    std::vector<P> out;
    out.reserve(pts.size());
    for (const auto& p : pts)
        out.push_back(P{p.X, p.Y});
    return out;
}

// The half width a track's capsules are built with.
double TrackRadius(int32_t width) { return std::max<double>(width / 2, 1); }

void AddCapsule(TShape& s, P a, P b, double rIn, double rOut)
{
    s.Capsules.push_back(TShape::TCapsule{a, b, rIn, rOut});
    s.Anchors.push_back(TShape::TAnchor{a, rIn});
    s.Anchors.push_back(TShape::TAnchor{b, rIn});
}

void AddPolygon(TShape& s, std::vector<P> pts)
{
    if (pts.size() < 3)
        return;
    TShape::TPolygon poly;
    poly.Convex = IsConvex(pts);
    P c{0, 0};
    for (const P& p : pts) {
        c.X += p.X / double(pts.size());
        c.Y += p.Y / double(pts.size());
    }
    poly.Pts = std::move(pts);
    // The vertex mean lies inside a convex polygon, so only then is it an anchor, at depth equal
    // to its distance to the nearest edge; fewer than 3 points add nothing.
    if (poly.Convex)
        s.Anchors.push_back(TShape::TAnchor{c, EdgeDistance(poly.Pts, c)});
    s.Polygons.push_back(std::move(poly));
}

void AddTrack(TShape& s, const TObjekt& t)
{
    const double r = TrackRadius(t.Width);
    // Eight chords per half circle leave at most r (1 - cos 11.25 deg) uncovered.
    for (size_t k = 0; k + 1 < t.Points.size(); ++k)
        AddCapsule(s, P{t.Points[k].X, t.Points[k].Y}, P{t.Points[k + 1].X, t.Points[k + 1].Y}, r * (1 - 0.0193), r);
}

} // namespace

TShape ShapeOf(const TObjekt& o)
{
    TShape s;
    s.Known = true;
    s.Capsules.reserve(o.Kind == KindTrack || o.Kind == KindZone ? o.Points.size() : 4);
    s.Anchors.reserve(o.Kind == KindTrack || o.Kind == KindZone ? 2 * o.Points.size() + 1 : 8);
    switch (o.Kind) {
    case KindPad:
        switch (o.Shape) {
        case ShapeRound:
            // A round pad is a zero-length capsule at its centre, surely covering Outer - 0.3 and
            // reaching at most Outer.
            AddCapsule(s, P{o.X, o.Y}, P{o.X, o.Y}, o.Outer - 0.3, o.Outer);
            break;
        case ShapeRoundedH:
        case ShapeRoundedV:
            if (o.Points.size() < 2)
                return TShape{};
            // Built as a capsule of the whole width 2 x Outer, halved in integers.
            AddCapsule(s, P{o.Points[0].X, o.Points[0].Y}, P{o.Points[1].X, o.Points[1].Y},
                       (std::floor(o.Outer) - 1) * (1 - 0.0193), o.Outer + 1);
            break;
        case ShapeOctagon:
        case ShapeSquare:
        case ShapeOctagonH:
        case ShapeRectH:
        case ShapeOctagonV:
        case ShapeRectV:
            AddPolygon(s, Points(o.Points));
            break;
        default:
            return TShape{};
        }
        break;
    case KindSmdPad:
        if (o.Points.size() != 4)
            return TShape{};
        AddPolygon(s, Points(o.Points));
        break;
    case KindTrack:
        if (o.Points.size() < 2)
            return TShape{};
        AddTrack(s, o);
        break;
    case KindZone: {
        if (o.Points.size() < 2)
            return TShape{};
        const double r = TrackRadius(o.Width);
        for (size_t k = 0; k < o.Points.size(); ++k) {
            // The closing edge from the last point back to the first is included, so the outline
            // is a ring of capsules; the filled polygon is added only from three points on.
            const TPunkt a = o.Points[k], b = o.Points[(k + 1) % o.Points.size()];
            AddCapsule(s, P{a.X, a.Y}, P{b.X, b.Y}, r * (1 - 0.0193), r);
        }
        if (o.Points.size() >= 3)
            AddPolygon(s, Points(o.Points));
        break;
    }
    case KindText:
        for (const auto& stroke : o.SubObjects)
            if (stroke->Points.size() >= 2)
                AddTrack(s, *stroke);
        if (s.Capsules.empty())
            return TShape{};
        break;
    case KindCircle: {
        if (o.Filled)
            return TShape{};
        // The band within h of the arc on the mid radius, as capsules along its chords.
        const double h = (double(o.Outer) - double(o.Inner)) / 2.0, rc = (double(o.Outer) + double(o.Inner)) / 2.0;
        if (h <= 0)
            return TShape{};
        // o.Spokes is used as the start angle and o.Width - o.Spokes as the span, in degrees; a
        // span of 0 or less wraps up by 360. Example: Spokes 350, Width 10 gives -340, then 20;
        // Spokes 90, Width 90 gives 360.
        int span = (o.Width - o.Spokes) % 360;
        if (span <= 0)
            span += 360;
        const double a0 = o.Spokes * std::numbers::pi / 180.0, sp = span * std::numbers::pi / 180.0;
        // One chord per 5 degrees, at least 4: 360 degrees gives 72 chords, 20 degrees gives 4.
        const int n = std::max(4, int(std::ceil(span / 5.0)));
        // sag is a chord's largest distance from the arc plus 0.3; moving both radii by it keeps
        // the capsules' inner band within the true band and their outer band around it.
        const double sag = rc * (1 - std::cos(sp / n / 2)) + 0.3;
        for (int k = 0; k < n; ++k) {
            const double t0 = a0 + sp * k / n, t1 = a0 + sp * (k + 1) / n;
            AddCapsule(s, P{o.X + rc * std::cos(t0), o.Y + rc * std::sin(t0)},
                       P{o.X + rc * std::cos(t1), o.Y + rc * std::sin(t1)}, h - sag, h + sag);
        }
        break;
    }
    default:
        return TShape{};
    }
    bool first = true;
    auto take = [&](P p) {
        s.MinX = first ? p.X : std::min(s.MinX, p.X);
        s.MaxX = first ? p.X : std::max(s.MaxX, p.X);
        s.MinY = first ? p.Y : std::min(s.MinY, p.Y);
        s.MaxY = first ? p.Y : std::max(s.MaxY, p.Y);
        first = false;
    };
    for (const auto& c : s.Capsules) {
        take(c.A);
        take(c.B);
    }
    for (const auto& poly : s.Polygons)
        for (const P& p : poly.Pts)
            take(p);
    return s;
}

bool SurelyOutside(const TShape& s, TShapePoint p)
{
    if (!s.Known)
        return false;
    for (const auto& c : s.Capsules)
        if (PointSeg(p, c.A, c.B) - c.ROut <= kApart)
            return false;
    for (const auto& poly : s.Polygons) {
        bool both = false, either = false;
        Inside(poly.Pts, p, both, either);
        if (either || EdgeDistance(poly.Pts, p) <= kApart)
            return false;
    }
    return true;
}

TOverlap ShapesOverlap(const TShape& a, const TShape& b)
{
    if (!a.Known || !b.Known)
        return TOverlap::Unknown;
    // An anchor at least kInside deep in its own shape that also lies kInside deep in the other is
    // a point both surely cover.
    for (const auto& an : a.Anchors)
        if (an.Depth >= kInside && Depth(b, an.P) >= kInside)
            return TOverlap::Yes;
    for (const auto& an : b.Anchors)
        if (an.Depth >= kInside && Depth(a, an.P) >= kInside)
            return TOverlap::Yes;
    // The middle of where their boxes meet catches overlapping edges.
    const P mid{(std::max(a.MinX, b.MinX) + std::min(a.MaxX, b.MaxX)) / 2,
                (std::max(a.MinY, b.MinY) + std::min(a.MaxY, b.MaxY)) / 2};
    // Example: round pads of Outer 10 at (0, 0) and (15, 0) have single-point boxes, so mid is
    // (7.5, 0); each has depth 9.7 - 7.5 = 2.2 there, at least kInside = 2, so the answer is Yes.
    if (Depth(a, mid) >= kInside && Depth(b, mid) >= kInside)
        return TOverlap::Yes;
    if (Distance(a, b) > kApart)
        return TOverlap::No;
    return TOverlap::Unknown;
}

} // namespace corvenna
