#pragma once
// Opening a layout file for a subcommand, as the editor would right after
// opening it (every automatic conversion done, legacy font texts kept). A
// macro file (".lmk") opens as a project of one board just large enough for
// the macro, its font texts converted as the editor's macro library does.

#include "model/layout_file.h"
#include "model/project.h"

#include <string>
#include <vector>

namespace corvenna::cli {

// Reads path into p; on failure prints one line on stderr and returns false
// (the command then exits with ExitError).
bool LoadProject(const std::string& path, TProject& p, TLayoutReadResult* result = nullptr);

// True when args holds "--help" or "-h".
bool WantsHelp(const std::vector<std::string>& args);

} // namespace corvenna::cli
