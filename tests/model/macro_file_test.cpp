// Macro files: what is written (reference point, selection, no routes or
// connections, description lines), old versions read through the layout
// readers, and damaged files refused without touching anything.

#include "layout_builder.h"
#include "model/bounds.h"
#include "model/groups.h"
#include "model/macro_file.h"
#include "model/project.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include <sys/stat.h>

namespace corvenna {
namespace {

using testing::Bytes;

// Decodes in memory under the name "m.lmk". A failed read is recorded as a non-fatal expectation
// with its reason, and whatever m then holds is returned.
TMacro Read(const Bytes& b)
{
    TMacro m;
    const auto r = ReadMacroData(b.data(), b.size(), QStringLiteral("m.lmk"), m);
    EXPECT_TRUE(r.Ok) << r.Reason;
    return m;
}

// A little footprint away from the origin: a track, a pad, an SMD pad joined
// to the pad, a routed track and a text.
void FillFootprint(ObjektList& l)
{
    l.push_back(InitTrack(20, LayerS1));
    AddPoint(*l.back(), {900, -900});
    AddPoint(*l.back(), {1500, -900});
    l.push_back(InitPad(TPunkt{1000, -1000}, LayerC1, ShapeSquare, 40, 80));
    l.push_back(InitSmdPad(TPunkt{1200, -1000}, 150, LayerC1, 60));
    l.push_back(InitTrack(30, LayerC1));
    AddPoint(*l.back(), {1000, -1000});
    AddPoint(*l.back(), {1200, -1000});
    l.back()->Autorouted = 1;
    // The route ends and connections are raw pointers to objects owned by the list; they are set
    // after the objects are pushed.
    l.back()->RouteStart = l[1].get();
    l.back()->RouteEnd = l[2].get();
    l[1]->Connections = {l[2].get()};
    l[2]->Connections = {l[1].get()};
    l.push_back(InitText(TPunkt{900, -1200}, "IC1", false, false, LayerS1, 1, 1, 100, 0));
    auto stroke = InitTrack(10, LayerS1);
    AddPoint(*stroke, {900, -1200});
    AddPoint(*stroke, {900, -1100});
    l.back()->SubObjects.push_back(std::move(stroke));
    // Group 7 holds the track and the pad, and the pad also sits in group 9; after reading, these
    // come back as {1} and {1, 2}.
    l[0]->Groups = {7};
    l[1]->Groups = {7, 9};
}

TEST(MacroFile, WritesRelativeToTheFirstPadWithoutRoutesOrConnections)
{
    ObjektList board;
    FillFootprint(board);
    board[3]->Selected = 1;
    const Bytes bytes = EncodeMacro("first line", board, "second", {});
    // Signature of version 5, object count.
    ASSERT_GE(bytes.size(), 8u);
    // The four signature bytes come first, then the object count, 5, at offset 4.
    EXPECT_EQ((Bytes{bytes.begin(), bytes.begin() + 4}), (Bytes{0x05, 0x33, 0xAA, 0xFF}));
    EXPECT_EQ(GetI32(bytes.data() + 4), 5);
    // Connection block (one zero per pad and SMD pad), then the two 51-byte lines.
    const size_t tail = 2 * 4 + 2 * 51;
    EXPECT_EQ(GetI32(bytes.data() + bytes.size() - tail), 0);
    EXPECT_EQ(GetI32(bytes.data() + bytes.size() - tail + 4), 0);
    // size − 102 is the start of the first line slot; its length byte is 10, the length of "first
    // line".
    EXPECT_EQ(bytes[bytes.size() - 102], 10);

    TMacro m = Read(bytes);
    EXPECT_EQ(m.Version, 5);
    EXPECT_EQ(m.Line1, "first line");
    EXPECT_EQ(m.Line2, "second");
    ASSERT_EQ(m.Objects.size(), 5u);
    // The reference point is the centre of the first pad, (1000, −1000). So the pad lands on (0,
    // 0), the SMD pad on (200, 0), the track start (900, −900) on (−100, 100) and the stroke end
    // (900, −1100) on (−100, −100).
    EXPECT_EQ(PadCentre(*m.Objects[1]), (TPunkt{0, 0}));
    EXPECT_EQ(PadCentre(*m.Objects[2]), (TPunkt{200, 0}));
    EXPECT_EQ(m.Objects[0]->Points[0], (TPunkt{-100, 100}));
    EXPECT_EQ(m.Objects[4]->SubObjects[0]->Points[1], (TPunkt{-100, -100}));
    for (const auto& o : m.Objects) {
        EXPECT_TRUE(o->Connections.empty());
        EXPECT_EQ(o->Selected, 0);
        EXPECT_EQ(o->Autorouted, 0);
        EXPECT_EQ(o->RouteStart, nullptr);
    }
    // Groups come back compacted, nesting kept.
    EXPECT_EQ(m.Objects[0]->Groups, (std::vector<int32_t>{1}));
    EXPECT_EQ(m.Objects[1]->Groups, (std::vector<int32_t>{1, 2}));
    // The board the macro came from is not touched.
    EXPECT_EQ(board[3]->Autorouted, 1);
    EXPECT_EQ(board[3]->Selected, 1);
    EXPECT_EQ(board[1]->Connections.size(), 1u);
    EXPECT_EQ(PadCentre(*board[1]), (TPunkt{1000, -1000}));

    // Writing what was read gives the same file up to the compacted group ids,
    // and from then on the same bytes.
    const Bytes again = EncodeMacro(m.Line1, m.Objects, m.Line2);
    EXPECT_EQ(again.size(), bytes.size());
    TMacro m2 = Read(again);
    EXPECT_EQ(EncodeMacro(m2.Line1, m2.Objects, m2.Line2), again);
}

TEST(MacroFile, ReferencePointOfSelectionsAndListsWithoutPads)
{
    ObjektList board;
    FillFootprint(board);
    TMacroWriteOptions sel;
    sel.SelectedOnly = true;
    // A selection whose first pad is the SMD pad.
    board[0]->Selected = 1;
    board[2]->Selected = 1;
    EXPECT_EQ(MacroReferencePoint(board, sel), (TPunkt{1200, -1000}));
    TMacro m = Read(EncodeMacro("", board, "", sel));
    ASSERT_EQ(m.Objects.size(), 2u);
    EXPECT_EQ(m.Objects[0]->Points[0], (TPunkt{-300, 100}));

    // Without pads: the top-left corner of the bounding rectangle, snapped.
    board[2]->Selected = 0;
    board[4]->Selected = 1;
    // With the track and the text selected and no pad, the reference is (Left, Bottom) of the two
    // objects' united bounds.
    const TRect r = ObjectBounds(*board[0]).United(ObjectBounds(*board[4]));
    EXPECT_EQ(MacroReferencePoint(board, sel), (TPunkt{float(r.Left), float(r.Bottom)}));
    // Snap rounds each coordinate to the nearest multiple of 100; the written points are then
    // relative to the snapped point.
    sel.Snap = [](TPunkt p) { return TPunkt{std::round(p.X / 100) * 100, std::round(p.Y / 100) * 100}; };
    const TPunkt snapped = MacroReferencePoint(board, sel);
    EXPECT_EQ(snapped, sel.Snap(TPunkt{float(r.Left), float(r.Bottom)}));
    m = Read(EncodeMacro("", board, "", sel));
    ASSERT_EQ(m.Objects.size(), 2u);
    EXPECT_EQ(m.Objects[0]->Points[0], (TPunkt{900 - snapped.X, -900 - snapped.Y}));

    // Nothing selected writes an empty macro; broken objects are left out.
    for (auto& o : board)
        o->Selected = 0;
    // With SelectedOnly and nothing selected, the macro holds no objects.
    EXPECT_TRUE(Read(EncodeMacro("", board, "", sel)).Objects.empty());
    // A track with one point is left out when writing the whole list, giving 4 objects; the source
    // list still holds all 5.
    board[0]->Points.resize(1);
    EXPECT_EQ(Read(EncodeMacro("", board, "")).Objects.size(), 4u);
    EXPECT_EQ(board.size(), 5u);
}

TEST(MacroFile, LongDescriptionsAreCutAndFilesReplacedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("part.LMK"));
    // The extension check ignores case: ".LMK" counts as a macro path, ".lay" does not.
    EXPECT_TRUE(IsMacroPath(path));
    EXPECT_FALSE(IsMacroPath(dir.filePath(QStringLiteral("part.lay"))));
    ObjektList list;
    FillFootprint(list);
    ASSERT_TRUE(WriteMacro(path, std::string(80, 'a'), list, "b", {}));
    TMacro m;
    ASSERT_TRUE(ReadMacro(path, m).Ok);
    // A first line of 80 characters is stored as its first 50.
    EXPECT_EQ(m.Line1, std::string(50, 'a'));
    EXPECT_EQ(m.Line2, "b");

