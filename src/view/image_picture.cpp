/*
 * Draws the whole board, or only its selected objects, at screen scale. PictureArea gives the area
 * in internal units, PictureTransform and PicturePixels map it onto a device, and PaintPicture
 * draws into it while temporarily rewriting each object's Selected and Mark flags.
 * MakeSelectionPicture combines these for the selection into an SVG or a transparent PNG.
 */
#include "view/image_picture.h"

#include "model/bounds.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvenna {

QRectF PictureArea(const ObjektList& list, const TRenderState& state, bool selectionOnly)
{
    if (!selectionOnly)
        return QRectF(0, -double(state.BoardHeight), state.BoardWidth, state.BoardHeight);
    // Starts null; united with a null rectangle returns the other one, and with nothing selected
    // it stays null and counts as empty.
    QRectF area;
    for (const auto& o : list)
        if (o->Selected) {
            const TRect b = ObjectBounds(*o, &state.Layers);
            area = area.united(QRectF(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top));
        }
    return area;
}

QTransform PictureTransform(const QRectF& area, double zoom)
{
    // area.left maps to x 0 and area.bottom to y 0: area x 100..300, y −50..50 at zoom 0.5 sends
    // (100, 50) to (0, 0) and (300, −50) to (100, 50).
    return QTransform(zoom, 0, 0, -zoom, -area.left() * zoom, area.bottom() * zoom);
}

QSize PicturePixels(const QRectF& area, double zoom)
{
    // Rounded up, at least 1: 201 units at zoom 0.1 give 21 pixels.
    return QSize(std::max(1, int(std::ceil(area.width() * zoom))), std::max(1, int(std::ceil(area.height() * zoom))));
}

void PaintPicture(QPainter& p, ObjektList& list, const TRenderState& state, const QTransform& boardToDevice,
                  const QRectF& area, bool selectionOnly)
{
    // The selection steers what is drawn through Mark, and is drawn in layer
    // colours: both are put back afterwards.
    std::vector<uint8_t> selected(list.size());
    std::vector<uint8_t> marked(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        selected[i] = list[i]->Selected;
        marked[i] = list[i]->Mark;
        // Mark marks which objects DrawLayers draws when selectionOnly is set; otherwise every
        // Mark is cleared.
        list[i]->Mark = selectionOnly ? list[i]->Selected : 0;
        list[i]->Selected = 0;
    }
    TRenderState s = state;
    s.GridVisible = false;
    {
        TBoardRenderer r(p, s, boardToDevice, area);
        if (!selectionOnly) {
            r.DrawBackground();
            r.DrawClearances(list);
            r.DrawTemplateImage();
        }
        r.DrawLayers(list, selectionOnly);
    }
    // Restored by position; the list must keep its length while painting.
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->Selected = selected[i];
        list[i]->Mark = marked[i];
    }
}

std::optional<std::string> MakeSelectionPicture(ObjektList& list, const TRenderState& state, double zoom,
                                                TPictureFormat format)
{
    const QRectF area = PictureArea(list, state, true);
    // !(zoom > 0) also rejects NaN.
    if (area.isEmpty() || !(zoom > 0))
        return std::nullopt;
    const QSize px = PicturePixels(area, zoom);
    const QTransform t = PictureTransform(area, zoom);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == TPictureFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(px);
        svg.setViewBox(QRect(QPoint(0, 0), px));
        QPainter p;
        if (!p.begin(&svg))
            return std::nullopt;
        PaintPicture(p, list, state, t, area, true);
        p.end();
        return bytes.toStdString();
    }
    QImage image(px, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    // Pixels no object covers stay transparent in the PNG.
    image.fill(Qt::transparent);
    {
        // The painter ends at the end of this scope, before the image is written.
        QPainter p(&image);
        PaintPicture(p, list, state, t, area, true);
    }
    QImageWriter w(&buffer, "png");
    if (!w.write(image))
        return std::nullopt;
    return bytes.toStdString();
}

} // namespace corvenna
