// corvenna-cli net, drc, isolate and route, run as the built program.

#include "cli/cli_runner.h"
#include "check/rubberbands.h"
#include "model/layout_file.h"
#include "view/stroke_font.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvenna {
namespace {

// Adds the points in the given order. A single point gives the one-point track used in
// NetSeesDotsInThePlane.
ObjektPtr Track(int32_t width, uint8_t layer, std::initializer_list<TPunkt> pts)
{
    auto t = InitTrack(width, layer);
    for (TPunkt p : pts)
        AddPoint(*t, p);
    return t;
}

// A 30 x 20 mm board: two pads joined by a track, a third pad with a
// rubberband to the first, and a track 0.20 mm from the joining track.
class CheckCommands : public ::testing::Test {
protected:
    // Objects go into Current().Record.Objects after SaveBoardState. Their order fixes the indices
    // 0 to 4 that the tests pass as --object, --from and --to. The board is encoded to a .lay file
    // in a temporary directory, so each test runs the CLI on its own copy.
    void SetUp() override
    {
        TProject p;
        p.NewBoard("Main");
        p.View.BoardWidth = 3000;
        p.View.BoardHeight = 2000;
        p.View.ActiveLayer = LayerC1;
        p.SaveBoardState();
        ObjektList& l = p.Current().Record.Objects;
        l.push_back(InitPad(TPunkt{500, -1000}, LayerC1, ShapeRound, 40, 80));  // 0
        l.push_back(InitPad(TPunkt{1500, -1000}, LayerC1, ShapeRound, 40, 80)); // 1
        l.push_back(Track(40, LayerC1, {{500, -1000}, {1500, -1000}}));          // 2
        l.push_back(InitPad(TPunkt{2500, -400}, LayerC1, ShapeRound, 40, 80));  // 3
        // BoardWidth 3000 for 30 mm makes a unit 0.01 mm. The centre lines are 55 apart, and
        // taking off half-widths 15 and 20 leaves 20 units, or 0.20 mm, which is below the 0.3 mm
        // that the drc test asks for.
        l.push_back(Track(30, LayerC1, {{600, -1055}, {1400, -1055}}));          // 4
        // Pad 3 touches no copper, so this rubberband is its only link. route --from 0 --to 3
        // depends on it.
        AddRubberband(*l[0], *l[3]);
        file_ = dir_.filePath("board.lay");
        const auto bytes = EncodeLayout(p);
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }

    // QTemporaryDir removes its directory when the fixture is destroyed, and file_ points inside
    // it.
    QTemporaryDir dir_;
    QString file_;
};

TEST_F(CheckCommands, Net)
{
    // The rubberband does not count as copper, so pad 3's net is [3] alone. An index past the end
    // exits with 1, and a missing --object exits with 2.
    auto r = RunCli({"net", file_, "--object", "1"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "[0,1,2]\n");
    EXPECT_EQ(RunCli({"net", file_, "--object", "3"}).Out, "[3]\n");
    r = RunCli({"net", file_, "--object", "9"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("out of range"), std::string::npos);
    EXPECT_EQ(RunCli({"net", file_}).Code, 2);
}

TEST_F(CheckCommands, DrcListsViolationsAndExitsZero)
{
    // With both mask options off, every entry is a clearance entry of type 0 on C1.
    auto r = RunCli({"drc", file_, "--copper", "0.3", "--no-pad-mask", "--no-foreign-mask"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    const QJsonArray list = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).array();
    ASSERT_EQ(list.size(), 3) << r.Out; // the lone track against both pads and the joining track
    for (const auto& v : list) {
        const QJsonObject e = v.toObject();
        EXPECT_EQ(e.value("type").toInt(), 0);
        EXPECT_EQ(e.value("text").toString(), QStringLiteral("Clearance"));
        EXPECT_EQ(e.value("layer").toString(), QStringLiteral("C1"));
        EXPECT_EQ(e.value("area").toArray().size(), 4);
    }
    // Compact: the brackets and one line per violation; --pretty indents the same list.
    EXPECT_EQ(std::count(r.Out.begin(), r.Out.end(), '\n'), 5) << r.Out;
    const auto pretty = RunCli({"drc", file_, "--copper", "0.3", "--no-pad-mask", "--no-foreign-mask", "--pretty"});
    EXPECT_GT(std::count(pretty.Out.begin(), pretty.Out.end(), '\n'), 20);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(pretty.Out)).array(), list);
    r = RunCli({"drc", file_, "--no-copper", "--lang", "de"});
    ASSERT_EQ(r.Code, 0);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).array().size(), 0);
    // A window away from the tracks.
    r = RunCli({"drc", file_, "--copper", "0.3", "--window", "20,1,29,8"});
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).array().size(), 0);
    // A non-numeric --copper value is rejected with exit code 2.
    EXPECT_EQ(RunCli({"drc", file_, "--copper", "x"}).Code, 2);
}

