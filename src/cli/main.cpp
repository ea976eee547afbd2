#include "cli/command.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace corvenna::cli {

std::vector<Command>& Registry()
{
    static std::vector<Command> commands;
    return commands;
}

} // namespace corvenna::cli

using namespace corvenna::cli;

static void PrintUsage(FILE* to)
{
    std::fprintf(to, "usage: corvenna-cli COMMAND [ARGS...]\n\ncommands:\n");
    auto cmds = Registry();
    std::sort(cmds.begin(), cmds.end(), [](const Command& a, const Command& b) { return a.name < b.name; });
    for (const auto& c : cmds)
        std::fprintf(to, "  %-10s %s\n", c.name.c_str(), c.summary.c_str());
    std::fprintf(to, "\nRun 'corvenna-cli COMMAND --help' for the options of a command.\n");
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        PrintUsage(stderr);
        return ExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return ExitOk;
    }
    for (const auto& c : Registry()) {
        if (c.name == name) {
            std::vector<std::string> args(argv + 2, argv + argc);
            return c.run(args);
        }
    }
    std::fprintf(stderr, "corvenna-cli: unknown command '%s'\n", name.c_str());
    PrintUsage(stderr);
    return ExitUsage;
}
