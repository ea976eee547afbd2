#pragma once
// Small vector functions that define the program's angle conventions.
// Angles of VectorAngle are radians measured clockwise on the screen from +x
// (the board's y axis points up).

#include "model/types.h"

#include <array>

namespace corvenna {

double VectorAngle(TPunkt p, TPunkt q);
// Turns p counter-clockwise on the screen by angle degrees about c.
TPunkt RotateAbout(TPunkt p, TPunkt c, double angleDegrees);
TPunkt LerpPoint(TPunkt p, TPunkt q, double fx, double fy);
double PointDistance(TPunkt p, TPunkt q);
// The corners of the same turned rectangle with new lengths of side 0-1 and 1-2, same centre.
std::array<TPunkt, 4> RebuildRect(const std::array<TPunkt, 4>& corners, double side01, double side12);

} // namespace corvenna
