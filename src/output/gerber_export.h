#pragma once
// The Gerber export of one layer of a board: which objects go into the file,
// with which offsets and polarities, under which file and layer name.

#include "model/platine.h"

#include <QString>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace corvenna {

// The layer choices of the export: the seven layers, then the four mask layers.
enum class TGerberLayer {
    C1, S1, C2, S2, I1, I2, O,
    SolderMask1, SolderMask2, SmdMask1, SmdMask2,
};
constexpr int GerberLayerCount = 11;

// The export dialog's controls. Offsets are in millimetres as the dialog edits them.
struct TGerberOptions {
    TGerberLayer Layer = TGerberLayer::C1;
    bool Spiegeln = false;      // "Mirror"
    bool Umriss = false;        // "Board outline"
    bool BohrungenFrei = false; // "Punch drill holes"
    bool Koernen = false;       // "Mark drill holes"
    bool Invertieren = false;   // "Inverting output"
    bool Loetaugen = true;      // "Pads"
    double LAOffset = 0.30;
    bool SMDPads = true;        // "SMD-Pads"
    double SMDOffset = 0.10;
    bool Sonstige = true;       // "Others"
    double SonstigeOffset = 0.10;
    // Current conformant Gerber with file attributes instead of the classic form.
    bool Conformant = false;
    // Conformant mode: the number of copper layers of the stack the file
    // belongs to (2 or 4; 0 decides it from the board with CopperStack), and
    // whether it is one of several files of one export.
    int CopperLayers = 0;
    bool SameCoordinates = false;
    // Interface language of the layer name: 0 German, 1 English, 2 French.
    int Sprache = 1;
};

// Ranges of the three offset fields, in millimetres.
constexpr double PadOffsetMin = 0.01, PadOffsetMax = 9.99;
constexpr double OffsetMin = -9.99, OffsetMax = 9.99;

// The dialog's rule for a newly chosen layer: mirror for side 2, which mask
// options apply, and the SMD offset (-0.10 for the paste masks).
void ApplyLayerRule(TGerberOptions& o, TGerberLayer layer);
// The options the dialog shows for a layer on its first showing.
TGerberOptions DefaultGerberOptions(TGerberLayer layer);

// Whether a control is enabled for the chosen layer.
bool PunchEnabled(TGerberLayer layer);     // "Punch drill holes" (and "Mark" with it)
bool PadMaskEnabled(TGerberLayer layer);   // "Pads" and "Others"
bool SmdMaskEnabled(TGerberLayer layer);   // "SMD-Pads"
bool IsMaskLayer(TGerberLayer layer);

// The layer number an export choice draws from (masks use their copper side).
int GerberLayerNumber(TGerberLayer layer);
bool GerberSichtbar(const TObjekt& o, TGerberLayer layer);

// Whether a fab export writes the layer: something drawn on it (for the copper
// sides also a through-plated pad) or its ground plane on.
bool LayerInUse(const TBoardSettings& board, const ObjektList& objects, TGerberLayer layer);
// The copper stack of a board as its export writes it: 4 layers when an inner
// layer is in use, else 2.
int CopperStack(const TBoardSettings& board, const ObjektList& objects);

// "C1" ... "O", "MASK1", "MASK2", "PASTE1", "PASTE2"
std::string_view GerberLayerKey(TGerberLayer layer);
// The choice of a key in any case ("c1", "Mask1"), or nothing.
std::optional<TGerberLayer> GerberLayerFromKey(std::string_view key);
// The proposed file name and the layer name written after %LN, per language.
std::string GerberFileName(TGerberLayer layer, int sprache);
std::string GerberLayerName(TGerberLayer layer, int sprache);

// A Gerber file holds at most this many bytes: far more than any board
// needs, and a bound on what a damaged file can make us write.
constexpr size_t MaxGerberBytes = size_t(512) << 20;

// Writes the chosen layer of a board to path (empty: memory only). The
// objects are grown and restored during the export, so the list is not const.
// result receives the file's bytes. False when the file could not be written,
// when cancel was set before the plot was through, or when the file would
// pass MaxGerberBytes or a hatched zone is too dense to hatch (error, when
// given, then says which): nothing is written and result is left alone.
bool PlotteGerberfile(const TBoardSettings& board, ObjektList& objects, const TGerberOptions& options,
                      const QString& path, std::string* result = nullptr,
                      const std::atomic<bool>* cancel = nullptr, std::string* error = nullptr);

// The solder-mask reset: every pad and SMD pad on a copper layer gets its
// opening back, every other object loses it.
void ResetSolderMask(ObjektList& objects);

} // namespace corvenna
