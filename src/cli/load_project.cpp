#include "cli/load_project.h"

#include <algorithm>
#include <cstdio>

namespace corvenna::cli {

bool LoadProject(const std::string& path, TProject& p, TLayoutReadResult* result)
{
    const TLayoutReadResult r = ReadLayout(p, QString::fromLocal8Bit(path.c_str()));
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
