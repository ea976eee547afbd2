/*
 * Builds the finished file of a board picture. BuildBoardImage rejects a board without area and
 * strips the screen's tool state, then sends the metafile to MakeMetafile, SVG and PDF to vector
 * painters, and every raster format through RenderBoardImage into an RGB32 bitmap, which gets its
 * resolution and goes to the BMP, GIF or JPEG writer or to Qt's PNG writer. Every path draws with
 * TBoardRenderer, given a mapping from BoardToDevice and the rectangle from WholeBoard. The
 * raster, SVG and PDF paths clear the Selected flags with TSelectionHidden while they draw and put
 * them back afterwards.
 */
#include "view/image_export.h"

#include "model/types.h"
#include "view/image_emf.h"
#include "view/image_writers.h"

#include <QBuffer>
#include <QFont>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace corvenna {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast to unsigned char keeps bytes above 127 valid input for tolower; only ASCII letters
    // change.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The export's mapping: the board's top-left corner at the device origin,
// y downward, scale device units per internal unit. The photo view from
// below shows the board mirrored, and so does its picture.
QTransform BoardToDevice(const TRenderState& s, double scale)
{
    // Mirrored: x' = W·scale − scale·x, so x = 0 lands on the right edge and x = W on the left,
    // while y' = −scale·y as in the plain case.
    if (s.PhotoView && s.PhotoFromBelow)
        return QTransform(-scale, 0, 0, -scale, s.BoardWidth * scale, 0);
    // y' = −scale·y: a point at (1000, −500) with scale 0.1 lands at device (100, 50), so board y
    // runs from 0 at the top edge down to −BoardHeight.
    return QTransform(scale, 0, 0, -scale, 0, 0);
}

// Taken by value, so the caller's state is untouched; setting plain fields makes a second
// application harmless.
TRenderState ExportState(TRenderState s)
{
    s.GridVisible = false;
    s.ScreenCanvas = true;
    // Tool feedback of the screen has no place in a picture.
    s.TestTool = false;
    s.RoutingTool = false;
    s.SolderMaskTool = false;
    s.MaskMode = false;
    return s;
}

// The area handed to the renderer: x from 0 to BoardWidth, y from −BoardHeight to 0, the range
// BoardToDevice maps onto the device.
QRectF WholeBoard(const TRenderState& s) { return QRectF(0, -double(s.BoardHeight), s.BoardWidth, s.BoardHeight); }

// Paper and ink: the background becomes white and everything drawn on it
// black, as a colour picture copied into a 1-bit bitmap does. Judging by
// brightness instead would lose the copper of the default colours (blue and
// red on black) altogether.
QImage ToBlackWhite(const QImage& rgb, QColor background)
{
    // Alpha is masked off on both sides, so only the RGB value decides; a pixel that differs even
    // slightly from the background, such as an antialiased edge, becomes black.
    const QRgb paper = background.rgb() & 0xFFFFFFu;
    QImage mono(rgb.size(), QImage::Format_Mono);
    // Index 0 black and 1 white, the table WriteBmp expects of a Format_Mono image.
    mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* out = mono.scanLine(y);
        // The whole line, padding included, starts as 0 (black); only paper pixels get their bit
        // set.
        std::fill(out, out + mono.bytesPerLine(), uchar(0));
        for (int x = 0; x < rgb.width(); ++x)
            if ((in[x] & 0xFFFFFFu) == paper)
                out[x >> 3] |= uchar(0x80 >> (x & 7));
    }
    return mono;
}

// Encodes into memory; nothing when the writer fails.
std::optional<std::string> QtImageBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, format);
    if (!w.write(image))
        return std::nullopt;
    return bytes.toStdString();
}

TImageResult Failed(const QString& why) { return TImageResult{false, {}, why}; }
TImageResult Done(std::string bytes) { return TImageResult{true, std::move(bytes), {}}; }

