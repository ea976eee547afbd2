/*
 * Pure conversions between stored object values and the numbers the properties panel shows, plus
 * small edits applied to objects. Thermal spoke masks are rotated by the pad orientation in
 * 45-degree steps, and sizes are turned between millimetres and hundredth-millimetre units.
 * PlaceSmd and SetTextAndLayout change an object only when its kind fits.
 */
#include "edit/properties.h"

#include "model/vecmath.h"
#include "view/stroke_font.h"

#include <algorithm>
#include <cmath>

namespace corvenna {

int SpokeSteps(double orientationDeg)
{
    // The result is reduced to 0..7. For example, -45 degrees gives -1, which becomes 7.
    int n = Round(orientationDeg / 45.0) % 8;
    if (n < 0)
        n += 8;
    return n;
}

uint8_t SpokesShown(int32_t stored, double orientationDeg)
{
    const unsigned m = unsigned(stored) & 0xFFu;
    const int n = SpokeSteps(orientationDeg);
    // Rotates left by n within eight bits: stored 1 (up) at 90 degrees has n 2 and shows as 4
    // (right). SpokesStored rotates right by the same n, undoing this.
    return uint8_t(((m << n) | (m >> (8 - n))) & 0xFFu);
}

int32_t SpokesStored(uint8_t shown, double orientationDeg)
{
    const unsigned m = shown;
    const int n = SpokeSteps(orientationDeg);
    return int32_t(((m >> n) | (m << (8 - n))) & 0xFFu);
}

double SpokeWidthMm(float outer, int32_t percent) { return Round(double(outer) / 1.5 / 100.0 * percent) / 100.0; }

double TrackCapacity(double widthMm, double copperMm, double riseDeg)
{
    const double w = widthMm, t = copperMm;
    // A negative product is taken as zero so sqrt never sees it. A track 1 mm wide with 0.035 mm
    // copper and a 10-degree rise gives about 2.2 A.
    return 0.7 * 5.25 * std::sqrt(std::max(0.0, t * w * (w + t) * riseDeg));
}

int32_t TrackLength(const TObjekt& track)
{
    double sum = 0;
    for (size_t i = 1; i < track.Points.size(); ++i)
        sum += PointDistance(track.Points[i - 1], track.Points[i]);
    return Round(sum);
}

TRingRadii RingFromWidthAndDiameter(double widthMm, double diameterMm)
{
    const int32_t outer = Round((widthMm + diameterMm) / 2 * 100);
    // A line wider than the diameter fills the disc; the hole never goes below nothing.
    const int32_t inner = std::max(0, Round((diameterMm - widthMm) / 2 * 100));
    return {float(outer), float(inner)};
}

int32_t LimitHatchPitch(int32_t pitch, int32_t outlineWidth)
{
    // Pitch 300 with outline 100 gives 200; outline 0 gives 5.
    return std::max<int32_t>(5, std::min<int32_t>(pitch, 2 * outlineWidth));
}

double MinTextHeightMm(int strokeClass) { return strokeClass == 0 ? 2.5 : strokeClass == 2 ? 1.0 : 1.5; }

bool SetTextAndLayout(TObjekt& text, const std::string& newText)
{
    if (text.Kind != KindText)
        return false;
    text.Text = newText;
    LayoutText(text, TStrokeContext{text.Layer, text.Clearance});
    return true;
}

void PlaceSmd(TObjekt& smd, TPunkt c, float a, float b)
{
    // Only an SMD pad with exactly four points is changed.
    if (smd.Kind != KindSmdPad || smd.Points.size() != 4)
        return;
    if (a >= 0 || b >= 0)
        SetSmdSize(smd, a, b);
    const TPunkt now = PadCentre(smd);
    const double dx = double(c.X) - now.X, dy = double(c.Y) - now.Y;
    if (dx == 0 && dy == 0)
        return;
    // Every corner moves by the same amount, so size and orientation stay as they are.
    for (auto& p : smd.Points) {
        p.X = float(p.X + dx);
        p.Y = float(p.Y + dy);
    }
}

} // namespace corvenna
