#pragma once
// The tool paths of the three kinds of milling work: isolation of a copper
// layer, drilling, and cutting the board out.

#include "output/drill_holes.h"
#include "output/isolation_outlines.h"
#include "output/toolpath.h"
#include "output/toolpath_offset.h"

#include <functional>

namespace corvenna {

// The copper shapes behind the isolation paths follow curves to within this
// (internal units) ...
inline constexpr double MillChordTolerance = 0.25;
// ... and the cutter's edge keeps this much (mm) off them on top of its
// radius: it covers the chords, the outlines' whole units and the file's
// micrometres, so the cutter never touches copper as it is manufactured.
inline constexpr double MillMargin = 0.015;

// The distance (mm) from the copper of the cutter's centre on pass k (0 first).
double IsolationPassOffset(const TIsolationMilling& s, int pass);

// Polled during long work; returning true stops it.
using TGcodeCancel = std::function<bool()>;

struct TIsolationPaths {
    TToolpath Path;
    bool Cancelled = false;
};

// Isolation of one copper layer: the loops around its copper (texts milled
// around their strokes, keep-out areas and the ground plane left out), the
// reference holes first. With ClearCopperFree, every copper-free point of
// the board the tool reaches is milled instead of the passes.
TIsolationPaths IsolationToolpath(ObjektList& objects, const TBoardSettings& board, int layer,
                                  const TGcodeSettings& s, const TGcodeCancel& cancel = {});

// Every drill hole of the board (both kinds of pad), a section per drill in
// ascending diameter, each in nearest-first order from the origin; with an
// end mill, the holes larger than it milled as helices in a last section.
TToolpath DrillToolpath(const ObjektList& objects, const TBoardSettings& board, const TGcodeSettings& s,
                        const THoleFilter& filter = {});

// The board cut out along the outline layer's tracks and circles (the board
// rectangle when it has none), the tool outside the board, in depth steps,
// with holding tabs on the outer edge.
TToolpath CutoutToolpath(const ObjektList& objects, const TBoardSettings& board, const TGcodeSettings& s);

// The board as an area in machine coordinates: the closed shapes the outline
// layer draws (even-odd: a shape within the board is a cut-out), or the board
// rectangle. Pieces of outline that do not close go to openPaths.
TPolysMm BoardArea(const ObjektList& objects, const TBoardSettings& board, const TMachineFrame& frame,
                   TPolysMm* openPaths = nullptr);

// The reference holes the settings ask for, at the corners of the layout
// extent as the output shows it (mirrored or not): after the board is
// flipped about the mirror axis, holes drilled from one side are where the
// other side's file expects them.
std::vector<QPointF> ReferenceHolePoints(const ObjektList& objects, const TMachineFrame& frame,
                                         const TReferenceHoles& holes);

} // namespace corvenna
