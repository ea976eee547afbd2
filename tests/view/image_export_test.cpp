#include "view/image_emf.h"
#include "view/image_export.h"
#include "view/image_picture.h"
#include "view/image_writers.h"

#include "image_test_board.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvenna;
using namespace corvenna::imagetest;

namespace {

QImage Decode(const std::string& bytes, QByteArray* format = nullptr)
{
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (format)
        *format = reader.format();
    return reader.read();
}

QImage RenderSvg(const QByteArray& svg, QSize size)
{
    QSvgRenderer r(svg);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!r.isValid())
        return {};
    QPainter p(&image);
    r.render(&p);
    return image;
}

uint16_t BitsPerPixel(const std::string& bmp) { return uint16_t(uint8_t(bmp[28]) | (uint8_t(bmp[29]) << 8)); }

QByteArray RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// The SVG that emf2svg makes of a metafile; empty when emf2svg is missing.
QByteArray Emf2Svg(const std::string& emf)
{
    const QString conv = QStandardPaths::findExecutable(QStringLiteral("emf2svg-conv"));
    if (conv.isEmpty())
        return {};
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("board.emf"));
    const QString out = dir.filePath(QStringLiteral("board.svg"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(emf.data(), qint64(emf.size()));
    f.close();
    RunTool(conv, {QStringLiteral("-i"), in, QStringLiteral("-o"), out});
    QFile s(out);
    return s.open(QIODevice::ReadOnly) ? s.readAll() : QByteArray("<unreadable>");
}

// The PDF's first page drawn by pdftoppm at 254 dpi (one pixel 0.1 mm);
// null when the drawing failed.
QImage PdfAt254Dpi(const QString& pdftoppm, const std::string& pdfBytes)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("board.pdf"));
    QFile f(pdf);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdfBytes.data(), qint64(pdfBytes.size()));
    f.close();
    const QByteArray png = RunTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf});
    return QImage::fromData(png, "png").convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(ImageExport, PixelSizeAndMemoryEstimate)
{
    struct Case {
        int32_t w, h;
        int dpi;
        QSize px;
        int64_t bwKb, colourKb;
    };
    const Case cases[] = {
        {16000, 10000, 300, {1890, 1181}, 272, 6540},
        {10000, 6000, 100, {394, 236}, 11, 273},
        {30000, 30000, 600, {7087, 7087}, 6131, 147144},
    };
    for (const Case& c : cases) {
        const QSize px = ExportPixelSize(c.w, c.h, c.dpi);
        EXPECT_EQ(px, c.px) << c.w << "x" << c.h << " at " << c.dpi;
        EXPECT_EQ(ExportMemoryKb(px, true), c.bwKb);
        EXPECT_EQ(ExportMemoryKb(px, false), c.colourKb);
    }
    EXPECT_GT(ExportMemoryKb(ExportPixelSize(30000, 30000, 600), false), LargeBitmapKb);
}

TEST(ImageExport, FormatFromNameAndExtension)
{
    EXPECT_EQ(ImageFormatFromPath("a/b.JPG"), TImageFormat::Jpeg);
    EXPECT_EQ(ImageFormatFromPath("x.jpeg"), TImageFormat::Jpeg);
    EXPECT_EQ(ImageFormatFromPath("board.emf"), TImageFormat::Emf);
    EXPECT_EQ(ImageFormatFromPath("dir.png/noext"), std::nullopt);
    EXPECT_EQ(ImageFormatFromPath("board.tiff"), std::nullopt);
    EXPECT_EQ(ImageFormatFromName("Gif"), TImageFormat::Gif);
    EXPECT_FALSE(FormatAllowsBlackWhite(TImageFormat::Gif));
    EXPECT_FALSE(FormatAllowsBlackWhite(TImageFormat::Jpeg));
    EXPECT_TRUE(FormatAllowsBlackWhite(TImageFormat::Bmp));
}

