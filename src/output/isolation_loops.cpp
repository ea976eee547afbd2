/*
 * Turns one object's copper into closed point loops: a capsule for each track, zone-edge and
 * text-stroke segment, chord polygons for round pads and circles, and the object's own points for
 * other pads. ExactObjectLoops returns floating-point loops, which Rounded and ObjectLoops take to
 * integer points. DoubleArea, DropRepeatedPoints, OrientClockwise and IsConvexClockwise then clean
 * and classify those integer loops. Each curve's chord count comes from a fixed formula per shape,
 * which Chords raises when a tolerance is given.
 */
#include "output/isolation_loops.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

constexpr double Pi = std::numbers::pi;

QPointF At(double x, double y) { return QPointF(x, y); }

// Chords over `span` radians of a circle of radius r: at least `fixed`, and
// with a tolerance, as many as keep every chord within it of the true arc.
int Chords(int fixed, double r, double span, double tolerance)
{
    // When the radius is no larger than the tolerance, the acos argument would be zero or
    // negative, so the fixed count is kept.
    if (tolerance <= 0 || r <= tolerance)
        return fixed;
    // This is the arc angle whose chord strays exactly `tolerance` from the circle. With r 100 and
    // tolerance 1 it gives 2·acos(0.99) ≈ 0.283 rad, so a half circle needs ceil(3.1416/0.283) =
    // 12 chords.
    const double step = 2 * std::acos(1 - tolerance / r);
    return std::max(fixed, int(std::min(std::ceil(std::abs(span) / step), 100000.0)));
}

// Rectangle of width w along P-Q closed by two half circles of w div 30 + 3 chords each.
void AddCapsule(std::vector<TExactLoop>& loops, double px, double py, double qx, double qy, int32_t w, double h,
                double tol)
{
    const double dx = qx - px, dy = qy - py;
    const double len = std::hypot(dx, dy);
    // A zero-length segment, such as a repeated track point, adds no loop.
    if (len == 0)
        return;
    // The loop holds k + 1 points per half circle, 2k + 2 in all.
    const int k = Chords(w / 30 + 3, h, Pi, tol);
    // atan2 of (dx, -dy) gives the angle of the left normal, so the cap around Q starts on P-Q's
    // left side.
    const double an = std::atan2(dx / len, -dy / len); // direction of the left normal (-dy, dx)
    TExactLoop loop;
    loop.reserve(size_t(2 * k + 2));
    // The angle falls from the left normal through the forward direction to the right normal. The
    // cap around P then continues from the right normal back to the left, so the loop runs
    // clockwise in y-up axes.
    for (int s = 0; s <= k; ++s) {
        const double a = an - Pi * s / k;
        loop.push_back(At(qx + h * std::cos(a), qy + h * std::sin(a)));
    }
    for (int s = 0; s <= k; ++s) {
        const double a = an - Pi - Pi * s / k;
        loop.push_back(At(px + h * std::cos(a), py + h * std::sin(a)));
    }
    loops.push_back(std::move(loop));
}

void AddCapsule(std::vector<TExactLoop>& loops, TPunkt p, TPunkt q, int32_t w, double tol)
{
    AddCapsule(loops, p.X, p.Y, q.X, q.Y, w, w / 2.0, tol);
}

