#pragma once
// The board view: a scroll box whose client area shows the part of the board
// paint box that is scrolled into view. The board is painted into a cached
// image; pointer moves only repaint the previews drawn over it.

#include "view/viewport.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>

#include <functional>

namespace corvenna {

class TBoardView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TBoardView(QWidget* parent = nullptr);

    // Zoom, scroll position, sizes, origin and grid of the board shown.
    TViewport View;
    // While set, nothing is painted (multi-step view changes paint once at the end).
    bool PaintSuspended = false;

    // Paints the board into the cache: the painter is clipped to the area to
    // repaint, clientRect its bounds, in client pixels without a transform.
    std::function<void(QPainter&, const QRect& clientRect)> PaintBoard;
    // Draws the previews of the active tool over the cached board.
    std::function<void(QPainter&)> PaintPreviews;
    // Pointer events in client pixels.
    std::function<void(QMouseEvent*)> MouseDown;
    std::function<void(QMouseEvent*)> MouseMove;
    std::function<void(QMouseEvent*)> MouseUp;
    std::function<void(QMouseEvent*)> DoubleClick;
    std::function<void()> PointerLeft;
    // Keys while the view has the focus: the shortcut handler sees every key
    // press before the menus (true: consumed); key down and up that it left
    // alone follow.
    std::function<bool(QKeyEvent*)> ShortCut;
    std::function<void(QKeyEvent*)> KeyDown;
    std::function<void(QKeyEvent*)> KeyUp;

    // Applies View to the scroll bars (ranges, steps, positions) after a change.
    void SyncScrollBars();
    // Marks a part of the board for repainting (client pixels); the board
    // image is rebuilt there on the next paint.
    void InvalidateBoard(const QRect& client);
    void InvalidateAll();
    // Repaints the window from the cached board without redrawing it.
    void UpdatePreview(const QRect& client);
    void UpdatePreviewAll();
    // True when a client point lies on the visible part of the paint box.
    bool OnPaintBox(QPoint client) const;

    // Wheel zoom about the pointer by factor (true when the zoom changed).
    bool ZoomInAtCursor(QPoint client, double factor = 1.4);
    bool ZoomOutAtCursor(QPoint client, double factor = 1.4);
    // A keyboard scroll request (Page Up/Down, an arrow with nothing to move)
    // zooms as the wheel does: about the pointer when it is over the board,
    // else about the middle of the board's visible part.
    bool KeyboardZoom(bool in);

    // Paints into the cache now (for benchmarks and screenshots).
    void RenderPending();
    const QImage& Cache() const { return Cache_; }
    // The part of the board waiting to be repainted (tests and benchmarks).
    const QRegion& PendingArea() const { return Dirty_; }
    // Frames shown on the screen so far (benchmarks wait for the first).
    int Frames() const { return Frames_; }

signals:
    void Scrolled(bool horizontal);
    void ZoomChanged();
    void Resized();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void EnsureCache();
    void MovePointerTo(TPunkt board);

    QImage Cache_;
    QRegion Dirty_;
    bool Syncing_ = false;
    int Frames_ = 0;
    // Wheel deltas not yet worth a whole step, counted from the zoom the
    // last whole step reached; WheelZoom_ tells whether anything else zoomed since.
    int WheelRest_ = 0;
    double WheelBase_ = 0;
    double WheelZoom_ = 0;
    // The shortcut handler already saw this key press (as a shortcut override).
    bool KeySeen_ = false;
    bool KeyConsumed_ = false;
};

} // namespace corvenna
