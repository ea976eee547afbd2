// Writing version 5: exact layout, round trip, what a normal save removes,
// autosave, failed saves, the signature check and the recent-file list.

#include "board_fixture.h"
#include "layout_builder.h"
#include "model/layout_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

using testing::Bytes;
using testing::Describe;

// Reads the whole file into Bytes; a file that cannot be opened gives an empty result, so a
// missing file compares equal to an empty one.
Bytes FileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray a = f.readAll();
    return Bytes(a.begin(), a.end());
}

// ASSERT_TRUE in a void helper only returns from the helper; the failure is still recorded on the
// calling test, which goes on running.
void PutFile(const QString& path, const Bytes& b)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
}

// The second file is written from what was read back, so identical bytes show that the writer is
// deterministic and the reader keeps everything the writer stores.
TEST(LayoutWrite, OwnFileReadsBackIdenticallyAndWritesTheSameBytes)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.lay"));
    const QString second = dir.filePath(QStringLiteral("second.lay"));
    TProject src;
    testing::FillRichProject(src);
    ASSERT_TRUE(WriteLayout(src, first).Ok);

    TProject p;
    const auto r = ReadLayout(p, first);
    ASSERT_TRUE(r.Ok) << r.Reason;
    EXPECT_EQ(r.Version, 5);
    ASSERT_TRUE(WriteLayout(p, second).Ok);
    EXPECT_EQ(FileBytes(first), FileBytes(second));

    ASSERT_EQ(p.BoardCount(), 2);
    EXPECT_EQ(p.CurrentBoard, 0);
    EXPECT_EQ(p.ProjectComment, src.ProjectComment);
    EXPECT_EQ(p.ProjectCompany, "Workshop");
    for (int b = 0; b < 2; ++b) {
        const TBoard& want = *src.Boards[size_t(b)];
        const TBoard& got = *p.Boards[size_t(b)];
        EXPECT_EQ(got.Name, want.Name);
        // Only the TBoardSettings part of each record is compared with ==; the objects are
        // compared on the next line through their Describe text.
        EXPECT_TRUE(static_cast<const TBoardSettings&>(got.Record) == static_cast<const TBoardSettings&>(want.Record));
        EXPECT_EQ(Describe(got.Record.Objects), Describe(want.Record.Objects));
    }
    const ObjektList& l = p.Objects();
    EXPECT_EQ(l[2]->Name, "U1.1");
    EXPECT_EQ(l[0]->Reserved66[3], 9);
    EXPECT_EQ(l[6]->SubObjects.size(), 2u);
    EXPECT_EQ(l[6]->Text, "Hi");
    EXPECT_EQ(p.Boards[1]->Record.TemplateFile1, "template.png");
}

// The expected size adds up to 856 bytes. The first four bytes are the version-5 signature: the
// version number followed by the three fixed bytes that the signature test below also writes.
TEST(LayoutWrite, OneEmptyBoardHasTheDocumentedLength)
{
    TProject p;
    p.NewProject();
    p.ProjectComment = "abc";
    const Bytes b = EncodeLayout(p);
    EXPECT_EQ(b.size(), 4u + 4 + 31 + 499 + 4 + 4 + 303 + 4 + 3);
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{0x05, 0x33, 0xAA, 0xFF}));
}

// Each string is longer than its stored field: the board name is kept at 30 characters, the title
// at 100, the project comment at 1900, and an object's text and name at 255. The round trip goes
// through memory with EncodeLayout and ReadLayoutData, with no file.
TEST(LayoutWrite, LongStringsAreCutToWhatTheFormatHolds)
{
    TProject p;
    p.NewProject();
    p.Current().Name = std::string(40, 'n');
    p.ProjectTitle = std::string(150, 't');
    p.ProjectComment = std::string(2500, 'c');
    p.Objects().push_back(InitTrack(10, LayerC1));
    AddPoint(*p.Objects()[0], {10, -10});
    AddPoint(*p.Objects()[0], {20, -10});
    p.Objects()[0]->Text = std::string(300, 'x');
    p.Objects()[0]->Name = std::string(256, 'y');
    TProject q;
    const Bytes b = EncodeLayout(p);
    ASSERT_TRUE(ReadLayoutData(q, b.data(), b.size(), QStringLiteral("x.lay")).Ok);
    EXPECT_EQ(q.Current().Name, std::string(30, 'n'));
    EXPECT_EQ(q.ProjectTitle, std::string(100, 't'));
    EXPECT_EQ(q.ProjectComment, std::string(1900, 'c'));
    EXPECT_EQ(q.Objects()[0]->Text, std::string(255, 'x'));
    EXPECT_EQ(q.Objects()[0]->Name, std::string(255, 'y'));
}

