#include "view/template_image.h"

#include "model/platine.h"
#include "model/text_codec.h"
#include "model/types.h"
#include "view/colours.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvenna {

int TemplateSide(int activeLayer)
{
    if (activeLayer == LayerC1 || activeLayer == LayerS1)
        return 1;
    if (activeLayer == LayerC2 || activeLayer == LayerS2)
        return 2;
    return 0;
}

QRectF TemplateRect(const TTemplateImage& t)
{
    const int dpi = std::max(1, t.Dpi);
    const double w = Round(t.Image.width() / double(dpi) * 25.4 * 100);
    const double h = Round(t.Image.height() / double(dpi) * 25.4 * 100);
    const double left = t.OffsetX * 10.0;
    const double top = -t.OffsetY * 10.0;
    return QRectF(left, top - h, w, h);
}

namespace {

// Ink and paper: a two-colour scan shows its darker colour as ink and its
// lighter one as paper, whichever colours the file gives them.
QImage Tinted(const QImage& image, QColor ink, QColor paper)
{
    const int n = image.colorCount();
    if (n < 1 || n > 2)
        return image;
    QImage copy = image;
    if (n == 1) {
        copy.setColor(0, (qGray(copy.color(0)) < 128 ? ink : paper).rgb());
        return copy;
    }
    const bool firstDark = qGray(copy.color(0)) <= qGray(copy.color(1));
    copy.setColor(firstDark ? 0 : 1, ink.rgb());
    copy.setColor(firstDark ? 1 : 0, paper.rgb());
    return copy;
}

// Beyond these a scan is refused rather than risk the memory of the whole
// program: a 1200-dpi A4 colour scan (about 560 MB decoded) still loads.
constexpr qint64 MaxTemplateFileBytes = qint64(512) << 20;
constexpr qint64 MaxTemplateDecodedBytes = qint64(1024) << 20;
constexpr int MaxTemplateSide = 32767;

} // namespace

void DrawTemplate(QPainter& painter, const QTransform& boardToDevice, const TTemplateImage& t, QColor background)
{
    if (!t.Shown || t.Image.isNull())
        return;
    const QRectF r = TemplateRect(t);
    if (r.isEmpty())
        return;
    // Image pixels -> board units, the image's top row at the rectangle's top.
    const QTransform imageToBoard(r.width() / t.Image.width(), 0, 0, -r.height() / t.Image.height(), r.left(),
                                  r.bottom());
    painter.save();
    painter.setTransform(imageToBoard * boardToDevice);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QImage picture = Tinted(t.Image, t.Colour, background);
    // Vector devices (PDF, printers) may take a one-bit image as a stencil in
    // the brush's colour: they get its true colours.
    if (picture.depth() == 1 && painter.paintEngine() && painter.paintEngine()->type() != QPaintEngine::Raster)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    painter.drawImage(QPointF(0, 0), picture);
    painter.restore();
}

TLoadedTemplate LoadTemplateFile(const QString& path)
{
    TLoadedTemplate out;
    // Only a regular file of a sane size: a name stored in a layout file must
    // not make the program wait on a pipe or read a device.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxTemplateFileBytes)
        return out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return out;
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        const int depth = reader.imageFormat() == QImage::Format_Mono || reader.imageFormat() == QImage::Format_MonoLSB
                              ? 1
                              : 32;
        if (size.width() > MaxTemplateSide || size.height() > MaxTemplateSide ||
            qint64(size.width()) * size.height() * depth / 8 > MaxTemplateDecodedBytes)
            return out;
    }
    if (QImageReader::allocationLimit() < int(MaxTemplateDecodedBytes >> 20))
        QImageReader::setAllocationLimit(int(MaxTemplateDecodedBytes >> 20));
    const QByteArray format = reader.format(); // forgotten once read
    out.Image = reader.read();
    if (out.Image.isNull())
        return out;
    // A bitmap says its resolution in its header, 0 when unknown; other
    // formats report it through the reader.
    if (format == "bmp") {
        if (file.seek(0)) {
            const QByteArray h = file.read(42);
            if (h.size() == 42) {
                const auto b = [&](int i) { return uint32_t(uint8_t(h[i])); };
                const uint32_t ppm = b(38) | (b(39) << 8) | (b(40) << 16) | (b(41) << 24);
                if (ppm > 0 && ppm < 1000000)
                    out.Dpi = Round(ppm * 2.54 / 100);
            }
        }
    } else if (out.Image.dotsPerMeterX() > 0) {
        out.Dpi = Round(out.Image.dotsPerMeterX() * 2.54 / 100);
    }
    if (out.Dpi)
        out.Dpi = std::clamp(*out.Dpi, MinTemplateDpi, MaxTemplateDpi);
    return out;
}

TTemplateImage BoardTemplate(const TBoardSettings& board, int side, const QImage& image)
{
    TTemplateImage t;
    if (side != 1 && side != 2)
        return t;
    const bool one = side == 1;
    t.Image = image;
    t.Shown = (one ? board.TemplateShown1 : board.TemplateShown2) != 0;
    t.Dpi = one ? board.TemplateDpi1 : board.TemplateDpi2;
    t.OffsetX = one ? board.TemplateOffsetX1 : board.TemplateOffsetX2;
    t.OffsetY = one ? board.TemplateOffsetY1 : board.TemplateOffsetY2;
    t.Colour = FromWinRgb(one ? board.TemplateColour1 : board.TemplateColour2);
    return t;
}

std::array<TTemplateImage, 2> LoadBoardTemplates(const TBoardSettings& board, const QString& folder)
{
    std::array<TTemplateImage, 2> out;
    for (int side = 1; side <= 2; ++side) {
        const std::string& file = side == 1 ? board.TemplateFile1 : board.TemplateFile2;
        QImage image;
        if (!file.empty())
            image = LoadTemplateFile(QDir(folder).absoluteFilePath(FromCp1252(file))).Image;
        out[size_t(side - 1)] = BoardTemplate(board, side, image);
    }
    return out;
}

} // namespace corvenna
