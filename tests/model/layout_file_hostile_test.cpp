// Damaged and hostile files: each is refused with a one-line reason and the
// project stays exactly as it was.

#include "layout_builder.h"
#include "model/layout_file.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace corvenna {
namespace {

using testing::Bytes;

// Everything a failed read must not change.
struct TFingerprint {
    // The encoded layout captures the project's content byte for byte. The other three fields are
    // compared alongside it.
    Bytes Encoded;
    QString FileName;
    bool Modified;
    int Current;
    friend bool operator==(const TFingerprint&, const TFingerprint&) = default;
};

TFingerprint Fingerprint(const TProject& p) { return {EncodeLayout(p), p.FileName, p.Modified, p.CurrentBoard}; }

// Each file is tried twice, replacing the project and appending to it. Each try runs on a freshly
// filled project that has a file name set.
void ExpectRefused(const Bytes& file, const std::string& label)
{
    SCOPED_TRACE(label);
    for (bool append : {false, true}) {
        TProject p;
        testing::FillRichProject(p);
        p.FileName = QStringLiteral("/keep/me.lay");
        const TFingerprint before = Fingerprint(p);
        TLayoutReadOptions opt;
        opt.Append = append;
        const auto r = ReadLayoutData(p, file.data(), file.size(), QStringLiteral("/x/bad.lay"), opt);
        EXPECT_FALSE(r.Ok);
        EXPECT_FALSE(r.Message.isEmpty());
        // A refusal message must fit on one line.
        EXPECT_EQ(r.Message.count(QLatin1Char('\n')), 0);
        EXPECT_TRUE(Fingerprint(p) == before);
    }
}

// A small version 5 file whose counts, lengths and indexes can be set to
// anything while the data written stays that of a sound file: a pad joined
// to an SMD pad, a routed track, and a text with one stroke.
struct TKnobs {
    // With the defaults the file is sound, as the next test checks. Each field is written as
    // given, so one case can set one value out of range while everything else stays valid.
    int32_t Boards = 1;
    int32_t BoardWidth = 16000;
    int32_t Objects = 4;
    int32_t TextLength = 1;
    int32_t GroupCount = 1;
    int32_t GroupId = 1;
    int32_t PointCount = 2;
    float X = 100.0f;
    int32_t Width = 10;
    int32_t StrokeCount = 1;
    int32_t ConnectionCount = 1;
    int32_t ConnectionIndex = 1;
    int32_t RouteStart = 0;
    int32_t Current = 0;
    int32_t CommentLength = 3;
};

// The layout is the signature, the board count and one board, which holds its name, its record and
// its objects. Each object is its stored form, two strings, its group ids and its points. Then
// come the connections and the route, and last the trailer with the current board, three info
// strings and the comment. Only one board is ever written, so a count of 2 runs past the data.
Bytes KnobFile(const TKnobs& k)
{
    ByteWriter w;
    testing::Signature(w, 5);
    w.I32(k.Boards);
    w.ShortString("B", 30);
    TBoardSettings s;
    s.BoardWidth = k.BoardWidth;
    uint8_t rec[PlatineRecordSize];
    WritePlatineRecord(s, rec);
    w.Raw(rec, sizeof rec);
    w.I32(k.Objects);
    uint8_t stored[StoredObjektSize];
    // The declared length and the number of filler bytes can differ. A too-long length that is
    // within the clamp still has its bytes present, so its refusal has to come from the length
    // limit rather than from running out of data. For example, a text length of 256 is followed by
    // 256 bytes.
    auto putString = [&](int32_t declared, size_t present) {
        w.I32(declared);
        w.Raw(std::string(present, 'x').data(), present);
    };
    // 0: pad
    auto pad = InitPad(TPunkt{k.X, -100}, LayerC1, ShapeRound, 20, 50);
    WriteStoredForm(*pad, stored);
    w.Raw(stored, sizeof stored);
    putString(k.TextLength, size_t(std::clamp(k.TextLength, 0, 300)));
    putString(0, 0);
    // One group id is always written, whatever count is declared.
    w.I32(k.GroupCount);
    w.I32(k.GroupId);
    // The declared point count is written as given, but the points written are always the pad's
    // own.
    w.I32(k.PointCount);
    for (const TPunkt& pt : pad->Points) {
        w.F32(pt.X);
        w.F32(pt.Y);
    }
    // 1: SMD pad
    auto smd = InitSmdPad(TPunkt{500, -500}, 100, LayerC1, 50);
    WriteStoredForm(*smd, stored);
    w.Raw(stored, sizeof stored);
    putString(0, 0);
    putString(0, 0);
    w.I32(0);
    w.I32(4);
    for (const TPunkt& pt : smd->Points) {
        w.F32(pt.X);
        w.F32(pt.Y);
    }
    // 2: routed track
    auto track = InitTrack(k.Width, LayerC1);
    track->Autorouted = 1;
    WriteStoredForm(*track, stored);
    w.Raw(stored, sizeof stored);
    putString(0, 0);
    putString(0, 0);
    w.I32(0);
    w.I32(2);
    w.F32(100);
    w.F32(-100);
    w.F32(500);
    w.F32(-500);
    // 3: text with one stroke
    auto text = InitText(TPunkt{0, -900}, "T", false, false, LayerS1, 1, 1, 100, 0);
    WriteStoredForm(*text, stored);
    w.Raw(stored, sizeof stored);
    putString(1, 1);
    putString(0, 0);
    w.I32(0);
    // Exactly one stroke follows, whatever count is declared.
    w.I32(k.StrokeCount);
    auto stroke = InitTrack(10, LayerS1);
    WriteStoredForm(*stroke, stored);
    w.Raw(stored, sizeof stored);
    w.I32(2);
    w.F32(0);
    w.F32(-900);
    w.F32(0);
    w.F32(-800);
    // connections of 0 and 1, route of 2
    w.I32(k.ConnectionCount);
    w.I32(k.ConnectionIndex);
    w.I32(1);
    w.I32(0);
    // The routed track's start and end are indexes into the board's objects, 0 (the pad) by
    // default and 1. An index of 4 is past a list of four objects.
    w.I32(k.RouteStart);
    w.I32(1);
    // trailer
    w.I32(k.Current);
    for (int i = 0; i < 3; ++i)
        w.ShortString("info", 100);
    // A comment may hold up to 1900 bytes, which is why the case of 1901 is refused.
    putString(k.CommentLength, size_t(std::clamp(k.CommentLength, 0, 2000)));
    return w.Data();
}

TEST(LayoutHostile, TheKnobFileItselfIsSound)
{
    // A sound default file means each refusal below comes from the one knob a case changes. The
    // comment "xxx" is the three filler bytes of the default length.
    const Bytes b = KnobFile({});
    TProject p;
    const auto r = ReadLayoutData(p, b.data(), b.size(), QStringLiteral("k.lay"));
    ASSERT_TRUE(r.Ok) << r.Reason;
    ASSERT_EQ(p.Objects().size(), 4u);
    EXPECT_EQ(p.Objects()[0]->Connections.at(0), p.Objects()[1].get());
    EXPECT_EQ(p.Objects()[2]->RouteStart, p.Objects()[0].get());
    EXPECT_EQ(p.ProjectComment, "xxx");
}

TEST(LayoutHostile, CountsLengthsAndIndexesOutsideTheFileAreRefused)
{
    const int32_t huge = std::numeric_limits<int32_t>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* label;
        TKnobs knobs;
    };
    const std::vector<Case> cases = {
        {"no board", {.Boards = 0}},
        {"negative board count", {.Boards = -1}},
        {"huge board count", {.Boards = huge}},
        {"a board more than present", {.Boards = 2}},
        {"negative board size", {.BoardWidth = -1}},
        {"negative object count", {.Objects = -1}},
        {"huge object count", {.Objects = huge}},
        {"an object more than present", {.Objects = 5}},
        {"text of 256 bytes", {.TextLength = 256}},
        {"negative text length", {.TextLength = -5}},
        {"huge text length", {.TextLength = huge}},
        {"negative group count", {.GroupCount = -1}},
        {"huge group count", {.GroupCount = 1 << 30}},
        {"negative point count", {.PointCount = -1}},
        {"huge point count", {.PointCount = huge}},
        {"coordinate not a number", {.X = nan}},
        {"infinite coordinate", {.X = std::numeric_limits<float>::infinity()}},
        {"coordinate beyond a kilometre", {.X = 1e30f}},
        {"width beyond a kilometre", {.Width = 2000000000}},
        {"negative stroke count", {.StrokeCount = -1}},
        {"huge stroke count", {.StrokeCount = 100000000}},
        {"negative connection count", {.ConnectionCount = -1}},
        {"huge connection count", {.ConnectionCount = huge}},
        {"connection index past the list", {.ConnectionIndex = 4}},
        {"negative connection index", {.ConnectionIndex = -1}},
        {"route index past the list", {.RouteStart = 4}},
        {"current board past the list", {.Current = 1}},
        {"negative current board", {.Current = -1}},
        {"comment of 1901 bytes", {.CommentLength = 1901}},
        {"negative comment length", {.CommentLength = -1}},
    };
    // Each case starts from the defaults and changes one field.
    for (const auto& c : cases)
        ExpectRefused(KnobFile(c.knobs), c.label);
}

