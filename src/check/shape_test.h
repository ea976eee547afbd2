#pragma once
// Certain answers about whether the copper regions of two objects meet,
// decided from their exact geometry without building the regions. Only
// answers that hold whatever the rasterisation does are given (a margin of
// a few hundredths of a millimetre covers rounding and chord sag); everything
// closer than that is left to the regions.

#include "model/objekt.h"

#include <vector>

namespace corvenna {

struct TShapePoint {
    double X = 0, Y = 0;
};

// An object's copper as capsules (segments with a radius; a disc is a
// capsule of zero length) and filled polygons.
struct TShape {
    struct TCapsule {
        TShapePoint A, B;
        double RIn = 0;  // every point this close to the segment is in the region
        double ROut = 0; // no point of the region lies farther from it
    };
    struct TPolygon {
        std::vector<TShapePoint> Pts;
        bool Convex = true;
    };
    std::vector<TCapsule> Capsules;
    std::vector<TPolygon> Polygons;
    // Where the region sits surely inside the shape, with that depth.
    struct TAnchor {
        TShapePoint P;
        double Depth = 0;
    };
    std::vector<TAnchor> Anchors;
    double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0; // box of the capsule segments and polygons
    bool Known = false; // false: no certain answer for this object
};

TShape ShapeOf(const TObjekt& o);

// A point surely outside the shape's region.
bool SurelyOutside(const TShape& s, TShapePoint p);

enum class TOverlap { No, Yes, Unknown };
// Whether the regions ObjectRegion builds for the two objects share a cell.
TOverlap ShapesOverlap(const TShape& a, const TShape& b);

} // namespace corvenna
