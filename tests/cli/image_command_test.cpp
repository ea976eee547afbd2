// corvenna-cli image, run as the built program.

#include "cli/cli_runner.h"
#include "model/layout_file.h"
#include "view/image_test_board.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

using namespace imagetest;

// Board 0 is the test board (100 x 60 mm); board 1, 50 x 50 mm, holds one
// C2 track only.
class ImageCommand : public ::testing::Test {
protected:
    // Board 1 is set up first. View is changed after each SwitchBoard and stored with
    // SaveBoardState before the next switch, so board 1 keeps 50 x 50 mm while board 0 gets 100 x
    // 60 mm.
    void SetUp() override
    {
        TProject p;
        p.NewBoard("Main");
        p.NewBoard("Second");
        p.SwitchBoard(1);
        p.View.BoardWidth = 5000;
        p.View.BoardHeight = 5000;
        p.SaveBoardState();
        // This 4 mm wide C2 track runs along y 25 mm, through the centre that board 1's image is
        // checked at.
        p.Boards[1]->Record.Objects.push_back(Track(LayerC2, 400, {0, -2500}, {5000, -2500}));
        p.SwitchBoard(0);
        p.View.BoardWidth = 10000;
        p.View.BoardHeight = 6000;
        p.View.ActiveLayer = LayerC1;
        p.SaveBoardState();
        p.Boards[0]->Record.Objects = Board();
        file_ = dir_.filePath("board.lay");
        Write(p);
    }

    void Write(TProject& p)
    {
        const auto bytes = EncodeLayout(p);
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }

    // Prepends "image" and the board file. stdoutFile sends standard output to a file, which keeps
    // binary image data out of the text captured in Out.
    TCliRun Image(QStringList extra, const QString& stdoutFile = {})
    {
        return RunCli(QStringList{"image", file_} + extra, stdoutFile);
    }

    QImage Read(const QString& path) { return QImage(path); }

    QTemporaryDir dir_;
    QString file_;
};

TEST_F(ImageCommand, FormatFollowsTheExtension)
{
    struct Case {
        const char* name;
        const char* magic;
        bool raster;
    };
    // The extension alone picks the format, upper case included ("b.JPG"). magic is how each file
    // must start, and raster says whether pixels are checked.
    const Case cases[] = {
        {"b.png", "\x89PNG", true}, {"b.bmp", "BM", true},    {"b.gif", "GIF89a", true}, {"b.JPG", "\xFF\xD8\xFF", true},
        {"b.svg", "<?xml", false},  {"b.pdf", "%PDF", false}, {"b.emf", "\x01\0\0\0", false},
    };
    for (const Case& c : cases) {
        const QString out = dir_.filePath(c.name);
        // EMF runs without --dpi, since the failure table shows --dpi refused for an .emf output.
        const QStringList dpi = QString(c.name).endsWith("emf") ? QStringList{} : QStringList{"--dpi", "100"};
        const TCliRun r = Image(QStringList{"-o", out} + dpi);
        ASSERT_EQ(r.Code, 0) << c.name << ": " << r.Err;
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray bytes = f.readAll();
        // The EMF magic holds NUL bytes, so strlen would stop after one byte; its length, 4, is
        // given instead.
        const QByteArray magic(c.magic, qsizetype(std::string_view(c.name).ends_with("emf") ? 4 : std::strlen(c.magic)));
        EXPECT_TRUE(bytes.startsWith(magic)) << c.name;
        if (c.raster) {
            const QImage image = QImage::fromData(bytes);
            // 100 x 60 mm at 100 dpi is 100 / 25.4 * 100 = 393.7 by 236.2 pixels, which become 394
            // x 236.
            ASSERT_EQ(image.size(), QSize(394, 236)) << c.name;
            // At takes millimetres: (50, 30) lies on the C1 track and (50, 45) on bare board, per
            // the positions given in the photo test.
            EXPECT_TRUE(Near(At(image, 50, 30), Copper(), 40)) << c.name;
            EXPECT_TRUE(Near(At(image, 50, 45), Background(), 40)) << c.name;
        }
    }
}