// Every raster format decoded by Qt's own readers: size, copper on the
// track, silkscreen on its track, background off them.
TEST(ImageExport, RasterFormatsDecodeWithTheBoardInPlace)
{
    struct Case {
        TImageFormat format;
        const char* readerFormat;
        int tolerance;
    };
    const Case cases[] = {
        {TImageFormat::Png, "png", 0},
        {TImageFormat::Bmp, "bmp", 0},
        {TImageFormat::Gif, "gif", 0},
        {TImageFormat::Jpeg, "jpeg", 40},
    };
    for (const Case& c : cases) {
        ObjektList list = Board();
        const TImageResult r = BuildBoardImage(list, Request(c.format, 200));
        ASSERT_TRUE(r.Ok) << c.readerFormat << ": " << r.Error.toStdString();
        QByteArray format;
        const QImage image = Decode(r.Bytes, &format);
        ASSERT_FALSE(image.isNull()) << c.readerFormat;
        EXPECT_EQ(format, c.readerFormat);
        EXPECT_EQ(image.size(), QSize(787, 472)) << c.readerFormat;
        EXPECT_TRUE(Near(At(image, 50, 30), Copper(), c.tolerance)) << c.readerFormat;
        EXPECT_TRUE(Near(At(image, 11, 30), Copper(), c.tolerance)) << c.readerFormat;
        EXPECT_TRUE(Near(At(image, 25, 10), Silk(), c.tolerance)) << c.readerFormat;
        EXPECT_TRUE(Near(At(image, 50, 20), Background(), c.tolerance)) << c.readerFormat;
        EXPECT_TRUE(Near(At(image, 95, 30), Background(), c.tolerance)) << c.readerFormat;
        EXPECT_TRUE(Near(At(image, 50, 33), Background(), c.tolerance)) << c.readerFormat;
    }
}

TEST(ImageExport, BitmapDepthsAndBlackAndWhite)
{
    ObjektList list = Board();
    const TImageResult colour = BuildBoardImage(list, Request(TImageFormat::Bmp));
    ASSERT_TRUE(colour.Ok);
    EXPECT_EQ(BitsPerPixel(colour.Bytes), 24);

    TImageRequest rq = Request(TImageFormat::Bmp);
    rq.BlackWhite = true;
    const TImageResult bw = BuildBoardImage(list, rq);
    ASSERT_TRUE(bw.Ok);
    EXPECT_EQ(BitsPerPixel(bw.Bytes), 1);
    // 394 pixels make 50 bytes, padded to 52, per row.
    EXPECT_EQ(bw.Bytes.size(), 14u + 40u + 8u + 52u * 236u);
    const QImage image = Decode(bw.Bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.depth(), 1);
    // Ink on paper: the blue copper and the yellow print both black.
    EXPECT_EQ(At(image, 50, 30), QColor(Qt::black));
    EXPECT_EQ(At(image, 25, 10), QColor(Qt::black));
    EXPECT_EQ(At(image, 50, 20), QColor(Qt::white));

    // The choice does not exist for GIF and JPEG: they stay in colour.
    rq.Format = TImageFormat::Gif;
    const TImageResult gif = BuildBoardImage(list, rq);
    ASSERT_TRUE(gif.Ok);
    EXPECT_EQ(At(Decode(gif.Bytes), 50, 30), Copper());
}

TEST(ImageExport, GifReducesManyColoursTo256)
{
    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            image.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    QString error;
    const auto bytes = WriteGif(image, &error);
    ASSERT_TRUE(bytes) << error.toStdString();
    const QImage back = Decode(*bytes);
    ASSERT_EQ(back.size(), image.size());
    EXPECT_LE(back.colorCount(), 256);
    EXPECT_TRUE(Near(QColor(back.pixel(100, 100)), QColor(image.pixel(100, 100)), 48));
}

TEST(ImageExport, JpegFallsBackToLowerQualitiesThenFails)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    std::vector<int> tried;
    auto failAbove = [&](int limit) {
        return [&tried, limit](const QImage& img, int q) -> std::optional<std::string> {
            tried.push_back(q);
            return q > limit ? std::nullopt : WriteJpegAt(img, q);
        };
    };
    QString error;
    auto bytes = WriteJpeg(image, &error, failAbove(80));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(tried, (std::vector<int>{100, 90, 80}));
    EXPECT_FALSE(Decode(*bytes).isNull());

    tried.clear();
    EXPECT_FALSE(WriteJpeg(image, &error, failAbove(0)));
    EXPECT_EQ(tried, (std::vector<int>{100, 90, 80}));
    EXPECT_EQ(error, QString::fromLatin1("Error creating JPG-file. Please try another resolution (dpi)."));
}

TEST(ImageExport, SelectedObjectsInLayerColoursAndStillSelected)
{
    ObjektList list = Board();
    list[0]->Selected = 1;
    for (TImageFormat f : {TImageFormat::Png, TImageFormat::Emf, TImageFormat::Svg}) {
        const TImageResult r = BuildBoardImage(list, Request(f));
        ASSERT_TRUE(r.Ok);
        EXPECT_EQ(list[0]->Selected, 1);
        EXPECT_EQ(list[1]->Selected, 0);
        EXPECT_EQ(list[0]->Mark, 0);
        if (f == TImageFormat::Png) {
            EXPECT_EQ(At(Decode(r.Bytes), 50, 30), Copper());
        }
        if (f == TImageFormat::Svg) {
            EXPECT_EQ(r.Bytes.find("#ff00ff"), std::string::npos); // no selection colour
        }
    }
}

