#pragma once
// The objects the placing tools build at the pointer: pads, SMD pads, rings
// and arcs, and the special forms (regular polygons and spirals).

#include "model/objekt.h"

namespace corvenna {

// The tool-panel values the placing tools read, in internal units.
struct TPlaceValues {
    uint8_t Layer = LayerC2;
    int32_t Clearance = 40;
    float PadOuterRadius = 90;
    float PadDrillRadius = 30;
    uint8_t PadShape = ShapeRound;
    bool Via = false; // through-plated pads
    float SmdWidth = 90;
    float SmdHeight = 180;
    int32_t TrackWidth = 80;
};

ObjektPtr MakePad(TPunkt at, const TPlaceValues& v);
ObjektPtr MakeSmdPad(TPunkt at, const TPlaceValues& v);

// The radius of a ring being opened: the larger coordinate difference of the
// pointer from the centre.
float RingRadius(TPunkt centre, TPunkt pointer);
// Drags of this radius or less make no ring.
constexpr float MinRingRadius = 5;
// A full ring of line width TrackWidth whose middle lies on radius r, or
// nullptr when r is too small.
ObjektPtr MakeRing(TPunkt centre, float r, const TPlaceValues& v);

// The values of the special-form dialog, in the dialog's units.
struct TPolygonForm {
    double RadiusMm = 12;
    double LineWidthMm = 0.40;
    int Corners = 6;
    double AngleOffset = 0; // degrees
    bool Filled = false;
};

struct TSpiralForm {
    double StartRadiusMm = 2;
    double SpacingMm = 2;
    double LineWidthMm = 0.40;
    double Turns = 6;
};

// Corner i of a polygon form relative to its centre, in whole units.
TPunkt PolygonCorner(const TPolygonForm& f, int i);
// The polygon about a centre (rounded to whole units): a zone of its corners
// when filled, else a closed track. A filled form of fewer than three corners
// encloses nothing and is built as a track.
ObjektPtr MakePolygonForm(TPunkt centre, const TPolygonForm& f, const TPlaceValues& v);
// The quarter arcs of a spiral starting at centre, not yet grouped.
ObjektList MakeSpiral(TPunkt centre, const TSpiralForm& f, const TPlaceValues& v);

} // namespace corvenna
