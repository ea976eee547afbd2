// corvenna-cli gcode FILE --layer L | --drill | --outline -o OUT: G-code for a hobby mill.

#include "cli/command.h"
#include "cli/layer_arg.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "cli/time_limit.h"
#include "output/gcode_paths.h"
#include "output/gcode_writer.h"
#include "output/isolation_hpgl.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace corvenna::cli {
namespace {

// Printed for --help, or to standard error when the file, -o or the choice of work is wrong.
const char* const kUsage =
    "usage: corvenna-cli gcode FILE (--layer L | --drill | --outline) -o OUT [options]\n"
    "\n"
    "Writes G-code for a hobby mill: the isolation of one copper layer (C1, C2,\n"
    "I1 or I2), the drilling of every hole, or the cut-out of the board. In mm\n"
    "(G21) and absolute (G90), X and Y as in the Gerber files of the board (its\n"
    "lower-left corner at 0,0), Z 0 at the work surface. OUT '-' writes to\n"
    "standard output. Options that mean nothing for the chosen work are refused.\n"
    "\n"
    "  --dialect grbl|linuxcnc   GRBL: plunges for holes and M0 stops to change\n"
    "                       tools; LinuxCNC: G81/G83 cycles and M6 (default grbl)\n"
    "  --tool MM            tool diameter (isolation 0.2, cut-out 2.0); with\n"
    "                       --drill an end mill: holes wider than it are milled\n"
    "                       as helices (default: every hole drilled)\n"
    "  --depth MM           cutting depth below the surface (isolation 0.1,\n"
    "                       drilling and cut-out 1.8)\n"
    "  --feed MM_MIN        cutting feed (150)\n"
    "  --plunge MM_MIN      plunge feed (isolation and cut-out 50, drilling 60)\n"
    "  --safe-z MM          height of rapid moves between cuts (2)\n"
    "  --change-z MM        height at start, tool changes and end (15)\n"
    "  --spindle RPM        spindle speed; 0 leaves out M3/M5 (10000)\n"
    "  --dwell S            wait after starting the spindle (2)\n"
    "  --conventional       conventional milling instead of climb (spindle M3:\n"
    "                       climb keeps the copper and the board on the right\n"
    "                       of the direction of travel)\n"
    "  --mirror centre|X    mirror X about the board's centre or about X mm, for\n"
    "                       the second side of a double-sided board\n"
    "  --holes LIST         reference holes at the corners of the layout extent\n"
    "                       as the output shows it: tl, tr, bl, br separated by\n"
    "                       commas, or none (default none)\n"
    "  --file-per-tool      one file per tool (OUT-T1.nc, OUT-T2.nc, ...) instead\n"
    "                       of stops to change tools\n"
    "  --board N            board to use, counted from 0 (default: the current board)\n"
    "  --lang de|en|fr      language of the messages (default en)\n"
    "  --timeout S          give up after S seconds (exit 1, nothing written)\n"
    "\n"
    "Isolation (--layer):\n"
    "  --passes N           passes side by side (1)\n"
    "  --overlap F          overlap of neighbouring passes, of the diameter (0.4)\n"
    "  --clear              mill away all copper-free area within the board\n"
    "Drilling (--drill):\n"
    "  --peck MM            depth per peck, 0 for one plunge (0)\n"
    "  --pitch MM           depth per turn of a milled hole (0.5)\n"
    "  --mill-feed MM_MIN   feed of the end mill round a milled hole (150)\n"
    "  --no-plated          leave out through-plated holes\n"
    "  --no-unplated        leave out holes that are not through-plated\n"
    "Cut-out (--outline; along the outline layer's tracks and circles, else the\n"
    "board's rectangle, the tool outside the board):\n"
    "  --step MM            depth per step (0.6)\n"
    "  --tabs N             holding tabs on the outer edge (4)\n"
    "  --tab-width MM       width of each tab (2)\n"
    "  --tab-height MM      thickness of each tab (0.6)\n";

// A numeric option within range, else the one line that says why (ExitUsage).
bool Number(const TParsedArgs& a, const char* name, TGcodeRange range, const char* what, double& v)
{
    // Converts the shared gcode limit into NumberOption's range, so one limit table serves both
    // the option checks and CheckGcodeSettings.
    return NumberOption(a, name, {range.Min, range.Max}, what, v);
}

bool Count(const TParsedArgs& a, const char* name, TGcodeRange range, int& v)
{
    // The range's third value marks a whole-number option, and the message tells the user a whole
    // number is expected.
    return NumberOption(a, name, {range.Min, range.Max, true}, "a whole number", v);
}

// The option that sets each field, to name it when a combination is refused.
const std::map<TGcodeField, const char*> kFieldOption{
    {TGcodeField::SafeZ, "--safe-z"},     {TGcodeField::ToolChangeZ, "--change-z"},
    {TGcodeField::SpindleSpeed, "--spindle"}, {TGcodeField::SpindleDwell, "--dwell"},
    {TGcodeField::MirrorAxis, "--mirror"}, {TGcodeField::IsoTool, "--tool"},
    {TGcodeField::IsoDepth, "--depth"},   {TGcodeField::IsoPasses, "--passes"},
    {TGcodeField::IsoOverlap, "--overlap"}, {TGcodeField::IsoFeed, "--feed"},
    {TGcodeField::IsoPlunge, "--plunge"}, {TGcodeField::DrillDepth, "--depth"},
    {TGcodeField::DrillPlunge, "--plunge"}, {TGcodeField::DrillPeck, "--peck"},
    {TGcodeField::DrillEndMill, "--tool"}, {TGcodeField::DrillMillFeed, "--mill-feed"},
    {TGcodeField::DrillPitch, "--pitch"}, {TGcodeField::CutTool, "--tool"},
    {TGcodeField::CutDepth, "--depth"},   {TGcodeField::CutStep, "--step"},
    {TGcodeField::CutFeed, "--feed"},     {TGcodeField::CutPlunge, "--plunge"},
    {TGcodeField::CutTabs, "--tabs"},     {TGcodeField::CutTabWidth, "--tab-width"},
    {TGcodeField::CutTabHeight, "--tab-height"},
};

// The three kinds of work; exactly one of --layer, --drill and --outline chooses it.
enum class TWork { Isolation, Drilling, Cutout };

// Reads the options into s; false after printing why.
bool ReadSettings(const TParsedArgs& a, TWork work, TGcodeSettings& s)
{
    namespace l = gcode_limits;
    // Machine settings apply whatever the work, so they are read before the switch on work.
    auto& m = s.Machine;
    if (auto d = a.Value("--dialect")) {
        if (*d == "grbl")
            m.Dialect = TGcodeDialect::Grbl;
        else if (*d == "linuxcnc")
            m.Dialect = TGcodeDialect::LinuxCnc;
        else {
            PrintError("--dialect must be grbl or linuxcnc");
            return false;
        }
    }
    if (!Number(a, "--safe-z", l::Height, "a height in mm", m.SafeZ) ||
        !Number(a, "--change-z", l::Height, "a height in mm", m.ToolChangeZ) ||
        !Number(a, "--spindle", l::Spindle, "a speed in rpm", m.SpindleSpeed) ||
        !Number(a, "--dwell", l::Dwell, "a time in seconds", m.SpindleDwell))
        return false;
    m.FilePerTool = a.Has("--file-per-tool");
    // "centre" and "center" both mirror about the board's centre. Any other value must be an X in
    // mm within the axis limits, so a word like "left" fails there.
    if (auto mirror = a.Value("--mirror")) {
        if (*mirror == "centre" || *mirror == "center") {
            s.Mirror.Mode = TMirrorMode::BoardCentre;
        } else {
            s.Mirror.Mode = TMirrorMode::AtX;
            if (!Number(a, "--mirror", l::Axis, "centre or an X in mm", s.Mirror.AxisX))
                return false;
        }
    }
    if (!HpglHolesOption(a, s.ReferenceHoles))
        return false;
    // The one --conventional flag sets the milling direction for whichever work is chosen.
    const TCutDirection direction = a.Has("--conventional") ? TCutDirection::Conventional : TCutDirection::Climb;
    // Each case stops at its first bad option, because && stops evaluating once a check fails.
    // Options that belong to other works were refused earlier.
    switch (work) {
    case TWork::Isolation: {
        auto& i = s.Isolation;
        i.Direction = direction;
        i.ClearCopperFree = a.Has("--clear");
        return Number(a, "--tool", l::Diameter, "a diameter in mm", i.ToolDiameter) &&
               Number(a, "--depth", l::Depth, "a depth in mm", i.Depth) &&
               Number(a, "--feed", l::Feed, "a feed in mm/min", i.Feed) &&
               Number(a, "--plunge", l::Feed, "a feed in mm/min", i.PlungeFeed) &&
               Count(a, "--passes", l::Passes, i.Passes) &&
               Number(a, "--overlap", l::Overlap, "a fraction of the diameter", i.Overlap);
    }
    case TWork::Drilling: {
        auto& d = s.Drilling;
        d.Direction = direction;
        return Number(a, "--tool", l::Diameter, "a diameter in mm", d.EndMillDiameter) &&
               Number(a, "--depth", l::Depth, "a depth in mm", d.Depth) &&
               Number(a, "--plunge", l::Feed, "a feed in mm/min", d.PlungeFeed) &&
               Number(a, "--peck", l::Depth, "a depth in mm", d.Peck) &&
               Number(a, "--pitch", l::Depth, "a depth in mm", d.HelixPitch) &&
               Number(a, "--mill-feed", l::Feed, "a feed in mm/min", d.MillFeed);
    }
    case TWork::Cutout: {
        auto& c = s.Cutout;
        c.Direction = direction;
        return Number(a, "--tool", l::Diameter, "a diameter in mm", c.ToolDiameter) &&
               Number(a, "--depth", l::Depth, "a depth in mm", c.Depth) &&
               Number(a, "--feed", l::Feed, "a feed in mm/min", c.Feed) &&
               Number(a, "--plunge", l::Feed, "a feed in mm/min", c.PlungeFeed) &&
               Number(a, "--step", l::Depth, "a depth in mm", c.DepthStep) &&
               Count(a, "--tabs", l::Tabs, c.Tabs) &&
               Number(a, "--tab-width", l::TabWidth, "a width in mm", c.TabWidth) &&
               Number(a, "--tab-height", l::Depth, "a thickness in mm", c.TabHeight);
    }
    }
    // Reached only if work holds none of the three enumerators.
    return true;
}

const char* NoHoles(int language)
{
    // 0 gives German, 2 French, and any other value English, following the de, en, fr order of
    // --lang.
    return language == 0 ? "Die Platine hat keine Bohrungen."
           : language == 2 ? "La carte n'a aucun perçage."
                           : "The board has no holes to drill.";
}

int RunGcode(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args, {"--drill", "--outline", "--conventional", "--file-per-tool", "--clear",
                                    "--no-plated", "--no-unplated"},
                             {"--layer", "-o", "--board", "--dialect", "--tool", "--depth", "--feed", "--plunge",
                              "--safe-z", "--change-z", "--spindle", "--dwell", "--mirror", "--holes", "--lang",
                              "--timeout", "--passes", "--overlap", "--peck", "--pitch", "--mill-feed", "--step",
                              "--tabs", "--tab-width", "--tab-height"},
                             kUsage);
    if (!a)
        return ExitUsage;
    // The count makes sure exactly one of --layer, --drill and --outline is given.
    const int kinds = int(a->Has("--layer")) + int(a->Has("--drill")) + int(a->Has("--outline"));
    if (a->Files.size() != 1 || !a->Has("-o") || kinds != 1) {
        // Naming two kinds gets an explanation. Naming none, or missing the file or -o, gets only
        // the usage.
        if (kinds > 1)
            PrintError("give one of --layer, --drill and --outline");
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    const TWork work = a->Has("--layer") ? TWork::Isolation : a->Has("--drill") ? TWork::Drilling : TWork::Cutout;
    // RefuseOptions prints why and returns true when any listed option is present. Options of the
    // other works are refused, drilling has no cutting feed, and '-' cannot take several files.
    if ((work != TWork::Isolation && RefuseOptions(*a, {"--passes", "--overlap", "--clear"}, "takes effect only with --layer")) ||
        (work != TWork::Drilling &&
         RefuseOptions(*a, {"--peck", "--pitch", "--mill-feed", "--no-plated", "--no-unplated"},
                       "takes effect only with --drill")) ||
        (work != TWork::Cutout &&
         RefuseOptions(*a, {"--step", "--tabs", "--tab-width", "--tab-height"}, "takes effect only with --outline")) ||
        (work == TWork::Drilling && RefuseOptions(*a, {"--feed"}, "has no meaning with --drill (see --plunge and --mill-feed)")) ||
        (*a->Value("-o") == StandardOutput &&
         RefuseOptions(*a, {"--file-per-tool"}, "writes several files: give a file name instead of '-'")))
        return ExitUsage;
    const int language = LanguageOption(*a);
    if (language < 0) {
        PrintError("unknown language '" + *a->Value("--lang") + "' (de, en or fr)");
        return ExitError;
    }
    // The layer matters only for isolation; drilling and cut-out never read it.
    int layer = 0;
    if (work == TWork::Isolation) {
        // Any layer name that is not a copper layer, e.g. O, is refused with ExitError.
        const auto l = ParseLayerName(*a->Value("--layer"));
        if (!l || !IsCopperLayer(*l)) {
            PrintError("--layer must be a copper layer: C1, C2, I1 or I2");
            return ExitError;
        }
        layer = *l;
    }
    TGcodeSettings s;
    // Options are checked one by one here, and then together by CheckGcodeSettings.
    if (!ReadSettings(*a, work, s))
        return ExitUsage;
    // The failing field is reported by its option name, and fields without a mapped option are
    // called "a value". --depth, --tool and --plunge each stand for one field per kind of work.
    if (const auto problem = CheckGcodeSettings(s)) {
        const auto name = kFieldOption.find(problem->Field);
        PrintError(std::string(name != kFieldOption.end() ? name->second : "a value") + " " + problem->Message);
        return ExitUsage;
    }
    // Only drilling uses the filter, since the other options are refused for isolation and
    // cut-out.
    THoleFilter filter;
    filter.Vias = !a->Has("--no-plated");
    filter.Simple = !a->Has("--no-unplated");

    TTimeLimit limit("gcode");
    if (!limit.Parse(*a))
        return ExitUsage;
    // The clock starts before loading, so reading the file counts against --timeout.
    limit.Start();
    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    TPlatine& board = loaded->Board->Record;
    TToolpath path;
    switch (work) {
    case TWork::Isolation: {
        TIsolationOptions check;
        check.Layer = layer;
        const TIsolationCheck material = CheckIsolationMaterial(board.Objects, board, check);
        // A copper plane on the layer gives only a warning on standard error; milling still goes
        // ahead.
        if (material.PlaneOn)
            std::fprintf(stderr, "corvenna-cli: %s\n", IsolationPlaneWarning(language).toStdString().c_str());
        // A layer with nothing to isolate fails before any path is computed.
        if (!material.AnyMaterial) {
            PrintError(IsolationNothingToMill(language).toStdString());
            return ExitError;
        }
        // Only the isolation path takes the poll and can stop midway. Drilling and cut-out are
        // checked against the clock afterwards.
        TIsolationPaths iso = IsolationToolpath(board.Objects, board, layer, s, limit.Poll());
        if (iso.Cancelled) {
            limit.Report();
            return ExitError;
        }
        path = std::move(iso.Path);
        break;
    }
    case TWork::Drilling:
        path = DrillToolpath(board.Objects, board, s, filter);
        // An empty drill path means no hole passed the filter, so it counts as an error rather
        // than an empty file.
        if (path.Sections.empty()) {
            PrintError(NoHoles(language));
            return ExitError;
        }
        break;
    case TWork::Cutout:
        // The cut-out is never empty: per the usage it follows the outline layer, or else the
        // board's rectangle.
        path = CutoutToolpath(board.Objects, board, s);
        break;
    }
    // Catches a timeout during loading, drilling or cut-out, before anything is written.
    if (limit.Expired()) {
        limit.Report();
        return ExitError;
    }
    limit.Stop();
    // Notes go to standard error, so they never mix into G-code written to standard output.
    for (const std::string& note : path.Notes)
        std::fprintf(stderr, "corvenna-cli: note: %s\n", note.c_str());
    // With --file-per-tool this returns several files named after OUT. Writing stops at the first
    // failure.
    for (const TGcodeFile& f : WriteGcode(path, s.Machine, *a->Value("-o")))
        if (!WriteOutput(f.Name, f.Text))
            return ExitError;
    return ExitOk;
}

// A static object that registers the command under "gcode" when the program starts.
const Registrar kGcode("gcode", "write G-code to mill a copper layer, drill the holes or cut the board out",
                       RunGcode);

} // namespace
} // namespace corvenna::cli
