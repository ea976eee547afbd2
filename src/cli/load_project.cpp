#include "cli/load_project.h"

#include "model/macro_file.h"
#include "view/legacy_text.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace corvenna::cli {

namespace {

// A macro becomes a project of one board just large enough for it, named
// after the file; its description lines are the project comment.
bool LoadMacroProject(const QString& path, TProject& p, TLayoutReadResult* result)
{
    TMacro m;
    const TMacroReadResult r = ReadMacro(path, m);
    if (result) {
        *result = {};
        result->Ok = r.Ok;
        result->Version = m.Version;
        result->Message = r.Message;
        result->Reason = r.Reason;
    }
    if (!r.Ok) {
        std::fprintf(stderr, "corvenna-cli: %s\n", r.Message.toLocal8Bit().constData());
        return false;
    }
    // The editor converts a macro's old font texts without asking.
    ConvertLegacyFontTexts(m.Objects);
    const std::string line1 = m.Line1, line2 = m.Line2;
    MacroToProject(m, p, QFileInfo(path).completeBaseName().left(30).toStdString());
    p.ProjectComment = line1.empty() || line2.empty() ? line1 + line2 : line1 + "\r\n" + line2;
    if (result)
        result->BoardsRead = 1;
    return true;
}

} // namespace

bool LoadProject(const std::string& path, TProject& p, TLayoutReadResult* result)
{
    const QString file = QString::fromLocal8Bit(path.c_str());
    if (IsMacroPath(file))
        return LoadMacroProject(file, p, result);
    const TLayoutReadResult r = ReadLayout(p, file);
    if (result)
        *result = r;
    if (r.Ok)
        return true;
    std::fprintf(stderr, "corvenna-cli: %s\n", r.Message.toLocal8Bit().constData());
    return false;
}

bool WantsHelp(const std::vector<std::string>& args)
{
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

} // namespace corvenna::cli
