/*
 * Maps board coordinates in internal units to the pixels of the scrolled board view and back, and
 * derives ruler ticks, read-outs and the overview frame from the same fields. BoardToPaint scales
 * by the rounded Scale and flips y, mirroring x for the photo view from below. BoardToClient then
 * subtracts the scroll, and PixelToBoard undoes both by hand. SetZoom passes the view centre to
 * CenterOn, which ends in ClampScroll.
 */
#include "view/viewport.h"

#include <algorithm>
#include <cmath>

namespace corvenna {

// Zoom 0.123456 gives 1234.56, rounded to 1235, so the mapping scales by 0.1235.
double TViewport::Scale() const { return Round(Zoom * 10000.0) / 10000.0; }

int TViewport::MaxScrollX() const { return std::max(0, PaintWidth() - ClientW); }
int TViewport::MaxScrollY() const { return std::max(0, PaintHeight() - ClientH); }

void TViewport::ClampScroll()
{
    ScrollX = std::clamp(ScrollX, 0, MaxScrollX());
    ScrollY = std::clamp(ScrollY, 0, MaxScrollY());
}

// Board y grows upward, so it is negated: at scale 0.1 the point (1000, -1000) paints at (100,
// 100), and mirrored on a 4000-unit board it paints at x 300.
QTransform TViewport::BoardToPaint() const
{
    const double s = Scale();
    if (Mirrored())
        return QTransform(-s, 0, 0, -s, BoardWidth * s, 0);
    return QTransform(s, 0, 0, -s, 0, 0);
}

QTransform TViewport::BoardToClient() const
{
    QTransform t = BoardToPaint();
    t *= QTransform::fromTranslate(-ScrollX, -ScrollY);
    return t;
}

// At scale 0.1 with no scroll, client (50, 30) gives board (500, -300).
TPunkt TViewport::PixelToBoard(QPoint client, bool snap) const
{
    const double s = Scale();
    const double px = client.x() + ScrollX;
    const double py = client.y() + ScrollY;
    double x = Round(px / s);
    if (Mirrored())
        x = BoardWidth - x;
    const double y = Round(-py / s);
    TPunkt p{float(x), float(y)};
    return snap ? SnapToGrid(p) : p;
}

TPunkt TViewport::SnapToGrid(TPunkt p) const
{
    if (GridPitch <= 0)
        return p;
    // offX is the origin's remainder modulo the pitch, so the grid passes through the origin:
    // OriginX 1000000 and pitch 127 give 111, and x 500 snaps to 111 + 3 * 127 = 492.
    const double ox = OriginX / 1000.0;
    const double oy = OriginY / 1000.0;
    const double offX = ox - GridPitch * std::trunc(ox / GridPitch);
    const double offY = oy - GridPitch * std::trunc(oy / GridPitch);
    const double x = offX + GridPitch * RoundEven((p.X - offX) / GridPitch);
    const double y = offY + GridPitch * RoundEven((p.Y - offY) / GridPitch);
    return TPunkt{float(x), float(y)};
}

QRect TViewport::BoardRectToClient(const TRect& r) const
{
    const QRectF f = BoardToClient().mapRect(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)));
    return QRect(QPoint(int(std::floor(f.left())), int(std::floor(f.top()))),
                 QPoint(int(std::ceil(f.right())), int(std::ceil(f.bottom()))));
}

TRect TViewport::VisibleBoardRect() const
{
    const QTransform inv = BoardToClient().inverted();
    const QRectF f = inv.mapRect(QRectF(0, 0, ClientW, ClientH));
    return TRect{int32_t(std::floor(f.left())), int32_t(std::floor(f.top())), int32_t(std::ceil(f.right())),
                 int32_t(std::ceil(f.bottom()))};
}

double TViewport::ClampZoom(double z)
{
    // The negated test also sends a NaN zoom to MinZoom.
    if (!(z >= MinZoom))
        return MinZoom;
    if (z > MaxZoom)
        return MaxZoom;
    return z;
}

void TViewport::SetZoom(double z)
{
    // The view centre in unscaled pixels, taken before the zoom changes: scroll 100, client 800
    // wide and Zoom 0.1 give 5000. At Zoom 0.2, CenterOn scrolls to 0.2 * (5000 - 2000) = 600,
    // whose centre is again 5000.
    const int cx = std::min(30000, Round((ScrollX + ClientW / 2) / Zoom));
    const int cy = std::min(30000, Round((ScrollY + ClientH / 2) / Zoom));
    Zoom = ClampZoom(z);
    CenterOn(cx, cy);
}

