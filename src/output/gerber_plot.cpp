// Layout objects turned into Gerber commands.

#include "output/gerber_file.h"

#include "model/vecmath.h"
#include "output/text_out.h"
#include "view/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

// Grows an object for the time of one plot; the model restores it bit for bit.
class ScopedGrow {
public:
    // The destructor passes the same d to ShrinkObjekt, so every return out of a plotting case
    // undoes the growth when the guard leaves scope.
    ScopedGrow(TObjekt& o, int32_t d) : o_(o), d_(d) { GrowObjekt(o_, d_); }
    ~ScopedGrow() { ShrinkObjekt(o_, d_); }
    ScopedGrow(const ScopedGrow&) = delete;
    ScopedGrow& operator=(const ScopedGrow&) = delete;

private:
    TObjekt& o_;
    int32_t d_;
};

// The six pad shapes that PlotPad draws as polygons; every other shape except round and rounded is
// skipped there.
bool IsPolygonShape(int shape)
{
    return shape == ShapeOctagon || shape == ShapeSquare || shape == ShapeOctagonH || shape == ShapeRectH ||
           shape == ShapeOctagonV || shape == ShapeRectV;
}

} // namespace

// Mirroring is not applied here; MoveTo, LineTo and FlashAt apply it later through Mx. Example:
// (12.6, 3.4) with YOffset 100 gives (13, 103).
QPoint TGerberFile::Out(TPunkt p) const { return QPoint(Round(p.X), Round(p.Y) + YOffset); }

// The contour is closed by a final LineTo back to the first vertex. The classic form also accepts
// one or two points.
void TGerberFile::PlotRegion(const std::vector<QPoint>& pts)
{
    // A conformant contour must enclose an area.
    if (pts.empty() || (Conformant && pts.size() < 3))
        return;
    BeginRegion();
    MoveTo(pts[0].x(), pts[0].y());
    for (size_t i = 1; i < pts.size(); ++i)
        LineTo(pts[i].x(), pts[i].y());
    LineTo(pts[0].x(), pts[0].y());
    EndRegion();
}

void TGerberFile::FlashAt(const TBlende& b, QPoint at)
{
    SelectAperture(b);
    FlashAt(at.x(), at.y());
}

// Returns false below three points so the caller falls back to PlotRegion. In conformant mode that
// draws nothing either.
bool TGerberFile::FlashPolygon(const std::vector<QPoint>& pts, QPoint at)
{
    if (pts.size() < 3)
        return false;
    TBlende b;
    if (pts.size() == 4) {
        const QPoint &p0 = pts[0], &p1 = pts[1], &p2 = pts[2], &p3 = pts[3];
        // The edges alternate horizontal and vertical, starting with either one, so both tests
        // mean an axis-aligned rectangle.
        const bool alongX = p0.y() == p1.y() && p1.x() == p2.x() && p2.y() == p3.y() && p3.x() == p0.x();
        const bool alongY = p0.x() == p1.x() && p1.y() == p2.y() && p2.x() == p3.x() && p3.y() == p0.y();
        // Opposite corners are summed, and the flash point is half of each sum. An odd sum would
        // put the centre off the integer grid, so that case becomes a macro: p0 (0,0) with p2
        // (10,7) gives sy 7.
        const int sx = p0.x() + p2.x(), sy = p0.y() + p2.y();
        if ((alongX || alongY) && sx % 2 == 0 && sy % 2 == 0 && p0 != p2) {
            b.Typ = TBlende::Rectangle;
            b.Breite = std::abs(p2.x() - p0.x());
            b.Hoehe = std::abs(p2.y() - p0.y());
            // A zero width or height (all four points on a line) falls through to the outline
            // macro.
            if (b.Breite > 0 && b.Hoehe > 0) {
                FlashAt(Aperture(b), QPoint(sx / 2, sy / 2));
                return true;
            }
        }
    }
    // Any other polygon: an outline macro about its first vertex, so equal
    // pads anywhere on the board share one aperture.
    b = TBlende{};
    b.Typ = TBlende::OutlineMacro;
    // The flash point becomes the first vertex, whatever was passed in. The offsets are taken
    // relative to it, so equal shapes produce equal keys.
    at = pts[0];
    for (const QPoint& p : pts) {
        const int32_t dx = p.x() - at.x();
        // x offsets are negated under Mirror because Mx mirrors only the flash point, not the
        // macro's contents. A vertex 30 units to the right becomes -30.
        b.Outline.push_back(Mirror ? -dx : dx);
        b.Outline.push_back(p.y() - at.y());
    }
    FlashAt(Aperture(b), at);
    return true;
}

