/*
 * Shows four measurement rows in a fixed-size box that ignores the pointer and the focus. It stays
 * hidden until ShowAt stores the values, moves it and raises it above its siblings; labels are set
 * apart and drawn beside each value.
 */
#include "app/measure_readout_widget.h"

#include "edit/measure_tool.h"

#include <QPainter>

namespace corvenna {

TMeasureReadoutBox::TMeasureReadoutBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MeasureReadout"));
    setFixedSize(ReadoutW, ReadoutH);
    // Pointer events pass through to the board view below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    // Four rows 14 pixels apart.
    f.setPixelSize(11);
    setFont(f);
    hide();
}

void TMeasureReadoutBox::ShowAt(QPoint topLeft, const std::array<QString, 4>& values)
{
    Values_ = values;
    // Screen readers get all four label and value pairs joined with spaces.
    setAccessibleName(Labels_[0] + QLatin1Char(' ') + values[0] + QLatin1Char(' ') + Labels_[1] + QLatin1Char(' ') +
                      values[1] + QLatin1Char(' ') + Labels_[2] + QLatin1Char(' ') + values[2] + QLatin1Char(' ') +
                      Labels_[3] + QLatin1Char(' ') + values[3]);
    move(topLeft);
    show();
    raise();
    update();
}

void TMeasureReadoutBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 225));
    static const QColor colours[4] = {Qt::black, Qt::black, Qt::red, Qt::blue};
    const QFontMetrics fm(font());
    for (int row = 0; row < 4; ++row) {
        // Rows start 2, 16, 30 and 44 pixels down; labels begin 2 pixels from the left, values end
        // 4 pixels from the right edge.
        const int top = 2 + 14 * row;
        p.setPen(colours[row]);
        p.drawText(QPoint(2, top + fm.ascent()), Labels_[size_t(row)]);
        const QString& v = Values_[size_t(row)];
        p.drawText(QPoint(width() - fm.horizontalAdvance(v) - 4, top + fm.ascent()), v);
    }
}

} // namespace corvenna