TEST_F(ImageCommand, StandardOutputBoardLayersAndBlackWhite)
{
    const QString piped = dir_.filePath("stdout.bin");
    // With "-o -" and --format gif, the image goes to standard output, which is redirected into
    // piped. QImage then finds the format from the data itself.
    TCliRun r = Image({"-o", "-", "--dpi", "100", "--format", "gif"}, piped);
    ASSERT_EQ(r.Code, 0) << r.Err;
    QImage image = Read(piped);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(At(image, 50, 30), Copper());

    // Without --format standard output gets PNG.
    r = Image({"-o", "-", "--dpi", "100"}, piped);
    ASSERT_EQ(r.Code, 0) << r.Err;
    QFile f(piped);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("\x89PNG"));

    const QString out = dir_.filePath("x.png");
    // The layer list is read regardless of case. Without C1, the track spot shows background,
    // while the silkscreen at (25, 10) still draws.
    r = Image({"-o", out, "--dpi", "100", "--layers", "s1,O"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    image = Read(out);
    EXPECT_EQ(At(image, 50, 30), Background());
    EXPECT_EQ(At(image, 25, 10), Silk());

    // 50 mm at 127 dpi is 50 / 25.4 * 127 = 250 pixels, and pixel 125 is 25 mm, on the C2 track.
    r = Image({"-o", out, "--dpi", "127", "--board", "1"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    image = Read(out);
    EXPECT_EQ(image.size(), QSize(250, 250));
    EXPECT_EQ(QColor(image.pixel(125, 125)), DefaultScheme().Layer(LayerC2));

    const QString bmp = dir_.filePath("bw.bmp");
    r = Image({"-o", bmp, "--dpi", "100", "--bw"});
    ASSERT_EQ(r.Code, 0) << r.Err;
    image = Read(bmp);
    EXPECT_EQ(image.depth(), 1);
    EXPECT_EQ(At(image, 50, 30), QColor(Qt::black));
    EXPECT_EQ(At(image, 50, 45), QColor(Qt::white));
}

TEST_F(ImageCommand, PhotoFromTheTopAndFromBelow)
{
    // The C1 track runs x 10..90 mm at y 30 mm, the S1 silkscreen x 10..40 mm at y 10 mm.
    struct Case {
        QStringList options;
        double silkX;   // where the silkscreen shows, mirrored from below
        QColor silk;
    };
    // Seen from below, the image is mirrored, so silkscreen at x 20 mm shows at 80. The point 100
    // - silkX, on the same row, must show the plain board colour.
    const Case cases[] = {
        {{"--photo", "top"}, 20, QColor(220, 220, 220)},
        {{"--photo", "top", "--no-silkscreen"}, 20, QColor(22, 117, 22)},
        {{"--photo", "bottom", "--see-through"}, 80, QColor(22, 117 & 155, 22)},
    };
    for (const Case& c : cases) {
        const QString out = dir_.filePath("photo.png");
        const TCliRun r = Image(QStringList{"-o", out, "--dpi", "100"} + c.options);
        ASSERT_EQ(r.Code, 0) << r.Err;
        const QImage image = Read(out);
        const bool below = c.options.contains("bottom");
        const QString what = c.options.join(' ');
        // The track spans x 10..90 mm, symmetric about 50, so (50, 30) lies on it from either
        // side.
        EXPECT_EQ(At(image, 50, 30).name(), (below ? QColor(22, 117 & 155, 22) : QColor(0, 190, 0)).name())
            << what.toStdString();
        EXPECT_EQ(At(image, c.silkX, 10).name(), c.silk.name()) << what.toStdString();
        EXPECT_EQ(At(image, 100 - c.silkX, 10).name(), QColor(22, 117, 22).name()) << what.toStdString();
    }
}

// The board names its side 1 template by a name relative to the layout
// file: a scan of 200 x 100 pixels at 254 dpi (20 x 10 mm) 50 mm right of
// and 40 mm below the corner, its black in the template colour.
TEST_F(ImageCommand, TemplateNamedByTheBoardIsDrawnWhenItsFileIsThere)
{
    // fill(0) picks colour-table entry 0, black, so the whole scan is black and draws in the
    // template colour.
    QImage scan(200, 100, QImage::Format_Mono);
    scan.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    scan.fill(0);
    ASSERT_TRUE(scan.save(dir_.filePath("scan.png")));
    TProject p;
    p.NewBoard("Main");
    p.View.BoardWidth = 10000;
    p.View.BoardHeight = 6000;
    p.View.ActiveLayer = LayerC1;
    p.View.TemplateShown1 = 1;
    // The name is relative to the layout file: scan.png was saved in dir_, next to board.lay.
    p.View.TemplateFile1 = "scan.png";
    p.View.TemplateDpi1 = 254;
    // At 254 dpi one pixel is 0.1 mm, so the 200 x 100 pixel scan covers image pixels 500..699 by
    // 400..499. The checks below probe its corners and just outside them.
    p.View.TemplateOffsetX1 = 500;
    p.View.TemplateOffsetY1 = 400;
    // The colour is read with red in the low byte, so 0xFF0000 draws as QColor(0, 0, 255).
    p.View.TemplateColour1 = 0xFF0000; // blue
    p.SaveBoardState();
    p.Boards[0]->Record.Objects = Board();
    Write(p);
    const QString out = dir_.filePath("t.png");
    // The scan is removed at the end of the first pass, so the second pass checks that a missing
    // template file still gives an image, just without the template.
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "file there" : "file gone");
        const TCliRun r = Image({"-o", out, "--dpi", "254"});
        ASSERT_EQ(r.Code, 0) << r.Err;
        const QImage image = Read(out);
        ASSERT_EQ(image.size(), QSize(1000, 600));
        EXPECT_EQ(QColor(image.pixel(500, 400)), present ? QColor(0, 0, 255) : Background());
        EXPECT_EQ(QColor(image.pixel(699, 499)), present ? QColor(0, 0, 255) : Background());
        EXPECT_EQ(QColor(image.pixel(499, 450)), Background());
        EXPECT_EQ(QColor(image.pixel(700, 450)), Background());
        EXPECT_EQ(QColor(image.pixel(600, 500)), Background());
        EXPECT_EQ(At(image, 50, 30), Copper());
        QFile::remove(dir_.filePath("scan.png"));
    }
}

TEST_F(ImageCommand, BadUsageAndFailures)
{
    const QString out = dir_.filePath("never.png");
    struct Case {
        QStringList args;
        int code;
        const char* message;
    };
    // Exit code 2 marks a refused option or combination, and 1 a failure at run time. Board 7 does
    // not exist (its empty message matches any stderr), and the output directory is missing.
    const Case cases[] = {
        {{"-o", out, "--photo", "side"}, 2, "--photo"},
        {{"-o", out, "--photo", "top", "--bw"}, 2, "--bw"},
        {{"-o", out, "--photo", "top", "--layers", "C1"}, 2, "--layers"},
        {{"-o", dir_.filePath("b.emf"), "--photo", "top"}, 2, "--photo"},
        {{"-o", out, "--see-through"}, 2, "--see-through"},
        {{"-o", out, "--dpi", "99"}, 2, "--dpi"},
        {{"-o", out, "--dpi", "601"}, 2, "--dpi"},
        {{"-o", out, "--dpi", "3x"}, 2, "--dpi"},
        {{"-o", dir_.filePath("b.jpg"), "--bw"}, 2, "--bw"},
        {{"-o", dir_.filePath("b.emf"), "--dpi", "300"}, 2, "--dpi"},
        {{"-o", dir_.filePath("b.tiff")}, 2, "--format"},
        {{"-o", out, "--format", "tif"}, 2, "--format"},
        {{"-o", out, "--layers", "C1,Q"}, 2, "--layers"},
        {{"-o", out, "--board", "7"}, 1, ""},
        {{"-o", dir_.filePath("missing/dir/b.png")}, 1, "can not write"},
    };
    for (const Case& c : cases) {
        const TCliRun r = Image(c.args);
        EXPECT_EQ(r.Code, c.code) << c.args.join(' ').toStdString() << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
    }
    // No case, not even one failing at run time, may leave never.png behind.
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(RunCli({"image", dir_.filePath("nope.lay"), "-o", out}).Code, 1);
}

} // namespace
} // namespace corvenna
