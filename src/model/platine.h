#pragma once
// The board record: size, view, layer and template settings of one board.

#include "model/objekt.h"

#include <array>
#include <cstdint>
#include <string>

namespace corvenna {

constexpr int PlatineRecordSize = 499;

// The view values a board can be shown with: the zoom (pixels per unit) that
// zooming reaches, and grid pitches from the smallest user grid to the
// largest the grid dialog takes. A file holding others shows the defaults.
constexpr double MinZoom = 0.01;
constexpr double MaxZoom = 1.0;
constexpr double MinGridPitch = 1;
constexpr double MaxGridPitch = 10000;

// Every field of the board record except the object list. The same struct
// holds the working values of the board that is current.
struct TBoardSettings {
    int32_t BoardWidth = 16000;
    int32_t BoardHeight = 10000;
    std::array<uint8_t, 7> AutoMasseOn{};          // [layer - 1]
    double GridPitch = 127.0;
    double Zoom = 0.1;
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    int32_t ActiveLayer = LayerC2;                 // only the low byte counts
    std::array<uint8_t, 7> ShowLayer{1, 1, 1, 1, 1, 1, 1}; // [layer - 1]
    uint8_t TemplateShown1 = 0;
    uint8_t TemplateShown2 = 0;
    std::string TemplateFile1;
    std::string TemplateFile2;
    int32_t TemplateDpi1 = 600;
    int32_t TemplateDpi2 = 600;
    int32_t TemplateOffsetX1 = 0;
    int32_t TemplateOffsetX2 = 0;
    int32_t TemplateOffsetY1 = 0;
    int32_t TemplateOffsetY2 = 0;
    int32_t TemplateColour1 = 65280;
    int32_t TemplateColour2 = 65280;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    uint8_t Multilayer = 0;

    int ActiveLayerNumber() const { return ActiveLayer & 0xFF; }
    bool GroundPlaneOn(int layer) const { return layer >= 1 && layer <= 7 && AutoMasseOn[size_t(layer - 1)]; }
    bool ShowsLayer(int layer) const { return layer >= 1 && layer <= 7 && ShowLayer[size_t(layer - 1)]; }
    TLayerState LayerState() const;

    friend bool operator==(const TBoardSettings&, const TBoardSettings&) = default;
};

struct TPlatine : TBoardSettings {
    ObjektList Objects;
};

// The 499 bytes of the record; the object-list slot is written as zero.
void WritePlatineRecord(const TBoardSettings& s, uint8_t* out);
void ReadPlatineRecord(const uint8_t* in, TBoardSettings& s);

} // namespace corvenna