TEST(LayoutHostile, EmptyShortAndForeignFilesAreRefused)
{
    ExpectRefused({}, "empty");
    ExpectRefused({5, 0x33, 0xAA}, "three bytes");
    ExpectRefused({6, 0x33, 0xAA, 0xFF, 0, 0, 0, 0}, "version 6");
    ExpectRefused({'P', 'K', 3, 4, 0, 0, 0, 0}, "foreign");
    Bytes b = {6, 0x33, 0xAA, 0xFF};
    TProject p;
    const auto r = ReadLayoutData(p, b.data(), b.size(), QStringLiteral("/a/b/new.lay"));
    // The message names only the file's base name, not its folder.
    EXPECT_EQ(r.Message, QStringLiteral("\"new.lay\" is not a Corvenna file."));
}

TEST(LayoutHostile, OldVersionsRefuseWhatRunsPastTheirLists)
{
    // The helper builds one board holding a pad and a track with two points, then the pad's one
    // connection and the trailer. The defaults (2, 2, 1) read soundly, and each refused call
    // changes one argument.
    auto v3 = [](int32_t objects, int32_t pointCount, int32_t connection) {
        ByteWriter w;
        testing::Signature(w, 3);
        w.I32(1);
        w.ShortString("B", 30);
        testing::PutOldRecord(w, {}, 3);
        w.I32(objects);
        testing::PutForm74(w, {.Kind = KindPad, .Outer = 50, .Layer = LayerC1, .Shape = 1});
        w.I32(0);
        // A partner of -1 means the pad has none.
        w.I32(-1);
        testing::PutForm74(w, {.Kind = KindTrack, .Width = 10});
        w.I32(0);
        w.I32(pointCount);
        w.I32(0); w.I32(0); w.I32(10); w.I32(0);
        w.I32(1);
        // The pad's connection is an index into the board's objects. 2 is past a list of two
        // objects.
        w.I32(connection);
        // These are the current board and the two origin values of the version 3 trailer.
        w.I32(0);
        w.I32(0); w.I32(0);
        return w.Data();
    };
    TProject ok;
    const Bytes sound = v3(2, 2, 1);
    ASSERT_TRUE(ReadLayoutData(ok, sound.data(), sound.size(), QStringLiteral("v3.lay")).Ok);
    ExpectRefused(v3(-2, 2, 1), "v3 negative object count");
    ExpectRefused(v3(2, 1 << 29, 1), "v3 huge point count");
    ExpectRefused(v3(2, 2, 2), "v3 connection past the list");

    ByteWriter w;
    testing::Signature(w, 2);
    w.I32(100);
    w.I32(100);
    w.I16(-1);
    ExpectRefused(w.Data(), "v2 negative object count");

    Bytes v4 = testing::SampleV4();
    // The first object's text length sits right after its 75-byte form.
    const size_t textAt = 4 + 4 + 31 + 490 + 4 + 75;
    // The length is one past the 255 allowed.
    PutI32(v4.data() + textAt, 256);
    ExpectRefused(v4, "v4 text over 255 bytes");
}

