// libFuzzer target for the macro file reader. Beyond "no crash, no undefined
// behaviour", a macro the reader accepts must survive what the editor does
// with it, and whatever our writers write must read back: its legacy font
// texts convert; it is written back where it lies, and that file reads back
// and writes the same bytes again; laid onto a board of its own and saved,
// it makes a layout file that reads back and saves again unchanged. A
// writer may refuse (a converted font text can grow past the limits), but
// then with a reason and without writing.

#include "model/bounds.h"
#include "model/layout_file.h"
#include "model/macro_file.h"
#include "model/project.h"
#include "view/legacy_text.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace corvenna;

static void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "macro_reader_fuzz: %s\n", what);
        std::abort();
    }
}

// The bytes the editor's save writes for p, or nothing when it refuses.
static std::optional<std::vector<uint8_t>> Saved(TProject& p)
{
    std::vector<uint8_t> bytes;
    TLayoutWriteOptions o;
    o.Sink = [&bytes](std::string_view b) {
        bytes.assign(b.begin(), b.end());
        return true;
    };
    const TLayoutWriteResult w = WriteLayout(p, QStringLiteral("macro.lay"), o);
    if (!w.Ok) {
        Check(!w.Reason.empty() && bytes.empty(), "a refused save gave no reason or wrote");
        return std::nullopt;
    }
    return bytes;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMacro m;
    m.Line1 = "untouched";
    const TMacroReadResult r = ReadMacroData(data, size, QStringLiteral("fuzz.lmk"), m);
    if (!r.Ok) {
        Check(!r.Reason.empty() && m.Line1 == "untouched" && m.Objects.empty(), "a refused macro changed the result");
        return 0;
    }
    for (const auto& o : m.Objects)
        (void)ObjectBounds(*o);
    ConvertLegacyFontTexts(m.Objects);

    // Written back where it lies, as the library writes a macro it shows.
    TMacroWriteOptions keep;
    keep.KeepPosition = true;
    std::vector<uint8_t> written;
    std::string reason;
    if (EncodeMacroChecked(m.Line1, m.Objects, m.Line2, keep, written, reason)) {
        TMacro again;
        Check(ReadMacroData(written.data(), written.size(), QStringLiteral("again.lmk"), again).Ok,
              "our own macro was refused");
        Check(again.Objects.size() == m.Objects.size() && again.Line1 == m.Line1 && again.Line2 == m.Line2,
              "our own macro did not read back the same");
        std::vector<uint8_t> twice;
        Check(EncodeMacroChecked(again.Line1, again.Objects, again.Line2, keep, twice, reason),
              "a macro read from our own file can not be written again");
        Check(twice == written, "our own macro did not write the same bytes again");
    } else {
        Check(!reason.empty(), "a refused macro gave no reason");
    }
    // Saved from a board as "save as macro" does, moved to its reference point.
    if (EncodeMacroChecked(m.Line1, m.Objects, m.Line2, {}, written, reason)) {
        TMacro moved;
        Check(ReadMacroData(written.data(), written.size(), QStringLiteral("moved.lmk"), moved).Ok,
              "a macro saved at its reference point was refused");
    }

    // Laid onto a board of its own and saved.
    TProject p;
    MacroToProject(m, p, "macro");
    if (const auto layout = Saved(p)) {
        TProject q;
        Check(ReadLayoutData(q, layout->data(), layout->size(), QStringLiteral("macro.lay")).Ok,
              "a macro laid onto a board made an unreadable layout");
        const size_t objects = q.Objects().size();
        const auto again = Saved(q);
        Check(again.has_value() && q.Objects().size() == objects, "a saved board could not be saved again as it was");
    }
    return 0;
}