// n points on the circle about (cx, cy), the first at angle a0 (radians).
TExactLoop CirclePoints(double cx, double cy, double r, int n, double a0)
{
    TExactLoop loop;
    loop.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        const double a = a0 + 2 * Pi * k / n;
        loop.push_back(At(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    return loop;
}

// Points on an arc of radius r from angle a (radians) over span, in `chords` steps.
// A whole circle ends exactly where it starts.
void ArcPoints(TExactLoop& out, double cx, double cy, double r, double a, double span, int chords)
{
    // For a whole circle the last point is set to the exact start angle, so callers can detect and
    // drop the closing duplicate by equality.
    const bool whole = std::abs(span) == 2 * Pi;
    for (int k = 0; k <= chords; ++k) {
        const double t = whole && k == chords ? a : a + span * k / chords;
        out.push_back(At(cx + r * std::cos(t), cy + r * std::sin(t)));
    }
}

void CircleLoops(std::vector<TExactLoop>& loops, const TObjekt& o, double tol)
{
    const double outer = o.Outer, inner = o.Inner;
    // o.Spokes is used as the start angle and o.Width as the end angle, in degrees. Spokes 300 and
    // Width 30 give -270, wrapped to 90. Equal angles mean a whole circle.
    int spanDeg = o.Width - o.Spokes;
    if (spanDeg < 0)
        spanDeg += 360;
    if (spanDeg == 0)
        spanDeg = 360;
    const double a = o.Spokes * Pi / 180.0;
    const double span = spanDeg * Pi / 180.0;
    const double b = a + span;
    // e1 and e2 are the ring's two ends on its middle radius, where the round caps are centred.
    const double rc = (outer + inner) / 2.0;
    const double e1x = o.X + rc * std::cos(a), e1y = o.Y + rc * std::sin(a);
    const double e2x = o.X + rc * std::cos(b), e2y = o.Y + rc * std::sin(b);
    if (o.Filled) {
        TExactLoop loop;
        ArcPoints(loop, o.X, o.Y, outer, a, span, Chords(Round(outer / 10.0) + 3, outer, span, tol));
        // The whole-circle closing duplicate is dropped, because the loop's closing edge is
        // implied.
        if (loop.size() > 1 && loop.front() == loop.back())
            loop.pop_back();
        loops.push_back(std::move(loop));
        const int32_t w = Round(outer - inner);
        AddCapsule(loops, e2x, e2y, e1x, e1y, w, w / 2.0, tol);
        return;
    }
    // The fixed count scales with the span. Outer 1000 gives Round(20) + 24 = 44 chords for a full
    // circle, and half of that for 180 degrees.
    const int chords = Chords(std::max(1, Round(spanDeg * (Round(outer / 50.0) + 24) / 360.0)), outer, span, tol);
    TExactLoop sector;
    ArcPoints(sector, o.X, o.Y, outer, a, span, chords);
    // The band goes out along the outer arc and back along the inner arc. For a whole circle this
    // is a ring drawn out and back as one loop.
    ArcPoints(sector, o.X, o.Y, inner, b, -span, chords);
    loops.push_back(std::move(sector));
    const double h = (outer - inner) / 2.0;
    const int n = Chords(Round(h / 10.0) + 8, h, 2 * Pi, tol);
    loops.push_back(CirclePoints(e2x, e2y, h, n, b));
    loops.push_back(CirclePoints(e1x, e1y, h, n, a));
}

TExactLoop PointLoop(const std::vector<TPunkt>& pts)
{
    TExactLoop loop;
    for (const auto& p : pts)
        loop.push_back(At(p.X, p.Y));
    return loop;
}

int64_t Cross(QPoint a, QPoint b, QPoint c)
{
    return (int64_t(b.x()) - a.x()) * (int64_t(c.y()) - b.y()) - (int64_t(b.y()) - a.y()) * (int64_t(c.x()) - b.x());
}

int Sign(int64_t v) { return (v > 0) - (v < 0); }

} // namespace

std::vector<TExactLoop> ExactObjectLoops(const TObjekt& o, double chordTolerance)
{
    const double tol = chordTolerance;
    std::vector<TExactLoop> loops;
    switch (o.Kind) {
    case KindPad:
        switch (o.Shape) {
        case ShapeRound:
            // Outer 250 gives 10 + 12 = 22 chords at zero tolerance.
            loops.push_back(CirclePoints(o.X, o.Y, o.Outer, Chords(Round(o.Outer / 25.0) + 12, o.Outer, 2 * Pi, tol), 0.0));
            break;
        case ShapeRoundedH:
        case ShapeRoundedV:
            if (o.Points.size() >= 2) {
                // w only sets the cap chord count here; the radius passed is o.Outer itself.
                const int32_t w = Round(2.0 * o.Outer);
                AddCapsule(loops, o.Points[0].X, o.Points[0].Y, o.Points[1].X, o.Points[1].Y, w, o.Outer, tol);
            }
            break;
        default:
            loops.push_back(PointLoop(o.Points));
            break;
        }
        break;
    case KindSmdPad:
        loops.push_back(PointLoop(o.Points));
        break;
    case KindTrack:
        for (size_t k = 0; k + 1 < o.Points.size(); ++k)
            AddCapsule(loops, o.Points[k], o.Points[k + 1], o.Width, tol);
        break;
    case KindZone: {
        // A width of at least 2 keeps every zone edge a capsule with area.
        const int32_t w = std::max(o.Width, 2);
        // The modulo adds the closing edge from the last point back to the first.
        for (size_t k = 0; k < o.Points.size() && o.Points.size() >= 2; ++k)
            AddCapsule(loops, o.Points[k], o.Points[(k + 1) % o.Points.size()], w, tol);
        break;
    }
    case KindCircle:
        CircleLoops(loops, o, tol);
        break;
    case KindText:
        // A stroke of the font is a polyline: a capsule for each of its
        // segments, as the text is drawn and plotted.
        for (const auto& s : o.SubObjects)
            for (size_t k = 0; k + 1 < s->Points.size(); ++k)
                AddCapsule(loops, s->Points[k], s->Points[k + 1], s->Width, tol);
        break;
    default:
        break;
    }
    return loops;
}

TLoop Rounded(const TExactLoop& loop)
{
    TLoop out;
    out.reserve(loop.size());
    for (const QPointF& p : loop)
        out.emplace_back(Round(p.x()), Round(p.y()));
    return out;
}

std::vector<TLoop> ObjectLoops(const TObjekt& o, int32_t channelWidth)
{
    (void)channelWidth;
    std::vector<TLoop> loops;
    for (const TExactLoop& loop : ExactObjectLoops(o))
        loops.push_back(Rounded(loop));
    return loops;
}

int64_t DoubleArea(const TLoop& loop)
{
    int64_t a = 0;
    // This is the shoelace sum with j trailing i around the loop. The square (0,0) (1,0) (1,1)
    // (0,1) gives 2, and an empty loop gives 0.
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        a += int64_t(loop[j].x()) * loop[i].y() - int64_t(loop[i].x()) * loop[j].y();
    return a;
}

void DropRepeatedPoints(TLoop& loop)
{
    // Only neighbouring repeats are removed; a point met again later stays.
    loop.erase(std::unique(loop.begin(), loop.end()), loop.end());
    while (loop.size() > 1 && loop.front() == loop.back())
        loop.pop_back();
}

void OrientClockwise(TLoop& loop)
{
    if (DoubleArea(loop) > 0)
        std::reverse(loop.begin(), loop.end());
}

bool IsConvexClockwise(const TLoop& loop)
{
    const size_t n = loop.size();
    // A counter-clockwise loop, or one with zero area, is rejected.
    if (n < 3 || DoubleArea(loop) >= 0)
        return false;
    // Right turns only, and the edge directions sweep round once: x and y
    // each change their sign of travel at most twice.
    int xFlips = 0, yFlips = 0, lastX = 0, lastY = 0;
    for (size_t i = 0; i < n; ++i) {
        const QPoint a = loop[i], b = loop[(i + 1) % n], c = loop[(i + 2) % n];
        const int64_t cross = Cross(a, b, c);
        // A positive cross product is a left turn, which a clockwise convex loop never makes.
        if (cross > 0)
            return false;
        if (cross == 0 && (int64_t(b.x()) - a.x()) * (int64_t(c.x()) - b.x()) +
                                  (int64_t(b.y()) - a.y()) * (int64_t(c.y()) - b.y()) <
                              0)
            return false; // a spike doubling back
        // The flip counts catch a star-like loop that turns right at every corner yet winds round
        // more than once. One winding changes each travel sign at most twice.
        const int sx = Sign(int64_t(b.x()) - a.x()), sy = Sign(int64_t(b.y()) - a.y());
        if (sx != 0) {
            xFlips += lastX != 0 && sx != lastX;
            lastX = sx;
        }
        if (sy != 0) {
            yFlips += lastY != 0 && sy != lastY;
            lastY = sy;
        }
    }
    return xFlips <= 2 && yFlips <= 2;
}

} // namespace corvenna
