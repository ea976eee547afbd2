#pragma once
// Everything a board house needs for one board in one go: the Gerber files of
// the layers in use, the solder and paste masks, and the drill file.

#include "model/platine.h"

#include <string>
#include <vector>

namespace corvenna {

struct TFabOptions {
    bool Conformant = false; // conformant Gerber and a self-describing drill file
    int Sprache = 1;         // language of the file and layer names
};

struct TFabFile {
    std::string Name;
    std::string Bytes;
};

// The drill file's name: "Drill.DRL" (German "Bohrdaten.DRL", French "Percage.DRL").
std::string DrillFileName(int sprache);

// The files of a fab upload, none of them mirrored: every layer that is used
// (copper sides when something lies on them or their ground plane is on,
// inner layers only when something is drawn on them or their plane is on,
// silkscreens and the outline when something is drawn on them; with an inner
// layer in use all four copper layers), the solder mask of each side with
// pads or SMD pads, the paste mask of each side with SMD pads, and the drill
// file when the board has holes. Conformant output splits the drill file into
// "<name>_PTH.DRL" (through-plated holes) and "<name>_NPTH.DRL" (the others).
std::vector<TFabFile> FabPackage(const TBoardSettings& board, ObjektList& objects, const TFabOptions& options);

} // namespace corvenna
