// corvenna-cli fab FILE -o DIR: every manufacturing file of one board.

#include "cli/command.h"
#include "cli/load_project.h"
#include "cli/output_args.h"
#include "output/fab.h"

#include <QDir>

#include <cstdio>

namespace corvenna::cli {
namespace {

// Printed for --help, or to standard error when the file or -o is missing.
const char* const kUsage =
    "usage: corvenna-cli fab FILE -o DIR [options]\n"
    "\n"
    "Writes the manufacturing files of one board into DIR (created when missing):\n"
    "the Gerber file of every layer in use, the solder mask of each side with\n"
    "pads, the paste mask of each side with SMD pads, and the drill file. With an\n"
    "inner layer in use all four copper layers are written. No file is mirrored.\n"
    "The names of the written files are printed, one per line.\n"
    "\n"
    "  --board N            board to export, counted from 0 (default: the current board)\n"
    "  --x2                 current conformant Gerber with file and aperture\n"
    "                       attributes (one copper stack numbered through every\n"
    "                       file, the files marked as sharing their coordinates),\n"
    "                       and the holes in two self-describing drill files:\n"
    "                       <name>_PTH.DRL (plated) and <name>_NPTH.DRL (not)\n"
    "  --lang de|en|fr      language of the file and layer names (default en)\n";

int RunFab(const std::vector<std::string>& args)
{
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    const auto a = ParseArgs(args, {"--x2"}, {"-o", "--board", "--lang"}, kUsage);
    if (!a)
        return ExitUsage;
    if (a->Files.size() != 1 || !a->Has("-o")) {
        std::fputs(kUsage, stderr);
        return ExitUsage;
    }
    // '-' is refused because fab writes several files, which a single standard output stream
    // cannot hold apart.
    if (*a->Value("-o") == StandardOutput) {
        PrintError("-o takes a folder: fab writes several files");
        return ExitUsage;
    }
    TFabOptions o;
    o.Conformant = a->Has("--x2");
    // LanguageOption returns a negative value for an unknown --lang, and that is caught just
    // below.
    o.Sprache = LanguageOption(*a);
    if (o.Sprache < 0) {
        PrintError("unknown language '" + *a->Value("--lang") + "' (de, en or fr)");
        return ExitError;
    }
    auto loaded = LoadBoard(a->Files[0], *a);
    if (!loaded)
        return ExitError;
    // The folder name is converted from the local 8-bit encoding so that Qt opens the same path
    // the shell gave.
    const QString dirName = QString::fromLocal8Bit(a->Value("-o")->c_str());
    // mkpath creates any missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(dirName)) {
        PrintError("can not create the folder '" + *a->Value("-o") + "'");
        return ExitError;
    }
    const QDir dir(dirName);
    // Files are written one after another. The first failure stops the command and leaves the
    // files already written in place.
    for (const TFabFile& f : FabPackage(loaded->Board->Record, loaded->Board->Record.Objects, o)) {
        const std::string path = dir.filePath(QString::fromStdString(f.Name)).toLocal8Bit().toStdString();
        if (!WriteOutput(path, f.Bytes))
            return ExitError;
        // A file's path is printed only after it has been written without error.
        std::printf("%s\n", path.c_str());
    }
    return ExitOk;
}

const Registrar kFab("fab", "write every manufacturing file of a board (Gerber, masks, drill)", RunFab);

} // namespace
} // namespace corvenna::cli