// A board with a pad inside joined to a pad outside, a routed track to the
// outside pad, a track outside, and a zone with a single point.
void FillBoardWithStrays(TProject& p)
{
    // NewProject gives a fresh project with one board before the strays are added.
    p.NewProject();
    ObjektList& l = p.Objects();
    testing::AddPad(l, 1000, -1000);
    testing::AddPad(l, -5000, 5000);
    testing::Connect(*l[0], *l[1]);
    testing::AddRoutedTrack(l, l[0].get(), l[1].get());
    l.push_back(InitTrack(20, LayerC1));
    AddPoint(*l.back(), {20000, -100});
    AddPoint(*l.back(), {21000, -100});
    l.push_back(InitZone(20, LayerC1));
    AddPoint(*l.back(), {100, -100});
    // Set so that the tests can see a normal save clear Modified and an autosave or a failed save
    // leave it set.
    p.Modified = true;
}

// The autosave runs first because the normal save that follows removes objects from p itself.
TEST(LayoutWrite, NormalSaveDropsWhatLiesOutsideTheBoardAutosaveKeepsIt)
{
    QTemporaryDir dir;
    TProject p;
    FillBoardWithStrays(p);
    const auto a = WriteLayout(p, dir.filePath(QStringLiteral("x.bak")), {.Autosave = true});
    ASSERT_TRUE(a.Ok);
    EXPECT_EQ(p.Objects().size(), 5u);
    EXPECT_TRUE(p.Modified);
    TProject fromBak;
    ASSERT_TRUE(ReadLayout(fromBak, dir.filePath(QStringLiteral("x.bak"))).Ok);
    // Five objects were written to the backup; reading it back leaves four.
    EXPECT_EQ(fromBak.Objects().size(), 4u); // the one-point zone is dropped by the reader

    const auto s = WriteLayout(p, dir.filePath(QStringLiteral("x.lay")));
    ASSERT_TRUE(s.Ok);
    // The three removed are the outside pad, the stray track and the one-point zone; 5 − 3 leaves
    // the inside pad and the routed track.
    EXPECT_EQ(s.ObjectsRemoved, 3);
    EXPECT_FALSE(p.Modified);
    const ObjektList& l = p.Objects();
    ASSERT_EQ(l.size(), 2u);
    // The connection to the removed pad and the route end on it are cleared; the route start stays
    // on the pad that remains.
    EXPECT_TRUE(l[0]->Connections.empty());
    EXPECT_EQ(l[1]->RouteEnd, nullptr);
    EXPECT_EQ(l[1]->RouteStart, l[0].get());
}

// Saving into a directory that does not exist has to fail before anything is changed: the same
// object pointers in the same order, the same shapes, Modified still set and no entry added to the
// history.
TEST(LayoutWrite, FailedSaveLeavesProjectAndOldFileAsTheyWere)
{
    QTemporaryDir dir;
    TProject p;
    FillBoardWithStrays(p);
    std::vector<const TObjekt*> before;
    for (const auto& o : p.Objects())
        before.push_back(o.get());
    // Describe is taken before the save so the shapes can be compared after it; the pointer lists
    // show in addition that no object was removed or replaced.
    const auto shapes = Describe(p.Objects());
    TRecentFiles history;
    const QString bad = dir.filePath(QStringLiteral("missing/x.lay"));
    const auto r = WriteLayout(p, bad, {.History = &history});
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, QStringLiteral("The file \"") + bad + QStringLiteral("\" can not be written."));
    EXPECT_TRUE(p.Modified);
    EXPECT_EQ(Describe(p.Objects()), shapes);
    std::vector<const TObjekt*> after;
    for (const auto& o : p.Objects())
        after.push_back(o.get());
    EXPECT_EQ(after, before);
    EXPECT_EQ(history[0], QString());

    // A directory in place of the file: nothing is written over it.
    const QString target = dir.filePath(QStringLiteral("taken"));
    // Creates a directory at the target path with a file inside it; after the failed write that
    // file must still hold its three bytes.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    PutFile(dir.filePath(QStringLiteral("taken/inside.lay")), {1, 2, 3});
    EXPECT_FALSE(WriteLayout(p, target).Ok);
    EXPECT_EQ(FileBytes(dir.filePath(QStringLiteral("taken/inside.lay"))), (Bytes{1, 2, 3}));
}

