// corvenna-cli drill FILE -o OUT: the Excellon drill file of a board.
// corvenna-cli drills FILE: the drill list (diameters and counts).

#include "cli/command.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "output/excellon.h"

#include <cstdio>

namespace corvenna::cli {
namespace {

// Printed for --help, or to standard error when the file, -o or the unit choice is wrong.
const char* const kDrillUsage =
    "usage: corvenna-cli drill FILE -o OUT [options]\n"
    "\n"
    "Writes the holes of the through-hole pads of a board as an Excellon file,\n"
    "one tool per hole diameter; OUT '-' writes to standard output.\n"
    "\n"
    "  --board N            board to export, counted from 0 (default: the current board)\n"
    "  --inch, --mm         unit: inch, format 2.4 (default), or mm, format 3.3\n"
    "  --side2              drill from side 2 (x mirrored)\n"
    "  --no-sort            holes of a tool in list order instead of a short path\n"
    "  --no-leading-zeros   write coordinates without leading zeros\n"
    "  --no-plated          leave out through-plated holes (vias)\n"
    "  --no-unplated        leave out holes that are not through-plated\n"
    "  --x2                 self-describing header for strict readers (zero mode,\n"
    "                       FILE_FORMAT comment, tool sizes with a decimal point,\n"
    "                       attribute comments naming the holes plated, non-plated\n"
    "                       or mixed after --no-plated / --no-unplated)\n";

// Printed for --help, or to standard error when not exactly one file is given.
const char* const kDrillsUsage =
    "usage: corvenna-cli drills FILE [options]\n"
    "\n"
    "Prints the drill list of a board: every hole diameter with its count.\n"
    "\n"
    "  --board N            board to list, counted from 0 (default: the current board)\n"
    "  --mil                sizes in mil instead of millimetres\n"
    "  --no-plated          leave out through-plated holes (vias)\n"
    "  --no-unplated        leave out holes that are not through-plated\n";

int RunDrill(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kDrillUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args, {"--inch", "--mm", "--side2", "--no-sort", "--no-leading-zeros", "--no-plated",
                                    "--no-unplated", "--x2"},
                             {"-o", "--board"}, kDrillUsage);
    if (!a)
        return ExitUsage;
    // --inch and --mm together are refused. With neither given, Millimetres stays false, so inch
    // is the default.
    if (a->Files.size() != 1 || !a->Has("-o") || (a->Has("--inch") && a->Has("--mm"))) {
        std::fputs(kDrillUsage, stderr);
        return ExitUsage;
    }
    // Each flag either sets or clears one field. The options that start with --no- clear fields
    // that are otherwise on.
    TDrillOptions o;
    o.Millimetres = a->Has("--mm");
    o.Side2 = a->Has("--side2");
    // Sorting into a short path is on unless --no-sort is given.
    o.Sortieren = !a->Has("--no-sort");
    o.DeleteLeadingZeros = a->Has("--no-leading-zeros");
    // Vias stands for the plated holes and Bohrungen for the unplated ones, per the two --no-
    // options.
    o.Vias = !a->Has("--no-plated");
    o.Bohrungen = !a->Has("--no-unplated");
    o.Conformant = a->Has("--x2");
    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    // The board record is passed together with its own object list. The Excellon text is built
    // fully before it is written.
    return WriteOutput(*a->Value("-o"), ExcellonText(loaded->Board->Record, loaded->Board->Record.Objects, o))
               ? ExitOk
               : ExitError;
}

int RunDrills(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kDrillsUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args, {"--mil", "--no-plated", "--no-unplated"}, {"--board"}, kDrillsUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1) {
        std::fputs(kDrillsUsage, stderr);
        return ExitUsage;
    }
    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    // The first value follows --no-unplated and the second follows --no-plated; giving both leaves
    // no holes in the list.
    const THoleFilter filter{!a->Has("--no-unplated"), !a->Has("--no-plated")};
    // The list goes to standard output and the command always exits ExitOk once the board is
    // loaded.
    std::fputs(DrillListText(loaded->Board->Record.Objects, filter, a->Has("--mil")).c_str(), stdout);
    return ExitOk;
}

const Registrar kDrill("drill", "write the Excellon drill file of a board", RunDrill);
const Registrar kDrills("drills", "print the drill list (hole diameters and counts)", RunDrills);

} // namespace
} // namespace corvenna::cli
