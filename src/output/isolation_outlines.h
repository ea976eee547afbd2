#pragma once
// The outlines that isolation milling follows: the boundary of the copper of
// one layer, the union of the objects' loops, holes included.

#include "check/spatial_index.h"
#include "model/platine.h"
#include "output/isolation_loops.h"

#include <QPoint>

#include <functional>
#include <vector>

namespace corvenna {

// How the copper of one layer becomes outlines.
struct TOutlineOptions {
    int Layer = LayerC1;
    int32_t ChannelWidth = 0;          // the copper grows by this before tracing (c/2 each side)
    bool SingleLineTexts = false;      // unselected texts are milled along their strokes
    bool SingleLineSelectedTexts = false; // the same for selected texts
    double ChordTolerance = 0;         // see ExactObjectLoops: 0 keeps the milling files' chords
};

enum class TOutlineStage { CreateSegments, CalculateVectors, CreateVectorList, CreateOutlines, OptimizeOutlines };

// Stage and its progress in percent; returning false stops the computation.
using TOutlineProgress = std::function<bool(TOutlineStage stage, int percent)>;

// A closed outline, board units; the closing edge is implied. Clockwise in
// the board's y-up axes around copper, counter-clockwise around a hole in
// it: the copper always lies on the right.
using TUmriss = std::vector<QPoint>;

struct TOutlineResult {
    std::vector<TUmriss> Umrisse;
    bool Cancelled = false;
};

// The stage names shown by the progress window (0 German, 1 English, 2 French).
const char* OutlineStageName(TOutlineStage stage, int language);

// Whether a text is milled along its strokes instead of around it.
bool MilledAsSingleLine(const TObjekt& text, const TOutlineOptions& options);

// Computes the outlines. The objects are grown by the channel width for the
// computation and restored exactly afterwards.
TOutlineResult ComputeOutlines(ObjektList& objects, const TOutlineOptions& options,
                               const TOutlineProgress& progress = {}, IndexMode index = DefaultIndexMode());

// Even-odd test of a point against a closed polygon, with the integer
// products and the floating division of the outline optimisation.
bool InsideOutline(const TUmriss& outline, QPoint p);

} // namespace corvenna
