/*
 * Angle and point helpers that compute in double and store the results back as float. RotateAbout
 * works through VectorAngle and PointDistance, so it follows the same angle convention.
 */
#include "model/vecmath.h"

#include <cmath>
#include <numbers>

namespace corvenna {

using std::numbers::pi;

// Finds which quadrant q lies in relative to p and adds that quadrant's quarter turn to an atan of
// positive ratios, giving a result in [0, 2π); q = (1, −1) seen from the origin gives atan(1) =
// π/4.
double VectorAngle(TPunkt p, TPunkt q)
{
    const double px = p.X, py = p.Y, qx = q.X, qy = q.Y;
    if (qx > px && qy < py)
        return std::atan((py - qy) / (qx - px));
    if (qx < px && qy < py)
        return std::atan((px - qx) / (py - qy)) + pi / 2;
    if (qx < px && qy > py)
        return std::atan((qy - py) / (px - qx)) + pi;
    if (qx > px && qy > py)
        return std::atan((qx - px) / (qy - py)) + 3 * pi / 2;
    if (qx == px && qy < py)
        return pi / 2;
    if (qx < px && qy == py)
        return pi;
    if (qx == px && qy > py)
        return 3 * pi / 2;
    return 0.0;
}

TPunkt RotateAbout(TPunkt p, TPunkt c, double angleDegrees)
{
    const double a = VectorAngle(c, p);
    const double d = PointDistance(c, p);
    // Example: p = (1, 0), c = (0, 0) and 90° give a = 0, d = 1 and u = 0, so p goes to (sin 0,
    // cos 0) = (0, 1).
    double u = a + pi / 2 - angleDegrees * pi / 180.0;
    if (u > 2 * pi)
        u -= 2 * pi;
    return TPunkt{float(double(c.X) + d * std::sin(u)), float(double(c.Y) + d * std::cos(u))};
}

TPunkt LerpPoint(TPunkt p, TPunkt q, double fx, double fy)
{
    // fx = 0 gives q's x and fx = 1 gives p's x; each axis has its own factor.
    return TPunkt{float(double(q.X) - (double(q.X) - p.X) * fx), float(double(q.Y) - (double(q.Y) - p.Y) * fy)};
}

double PointDistance(TPunkt p, TPunkt q)
{
    const double dx = double(q.X) - p.X, dy = double(q.Y) - p.Y;
    return std::sqrt(dx * dx + dy * dy);
}

std::array<TPunkt, 4> RebuildRect(const std::array<TPunkt, 4>& c, double side01, double side12)
{
    const double cx = (double(c[0].X) + c[2].X) / 2, cy = (double(c[0].Y) + c[2].Y) / 2;
    double ux = double(c[1].X) - c[0].X, uy = double(c[1].Y) - c[0].Y;
    double lu = std::hypot(ux, uy);
    if (lu > 0) {
        ux /= lu; uy /= lu;
    } else {
        ux = 1; uy = 0;
    }
    double vx = double(c[2].X) - c[1].X, vy = double(c[2].Y) - c[1].Y;
    double lv = std::hypot(vx, vy);
    if (lv > 0) {
        vx /= lv; vy /= lv;
    } else {
        // the perpendicular that an unturned rectangle has: side 1-2 runs downwards
        vx = uy; vy = -ux;
    }
    // The corners sit at ±a along the unit direction of side 0-1 and ±b along that of side 1-2,
    // measured from the midpoint of diagonal 0-2. Corners (0,0), (10,0), (10,−4), (0,−4) with
    // sides 20 and 8 give (−5,2), (15,2), (15,−6) and (−5,−6).
    const double a = side01 / 2, b = side12 / 2;
    auto at = [&](double su, double sv) {
        return TPunkt{float(cx + su * a * ux + sv * b * vx), float(cy + su * a * uy + sv * b * vy)};
    };
    return {at(-1, -1), at(1, -1), at(1, 1), at(-1, 1)};
}

} // namespace corvenna
