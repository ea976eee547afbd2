#pragma once
// The millability check: places where copper of two different nets lies so
// close that the isolation cutter cannot pass between them, so they would
// stay joined after milling. Reported as design-rule entries.

#include "check/drc.h"
#include "output/gcode_paths.h"

#include <optional>

namespace corvenna {

struct TMillCheckResult {
    std::vector<TDRCFehler> Entries;
    bool Cancelled = false;
};

// The gap (mm) a cutter of this diameter needs between two pieces of copper:
// its width and the margin the isolation paths keep on either side. Exactly
// where the gap is narrower, the paths round the two pieces run into one.
double MillGapNeeded(double toolDiameter);

// Every copper layer of the board: one entry per place where two nets (as
// the connection search finds them) come closer than MillGapNeeded, on the
// layer where they do. The entry's area is the box of the strip the cutter
// cannot enter (widened to 0.5 mm where it is smaller); its contours are
// that strip. Only entries whose area meets
// the window are kept. Marks and the objects are as before when it returns.
TMillCheckResult MillCheck(ObjektList& objects, const TBoardSettings& board, double toolDiameter,
                           std::optional<TRect> window = std::nullopt, const TGcodeCancel& cancel = {});

} // namespace corvenna
