/*
 * Draws a ruler beside the board view. The tick positions come from RulerTicks for the current
 * viewport and unit, and a red marker line sits at a pixel set through SetMarker. SetMarker
 * repaints only the narrow strips at the old and new marker positions. paintEvent refills the
 * exposed area and draws only the ticks that can reach it. With no view, or while Suspended is
 * set, the ruler stays blank.
 */
#include "app/ruler_widget.h"

#include "view/viewport.h"

#include <QPaintEvent>
#include <QPainter>

namespace corvenna {

TRuler::TRuler(bool horizontal, const TViewport* view, QWidget* parent)
    : QWidget(parent), Horizontal_(horizontal), View_(view)
{
    setObjectName(horizontal ? QStringLiteral("HScalePaintBox") : QStringLiteral("VScalePaintbox"));
    if (horizontal)
        setFixedHeight(Thickness);
    else
        setFixedWidth(Thickness);
    // The widget paints its whole update area itself, so Qt skips erasing it; paintEvent fills
    // e->rect() first for that reason.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TRuler::sizeHint() const { return Horizontal_ ? QSize(200, Thickness) : QSize(Thickness, 200); }

void TRuler::SetMarker(int pos)
{
    // An unchanged position causes no repaint.
    if (pos == Marker_)
        return;
    const int old = Marker_;
    Marker_ = pos;
    // A 3-pixel strip centred on the marker pixel covers the 1-pixel line.
    auto strip = [this](int p) {
        return Horizontal_ ? QRect(p - 1, 0, 3, height()) : QRect(0, p - 1, width(), 3);
    };
    // A negative old position means no marker was shown, so nothing needs erasing.
    if (old >= 0)
        update(strip(old));
    if (pos >= 0)
        update(strip(pos));
}

void TRuler::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), palette().button());
    // The background is already filled, so a suspended ruler or a ruler without a view shows an
    // empty strip with no ticks and no marker.
    if (Suspended || !View_)
        return;
    p.setPen(palette().color(QPalette::Mid));
    if (Horizontal_)
        p.drawLine(0, height() - 1, width(), height() - 1);
    else
        p.drawLine(width() - 1, 0, width() - 1, height());

    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(Horizontal_ ? 12 : 11);
    p.setFont(f);
    const QFontMetrics fm(f);
    p.setPen(Qt::black);
    if (Horizontal_) {
        // Clipping out the first Thickness pixels keeps ticks out of the corner above the vertical
        // ruler.
        p.setClipRect(QRect(Thickness, 0, width() - Thickness, height()));
        const int inner = height();
        for (const TRulerTick& t : RulerTicks(*View_, true, Mil, Offset())) {
            // Ticks up to 60 px left of the update area are still drawn, because their labels
            // extend to the right and may reach into it.
            if (t.Pos < e->rect().left() - 60 || t.Pos > e->rect().right() + 2)
                continue;
            p.drawLine(t.Pos, inner - t.Length, t.Pos, inner - 1);
            // A tick at 23 or more starts its label at 27 or more, which is right of the 25-pixel
            // corner.
            if (t.Major && t.Pos >= 23)
                p.drawText(t.Pos + 4, inner - 3 - 4, t.Label);
        }
    } else {
        const int inner = width();
        for (const TRulerTick& t : RulerTicks(*View_, false, Mil, Offset())) {
            if (t.Pos < e->rect().top() - 2 || t.Pos > e->rect().bottom() + 60)
                continue;
            p.drawLine(inner - t.Length, t.Pos, inner - 1, t.Pos);
            if (t.Major && t.Pos >= 0) {
                // Written at 90 degrees, reading upward, starting below the tick.
                p.save();
                // After the -90° rotation, x = 3 + ascent puts the glyph tops 3 px from the left
                // edge. Shifting y by the label's length plus 4 makes the upward text end 4 px
                // below the tick.
                p.translate(3 + fm.ascent(), t.Pos + fm.horizontalAdvance(t.Label) + 4);
                p.rotate(-90);
                p.drawText(0, 0, t.Label);
                p.restore();
            }
        }
    }
    if (Marker_ >= 0) {
        // The marker is drawn without the corner clip and over the ticks.
        p.setClipping(false);
        p.setPen(QColor(200, 0, 0));
        if (Horizontal_)
            p.drawLine(Marker_, 0, Marker_, height());
        else
            p.drawLine(0, Marker_, width(), Marker_);
    }
}

} // namespace corvenna