TEST(ImageExport, SvgParsesWithTheBoardInPlace)
{
    ObjektList list = Board();
    const TImageResult r = BuildBoardImage(list, Request(TImageFormat::Svg));
    ASSERT_TRUE(r.Ok);
    const QImage image = RenderSvg(QByteArray::fromStdString(r.Bytes), QSize(394, 236));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(At(image, 50, 30), Copper());
    EXPECT_EQ(At(image, 25, 10), Silk());
    EXPECT_EQ(At(image, 50, 20), Background());
}

TEST(ImageExport, PdfIsTrueToSizeThroughPdftoppm)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    ObjektList list = Board();
    const TImageResult r = BuildBoardImage(list, Request(TImageFormat::Pdf, 300));
    ASSERT_TRUE(r.Ok);
    // No date in the file: the same board gives the same bytes.
    EXPECT_EQ(r.Bytes.find("CreationDate"), std::string::npos);
    const QImage image = PdfAt254Dpi(pdftoppm, r.Bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 1000, 1);
    EXPECT_NEAR(image.height(), 600, 1);
    EXPECT_TRUE(Near(At(image, 50, 30), Copper(), 8));
    EXPECT_TRUE(Near(At(image, 50, 20), Background(), 8));
    // The track is 2 mm wide: copper from y 29.0 to 31.0 mm, 20 pixels.
    int rows = 0;
    for (int y = 250; y < 350; ++y)
        rows += Near(QColor(image.pixel(500, y)), Copper(), 40) ? 1 : 0;
    EXPECT_NEAR(rows, 20, 1);
}

// The metafile through an independent reader: emf2svg turns it into SVG,
// which is drawn and checked at the track and off it.
TEST(ImageExport, MetafileReadsBackThroughEmf2svg)
{
    ObjektList list = Board();
    TImageRequest rq = Request(TImageFormat::Emf);
    rq.ScreenZoom = 0.05; // 500 x 300 pixels
    const TImageResult r = BuildBoardImage(list, rq);
    ASSERT_TRUE(r.Ok);
    ASSERT_GE(r.Bytes.size(), 88u);
    EXPECT_EQ(r.Bytes.substr(40, 4), std::string(" EMF"));
    const QByteArray text = Emf2Svg(r.Bytes);
    if (text.isEmpty())
        GTEST_SKIP() << "emf2svg is not installed";
    // The copper track's centre line in screen pixels (10..90 mm at 30 mm).
    EXPECT_TRUE(text.contains("M 50.0000,150.0000 L 450.0000,150.0000 \" stroke=\"#1E1EFF\"")) << text.toStdString();
    const QImage image = RenderSvg(text, QSize(500, 300));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(At(image, 50, 30), Copper());
    EXPECT_EQ(At(image, 25, 10), Silk());
    // emf2svg leaves wide pens in board units instead of scaling them to the
    // view, so the tracks come out fat: background is checked far from them.
    EXPECT_EQ(At(image, 95, 55), Background());
}

// What a copy puts on the clipboard: only the selected silkscreen track, in
// its own colour, cut to its bounds (3200 x 200 units, 320 x 20 pixels).
TEST(ImageExport, SelectionPicturesHoldOnlyTheSelection)
{
    ObjektList list = Board();
    list[1]->Selected = 1;
    list[0]->Mark = 1;
    const TRenderState state = Request(TImageFormat::Emf).State;

    const auto png = MakeSelectionPicture(list, state, 0.1, TPictureFormat::Png);
    ASSERT_TRUE(png);
    const QImage image = Decode(*png);
    ASSERT_EQ(image.size(), QSize(320, 20));
    EXPECT_EQ(QColor(image.pixel(160, 10)), Silk());
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);

    const auto svg = MakeSelectionPicture(list, state, 0.1, TPictureFormat::Svg);
    ASSERT_TRUE(svg);
    const QImage drawn = RenderSvg(QByteArray::fromStdString(*svg), QSize(320, 20));
    EXPECT_EQ(QColor(drawn.pixel(160, 10)), Silk());
    EXPECT_EQ(QColor(drawn.pixel(0, 0)), QColor(Qt::white));

    const auto emf = MakeMetafile(list, state, 0.1, true);
    ASSERT_TRUE(emf);
    const QByteArray text = Emf2Svg(*emf);
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains("#FF0000"));
        EXPECT_FALSE(text.contains("#1E1EFF"));
        EXPECT_FALSE(text.contains("#000000")); // no background
    }
    // The selection and the marks are as they were.
    EXPECT_EQ(list[1]->Selected, 1);
    EXPECT_EQ(list[0]->Selected, 0);
    EXPECT_EQ(list[0]->Mark, 1);
    EXPECT_EQ(list[1]->Mark, 0);

    list[1]->Selected = 0;
    EXPECT_EQ(MakeMetafile(list, state, 0.1, true), std::nullopt);
    EXPECT_EQ(MakeSelectionPicture(list, state, 0.1, TPictureFormat::Png), std::nullopt);
}

