/*
 * Generates a benchmark board as a grid of square cells of CellSize. AddCell fills each cell with
 * a fixed pattern of pads, a via, tracks, an arc and, on ground-plane boards, zones.
 * MakeSyntheticBoard derives the grid from the object count, sets the plane flags and fills the
 * cells row by row. All cells share one std::mt19937 seeded from the options, so the same seed
 * repeats the same board. MakeSyntheticProject places such a board in a fresh project's current
 * record and aligns the view settings with it.
 */
#include "synthetic_board.h"

#include <cmath>
#include <random>

namespace corvenna::bench {

namespace {

// Returns a reference to the stored object so callers can set fields and link objects, for example
// Connections and RouteStart.
TObjekt& Push(ObjektList& list, ObjektPtr o)
{
    list.push_back(std::move(o));
    return *list.back();
}

void AddCell(ObjektList& list, float x0, float y0, size_t index, bool groundPlane, std::mt19937& rng)
{
    std::uniform_int_distribution<int> jitter(0, 40);
    // Odd cells use C1 and even cells C2; other is always the opposite copper layer.
    const uint8_t copper = (index % 2) ? LayerC1 : LayerC2;
    const uint8_t other = copper == LayerC1 ? LayerC2 : LayerC1;
    // j, from 0 to 40, lowers pad a and the routed track's middle point by the same amount, so the
    // track still starts on the pad.
    const float j = float(jitter(rng));

    TObjekt& a = Push(list, InitPad(TPunkt{x0 + 80, y0 - 80 - j}, copper, ShapeRound, 20, 45));
    TObjekt& b = Push(list, InitPad(TPunkt{x0 + 380, y0 - 80}, copper, ShapeOctagon, 20, 45));
    // The two pads name each other in Connections.
    a.Connections.push_back(&b);
    b.Connections.push_back(&a);
    TObjekt& via = Push(list, InitPad(TPunkt{x0 + 230, y0 - 250}, copper, ShapeRound, 12, 25));
    via.Plated = 1;
    Push(list, InitSmdPad(TPunkt{x0 + 120, y0 - 400}, 90, LayerC1, 50));
    Push(list, InitSmdPad(TPunkt{x0 + 340, y0 - 400}, 90, LayerC1, 50));
    if (groundPlane) {
        a.OptionA = 1;
        b.OptionA = 1;
    }

    TObjekt& routed = Push(list, InitTrack(25, copper));
    AddPoint(routed, PadCentre(a));
    AddPoint(routed, TPunkt{x0 + 230, y0 - 80 - j});
    AddPoint(routed, PadCentre(b));
    routed.Autorouted = 1;
    routed.RouteStart = &a;
    routed.RouteEnd = &b;

    // Ground-plane cells with index % 4 == 0 get one extra track instead of three. Their two zones
    // fill the freed slots, so every cell has 10 objects: 5 pads, the routed track, 3 tracks or 1
    // track with 2 zones, and the arc.
    const int extraTracks = groundPlane && index % 4 == 0 ? 1 : 3;
    for (int t = 0; t < extraTracks; ++t) {
        TObjekt& track = Push(list, InitTrack(20 + 5 * t, t % 2 ? other : copper));
        // Each track has 2 to 4 points, 120 apart in x, with every second point 30 lower to form a
        // zigzag.
        const int points = 2 + int(rng() % 3);
        for (int k = 0; k < points; ++k)
            AddPoint(track, TPunkt{x0 + 40 + float(k) * 120, y0 - 150 - float(t) * 60 - float(k % 2) * 30});
        track.Clearance = 30;
    }
    if (groundPlane && index % 4 == 0) {
        TObjekt& keepOut = Push(list, InitZone(10, copper));
        for (TPunkt p : {TPunkt{x0 + 20, y0 - 460}, TPunkt{x0 + 200, y0 - 460}, TPunkt{x0 + 200, y0 - 480}})
            AddPoint(keepOut, p);
        keepOut.KeepOut = 1;
        TObjekt& hatched = Push(list, InitZone(15, other));
        for (TPunkt p : {TPunkt{x0 + 260, y0 - 440}, TPunkt{x0 + 480, y0 - 440}, TPunkt{x0 + 480, y0 - 490},
                         TPunkt{x0 + 260, y0 - 490}})
            AddPoint(hatched, p);
        hatched.OptionA = 1;
        hatched.OptionB = 0;
        hatched.Param = 40;
    }

    // Every third cell (index % 3 == 0) puts its arc on S1 instead of copper.
    TObjekt& arc = Push(list, InitCircle(TPunkt{x0 + 430, y0 - 250}, 50, 40, index % 3 ? copper : uint8_t(LayerS1), ShapeRound));
    arc.Spokes = int32_t(rng() % 360);
    // Spokes is drawn from 0 to 359. Width then lies 90 to 269 past it, modulo 360.
    arc.Width = (arc.Spokes + 90 + int32_t(rng() % 180)) % 360;
}

} // namespace

void MakeSyntheticBoard(TPlatine& board, const TSyntheticOptions& options)
{
    // For example, 10000 objects give 1000 cells. columns = ceil(√1000) = 32 and rows = ceil(1000
    // / 32) = 32, making a board of 16000 × 16000.
    const size_t cells = (options.Objects + ObjectsPerCell - 1) / ObjectsPerCell;
    const size_t columns = size_t(std::ceil(std::sqrt(double(cells))));
    const size_t rows = (cells + columns - 1) / columns;
    board.BoardWidth = int32_t(columns) * CellSize;
    board.BoardHeight = int32_t(rows) * CellSize;
    board.AutoMasseOn.fill(0);
    if (options.GroundPlane) {
        board.AutoMasseOn[LayerC1 - 1] = 1;
        board.AutoMasseOn[LayerC2 - 1] = 1;
    }
    board.Objects.clear();
    // The reserve is exact, since every cell adds exactly ObjectsPerCell objects.
    board.Objects.reserve(cells * ObjectsPerCell);
    std::mt19937 rng(options.Seed);
    for (size_t c = 0; c < cells; ++c) {
        // Cells run left to right, then downward with y negative.
        const float x0 = float((c % columns) * CellSize);
        const float y0 = -float((c / columns) * CellSize);
        AddCell(board.Objects, x0, y0, c, options.GroundPlane, rng);
    }
}

void MakeSyntheticProject(TProject& p, const TSyntheticOptions& options)
{
    p.NewProject();
    p.Current().UndoList.clear();
    MakeSyntheticBoard(p.Current().Record, options);
    // The working view values of the current board follow its new record.
    p.View = static_cast<const TBoardSettings&>(p.Current().Record);
    p.Modified = false;
}

} // namespace corvenna::bench
