/*
 * Builds board objects from the placing tools' values and hands them to the caller without adding
 * them to any list. A dragged radius becomes a ring's outer and inner radii. A regular polygon
 * becomes a zone or a closed track of rounded corners. A spiral becomes a list of quarter arcs
 * whose centre shifts at each step.
 */
#include "edit/place_objects.h"

#include "edit/track_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

ObjektPtr MakePad(TPunkt at, const TPlaceValues& v)
{
    ObjektPtr o = InitPad(at, v.Layer, v.PadShape, v.PadDrillRadius, v.PadOuterRadius);
    // Plated only for a via on a copper layer.
    o->Plated = v.Via && IsCopperLayer(v.Layer) ? 1 : 0;
    o->Clearance = v.Clearance;
    return o;
}

ObjektPtr MakeSmdPad(TPunkt at, const TPlaceValues& v)
{
    ObjektPtr o = InitSmdPad(at, v.SmdWidth, v.Layer, v.SmdHeight);
    o->Clearance = v.Clearance;
    return o;
}

float RingRadius(TPunkt centre, TPunkt pointer)
{
    // Example: centre (0,0) and pointer (30,-50) give 50.
    return std::max(std::abs(pointer.X - centre.X), std::abs(pointer.Y - centre.Y));
}

ObjektPtr MakeRing(TPunkt centre, float r, const TPlaceValues& v)
{
    // The negated comparison also rejects a NaN radius.
    if (!(r > MinRingRadius))
        return nullptr;
    // m is the outer radius: r=100 with TrackWidth 80 gives 140 outer and 60 inner.
    const double m = double(r) + v.TrackWidth / 2;
    ObjektPtr o = InitCircle(centre, float(Round(m)), float(Round(m - v.TrackWidth)), v.Layer, v.PadShape);
    o->Clearance = v.Clearance;
    return o;
}

TPunkt PolygonCorner(const TPolygonForm& f, int i)
{
    // With 6 corners, i=1 and no offset the angle is 60 degrees, so radius 12 gives (600, 1039).
    const double a = (360.0 / std::max(f.Corners, 1) * i + f.AngleOffset) * std::numbers::pi / 180.0;
    return TPunkt{float(Round(std::cos(a) * f.RadiusMm * 100)), float(Round(std::sin(a) * f.RadiusMm * 100))};
}

ObjektPtr MakePolygonForm(TPunkt centre, const TPolygonForm& f, const TPlaceValues& v)
{
    const TPunkt c = RoundedPoint(centre);
    const int32_t width = Round(f.LineWidthMm * 100);
    const int n = std::max(f.Corners, 1);
    const bool zone = f.Filled && n >= 3;
    ObjektPtr o = zone ? InitZone(width, v.Layer) : InitTrack(width, v.Layer);
    // A track repeats corner 0 at the end to close itself; a zone takes each corner once.
    for (int i = 0; i < (zone ? n : n + 1); ++i) {
        const TPunkt d = PolygonCorner(f, i % n);
        AddPoint(*o, TPunkt{c.X + d.X, c.Y + d.Y});
    }
    o->Clearance = v.Clearance;
    return o;
}

ObjektList MakeSpiral(TPunkt centre, const TSpiralForm& f, const TPlaceValues& v)
{
    ObjektList arcs;
    // Turns 6, spacing 2 and start radius 2 give 24 arcs, a=50 and b=75; each arc adds a to b.
    const int count = Round(f.Turns * 4);
    const int32_t a = Round(f.SpacingMm * 25);
    double b = Round(f.StartRadiusMm * 50 - a / 2.0);
    const double half = f.LineWidthMm * 50;
    TPunkt c = centre;
    for (int k = 0; k < count; ++k) {
        ObjektPtr arc = InitCircle(c, float(b + half), float(b - half), v.Layer, v.PadShape);
        arc->Spokes = (k % 4) * 90;
        arc->Width = ((k + 1) % 4) * 90;
        arc->Clearance = v.Clearance;
        arcs.push_back(std::move(arc));
        b += a;
        switch ((k + 1) % 4) {
        case 0: c.X -= float(a); break;
        case 1: c.Y -= float(a); break;
        case 2: c.X += float(a); break;
        default: c.Y += float(a); break;
        }
    }
    return arcs;
}

} // namespace corvenna