TEST_F(CheckCommands, IsolateWritesTheMainAndDrillFiles)
{
    const QString out = dir_.filePath("iso.plt");
    auto r = RunCli({"isolate", file_, "--layer", "C1", "-o", out, "--width", "0.2", "--drill", "each", "--lang",
                  "de"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The plot file starts with the HP-GL commands IN, PT0 and PU, each ended by CRLF, and it must
    // contain more than three PD commands.
    EXPECT_TRUE(text.startsWith("IN;\r\nPT0;\r\nPU;\r\n"));
    EXPECT_GT(text.count("PD;"), 3);
    // With --drill each, a drill file named BOHR_80.PLT also appears in the output's directory.
    EXPECT_TRUE(QFile::exists(dir_.filePath("BOHR_80.PLT")));
    // This board has no copper on C2, so isolating C2 fails with exit code 1, and so does S1.
    r = RunCli({"isolate", file_, "--layer", "C2", "-o", out});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("no milling-elements"), std::string::npos);
    EXPECT_EQ(RunCli({"isolate", file_, "--layer", "S1", "-o", out}).Code, 1);
}

TEST_F(CheckCommands, RouteWritesTheRoutedLayout)
{
    const QString out = dir_.filePath("routed.lay");
    // The routed track is appended as object 5. Its width of 30 comes from --width 0.3 mm, it
    // records pads 0 and 3 as its ends, and the rubberband on pad 0 is removed.
    auto r = RunCli({"route", file_, "--from", "0", "--to", "3", "-o", out, "--width", "0.3"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    TProject p;
    ASSERT_TRUE(ReadLayout(p, out).Ok);
    const ObjektList& l = p.Objects();
    ASSERT_EQ(l.size(), 6u);
    const TObjekt& t = *l[5];
    EXPECT_TRUE(t.Autorouted);
    EXPECT_EQ(t.Width, 30);
    EXPECT_EQ(t.RouteStart, l[0].get());
    EXPECT_EQ(t.RouteEnd, l[3].get());
    EXPECT_TRUE(l[0]->Connections.empty());
    // Pads 0 and 1 have no rubberband between them, so route refuses the pair.
    r = RunCli({"route", file_, "--from", "0", "--to", "1", "-o", out});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("no rubberband"), std::string::npos);
}

// A route that cannot join the pads on its layer fails and leaves the
// output alone: pads on C1, route on C2.
TEST_F(CheckCommands, RouteWithoutCopperOnTheLayerWritesNothing)
{
    // The output is filled beforehand so the test can show that a failed route leaves an existing
    // file untouched.
    const QString out = dir_.filePath("routed.lay");
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    const auto r = RunCli({"route", file_, "--from", "0", "--to", "3", "-o", out, "--layer", "C2"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("No path found"), std::string::npos) << r.Err;
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier"));
}

// Every long command gives up on --timeout with exit 1 and no output; a
// limit that is not reached changes nothing.
TEST_F(CheckCommands, TimeoutGivesUpCleanly)
{
    const QString out = dir_.filePath("routed.lay");
    const QStringList route{"route", file_, "--from", "0", "--to", "3", "-o", out};
    const QStringList net{"net", file_, "--object", "1"};
    const QStringList drc{"drc", file_};
    for (const QStringList& cmd : {route, net, drc}) {
        // A limit of 0.000001 s is too short for any of the commands, while a limit of 0 is a
        // usage error with exit code 2 and a limit of 60 lets the command succeed.
        auto r = RunCli(cmd + QStringList{"--timeout", "0.000001"});
        EXPECT_EQ(r.Code, 1) << cmd.front().toStdString();
        EXPECT_NE(r.Err.find("gave up after"), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty()) << r.Out;
        EXPECT_EQ(RunCli(cmd + QStringList{"--timeout", "0"}).Code, 2) << cmd.front().toStdString();
        r = RunCli(cmd + QStringList{"--timeout", "60"});
        EXPECT_EQ(r.Code, 0) << r.Err;
    }
    EXPECT_FALSE(QFile::exists(out + ".tmp"));
    // After all the timed runs, the net output is unchanged and no .tmp file is left next to the
    // output.
    EXPECT_EQ(RunCli(net + QStringList{"--timeout", "60"}).Out, "[0,1,2]\n");
}

// The dot of a '.' and a track of one point cut their clearance from the
// plane like any copper: in the neck between two walls they part the plane.
TEST(CheckCommandsPlane, NetSeesDotsInThePlane)
{
    QTemporaryDir dir;
    for (bool text : {false, true}) {
        TProject p;
        p.NewBoard("Main");
        p.View.BoardWidth = 2000;
        p.View.BoardHeight = 2000;
        // Turns on the automatic plane for C1, the layer that the pads and walls are on.
        p.View.AutoMasseOn[LayerC1 - 1] = 1;
        p.SaveBoardState();
        ObjektList& l = p.Current().Record.Objects;
        l.push_back(InitPad(TPunkt{300, -1000}, LayerC1, ShapeRound, 20, 60));
        l.push_back(InitPad(TPunkt{1700, -1000}, LayerC1, ShapeRound, 20, 60));
        // The two walls end 200 units apart around (1000, -1000). Each has width 20 and clearance
        // 40, so only a narrow neck of plane joins the left and right halves.
        l.push_back(Track(20, LayerC1, {{1000, 200}, {1000, -900}}));
        l.push_back(Track(20, LayerC1, {{1000, -1100}, {1000, -2200}}));
        l[2]->Clearance = l[3]->Clearance = 40;
        const QString file = dir.filePath(text ? "text.lay" : "track.lay");
        // Re-encodes the current objects into the same file, so the second net run sees the added
        // dot.
        auto write = [&] {
            const auto bytes = EncodeLayout(p);
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        };
        write();
        EXPECT_EQ(RunCli({"net", file, "--object", "0"}).Out, "[0,1]\n") << "the neck joins the halves";
        if (text) {
            // The '.' is laid out with the stroke font so it gets its drawn geometry. With
            // clearance 40 it must cut the neck just as the 60-wide one-point track does.
            l.push_back(InitText({1000, -1000}, ".", false, false, LayerC1, 1, 1, 300, 0));
            LayoutText(*l.back(), TStrokeContext{LayerC1, 40});
        } else {
            l.push_back(Track(60, LayerC1, {{1000, -1000}, {1000, -1000}}));
        }
        l.back()->Clearance = 40;
        write();
        EXPECT_EQ(RunCli({"net", file, "--object", "0"}).Out, "[0]\n") << (text ? "full stop" : "one-point track");
    }
}

} // namespace
} // namespace corvenna
