/*
 * Draws the scaled board shape with the frame of the visible area and turns mouse input into
 * scroll and zoom requests. O_ holds the overview computed from the viewport: board size, frame in
 * board pixels and scale factor; BoardRect centres the board and FrameRect places the frame on it.
 * A press records the start, moves beyond two pixels become a drag reporting each clamped frame
 * position through FrameMoved, and a release without a drag zooms.
 */
#include "app/overview_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace corvenna {

TOverviewWidget::TOverviewWidget(const TViewport* view, QWidget* parent) : QWidget(parent), View_(view)
{
    setObjectName(QStringLiteral("SH_Platine"));
    setFixedSize(108, 90);
    setCursor(Qt::SizeAllCursor);
}

void TOverviewWidget::Refresh()
{
    O_ = ComputeOverview(*View_);
    update();
}

QRect TOverviewWidget::BoardRect() const
{
    // Centred in the widget: an 80 x 60 board in the 108 x 90 widget starts at (14, 15).
    const int x = (width() - O_.Board.width()) / 2;
    const int y = (height() - O_.Board.height()) / 2;
    return QRect(QPoint(x, y), O_.Board);
}

QRect TOverviewWidget::FrameRect() const
{
    const QRect b = BoardRect();
    QRect f = O_.Frame;
    // While dragging, the frame is drawn where the mouse put it rather than where the last
    // computed overview has it.
    if (Pressed_ && Dragged_)
        f.moveTopLeft(DragFrame_);
    f.translate(b.topLeft());
    // Clipped to the board grown one pixel right and bottom, so a frame as large as the board
    // keeps its far edges.
    return f.intersected(b.adjusted(0, 0, 1, 1));
}

void TOverviewWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect b = BoardRect();
    // The bevel one pixel larger on each side.
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(b.left() - 1, b.top() - 1, b.right() + 1, b.top() - 1);
    p.drawLine(b.left() - 1, b.top() - 1, b.left() - 1, b.bottom() + 1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(b.left() - 1, b.bottom() + 1, b.right() + 1, b.bottom() + 1);
    p.drawLine(b.right() + 1, b.top() - 1, b.right() + 1, b.bottom() + 1);
    p.fillRect(b, BoardColour);
    p.setPen(QPen(QColor(0, 255, 0), 1));
    p.setBrush(Qt::NoBrush);
    const QRect f = FrameRect();
    if (!f.isEmpty())
        p.drawRect(f.adjusted(0, 0, -1, -1));
}

void TOverviewWidget::mousePressEvent(QMouseEvent* e)
{
    Pressed_ = true;
    Dragged_ = false;
    PressPos_ = e->pos();
    FrameAtPress_ = O_.Frame.topLeft();
    DragFrame_ = FrameAtPress_;
}

void TOverviewWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (!Pressed_ || !(e->buttons() & Qt::LeftButton))
        return;
    const QPoint d = e->pos() - PressPos_;
    // A movement under two pixels (Manhattan) still counts as a click.
    if (!Dragged_ && d.manhattanLength() < 2)
        return;
    Dragged_ = true;
    // The frame stays inside the board shape.
    const int maxX = std::max(0, O_.Board.width() - O_.Frame.width());
    const int maxY = std::max(0, O_.Board.height() - O_.Frame.height());
    // The limits are 0 when the frame is larger than the board, pinning it to that edge.
    DragFrame_ = QPoint(std::clamp(FrameAtPress_.x() + d.x(), 0, maxX), std::clamp(FrameAtPress_.y() + d.y(), 0, maxY));
    if (FrameMoved)
        FrameMoved(DragFrame_, O_.Factor);
    // Recomputed from the viewport, so the next move starts from where the view actually went.
    O_ = ComputeOverview(*View_);
    update();
}

void TOverviewWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const bool dragged = Dragged_;
    Pressed_ = false;
    Dragged_ = false;
    if (!dragged) {
        // Only a left or right click zooms; releasing any other button just refreshes.
        if (e->button() == Qt::LeftButton && ZoomIn)
            ZoomIn();
        else if (e->button() == Qt::RightButton && ZoomOut)
            ZoomOut();
    }
    Refresh();
}

} // namespace corvenna
