// corvenna-cli info and convert, run as the built program.

#include "cli/cli_runner.h"
#include "model/layout_builder.h"
#include "model/layout_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace corvenna {
namespace {

// ASSERT_TRUE returns only from this helper, so a failed open is reported while the calling test
// goes on.
void PutFile(const QString& path, const std::vector<uint8_t>& b)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
}

// Copies a float's bits into an integer, so the round-trip check compares exact bit patterns
// rather than values that merely compare equal.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

TEST(CliInfo, DumpsEveryBoardWithIndexesExactFloatsAndUtf8)
{
    QTemporaryDir dir;
    TProject p;
    // FillRichProject gives two boards; object 3 of board 0 is the track whose points are replaced
    // below.
    testing::FillRichProject(p);
    // These are values a short decimal print would alter: tenths and thirds with no exact binary
    // form, 2^24, a tiny 1e-7, and values with more digits than a float holds.
    const std::vector<float> tricky = {0.1f, 1.0f / 3.0f, -1500.5f, 1e-7f, 16777216.0f, 99999.99f, 12345.678f};
    auto& track = *p.Boards[0]->Record.Objects[3];
    track.Points.clear();
    // Pairs the values into points (0.1, 1/3), (-1500.5, 1e-7) and (16777216, 99999.99). The
    // seventh value, 12345.678, gets y 0 as the last point.
    for (size_t i = 0; i + 1 < tricky.size(); i += 2)
        AddPoint(track, {tricky[i], tricky[i + 1]});
    AddPoint(track, {tricky.back(), 0});
    const QString file = dir.filePath(QStringLiteral("rich.lay"));
    PutFile(file, EncodeLayout(p));

    const TCliRun r = RunCli({QStringLiteral("info"), file});
    ASSERT_EQ(r.Code, 0) << r.Err;
    QJsonParseError err;
    // err receives the parse result, so malformed output fails the next assertion instead of
    // giving an empty object.
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out), &err).object();
    ASSERT_EQ(err.error, QJsonParseError::NoError);
    EXPECT_EQ(root["version"].toInt(), 5);
    EXPECT_EQ(root["current"].toInt(), 0);
    EXPECT_EQ(root["title"].toString(), QStringLiteral("Rich"));
    // Non-ASCII text and CR LF line ends must come through unchanged as UTF-8.
    EXPECT_EQ(root["comment"].toString(), QString::fromUtf8("Two boards\r\nwith \xC3\xA4verything"));
    const QJsonArray boards = root["boards"].toArray();
    ASSERT_EQ(boards.size(), 2);
    EXPECT_EQ(boards[1].toObject()["name"].toString(), QStringLiteral("Second board"));
    const QJsonObject rec = boards[1].toObject()["record"].toObject();
    EXPECT_EQ(rec["BoardWidth"].toInt(), 5000);
    EXPECT_EQ(rec["Zoom"].toDouble(), 0.5);
    EXPECT_EQ(rec["AutoMasseOn"].toArray()[2].toInt(), 1);
    EXPECT_EQ(rec["TemplateFile1"].toString(), QStringLiteral("template.png"));

    const QJsonArray objects = boards[0].toObject()["objects"].toArray();
    ASSERT_EQ(objects.size(), 8);
    const QJsonObject pad = objects[0].toObject();
    EXPECT_EQ(pad["Kind"].toInt(), KindPad);
    EXPECT_EQ(pad["Connections"].toArray(), (QJsonArray{1, 2}));
    EXPECT_EQ(pad["Groups"].toArray(), (QJsonArray{1, 2}));
    // ThermalInit is read as a 64-bit integer, so the full value of ThermalInitMagic is compared.
    EXPECT_EQ(pad["ThermalInit"].toInteger(), qint64(ThermalInitMagic));
    EXPECT_EQ(pad["RouteStart"].toInt(), -1);
    const QJsonObject t = objects[3].toObject();
    EXPECT_EQ(t["RouteStart"].toInt(), 0);
    EXPECT_EQ(t["RouteEnd"].toInt(), 1);
    // Flattens the points into x, y, x, y. pop_back drops the y 0 added for the odd value, leaving
    // the seven values in order.
    std::vector<float> back;
    for (const auto& pt : t["Points"].toArray())
        for (const auto& v : pt.toArray())
            back.push_back(float(v.toDouble()));
    back.pop_back();
    ASSERT_EQ(back.size(), tricky.size());
    for (size_t i = 0; i < tricky.size(); ++i)
        EXPECT_EQ(Bits(back[i]), Bits(tricky[i])) << i;
    EXPECT_EQ(objects[2].toObject()["Name"].toString(), QStringLiteral("U1.1"));
    const QJsonArray strokes = objects[6].toObject()["SubObjects"].toArray();
    ASSERT_EQ(strokes.size(), 2);
    EXPECT_EQ(strokes[0].toObject()["Kind"].toInt(), KindTrack);
    EXPECT_EQ(strokes[0].toObject()["Points"].toArray().size(), 2);
}

