// What a file can make the command-line tool do is bounded: a file that is
// no layout is refused before its bulk is read, a pipe is never waited on,
// a hatch too dense to draw is refused instead of written, and nothing is
// written that our own readers would refuse.

#include "cli/cli_runner.h"
#include "check/rubberbands.h"
#include "model/layout_file.h"
#include "model/macro_file.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace corvenna {
namespace {

void Put(const QString& path, const std::vector<uint8_t>& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

QByteArray Slurp(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(HostileFiles, EveryCommandRefusesAPipeAndWhatIsNoLayoutAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.lay");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // 8 GB of zeros, sparse: before, info read them all and failed to allocate.
    const QString zeros = dir.filePath("zeros.lay");
    Put(zeros, {});
    ASSERT_EQ(::truncate(QFile::encodeName(zeros).constData(), off_t(8) << 30), 0);
    const QString out = dir.filePath("out");
    const std::vector<QStringList> commands{
        {"info"},
        {"convert", "%", out},
        {"gerber", "%", "--layer", "C1", "-o", out},
        {"drill", "%", "-o", out},
        {"drills", "%"},
        {"fab", "%", "-o", out},
        {"net", "%", "--object", "0"},
        {"drc", "%"},
        {"isolate", "%", "--layer", "C1", "-o", out},
        {"contour", "%", "-o", out},
        {"image", "%", "-o", out + ".png"},
        {"print", "%", "-o", out},
        {"route", "%", "--from", "0", "--to", "1", "-o", out},
        {"macro", "%", "-o", out},
    };
    for (const QString& file : {fifo, zeros}) {
        for (QStringList args : commands) {
            if (args.size() == 1)
                args << "%";
            args.replaceInStrings(QStringLiteral("%"), file);
            const std::string what = args.join(' ').toStdString();
            const TCliRun r = RunCli(args);
            EXPECT_EQ(r.Code, 1) << what << "\n" << r.Err;
            EXPECT_EQ(OwnErrorLines(r.Err), 1) << what << "\n" << r.Err;
            const char* says = file == fifo ? "it is not a regular file" : "is not a Corvenna file";
            EXPECT_NE(r.Err.find(says), std::string::npos) << what << "\n" << r.Err;
            EXPECT_FALSE(QFileInfo::exists(out)) << what;
        }
    }
}

// A board of a few hundred bytes whose zone, hatched at 0.1 mm, spans most of
// a kilometre: 18 million hatch lines. Before, gerber wrote them all (some
// 700 MB); now it is refused with one line, and the screen draws it filled.
TEST(HostileFiles, AHatchTooDenseToDrawIsRefusedNotWritten)
{
    QTemporaryDir dir;
    TProject p;
    p.NewBoard("B");
    auto zone = InitZone(20, LayerC1);
    for (TPunkt pt : {TPunkt{0, 0}, TPunkt{9e7f, 0}, TPunkt{9e7f, -9e7f}, TPunkt{0, -9e7f}})
        AddPoint(*zone, pt);
    zone->Closed = 1;
    zone->OptionA = 1; // hatched
    zone->OptionB = 0; // with its own pitch
    zone->Param = 1;   // 0.01 mm, drawn at the least pitch, 0.1 mm
    p.Current().Record.Objects.push_back(std::move(zone));
    const QString file = dir.filePath("dense.lay");
    Put(file, EncodeLayout(p));
    EXPECT_LT(QFileInfo(file).size(), 2000);
    const QString out = dir.filePath("dense.gbr");
    const TCliRun r = RunCli({"gerber", file, "--layer", "C1", "-o", out});
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_NE(r.Err.find("too dense"), std::string::npos) << r.Err;
    EXPECT_EQ(OwnErrorLines(r.Err), 1) << r.Err;
    EXPECT_FALSE(QFileInfo::exists(out));
    // The board's other layers are written as before.
    EXPECT_EQ(RunCli({"gerber", file, "--layer", "C2", "-o", out}).Code, 0);
}

// A macro whose legacy font text becomes a text hundreds of metres wide, and
// a board a kilometre wide: what the readers take, the writers must not turn
// into files the readers refuse. Refused with one line, the old file kept.
TEST(HostileFiles, NothingIsWrittenThatOurReadersRefuse)
{
    QTemporaryDir dir;
    // A board spanning a kilometre saved as a macro: macros span at most half that.
    TProject wide;
    wide.NewBoard("B");
    for (float x : {0.0f, 9.9e7f})
        wide.Current().Record.Objects.push_back(InitPad(TPunkt{x, -100}, LayerC1, ShapeRound, 20, 50));
    const QString board = dir.filePath("wide.lay");
    Put(board, EncodeLayout(wide));
    const QString macro = dir.filePath("wide.lmk");
    Put(macro, {'o', 'l', 'd'});
    TCliRun r = RunCli({"macro", board, "-o", macro});
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_EQ(OwnErrorLines(r.Err), 1) << r.Err;
    EXPECT_NE(r.Err.find("larger than any board"), std::string::npos) << r.Err;
    EXPECT_EQ(Slurp(macro), QByteArray("old"));

    // A legacy font text near the left end of the range whose font height
    // makes a text some 340 m high: converted, each of its letters lies within
    // the range, but together they span more than a board may.
    auto legacy = std::make_unique<TObjekt>();
    legacy->Kind = KindLegacyFontText;
    legacy->Layer = LayerS1;
    legacy->X = legacy->Outer = -9e7f; // Outer, Inner: the far corner of the old text
    legacy->Width = -50000000; // the negative font height of the old element
    legacy->Text = "WWWW";
    ObjektList list;
    list.push_back(std::move(legacy));
    const QString old = dir.filePath("old.lmk");
    TMacroWriteOptions asItLies;
    asItLies.KeepPosition = true;
    Put(old, EncodeMacro("", list, "", asItLies));
    EXPECT_LT(QFileInfo(old).size(), 300);
    const QString converted = dir.filePath("converted.lay");
    Put(converted, {'k', 'e', 'e', 'p'});
    r = RunCli({"convert", old, converted});
    EXPECT_EQ(r.Code, 1) << r.Err;
    EXPECT_EQ(OwnErrorLines(r.Err), 1) << r.Err;
    EXPECT_NE(r.Err.find("can not be written: "), std::string::npos) << r.Err;
    EXPECT_EQ(Slurp(converted), QByteArray("keep"));
}
} // namespace
} // namespace corvenna
