#pragma once
// Stroke-font texts: the values of the text dialog, building a text from
// them, carrying it with the pointer, and writing them into an existing text.

#include "model/objekt.h"

#include <string>

namespace corvenna {

struct TTextValues {
    std::string Text;      // Windows-1252 bytes
    double HeightMm = 5.0;
    int Thickness = 1;     // 0 thin, 1 normal, 2 thick
    int Style = 1;         // 0 narrow, 1 normal, 2 wide
    int Angle = 0;         // whole degrees 0..359
    bool MirrorH = false;
    bool MirrorV = false;
    bool AutoNumber = false;
    int StartNumber = 1;
};

constexpr int MaxTextLength = 50;
constexpr double MinTextHeightMm = 0.1;
constexpr double MaxTextHeightMm = 50.0;
// Where a text waits until it is placed: off the board.
constexpr TPunkt TextParking{-10000, 10000};

// The smallest height a stroke class allows while heights are limited.
double MinHeightForThickness(int thickness);

// A new text with its strokes on the layer, at the parking position;
// number >= 0 is appended to the text. Returns nullptr when the font gives
// no strokes.
ObjektPtr MakeText(const TTextValues& v, int number, uint8_t layer, int32_t clearance);
// The dialog values of an existing text (auto-numbering off).
TTextValues TextValuesOf(const TObjekt& text);
// Writes the dialog values into a text and lays it out anew in place.
void ApplyTextValues(TObjekt& text, const TTextValues& v);

// The offset that carries a text so that the lower-left corner of its
// bounding rectangle lies at the pointer, kept from passing the right and
// the top board edge.
TPunkt CarryOffset(const TObjekt& text, TPunkt pointer, int32_t boardWidth);

} // namespace corvenna
