/*
 * Measures distances on the board. A left press fixes a start point clamped to the board; dragging
 * then shows the line, the angle as a sector, the spanned rectangle and a readout box of dx, dy,
 * length and angle. Release hides the box but leaves the pointer cross. MeasureNumber,
 * MeasureTexts, ReadoutSide and ReadoutTopLeft format the readout and place it beside the pointer,
 * while CrossShown_, LineShown_ and Seen_ record what is drawn and whether a pointer position is
 * known yet. A right press returns to the standard tool.
 */
#include "edit/measure_tool.h"

#include "view/viewport.h"

#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

// Gives the angle to the horizontal, 0 to 90 degrees whichever way the line points, and 0 for a
// length under 0.001: dx 3 over length 5 gives acos 0.6, about 53.13 degrees.
double AngleOf(double dx, double d) { return d < 0.001 ? 0.0 : std::acos(std::abs(dx) / d); }

// Exclusive-or drawing where the engine has it; the previews then invert
// what lies below them in the named colour's channels.
void XorMode(QPainter& p)
{
    if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster)
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    else
        p.setCompositionMode(QPainter::CompositionMode_Difference);
}

} // namespace

QString MeasureNumber(double v, int digits)
{
    if (v == 0)
        return QStringLiteral("0");
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    const int exponent = int(std::floor(std::log10(std::abs(v))));
    // The plain form is used for exponents from -4 up to digits - 1, printed with that many
    // significant digits.
    if (exponent < digits && exponent >= -4)
        return loc.toString(v, 'g', digits);
    // Exponent form: mantissa digits, "E", the exponent without a plus sign or leading zeros.
    const double scale = std::pow(10.0, exponent);
    // For example, 56789 at 4 digits has exponent 4 and mantissa 5.6789, printed as 5.679E4 with
    // the locale's decimal sign.
    double mantissa = v / scale;
    int e = exponent;
    // A mantissa that rounds up to ten at that many digits moves one place: 99999 gives 9.9999,
    // which is 10000 after scaling by 1000, so it becomes 0.99999 with exponent 5 and prints as
    // 1E5.
    if (std::abs(std::round(mantissa * std::pow(10.0, digits - 1))) >= std::pow(10.0, digits)) {
        mantissa /= 10;
        ++e;
    }
    return loc.toString(mantissa, 'g', digits) + QLatin1Char('E') + QString::number(e);
}

std::array<QString, 4> MeasureTexts(TPunkt f, TPunkt c, bool mil)
{
    const double dx = double(c.X) - f.X, dy = double(c.Y) - f.Y;
    const double d = std::hypot(dx, dy);
    const double angle = AngleOf(dx, d) * 180.0 / std::numbers::pi;
    auto length = [mil](double v) {
        // Internal units are hundredths of a mm: 254 shows as 2.54 mm, or as 100 mil, since one
        // mil is 2.54 units.
        const double shown = mil ? Round(v / 2.54) : Round(v) / 100.0;
        return MeasureNumber(shown, 4) + (mil ? QStringLiteral(" mil") : QStringLiteral(" mm"));
    };
    // The trailing blanks line the angle's digits up with the numbers above it.
    const QString suffix = mil ? QStringLiteral(" \u00B0   ") : QStringLiteral(" \u00B0    ");
    // dy is reported with its sign reversed, and the angle gets three significant digits.
    return {length(dx), length(-dy), length(d), MeasureNumber(angle, 3) + suffix};
}

