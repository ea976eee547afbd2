// corvenna-cli gerber FILE --layer L -o OUT: one layer of a board as an
// extended-Gerber file, with every option of the export dialog.

#include "cli/command.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "output/gerber_export.h"
#include "output/text_out.h"

#include <cstdio>

namespace corvenna::cli {
namespace {

// Parses the gerber command line, checks that each option fits the chosen layer, fills a
// TGerberOptions that starts from the layer's defaults, loads the board and hands it to
// PlotteGerberfile, whose bytes then go to OUT or standard output. The checks run in a fixed
// order: help, malformed arguments, the layer name, options that do not fit the layer, then option
// values. All of them run before the file is read, so a bad command line never costs a board load.
const char* const kUsage =
    "usage: corvenna-cli gerber FILE --layer L -o OUT [options]\n"
    "\n"
    "Writes one layer of a board as an extended-Gerber (RS-274X) file; OUT '-'\n"
    "writes to standard output. Layers (in any case): C1 S1 C2 S2 I1 I2 O, and\n"
    "MASK1 MASK2 (solder masks), PASTE1 PASTE2 (SMD paste masks). An option that\n"
    "means nothing for the chosen layer is refused.\n"
    "\n"
    "  --board N            board to export, counted from 0 (default: the current board)\n"
    "  --mirror, --no-mirror  mirror in x (default: on for C2, S2, MASK2, PASTE2,\n"
    "                       off with --x2)\n"
    "  --outline            add the board rectangle drawn with a 0.2 mm pen\n"
    "  --punch              copper layers: clear the pad holes out of the copper\n"
    "  --mark               copper layers: clear only a 0.30 mm centring mark\n"
    "                       (implies --punch)\n"
    "  --invert             masks: dark board with clear openings\n"
    "  --pads, --no-pads    solder masks: include pads (default on)\n"
    "  --pad-offset MM      solder masks: grow pad openings (0.01 .. 9.99, default 0.30)\n"
    "  --smd, --no-smd      masks: include SMD pads (default on)\n"
    "  --smd-offset MM      masks: grow SMD openings (-9.99 .. 9.99; default 0.10, -0.10 for\n"
    "                       the paste masks)\n"
    "  --others, --no-others  solder masks: include other objects marked for an\n"
    "                       opening (default on)\n"
    "  --others-offset MM   solder masks: grow those openings (-9.99 .. 9.99, default 0.10)\n"
    "  --x2                 current conformant Gerber with file attributes (the\n"
    "                       copper stack: 4 layers when an inner layer is in use)\n"
    "  --lang de|en|fr      language of the layer name in the file (default en)\n";

// Reads "--name MM" into v; false (after a message) when it is no number or out of range.
bool Offset(const TParsedArgs& a, const char* name, double lo, double hi, double& v)
{
    // The braces are the allowed range handed to NumberOption, and the phrase names the expected
    // value in its message.
    return NumberOption(a, name, {lo, hi}, "an offset in mm", v);
}

int RunGerber(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args,
                             {"--mirror", "--no-mirror", "--outline", "--punch", "--mark", "--invert", "--pads",
                              "--no-pads", "--smd", "--no-smd", "--others", "--no-others", "--x2"},
                             {"--layer", "-o", "--board", "--pad-offset", "--smd-offset", "--others-offset", "--lang"},
                             kUsage);
    if (!a)
        return ExitUsage;
    // Exactly one input file plus --layer and -o are required; anything else prints the usage to
    // stderr.
    if (a->Files.size() != 1 || !a->Has("--layer") || !a->Has("-o")) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    const auto layer = GerberLayerFromKey(*a->Value("--layer"));
    if (!layer) {
        PrintError("unknown layer '" + *a->Value("--layer") + "' (C1 S1 C2 S2 I1 I2 O MASK1 MASK2 PASTE1 PASTE2)");
        return ExitError;
    }
    // Prefix shared by every refusal, e.g. 'means nothing for layer MASK1 (copper layers only)'
    // when --punch is given with MASK1.
    const std::string on = "means nothing for layer " + std::string(GerberLayerKey(*layer));
    // Each group is checked only when the layer lacks that feature; the || chain stops at the
    // first refused group, so one group of refusals is reported at most.
    if ((!PunchEnabled(*layer) && RefuseOptions(*a, {"--punch", "--mark"}, on + " (copper layers only)")) ||
        (!IsMaskLayer(*layer) && RefuseOptions(*a, {"--invert"}, on + " (masks only)")) ||
        (!PadMaskEnabled(*layer) &&
         RefuseOptions(*a, {"--pads", "--no-pads", "--pad-offset", "--others", "--no-others", "--others-offset"},
                       on + " (solder masks only)")) ||
        (!SmdMaskEnabled(*layer) && RefuseOptions(*a, {"--smd", "--no-smd", "--smd-offset"}, on + " (masks only)")))
        return ExitUsage;
    // The switches below only override these defaults, so an option not given keeps the layer's
    // default value.
    TGerberOptions o = DefaultGerberOptions(*layer);
    o.Sprache = LanguageOption(*a);
    if (o.Sprache < 0) {
        PrintError("unknown language '" + *a->Value("--lang") + "' (de, en or fr)");
        return ExitError;
    }
    o.Conformant = a->Has("--x2");
    // A fab reads every layer as seen from the top: conformant files are not
    // mirrored unless asked for.
    if (o.Conformant)
        o.Spiegeln = false;
    // --mirror and --no-mirror are applied after the --x2 reset, so they win over both defaults;
    // if both are given, --no-mirror is applied last and wins. Example: C2 with --x2 starts
    // mirrored, is cleared by --x2, and --mirror turns it back on.
    if (a->Has("--mirror"))
        o.Spiegeln = true;
    if (a->Has("--no-mirror"))
        o.Spiegeln = false;
    o.Umriss = a->Has("--outline");
    o.Invertieren = a->Has("--invert");
    // --mark implies clearing the holes, and Koernen then narrows that clearing to the centring
    // mark.
    o.BohrungenFrei = a->Has("--punch") || a->Has("--mark");
    o.Koernen = a->Has("--mark");
    // Pad and other-object switches touch only solder masks; on other layers the defaults stay as
    // they are.
    if (PadMaskEnabled(*layer)) {
        o.Loetaugen = !a->Has("--no-pads");
        o.Sonstige = !a->Has("--no-others");
    }
    if (SmdMaskEnabled(*layer))
        o.SMDPads = !a->Has("--no-smd");
    // An out-of-range or non-numeric offset ends with ExitUsage, and the first failure stops the
    // chain.
    if (!Offset(*a, "--pad-offset", PadOffsetMin, PadOffsetMax, o.LAOffset) ||
        !Offset(*a, "--smd-offset", OffsetMin, OffsetMax, o.SMDOffset) ||
        !Offset(*a, "--others-offset", OffsetMin, OffsetMax, o.SonstigeOffset))
        return ExitUsage;

    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    std::string bytes, error;
    // The whole file is built in memory before anything is written, so a failed plot leaves OUT
    // untouched; an empty error string falls back to a general message.
    if (!PlotteGerberfile(loaded->Board->Record, loaded->Board->Record.Objects, o, {}, &bytes, nullptr, &error)) {
        PrintError("can not write '" + *a->Value("-o") + "': " + (error.empty() ? "the plot failed" : error));
        return ExitError;
    }
    return WriteOutput(*a->Value("-o"), bytes) ? ExitOk : ExitError;
}

// A namespace-scope object, built before main runs, that hands the command name, its one-line
// summary and RunGerber to Registrar.
const Registrar kGerber("gerber", "write one layer of a board as an extended-Gerber file", RunGerber);

} // namespace
} // namespace corvenna::cli