TImageResult Svg(ObjektList& list, const TRenderState& s, int dpi)
{
    const QSize px = ExportPixelSize(s.BoardWidth, s.BoardHeight, dpi);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(px);
    svg.setViewBox(QRect(QPoint(0, 0), px));
    svg.setResolution(dpi);
    svg.setTitle(QStringLiteral("Board"));
    QPainter p;
    if (!p.begin(&svg))
        return Failed(QStringLiteral("can not start the SVG drawing"));
    // Text is drawn as strokes, but the generator writes the painter's font
    // into every group: without fonts installed that is a negative size
    // other readers warn about.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    p.setFont(font);
    // Scale comes from the width alone; e.g. a board 10000 units wide at 300 dpi is 1181 px, so
    // scale is 0.1181. The viewBox equals the size, so one SVG unit is one pixel.
    const double scale = double(px.width()) / s.BoardWidth;
    TBoardRenderer r(p, s, BoardToDevice(s, scale), WholeBoard(s));
    r.PaintBoard(list);
    p.end();
    return Done(bytes.toStdString());
}

TImageResult Pdf(ObjektList& list, const TRenderState& s, int dpi)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("Corvenna"));
    pdf.setResolution(dpi);
    // The page is the board, so the drawing is true to size.
    pdf.setPageSize(QPageSize(QSizeF(s.BoardWidth / 100.0, s.BoardHeight / 100.0), QPageSize::Millimeter,
                              QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&pdf))
        return Failed(QStringLiteral("can not start the PDF drawing"));
    // One internal unit is 0.01 mm, 1/2540 inch, so dpi/2540 device dots per unit: 300 dpi gives
    // about 0.118.
    const double scale = dpi / 2540.0;
    TBoardRenderer r(p, s, BoardToDevice(s, scale), WholeBoard(s));
    r.PaintBoard(list);
    p.end();
    // Done after p.end(), when the writer has produced the whole file.
    BlankPdfCreationDate(bytes);
    return Done(bytes.toStdString());
}

} // namespace

std::optional<TImageFormat> ImageFormatFromName(std::string_view name)
{
    const std::string n = Lower(name);
    if (n == "png")
        return TImageFormat::Png;
    if (n == "bmp")
        return TImageFormat::Bmp;
    if (n == "jpg" || n == "jpeg")
        return TImageFormat::Jpeg;
    if (n == "gif")
        return TImageFormat::Gif;
    if (n == "emf")
        return TImageFormat::Emf;
    if (n == "svg")
        return TImageFormat::Svg;
    if (n == "pdf")
        return TImageFormat::Pdf;
    return std::nullopt;
}

std::optional<TImageFormat> ImageFormatFromPath(std::string_view path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/file" has no format, "x.PNG" is
    // Png. Only '/' counts as a separator.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::nullopt;
    return ImageFormatFromName(path.substr(dot + 1));
}

bool FormatAllowsBlackWhite(TImageFormat f) { return f != TImageFormat::Gif && f != TImageFormat::Jpeg; }

QSize ExportPixelSize(int32_t boardWidth, int32_t boardHeight, int dpi)
{
    // Units /100 are mm, /25.4 inches, times dpi: 16000 × 10000 at 100 dpi gives 630 × 394.
    return QSize(int(Round(dpi * (boardWidth / 100.0) / 25.4)), int(Round(dpi * (boardHeight / 100.0) / 25.4)));
}

int64_t ExportMemoryKb(QSize px, bool blackWhite)
{
    const int64_t kb = Round64(double(px.width()) * double(px.height()) / 1024.0);
    // Pixel count in kB, times 3 bytes for colour or an eighth for 1 bit: 630 × 394 is 242 kB, so
    // 726 colour or 30 black and white.
    return blackWhite ? kb / 8 : kb * 3;
}

void BlankPdfCreationDate(QByteArray& bytes)
{
    // Blanked in place, which keeps every byte offset of the file.
    const QByteArray key("/CreationDate (");
    // Only the first entry is blanked, from the key through its closing parenthesis; without a ')'
    // after the key nothing changes.
    if (const qsizetype at = bytes.indexOf(key); at >= 0)
        if (const qsizetype close = bytes.indexOf(')', at + key.size()); close > at)
            std::fill(bytes.begin() + at, bytes.begin() + close + 1, ' ');
}