int ReadoutSide(int previous, TPunkt f, TPunkt c, double zoom, QPoint pointer, QSize client)
{
    // Twenty pixels expressed in units; the reference point sits that far diagonally from the
    // fixed point, on the corner chosen by the previous side, so the threshold for changing sides
    // depends on the side already held.
    const int o = Round(20.0 / zoom);
    TPunkt r;
    switch (previous) {
    case 1: r = TPunkt{f.X + o, f.Y + o}; break;
    case 2: r = TPunkt{f.X + o, f.Y - o}; break;
    case 3: r = TPunkt{f.X - o, f.Y - o}; break;
    default: r = TPunkt{f.X - o, f.Y + o}; break;
    }
    int k = previous;
    // The cursor's quadrant around the reference point picks the side; a cursor on a boundary
    // takes the last test that holds.
    if (c.X <= r.X && c.Y >= r.Y)
        k = 2;
    if (c.X >= r.X && c.Y >= r.Y)
        k = 3;
    if (c.X <= r.X && c.Y <= r.Y)
        k = 1;
    if (c.X >= r.X && c.Y <= r.Y)
        k = 0;
    const int x = pointer.x(), y = pointer.y();
    // Near the client's edges the box flips away: at the left edge, the left sides 2 and 1 become
    // the right sides 3 and 0. The following lines do the same for the top, right and bottom
    // edges.
    if (x - ReadoutW - ReadoutGap < 0)
        k = k == 2 ? 3 : k == 1 ? 0 : k;
    if (y - ReadoutH - ReadoutGap < 0)
        k = k == 2 ? 1 : k == 3 ? 0 : k;
    if (client.width() < x + ReadoutW + ReadoutGap)
        k = k == 0 ? 1 : k == 3 ? 2 : k;
    if (client.height() < y + ReadoutH + ReadoutGap)
        k = k == 0 ? 3 : k == 1 ? 2 : k;
    return k;
}

QPoint ReadoutTopLeft(int side, QPoint pointer)
{
    // Side 0 is right of and below the pointer, 1 left and below, 2 left and above, and 3 right
    // and above.
    const bool right = side == 0 || side == 3, below = side == 0 || side == 1;
    return QPoint(right ? pointer.x() + ReadoutGap : pointer.x() - ReadoutGap - ReadoutW,
                  below ? pointer.y() + ReadoutGap : pointer.y() - ReadoutGap - ReadoutH);
}

// ---------------------------------------------------------------- the tool

void TMeasureTool::Activate(TToolContext& c)
{
    CrossShown_ = LineShown_ = Seen_ = false;
    c.State.ActionActive = false;
}

void TMeasureTool::MouseDown(TToolContext& c, const TPointerEvent& e)
{
    if (e.Button == TButton::Right) {
        c.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left)
        return;
    TInteraction& s = c.State;
    // The start is where the cross stands, pulled onto the board.
    const TPunkt at = Seen_ ? s.CursorPoint : e.Point();
    const TViewport& v = c.Host.View();
    // Only the start is pulled onto the board, with x clamped into 0..BoardWidth and y into
    // -BoardHeight..0; the cursor point stays as it is.
    s.FixPoint = TPunkt{std::clamp(at.X, 0.0f, float(v.BoardWidth)), std::clamp(at.Y, -float(v.BoardHeight), 0.0f)};
    s.CursorPoint = at;
    Seen_ = true;
    s.ActionActive = true;
    // The grab lasts until MouseUp or ErasePreviews releases it.
    c.Host.GrabPointer(true);
}

void TMeasureTool::MouseMove(TToolContext& c, const TPointerEvent& e)
{
    TInteraction& s = c.State;
    const TPunkt p = e.Point();
    // A repeated move to the same point redraws nothing once the cross is shown.
    if (Seen_ && p == s.CursorPoint && CrossShown_)
        return;
    Seen_ = true;
    s.CursorPoint = p;
    CrossShown_ = true;
    // The readout follows the pointer only during a drag with the left button held.
    if (s.ActionActive && e.LeftHeld) {
        const TViewport& v = c.Host.View();
        const QPoint px = v.BoardToClient().map(QPointF(p.X, p.Y)).toPoint();
        Side_ = ReadoutSide(Side_, s.FixPoint, p, v.Zoom, px, QSize(v.ClientW, v.ClientH));
        c.Host.ShowMeasureReadout(ReadoutTopLeft(Side_, px), MeasureTexts(s.FixPoint, p, c.Host.ShowMil()));
        LineShown_ = true;
    }
    c.Host.UpdatePreviews();
}

void TMeasureTool::MouseUp(TToolContext& c, const TPointerEvent& e)
{
    if (e.Button != TButton::Left || !c.State.ActionActive)
        return;
    LineShown_ = false;
    c.Host.HideMeasureReadout();
    // The cross stays shown after release, so the pointer remains marked.
    CrossShown_ = true;
    c.State.ActionActive = false;
    c.Host.GrabPointer(false);
    c.Host.UpdatePreviews();
}

