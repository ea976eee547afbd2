#include "view/template_image.h"

#include "model/types.h"

#include <QFile>
#include <QImageReader>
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

// Ink and paper: a two-colour image shows its dark colour as the template colour.
QImage Tinted(const QImage& image, QColor ink, QColor paper)
{
    if (image.format() != QImage::Format_Mono && image.format() != QImage::Format_MonoLSB &&
        !(image.format() == QImage::Format_Indexed8 && image.colorCount() <= 2))
        return image;
    QImage copy = image;
    const int n = copy.colorCount();
    for (int i = 0; i < n; ++i) {
        const QColor c(copy.color(i));
        copy.setColor(i, (c.lightness() < 128 ? ink : paper).rgb());
    }
    return copy;
}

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
    painter.drawImage(QPointF(0, 0), Tinted(t.Image, t.Colour, background));
    painter.restore();
}

TLoadedTemplate LoadTemplateFile(const QString& path)
{
    TLoadedTemplate out;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    out.Image = reader.read();
    if (out.Image.isNull())
        return out;
    // A bitmap says its resolution in its header, 0 when unknown; other
    // formats report it through the reader.
    if (reader.format() == "bmp") {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray h = f.read(42);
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

} // namespace corvenna
