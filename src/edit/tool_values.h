#pragma once
// The current values of the tool panel that new objects take: what the value
// boxes show when nothing is selected. Internal units (0.01 mm).

#include <cstdint>

namespace corvenna {

struct TToolValues {
    int32_t TrackWidth = 80;   // tracks, zone borders, circles
    int32_t PadOuter = 180;    // pad outer diameter
    int32_t PadDrill = 60;     // pad drill diameter
    int32_t SmdWidth = 90;
    int32_t SmdHeight = 180;
    int PadShape = 1;          // 1..9
    bool PadPlated = false;    // through-plated pads (vias)
    int32_t Clearance = 40;    // ground-plane clearance of new objects
};

} // namespace corvenna
