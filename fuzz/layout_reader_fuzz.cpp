// libFuzzer target for the layout file reader. Beyond "no crash, no undefined
// behaviour", a file the reader accepts must survive what the editor does
// next: writing it gives a file that reads back and writes the same bytes
// again, appending it works, bounds are defined, and its legacy font texts
// convert into a project that is written and read again.

#include "model/bounds.h"
#include "model/layout_file.h"
#include "view/legacy_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace corvenna;

// Group-id compaction keeps ids unique and in order but is not idempotent,
// so projects are compared with every id replaced by its rank.
static void RankGroupIds(TProject& p)
{
    for (auto& b : p.Boards) {
        std::vector<int32_t> ids;
        for (auto& o : b->Record.Objects)
            ids.insert(ids.end(), o->Groups.begin(), o->Groups.end());
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        for (auto& o : b->Record.Objects)
            for (int32_t& id : o->Groups)
                id = int32_t(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin()) + 1;
    }
}

static void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "layout_reader_fuzz: %s\n", what);
        std::abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TProject p;
    p.NewProject();
    const TLayoutReadResult r = ReadLayoutData(p, data, size, QStringLiteral("fuzz.lay"));
    if (!r.Ok) {
        Check(!r.Reason.empty() && p.BoardCount() == 1 && p.Objects().empty(), "a refused file changed the project");
        return 0;
    }
    Check(p.BoardCount() >= 1 && p.HasBoard(), "an accepted file left no current board");

    const std::vector<uint8_t> first = EncodeLayout(p);
    TProject q;
    const TLayoutReadResult again = ReadLayoutData(q, first.data(), first.size(), QStringLiteral("again.lay"));
    Check(again.Ok, "our own file was refused");
    TProject ranked;
    Check(ReadLayoutData(ranked, first.data(), first.size(), QStringLiteral("again.lay")).Ok, "reading is not repeatable");
    RankGroupIds(ranked);
    RankGroupIds(p);
    Check(EncodeLayout(ranked) == EncodeLayout(p), "our own file did not read back the same");

    TLayoutReadOptions append;
    append.Append = true;
    const int before = q.BoardCount();
    Check(ReadLayoutData(q, data, size, QStringLiteral("fuzz.lay"), append).Ok, "appending an accepted file failed");
    Check(q.BoardCount() == before + r.BoardsRead && q.CurrentBoard == q.BoardCount() - 1, "append miscounted boards");

    for (const auto& b : p.Boards)
        for (const auto& o : b->Record.Objects)
            (void)ObjectBounds(*o);
    // Saved as the editor saves (objects outside the board dropped, ids
    // compacted, the limits checked), it reads back; after converting its
    // font texts too, unless the save refuses what grew past the limits.
    for (int round = 0; round < 2; ++round) {
        if (round == 1 && ConvertLegacyFontTexts(p) == 0)
            break;
        std::vector<uint8_t> saved;
        TLayoutWriteOptions o;
        o.Sink = [&saved](std::string_view b) {
            saved.assign(b.begin(), b.end());
            return true;
        };
        const TLayoutWriteResult w = WriteLayout(p, QStringLiteral("saved.lay"), o);
        if (!w.Ok) {
            Check(!w.Reason.empty() && saved.empty(), "a refused save gave no reason or wrote");
            continue;
        }
        TProject s;
        Check(ReadLayoutData(s, saved.data(), saved.size(), QStringLiteral("saved.lay")).Ok,
              round == 0 ? "a saved file was refused" : "converted font texts made the file unreadable");
    }
    return 0;
}
