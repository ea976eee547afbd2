/*
 * Draws the temporary previews the editing tools lay over the board, and computes the offsets used
 * while moving or placing objects. The painting functions take a painter and a board-to-client
 * transform, map board points through it, and save and restore the painter state around what they
 * change. PaintMovedObjects renders the displaced objects with TBoardRenderer into an off-screen
 * image and blends that image over the board. GridOffset, ClampToBoard and SelectionOutlineBox are
 * pure helpers on board coordinates.
 */
#include "edit/previews.h"

#include "view/geometry.h"
#include "view/render.h"

#include <QPaintEngine>

#include <algorithm>
#include <cmath>

namespace corvenna {

namespace {

// Inverting raster operations exist only on the raster engine; elsewhere the
// preview is drawn plainly.
void SetInvertMode(QPainter& p)
{
    if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster)
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
}

} // namespace

QColor PreviewColour(int activeLayer)
{
    return (activeLayer == LayerC1 || activeLayer == LayerC2) ? QColor(Qt::black) : QColor(Qt::red);
}

void PaintMovedObjects(QPainter& p, const TRenderState& st, const QTransform& boardToClient,
                       const std::vector<TObjekt*>& objects, TPunkt delta)
{
    if (objects.empty() || !p.device())
        return;
    // The objects are drawn into a layer of their own and laid over the
    // board as a difference, so they show inverted against whatever lies
    // below (the look of exclusive-or drawing), whatever colours the
    // renderer uses inside.
    const QRect device(0, 0, p.device()->width(), p.device()->height());
    // One image per thread is kept across calls and is reallocated only when the device size
    // changes. It is cleared to transparent on every call so that no earlier preview remains.
    thread_local QImage layer;
    if (layer.size() != device.size())
        layer = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    // The delta is applied in board units, before the board-to-client mapping.
    const QTransform t = QTransform::fromTranslate(delta.X, delta.Y) * boardToClient;
    {
        // This painter must end, at the close of the block, before the image is drawn onto p.
        QPainter lp(&layer);
        // This is the device rectangle mapped back into board coordinates, so objects lying wholly
        // off screen are skipped.
        const QRectF clip = t.inverted().mapRect(QRectF(device));
        TBoardRenderer r(lp, st, t, clip);
        const bool copper = st.Layers.ActiveLayer == LayerC1 || st.Layers.ActiveLayer == LayerC2;
        // White drawn with Difference inverts the board pixels beneath it.
        const QColor c = copper ? QColor(Qt::white) : QColor(Qt::red);
        for (TObjekt* o : objects)
            if (r.IsObjectInClip(*o))
                r.DrawObjectInColor(*o, c);
    }
    p.save();
    p.resetTransform();
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    p.drawImage(0, 0, layer);
    p.restore();
}

void PaintFrame(QPainter& p, const QTransform& boardToClient, TPunkt a, TPunkt b)
{
    const QPointF pa = boardToClient.map(QPointF(a.X, a.Y));
    const QPointF pb = boardToClient.map(QPointF(b.X, b.Y));
    p.save();
    QPen pen(Qt::red, 0, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Pen width 0 gives a one-pixel cosmetic line. Shrinking the aligned rectangle by one keeps
    // the right and bottom edges inside the box.
    p.drawRect(QRectF(pa, pb).normalized().toAlignedRect().adjusted(0, 0, -1, -1));
    p.restore();
}

void PaintCatchMarker(QPainter& p, const QTransform& boardToClient, TPunkt at, double zoom)
{
    // The half side is 100 units times zoom, but at least 5 pixels. Zoom 0.02 gives 2, so 5 is
    // used; zoom 0.2 gives 20.
    const double half = zoom * 100 < 5 ? 5.0 : 100.0 * zoom;
    const QPointF c = boardToClient.map(QPointF(at.X, at.Y));
    p.save();
    SetInvertMode(p);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half));
    p.restore();
}

TPunkt GridOffset(TPunkt d, double pitch)
{
    // A zero or negative pitch leaves the offset unsnapped. Example: X 137 with pitch 50 rounds
    // 2.74 to 3, giving 150.
    if (pitch <= 0)
        return d;
    return TPunkt{float(pitch * Round(d.X / pitch)), float(pitch * Round(d.Y / pitch))};
}

TPunkt ClampToBoard(const TRect& box, TPunkt d, int32_t boardWidth, int32_t boardHeight)
{
    double dx = d.X, dy = d.Y;
    // Example: a box with Right 900 on a board 1000 wide limits dx to 100, and Left 30 keeps dx at
    // least -30. dy is held between -boardHeight - Top and -Bottom.
    dx = std::min(dx, double(boardWidth) - box.Right);
    dx = std::max(dx, -double(box.Left));
    dy = std::min(dy, -double(box.Bottom));
    dy = std::max(dy, -double(boardHeight) - box.Top);
    return TPunkt{float(dx), float(dy)};
}

TRect SelectionOutlineBox(const ObjektList& list)
{
    TRect box{};
    bool any = false;
    for (const auto& o : list) {
        if (!o->Selected)
            continue;
        const QRect q = ObjectRegion(*o).boundingRect();
        // Objects with an empty region are left out. With nothing selected, the result is a
        // default TRect.
        if (q.isEmpty())
            continue;
        const TRect b{q.left(), q.top(), q.right(), q.bottom()};
        box = any ? box.United(b) : b;
        any = true;
    }
    return box;
}

} // namespace corvenna
