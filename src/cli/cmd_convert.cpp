// corvenna-cli convert IN OUT: reads a layout file of any version and writes
// it in the current version, as opening and saving it in the editor would.

#include "cli/command.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "view/legacy_text.h"

#include <cstdio>

namespace corvenna::cli {
namespace {

const char* const kUsage = "usage: corvenna-cli convert IN OUT [--convert-font-text]\n"
                           "\n"
                           "Reads the layout file IN (any version) and writes it to OUT in the current\n"
                           "version ('-' writes to standard output). Objects of the current board\n"
                           "lying outside the board are dropped, as a save in the editor does.\n"
                           "\n"
                           "  --convert-font-text  replace the system-font texts of old files by\n"
                           "                       stroke-font texts\n";

// The arguments are read by hand rather than through ParseArgs, since this command has just one
// option and two positional names.
int RunConvert(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    std::vector<std::string> files;
    bool convertFontText = false;
    for (const std::string& a : args) {
        if (a == "--convert-font-text") {
            convertFontText = true;
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "corvenna-cli: unknown option '%s'\n", a.c_str());
            std::fputs(kUsage, stderr);
            return ExitUsage;
        } else {
            files.push_back(a);
        }
    }
    // Both IN and OUT are required, and any extra name is refused, e.g. "a b c" prints the usage.
    if (files.size() != 2) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    TProject p;
    if (!LoadProject(files[0], p))
        return ExitError;
    // The font conversion runs on the loaded project before it is written, so OUT holds the
    // converted texts.
    if (convertFontText)
        ConvertLegacyFontTexts(p);
    // WriteProject always writes the current file version, whatever version IN had.
    return WriteProject(p, files[1]) ? ExitOk : ExitError;
}

const Registrar kConvert("convert", "write a layout file of any version in the current version", RunConvert);

} // namespace
} // namespace corvenna::cli
