#pragma once
// Synthetic boards for the benchmarks: a grid of cells, each holding a small
// footprint of the usual object kinds on the two outer copper layers, so that
// density and the mix of kinds stay the same at every size.

#include "model/project.h"

#include <cstddef>

namespace corvenna::bench {

// The sizes the benchmarks report on.
constexpr size_t SmallBoard = 1000;
constexpr size_t MediumBoard = 10000;
constexpr size_t LargeBoard = 50000;

struct TSyntheticOptions {
    size_t Objects = MediumBoard; // rounded up to whole cells of ObjectsPerCell
    // Ground plane switched on for C1 and C2, pads with thermals, a keep-out
    // area and a hatched zone in every fourth cell.
    bool GroundPlane = false;
    unsigned Seed = 1;
};

// Objects one cell holds: two through-hole pads joined by a rubberband, a
// via, two SMD pads, a routed track between the pads, three more tracks of 2
// to 4 points, and an arc (the ground-plane variant swaps some of these for
// its zones, keeping the count).
constexpr size_t ObjectsPerCell = 10;
constexpr int32_t CellSize = 500; // internal units (5 mm)

// Fills board (size, settings and objects) with a synthetic layout.
void MakeSyntheticBoard(TPlatine& board, const TSyntheticOptions& options);
// A project with one synthetic board, current and not modified.
void MakeSyntheticProject(TProject& p, const TSyntheticOptions& options);

} // namespace corvenna::bench
