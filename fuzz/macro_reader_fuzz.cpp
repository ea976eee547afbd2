// libFuzzer target for the macro file reader. Beyond "no crash, no undefined
// behaviour", a macro the reader accepts must survive what the editor does
// with it: its legacy font texts convert, it is written back and read again
// with the same objects, and laid onto a board of its own it makes a layout
// file that reads back.

#include "model/bounds.h"
#include "model/layout_file.h"
#include "model/macro_file.h"
#include "model/project.h"
#include "view/legacy_text.h"

#include <cstdio>
#include <cstdlib>

using namespace corvenna;

static void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "macro_reader_fuzz: %s\n", what);
        std::abort();
    }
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
    const int converted = ConvertLegacyFontTexts(m.Objects);

    const std::vector<uint8_t> written = EncodeMacro(m.Line1, m.Objects, m.Line2);
    TMacro again;
    const TMacroReadResult back = ReadMacroData(written.data(), written.size(), QStringLiteral("again.lmk"), again);
    // A converted font text may be drawn far larger than the old one was.
    if (!back.Ok && converted > 0 && back.Reason == "the macro is larger than any board")
        return 0;
    Check(back.Ok, "our own macro was refused");
    Check(again.Objects.size() == m.Objects.size() && again.Line1 == m.Line1 && again.Line2 == m.Line2,
          "our own macro did not read back the same");

    TProject p;
    MacroToProject(again, p, "macro");
    const std::vector<uint8_t> layout = EncodeLayout(p);
    TProject q;
    Check(ReadLayoutData(q, layout.data(), layout.size(), QStringLiteral("macro.lay")).Ok,
          "a macro laid onto a board made an unreadable layout");
    return 0;
}
