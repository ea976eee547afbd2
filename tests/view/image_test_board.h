#pragma once
// A small board for the image export tests: 100 x 60 mm, a 2 mm copper track
// on C1 across the middle (y = 30 mm, x 10..90 mm) and a 2 mm silkscreen
// track on S1 near the top (y = 10 mm, x 10..40 mm); the rest is background.

#include "model/objekt.h"
#include "view/image_export.h"

#include <QColor>
#include <QImage>

namespace corvenna::imagetest {

inline ObjektPtr Track(uint8_t layer, int width, TPunkt a, TPunkt b)
{
    auto t = InitTrack(width, layer);
    AddPoint(*t, a);
    AddPoint(*t, b);
    return t;
}

inline ObjektList Board()
{
    ObjektList list;
    list.push_back(Track(LayerC1, 200, {1000, -3000}, {9000, -3000}));
    list.push_back(Track(LayerS1, 200, {1000, -1000}, {4000, -1000}));
    return list;
}

inline TImageRequest Request(TImageFormat f, int dpi = 100)
{
    TImageRequest rq;
    rq.Format = f;
    rq.Dpi = dpi;
    rq.State.BoardWidth = 10000;
    rq.State.BoardHeight = 6000;
    rq.State.Layers.ActiveLayer = LayerC1;
    return rq;
}

// The pixel of an image of the whole board at a board place in mm from the
// top-left corner.
inline QColor At(const QImage& image, double xMm, double yMm)
{
    const double sx = image.width() / 100.0;
    const double sy = image.height() / 60.0;
    return QColor(image.pixel(int(xMm * sx), int(yMm * sy)));
}

inline QColor Copper() { return DefaultScheme().Layer(LayerC1); }
inline QColor Silk() { return DefaultScheme().Layer(LayerS1); }
inline QColor Background() { return DefaultScheme().Background(); }

// Colours equal within a tolerance per channel (lossy formats).
inline bool Near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace corvenna::imagetest
