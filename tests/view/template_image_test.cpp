// The template scan: where it lies on the board, how a two-colour scan takes
// its colours, and which files are refused.

#include "view/template_image.h"

#include "model/types.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include "gui_app.h"

namespace corvenna {
namespace {

TEST(TemplateImage, PhysicalSizeFromTheBoardCornerMovedByTheOffsets)
{
    // At 600 dpi, 1200 × 600 pixels are 2 × 1 inches, or 5080 × 2540 units, so a unit is 0.01 mm;
    // with no offsets the scan hangs below the board corner, from y −2540 up to 0.
    TTemplateImage t;
    t.Image = QImage(1200, 600, QImage::Format_RGB32);
    t.Dpi = 600;
    EXPECT_EQ(TemplateRect(t), QRectF(0, -2540, 5080, 2540)) << "1200 pixels at 600 dpi are 50.8 mm";
    // Offsets count in 0.1 mm: 100 moves the rectangle 1000 units right and 50 moves it 500 units
    // down, so it spans y −3040 to −500.
    t.OffsetX = 100; // 10 mm right
    t.OffsetY = 50;  // 5 mm down
    EXPECT_EQ(TemplateRect(t), QRectF(1000, -500 - 2540, 5080, 2540));
    // LayerC1 and LayerS1 map to side 1, LayerC2 and LayerS2 to side 2, and the other layers to 0.
    EXPECT_EQ(TemplateSide(LayerC1), 1);
    EXPECT_EQ(TemplateSide(LayerS1), 1);
    EXPECT_EQ(TemplateSide(LayerC2), 2);
    EXPECT_EQ(TemplateSide(LayerS2), 2);
    EXPECT_EQ(TemplateSide(LayerI1), 0);
    EXPECT_EQ(TemplateSide(LayerO), 0);
}

TEST(TemplateImage, TwoColourScanTakesInkAndPaperWhateverItsColourOrder)
{
    EnsureGui();
    // White first, black second: the dark half of the scan is ink.
    QImage scan(20, 10, QImage::Format_Indexed8);
    scan.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    scan.fill(0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            scan.setPixel(x, y, 1);
    TTemplateImage t;
    t.Image = scan;
    t.Dpi = 254; // a pixel is 10 units
    t.Shown = true;
    t.Colour = QColor(0, 255, 0);
    QImage device(40, 20, QImage::Format_RGB32);
    device.fill(Qt::gray);
    QPainter p(&device);
    // At 254 dpi a template pixel is 10 units, and the 0.1 scale turns that into one device pixel,
    // so only columns 0 to 19 hold the scan.
    DrawTemplate(p, QTransform(0.1, 0, 0, -0.1, 0, 0), t, Qt::black); // 1 pixel per template pixel
    p.end();
    EXPECT_EQ(QColor(device.pixel(5, 5)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(device.pixel(15, 5)), QColor(Qt::black));
    EXPECT_EQ(QColor(device.pixel(25, 5)), QColor(Qt::gray)) << "nothing beyond the scan";
    // A colour scan keeps its colours.
    t.Image = QImage(20, 10, QImage::Format_RGB32);
    t.Image.fill(QColor(200, 100, 50));
    device.fill(Qt::gray);
    QPainter q(&device);
    DrawTemplate(q, QTransform(0.1, 0, 0, -0.1, 0, 0), t, Qt::black);
    q.end();
    EXPECT_EQ(QColor(device.pixel(5, 5)), QColor(200, 100, 50));
}

TEST(TemplateImage, ReadsResolutionAndRefusesWhatIsNoUsableScan)
{
    EnsureGui();
    QTemporaryDir dir;
    const auto path = [&](const char* n) { return dir.filePath(QLatin1String(n)); };
    // 23622 dots per metre is 600 dpi, since one inch is 0.0254 m.
    QImage img(120, 60, QImage::Format_Mono);
    img.fill(0);
    img.setDotsPerMeterX(23622);
    img.setDotsPerMeterY(23622);
    ASSERT_TRUE(img.save(path("600.bmp")));
    // The same bitmap with no resolution in its header.
    QFile f(path("600.bmp"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    // Zeroes the eight header bytes holding the horizontal and vertical resolution and leaves the
    // pixel data untouched.
    for (int i = 38; i < 46; ++i)
        bytes[i] = 0;
    QFile none(path("none.bmp"));
    ASSERT_TRUE(none.open(QIODevice::WriteOnly));
    none.write(bytes);
    none.close();
    // A header that claims 100 000 x 100 000 pixels (30 GB decoded).
    QByteArray huge = bytes.left(54);
    // Writes 100 000 little-endian into the width and height fields and sets 24 bits per pixel:
    // 10^10 pixels at 3 bytes claim 30 GB, while only 4 KB of data follows.
    for (int at : {18, 22}) {
        const uint32_t v = 100000;
        for (int k = 0; k < 4; ++k)
            huge[at + k] = char((v >> (8 * k)) & 0xFF);
    }
    huge[28] = 24;
    QFile h(path("huge.bmp"));
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write(huge + QByteArray(4096, '\0'));
    h.close();
    QFile junk(path("junk.png"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no picture at all");
    junk.close();
    // A named pipe with no writer; opening it for reading would block, so the loader has to refuse
    // it without waiting.
    ASSERT_EQ(mkfifo(path("pipe.bmp").toLocal8Bit().constData(), 0600), 0);

    const TLoadedTemplate ok = LoadTemplateFile(path("600.bmp"));
    ASSERT_FALSE(ok.Image.isNull());
    EXPECT_EQ(ok.Image.size(), QSize(120, 60));
    EXPECT_EQ(ok.Dpi, 600);
    const TLoadedTemplate unknown = LoadTemplateFile(path("none.bmp"));
    EXPECT_FALSE(unknown.Image.isNull());
    EXPECT_FALSE(unknown.Dpi.has_value()) << "the dialog keeps its resolution";

    QElapsedTimer clock;
    clock.start();
    // An empty name stands for the temporary directory itself, so a directory is refused along
    // with the oversized header, the non-image data, the pipe and the missing file.
    for (const char* bad : {"huge.bmp", "junk.png", "pipe.bmp", "missing.bmp", ""})
        EXPECT_TRUE(LoadTemplateFile(bad[0] ? path(bad) : dir.path()).Image.isNull()) << bad;
    EXPECT_LT(clock.elapsed(), 2000) << "neither the pipe nor the huge header is waited on";
}

} // namespace
} // namespace corvenna
