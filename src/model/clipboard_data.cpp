/*
 * Packs the clipboard for the system clipboard as an eight-byte magic, a 64-bit stamp and the
 * layout encoding of a one-board project that holds the clipboard objects. Decoding checks the
 * magic and size first, then hands the rest to the layout reader. It takes the objects only when
 * that reader succeeds and exactly one board came back. The stamp can be read from the header
 * alone, without decoding the payload.
 */
#include "model/clipboard_data.h"

#include "model/bytes.h"
#include "model/layout_file.h"
#include "model/layout_parse.h"
#include "model/project.h"

#include <cstring>

namespace corvenna {

namespace {
constexpr char Magic[8] = {'C', 'V', 'N', 'C', 'L', 'I', 'P', '1'};
// The header is the magic followed by the stamp: low 32 bits at offset 8, high 32 bits at offset
// 12.
constexpr size_t HeaderSize = sizeof(Magic) + 8;
} // namespace

std::vector<uint8_t> EncodeClipboard(TClipboard& clip, int64_t stamp)
{
    // A one-board project around the clipboard's objects; the board's active
    // layer carries the clipboard layer. The objects are lent, not copied.
    TProject p;
    auto board = std::make_unique<TBoard>();
    board->Name = "Clipboard";
    board->Record.ActiveLayer = clip.Layer;
    board->Record.Objects = std::move(clip.Objects);
    p.Boards.push_back(std::move(board));
    p.CurrentBoard = 0;
    // Only what another window can read back goes onto the system clipboard.
    bool fits = true;
    try {
        layout_detail::CheckProjectForWriting(p);
    } catch (const FormatError&) {
        fits = false;
    }
    const std::vector<uint8_t> layout = fits ? EncodeLayout(p) : std::vector<uint8_t>{};
    // The objects go back into clip before the early return, so the clipboard keeps its objects
    // whether or not they fit.
    clip.Objects = std::move(p.Boards[0]->Record.Objects);
    if (!fits)
        return {};

    std::vector<uint8_t> out(HeaderSize + layout.size());
    std::memcpy(out.data(), Magic, sizeof(Magic));
    // Casting through uint64_t keeps every bit of a negative stamp, so EncodedClipboardStamp
    // returns the same value.
    PutU32(out.data() + 8, uint32_t(uint64_t(stamp)));
    PutU32(out.data() + 12, uint32_t(uint64_t(stamp) >> 32));
    std::memcpy(out.data() + HeaderSize, layout.data(), layout.size());
    return out;
}

int64_t EncodedClipboardStamp(const uint8_t* data, size_t size)
{
    if (!data || size < HeaderSize || std::memcmp(data, Magic, sizeof(Magic)) != 0)
        return -1;
    return int64_t(uint64_t(GetU32(data + 8)) | (uint64_t(GetU32(data + 12)) << 32));
}

bool DecodeClipboard(const uint8_t* data, size_t size, TClipboard& clip, int64_t* stamp)
{
    if (!data || size < HeaderSize || std::memcmp(data, Magic, sizeof(Magic)) != 0)
        return false;
    TProject p;
    const TLayoutReadResult r = ReadLayoutData(p, data + HeaderSize, size - HeaderSize, QStringLiteral("clipboard"));
    // Every check comes before clip is touched, so a refused payload leaves it as it was.
    if (!r.Ok || p.Boards.size() != 1)
        return false;
    const int layer = p.Boards[0]->Record.ActiveLayerNumber();
    // A layer outside 1..7 falls back to LayerC2.
    clip.Layer = layer >= 1 && layer <= 7 ? layer : LayerC2;
    clip.Objects = std::move(p.Boards[0]->Record.Objects);
    // Decoded objects always arrive unselected, whatever state was encoded.
    for (auto& o : clip.Objects)
        o->Selected = 0;
    if (stamp)
        *stamp = EncodedClipboardStamp(data, size);
    return true;
}

} // namespace corvenna
