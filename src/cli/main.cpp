/*
 * Runs the command-line tool. Commands sit in one shared list; main picks the one named by the
 * first argument, hands it the remaining arguments and returns its exit code. A command flagged
 * Gui gets a QGuiApplication on the offscreen platform, unless QT_QPA_PLATFORM is already set, and
 * every other command gets a QCoreApplication. After the command returns, standard output is
 * flushed and checked, so a failed write turns any result into ExitError.
 */
#include "cli/command.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>

namespace corvenna::cli {

std::vector<Command>& Registry()
{
    // Built on the first call, so a caller that runs during static initialization still finds it
    // constructed.
    static std::vector<Command> commands;
    return commands;
}

} // namespace corvenna::cli

using namespace corvenna::cli;

static void PrintUsage(FILE* to)
{
    std::fprintf(to, "usage: corvenna-cli COMMAND [ARGS...]\n\ncommands:\n");
    // Copied so that sorting for the listing leaves the registry's own order alone.
    auto cmds = Registry();
    std::sort(cmds.begin(), cmds.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const auto& c : cmds)
        std::fprintf(to, "  %-10s %s\n", c.name.c_str(), c.summary.c_str());
    std::fprintf(to, "\nRun 'corvenna-cli COMMAND --help' for the options of a command.\n");
}

int main(int argc, char** argv)
{
    // Commands that draw text need the font database of a GUI application;
    // it runs without a display.
    const bool gui = argc >= 2 && std::any_of(Registry().begin(), Registry().end(), [&](const Command& c) {
        return c.Gui && c.name == argv[1];
    });
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object exists before any command runs, including the usage paths below.
    std::unique_ptr<QCoreApplication> app =
        gui ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    if (argc < 2) {
        PrintUsage(stderr);
        return ExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return ExitOk;
    }
    // The first command with a matching name wins; no match falls through to the usage error.
    for (const auto& c : Registry()) {
        if (c.name == name) {
            std::vector<std::string> args(argv + 2, argv + argc);
            const int code = c.run(args);
            // What a command printed is its result: a full disk or a closed
            // pipe makes it a failure.
            if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
                std::fprintf(stderr, "corvenna-cli: can not write to standard output: %s\n", std::strerror(errno));
                return ExitError;
            }
            return code;
        }
    }
    std::fprintf(stderr, "corvenna-cli: unknown command '%s'\n", name.c_str());
    PrintUsage(stderr);
    return ExitUsage;
}
