#pragma once
// The closed loops that stand for one object's copper in the isolation
// outlines, chord counts fixed per shape.

#include "model/objekt.h"

#include <QPoint>
#include <QPointF>

#include <vector>

namespace corvenna {

using TLoop = std::vector<QPoint>;       // integer board points
using TExactLoop = std::vector<QPointF>; // the same points before rounding

// The closed loops one object contributes, before orientation. Curves get
// the fixed chord counts of the milling files; a chord tolerance (internal
// units) adds chords where they would stray farther than that from the true
// curve, for work that must not cut into the copper as it is manufactured.
std::vector<TExactLoop> ExactObjectLoops(const TObjekt& o, double chordTolerance = 0);
TLoop Rounded(const TExactLoop& loop);
// The same loops as integer board points.
std::vector<TLoop> ObjectLoops(const TObjekt& o, int32_t channelWidth);

// Twice the signed area (positive: counter-clockwise in the board's y-up axes).
int64_t DoubleArea(const TLoop& loop);

// Drops repeated points, the closing edge included (it is implied).
void DropRepeatedPoints(TLoop& loop);

// Turns the loop clockwise (copper on the right of every edge) by its signed area,
// which also holds for a ring drawn as one loop out and back.
void OrientClockwise(TLoop& loop);

// A clockwise loop that is convex and encloses area: its own outline as it stands.
bool IsConvexClockwise(const TLoop& loop);

} // namespace corvenna