    QString message;
    EXPECT_FALSE(WriteMacro(dir.filePath(QStringLiteral("no/such/dir/x.lmk")), "", list, "", {}, &message));
    EXPECT_TRUE(message.contains(QStringLiteral("can not be written")));
    // A directory in the way is not replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("d.lmk")));
    EXPECT_FALSE(WriteMacro(dir.filePath(QStringLiteral("d.lmk")), "", list, "", {}));
}

// ------------------------------------------------------------ old versions

// Version 0..2 macros: the old object list right after the signature.
Bytes OldMacro(int version)
{
    ByteWriter w;
    testing::Signature(w, version);
    // The old object count is 16 bits, followed by 49-byte records.
    w.I16(3);
    testing::PutForm49(w, {.Kind = KindPad, .X = 0, .Y = 0, .Outer = 60, .Inner = 25, .Layer = LayerC1, .Shape = 1,
                           .OldGroup = 4});
    if (version == 2) {
        // Version 2 follows each object with a 16-bit group count and that many group ids; the
        // text gets a count of zero.
        w.I16(1);
        w.I16(-3);
    }
    testing::PutForm49(w, {.Kind = KindLegacySegment, .X = 0, .Y = 0, .Outer = 300, .Inner = 0, .Width = 25,
                           .Layer = LayerI1, .OldGroup = 4});
    if (version == 2) {
        w.I16(1);
        w.I16(-3);
    }
    testing::PutForm49(w, {.Kind = KindLegacyFontText, .X = 10, .Y = -10, .Outer = 100, .Inner = -50, .Width = -13,
                           .Layer = LayerI2, .Text = "U1"});
    if (version == 2)
        w.I16(0);
    return w.Data();
}

Bytes MacroV3V4(int version)
{
    ByteWriter w;
    testing::Signature(w, version);
    // From version 3 the object count is 32 bits. Version 3 writes Form74 records; version 4
    // writes Form75 records, each followed by its text.
    w.I32(3);
    const testing::TOldObject pad{.Kind = KindPad, .X = 0, .Y = 0, .Outer = 60, .Inner = 20, .Layer = LayerC1,
                                  .Shape = 3};
    auto put = [&](const testing::TOldObject& o) {
        if (version == 3) {
            testing::PutForm74(w, o);
        } else {
            testing::PutForm75(w, o);
            w.LongString(o.Text, 255);
        }
    };
    // A via pair, then a routed track on the old bottom copper number.
    put(pad);
    w.I32(0);
    w.I32(1);
    testing::TOldObject partner = pad;
    partner.Layer = LayerC2;
    put(partner);
    w.I32(0);
    w.I32(0);
    put({.Kind = KindTrack, .Width = 25, .Layer = LayerI1, .Autorouted = uint8_t(version == 4)});
    w.I32(0);
    testing::PutPointsI32(w, {{0, 0}, {500, 0}});
    w.I32(0); // connections of the two pads
    w.I32(0);
    if (version == 4) {
        // The two route words come right before the two 51-byte lines, so the route start lies at
        // size − 102 − 8; the damaged-file case patches that word.
        w.I32(0); // route of the track
        w.I32(-1);
        w.ShortString("Line one", 50);
        w.ShortString("Line two", 50);
    }
    return w.Data();
}

TEST(MacroFile, ReadsOldVersionsThroughTheLayoutReaders)
{
    for (int v : {0, 1, 2}) {
        SCOPED_TRACE(v);
        TMacro m = Read(OldMacro(v));
        EXPECT_EQ(m.Version, v);
        EXPECT_TRUE(m.Line1.empty() && m.Line2.empty());
        ASSERT_EQ(m.Objects.size(), 3u);
        // The same three old records must give the same objects in each of versions 0 to 2.
        EXPECT_EQ(m.Objects[0]->Kind, KindPad);
        EXPECT_EQ(m.Objects[0]->Layer, LayerC2); // copper swapped as in old layouts
        EXPECT_EQ(m.Objects[0]->Clearance, 40);
        EXPECT_EQ(m.Objects[1]->Kind, KindTrack); // the legacy segment
        EXPECT_EQ(m.Objects[1]->Layer, LayerC2);  // old layer 5
        EXPECT_EQ(m.Objects[2]->Layer, LayerS1);  // old layer 6
        EXPECT_EQ(m.LegacyFontTexts, 1);
        // Version 1 groups by number, version 2 by its list.
        EXPECT_EQ(m.Objects[0]->Groups.size(), v == 0 ? 0u : 1u);
        EXPECT_EQ(m.Objects[0]->Groups, m.Objects[1]->Groups);
    }
    for (int v : {3, 4}) {
        SCOPED_TRACE(v);
        TMacro m = Read(MacroV3V4(v));
        // The two pads come back as one plated object, so three records give two objects.
        ASSERT_EQ(m.Objects.size(), 2u); // the via partner merged
        EXPECT_EQ(m.Objects[0]->Plated, 1);
        EXPECT_EQ(m.Objects[0]->Layer, v == 3 ? LayerC2 : LayerC1);
        EXPECT_EQ(m.Objects[1]->Layer, LayerC2);
        EXPECT_EQ(m.Line1, v == 4 ? "Line one" : "");
        EXPECT_EQ(m.Line2, v == 4 ? "Line two" : "");
    }
}

// ------------------------------------------------------------ damaged files

TEST(MacroFile, DamagedFilesAreRefusedWhole)
{
    ObjektList list;
    FillFootprint(list);
    // The good file is cut or patched at known offsets. textLen lies just past the signature, the
    // count and the first object's stored record. firstConn is the first of the two connection
    // counts, 102 + 8 bytes before the end.
    const Bytes good = EncodeMacro("a", list, "b");
    auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(n)); };
    auto patched = [&](size_t at, int32_t v) {
        Bytes b = good;
        PutI32(b.data() + at, v);
        return b;
    };
    Bytes version6 = good;
    version6[0] = 6;
    Bytes lengthByte = good;
    lengthByte[good.size() - 102] = 200;
    const size_t textLen = 4 + 4 + StoredObjektSize; // first object's text length
    const size_t firstConn = good.size() - 2 * 51 - 8;
    const struct {
        const char* Label;
        Bytes File;
    } cases[] = {
        {"empty", {}},
        {"three bytes", cut(3)},
        {"foreign signature", {'P', 'K', 3, 4, 0, 0, 0, 0}},
        {"version 6", version6},
        {"signature only", cut(4)},
        {"cut in an object", cut(60)},
        {"cut before the description", cut(good.size() - 60)},
        {"negative object count", patched(4, -1)},
        {"object count beyond the file", patched(4, 0x7FFFFFFF)},
        {"text longer than 255", patched(textLen, 256)},
        {"negative text length", patched(textLen, -5)},
        {"connection to a missing object", [&] {
             // Gives the first pad one connection and inserts its index, 99, which no object has.
             Bytes b = patched(firstConn, 1);
             b.insert(b.begin() + std::ptrdiff_t(firstConn) + 4, {99, 0, 0, 0});
             return b;
         }()},
        {"connection count beyond the file", patched(firstConn, 1 << 28)},
        {"description length over 50", lengthByte},
        {"old object count beyond the file", [] {
             Bytes b = OldMacro(2);
             // Offset 4 is the 16-bit object count of the old format.
             PutI16(b.data() + 4, 30000);
             return b;
         }()},
        {"old group count negative", [] {
             Bytes b = OldMacro(2);
             // 4 + 2 + 49 is just past the first 49-byte record, where the group count of version
             // 2 lies.
             PutI16(b.data() + 4 + 2 + 49, -2);
             return b;
         }()},
        {"v4 route to a missing object", [] {
             Bytes b = MacroV3V4(4);
             PutI32(b.data() + b.size() - 102 - 8, 9);
             return b;
         }()},
        {"wider than any board", [] {
             ObjektList wide;
             wide.push_back(InitTrack(10, LayerC1));
             // The two points are 8·10⁷ apart, which the reader must refuse as wider than any
             // board.
             AddPoint(*wide.back(), {-4.0e7f, 0});
             AddPoint(*wide.back(), {4.0e7f, 0});
             return EncodeMacro("", wide, "");
         }()},
        {"v4 cut in the description", [] {
             Bytes b = MacroV3V4(4);
             // Cutting 30 bytes ends the file inside the second 51-byte line.
             b.resize(b.size() - 30);
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        TMacro m;
        // m is filled before the read so a refused file can be seen to leave it untouched. The
        // message must name the file and fit on one line.
        m.Line1 = "kept";
        m.Objects.push_back(InitTrack(1, LayerC1));
        const auto r = ReadMacroData(c.File.data(), c.File.size(), QStringLiteral("/lib/bad.lmk"), m);
        EXPECT_FALSE(r.Ok);
        EXPECT_FALSE(r.Reason.empty());
        EXPECT_TRUE(r.Message.contains(QStringLiteral("bad.lmk")));
        EXPECT_FALSE(r.Message.contains(QLatin1Char('\n')));
        EXPECT_EQ(m.Line1, "kept");
        EXPECT_EQ(m.Objects.size(), 1u);
    }
}

TEST(MacroFile, OnlyRegularFilesOfSaneSizeAreOpened)
{
    QTemporaryDir dir;
    TMacro m;
    EXPECT_FALSE(ReadMacro(dir.filePath(QStringLiteral("missing.lmk")), m).Ok);
    const QString fifo = dir.filePath(QStringLiteral("pipe.lmk"));
    // mkfifo makes a named pipe. A pipe, a link to /dev/zero and a directory must all be refused.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(ReadMacro(fifo, m).Ok); // would block in open() if tried
    const QString dev = dir.filePath(QStringLiteral("zero.lmk"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dev));
    EXPECT_FALSE(ReadMacro(dev, m).Ok);
    EXPECT_FALSE(ReadMacro(dir.path(), m).Ok);
}

TEST(MacroFile, BecomesABoardJustLargeEnough)
{
    ObjektList list;
    FillFootprint(list);
    TMacro m = Read(EncodeMacro("", list, ""));
    TRect all = ObjectBounds(*m.Objects[0]);
    for (const auto& o : m.Objects)
        all = all.United(ObjectBounds(*o));
    TProject p;
    // The board is made exactly as large as the united bounds of the macro's objects, and the
    // objects are shifted so those bounds run from (0, −height) to (width, 0). The new project is
    // not marked modified.
    MacroToProject(m, p, "part");
    ASSERT_EQ(p.BoardCount(), 1);
    EXPECT_EQ(p.Current().Name, "part");
    EXPECT_EQ(p.View.BoardWidth, all.Right - all.Left);
    EXPECT_EQ(p.View.BoardHeight, all.Bottom - all.Top);
    TRect moved = ObjectBounds(*p.Objects()[0]);
    for (const auto& o : p.Objects())
        moved = moved.United(ObjectBounds(*o));
    EXPECT_EQ(moved, (TRect{0, -p.View.BoardHeight, p.View.BoardWidth, 0}));
    EXPECT_FALSE(p.Modified);
}

TEST(MacroFile, WriteFuzzSeeds)
{
    ObjektList list;
    FillFootprint(list);
    // Writes one seed file per format version; when WriteFuzzSeeds returns false the test is
    // skipped rather than failed.
    if (!testing::WriteFuzzSeeds({
            {"v0.lmk", OldMacro(0)},   {"v1.lmk", OldMacro(1)},   {"v2.lmk", OldMacro(2)},
            {"v3.lmk", MacroV3V4(3)},  {"v4.lmk", MacroV3V4(4)},  {"v5.lmk", EncodeMacro("line 1", list, "line 2")},
        }))
        GTEST_SKIP() << "CORVENNA_FUZZ_SEEDS not set";
}

} // namespace
} // namespace corvenna
