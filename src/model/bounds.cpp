/*
 * Computes each object's bounding rectangle in whole internal units from its floating-point
 * geometry. Point lists go through PointBox and ToRect, which rounds the box and grows it by a
 * margin; round shapes go through CentredRect. ObjectBounds picks the rule by kind: pads and SMD
 * pads grow by 1.5 times the clearance, tracks and zones by half the width plus the clearance,
 * circles trim their square to the arc they cover, and texts unite the boxes of their sub-objects.
 */
#include "model/bounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

// Box of float points in double precision; false when there are none.
struct TBox {
    double L = 0, B = 0, R = 0, T = 0; // left, lower (smaller y), right, upper (larger y)
};

bool PointBox(const std::vector<TPunkt>& pts, TBox& b)
{
    if (pts.empty())
        return false;
    // Seeding with the first point, not zero, keeps a box that lies away from the origin from
    // stretching to it.
    b.L = b.R = pts[0].X;
    b.B = b.T = pts[0].Y;
    for (const TPunkt& p : pts) {
        b.L = std::min(b.L, double(p.X));
        b.R = std::max(b.R, double(p.X));
        b.B = std::min(b.B, double(p.Y));
        b.T = std::max(b.T, double(p.Y));
    }
    return true;
}

TRect ToRect(const TBox& b, int32_t grow)
{
    return TRect{Round(b.L) - grow, Round(b.B) - grow, Round(b.R) + grow, Round(b.T) + grow}.Normalised();
}

TRect CentredRect(double x, double y, double r)
{
    return TRect{Round(x - r), Round(y - r), Round(x + r), Round(y + r)}.Normalised();
}

bool ShowsThermal(const TObjekt& pad, const TLayerState& s)
{
    const int active = s.ActiveLayer;
    // A thermal shows only for a pad with OptionA, on a valid active layer whose AutoMasseOn flag
    // is set, and then only when the pad lies on that layer or is plated.
    if (!pad.OptionA || active < 1 || active > LayerCount || !s.AutoMasseOn[size_t(active)])
        return false;
    return pad.Layer == active || pad.Plated;
}

TRect PadBounds(const TObjekt& o)
{
    // A round pad's box is a square of half side Outer plus Clearance; Outer 100, Clearance 20 at
    // (0, 0) gives (-120, -120, 120, 120).
    if (o.Shape == ShapeRound)
        return CentredRect(o.X, o.Y, double(o.Outer) + o.Clearance);
    TBox b;
    if (!PointBox(o.Points, b))
        b = TBox{o.X, o.Y, o.X, o.Y};
    // Rounded shapes also grow by Outer: Clearance 10 and Outer 50 give 65, other shapes 15.
    int32_t grow = (o.Shape == ShapeRoundedH || o.Shape == ShapeRoundedV) ? Round(1.5 * o.Clearance + o.Outer)
                                                                          : Round(1.5 * o.Clearance);
    // A margin that rounds to zero becomes 20, so the box still has some margin around the points.
    if (grow == 0)
        grow = 20;
    return ToRect(b, grow);
}

// Positive remainder in 0..359 for whole-degree angles.
int Mod360(int64_t a)
{
    int64_t m = a % 360;
    return int(m < 0 ? m + 360 : m);
}

TRect CircleBounds(const TObjekt& o)
{
    // Here Spokes and Width are read as the arc's start and end angles in degrees; width is the
    // ring thickness, Outer minus Inner.
    const double cx = o.X, cy = o.Y, outer = o.Outer, width = double(o.Outer) - o.Inner;
    TBox b{cx - outer, cy - outer, cx + outer, cy + outer};
    const int start = Mod360(o.Spokes), end = Mod360(o.Width);
    // Equal start and end means a full ring, which keeps the whole square of radius Outer.
    if (start != end) {
        const int h = Mod360(int64_t(end) - start);
        const double a0 = start * std::numbers::pi / 180.0, a1 = end * std::numbers::pi / 180.0;
        const double x0 = cx + outer * std::cos(a0), y0 = cy + outer * std::sin(a0);
        const double x1 = cx + outer * std::cos(a1), y1 = cy + outer * std::sin(a1);
        // reaches(d) tells whether the arc, running h degrees on from start, passes direction d;
        // start 0 and end 90 reach 90 but not 180, 270 or 360.
        auto reaches = [&](int d) {
            int s = d - start;
            if (s < 0)
                s += 360;
            return h >= s;
        };
        // Each side the arc does not reach is pulled in to the farther endpoint plus the ring
        // thickness.
        if (!reaches(90))
            b.T = std::max(y0, y1) + width;
        if (!reaches(180))
            b.L = std::min(x0, x1) - width;
        if (!reaches(270))
            b.B = std::min(y0, y1) - width;
        if (!reaches(360))
            b.R = std::max(x0, x1) + width;
    }
    const TRect ring = ToRect(b, o.Clearance);
    // The small centre square of half side Inner/5 is always added to the ring's box.
    return ring.United(CentredRect(cx, cy, double(o.Inner) / 5.0));
}

} // namespace

TRect ObjectBounds(const TObjekt& o, const TLayerState* state)
{
    switch (o.Kind) {
    case KindPad: {
        TRect r = PadBounds(o);
        // A pad showing a thermal grows by Outer/1.5 on every side, e.g. 30 for Outer 45.
        if (state && ShowsThermal(o, *state))
            r = r.Grown(Round(double(o.Outer) / 1.5));
        return r;
    }
    case KindSmdPad: {
        TBox b;
        if (!PointBox(o.Points, b))
            b = TBox{o.X, o.Y, o.X, o.Y};
        int32_t grow = Round(1.5 * o.Clearance);
        return ToRect(b, grow == 0 ? 20 : grow);
    }
    case KindTrack:
    case KindZone: {
        TBox b;
        // Fewer than two points give a box at the origin, grown only by the margin.
        if (o.Points.size() < 2 || !PointBox(o.Points, b))
            b = TBox{};
        const int32_t half = o.Width / 2;
        return ToRect(b, (half == 0 ? 20 : half) + o.Clearance);
    }
    case KindCircle:
        return CircleBounds(o);
    case KindText: {
        // A text without sub-objects is a zero-size box at its anchor.
        if (o.SubObjects.empty())
            return TRect{Round(o.X), Round(o.Y), Round(o.X), Round(o.Y)};
        TRect r = ObjectBounds(*o.SubObjects.front());
        for (size_t i = 1; i < o.SubObjects.size(); ++i)
            r = r.United(ObjectBounds(*o.SubObjects[i]));
        return r;
    }
    case KindLegacyFontText:
        // For this kind X, Y and Outer, Inner are read as two opposite corners, normalised and
        // then grown by the clearance.
        return TRect{Round(o.X), Round(o.Y), Round(o.Outer), Round(o.Inner)}.Normalised().Grown(o.Clearance);
    default:
        // Any other kind is a zero-size rectangle at its position.
        return TRect{Round(o.X), Round(o.Y), Round(o.X), Round(o.Y)};
    }
}

} // namespace corvenna