TEST(LayoutHostile, EveryTruncationOfEveryVersionIsRefused)
{
    TProject rich;
    testing::FillRichProject(rich);
    const std::vector<std::pair<std::string, Bytes>> samples = {
        {"v0", testing::SampleOldSingleBoard(0)}, {"v1", testing::SampleOldSingleBoard(1)},
        {"v2", testing::SampleOldSingleBoard(2)}, {"v3", testing::SampleV3()},
        {"v4", testing::SampleV4()},              {"v5", EncodeLayout(rich)},
    };
    for (const auto& [name, file] : samples) {
        TProject p;
        // Each sample must read in full, so any later failure comes from the cut.
        ASSERT_TRUE(ReadLayoutData(p, file.data(), file.size(), QStringLiteral("s.lay")).Ok) << name;
        TProject target;
        testing::FillRichProject(target);
        const TFingerprint before = Fingerprint(target);
        // Every prefix is tried, from 0 bytes up to one byte short of the whole file. All the cuts
        // go into one target, which is compared only at the end, so a change left behind by any
        // cut shows.
        for (size_t cut = 0; cut < file.size(); ++cut) {
            const auto r = ReadLayoutData(target, file.data(), cut, QStringLiteral("s.lay"));
            ASSERT_FALSE(r.Ok) << name << " cut at " << cut;
            ASSERT_FALSE(r.Reason.empty());
        }
        EXPECT_TRUE(Fingerprint(target) == before) << name;
    }
}

// Writes the sample files of every version into the folder named by
// CORVENNA_FUZZ_SEEDS, the starting corpus of the layout reader's fuzzer.
TEST(LayoutHostile, WriteFuzzSeeds)
{
    // The test is skipped, not passed, when the folder variable is unset, and seeds are written
    // only when it is set.
    TProject rich;
    testing::FillRichProject(rich);
    if (!testing::WriteFuzzSeeds({
            {"v0.lay", testing::SampleOldSingleBoard(0)}, {"v1.lay", testing::SampleOldSingleBoard(1)},
            {"v2.lay", testing::SampleOldSingleBoard(2)}, {"v3.lay", testing::SampleV3()},
            {"v4.lay", testing::SampleV4()},              {"v5.lay", EncodeLayout(rich)},
            {"v5-small.lay", KnobFile({})},
        }))
        GTEST_SKIP() << "CORVENNA_FUZZ_SEEDS not set";
}

} // namespace
} // namespace corvenna
