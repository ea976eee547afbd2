#pragma once
// Subcommands of corvenna-cli register themselves here; each lives in its own file.

#include <functional>
#include <string>
#include <vector>

namespace corvenna::cli {

// Exit codes: 0 success, 1 user error (one line on stderr), 2 bad usage.
enum ExitCode { ExitOk = 0, ExitError = 1, ExitUsage = 2 };

using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct Command {
    std::string name;
    std::string summary; // one line for the overall help
    CommandFn run;       // receives the arguments after the command name
    bool Gui = false;    // draws text with system fonts: needs a (windowless) GUI application
};

std::vector<Command>& Registry();

struct Registrar {
    Registrar(std::string name, std::string summary, CommandFn run, bool gui = false)
    {
        Registry().push_back(Command{std::move(name), std::move(summary), std::move(run), gui});
    }
};

} // namespace corvenna::cli
