// Files are sized up before they are read: a file that is no layout, or far
// too large to be one, is refused before its bulk is read, nothing follows a
// layout's end, and only a regular file is opened. Large files are sparse
// (truncate), so the tests write next to nothing.

#include "layout_builder.h"
#include "model/layout_file.h"
#include "model/macro_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace corvenna {
namespace {

using testing::Bytes;

constexpr off_t GiB = off_t(1) << 30;

// path holds bytes, then zeros up to size (a hole, no disk space).
void PutSparse(const QString& path, const Bytes& bytes, off_t size)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    f.close();
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), size), 0);
}

Bytes SoundV5()
{
    TProject p;
    p.NewBoard("B");
    p.Current().Record.Objects.push_back(InitPad(TPunkt{100, -100}, LayerC1, ShapeRound, 20, 50));
    return EncodeLayout(p);
}

TEST(LayoutSize, WhatIsNoLayoutOrTooLargeIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    const Bytes v5 = SoundV5();
    struct Case {
        const char* Name;
        Bytes Head;
        off_t Size;
        bool Foreign;        // "is not a Corvenna file"
        const char* Reason;
    };
    const Case cases[] = {
        // Zeros: before, 8 GB were read into memory (and the allocation failed).
        {"zeros.lay", {}, 8 * GiB, true, "signature"},
        // A sound header, then more than a layout file may hold.
        {"huge.lay", v5, 2 * GiB, false, "too large"},
        // A sound file with a gigabyte of junk behind its end.
        {"junk.lay", v5, GiB - 1, false, "after its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(c.Name);
        PutSparse(path, c.Head, c.Size);
        TProject p;
        p.NewProject();
        const TLayoutReadResult r = ReadLayout(p, path);
        EXPECT_FALSE(r.Ok);
        EXPECT_NE(r.Reason.find(c.Reason), std::string::npos) << r.Reason;
        EXPECT_EQ(r.Message.contains(QStringLiteral("is not a Corvenna file")), c.Foreign)
            << r.Message.toStdString();
        EXPECT_TRUE(p.Objects().empty());
        EXPECT_EQ(IsLayoutFile(path), !c.Foreign);
        QFile::remove(path);
    }
}

// Versions 4 and 5 end with the project comment, whose length they state: a
// byte after it means damage. The old versions end with their last board, and
// their readers always stopped there, so old files keep loading whatever
// follows.
TEST(LayoutSize, OnlyVersionsEndingInTheirCommentRefuseTrailingBytes)
{
    struct Case {
        const char* What;
        Bytes File;
        bool Refused;
    };
    const Case cases[] = {
        {"version 5", SoundV5(), true},
        {"version 4", testing::SampleV4(), true},
        {"version 3", testing::SampleV3(), false},
        {"version 2", testing::SampleOldSingleBoard(2), false},
        {"version 0", testing::SampleOldSingleBoard(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TProject p;
        ASSERT_TRUE(ReadLayoutData(p, c.File.data(), c.File.size(), "a.lay").Ok);
        Bytes longer = c.File;
        longer.push_back(0);
        const TLayoutReadResult r = ReadLayoutData(p, longer.data(), longer.size(), "a.lay");
        EXPECT_EQ(r.Ok, !c.Refused) << r.Reason;
        if (c.Refused) {
            EXPECT_EQ(r.Reason, "the file holds data after its end");
        }
    }
    // The same for macros: a version 5 macro ends with its description lines.
    ObjektList one;
    one.push_back(InitPad(TPunkt{0, 0}, LayerC1, ShapeRound, 20, 50));
    Bytes macro = EncodeMacro("a", one, "b");
    macro.push_back(7);
    TMacro m;
    EXPECT_FALSE(ReadMacroData(macro.data(), macro.size(), "m.lmk", m).Ok);
}

TEST(LayoutSize, OnlyRegularFilesAreOpenedAndNoneWaitsForAWriter)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.lay");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening a pipe without a writer would wait forever: each of these returns at once.
    EXPECT_FALSE(IsLayoutFile(fifo));
    TProject p;
    p.NewProject();
    TLayoutReadResult r = ReadLayout(p, fifo);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Reason, "it is not a regular file");
    const QString macroPipe = dir.filePath("pipe.lmk");
    ASSERT_EQ(::mkfifo(QFile::encodeName(macroPipe).constData(), 0600), 0);
    TMacro m;
    EXPECT_EQ(ReadMacro(macroPipe, m).Reason, "it is not a regular file");
    r = ReadLayout(p, dir.path());
    EXPECT_EQ(r.Reason, "it is not a regular file");
    r = ReadLayout(p, dir.filePath("absent.lay"));
    EXPECT_EQ(r.Reason, "the file does not exist");
}

} // namespace
} // namespace corvenna
