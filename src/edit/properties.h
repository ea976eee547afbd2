#pragma once
// The values the properties panel shows and the rules it writes back with,
// free of widgets so they can be checked on their own.

#include "model/objekt.h"

#include <cstdint>

namespace corvenna {

// Thermal spokes: the mask as the eight direction buttons show it (rotated
// left by the pad's orientation in 45-degree steps) and back.
int SpokeSteps(double orientationDeg);
uint8_t SpokesShown(int32_t stored, double orientationDeg);
int32_t SpokesStored(uint8_t shown, double orientationDeg);
// The spoke width in mm: Round(Outer / 1.5 / 100 x percent) / 100.
double SpokeWidthMm(float outer, int32_t percent);

// Current a track carries (ampere) for width and copper thickness in mm and
// the allowed temperature rise in degrees.
double TrackCapacity(double widthMm, double copperMm, double riseDeg);
// Sum of the segment lengths, whole units.
int32_t TrackLength(const TObjekt& track);

// A ring from its line width and middle diameter (mm): outer and inner radius in units.
struct TRingRadii {
    float Outer;
    float Inner;
};
TRingRadii RingFromWidthAndDiameter(double widthMm, double diameterMm);

// The zone's own hatch pitch (units), at most twice the outline width and never below 5 units.
int32_t LimitHatchPitch(int32_t pitch, int32_t outlineWidth);

// The least height (mm) of a text of the stroke class 0 thin, 1 normal, 2 thick.
double MinTextHeightMm(int strokeClass);

// Lays the text out again; a text that would have no strokes keeps its old text. True when written.
bool SetTextAndLayout(TObjekt& text, const std::string& newText);

// Gives an SMD pad the side lengths a and b (a negative one stays) around its centre, keeping its
// orientation, and moves it so that its centre lies at c.
void PlaceSmd(TObjekt& smd, TPunkt c, float a, float b);

} // namespace corvenna
