// corvenna-cli contour FILE -o OUT: board-outline milling as an HPGL file.

#include "cli/command.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "output/contour.h"

#include <cstdio>

namespace corvenna::cli {
namespace {

// Printed to standard output for a help request, and to standard error when the arguments are
// wrong.
const char* const kUsage =
    "usage: corvenna-cli contour FILE -o OUT [options]\n"
    "\n"
    "Writes the centre lines of the tracks and circles of the outline layer O as\n"
    "an HPGL milling file; OUT '-' writes to standard output.\n"
    "\n"
    "  --board N            board to export, counted from 0 (default: the current board)\n"
    "  --selected           only the selected outline objects (when any is selected)\n"
    "  --select I,J,...     with --selected: select these objects (indexes as info\n"
    "                       prints them, counted from 0; their groups follow)\n"
    "  --select-group N     with --selected: select every object of group N\n"
    "  --mirror none|x|y    mirror horizontally (x) or vertically (y) within the\n"
    "                       layout extent (default none)\n"
    "  --holes LIST         reference holes at the corners of the layout extent: a\n"
    "                       comma-separated list of tl, tr, bl, br, or none (default bl)\n"
    "  --factor 0.4|0.3937  plotter units per 0.01 mm: 1/40 mm (default) or 1/1000 inch\n";

constexpr const char* kNoElements = "No elements for the PCB outline available.";

int RunContour(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    // --selected is the only plain flag; each other listed option takes a value. ParseArgs returns
    // nothing on an unknown or malformed option.
    const auto a = ParseArgs(args, {"--selected"}, {"-o", "--board", "--mirror", "--holes", "--factor", "--select", "--select-group"}, kUsage);
    if (!a)
        return ExitUsage;
    // Exactly one layout file is needed, and -o is compulsory, even though '-' may be given as its
    // value.
    if (a->Files.size() != 1 || !a->Has("-o")) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    // --select and --select-group only change which objects count as selected, so they are refused
    // unless --selected is also given.
    if (!a->Has("--selected") && RefuseOptions(*a, {"--select", "--select-group"}, "takes effect only with --selected"))
        return ExitUsage;
    TContourOptions o;
    o.NurMarkierte = a->Has("--selected");
    // An unknown mirror value ends with ExitError, while a missing file or -o ends with ExitUsage.
    if (auto m = a->Value("--mirror")) {
        if (*m == "x")
            o.Mirror = THpglMirror::Horizontal;
        else if (*m == "y")
            o.Mirror = THpglMirror::Vertical;
        else if (*m != "none") {
            PrintError("--mirror must be none, x or y");
            return ExitError;
        }
    }
    // A bad hole list exits with ExitError, but a bad factor exits with ExitUsage: the two helpers
    // report differently.
    if (!HpglHolesOption(*a, o.ReferenceHoles))
        return ExitError;
    if (!HpglFactorOption(*a, o.SonderFaktor))
        return ExitUsage;
    // LoadBoard also reads --board from the parsed options to pick which board of the file is
    // used.
    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    TPlatine& board = loaded->Board->Record;
    // The selection is applied before the material test, so with --selected only the chosen
    // objects decide whether there is anything to mill.
    if (!ApplySelection(*a, board.Objects))
        return ExitError;
    // When there is no outline material, the command fails before anything is written to OUT.
    if (!ContourMaterial(board.Objects).Any) {
        PrintError(kNoElements);
        return ExitError;
    }
    // ContourHpgl builds the whole file in memory first. WriteOutput then sends it to the path, or
    // to standard output for '-'.
    return WriteOutput(*a->Value("-o"), ContourHpgl(board, board.Objects, o)) ? ExitOk : ExitError;
}

// A static object that registers the command under the name "contour" when the program starts.
const Registrar kContour("contour", "write the board-outline milling file (HPGL)", RunContour);

} // namespace
} // namespace corvenna::cli
