// corvenna-cli macro FILE -o OUT.lmk: a board, or a group or selection of
// it, saved as a macro as the editor's "save as macro" does.

#include "cli/command.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "model/groups.h"
#include "model/macro_file.h"
#include "model/text_codec.h"
#include "view/viewport.h"

#include <cstdio>

namespace corvenna::cli {
namespace {

const char* const kUsage =
    "usage: corvenna-cli macro FILE -o OUT.lmk [--board N] [--selected-group N | --select I,J,...]\n"
    "                          [--line1 TEXT] [--line2 TEXT]\n"
    "\n"
    "Writes the objects of a board (FILE: a layout or a macro file) as a macro\n"
    "file; OUT '-' writes to standard output. The macro's reference point (0, 0)\n"
    "is the centre of its first pad or SMD pad, else the top-left corner of its\n"
    "objects snapped to the board's grid. Rubberbands and autorouting are not\n"
    "kept.\n"
    "\n"
    "  --board N            board to use, counted from 0 (default: the current board)\n"
    "  --selected-group N   only the objects in group N (the ids as info shows them)\n"
    "  --select I,J,...     only these objects (indexes counted from 0) and their groups\n"
    "  --line1 TEXT         first description line (50 characters at most)\n"
    "  --line2 TEXT         second description line (50 characters at most)\n";

int RunMacro(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    auto a = ParseArgs(args, {}, {"-o", "--board", "--selected-group", "--select", "--line1", "--line2"}, kUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1 || !a->Has("-o")) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    // The option is stored under the key "--select-group", which the SelectedOnly test below
    // checks, so --selected-group and --select both restrict the macro to selected objects.
    if (auto group = a->Value("--selected-group"))
        a->Options["--select-group"] = *group;
    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    TPlatine& board = loaded->Board->Record;
    // Every Selected flag on the loaded board is cleared first, so only the objects that
    // ApplySelection marks count as selected.
    for (auto& o : board.Objects)
        o->Selected = 0;
    if (!ApplySelection(*a, board.Objects))
        return ExitError;
    TMacroWriteOptions options;
    // Without --select or --selected-group the whole board is written. With either one, only the
    // objects whose Selected flag is set are written.
    options.SelectedOnly = a->Has("--select") || a->Has("--select-group");
    // An empty board fails here, and so does a selection that ended up marking no object. Either
    // way the command exits 1 before anything is encoded.
    if (board.Objects.empty() || (options.SelectedOnly && SelectedCount(board.Objects) == 0)) {
        PrintError("there are no elements on the board");
        return ExitError;
    }
    // The viewport only carries the board's grid pitch and origin, so that Snap rounds a point to
    // this board's grid. The lambda captures grid by reference, and grid stays alive through
    // EncodeMacroChecked below.
    TViewport grid;
    grid.GridPitch = board.GridPitch;
    grid.OriginX = board.OriginX;
    grid.OriginY = board.OriginY;
    options.Snap = [&grid](TPunkt p) { return grid.SnapToGrid(p); };
    // An absent --line1 or --line2 gives an empty string. Given text is read in the local 8-bit
    // encoding and converted to CP1252 before it is passed to the encoder.
    const auto line = [&](const char* name) {
        const auto v = a->Value(name);
        return v ? ToCp1252(QString::fromLocal8Bit(v->c_str())) : std::string();
    };
    std::vector<uint8_t> bytes;
    std::string reason;
    // On failure EncodeMacroChecked fills reason, and the error names the output argument as given
    // (it can be "-").
    if (!EncodeMacroChecked(line("--line1"), board.Objects, line("--line2"), options, bytes, reason)) {
        PrintError("can not write '" + *a->Value("-o") + "': " + reason);
        return ExitError;
    }
    // The encoded bytes are passed to WriteOutput unchanged. The exit code is 0 only if the write
    // succeeds.
    return WriteOutput(*a->Value("-o"), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
               ? ExitOk
               : ExitError;
}

const Registrar kMacro("macro", "save a board, a group or a selection as a macro file", RunMacro);

} // namespace
} // namespace corvenna::cli
