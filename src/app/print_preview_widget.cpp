/*
 * Implements the preview's widgets. One is a colour swatch that paints its colour and signals a
 * left press. Another is a paint box that hands painting and mouse events to callbacks set by its
 * owner. The last is a millimetre ruler drawn from the scale given to SetScale.
 */
#include "app/print_preview_widget.h"

#include "model/types.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvenna {

TColourPanel::TColourPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setFixedSize(24, 16);
    setCursor(Qt::PointingHandCursor);
}

void TColourPanel::SetColour(QColor c)
{
    Colour_ = c;
    update();
}

void TColourPanel::mousePressEvent(QMouseEvent* e)
{
    // Other buttons are ignored, and the press is not passed on to the base class.
    if (e->button() == Qt::LeftButton)
        emit Pressed();
}

void TColourPanel::paintEvent(QPaintEvent* e)
{
    {
        QPainter p(this);
        p.fillRect(rect(), Colour_);
    }
    QFrame::paintEvent(e);
}

TPrintPaintBox::TPrintPaintBox(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SizeAllCursor);
    // Tracking lets MouseMove receive moves while no button is held.
    setMouseTracking(true);
}

void TPrintPaintBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Without a Paint callback the box shows only its background.
    if (Paint)
        Paint(p);
}

void TPrintPaintBox::mousePressEvent(QMouseEvent* e)
{
    if (MouseDown)
        MouseDown(e);
}

void TPrintPaintBox::mouseMoveEvent(QMouseEvent* e)
{
    if (MouseMove)
        MouseMove(e);
}

void TPrintPaintBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (MouseUp)
        MouseUp(e);
}

TPrintRuler::TPrintRuler(Qt::Orientation o, QWidget* parent) : QWidget(parent), Orientation_(o) {}

void TPrintRuler::SetScale(double pixelsPerMM, int lengthMM)
{
    // update schedules a repaint, so several changes in a row are drawn once.
    PixelsPerMM_ = pixelsPerMM;
    LengthMM_ = lengthMM;
    update();
}

void TPrintRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(Qt::black);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    p.setFont(f);
    const bool horizontal = Orientation_ == Qt::Horizontal;
    // With 2 pixels per mm and a length of 120, ticks fall at 0, 10 … 120 mm, that is pixels 0 to
    // 240. The ticks at 0, 50 and 100 are 15 px long and labelled; the rest are 4 px.
    for (int i = 0; i <= LengthMM_; i += 10) {
        const int at = Round(i * PixelsPerMM_);
        const bool major = i % 50 == 0;
        const int len = major ? 15 : 4;
        if (horizontal) {
            // Horizontal ticks rise from the bottom edge, and vertical ones reach in from the
            // right edge. A label's baseline sits at the font ascent, so the text touches the top
            // or lies just below its tick.
            p.drawLine(at, height() - 1, at, height() - len);
            if (major)
                p.drawText(at + 2, p.fontMetrics().ascent(), QString::number(i));
        } else {
            p.drawLine(width() - 1, at, width() - len, at);
            if (major)
                p.drawText(0, at + p.fontMetrics().ascent(), QString::number(i));
        }
    }
}

} // namespace corvenna
