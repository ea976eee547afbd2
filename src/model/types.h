#pragma once
// Basic types shared by the whole core: points, layer and kind numbers, rounding.

#include <cmath>
#include <cstdint>

namespace corvenna {

// A point of two 32-bit floats in internal units (0.01 mm), y up.
struct TPunkt {
    float X = 0.0f;
    float Y = 0.0f;
    friend bool operator==(const TPunkt&, const TPunkt&) = default;
};

// An integer rectangle, normalised: Left <= Right, Top <= Bottom (Top is the smaller y).
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
    bool Intersects(const TRect& o) const { return Left <= o.Right && o.Left <= Right && Top <= o.Bottom && o.Top <= Bottom; }
    TRect Grown(int32_t d) const { return TRect{Left - d, Top - d, Right + d, Bottom + d}; }
    TRect United(const TRect& o) const;
    TRect Normalised() const;
};

inline TRect TRect::United(const TRect& o) const
{
    return TRect{Left < o.Left ? Left : o.Left, Top < o.Top ? Top : o.Top, Right > o.Right ? Right : o.Right,
                 Bottom > o.Bottom ? Bottom : o.Bottom};
}

inline TRect TRect::Normalised() const
{
    return TRect{Left < Right ? Left : Right, Top < Bottom ? Top : Bottom, Left < Right ? Right : Left,
                 Top < Bottom ? Bottom : Top};
}

// Layer numbers.
enum : uint8_t {
    LayerNone = 0,
    LayerC1 = 1,
    LayerS1 = 2,
    LayerC2 = 3,
    LayerS2 = 4,
    LayerI1 = 5,
    LayerI2 = 6,
    LayerO = 7,
};
constexpr int LayerCount = 7;

constexpr bool IsCopperLayer(int layer) { return layer == 1 || layer == 3 || layer == 5 || layer == 6; }

// Object kinds.
enum : uint8_t {
    KindNone = 0,
    KindLegacySegment = 1,
    KindPad = 2,
    KindLegacyFontText = 3,
    KindZone = 4,
    KindCircle = 5,
    KindTrack = 6,
    KindText = 7,
    KindSmdPad = 8,
};

// Pad shapes.
enum : uint8_t {
    ShapeRound = 1,
    ShapeOctagon = 2,
    ShapeSquare = 3,
    ShapeRoundedH = 4,
    ShapeOctagonH = 5,
    ShapeRectH = 6,
    ShapeRoundedV = 7,
    ShapeOctagonV = 8,
    ShapeRectV = 9,
};

constexpr uint32_t ThermalInitMagic = 123456789u;
constexpr int32_t DefaultSpokes = 85;
constexpr int32_t DefaultSpokeWidthPercent = 100;

// Rounding to the nearest integer with ties to even, used for every "Round" of
// the program; Trunc is a plain cast.
inline double RoundEven(double v) { return std::nearbyint(v); }
inline int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline int64_t Round64(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

} // namespace corvenna
