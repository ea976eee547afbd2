#pragma once
// The drill holes of a board: which pads are drilled, the tool list of hole
// diameters, and the short-travel order in which a tool's holes are visited.

#include "model/objekt.h"

#include <cstdint>
#include <map>
#include <vector>

namespace corvenna {

// The two hole filters: pads that are not through-plated, and through-plated pads.
struct THoleFilter {
    bool Simple = true;
    bool Vias = true;
};

// Hole diameter of a pad in internal units: Round(2 x Inner).
int32_t HoleDiameter(const TObjekt& pad);
// A through-hole pad on a copper layer with a hole of at least one unit,
// admitted by the filter.
bool IsDrillHole(const TObjekt& o, const THoleFilter& filter);

// The admitted holes grouped by diameter (ascending), each group in list order.
std::map<int32_t, std::vector<const TObjekt*>> HolesByDiameter(const ObjektList& objects, const THoleFilter& filter);
// Puts a tool's holes into short-travel order (see HolesOfTool).
void SortHoles(std::vector<const TObjekt*>& holes, TPunkt from);

// The distinct hole diameters, ascending.
std::vector<int32_t> DrillTools(const ObjektList& objects, const THoleFilter& filter);

// The holes of one diameter in list order, or, with sort, starting with the
// hole nearest to from and always continuing with the nearest remaining one
// (of equal distances the earlier in the list).
std::vector<const TObjekt*> HolesOfTool(const ObjektList& objects, const THoleFilter& filter, int32_t diameter,
                                        bool sort, TPunkt from);

// Visits points in nearest-neighbour order from a start point; returns the
// indexes into pts. Equal distances go to the lower index.
std::vector<size_t> NearestNeighbourOrder(const std::vector<TPunkt>& pts, TPunkt from);

} // namespace corvenna