void TViewport::CenterOn(int px, int py)
{
    if (!KeepScroll) {
        ScrollX = Round(Zoom * (px - Round((ClientW / 2) / Zoom)));
        ScrollY = Round(Zoom * (py - Round((ClientH / 2) / Zoom)));
    }
    ClampScroll();
}

// ---- rulers ----

QString GeneralNumber(double v, int digits)
{
    if (v == 0)
        return QStringLiteral("0");
    return QString::number(v, 'g', digits);
}

std::vector<TRulerTick> RulerTicks(const TViewport& v, bool horizontal, bool mil, int offset)
{
    std::vector<TRulerTick> ticks;
    if (v.Zoom <= 0)
        return ticks;
    const double ox = v.OriginX / 1000.0;
    const double oy = v.OriginY / 1000.0;
    double a, c;
    if (horizontal) {
        a = v.ScrollX / v.Zoom - ox;
        c = a + v.ClientW / v.Zoom;
    } else {
        a = v.ScrollY / v.Zoom + oy;
        c = a + v.ClientH / v.Zoom;
    }
    if (mil) {
        a = Round(a / 2.54);
        c = Round(c / 2.54);
    }
    // d is pixels per millimetre or per 100 mil, and t is the label spacing in steps of 10 units
    // or 10 mil. At Zoom 0.1, d is 10 and t is 100, giving labels every 10 mm, length-8 ticks
    // every 5 mm and length-4 ticks every 1 mm. Steps matching no case stay at length 0 and are
    // dropped.
    const int d = mil ? Round(v.Zoom * 100 * 2.54) : Round(v.Zoom * 100);
    int t = 10;
    if (d < 5)
        t = 500;
    else if (d < 20)
        t = 100;
    else if (d < 50)
        t = 50;
    const double unit = mil ? 25.4 : 10.0;
    const double s = horizontal ? v.ScrollX - offset - ox * v.Zoom : oy * v.Zoom + v.ScrollY - offset;
    const int majorLen = horizontal ? 14 : 16;
    const int k0 = Round(a / 10);
    const int k1 = Round(c / 10) + 1;
    ticks.reserve(size_t(std::max(0, k1 - k0 + 1)));
    for (int k = k0; k <= k1; ++k) {
        TRulerTick tick;
        tick.Pos = Round(k * v.Zoom * unit - s);
        if (k % t == 0) {
            tick.Length = majorLen;
            tick.Major = true;
            tick.Label = mil ? GeneralNumber(k * 10.0, 5) : GeneralNumber(k / 10.0, 3);
        } else if (t == 50 || t == 500) {
            if ((5 * k) % t == 0)
                tick.Length = 4;
        } else if ((2 * k) % t == 0) {
            tick.Length = 8;
        } else if ((10 * k) % t == 0) {
            tick.Length = 4;
        }
        if (tick.Length > 0)
            ticks.push_back(std::move(tick));
    }
    return ticks;
}

// ---- read-out ----

QString ReadoutX(const TViewport& v, int32_t x, bool mil)
{
    // Units are hundredths of a millimetre and 2.54 units make a mil, so x 254 from the origin
    // reads 2.54 mm or 100 mil.
    const int ox = Round(v.OriginX / 1000.0);
    if (mil)
        return GeneralNumber(Round((x - ox) / 2.54), 5) + QStringLiteral(" mil");
    return GeneralNumber((x - ox) / 100.0, 4) + QStringLiteral(" mm");
}

QString ReadoutY(const TViewport& v, int32_t y, bool mil)
{
    // The sign is flipped so points below the origin read positive: y -1000 with the origin at 0
    // reads 10 mm.
    const int oy = Round(v.OriginY / 1000.0);
    if (mil)
        return GeneralNumber(-Round((y - oy) / 2.54), 5) + QStringLiteral(" mil");
    return GeneralNumber((oy - y) / 100.0, 4) + QStringLiteral(" mm");
}

// ---- overview ----

TOverview ComputeOverview(const TViewport& v, int longSide)
{
    TOverview o;
    // A 16000 by 10000 board with longSide 80 gives Factor 200 and an 80 by 50 shape; max with 1
    // keeps an empty board from dividing by zero.
    const double c = std::max(1, std::max(v.BoardWidth, v.BoardHeight)) / double(longSide);
    o.Factor = c;
    o.Board = QSize(Round(v.BoardWidth / c), Round(v.BoardHeight / c));
    if (v.Zoom > 0)
        o.Frame = QRect(Round(v.ScrollX / v.Zoom / c), Round(v.ScrollY / v.Zoom / c), Round(v.ClientW / v.Zoom / c),
                        Round(v.ClientH / v.Zoom / c));
    return o;
}

} // namespace corvenna
