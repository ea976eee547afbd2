#pragma once
// The board overview of the tool panel: the board shape with the lime frame
// of the visible part. Dragging the frame scrolls the view; a click zooms in,
// a right click zooms out.

#include "view/viewport.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace corvenna {

class TOverviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit TOverviewWidget(const TViewport* view, QWidget* parent = nullptr);

    QColor BoardColour{Qt::black};
    // The frame was dragged: scroll the view to this overview position.
    std::function<void(QPoint frameTopLeft, double factor)> FrameMoved;
    std::function<void()> ZoomIn;
    std::function<void()> ZoomOut;

    // Recomputes the shape after a change of the board size or the view.
    void Refresh();
    QRect BoardRect() const;   // widget pixels of SH_Platine
    QRect FrameRect() const;   // widget pixels of SH_Zoom

    QSize sizeHint() const override { return QSize(108, 90); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const TViewport* View_;
    TOverview O_;
    bool Pressed_ = false;
    bool Dragged_ = false;
    QPoint PressPos_;
    QPoint FrameAtPress_;
    QPoint DragFrame_;
};

} // namespace corvenna
