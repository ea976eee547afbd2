// corvenna-cli gerber, drill, drills, contour and fab, run as the built program.

#include "cli/cli_runner.h"
#include "model/layout_file.h"
#include "output/excellon.h"
#include "output/fab.h"
#include "output/gerber_export.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

std::string Slurp(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

ObjektPtr Track(int32_t width, uint8_t layer, std::initializer_list<TPunkt> pts)
{
    auto t = InitTrack(width, layer);
    for (TPunkt p : pts)
        AddPoint(*t, p);
    return t;
}

// Board 0 with something on every layer and holes; board 1 with one track.
class OutputCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        TProject p;
        p.NewBoard("Main");
        p.NewBoard("Second");
        p.Boards[1]->Record.Objects.push_back(Track(50, LayerC2, {{100, -100}, {200, -100}}));
        p.SwitchBoard(0);
        // The current board's size lives in the working values while it is current.
        p.View.BoardWidth = 3000;
        p.View.BoardHeight = 2000;
        p.SaveBoardState();
        TPlatine& r = p.Boards[0]->Record;
        r.Objects.push_back(Track(50, LayerC1, {{500, -1000}, {1500, -1000}}));
        r.Objects.push_back(Track(50, LayerC2, {{500, -500}, {1500, -500}}));
        r.Objects.push_back(InitPad(TPunkt{2000, -1000}, LayerC1, ShapeRound, 40, 80));
        r.Objects.push_back(InitSmdPad(TPunkt{1000, -1500}, 200, LayerC1, 100));
        r.Objects.push_back(Track(20, LayerO, {{0, 0}, {3000, 0}, {3000, -2000}}));
        file_ = dir_.filePath("board.lay");
        const auto bytes = EncodeLayout(p);
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        f.close();
        ASSERT_TRUE(ReadLayout(project_, file_).Ok);
        ASSERT_EQ(Board(0).BoardHeight, 2000);
    }

    TPlatine& Board(int i) { return project_.Boards[size_t(i)]->Record; }
    QString Out(const char* name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QString file_;
    TProject project_;
};

TEST_F(OutputCommands, GerberMatchesTheExportWithTheDialogDefaults)
{
    TCliRun r = RunCli({"gerber", file_, "--layer", "C2", "-o", Out("c2.gbr")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    std::string expected;
    PlotteGerberfile(Board(0), Board(0).Objects, DefaultGerberOptions(TGerberLayer::C2), {}, &expected);
    EXPECT_EQ(Slurp(Out("c2.gbr")), expected); // mirrored, as the dialog proposes for C2

    r = RunCli({"gerber", file_, "--layer", "MASK1", "--pad-offset", "0.5", "--no-smd", "--outline", "--lang", "de", "-o",
             Out("m.gbr"), "--board", "0"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    TGerberOptions o = DefaultGerberOptions(TGerberLayer::SolderMask1);
    o.LAOffset = 0.5;
    o.SMDPads = false;
    o.Umriss = true;
    o.Sprache = 0;
    PlotteGerberfile(Board(0), Board(0).Objects, o, {}, &expected);
    EXPECT_EQ(Slurp(Out("m.gbr")), expected);
    EXPECT_NE(expected.find("%LNLOETSTOP1*%"), std::string::npos);

    r = RunCli({"gerber", file_, "--layer", "C2", "--x2", "--board", "1", "-o", Out("x2.gbr")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    o = DefaultGerberOptions(TGerberLayer::C2);
    o.Conformant = true;
    o.Spiegeln = false; // a fab reads every layer from the top
    PlotteGerberfile(Board(1), Board(1).Objects, o, {}, &expected);
    EXPECT_EQ(Slurp(Out("x2.gbr")), expected);

    r = RunCli({"gerber", file_, "--layer", "C1", "--mark", "-o", Out("c1.gbr")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_NE(Slurp(Out("c1.gbr")).find("%ADD12C, 0.30*%"), std::string::npos);
}

TEST_F(OutputCommands, DrillDrillsAndContour)
{
    TCliRun r = RunCli({"drill", file_, "--mm", "--side2", "--no-leading-zeros", "-o", Out("d.drl")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    TDrillOptions d;
    d.Millimetres = d.Side2 = d.DeleteLeadingZeros = true;
    EXPECT_EQ(Slurp(Out("d.drl")), ExcellonText(Board(0), Board(0).Objects, d));

    r = RunCli({"drills", file_, "--mil"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "   1 x   31 mil\n----------------\n   1 Bohrungen\n");

    r = RunCli({"contour", file_, "--holes", "none", "-o", Out("c.plt")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(Slurp(Out("c.plt")), "IN;\r\nPT0;\r\nPU;\r\nPA0,800;\r\nPD;\r\nPA1200,800;\r\nPA1200,0;\r\nPU;\r\n");
}

TEST_F(OutputCommands, FabWritesThePackage)
{
    const QString folder = Out("fab/new");
    TCliRun r = RunCli({"fab", file_, "-o", folder});
    ASSERT_EQ(r.Code, 0) << r.Err;
    const auto files = FabPackage(Board(0), Board(0).Objects, TFabOptions{});
    std::string listed;
    for (const auto& f : files) {
        const QString path = QDir(folder).filePath(QString::fromStdString(f.Name));
        EXPECT_EQ(Slurp(path), f.Bytes) << f.Name;
        listed += path.toStdString() + "\n";
    }
    EXPECT_EQ(r.Out, listed);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), qsizetype(files.size()));
}

TEST_F(OutputCommands, ErrorsAreOneLineWithTheRightExitCode)
{
    QFile blocker(Out("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        QStringList args;
        int code;
        const char* says;
    };
    const std::vector<Case> cases{
        {{"gerber", file_, "--layer", "C7", "-o", Out("x.gbr")}, 1, "unknown layer 'C7'"},
        {{"gerber", file_, "--layer", "C1", "-o", Out("missing/x.gbr")}, 1, "can not write"},
        {{"gerber", file_, "--layer", "C1", "--board", "2", "-o", Out("x.gbr")}, 1, "board index 2 is out of range"},
        {{"gerber", file_, "--layer", "MASK1", "--pad-offset", "12", "-o", Out("x.gbr")}, 1, "--pad-offset"},
        {{"gerber", file_, "--layer", "C1", "--lang", "it", "-o", Out("x.gbr")}, 1, "unknown language"},
        {{"gerber", dir_.filePath("none.lay"), "--layer", "C1", "-o", Out("x.gbr")}, 1, ""},
        {{"drill", file_, "--board", "-1", "-o", Out("x.drl")}, 1, "out of range"},
        {{"drills", file_, "--board", "5"}, 1, "out of range"},
        {{"contour", file_, "--board", "1", "-o", Out("x.plt")}, 1, "No elements for the PCB outline available."},
        {{"fab", file_, "-o", Out("file/sub")}, 1, "can not create the folder"},
        {{"gerber", file_, "--layer", "C1"}, 2, ""},
        {{"gerber", file_, "--layer", "C1", "--bogus", "-o", Out("x.gbr")}, 2, "unknown option '--bogus'"},
        {{"drill", file_, "-o"}, 2, "needs a value"},
    };
    for (const Case& c : cases) {
        const TCliRun r = RunCli(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.Code, c.code) << what << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.says), std::string::npos) << what << "\n" << r.Err;
        if (c.code == 1) {
            EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << what << "\n" << r.Err;
        }
    }
    EXPECT_FALSE(QFile::exists(Out("x.gbr")));
}

} // namespace
} // namespace corvenna
