#pragma once
// The built-in vector font that turns text objects into track strokes.

#include "model/objekt.h"

#include <cstdint>
#include <string_view>

namespace corvenna {

// Token number index of the glyph of character c (an 8-bit Windows-1252 code):
// a point like "+25+80", "XXXXXX" (new stroke) or "ZZZZZZ" (end). Characters
// without a glyph use the full stop's glyph. Past the end: "ZZZZZZ".
std::string_view GlyphPoint(uint8_t c, int index);
// Advance width of a glyph in font units (1 for the space, 0 for characters without a glyph).
int GlyphWidth(uint8_t c);
bool HasGlyph(uint8_t c);

// Where new strokes go and which clearance they get.
struct TStrokeContext {
    uint8_t Layer = LayerC2;
    int32_t Clearance = 0;
};

void AddGlyph(TPunkt pos, uint8_t c, ObjektList& strokes, double styleFactor, double scale,
              int32_t strokeWidth, const TStrokeContext& ctx);
// Rebuilds all strokes of a text object from its text, height, thickness, style, mirroring and angle.
// The text starts at (X, Y) and runs to the right; a mirrored text is turned
// over about (X, Y), which stays where it is, so laying a text out again never
// moves it. The turn by the angle is about (X, Y) as well.
void LayoutText(TObjekt& text, const TStrokeContext& ctx);

} // namespace corvenna