void TMeasureTool::ErasePreviews(TToolContext& c)
{
    const bool shown = CrossShown_ || LineShown_;
    CrossShown_ = LineShown_ = false;
    c.Host.HideMeasureReadout();
    // An interrupted drag also ends here and releases the pointer.
    if (c.State.ActionActive) {
        c.State.ActionActive = false;
        c.Host.GrabPointer(false);
    }
    // A repaint is requested only when something was shown.
    if (shown)
        c.Host.UpdatePreviews();
}

void TMeasureTool::PaintPreviews(TToolContext& c, QPainter& p, const QTransform& t)
{
    if (!CrossShown_ && !LineShown_)
        return;
    const TInteraction& st = c.State;
    // Thirty pixels in units, used as the cross's half-arm and as the least sector radius.
    const double s = Round(30.0 / c.Host.View().Zoom);
    auto at = [&t](double x, double y) { return t.map(QPointF(x, y)); };
    auto cross = [&](TPunkt q) {
        // Cross centres are rounded to whole units.
        const double x = Round(q.X), y = Round(q.Y);
        p.drawLine(at(x - s, y), at(x + s, y));
        p.drawLine(at(x, y - s), at(x, y + s));
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    XorMode(p);
    p.setBrush(Qt::NoBrush);
    if (LineShown_) {
        const TPunkt f = st.FixPoint, cp = st.CursorPoint;
        const double dx = double(cp.X) - f.X, dy = double(cp.Y) - f.Y;
        const double d = std::hypot(dx, dy);
        p.setPen(QPen(Qt::red, 0));
        p.drawLine(at(f.X, f.Y), at(cp.X, cp.Y));
        const double a = AngleOf(dx, d);
        // No sector is drawn for a horizontal or vertical line, where the angle is 0 or 90
        // degrees.
        if (std::abs(a) > 0.001 && std::abs(a - std::numbers::pi / 2) > 0.001) {
            // The angle the box reports, as a sector between the horizontal
            // ray towards the end's side and the measured line.
            const double radius = std::max(double(Round(std::abs(dx) / 3)), s);
            const double base = dx > 0 ? 0.0 : std::numbers::pi;
            // The sweep is wrapped into -π..π: dx -3, dy 4 gives atan2 2.214 minus π, which is
            // -0.927, or 53.13 degrees, matching the box.
            double sweep = std::atan2(dy, dx) - base;
            while (sweep > std::numbers::pi)
                sweep -= 2 * std::numbers::pi;
            while (sweep < -std::numbers::pi)
                sweep += 2 * std::numbers::pi;
            QPainterPath sector(at(f.X, f.Y));
            // The sector uses about one step per degree, and at least two.
            const int steps = std::max(2, int(std::abs(sweep) * 180 / std::numbers::pi));
            for (int k = 0; k <= steps; ++k) {
                const double u = base + sweep * k / steps;
                sector.lineTo(at(f.X + radius * std::cos(u), f.Y + radius * std::sin(u)));
            }
            sector.closeSubpath();
            p.fillPath(sector, QColor(Qt::blue));
        }
        p.setPen(QPen(Qt::white, 0));
        cross(f);
        // The sides of the spanned rectangle, kept 30 pixels clear of both crosses.
        p.setPen(QPen(Qt::yellow, 0, Qt::DotLine));
        const double l = cp.X >= f.X ? s : -s;
        const double m = cp.Y > f.Y ? -s : s;
        // A side is drawn only when the span reaches s; otherwise it would end before it starts.
        if (std::abs(dx) >= s) {
            p.drawLine(at(f.X + l, f.Y), at(cp.X, f.Y));
            p.drawLine(at(cp.X - l, cp.Y), at(f.X, cp.Y));
        }
        if (std::abs(dy) >= s) {
            p.drawLine(at(cp.X, f.Y), at(cp.X, cp.Y + m));
            p.drawLine(at(f.X, cp.Y), at(f.X, f.Y - m));
        }
    }
    if (CrossShown_) {
        p.setPen(QPen(Qt::white, 0));
        cross(st.CursorPoint);
    }
    p.restore();
}

} // namespace corvenna
