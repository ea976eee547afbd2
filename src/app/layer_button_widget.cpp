#include "app/layer_button_widget.h"

#include <QPainter>

namespace corvenna {

TLayerButton::TLayerButton(int layer, QWidget* parent) : QAbstractButton(parent), Layer_(layer)
{
    setFixedSize(16, 16);
    // The caption is drawn in this font; set on the widget so that what
    // measures the caption measures what is drawn.
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(10);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void TLayerButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Background);
    p.setFont(font());
    p.setPen(Foreground);
    const QFontMetrics fm(font());
    const int x = (width() - fm.horizontalAdvance(text())) / 2;
    p.drawText(x, 1 + fm.ascent(), text());
    if (Hidden) {
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(1, 14, 15, 0);
    }
    if (isDown()) {
        p.setPen(palette().color(QPalette::Highlight));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace corvenna
