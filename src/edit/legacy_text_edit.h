#pragma once
// Editing a system-font text of an old layout (kind 3) in place: its text,
// its height and its orientation. Its font height is kept as the old files
// have it, negative, in font units at the screen's pixels per inch.

#include "model/objekt.h"

#include <QSizeF>

#include <string>

namespace corvenna {

// The old files hold at most this many characters of such a text.
constexpr int MaxLegacyTextLength = 15;

struct TLegacyTextValues {
    std::string Text;     // Windows-1252 bytes
    double HeightMm = 1;  // 1 .. 99.9
    int Orientation = 0;  // 0, 90, 180 or 270 degrees
};

// The height in mm that a stored font height stands for, and back.
double LegacyHeightMm(int32_t fontHeight, double dpi);
int32_t LegacyFontHeight(double heightMm, double dpi);

TLegacyTextValues LegacyTextValuesOf(const TObjekt& o, double dpi);

// Writes the values into the text. extent is the size of the text in the
// font at its new height (internal units); the opposite corner of the
// text's rectangle lies that far from its position along its orientation.
void ApplyLegacyText(TObjekt& o, const TLegacyTextValues& v, double dpi, QSizeF extent);

} // namespace corvenna
