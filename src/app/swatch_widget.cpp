/*
 * Paints a fixed 14x14 square in the chosen colour with an outline in the palette's text colour.
 * SetColour repaints only when the colour changes.
 */
#include "app/swatch_widget.h"

#include <QPainter>

namespace corvenna {

TSwatch::TSwatch(QWidget* parent) : QWidget(parent)
{
    setFixedSize(14, 14);
}

void TSwatch::SetColour(QColor c)
{
    if (c == Colour_)
        return;
    Colour_ = c;
    update();
}

void TSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Colour_);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace corvenna