TEST(CliInfo, ShowsOldFilesConvertedWithLegacyTextsKept)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("v3.lay"));
    PutFile(file, testing::SampleV3());
    const TCliRun r = RunCli({QStringLiteral("info"), file});
    ASSERT_EQ(r.Code, 0) << r.Err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).object();
    EXPECT_EQ(root["version"].toInt(), 3);
    EXPECT_EQ(root["current"].toInt(), 1);
    const QJsonArray objects = root["boards"].toArray()[0].toObject()["objects"].toArray();
    // info keeps the legacy font text as it is. Only convert with --convert-font-text turns it
    // into a text.
    ASSERT_EQ(objects.size(), 4);
    EXPECT_EQ(objects[0].toObject()["Plated"].toInt(), 1);
    EXPECT_EQ(objects[0].toObject()["Layer"].toInt(), LayerC2);
    EXPECT_EQ(objects[3].toObject()["Kind"].toInt(), KindLegacyFontText);
    EXPECT_EQ(objects[3].toObject()["Text"].toString(), QStringLiteral("OLD TEXT"));
}

TEST(CliInfoConvert, UsageAndUnreadableFiles)
{
    QTemporaryDir dir;
    const QString foreign = dir.filePath(QStringLiteral("notes.txt"));
    PutFile(foreign, {'h', 'e', 'l', 'l', 'o'});
    const QString broken = dir.filePath(QStringLiteral("broken.lay"));
    std::vector<uint8_t> v4 = testing::SampleV4();
    // Cut to 300 bytes, the V4 sample is still taken for a Corvenna file but fails reading. That
    // gives "can not be read" rather than "is not a Corvenna file".
    v4.resize(300);
    PutFile(broken, v4);
    const QString good = dir.filePath(QStringLiteral("good.lay"));
    PutFile(good, testing::SampleV4());
    struct Case {
        QStringList args;
        int code;
        const char* errContains;
    };
    // Exit code 2 is for usage errors, including an unknown option and a wrong number of files.
    // Exit code 1 is for a file that is missing, foreign, broken or unwritable.
    const std::vector<Case> cases = {
        {{QStringLiteral("info")}, 2, "usage"},
        {{QStringLiteral("info"), good, good}, 2, "usage"},
        {{QStringLiteral("info"), QStringLiteral("--bogus")}, 2, "usage"},
        {{QStringLiteral("info"), dir.filePath(QStringLiteral("absent.lay"))}, 1, "does not exist"},
        {{QStringLiteral("info"), foreign}, 1, "\"notes.txt\" is not a Corvenna file."},
        {{QStringLiteral("info"), broken}, 1, "\"broken.lay\" can not be read: "},
        {{QStringLiteral("convert"), good}, 2, "usage"},
        {{QStringLiteral("convert"), good, dir.filePath(QStringLiteral("o.lay")), QStringLiteral("--bogus")}, 2,
         "unknown option"},
        {{QStringLiteral("convert"), broken, dir.filePath(QStringLiteral("o.lay"))}, 1, "can not be read"},
        {{QStringLiteral("convert"), good, dir.filePath(QStringLiteral("no/such/dir.lay"))}, 1, "can not be written."},
    };
    for (const auto& c : cases) {
        const TCliRun r = RunCli(c.args);
        EXPECT_EQ(r.Code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.Err.find(c.errContains) != std::string::npos) << r.Err;
        // A failure with code 1 must print exactly one line on stderr.
        if (c.code == 1) {
            EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        }
        // No failure may print anything on standard output.
        EXPECT_TRUE(r.Out.empty());
    }
    // Neither refused convert to o.lay may create it.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("o.lay"))));
    for (const QString& cmd : {QStringLiteral("info"), QStringLiteral("convert")}) {
        const TCliRun h = RunCli({cmd, QStringLiteral("--help")});
        EXPECT_EQ(h.Code, 0);
        // rfind at position 0 is a starts-with test: the help goes to standard output and opens
        // with its usage line.
        EXPECT_TRUE(h.Out.rfind("usage: corvenna-cli " + cmd.toStdString(), 0) == 0);
    }
}

