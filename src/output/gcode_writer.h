#pragma once
// Tool paths as G-code for GRBL or LinuxCNC: millimetres, absolute
// coordinates, a tool-change stop between tools (or a file per tool).

#include "output/toolpath.h"

#include <string>
#include <vector>

namespace corvenna {

struct TGcodeFile {
    std::string Name; // file name: the one asked for, or with "-T<n>" before its extension
    std::string Text; // LF line ends
};

// The files of a toolpath: one, or with FilePerTool one per tool section
// (a single section keeps the name asked for).
std::vector<TGcodeFile> WriteGcode(const TToolpath& path, const TGcodeMachine& machine, const std::string& fileName);

// "X12.345": a coordinate to the micrometre, "." whatever the locale, no "-0".
std::string GcodeNumber(double mm);

} // namespace corvenna
