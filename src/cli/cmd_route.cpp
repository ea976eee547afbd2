// corvenna-cli route FILE --from I --to J -o OUT.lay: routes one rubberband.

#include "check/autorouter.h"
#include "check/rubberbands.h"
#include "cli/command.h"
#include "cli/layer_arg.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "cli/time_limit.h"
#include "model/layout_file.h"

#include <cstdio>

namespace corvenna::cli {
namespace {

const char* const kUsage =
    "usage: corvenna-cli route FILE --from I --to J -o OUT.lay [options]\n"
    "\n"
    "Turns the rubberband between pads I and J (object indexes counted from 0)\n"
    "into an autorouted track and writes the project to OUT.lay ('-': standard output).\n"
    "\n"
    "  --board N        board to use, counted from 0 (default: the current board)\n"
    "  --layer L        copper layer to route on (default: the board's active layer,\n"
    "                   or the copper layer of its side when a silkscreen is active)\n"
    "  --width MM       track width (0.1 .. 9.9, default 0.4)\n"
    "  --clearance MM   clearance kept from other copper (0.1 .. 9.9, default 0.2)\n"
    "  --timeout S      give up after S seconds (exit 1, nothing written)\n"
    "\n"
    "Without a way between the pads on the layer (or when a pad has no copper\n"
    "there) it reports \"No path found\", exits 1 and writes nothing.\n";

// An absent option keeps whatever value v already holds, which is the default from
// TAutorouteOptions.
bool Measure(const TParsedArgs& a, const char* name, double& v)
{
    return NumberOption(a, name, {0.1, 9.9}, "a measure in mm", v);
}

// Re-reads the option text, which NumberOption has already checked for form, and tests it against
// the board's object count. For a count of 10, "10" fails with "0 .. 10 - 1". The option must be
// present, which the usage check in RunRoute guarantees.
std::optional<int> Index(const TParsedArgs& a, const char* name, size_t count)
{
    const auto n = ParseNumberIn(*a.Value(name), IndexRange);
    if (!n || *n >= double(count)) {
        PrintError(std::string(name) + " '" + *a.Value(name) + "' is no object index of the board (0 .. " +
                   std::to_string(count) + " - 1)");
        return std::nullopt;
    }
    return int(*n);
}

int RunRoute(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args, {},
                             {"--from", "--to", "-o", "--board", "--layer", "--width", "--clearance", "--timeout"},
                             kUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1 || !a->Has("--from") || !a->Has("--to") || !a->Has("-o")) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    TAutorouteOptions o;
    // Both indexes are parsed into the same throwaway variable only so that malformed numbers are
    // rejected with exit 2 before loading. Index re-reads the real values afterwards.
    double index = 0;
    if (!Measure(*a, "--width", o.WidthMm) || !Measure(*a, "--clearance", o.ClearanceMm) ||
        !NumberOption(*a, "--from", IndexRange, "an object index (counted from 0)", index) ||
        !NumberOption(*a, "--to", IndexRange, "an object index (counted from 0)", index))
        return ExitUsage;
    TTimeLimit limit("route");
    if (!limit.Parse(*a))
        return ExitUsage;
    // The cancel callback is stored in the routing options before the file is loaded.
    limit.Start();
    o.Cancel = limit.Poll();
    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    TProject& p = loaded->Project;
    // This finds where the loaded board sits in the project's list. SwitchBoard then makes it
    // current, so p.Objects(), p.Current() and RouteRubberband all work on that board.
    const int boardIndex = int(std::find_if(p.Boards.begin(), p.Boards.end(),
                                            [&](const auto& b) { return b.get() == loaded->Board; }) -
                               p.Boards.begin());
    p.SwitchBoard(boardIndex);
    p.Current().UndoList.clear();
    const auto from = Index(*a, "--from", p.Objects().size());
    const auto to = Index(*a, "--to", p.Objects().size());
    if (!from || !to)
        return ExitError;
    TObjekt& pa = *p.Objects()[size_t(*from)];
    TObjekt& pb = *p.Objects()[size_t(*to)];
    // Using the same pad twice, or two objects with no rubberband between them, is a user error
    // with exit 1.
    if (*from == *to || !HasRubberband(pa, pb)) {
        PrintError("objects " + std::to_string(*from) + " and " + std::to_string(*to) + " hold no rubberband");
        return ExitError;
    }
    // A copper active layer is kept as it is. An active S1 gives C1, and every other active layer
    // gives C2; for example, S2 or O both give C2.
    const int active = p.View.ActiveLayerNumber();
    o.Layer = IsCopperLayer(active) ? active : active == LayerS1 ? LayerC1 : LayerC2;
    // An explicit --layer replaces that choice. It is validated only after loading, so a wrong
    // layer exits 1 rather than 2.
    if (auto l = a->Value("--layer")) {
        const auto layer = ParseLayerName(*l);
        if (!layer || !IsCopperLayer(*layer)) {
            PrintError("--layer must be a copper layer: C1, C2, I1 or I2");
            return ExitError;
        }
        o.Layer = *layer;
    }
    const TRouteResult r = RouteRubberband(p, *from, *to, o);
    limit.Stop();
    // A cancelled route lets the time limit report and writes nothing.
    if (r.Status == TRouteStatus::Cancelled) {
        limit.Report();
        return ExitError;
    }
    // Every other failure to route is reported with the "No path found" text, whatever the status
    // actually was.
    if (!r.Routed) {
        PrintError(RouteStatusText(TRouteStatus::NoPath, 1).toStdString());
        return ExitError;
    }
    // Selected flags are cleared so that none is set in the project passed to WriteProject.
    for (auto& obj : p.Objects())
        obj->Selected = 0;
    return WriteProject(p, *a->Value("-o")) ? ExitOk : ExitError;
}

const Registrar kRoute("route", "route one rubberband into a track and write the layout", RunRoute);

} // namespace
} // namespace corvenna::cli
