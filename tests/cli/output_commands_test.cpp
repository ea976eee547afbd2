// corvenna-cli gerber, drill, drills, contour and fab, run as the built program.

#include "cli/cli_runner.h"
#include "model/layout_file.h"
#include "output/excellon.h"
#include "output/fab.h"
#include "output/gerber_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace corvenna {
namespace {

// Reads a whole file as bytes in a std::string; an unopenable file yields a marker that does not
// match real output.
std::string Slurp(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<missing>");
}

// Builds a track of the given width on the given layer through the points in order.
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
    // Builds a two-board project, writes it with EncodeLayout and reads it back into project_, so
    // expected outputs are computed from the same loaded data the CLI reads.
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
        // SaveBoardState stores the working size into board 0's record; the objects are then added
        // to that record directly.
        p.SaveBoardState();
        TPlatine& r = p.Boards[0]->Record;
        r.Objects.push_back(Track(50, LayerC1, {{500, -1000}, {1500, -1000}}));
        r.Objects.push_back(Track(50, LayerC2, {{500, -500}, {1500, -500}}));
        r.Objects.push_back(InitPad(TPunkt{2000, -1000}, LayerC1, ShapeRound, 40, 80));
        r.Objects.push_back(InitSmdPad(TPunkt{1000, -1500}, 200, LayerC1, 100));
        // The outline track on LayerO runs from (0,0) to (3000,0) to (3000,-2000); the contour
        // test below expects exactly this path.
        r.Objects.push_back(Track(20, LayerO, {{0, 0}, {3000, 0}, {3000, -2000}}));
        file_ = dir_.filePath("board.lay");
        const auto bytes = EncodeLayout(p);
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        f.close();
        ASSERT_TRUE(ReadLayout(project_, file_).Ok);
        // Checks the height set through View survived the write and read.
        ASSERT_EQ(Board(0).BoardHeight, 2000);
    }

    // Board record i of the loaded project, the input for computing expected outputs in-process.
    TPlatine& Board(int i) { return project_.Boards[size_t(i)]->Record; }

    // A one-board project of 30 x 20 mm with the given objects, as a file.
    QString WriteProject(const char* name, ObjektList objects)
    {
        TProject p;
        p.NewBoard("Only");
        p.SwitchBoard(0);
        p.View.BoardWidth = 3000;
        p.View.BoardHeight = 2000;
        p.SaveBoardState();
        p.Boards[0]->Record.Objects = std::move(objects);
        const QString path = dir_.filePath(name);
        QFile f(path);
        const auto bytes = EncodeLayout(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    // Path for an output file inside the test's temporary folder.
    QString Out(const char* name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
    QString file_;
    // The project as read back from file_, used by every test of this fixture.
    TProject project_;
};

// Each CLI run is compared with PlotteGerberfile called in-process with the options the flags
// should produce.
TEST_F(OutputCommands, GerberMatchesTheExportWithTheDialogDefaults)
{
    TCliRun r = RunCli({"gerber", file_, "--layer", "C2", "-o", Out("c2.gbr")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    std::string expected;
    PlotteGerberfile(Board(0), Board(0).Objects, DefaultGerberOptions(TGerberLayer::C2), {}, &expected);
    EXPECT_EQ(Slurp(Out("c2.gbr")), expected); // mirrored, as the dialog proposes for C2

    // Flags map onto option fields: --pad-offset 0.5 sets LAOffset, --no-smd clears SMDPads,
    // --outline sets Umriss and --lang de sets Sprache to 0.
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
    // The expected text must hold this layer-name line, so the comparison is not between two
    // outputs that both lack it.
    EXPECT_NE(expected.find("%LNLOETSTOP1*%"), std::string::npos);

    // --x2 sets Conformant and turns off the mirroring the C2 defaults carry; --board 1 plots the
    // second board's single track.
    r = RunCli({"gerber", file_, "--layer", "C2", "--x2", "--board", "1", "-o", Out("x2.gbr")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    o = DefaultGerberOptions(TGerberLayer::C2);
    o.Conformant = true;
    o.Spiegeln = false; // a fab reads every layer from the top
    PlotteGerberfile(Board(1), Board(1).Objects, o, {}, &expected);
    EXPECT_EQ(Slurp(Out("x2.gbr")), expected);

    r = RunCli({"gerber", file_, "--layer", "C1", "--mark", "-o", Out("c1.gbr")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    // --mark must add this aperture definition line to the C1 output.
    EXPECT_NE(Slurp(Out("c1.gbr")).find("%ADD12C, 0.30*%"), std::string::npos);

    // Layer names in any case.
    for (const char* layer : {"c1", "Mask2", "paste1"}) {
        r = RunCli({"gerber", file_, "--layer", layer, "-o", Out("lower.gbr")});
        ASSERT_EQ(r.Code, 0) << layer << ": " << r.Err;
        r = RunCli({"gerber", file_, "--layer", QString(layer).toUpper(), "-o", Out("upper.gbr")});
        EXPECT_EQ(Slurp(Out("lower.gbr")), Slurp(Out("upper.gbr"))) << layer;
    }
}

// Covers writing to standard output, to character devices, to a FIFO and through a symlink.
TEST_F(OutputCommands, StandardOutputDevicesPipesAndLinks)
{
    // "-" gives the very bytes the file gets, in every command that writes one file.
    const std::vector<QStringList> commands{
        {"gerber", file_, "--layer", "C2", "--x2", "-o"},
        {"drill", file_, "--mm", "-o"},
        {"contour", file_, "-o"},
        {"isolate", file_, "--layer", "C1", "-o"},
        {"convert", file_},
    };
    for (const QStringList& c : commands) {
        const std::string what = c.join(' ').toStdString();
        // Each command first writes a real file, then writes to "-", and the bytes on standard
        // output must equal that file.
        TCliRun r = RunCli(QStringList(c) << Out("file.out"));
        ASSERT_EQ(r.Code, 0) << what << "\n" << r.Err;
        r = RunCli(QStringList(c) << "-");
        ASSERT_EQ(r.Code, 0) << what << "\n" << r.Err;
        EXPECT_EQ(r.Out, Slurp(Out("file.out"))) << what;
        EXPECT_FALSE(r.Out.empty()) << what;
        // A full standard output is a failure, not a success.
        r = RunCli(QStringList(c) << "-", "/dev/full");
        EXPECT_EQ(r.Code, 1) << what;
        EXPECT_NE(r.Err.find("standard output"), std::string::npos) << what << "\n" << r.Err;
    }

    // So is a full standard output for the commands that print their result.
    for (const QStringList& args : {QStringList{"drills", file_}, QStringList{"info", file_}}) {
        const TCliRun r = RunCli(args, "/dev/full");
        EXPECT_EQ(r.Code, 1) << args.join(' ').toStdString();
        EXPECT_NE(r.Err.find("can not write to standard output"), std::string::npos) << r.Err;
    }

    // A device is written into, never replaced, and its errors are reported.
    struct stat before {}, after {};
    ASSERT_EQ(::stat("/dev/full", &before), 0);
    for (const QStringList& args : {QStringList{"gerber", file_, "--layer", "C1", "-o", "/dev/full"},
                                    QStringList{"convert", file_, "/dev/full"}}) {
        const TCliRun r = RunCli(args);
        EXPECT_EQ(r.Code, 1) << args.join(' ').toStdString();
        // Exactly one newline means the failure is reported in one line.
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        ASSERT_EQ(::stat("/dev/full", &after), 0);
        EXPECT_TRUE(S_ISCHR(after.st_mode));
        EXPECT_EQ(after.st_rdev, before.st_rdev);
    }
    // /dev/null takes every write, so the same route through a device succeeds there.
    EXPECT_EQ(RunCli({"drill", file_, "-o", "/dev/null"}).Code, 0);

    // A FIFO: the reader gets the whole file and the FIFO stays one.
    const QByteArray fifo = QFile::encodeName(Out("pipe"));
    // Opening a FIFO for reading blocks until a writer opens it.
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    std::string received;
    // The reader runs on its own thread, since the CLI's open and write would block without a
    // reader and the reader's open would block without a writer.
    std::thread reader([&] {
        QFile f(QString::fromLocal8Bit(fifo));
        if (f.open(QIODevice::ReadOnly))
            received = f.readAll().toStdString();
    });
    // RunCli returns once the program exits, after it has written the whole file into the pipe.
    const TCliRun r = RunCli({"gerber", file_, "--layer", "C1", "-o", Out("pipe")});
    // Should the program not have opened the FIFO, release the reader.
    if (const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK); fd >= 0)
        ::close(fd);
    // Joining before the checks makes sure received is complete.
    reader.join();
    EXPECT_EQ(r.Code, 0) << r.Err;
    std::string expected;
    PlotteGerberfile(Board(0), Board(0).Objects, DefaultGerberOptions(TGerberLayer::C1), {}, &expected);
    EXPECT_EQ(received, expected);
    // The path must still be a FIFO afterwards, not a regular file put in its place.
    ASSERT_EQ(::stat(fifo.constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));

    // A symlink to a regular file: the file gets the bytes, the link stays.
    ASSERT_TRUE(QFile(Out("target.gbr")).open(QIODevice::WriteOnly));
    // QFile::link makes link.gbr a symbolic link pointing at target.gbr.
    ASSERT_TRUE(QFile::link(Out("target.gbr"), Out("link.gbr")));
    ASSERT_EQ(RunCli({"gerber", file_, "--layer", "C1", "-o", Out("link.gbr")}).Code, 0);
    EXPECT_TRUE(QFileInfo(Out("link.gbr")).isSymLink());
    EXPECT_EQ(Slurp(Out("target.gbr")), expected);
}

// Selection indexes follow the order objects are pushed; the numbers in the trailing comments are
// those indexes.
TEST_F(OutputCommands, SelectionChoosesObjectsForContourAndIsolation)
{
    ObjektList objects;
    objects.push_back(Track(20, LayerO, {{0, 0}, {3000, 0}}));          // 0, group 4
    objects.push_back(Track(20, LayerO, {{0, -2000}, {3000, -2000}}));  // 1, group 4
    objects.push_back(Track(20, LayerO, {{0, 0}, {0, -2000}}));         // 2
    auto text = InitText(TPunkt{1000, -1000}, "I", false, false, LayerC1, 1, 1, 200, 0); // 3, group 9
    text->SubObjects.push_back(Track(30, LayerC1, {{1000, -1000}, {1000, -1200}}));
    objects.push_back(std::move(text));
    objects.push_back(Track(50, LayerC1, {{2000, -500}, {2500, -500}})); // 4
    AddGroupId(*objects[0], 4);
    AddGroupId(*objects[1], 4);
    AddGroupId(*objects[3], 9);
    const QString file = WriteProject("select.lay", std::move(objects));

    // Inserts the file after the command name and sends the result to standard output, so each run
    // returns its output as a string.
    auto run = [&](QStringList args) {
        args.insert(1, file);
        const TCliRun r = RunCli(args << "-o" << "-");
        EXPECT_EQ(r.Code, 0) << args.join(' ').toStdString() << "\n" << r.Err;
        return r.Out;
    };
    // Group ids are those info shows: as the editor holds them after opening.
    const QJsonArray listed = QJsonDocument::fromJson(QByteArray::fromStdString(RunCli({"info", file}).Out))
                                  .object()["boards"].toArray()[0].toObject()["objects"].toArray();
    const QString outlineGroup = QString::number(listed[0].toObject()["Groups"].toArray()[0].toInt());
    const QString textGroup = QString::number(listed[3].toObject()["Groups"].toArray()[0].toInt());
    // Distinct ids are needed, or the group selections below could not be told apart.
    ASSERT_NE(outlineGroup, textGroup);
    // Outline milling: the group of a selected object comes with it.
    const std::string all = run({"contour", "--selected"});
    // Selecting object 0 also brings object 1, its group-4 partner; hence the same output as
    // selecting the group or both objects, and a different one for object 2.
    const std::string top = run({"contour", "--selected", "--select", "0"});
    EXPECT_NE(top, all);
    EXPECT_EQ(top, run({"contour", "--selected", "--select-group", outlineGroup}));
    EXPECT_EQ(top, run({"contour", "--selected", "--select", "1,0"}));
    EXPECT_NE(run({"contour", "--selected", "--select", "2"}), top);
    // Objects 0 and 2 bring in all three outline tracks, which must equal the run without
    // --select.
    EXPECT_EQ(all, run({"contour", "--selected", "--select", "0,2"}));
    // Isolation: only the selected text is milled along its strokes.
    const std::string outlined = run({"isolate", "--layer", "C1", "--marked-text", "single"});
    // Selecting track 4, which is not text, gives the same output as selecting nothing.
    EXPECT_EQ(outlined, run({"isolate", "--layer", "C1", "--marked-text", "single", "--select", "4"}));
    const std::string single = run({"isolate", "--layer", "C1", "--marked-text", "single", "--select", "3"});
    EXPECT_NE(single, outlined);
    EXPECT_EQ(single, run({"isolate", "--layer", "C1", "--marked-text", "single", "--select-group", textGroup}));

    struct Case {
        QStringList Args;
        int Code;
        const char* Says;
    };
    // A missing object and an empty group fail with exit 1; an unparsable index list is a usage
    // error with exit 2; neither may print to standard output.
    for (const auto& [args, code, says] : std::vector<Case>{
             {{"contour", file, "--selected", "--select", "5", "-o", "-"}, 1, "object 5 does not exist"},
             {{"contour", file, "--selected", "--select", "1,x", "-o", "-"}, 2, "--select takes"},
             {{"contour", file, "--selected", "--select-group", "99", "-o", "-"}, 1, "no object"},
         }) {
        const TCliRun r = RunCli(args);
        EXPECT_EQ(r.Code, code) << says;
        EXPECT_NE(r.Err.find(says), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty());
    }
}

TEST_F(OutputCommands, DrillDrillsAndContour)
{
    TCliRun r = RunCli({"drill", file_, "--mm", "--side2", "--no-leading-zeros", "-o", Out("d.drl")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    TDrillOptions d;
    d.Millimetres = d.Side2 = d.DeleteLeadingZeros = true;
    // --mm, --side2 and --no-leading-zeros map to Millimetres, Side2 and DeleteLeadingZeros, and
    // the file must equal ExcellonText with those options.
    EXPECT_EQ(Slurp(Out("d.drl")), ExcellonText(Board(0), Board(0).Objects, d));

    r = RunCli({"drills", file_, "--mil"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    // Of the board's pads only the one made with InitPad counts here, so the listing shows a
    // single hole and a total of one.
    EXPECT_EQ(r.Out, "   1 x   31 mil\n----------------\n   1 Bohrungen\n");

    // With --holes none only the outline is plotted: the expected moves map (x, y) to (0.4x,
    // 0.4(y+2000)), so (0,0), (3000,0), (3000,-2000) become 0,800, 1200,800 and 1200,0.
    r = RunCli({"contour", file_, "--holes", "none", "-o", Out("c.plt")});
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(Slurp(Out("c.plt")), "IN;\r\nPT0;\r\nPU;\r\nPA0,800;\r\nPD;\r\nPA1200,800;\r\nPA1200,0;\r\nPU;\r\n");
}

TEST_F(OutputCommands, FabWritesThePackage)
{
    // The folder and its parent do not exist yet; the command must create both.
    const QString folder = Out("fab/new");
    TCliRun r = RunCli({"fab", file_, "-o", folder});
    ASSERT_EQ(r.Code, 0) << r.Err;
    // FabPackage with default options gives the expected name and bytes of every file.
    const auto files = FabPackage(Board(0), Board(0).Objects, TFabOptions{});
    std::string listed;
    for (const auto& f : files) {
        const QString path = QDir(folder).filePath(QString::fromStdString(f.Name));
        EXPECT_EQ(Slurp(path), f.Bytes) << f.Name;
        // Standard output must list each written path, one per line, in package order.
        listed += path.toStdString() + "\n";
    }
    EXPECT_EQ(r.Out, listed);
    // The folder may hold no files beyond the package.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), qsizetype(files.size()));
}

TEST_F(OutputCommands, ErrorsAreOneLineWithTheRightExitCode)
{
    // A plain file named file makes file/sub impossible to create as a folder, for the fab case.
    QFile blocker(Out("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        QStringList args;
        int code;
        const char* says;
    };
    // Exit 1 covers failures while working, exit 2 refused command lines; an empty message matches
    // any error text, since find("") returns 0.
    const std::vector<Case> cases{
        {{"gerber", file_, "--layer", "C7", "-o", Out("x.gbr")}, 1, "unknown layer 'C7'"},
        {{"gerber", file_, "--layer", "C1", "-o", Out("missing/x.gbr")}, 1, "can not write"},
        {{"gerber", file_, "--layer", "C1", "--board", "2", "-o", Out("x.gbr")}, 1, "board index 2 is out of range"},
        {{"gerber", file_, "--layer", "MASK1", "--pad-offset", "12", "-o", Out("x.gbr")}, 2, "--pad-offset"},
        {{"gerber", file_, "--layer", "C1", "--lang", "it", "-o", Out("x.gbr")}, 1, "unknown language"},
        {{"gerber", dir_.filePath("none.lay"), "--layer", "C1", "-o", Out("x.gbr")}, 1, ""},
        {{"drill", file_, "--board", "-1", "-o", Out("x.drl")}, 2, "--board takes a board index"},
        {{"drills", file_, "--board", "5"}, 1, "out of range"},
        {{"contour", file_, "--board", "1", "-o", Out("x.plt")}, 1, "No elements for the PCB outline available."},
        {{"fab", file_, "-o", Out("file/sub")}, 1, "can not create the folder"},
        {{"gerber", file_, "--layer", "C1"}, 2, ""},
        {{"gerber", file_, "--layer", "C1", "--bogus", "-o", Out("x.gbr")}, 2, "unknown option '--bogus'"},
        {{"drill", file_, "-o"}, 2, "needs a value"},
        // options that mean nothing in the chosen setting
        {{"gerber", file_, "--layer", "C1", "--no-pads", "-o", Out("x.gbr")}, 2, "--no-pads means nothing for layer C1"},
        {{"gerber", file_, "--layer", "c2", "--pad-offset", "0.2", "-o", Out("x.gbr")}, 2, "--pad-offset"},
        {{"gerber", file_, "--layer", "PASTE1", "--others-offset", "0.2", "-o", Out("x.gbr")}, 2, "solder masks only"},
        {{"gerber", file_, "--layer", "MASK1", "--punch", "-o", Out("x.gbr")}, 2, "copper layers only"},
        {{"gerber", file_, "--layer", "S1", "--invert", "-o", Out("x.gbr")}, 2, "--invert"},
        {{"gerber", file_, "--layer", "O", "--smd-offset", "0.1", "-o", Out("x.gbr")}, 2, "--smd-offset"},
        {{"isolate", file_, "--layer", "C1", "--own-layers", "-o", Out("x.plt")}, 2, "--drill one"},
        {{"isolate", file_, "--layer", "C1", "--drill", "one", "--pen2", "-o", Out("x.plt")}, 2, "--drill mill"},
        {{"isolate", file_, "--layer", "C1", "--drill", "each", "-o", "-"}, 2, "beside OUT"},
        {{"isolate", file_, "--layer", "C1", "--select", "0", "-o", Out("x.plt")}, 2, "--marked-text"},
        {{"contour", file_, "--select-group", "1", "-o", Out("x.plt")}, 2, "--selected"},
        {{"fab", file_, "-o", "-"}, 2, "takes a folder"},
    };
    for (const Case& c : cases) {
        const TCliRun r = RunCli(c.args);
        const std::string what = c.args.join(' ').toStdString();
        EXPECT_EQ(r.Code, c.code) << what << "\n" << r.Err;
        EXPECT_NE(r.Err.find(c.says), std::string::npos) << what << "\n" << r.Err;
        // Failures with exit 1 must take exactly one line of error text.
        if (c.code == 1) {
            EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << what << "\n" << r.Err;
        }
    }
    // None of the failing runs may have left its output file behind.
    EXPECT_FALSE(QFile::exists(Out("x.gbr")));
    EXPECT_FALSE(QFile::exists(Out("x.plt")));
}

} // namespace
} // namespace corvenna