// An axis-aligned stroke whose midpoint lies on the grid becomes a standard aperture. For p0
// (0,0), p1 (40,0) and width 20, that is an obround 60 by 20 flashed at (20,0). A zero length
// becomes a round aperture of diameter width. Any other stroke becomes an OblongMacro flashed at
// p0.
bool TGerberFile::FlashOblong(QPoint p0, QPoint p1, int32_t width)
{
    if (width <= 0)
        return false;
    TBlende b;
    const int dx = p1.x() - p0.x(), dy = p1.y() - p0.y();
    if ((dx == 0 || dy == 0) && (p0.x() + p1.x()) % 2 == 0 && (p0.y() + p1.y()) % 2 == 0) {
        b.Typ = dx == 0 && dy == 0 ? TBlende::RoundPen : TBlende::Obround;
        if (b.Typ == TBlende::RoundPen) {
            b.Groesse = width;
        } else {
            b.Breite = std::abs(dx) + width;
            b.Hoehe = std::abs(dy) + width;
        }
        FlashAt(Aperture(b), QPoint((p0.x() + p1.x()) / 2, (p0.y() + p1.y()) / 2));
        return true;
    }
    b.Typ = TBlende::OblongMacro;
    b.Groesse = width;
    b.Breite = Mirror ? -dx : dx;
    b.Hoehe = dy;
    FlashAt(Aperture(b), p0);
    return true;
}

void TGerberFile::PlotObject(TObjekt& o, int32_t offset, bool clearanceMode)
{
    switch (o.Kind) {
    case KindPad:
        PlotPad(o, offset);
        return;
    case KindZone: {
        if (o.Points.empty())
            return;
        // The zone is grown by 2*offset until the end of this case, so the region, hatch and
        // outline all see the grown points.
        ScopedGrow grow(o, 2 * offset);
        std::vector<QPoint> pts;
        pts.reserve(o.Points.size());
        for (const TPunkt& p : o.Points)
            pts.push_back(Out(p));
        // A zone whose OptionA is unset, a keep-out, or any zone in clearance mode is filled as
        // one region. Otherwise it is hatched.
        if (!o.OptionA || o.KeepOut || clearanceMode) {
            PlotRegion(pts);
        } else {
            // The hatch spacing is 2*Width with OptionB, otherwise Param, and never below 10; the
            // pen is half the spacing. Param 4 gives spacing 10 and pen 5.
            const int32_t s = std::max<int32_t>(o.OptionB ? 2 * o.Width : o.Param, 10);
            SetPenwidth(s / 2);
            bool dense = false;
            const auto segments = HatchSegments(o, s, &dense);
            // Once set by any zone, the flag stays set for the rest of the file.
            HatchTooDense = HatchTooDense || dense;
            for (const auto& [a, b] : segments) {
                // The hatch points do not pass through Out, so YOffset is added here.
                MoveTo(a.x(), int64_t(a.y()) + YOffset);
                LineTo(b.x(), int64_t(b.y()) + YOffset);
            }
        }
        // The outline is drawn with pen Width after both the filled and the hatched forms.
        SetPenwidth(o.Width);
        MoveTo(pts[0].x(), pts[0].y());
        for (size_t i = 1; i < pts.size(); ++i)
            LineTo(pts[i].x(), pts[i].y());
        LineTo(pts[0].x(), pts[0].y());
        return;
    }
    case KindCircle: {
        ScopedGrow grow(o, 2 * offset);
        // p is the ring width and r the radius of its centre line. Outer 100 and Inner 80 give p
        // 20 and r 90.
        const int32_t p = Round(double(o.Outer) - double(o.Inner));
        const double r = double(o.Outer) - Round(p / 2.0);
        // Spokes and Width serve here as the start and end angles in degrees. ArcCCW runs
        // counter-clockwise from the start angle to the end angle.
        const double a = o.Spokes * std::numbers::pi / 180.0;
        const double b = o.Width * std::numbers::pi / 180.0;
        const QPoint c = Out(TPunkt{o.X, o.Y});
        const QPoint s(Round(o.X + r * std::cos(a)), Round(o.Y + r * std::sin(a)) + YOffset);
        const QPoint e(Round(o.X + r * std::cos(b)), Round(o.Y + r * std::sin(b)) + YOffset);
        SetPenwidth(p);
        ArcCCW(c, s, e);
        return;
    }
    case KindTrack: {
        if (o.Points.empty())
            return;
        ScopedGrow grow(o, 2 * offset);
        SetPenwidth(o.Width);
        const QPoint p0 = Out(o.Points[0]);
        MoveTo(p0.x(), p0.y());
        for (size_t i = 1; i < o.Points.size(); ++i) {
            const QPoint p = Out(o.Points[i]);
            LineTo(p.x(), p.y());
        }
        return;
    }
    case KindText:
        for (auto& stroke : o.SubObjects) {
            // Each stroke takes the KeepOut of its text, then is plotted and grown on its own,
            // with the same offset and mode.
            stroke->KeepOut = o.KeepOut;
            PlotObject(*stroke, offset, clearanceMode);
        }
        return;
    case KindSmdPad: {
        ScopedGrow grow(o, 2 * offset);
        // The growth is already applied by the guard, so offset 0 keeps it from being added twice.
        PlotSMDRegion(o, 0);
        return;
    }
    default:
        return;
    }
}

