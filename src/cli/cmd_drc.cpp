// corvenna-cli drc FILE: the design rule check as a JSON list of violations.

#include "check/drc.h"
#include "cli/command.h"
#include "cli/json_out.h"
#include "cli/layer_arg.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "cli/time_limit.h"
#include "model/file_limits.h"
#include "output/mill_check.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <sstream>

namespace corvenna::cli {
namespace {

// Printed to standard output on a help request, and to standard error when the wrong number of
// files is given.
const char* const kUsage =
    "usage: corvenna-cli drc FILE [--board N] [rule options]\n"
    "\n"
    "Checks a board against the design rules and prints a JSON list of the\n"
    "violations: {\"type\", \"kind\", \"text\", \"layer\", \"area\": [left, top, right,\n"
    "bottom]} in board units (0.01 mm, y up), plus \"contours\" for track and mill\n"
    "entries; \"kind\" names the rule as its option does (\"mill\" for --mill-tool). One\n"
    "violation a line (--pretty indents everything). The exit code is 0 whether\n"
    "or not violations were found.\n"
    "\n"
    "Rules with a measure take it in mm; --no-RULE switches a rule off:\n"
    "  --copper MM          clearance between copper of different nets (0.15)\n"
    "  --hole-distance MM   distance between drill holes (0.50)\n"
    "  --hole-min MM        smallest drill (0.30)\n"
    "  --hole-max MM        largest drill (8.00)\n"
    "  --track-min MM       thinnest copper track (0.20)\n"
    "  --ring-min MM        narrowest pad ring (0.20)\n"
    "  --silk-min MM        thinnest silkscreen line (0.15)\n"
    "  --no-silk-on-pad     silkscreen on pads\n"
    "  --no-hole-on-smd     holes in SMD pads\n"
    "  --no-pad-mask        pads without solder mask\n"
    "  --no-foreign-mask    solder mask outside pads\n"
    "  --mill-tool MM       also check that an isolation cutter of this diameter\n"
    "                       passes between every two nets (off unless given)\n"
    "  --window L,T,R,B     check only this area: mm from the board's top-left\n"
    "                       corner, y downwards (default: the complete board)\n"
    "  --board N            board to check, counted from 0 (default: the current board)\n"
    "  --lang de|en|fr      language of the texts (default en)\n"
    "  --timeout S          give up after S seconds (exit 1, nothing printed)\n";

// One command-line rule: flag is the member that switches the rule on or off, and value is the
// member holding its measure in 0.01 mm. value is null for rules that have no measure.
struct TRuleOption {
    const char* name;
    bool TDRCOptions::*flag;
    int32_t TDRCOptions::*value;
};

// This table drives both which options are accepted and how they are stored, so a new rule needs
// only one more line here.
const TRuleOption kRules[] = {
    {"copper", &TDRCOptions::Kupfer, &TDRCOptions::WKupfer},
    {"hole-distance", &TDRCOptions::Bohrungen, &TDRCOptions::WBohrungen},
    {"hole-min", &TDRCOptions::BohrMin, &TDRCOptions::WBohrMin},
    {"hole-max", &TDRCOptions::BohrMax, &TDRCOptions::WBohrMax},
    {"track-min", &TDRCOptions::TrackMin, &TDRCOptions::WTrackMin},
    {"ring-min", &TDRCOptions::RingMin, &TDRCOptions::WRingMin},
    {"silk-min", &TDRCOptions::BestMin, &TDRCOptions::WBestMin},
    {"silk-on-pad", &TDRCOptions::SilkOnPad, nullptr},
    {"hole-on-smd", &TDRCOptions::HoleOnSMD, nullptr},
    {"pad-mask", &TDRCOptions::PadOhneLS, nullptr},
    {"foreign-mask", &TDRCOptions::LSFremd, nullptr},
};

// Window corners: anywhere a board can reach, in mm.
constexpr TNumberRange kWindowRange{-double(MaxCoordinate) / 100, double(MaxCoordinate) / 100};

// Turns four mm values into board units, negating y because the window is given y downwards. For
// example, 10,5,20,15 gives {1000,-500,2000,-1500} before normalising. Normalising means any
// corner order is accepted.
std::optional<TRect> ParseWindow(const TParsedArgs& a)
{
    std::vector<double> v;
    if (!NumberListOption(a, "--window", kWindowRange, "four lengths in mm (left,top,right,bottom)", 4, ',', v))
        return std::nullopt;
    return TRect{Round(v[0] * 100), -Round(v[1] * 100), Round(v[2] * 100), -Round(v[3] * 100)}.Normalised();
}

// The order is left, top, right, bottom, which is the order the usage text documents for "area".
QJsonArray RectJson(const TRect& r) { return QJsonArray{r.Left, r.Top, r.Right, r.Bottom}; }

// The rule an entry comes from, named as its option.
QString KindOf(const TDRCFehler& e)
{
    // DRCClearance and DRCSolderMask each cover two rules, told apart by Variant. An unlisted type
    // gives an empty kind.
    switch (e.FehlerTyp) {
    case DRCClearance:
        return e.Variant ? QStringLiteral("plane-clearance") : QStringLiteral("copper");
    case DRCHolesTooClose:
        return QStringLiteral("hole-distance");
    case DRCHoleTooSmall:
        return QStringLiteral("hole-min");
    case DRCHoleTooLarge:
        return QStringLiteral("hole-max");
    case DRCTrackTooThin:
        return QStringLiteral("track-min");
    case DRCRingTooSmall:
        return QStringLiteral("ring-min");
    case DRCSilkOnPad:
        return QStringLiteral("silk-on-pad");
    case DRCHoleInSmd:
        return QStringLiteral("hole-on-smd");
    case DRCSolderMask:
        return e.Variant ? QStringLiteral("foreign-mask") : QStringLiteral("pad-mask");
    case DRCSilkTooThin:
        return QStringLiteral("silk-min");
    case DRCMillTooClose:
        return QStringLiteral("mill");
    default:
        return QString();
    }
}

int RunDrc(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    // Every rule gets a --no-RULE flag, but only rules with a measure get a valued --RULE option,
    // e.g. --copper but no --silk-on-pad.
    std::set<std::string> flags{PrettyOption}, valued{"--board", "--window", "--lang", "--timeout", "--mill-tool"};
    for (const auto& r : kRules) {
        flags.insert(std::string("--no-") + r.name);
        if (r.value)
            valued.insert(std::string("--") + r.name);
    }
    const auto a = ParseArgs(args, flags, valued, kUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    // A negative language means --lang named something other than de, en or fr.
    const int language = LanguageOption(*a);
    if (language < 0) {
        PrintError("unknown language '" + *a->Value("--lang") + "' (de, en or fr)");
        return ExitError;
    }
    TDRCOptions o;
    // --no-RULE clears the rule's flag. A measure given for the same rule is still parsed and
    // stored.
    for (const auto& r : kRules) {
        if (a->Has(std::string("--no-") + r.name))
            o.*r.flag = false;
        if (!r.value)
            continue;
        double mm = 0;
        // Values outside 0 to 99.99 mm are refused with ExitUsage.
        if (!NumberOption(*a, std::string("--") + r.name, {0, 99.99}, "a measure in mm", mm))
            return ExitUsage;
        // The measure is written only when given, so TDRCOptions keeps its own default otherwise;
        // --copper 0.2 stores 20.
        if (a->Has(std::string("--") + r.name))
            o.*r.value = Round(mm * 100);
    }
    std::optional<double> millTool;
    if (a->Has("--mill-tool")) {
        // The cutter diameter has the same limits as the gcode command's --tool.
        const TGcodeRange r = gcode_limits::Diameter;
        double mm = 0;
        if (!NumberOption(*a, "--mill-tool", {r.Min, r.Max}, "a diameter in mm", mm))
            return ExitUsage;
        millTool = mm;
    }
    std::optional<TRect> window;
    if (a->Has("--window")) {
        window = ParseWindow(*a);
        if (!window)
            return ExitUsage;
    }
    // The clock starts before loading, so reading the file counts against --timeout.
    TTimeLimit limit("drc");
    if (!limit.Parse(*a))
        return ExitUsage;
    limit.Start();
    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    TPlatine& board = loaded->Board->Record;
    // The callback ignores its arguments and tells RunDRC to stop once the time limit has expired.
    TDRCResult result =
        RunDRC(board.Objects, board, o, window, [&](TDRCRule, int) { return !limit.Expired(); });
    // The mill check runs only after an uncancelled DRC. Its entries are appended after the DRC's,
    // and its cancel state replaces the DRC's.
    if (millTool && !result.Cancelled) {
        TMillCheckResult mill = MillCheck(board.Objects, board, *millTool, window, limit.Poll());
        result.Cancelled = mill.Cancelled;
        result.Entries.insert(result.Entries.end(), mill.Entries.begin(), mill.Entries.end());
    }
    limit.Stop();
    // On timeout nothing is printed to standard output, and the command exits with ExitError.
    if (result.Cancelled) {
        limit.Report();
        return ExitError;
    }

    // Without --pretty each violation is written on its own line.
    TJsonOut out(a->Has(PrettyOption));
    out.BeginList();
    for (const auto& e : result.Entries) {
        QJsonObject j;
        j.insert(QStringLiteral("type"), int(e.FehlerTyp));
        j.insert(QStringLiteral("kind"), KindOf(e));
        j.insert(QStringLiteral("text"), DRCEntryText(e, language));
        j.insert(QStringLiteral("layer"), QString::fromStdString(LayerName(e.FehlerLayer)));
        j.insert(QStringLiteral("area"), RectJson(e.Bereich));
        // Contours are added only to entries that carry them, i.e. track and mill entries per the
        // usage.
        if (e.Konturen) {
            QJsonArray contours;
            for (const QPolygon& poly : *e.Konturen) {
                QJsonArray pts;
                for (const QPoint& p : poly)
                    pts.append(QJsonArray{p.x(), p.y()});
                contours.append(pts);
            }
            j.insert(QStringLiteral("contours"), contours);
        }
        // An empty key adds j as the next element of the open list.
        out.Value({}, j);
    }
    out.End();
    // Violations do not change the exit code; only bad options, load failure or timeout do.
    return ExitOk;
}

const Registrar kDrc("drc", "check a board against the design rules (JSON list of violations)", RunDrc);

} // namespace
} // namespace corvenna::cli
