#pragma once
// Everything a G-code file for a hobby mill depends on: the machine and its
// dialect, and per kind of work the tool, depths, feeds and passes. Every
// field has the default a first start uses; the window keeps these in the
// settings file, the command line takes them as options.
//
// Lengths are millimetres, feeds millimetres per minute, depths distances
// below the work surface (positive: Z = -depth).
//
// Cutting direction, with the spindle turning clockwise seen from above
// (M3): climb milling keeps the material that stays (the copper, the board)
// on the right of the direction of travel, so the loops run clockwise
// around copper and the board and counter-clockwise inside holes, seen from
// above in the machine's axes (X right, Y away from the operator).
// Conventional milling runs every loop the other way round.

#include "output/hpgl.h"

#include <optional>
#include <string>

namespace corvenna {

enum class TGcodeDialect { Grbl, LinuxCnc };
enum class TCutDirection { Climb, Conventional };

struct TGcodeMachine {
    TGcodeDialect Dialect = TGcodeDialect::Grbl;
    double SafeZ = 2.0;        // rapid moves between cuts at this height
    double ToolChangeZ = 15.0; // start, tool changes and end at this height
    double SpindleSpeed = 10000; // rpm; 0 leaves the spindle to the operator
    double SpindleDwell = 2.0;   // seconds to wait after starting the spindle
    bool FilePerTool = false;    // one file per tool instead of stops between tools
};

// Where the output is mirrored for the second side of a double-sided board:
// X becomes 2 * axis - X.
enum class TMirrorMode { None, BoardCentre, AtX };
struct TGcodeMirror {
    TMirrorMode Mode = TMirrorMode::None;
    double AxisX = 0; // mm, with AtX
};

struct TIsolationMilling {
    double ToolDiameter = 0.2;
    double Depth = 0.1;
    int Passes = 1;
    double Overlap = 0.4;      // of the diameter, between neighbouring passes
    double Feed = 150;
    double PlungeFeed = 50;
    TCutDirection Direction = TCutDirection::Climb;
    bool ClearCopperFree = false; // mill away all copper-free area within the board
};

struct TDrilling {
    double Depth = 1.8;
    double PlungeFeed = 60;
    double Peck = 0;           // 0: each hole in one plunge
    double EndMillDiameter = 0; // 0: every hole with a drill of its size; else
                                // holes larger than this end mill are milled as circles
    double MillFeed = 150;     // feed of the end mill along a milled hole
    double HelixPitch = 0.5;   // depth per turn of a milled hole
    TCutDirection Direction = TCutDirection::Climb;
};

struct TCutout {
    double ToolDiameter = 2.0;
    double Depth = 1.8;
    double DepthStep = 0.6;
    double Feed = 150;
    double PlungeFeed = 50;
    int Tabs = 4;
    double TabWidth = 2.0;  // the bridge of board that stays, along the edge
    double TabHeight = 0.6; // thickness of the bridge above the cut's bottom
    TCutDirection Direction = TCutDirection::Climb;
};

struct TGcodeSettings {
    TGcodeMachine Machine;
    TGcodeMirror Mirror;
    TReferenceHoles ReferenceHoles{false, false, false, false};
    TIsolationMilling Isolation;
    TDrilling Drilling;
    TCutout Cutout;
};

// The range every numeric field accepts.
struct TGcodeRange {
    double Min;
    double Max;
};
namespace gcode_limits {
inline constexpr TGcodeRange Diameter{0.01, 10};
inline constexpr TGcodeRange Depth{0.001, 10};
inline constexpr TGcodeRange Height{0.1, 100};
inline constexpr TGcodeRange Feed{1, 100000};
inline constexpr TGcodeRange Spindle{0, 100000};
inline constexpr TGcodeRange Dwell{0, 60};
inline constexpr TGcodeRange Passes{1, 100};
inline constexpr TGcodeRange Overlap{0, 0.9};
inline constexpr TGcodeRange Tabs{0, 100};
inline constexpr TGcodeRange TabWidth{0, 100};
inline constexpr TGcodeRange Axis{-10000, 10000};
} // namespace gcode_limits

// The fields a check can refuse, for the caller to name in its own terms.
enum class TGcodeField {
    SafeZ, ToolChangeZ, SpindleSpeed, SpindleDwell, MirrorAxis,
    IsoTool, IsoDepth, IsoPasses, IsoOverlap, IsoFeed, IsoPlunge,
    DrillDepth, DrillPlunge, DrillPeck, DrillEndMill, DrillMillFeed, DrillPitch,
    CutTool, CutDepth, CutStep, CutFeed, CutPlunge, CutTabs, CutTabWidth, CutTabHeight,
};

struct TGcodeProblem {
    TGcodeField Field;
    std::string Message; // English, without the field's name: "must lie between 0.01 and 10 mm"
};

// The first value out of its range or at odds with another, or nothing.
std::optional<TGcodeProblem> CheckGcodeSettings(const TGcodeSettings& s);

} // namespace corvenna