// Pictures drawn into a metafile (a template image, say) come out as
// bitmaps in place.
TEST(ImageExport, MetafileHoldsImages)
{
    TEmfDevice device(QSize(100, 100), QTransform(), QPoint(0, 0), QSize(100, 100), QSize(100, 100));
    {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(QColor(10, 200, 30));
        QPainter p(&device);
        p.drawImage(QRectF(20, 30, 40, 50), image);
    }
    const auto emf = device.Finish();
    ASSERT_TRUE(emf);
    const QByteArray text = Emf2Svg(*emf);
    if (text.isEmpty())
        GTEST_SKIP() << "emf2svg is not installed";
    const QImage drawn = RenderSvg(text, QSize(100, 100));
    EXPECT_EQ(QColor(drawn.pixel(40, 55)), QColor(10, 200, 30));
    EXPECT_EQ(QColor(drawn.pixel(10, 10)), QColor(Qt::white));
}

TEST(ImageExport, BoardTooSmallForTheResolutionIsRefused)
{
    ObjektList list;
    TImageRequest rq = Request(TImageFormat::Png);
    rq.State.BoardWidth = 1;
    const TImageResult r = BuildBoardImage(list, rq);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Error.isEmpty());
}

namespace {

// A two-colour scan on side 1, 200 x 100 pixels at 254 dpi (20 x 10 mm),
// 50 mm right of and 40 mm below the board's corner; its right 20 pixels are
// paper. Side 2 has a red scan at the corner, which shows only with C2 or S2.
TImageRequest WithTemplates(TImageFormat f, int dpi)
{
    TImageRequest rq = Request(f, dpi);
    QImage scan(200, 100, QImage::Format_Mono);
    scan.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    scan.fill(1);
    for (int y = 0; y < 100; ++y)
        for (int x = 180; x < 200; ++x)
            scan.setPixel(x, y, 0);
    TTemplateImage& one = rq.State.Templates[0];
    one.Image = scan;
    one.Shown = true;
    one.Dpi = 254;
    one.OffsetX = 500;
    one.OffsetY = 400;
    one.Colour = QColor(0, 255, 0);
    QImage red(100, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    TTemplateImage& two = rq.State.Templates[1];
    two.Image = red;
    two.Shown = true;
    two.Dpi = 254;
    return rq;
}

// The scan seen in an image of the whole board at 0.1 mm per pixel: ink from
// (500, 400) to (680, 500), paper to x 700. margin keeps checks that far from
// the edges (lossy or smoothed formats).
void ExpectTemplate(const QImage& img, int margin, int tolerance, QColor ink, QColor paper, QColor background,
                    const char* what)
{
    SCOPED_TRACE(what);
    if (qEnvironmentVariableIsSet("CORVENNA_TEST_SHOTS"))
        img.save(QDir(qEnvironmentVariable("CORVENNA_TEST_SHOTS"))
                     .filePath(QStringLiteral("template_%1.png").arg(QLatin1String(what))));
    ASSERT_NEAR(img.width(), 1000, 1); // a PDF renderer may lose a pixel
    ASSERT_NEAR(img.height(), 600, 1);
    const int m = margin;
    const auto px = [&](int x, int y) { return QColor(img.pixel(x, y)); };
    EXPECT_TRUE(Near(px(500 + m, 400 + m), ink, tolerance)) << px(500 + m, 400 + m).name().toStdString();
    EXPECT_TRUE(Near(px(679 - m, 499 - m), ink, tolerance));
    EXPECT_TRUE(Near(px(690, 450), paper, tolerance));
    EXPECT_TRUE(Near(px(499 - m, 450), background, tolerance));
    EXPECT_TRUE(Near(px(600, 399 - m), background, tolerance));
    EXPECT_TRUE(Near(px(600, 500 + m), background, tolerance));
    EXPECT_TRUE(Near(px(700 + m, 450), background, tolerance));
    EXPECT_TRUE(Near(px(50, 50), background, tolerance)) << "side 2 stays hidden while C1 is active";
}

} // namespace

// The whole-board pictures show the template of the active side, placed as
// on screen; the resolution's pixels line up with the scan's edges exactly.
TEST(ImageExport, TemplateLiesUnderTheBoardInEveryFormat)
{
    const QColor green(0, 255, 0);
    struct Raster {
        TImageFormat format;
        bool blackWhite;
        int margin, tolerance;
    };
    for (const Raster c : {Raster{TImageFormat::Png, false, 0, 0}, Raster{TImageFormat::Bmp, false, 0, 0},
                           Raster{TImageFormat::Gif, false, 0, 0}, Raster{TImageFormat::Jpeg, false, 3, 40},
                           Raster{TImageFormat::Bmp, true, 0, 0}}) {
        ObjektList list = Board();
        TImageRequest rq = WithTemplates(c.format, 254);
        rq.BlackWhite = c.blackWhite;
        const TImageResult r = BuildBoardImage(list, rq);
        ASSERT_TRUE(r.Ok) << r.Error.toStdString();
        QByteArray format;
        const QImage img = Decode(r.Bytes, &format).convertToFormat(QImage::Format_RGB32);
        if (c.blackWhite)
            ExpectTemplate(img, 0, 0, Qt::black, Qt::white, Qt::white, "black and white");
        else
            ExpectTemplate(img, c.margin, c.tolerance, green, Background(), Background(), format.constData());
    }

    ObjektList list = Board();
    const TImageResult svg = BuildBoardImage(list, WithTemplates(TImageFormat::Svg, 254));
    ASSERT_TRUE(svg.Ok);
    ExpectTemplate(RenderSvg(QByteArray::fromStdString(svg.Bytes), QSize(1000, 600)), 2, 8, green, Background(),
                   Background(), "svg");

    // Side 2 active: its scan at the corner, and none of side 1.
    TImageRequest rq = WithTemplates(TImageFormat::Png, 254);
    rq.State.Layers.ActiveLayer = LayerS2;
    QImage img = Decode(BuildBoardImage(list, rq).Bytes);
    EXPECT_EQ(QColor(img.pixel(50, 50)), QColor(Qt::red));
    EXPECT_EQ(QColor(img.pixel(100, 50)), Background());
    EXPECT_EQ(QColor(img.pixel(600, 450)), Background());
    // Not shown, an inner layer active, or the photo view: no template.
    for (const char* what : {"not shown", "inner layer", "photo"}) {
        rq = WithTemplates(TImageFormat::Png, 254);
        if (what[0] == 'n')
            rq.State.Templates[0].Shown = false;
        else if (what[0] == 'i')
            rq.State.Layers.ActiveLayer = LayerI1;
        else
            rq.State.PhotoView = true;
        img = Decode(BuildBoardImage(list, rq).Bytes);
        EXPECT_NE(QColor(img.pixel(600, 450)), green) << what;
    }
}

TEST(ImageExport, TemplateInThePdfThroughPdftoppm)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    ObjektList list = Board();
    const TImageResult r = BuildBoardImage(list, WithTemplates(TImageFormat::Pdf, 300));
    ASSERT_TRUE(r.Ok);
    const QImage image = PdfAt254Dpi(pdftoppm, r.Bytes);
    ASSERT_FALSE(image.isNull());
    ExpectTemplate(image, 2, 8, QColor(0, 255, 0), Background(), Background(), "pdf");
}

// The metafile of the whole board holds the template under the layers; the
// selection's picture does not.
TEST(ImageExport, TemplateInTheWholeBoardMetafileOnly)
{
    // No objects: emf2svg draws wide pens far too wide, over the checks.
    ObjektList list;
    TImageRequest rq = WithTemplates(TImageFormat::Emf, 254);
    rq.ScreenZoom = 0.1; // 0.1 mm per pixel, as the raster checks
    const TImageResult r = BuildBoardImage(list, rq);
    ASSERT_TRUE(r.Ok);
    const QByteArray text = Emf2Svg(r.Bytes);
    if (text.isEmpty())
        GTEST_SKIP() << "emf2svg is not installed";
    EXPECT_TRUE(text.contains("<image"));
    ExpectTemplate(RenderSvg(text, QSize(1000, 600)), 2, 8, QColor(0, 255, 0), Background(), Background(), "emf");

    list = Board();
    list[0]->Selected = 1;
    const auto selection = MakeMetafile(list, rq.State, 0.1, true);
    ASSERT_TRUE(selection);
    EXPECT_FALSE(Emf2Svg(*selection).contains("<image")) << "a selection's picture has no template";
}