// Three pads carry group ids 1, 4 and 7; after the save they carry 1, 2 and 5, so the save
// rewrites the Groups of the board's objects in place.
TEST(LayoutWrite, SaveCompactsGroupIdsOfTheCurrentBoard)
{
    TProject p;
    p.NewProject();
    for (int32_t id : {1, 4, 7}) {
        testing::AddPad(p.Objects(), 100, -100, {id});
    }
    QTemporaryDir dir;
    ASSERT_TRUE(WriteLayout(p, dir.filePath(QStringLiteral("g.lay"))).Ok);
    std::vector<int32_t> ids;
    for (const auto& o : p.Objects())
        ids.push_back(o->Groups.at(0));
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 5}));
}

// Backup paths are refused whatever their case. A path already listed, compared without case,
// returns false and keeps its place. The list holds four entries, newest first, so after five
// different files the first one has dropped out.
TEST(LayoutWrite, RecentFilesSkipBackupsAndDuplicates)
{
    TRecentFiles h;
    EXPECT_TRUE(AddToHistory(h, QStringLiteral("/a/one.lay")));
    EXPECT_FALSE(AddToHistory(h, QStringLiteral("/a/one.bak")));
    EXPECT_FALSE(AddToHistory(h, QStringLiteral("/a/ONE.BAK")));
    EXPECT_TRUE(AddToHistory(h, QStringLiteral("/a/two.lay")));
    EXPECT_FALSE(AddToHistory(h, QStringLiteral("/A/ONE.LAY"))); // already listed: stays where it is
    EXPECT_TRUE(AddToHistory(h, QStringLiteral("/a/three.lay")));
    EXPECT_TRUE(AddToHistory(h, QStringLiteral("/a/four.lay")));
    EXPECT_TRUE(AddToHistory(h, QStringLiteral("/a/five.lay")));
    EXPECT_EQ(h, (TRecentFiles{QStringLiteral("/a/five.lay"), QStringLiteral("/a/four.lay"),
                               QStringLiteral("/a/three.lay"), QStringLiteral("/a/two.lay")}));
    // HistoryCaption takes a zero-based index: index 1 gives the accelerator digit 2 and shows
    // only the file name, not the directory.
    EXPECT_EQ(HistoryCaption(1, h[1]), QStringLiteral("&2 four.lay"));

    QTemporaryDir dir;
    TProject p;
    p.NewProject();
    TRecentFiles saved;
    // Saving under a .bak name succeeds but adds nothing to the history.
    ASSERT_TRUE(WriteLayout(p, dir.filePath(QStringLiteral("x.bak")), {.History = &saved}).Ok);
    EXPECT_EQ(saved[0], QString());
}

// The last extension is replaced by .bak whatever its case ("b.c.LAY" becomes "b.c.bak"). A name
// without an extension gets .bak appended, and a dot in a directory name is ignored. A path that
// is already a backup, or an empty path, gives an empty string.
TEST(LayoutWrite, AutosaveGoesToTheBackupBesideTheFile)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("/a/b.lay"), QStringLiteral("/a/b.bak")},
        {QStringLiteral("/a/b.c.LAY"), QStringLiteral("/a/b.c.bak")},
        {QStringLiteral("/a.d/noext"), QStringLiteral("/a.d/noext.bak")},
        {QStringLiteral("/a/b.BAK"), QString()},
        {QString(), QString()},
    };
    for (const auto& [file, bak] : cases)
        EXPECT_EQ(AutosavePath(file), bak) << file.toStdString();
    EXPECT_EQ(WindowCaption(QString()), QStringLiteral("Corvenna 5.0"));
    EXPECT_EQ(WindowCaption(QStringLiteral("/a/b.lay")), QStringLiteral("Corvenna 5.0 - [/a/b.lay]"));
}

TEST(LayoutWrite, SignatureCheckAcceptsVersionsZeroToFive)
{
    QTemporaryDir dir;
    for (int v = 0; v <= 7; ++v) {
        const QString path = dir.filePath(QStringLiteral("v%1.lay").arg(v));
        PutFile(path, {uint8_t(v), 0x33, 0xAA, 0xFF});
        QString msg;
        // Versions 0 to 5 pass and 6 and 7 are refused; the message names only the file, not its
        // directory.
        EXPECT_EQ(IsLayoutFile(path, &msg), v <= 5) << v;
        if (v > 5) {
            EXPECT_EQ(msg, QStringLiteral("\"v%1.lay\" is not a Corvenna file.").arg(v));
        }
    }
    // A file shorter than the four-byte signature is refused, as is a path that does not exist.
    PutFile(dir.filePath(QStringLiteral("short.lay")), {5, 0x33, 0xAA});
    EXPECT_FALSE(IsLayoutFile(dir.filePath(QStringLiteral("short.lay"))));
    EXPECT_FALSE(IsLayoutFile(dir.filePath(QStringLiteral("absent.lay"))));
}

} // namespace
} // namespace corvenna