void TGerberFile::PlotPad(TObjekt& pad, int32_t offset)
{
    // Pads are not grown. The offset is added directly to the outer radius or used to rebuild the
    // outline.
    const QPoint c = Out(TPunkt{pad.X, pad.Y});
    if (pad.Shape == ShapeRound) {
        if (Conformant) {
            TBlende b;
            b.Typ = TBlende::RoundPad;
            b.Bohrung = Round(pad.Inner);
            b.Groesse = Round(double(pad.Outer) + offset);
            FlashAt(Aperture(b), c);
            return;
        }
        MoveTo(c.x(), c.y());
        // The classic form moves to the centre first; FlashPad then selects the round aperture and
        // flashes it there.
        FlashPad(Round(pad.Inner), Round(double(pad.Outer) + offset));
        return;
    }
    if (pad.Shape == ShapeRoundedH || pad.Shape == ShapeRoundedV) {
        if (pad.Points.size() < 2)
            return;
        // The stroke is twice the grown outer radius wide and runs between the first two points.
        const int32_t w = 2 * Round(double(pad.Outer) + offset);
        const QPoint p0 = Out(pad.Points[0]), p1 = Out(pad.Points[1]);
        if (Conformant && FlashOblong(p0, p1, w))
            return;
        SetPenwidth(w);
        MoveTo(p0.x(), p0.y());
        LineTo(p1.x(), p1.y());
        return;
    }
    if (!IsPolygonShape(pad.Shape))
        return;
    std::vector<QPoint> pts;
    // An offset of 1 or more rebuilds the outline around the centre. The outline is rotated back
    // by the pad's angle when that angle is not zero.
    if (offset < 1) {
        for (const TPunkt& p : pad.Points)
            pts.push_back(Out(p));
    } else {
        const TPunkt centre{pad.X, pad.Y};
        std::vector<TPunkt> grown;
        BuildPadOutline(centre, float(offset), pad.Shape, pad.Outer, grown);
        const double angle = PadAngle(pad);
        for (TPunkt p : grown) {
            if (angle != 0.0)
                p = RotateAbout(p, centre, -angle);
            pts.push_back(Out(p));
        }
    }
    // In conformant mode this returns false only below three points, where PlotRegion also draws
    // nothing.
    if (Conformant && FlashPolygon(pts, c))
        return;
    PlotRegion(pts);
}

void TGerberFile::PlotSMDRegion(const TObjekt& smd, int32_t offset)
{
    if (smd.Points.size() < 4)
        return;
    const std::array<TPunkt, 4> corners{smd.Points[0], smd.Points[1], smd.Points[2], smd.Points[3]};
    // a and b are the lengths of the first two sides. Each side is lengthened by 2*offset: 100 by
    // 50 with offset 5 gives 110 by 60.
    const double a = PointDistance(corners[0], corners[1]);
    const double b = PointDistance(corners[1], corners[2]);
    const auto r = RebuildRect(corners, a + 2.0 * offset, b + 2.0 * offset);
    std::vector<QPoint> pts;
    for (const TPunkt& p : r)
        pts.push_back(Out(p));
    if (Conformant && FlashPolygon(pts, pts[0]))
        return;
    PlotRegion(pts);
}

void TGerberFile::PlotThermal(const TObjekt& pad)
{
    // The spoke width is Outer divided by 1.5 and scaled by Param percent. Outer 150 with Param 40
    // gives 40.
    const int32_t w = Round(double(pad.Outer) / 1.5 / 100.0 * pad.Param);
    SetPenwidth(w);
    const QPoint c = Out(TPunkt{pad.X, pad.Y});
    // Bit k-1 of Spokes enables spoke k, so Spokes 5 draws spokes 1 and 3. Each spoke runs from
    // its end to the pad centre.
    for (int k = 1; k <= 8; ++k) {
        if (!(pad.Spokes & (1 << (k - 1))))
            continue;
        const QPoint e = Out(ThermalSpokeEnd(pad, k));
        MoveTo(e.x(), e.y());
        LineTo(c.x(), c.y());
    }
}

} // namespace corvenna
