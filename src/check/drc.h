#pragma once
// The design rule check: clearances between copper of different nets and to
// the ground plane, hole distances and sizes, pad rings, track and
// silkscreen widths, silkscreen on pads, holes in SMD pads and the solder mask.

#include "check/spatial_index.h"
#include "model/platine.h"

#include <QPolygon>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace corvenna {

class TIniFile;

enum TDRCTyp : uint8_t {
    DRCClearance = 0,
    DRCHolesTooClose = 1,
    DRCHoleTooSmall = 2,
    DRCHoleTooLarge = 3,
    DRCTrackTooThin = 4,
    DRCRingTooSmall = 5,
    DRCSilkOnPad = 6,
    DRCHoleInSmd = 7,
    DRCSolderMask = 8,
    DRCSilkTooThin = 10,
    DRCMillTooClose = 11, // the isolation cutter can not pass between two nets
};

struct TDRCFehler {
    TRect Bereich;                               // board coordinates, internal units
    std::optional<std::vector<QPolygon>> Konturen; // outlines to hatch instead of the rectangle
    uint8_t FehlerTyp = 0;
    uint8_t Markiert = 0;
    int32_t FehlerLayer = 0;
    // Which text of its type the entry shows: the ground-plane clearance among
    // the clearances, the object with a mask opening among the mask entries.
    bool Variant = false;
};

// The rule switches and measures (internal units), as the panel holds them.
struct TDRCOptions {
    bool Kupfer = true;     int32_t WKupfer = 15;
    bool Bohrungen = true;  int32_t WBohrungen = 50;
    bool BohrMin = true;    int32_t WBohrMin = 30;
    bool BohrMax = true;    int32_t WBohrMax = 800;
    bool TrackMin = true;   int32_t WTrackMin = 20;
    bool RingMin = true;    int32_t WRingMin = 20;
    bool BestMin = true;    int32_t WBestMin = 15;
    bool SilkOnPad = true;
    bool HoleOnSMD = true;
    bool PadOhneLS = true;
    bool LSFremd = true;
};

// The panel's own values, used only when the settings are not read.
TDRCOptions DRCPanelDefaults();
// Section "DRC" of the settings file; a missing key gives the default of the settings.
TDRCOptions ReadDRCOptions(TIniFile& settings);
void WriteDRCOptions(TIniFile& settings, const TDRCOptions& options);

// The rules in the order a run checks them.
enum class TDRCRule { HoleDistance, HoleSizes, TrackWidth, SilkWidth, Clearance, SilkOnPad, HoleInSmd, SolderMask };

// Progress of a run: the rule and its progress in percent. Returning false
// stops the run after the current step; the entries found so far stay.
using TDRCProgress = std::function<bool(TDRCRule rule, int percent)>;

struct TDRCResult {
    std::vector<TDRCFehler> Entries;
    bool Cancelled = false;
};

// Checks the board. window: the area to check (board coordinates); none checks
// the complete board. Marks, cached regions and the objects themselves are as
// before when it returns.
TDRCResult RunDRC(ObjektList& objects, const TBoardSettings& board, const TDRCOptions& options,
                  std::optional<TRect> window = std::nullopt, const TDRCProgress& progress = {},
                  IndexMode index = DefaultIndexMode());

// The list text of an entry (0 German, 1 English, 2 French).
QString DRCEntryText(const TDRCFehler& e, int language);
// "DRC running..." and "<n> Entries".
QString DRCRunningText(int language);
QString DRCEntriesText(int count, int language);

// Where a double click on an entry takes the view: the zoom (pixels per
// unit) and the point to centre on (as CenterOn takes it: x from the left
// edge, y below the top edge). None when the area is too small to zoom to.
struct TDRCZoom {
    double Zoom = 0;
    int32_t CenterX = 0;
    int32_t CenterY = 0;
};
std::optional<TDRCZoom> DRCZoomTarget(const TDRCFehler& e, const TBoardSettings& board, int viewWidth,
                                      int viewHeight, bool photoFromBelow = false);

// A rectangle narrower or lower than `size` grown evenly to it (integer halves).
TRect WidenTo(const TRect& r, int32_t size);

} // namespace corvenna
