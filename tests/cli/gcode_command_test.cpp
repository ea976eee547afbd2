// corvenna-cli gcode, and drc --mill-tool, run as the built program.

#include "cli/cli_runner.h"
#include "model/layout_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

// A 30 x 20 mm board: two pads joined by a track, and a track of its own
// 0.19 to 0.20 mm from them.
class GcodeCommand : public ::testing::Test {
protected:
    // Builds the board in memory and writes it to file_ in the fixture's temporary directory, so
    // each test hands the built program a real layout file. Since 3000 gives the 30 mm width,
    // units are hundredths of a millimetre, and y runs negative downward.
    void SetUp() override
    {
        TProject p;
        p.NewBoard("Main");
        p.View.BoardWidth = 3000;
        p.View.BoardHeight = 2000;
        p.SaveBoardState();
        ObjektList& l = p.Current().Record.Objects;
        // This pad at x 500 (third argument 40) comes out below as drill tool T2 at X5, and the
        // one at x 1500 (30) as T1 at X15. The G-code turns y -1000 into Y10.000.
        l.push_back(InitPad(TPunkt{500, -1000}, LayerC1, ShapeRound, 40, 80));
        l.push_back(InitPad(TPunkt{1500, -1000}, LayerC1, ShapeRound, 30, 80));
        auto track = [&](int32_t w, TPunkt a, TPunkt b) {
            auto t = InitTrack(w, LayerC1);
            AddPoint(*t, a);
            AddPoint(*t, b);
            l.push_back(std::move(t));
        };
        track(40, {500, -1000}, {1500, -1000});
        // The centre lines are 55 apart, and the half widths are 20 and 15, so the track edges
        // leave 55 - 20 - 15 = 20 between them, the 0.20 mm gap the DRC test probes.
        track(30, {600, -1055}, {1400, -1055});
        file_ = dir_.filePath("board.lay");
        const auto bytes = EncodeLayout(p);
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }

    // Returns an empty string when the file can not be opened, so a missing output fails the find
    // checks instead of ending the test.
    std::string Read(const QString& name)
    {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    QTemporaryDir dir_;
    QString file_;
};

TEST_F(GcodeCommand, WritesEachKindOfWork)
{
    auto r = RunCli({"gcode", file_, "--layer", "C1", "-o", dir_.filePath("iso.nc"), "--passes", "2"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    const std::string iso = Read("iso.nc");
    // rfind from position 0 only matches at the start, so these header lines must open the file
    // exactly as given.
    EXPECT_EQ(iso.rfind("(Corvenna isolation milling of C1, GRBL)\n(T1 0.200 mm isolation)\nG21\nG90\n", 0), 0u)
        << iso;
    EXPECT_NE(iso.find("G1 Z-0.100 F50"), std::string::npos);
    EXPECT_EQ(iso.substr(iso.size() - 3), "M2\n");

    // With --file-per-tool, the name drill.nc yields one file per tool, drill-T1.nc and
    // drill-T2.nc, which are read below.
    r = RunCli({"gcode", file_, "--drill", "-o", dir_.filePath("drill.nc"), "--file-per-tool", "--dialect",
                "linuxcnc"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(Read("drill-T1.nc").find("G98 G81 X15.000 Y10.000 Z-1.800 R2.000 F60"), std::string::npos);
    EXPECT_NE(Read("drill-T2.nc").find("G98 G81 X5.000 Y10.000 Z-1.800"), std::string::npos);

    // "-o -" sends the cut-out to standard output, so it is checked in r.Out rather than in a
    // file.
    r = RunCli({"gcode", file_, "--outline", "-o", "-", "--tabs", "0", "--conventional"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(r.Out.find("(Corvenna board cut-out, GRBL)"), std::string::npos);
    EXPECT_NE(r.Out.find("Z-1.800"), std::string::npos);
}

TEST_F(GcodeCommand, RefusesWhatMakesNoSense)
{
    const QString out = dir_.filePath("x.nc");
    struct TCase {
        QStringList Args;
        int Code;
        const char* Says;
    };
    // Each case gives the arguments after "gcode file", the exit code, and a piece of stderr. Exit
    // code 2 marks a refused option, and 1 marks a board that can not give the asked work, such as
    // a non-copper layer or C2, which holds nothing.
    const TCase cases[] = {
        {{"-o", out}, 2, "usage"},
        {{"--layer", "C1", "--drill", "-o", out}, 2, "one of"},
        {{"--layer", "S1", "-o", out}, 1, "copper layer"},
        {{"--layer", "C2", "-o", out}, 1, "no milling-elements"},
        {{"--layer", "C1", "-o", out, "--tool", "0"}, 2, "--tool takes a diameter"},
        {{"--layer", "C1", "-o", out, "--passes", "1.5"}, 2, "--passes takes a whole number"},
        {{"--layer", "C1", "-o", out, "--overlap", "nan"}, 2, "--overlap"},
        {{"--drill", "-o", out, "--passes", "2"}, 2, "only with --layer"},
        {{"--outline", "-o", out, "--peck", "0.5"}, 2, "only with --drill"},
        {{"--outline", "-o", out, "--step", "2"}, 2, "--step must lie between"},
        {{"--layer", "C1", "-o", out, "--change-z", "1"}, 2, "--change-z must not lie below"},
        {{"--layer", "C1", "-o", out, "--dialect", "marlin"}, 2, "grbl or linuxcnc"},
        {{"--drill", "-o", "-", "--file-per-tool"}, 2, "several files"},
    };
    for (const TCase& c : cases) {
        const auto r = RunCli(QStringList{"gcode", file_} + c.Args);
        EXPECT_EQ(r.Code, c.Code) << c.Args.join(' ').toStdString() << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
    }
    // No run, not even one refused for the board's content, may leave x.nc behind.
    EXPECT_FALSE(QFile::exists(out));
    const auto help = RunCli({"gcode", "--help"});
    EXPECT_EQ(help.Code, 0);
    EXPECT_NE(help.Out.find("--dialect grbl|linuxcnc"), std::string::npos);
}

TEST_F(GcodeCommand, DrcReportsWhereTheCutterCanNotPass)
{
    // Runs drc with the copper and pad-mask checks off and counts the reported errors whose kind
    // contains "mill", checking each one's type, layer and contours.
    auto mill = [&](const char* tool) {
        const auto r = RunCli({"drc", file_, "--mill-tool", tool, "--no-copper", "--no-pad-mask"});
        EXPECT_EQ(r.Code, 0) << r.Err;
        int n = 0;
        for (const auto& v : QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).array()) {
            const QJsonObject e = v.toObject();
            if (!e.value("kind").toString().contains("mill"))
                continue;
            ++n;
            EXPECT_EQ(e.value("type").toInt(), 11);
            EXPECT_EQ(e.value("layer").toString(), QStringLiteral("C1"));
            EXPECT_FALSE(e.value("contours").toArray().isEmpty());
        }
        return n;
    };
    // A 0.3 mm cutter does not fit the 0.20 mm gap between the tracks, but a 0.1 mm one does.
    EXPECT_GE(mill("0.3"), 1);
    EXPECT_EQ(mill("0.1"), 0);
    EXPECT_EQ(RunCli({"drc", file_, "--mill-tool", "x"}).Code, 2);
}

} // namespace
} // namespace corvenna