TEST(CliConvert, WritesTheCurrentVersionAndConvertsFontTextsOnRequest)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("old.lay"));
    PutFile(in, testing::SampleV3());
    const QString plain = dir.filePath(QStringLiteral("plain.lay"));
    const QString converted = dir.filePath(QStringLiteral("converted.lay"));
    // The same v3 file is converted twice, once plainly and once with --convert-font-text, and
    // both results are read back with ReadLayout.
    ASSERT_EQ(RunCli({QStringLiteral("convert"), in, plain}).Code, 0);
    const TCliRun c = RunCli({QStringLiteral("convert"), in, converted, QStringLiteral("--convert-font-text")});
    ASSERT_EQ(c.Code, 0) << c.Err;

    auto kinds = [](const TProject& p) {
        std::vector<int> k;
        for (const auto& o : p.Boards[0]->Record.Objects)
            k.push_back(o->Kind);
        return k;
    };
    TProject a, b;
    const auto ra = ReadLayout(a, plain);
    ASSERT_TRUE(ra.Ok) << ra.Reason;
    // The written file is version 5 though the input was version 3; the board count and current
    // board 1 carry over.
    EXPECT_EQ(ra.Version, 5);
    EXPECT_EQ(a.BoardCount(), 2);
    EXPECT_EQ(a.CurrentBoard, 1);
    // Without the option, the legacy font text stays as the fourth object.
    EXPECT_EQ(kinds(a), (std::vector<int>{KindPad, KindPad, KindTrack, KindLegacyFontText}));
    EXPECT_EQ(a.Boards[0]->Record.Objects[0]->Plated, 1);
    const auto rb = ReadLayout(b, converted);
    ASSERT_TRUE(rb.Ok) << rb.Reason;
    // LegacyFontTexts counts such objects found on reading. None remain after converting, and the
    // text becomes a KindText with strokes in SubObjects.
    EXPECT_EQ(rb.LegacyFontTexts, 0);
    const auto kb = kinds(b);
    ASSERT_EQ(kb.size(), 4u);
    EXPECT_EQ(kb[3], KindText);
    EXPECT_EQ(b.Boards[0]->Record.Objects[3]->Text, "OLD TEXT");
    EXPECT_FALSE(b.Boards[0]->Record.Objects[3]->SubObjects.empty());
}

} // namespace
} // namespace corvenna

