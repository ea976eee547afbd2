/*
 * Converts a legacy text's negative font height to millimetres and back at a given dpi, reads
 * text, height and quarter-turn orientation from an object, and writes them back with the opposite
 * corner set from the text's extent.
 */
#include "edit/legacy_text_edit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

// A height of -100 at 96 dpi gives 100 / 96 * 72 / 100 = 0.75 mm.
double LegacyHeightMm(int32_t fontHeight, double dpi) { return -double(fontHeight) / dpi * 72.0 / 100.0; }

// The height is rounded to hundredths of a mm first: 0.75 mm gives 75, then -Round(96 * 75 / 72) =
// -100.
int32_t LegacyFontHeight(double heightMm, double dpi) { return -Round(dpi * Round(heightMm * 100) / 72.0); }

TLegacyTextValues LegacyTextValuesOf(const TObjekt& o, double dpi)
{
    TLegacyTextValues v;
    v.Text = o.Text.substr(0, MaxLegacyTextLength);
    v.HeightMm = LegacyHeightMm(o.Width, dpi);
    // Negative angles wrap first, then round down to a quarter turn: -30 becomes 330, then 270.
    const int a = ((o.Spokes % 360) + 360) % 360;
    v.Orientation = a - a % 90;
    return v;
}

void ApplyLegacyText(TObjekt& o, const TLegacyTextValues& v, double dpi, QSizeF extent)
{
    o.Text = v.Text.substr(0, MaxLegacyTextLength);
    o.Width = LegacyFontHeight(std::clamp(v.HeightMm, 1.0, 99.9), dpi);
    o.Spokes = ((v.Orientation % 360) + 360) % 360;
    // Along the writing direction by the text's width, across it (downwards
    // for an unturned text) by its height.
    const double a = o.Spokes * std::numbers::pi / 180.0;
    // Rounding makes cos and sin exactly 0 or ±1 at quarter turns.
    const double c = std::round(std::cos(a)), s = std::round(std::sin(a));
    const double w = extent.width(), h = extent.height();
    o.Outer = float(o.X + w * c + h * s);
    o.Inner = float(o.Y + w * s - h * c);
}

} // namespace corvenna
