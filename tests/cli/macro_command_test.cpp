// Macro files on the command line: written by the macro command, and read by
// the other commands as a board of their own.

#include "cli/cli_runner.h"
#include "model/bounds.h"
#include "model/layout_file.h"
#include "model/macro_file.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

// Fixture that writes one board layout into a temporary folder before each test; both tests run
// the built command line against that file.
class CliMacro : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A board with a grouped footprint (two pads and an outline) and a
        // loose track far from it.
        TProject p;
        p.NewProject();
        ObjektList& l = p.Objects();
        // The two pads lie 254 units apart on one row, so the macro should keep that spacing.
        l.push_back(InitPad(TPunkt{2000, -2000}, LayerC1, ShapeSquare, 40, 90));
        l.push_back(InitPad(TPunkt{2254, -2000}, LayerC1, ShapeRound, 40, 90));
        l.push_back(InitTrack(20, LayerS1));
        AddPoint(*l.back(), {1800, -1800});
        AddPoint(*l.back(), {2454, -1800});
        // Only the first three objects, the pads and the outline track, join group 1; the track
        // pushed next stays ungrouped, which is why the whole-board run counts four objects
        // against three.
        for (size_t i = 0; i < 3; ++i)
            l[i]->Groups = {1};
        l.push_back(InitTrack(50, LayerC1));
        AddPoint(*l.back(), {8000, -5000});
        AddPoint(*l.back(), {9000, -5000});
        layout_ = dir_.filePath(QStringLiteral("board.lay"));
        // ASSERT in SetUp stops the test before its body runs if the board can not be written.
        ASSERT_TRUE(WriteLayout(p, layout_).Ok);
    }
    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    // Holds every file of a test; QTemporaryDir removes the folder and its contents when the
    // fixture is destroyed.
    QTemporaryDir dir_;
    QString layout_;
};

TEST_F(CliMacro, GroupBecomesAMacroThatTheOtherCommandsOpen)
{
    const QString lmk = Path("part.lmk");
    // --selected-group picks group 1 and --line1 sets the macro's comment line, which info later
    // reports as its comment.
    auto r = RunCli({"macro", layout_, "-o", lmk, "--selected-group", "1", "--line1", "Two pins"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    TMacro m;
    ASSERT_TRUE(ReadMacro(lmk, m).Ok);
    ASSERT_EQ(m.Objects.size(), 3u);
    // The pads sat at (2000, -2000) and (2254, -2000) on the board; the macro shifts them by
    // (+-2000, +2000), so the first lands on the origin and the second keeps its 254 offset.
    EXPECT_EQ(PadCentre(*m.Objects[0]), (TPunkt{0, 0}));
    EXPECT_EQ(PadCentre(*m.Objects[1]), (TPunkt{254, 0}));
    EXPECT_EQ(m.Line1, "Two pins");
    // The union of every object's bounds is the size info must report as the macro board's width
    // and height.
    TRect all = ObjectBounds(*m.Objects[0]);
    for (const auto& o : m.Objects)
        all = all.United(ObjectBounds(*o));

    r = RunCli({"info", lmk});
    ASSERT_EQ(r.Code, 0) << r.Err;
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).object();
    EXPECT_EQ(root["version"].toInt(), 5);
    EXPECT_EQ(root["comment"].toString(), QStringLiteral("Two pins"));
    const QJsonArray boards = root["boards"].toArray();
    ASSERT_EQ(boards.size(), 1);
    const QJsonObject board = boards[0].toObject();
    // Read as a project, the macro shows one board, named after the file's base name.
    EXPECT_EQ(board["name"].toString(), QStringLiteral("part"));
    EXPECT_EQ(board["record"].toObject()["BoardWidth"].toInt(), all.Right - all.Left);
    EXPECT_EQ(board["record"].toObject()["BoardHeight"].toInt(), all.Bottom - all.Top);
    EXPECT_EQ(board["objects"].toArray().size(), 3);

    // drc must print a JSON array; its entries are not checked here.
    r = RunCli({"drc", lmk});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_TRUE(QJsonDocument::fromJson(QByteArray::fromStdString(r.Out)).isArray()) << r.Out;

    r = RunCli({"gerber", lmk, "--layer", "C1", "-o", Path("part.gbr")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_GT(QFile(Path("part.gbr")).size(), 0);

    r = RunCli({"image", lmk, "-o", Path("part.png"), "--dpi", "254"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    const QImage png(Path("part.png"));
    EXPECT_FALSE(png.isNull());
}

TEST_F(CliMacro, WholeBoardAndRefusals)
{
    // Without --selected-group the whole board goes into the macro: the three grouped objects plus
    // the loose track give four.
    auto r = RunCli({"macro", layout_, "-o", Path("all.lmk")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    TMacro m;
    ASSERT_TRUE(ReadMacro(Path("all.lmk"), m).Ok);
    EXPECT_EQ(m.Objects.size(), 4u);

    // No object carries group 7, so the command fails with exit 1 and must not leave an output
    // file behind.
    r = RunCli({"macro", layout_, "-o", Path("none.lmk"), "--selected-group", "7"});
    EXPECT_EQ(r.Code, 1);
    EXPECT_FALSE(QFile::exists(Path("none.lmk")));
    // Leaving out -o is a usage error, which exits with 2 rather than 1.
    EXPECT_EQ(RunCli({"macro", layout_}).Code, 2);

    // A damaged macro: one line, exit 1, for every command that reads one.
    {
        // The braces close the QFile before the commands read it, so the bytes are on disk.
        QFile bad(Path("bad.lmk"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("\x05\x33\xAA\xFF\x02\x00\x00\x00", 8);
    }
    const QString bad = Path("bad.lmk");
    // Every command that reads a macro, macro itself included.
    const std::vector<QStringList> commands = {
        {"info", bad},
        {"drc", bad},
        {"gerber", bad, "--layer", "C1", "-o", Path("bad.gbr")},
        {"image", bad, "-o", Path("bad.png")},
        {"macro", bad, "-o", Path("again.lmk")},
    };
    for (const QStringList& c : commands) {
        SCOPED_TRACE(c.join(' ').toStdString());
        r = RunCli(c);
        EXPECT_EQ(r.Code, 1);
        EXPECT_TRUE(r.Out.empty());
        // One line of ours (Qt may add its own notes about the environment).
        const size_t at = r.Err.find("corvenna-cli: ");
        ASSERT_NE(at, std::string::npos) << r.Err;
        // The line runs from the prefix to the next newline; if there is none, find returns npos
        // and substr stops at the end of the string.
        const std::string line = r.Err.substr(at, r.Err.find('\n', at) - at);
        EXPECT_NE(line.find("bad.lmk"), std::string::npos);
        // A second prefix after the first would mean two lines of the program's own.
        EXPECT_EQ(r.Err.find("corvenna-cli: ", at + 1), std::string::npos) << r.Err;
    }
}

} // namespace
} // namespace corvenna
