#include "app/origin_marker_widget.h"

#include <QPainter>

#include <algorithm>

namespace corvenna {

TOriginMarker::TOriginMarker(QWidget* parent) : QWidget(parent)
{
    setFixedSize(Size, Size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TOriginMarker::PlaceAt(QPoint at)
{
    const QSize area = parentWidget() ? parentWidget()->size() : QSize(Size, Size);
    // Centred on the origin, but whole inside the parent while the origin
    // itself is inside it (and the origin always inside the marker).
    auto fit = [](int at, int extent) {
        const int lo = std::max(0, at - Size + 1);
        const int hi = std::min(extent - Size, at);
        return lo <= hi ? std::clamp(at - Size / 2, lo, hi) : at - Size / 2;
    };
    const QPoint topLeft(fit(at.x(), area.width()), fit(at.y(), area.height()));
    const QPoint local = at - topLeft;
    if (local != Local_) {
        Local_ = local;
        update();
    }
    move(topLeft);
}

void TOriginMarker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red(255, 48, 48);
    // A light halo keeps the marker readable on dark copper and on white.
    for (const auto& [colour, width] : {std::pair{QColor(255, 255, 255, 150), 3.0}, std::pair{red, 1.2}}) {
        p.setPen(QPen(colour, width));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(Local_) + QPointF(0.5, 0.5), 4.5, 4.5);
        p.drawLine(QPointF(Local_.x() + 0.5, 0), QPointF(Local_.x() + 0.5, Size));
        p.drawLine(QPointF(0, Local_.y() + 0.5), QPointF(Size, Local_.y() + 0.5));
    }
}

} // namespace corvenna
