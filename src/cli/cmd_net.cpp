// corvenna-cli net FILE --object I: the objects electrically connected to one object.

#include "check/connectivity.h"
#include "cli/command.h"
#include "cli/json_out.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "cli/time_limit.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace corvenna::cli {
namespace {

const char* const kUsage =
    "usage: corvenna-cli net FILE --object I [--board N] [--pretty]\n"
    "\n"
    "Prints a JSON list of the indexes (counted from 0) of every object that is\n"
    "electrically connected to object I: overlapping copper on shared layers,\n"
    "through-plated pads, and the automatic ground plane where it is on. As in\n"
    "the editor's connection test, a keep-out area or an object off the copper\n"
    "layers gives an empty list.\n"
    "\n"
    "  --board N    board to use, counted from 0 (default: the current board)\n"
    "  --pretty     one index a line instead of the list on one line\n"
    "  --timeout S  give up after S seconds (exit 1, nothing printed)\n";

int RunNet(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args, {PrettyOption}, {"--object", "--board", "--timeout"}, kUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1 || !a->Has("--object")) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    // NumberOption only checks the text against IndexRange. The check against the board's real
    // object count has to wait until the board is loaded.
    double n = 0;
    if (!NumberOption(*a, "--object", IndexRange, "an object index (counted from 0)", n))
        return ExitUsage;
    // A malformed --timeout is a usage error (exit 2). The clock is started before the file is
    // loaded.
    TTimeLimit limit("net");
    if (!limit.Parse(*a))
        return ExitUsage;
    limit.Start();
    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    TPlatine& board = loaded->Board->Record;
    const int64_t index = int64_t(n);
    // The index is checked against the real object count. For example, a board with 5 objects
    // accepts 0 to 4 and rejects 5.
    if (index < 0 || index >= int64_t(board.Objects.size())) {
        PrintError("object index " + std::to_string(index) + " is out of range: the board has " +
                   std::to_string(board.Objects.size()) + " objects (counted from 0)");
        return ExitError;
    }
    // The flags are cleared because the result is read back from the Selected flags below. Any
    // flag left over from the loaded file would otherwise show up as a connected object.
    for (auto& o : board.Objects)
        o->Selected = 0;
    // The time limit's Poll callback is passed to TesteVerbindung. The marked count is only used
    // for its sign.
    const int marked = TesteVerbindung(board.Objects, board, int(index), limit.Poll());
    limit.Stop();
    // A negative result is handled as the time limit running out: the limit reports it, nothing is
    // printed, and the exit code is 1.
    if (marked < 0) {
        limit.Report();
        return ExitError;
    }
    QJsonArray list;
    for (size_t i = 0; i < board.Objects.size(); ++i)
        if (board.Objects[i]->Selected)
            list.append(int(i));
    const QByteArray json = QJsonDocument(list).toJson(a->Has(PrettyOption) ? QJsonDocument::Indented
                                                                                 : QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    // Compact output has no newline at the end, while indented output ends with one. Adding the
    // newline only when it is missing gives exactly one trailing newline in both cases.
    if (!json.endsWith('\n'))
        std::fputc('\n', stdout);
    return ExitOk;
}

const Registrar kNet("net", "list the objects connected to one object (JSON)", RunNet);

} // namespace
} // namespace corvenna::cli
