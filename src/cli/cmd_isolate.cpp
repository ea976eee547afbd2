// corvenna-cli isolate FILE --layer L -o OUT: isolation milling of one copper layer as HPGL.

#include "cli/command.h"
#include "cli/layer_arg.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "output/isolation_hpgl.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace corvenna::cli {
namespace {

// Builds TIsolationOptions from the isolate command line, then loads the board and applies any
// requested selection. It checks that the layer has something to mill, computes the copper
// outlines and writes the HPGL file together with any drill files that IsolationFiles produces.
// Option combinations are refused before any value is parsed, and every value is checked before
// the board is read. The first generated file goes to OUT itself, and the others go into OUT's
// folder under their own names.
const char* const kUsage =
    "usage: corvenna-cli isolate FILE --layer L -o OUT [options]\n"
    "\n"
    "Computes the outlines around the copper of one copper layer (C1, C2, I1 or I2)\n"
    "and writes them as an HPGL milling file; drill files go beside OUT. OUT '-'\n"
    "writes to standard output (without drill files). Options that mean nothing\n"
    "in the chosen setting are refused.\n"
    "\n"
    "  --board N            board to use, counted from 0 (default: the current board)\n"
    "  --width MM           include a milling width: the copper grows by it before\n"
    "                       the outlines are computed (0 .. 4.99; default: not included)\n"
    "  --text single|outline   unselected texts milled along their strokes or\n"
    "                       around them (default outline)\n"
    "  --marked-text single|outline   the same for selected texts (default outline)\n"
    "  --select I,J,...     with --marked-text: select these objects (indexes as info\n"
    "                       prints them, counted from 0; their groups follow)\n"
    "  --select-group N     with --marked-text: select every object of group N\n"
    "  --mirror none|x|y    mirror the output within the layout extent (default none)\n"
    "  --center-marks       a plunge at every drill hole of the layer (pilot holes)\n"
    "  --holes LIST         reference holes at the corners of the layout extent: a\n"
    "                       comma-separated list of tl, tr, bl, br, or none (default bl)\n"
    "  --drill none|one|each|mill   no drill file (default), all holes in one file,\n"
    "                       one file per diameter, or the holes milled as circles\n"
    "  --own-layers         with --drill one: one pen per diameter\n"
    "  --mill-width MM      with --drill mill: the tool width (0 .. 4.99, default 0)\n"
    "  --pen2               with --drill mill: select pen 2\n"
    "  --factor 0.4|0.3937  plotter units per 0.01 mm: 1/40 mm (default) or 1/1000 inch\n"
    "  --lang de|en|fr      language of the messages and drill file names (default en)\n";

// Reads a width in mm between 0 and 4.99 into v; returns false after a message when the value is
// not a number or is out of range.
bool Millimetres(const TParsedArgs& a, const char* name, double& v)
{
    return NumberOption(a, name, {0, 4.99}, "a width in mm", v);
}

// Leaves single unchanged when the option is absent; otherwise 'single' sets it and 'outline'
// clears it, and any other word fails after a message.
bool TextMode(const TParsedArgs& a, const char* name, bool& single)
{
    const auto text = a.Value(name);
    if (!text)
        return true;
    if (*text != "single" && *text != "outline") {
        PrintError(std::string(name) + " must be single or outline");
        return false;
    }
    single = *text == "single";
    return true;
}

int RunIsolate(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args, {"--center-marks", "--own-layers", "--pen2"},
                             {"--layer", "-o", "--board", "--width", "--text", "--marked-text", "--mirror", "--holes",
                              "--drill", "--mill-width", "--factor", "--lang", "--select", "--select-group"},
                             kUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1 || !a->Has("--layer") || !a->Has("-o")) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    // A missing --drill counts as none for the refusals, so --own-layers on its own is refused.
    // For example, '--drill foo --own-layers' is refused over --own-layers before 'foo' itself is
    // checked.
    const std::string drill = a->Value("--drill").value_or("none");
    // Drill output needs real files beside OUT, so any --drill other than none is refused when OUT
    // is '-'.
    if ((!a->Has("--marked-text") &&
         RefuseOptions(*a, {"--select", "--select-group"}, "takes effect only with --marked-text")) ||
        (drill != "one" && RefuseOptions(*a, {"--own-layers"}, "takes effect only with --drill one")) ||
        (drill != "mill" && RefuseOptions(*a, {"--mill-width", "--pen2"}, "takes effect only with --drill mill")) ||
        (drill != "none" && *a->Value("-o") == StandardOutput &&
         RefuseOptions(*a, {"--drill"}, "writes files beside OUT: give a file name instead of '-'")))
        return ExitUsage;
    TIsolationOptions o;
    // ParseLayerName accepts any layer name, so a non-copper name such as O passes it and is then
    // turned away by IsCopperLayer.
    const auto layer = ParseLayerName(*a->Value("--layer"));
    if (!layer || !IsCopperLayer(*layer)) {
        PrintError("--layer must be a copper layer: C1, C2, I1 or I2");
        return ExitError;
    }
    o.Layer = *layer;
    const int language = LanguageOption(*a);
    if (language < 0) {
        PrintError("unknown language '" + *a->Value("--lang") + "' (de, en or fr)");
        return ExitError;
    }
    // Giving --width at all switches the growth on, even '--width 0'; without it, no milling width
    // is included.
    if (a->Has("--width")) {
        o.Include = true;
        if (!Millimetres(*a, "--width", o.MillingWidthMm))
            return ExitUsage;
    }
    // This is parsed even without --drill mill; in that case the refusal above has already made
    // sure the option is absent.
    if (!Millimetres(*a, "--mill-width", o.DrillMillingWidthMm))
        return ExitUsage;
    if (!TextMode(*a, "--text", o.TextSingle) || !TextMode(*a, "--marked-text", o.MarkedTextSingle))
        return ExitError;
    // x maps to a horizontal mirror and y to a vertical one; none leaves Mirror as
    // TIsolationOptions set it.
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
    o.CenterMarks = a->Has("--center-marks");
    if (!HpglHolesOption(*a, o.ReferenceHoles))
        return ExitError;
    if (auto d = a->Value("--drill")) {
        if (*d == "none")
            o.Drillings = TIsoDrillings::None;
        else if (*d == "one")
            o.Drillings = TIsoDrillings::OneFile;
        else if (*d == "each")
            o.Drillings = TIsoDrillings::EachDiameter;
        else if (*d == "mill")
            o.Drillings = TIsoDrillings::Milling;
        else {
            PrintError("--drill must be none, one, each or mill");
            return ExitError;
        }
    }
    o.DrillOwnLayers = a->Has("--own-layers");
    o.MillingOnLayer2 = a->Has("--pen2");
    if (!HpglFactorOption(*a, o.SonderFaktor))
        return ExitUsage;

    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    TPlatine& board = loaded->Board->Record;
    // The selection has to be in place before the material check and the outline computation,
    // because selected texts follow --marked-text.
    if (!ApplySelection(*a, board.Objects))
        return ExitError;
    const TIsolationCheck check = CheckIsolationMaterial(board.Objects, board, o);
    // A plane on the layer only produces a warning, and the run continues.
    if (check.PlaneOn)
        std::fprintf(stderr, "corvenna-cli: %s\n", IsolationPlaneWarning(language).toStdString().c_str());
    if (!check.AnyMaterial) {
        PrintError(IsolationNothingToMill(language).toStdString());
        return ExitError;
    }
    const TOutlineResult outlines = ComputeOutlines(board.Objects, OutlineOptionsFor(o));
    const std::string out = *a->Value("-o");
    const QFileInfo info(QString::fromStdString(out));
    const auto files = IsolationFiles(board.Objects, board, outlines.Umrisse, o, language, out);
    for (size_t i = 0; i < files.size(); ++i) {
        // Element 0 is written to OUT itself, and the rest keep their own names in OUT's folder;
        // for example, a file named NAME produced for /tmp/top.plt goes to /tmp/NAME.
        const std::string path =
            i == 0 ? out : info.dir().filePath(QString::fromStdString(files[i].Name)).toStdString();
        // A failed write stops the loop with ExitError, and files already written stay in place.
        if (!WriteOutput(path, files[i].Text))
            return ExitError;
    }
    return ExitOk;
}

// Hands the command name, its summary and RunIsolate to Registrar.
const Registrar kIsolate("isolate", "write isolation-milling HPGL for one copper layer", RunIsolate);

} // namespace
} // namespace corvenna::cli
