#pragma once
// The one mapping between board coordinates and the pixels of the board view,
// with zoom, scrolling, grid snap, ruler ticks, the coordinate read-out and
// the board overview.

#include "model/platine.h"
#include "model/types.h"

#include <QRect>
#include <QString>
#include <QTransform>

#include <vector>

namespace corvenna {

struct TViewport {
    double Zoom = 0.1;       // pixels per internal unit
    int ScrollX = 0;         // pixels
    int ScrollY = 0;
    int ClientW = 0;         // visible client size of the scroll box
    int ClientH = 0;
    int32_t BoardWidth = 16000;
    int32_t BoardHeight = 10000;
    int32_t OriginX = 0;     // thousandths of an internal unit
    int32_t OriginY = 0;
    double GridPitch = 127.0;
    bool PhotoView = false;
    bool PhotoFromBelow = false;
    bool KeepScroll = false;

    bool Mirrored() const { return PhotoView && PhotoFromBelow; }
    // The scale the mapping really uses: extents are integers, so the scale
    // moves in steps of 1/10000 pixel per unit.
    double Scale() const;
    int PaintWidth() const { return Round(BoardWidth * Zoom + 1); }
    int PaintHeight() const { return Round(BoardHeight * Zoom + 1); }
    int MaxScrollX() const;
    int MaxScrollY() const;
    void ClampScroll();

    // Board -> paint-box pixels (scroll not applied) and board -> client pixels.
    QTransform BoardToPaint() const;
    QTransform BoardToClient() const;
    // Client pixel -> board point; rounded to integers like the inverse mapping,
    // optionally snapped to the grid through the origin.
    TPunkt PixelToBoard(QPoint client, bool snap) const;
    TPunkt SnapToGrid(TPunkt p) const;
    // A board rectangle (internal units) in client pixels, rounded outwards.
    QRect BoardRectToClient(const TRect& r) const;
    // The board rectangle seen through the client area, in internal units.
    TRect VisibleBoardRect() const;

    static double ClampZoom(double z);
    // Zoom about the middle of the visible area.
    void SetZoom(double z);
    // Scrolls so that (px, distance below the top edge py) is in the middle.
    void CenterOn(int px, int py);
};

// ---- rulers ----
struct TRulerTick {
    int Pos = 0;       // pixel along the ruler
    int Length = 0;    // from the inner edge
    bool Major = false;
    QString Label;     // only on major ticks
};
// Ticks of the horizontal or vertical ruler, in mm or mil; offset is where
// the scroll box's first pixel lies along the ruler.
std::vector<TRulerTick> RulerTicks(const TViewport& v, bool horizontal, bool mil, int offset);

// ---- read-out ----
// " mm" or " mil" texts of the pointer position relative to the origin.
QString ReadoutX(const TViewport& v, int32_t x, bool mil);
QString ReadoutY(const TViewport& v, int32_t y, bool mil);
// Like Delphi's general number format with the given significant digits.
QString GeneralNumber(double v, int digits);

// ---- overview ----
struct TOverview {
    double Factor = 1.0;   // internal units per overview pixel
    QSize Board;           // size of the board shape
    QRect Frame;           // the view frame inside it
};
TOverview ComputeOverview(const TViewport& v, int longSide = 80);

} // namespace corvenna
