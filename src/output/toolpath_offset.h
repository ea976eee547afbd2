#pragma once
// Offsets of areas for the tool paths, on Clipper's integer coordinates:
// areas are sets of closed polygons in machine millimetres, filled by the
// non-zero rule after each is oriented (outer boundaries one way, holes the
// other), as the isolation outlines and Clipper's own results are.

#include <QPointF>

#include <vector>

namespace corvenna {

using TPolyMm = std::vector<QPointF>;
using TPolysMm = std::vector<TPolyMm>;

// The boundary of the area grown by delta (round corners). Only polygons
// whose grown boxes meet are united, so the cost follows the board's local
// density rather than its size.
TPolysMm OffsetUnion(const TPolysMm& area, double delta);

// The closed polygons of an even-odd drawing (loops that may cross, nest
// or touch) as an oriented area.
TPolysMm EvenOddArea(const TPolysMm& loops);

// a minus b, and a and b, both areas.
TPolysMm Difference(const TPolysMm& a, const TPolysMm& b);
TPolysMm Intersection(const TPolysMm& a, const TPolysMm& b);
// The union of polygons each oriented counter-clockwise (non-zero rule).
TPolysMm Union(const TPolysMm& a);

// The loops a tool of radius r follows to mill away every point of `free`
// (the area its centre may reach): free's boundary, then its boundary
// shrunk by step, 2 step, ... until nothing is left, then loops round any
// corner the rings missed. step at most 2 r.
TPolysMm ClearingLoops(const TPolysMm& free, double r, double step);

// The area a disk of radius r covers along closed loops.
TPolysMm SweptArea(const TPolysMm& loops, double r);

// Area of an area (positive parts minus holes), mm^2.
double AreaOf(const TPolysMm& area);

} // namespace corvenna