TSelectionHidden::TSelectionHidden(ObjektList& list) : List_(list)
{
    // Saved_ is used as a byte array: one char per object, in list order.
    Saved_.reserve(list.size());
    for (auto& o : list) {
        Saved_.push_back(char(o->Selected));
        o->Selected = 0;
    }
}

TSelectionHidden::~TSelectionHidden()
{
    // Flags go back by position; bounding by both sizes keeps a list that changed length meanwhile
    // from being overrun.
    for (size_t i = 0; i < List_.size() && i < Saved_.size(); ++i)
        List_[i]->Selected = uint8_t(Saved_[i]);
}

QImage RenderBoardImage(ObjektList& list, const TRenderState& state, QSize px, bool blackWhite)
{
    QImage image(px, QImage::Format_RGB32);
    // A null image (failed allocation or empty size) is handed back unpainted; BuildBoardImage
    // reports it as lack of memory.
    if (image.isNull())
        return image;
    const TRenderState s = ExportState(state);
    image.fill(s.Colours.Background());
    {
        TSelectionHidden hidden(list);
        QPainter p(&image);
        // Isotropic: the smaller of the two scales, so the whole board fits.
        const double scale = std::min(double(px.width()) / s.BoardWidth, double(px.height()) / s.BoardHeight);
        TBoardRenderer r(p, s, BoardToDevice(s, scale), WholeBoard(s));
        r.PaintBoard(list);
    }
    return blackWhite ? ToBlackWhite(image, s.Colours.Background()) : image;
}

TImageResult BuildBoardImage(ObjektList& list, const TImageRequest& rq)
{
    // Also keeps the scale divisions below from dividing by zero.
    if (rq.State.BoardWidth <= 0 || rq.State.BoardHeight <= 0)
        return Failed(QStringLiteral("the board has no area"));
    const TRenderState s = ExportState(rq.State);
    switch (rq.Format) {
    case TImageFormat::Emf: {
        // The metafile is sized by ScreenZoom; Dpi and BlackWhite play no part in it.
        auto bytes = MakeMetafile(list, s, rq.ScreenZoom, false);
        return bytes ? Done(std::move(*bytes)) : Failed(QStringLiteral("can not build the metafile"));
    }
    case TImageFormat::Svg: {
        // The guard lives until Svg has returned, so the flags are restored after drawing.
        TSelectionHidden hidden(list);
        return Svg(list, s, rq.Dpi);
    }
    case TImageFormat::Pdf: {
        TSelectionHidden hidden(list);
        return Pdf(list, s, rq.Dpi);
    }
    default: break;
    }
    const QSize px = ExportPixelSize(s.BoardWidth, s.BoardHeight, rq.Dpi);
    // Rounding can give zero: a board 10 units wide is 0.1 mm, 0.39 px at 100 dpi, so 0.
    if (px.isEmpty())
        return Failed(QStringLiteral("the board is too small for an image at this resolution"));
    // For GIF and JPEG the black-and-white request is dropped and the picture stays in colour.
    const bool bw = rq.BlackWhite && FormatAllowsBlackWhite(rq.Format);
    QImage image = RenderBoardImage(list, s, px, bw);
    if (image.isNull())
        return Failed(QStringLiteral("not enough memory for a bitmap of this size"));
    // 300 dpi gives 11811 dots per metre; the JPEG writer turns this back into 300.
    const int dotsPerMeter = Round(rq.Dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QString error;
    std::optional<std::string> bytes;
    switch (rq.Format) {
    case TImageFormat::Bmp: bytes = WriteBmp(image); break;
    case TImageFormat::Gif: bytes = WriteGif(image, &error); break;
    case TImageFormat::Jpeg: bytes = WriteJpeg(image, &error); break;
    // Emf, Svg and Pdf returned above, so only Png reaches this branch.
    default:
        bytes = QtImageBytes(image, "png");
        if (!bytes)
            error = QStringLiteral("can not encode the PNG image");
        break;
    }
    return bytes ? Done(std::move(*bytes)) : Failed(error);
}

} // namespace corvenna