namespace corvenna {
namespace {

// The example the README opens: every kind of object, a group and rubberbands.
TEST(CliInfo, ExampleProjectShowsEveryKindOfObject)
{
    // CORVENNA_SOURCE_DIR is built into the test, so it reads the example straight from the source
    // tree.
    const TCliRun r = RunCli({QStringLiteral("info"), QStringLiteral(CORVENNA_SOURCE_DIR "/examples/demo.lay")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).object();
    EXPECT_EQ(root["version"].toInt(), 5);
    const QJsonArray boards = root["boards"].toArray();
    ASSERT_EQ(boards.size(), 2);
    // Each flag turns true once any object on either board matches. A circle counts as an arc when
    // its Spokes differs from its Width.
    bool via = false, smd = false, track = false, hatched = false, arc = false, text = false, group = false,
         rubberband = false;
    for (const auto& b : boards) {
        for (const auto& v : b.toObject()["objects"].toArray()) {
            const QJsonObject o = v.toObject();
            const int kind = o["Kind"].toInt();
            via |= kind == KindPad && o["Plated"].toInt() == 1;
            smd |= kind == KindSmdPad;
            track |= kind == KindTrack;
            hatched |= kind == KindZone && o["OptionA"].toInt() == 1;
            arc |= kind == KindCircle && o["Spokes"].toInt() != o["Width"].toInt();
            text |= kind == KindText && !o["SubObjects"].toArray().isEmpty();
            group |= !o["Groups"].toArray().isEmpty();
            rubberband |= !o["Connections"].toArray().isEmpty();
        }
    }
    EXPECT_TRUE(via && smd && track && hatched && arc && text && group && rubberband);
}

} // namespace
} // namespace corvenna

namespace corvenna {
namespace {

// One object a line, --pretty indented, both the same document; group ids as
// the editor holds them after opening.
TEST(CliInfo, CompactLinesPrettyFormAndCompactedGroupIds)
{
    QTemporaryDir dir;
    TProject p;
    p.NewBoard("Main");
    p.SwitchBoard(0);
    p.View.BoardWidth = 3000;
    p.View.BoardHeight = 2000;
    p.SaveBoardState();
    ObjektList& list = p.Boards[0]->Record.Objects;
    // Three vertical tracks at x 0, 100 and 200, each from y -100 to -900.
    for (int i = 0; i < 3; ++i) {
        auto t = InitTrack(20, LayerC1);
        AddPoint(*t, {100.0f * float(i), -100});
        AddPoint(*t, {100.0f * float(i), -900});
        list.push_back(std::move(t));
    }
    // Track 0 gets group 7, track 1 gets groups 7 and 12, and track 2 gets none.
    AddGroupId(*list[0], 7);
    AddGroupId(*list[1], 7);
    AddGroupId(*list[1], 12);
    const QString file = dir.filePath("groups.lay");
    PutFile(file, EncodeLayout(p));

    const TCliRun compact = RunCli({"info", file});
    ASSERT_EQ(compact.Code, 0) << compact.Err;
    int objectLines = 0;
    // The compact form writes each object on one line starting '{"' with its Kind and Points, so
    // exactly the three tracks match.
    for (const QByteArray& line : QByteArray::fromStdString(compact.Out).split('\n'))
        objectLines += line.startsWith("{\"") && line.contains("\"Kind\"") && line.contains("\"Points\":[[");
    EXPECT_EQ(objectLines, 3) << compact.Out;
    // Fewer than ten lines in all shows that the rest of the document is compact too.
    EXPECT_LT(std::count(compact.Out.begin(), compact.Out.end(), '\n'), 10) << compact.Out;

    const TCliRun pretty = RunCli({"info", file, "--pretty"});
    ASSERT_EQ(pretty.Code, 0) << pretty.Err;
    EXPECT_GT(std::count(pretty.Out.begin(), pretty.Out.end(), '\n'), 100);
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(compact.Out)).object();
    // Once parsed, the pretty output must equal the compact one.
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(pretty.Out)).object(), root);

    // Returns each board 0 object's group ids. With 7 and 12 in the file, the gap below 7 is six
    // ids, so 7 becomes 7 - 6 = 1 and 12 becomes 12 - 6 = 6.
    auto groups = [](const QJsonObject& r) {
        std::vector<std::vector<int>> out;
        for (const auto& o : r["boards"].toArray()[0].toObject()["objects"].toArray()) {
            out.emplace_back();
            for (const auto& g : o.toObject()["Groups"].toArray())
                out.back().push_back(g.toInt());
        }
        return out;
    };
    // The file holds 7 and 12; opening closes the gap below 7 and moves every
    // id above it down by as much, once (a save compacts once more).
    EXPECT_EQ(groups(root), (std::vector<std::vector<int>>{{1}, {1, 6}, {}}));
}

} // namespace
} // namespace corvenna
