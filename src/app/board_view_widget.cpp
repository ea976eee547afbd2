/*
 * Keeps the board painted in a cached image and paints the window from that image, drawing the
 * active tool's previews on top in every frame. The invalidate calls add client rectangles to a
 * pending region. paintEvent first renders that region into the cache through PaintBoard, then
 * copies the exposed part to the screen. View holds the zoom and scroll state: SyncScrollBars
 * pushes it to the bars, and scrollContentsBy pulls bar positions back into View and shifts the
 * cache so only uncovered strips are redrawn. Pointer and key events go to the std::function
 * members, while the wheel and Page Up/Down zoom about the pointer.
 */
#include "app/board_view_widget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace corvenna {

// Mouse tracking delivers move events with no button held. The opaque-paint attributes fit
// paintEvent, which covers the exposed rectangle from the cache. Both bars stay shown whatever
// their range, so the client size does not change as the zoom does.
TBoardView::TBoardView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ScrollBoxEx1"));
    viewport()->setObjectName(QStringLiteral("PaintBox1"));
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void TBoardView::SyncScrollBars()
{
    // The client size goes into View before clamping, so the clamp and the maximum scroll values
    // use the current size.
    View.ClientW = viewport()->width();
    View.ClientH = viewport()->height();
    View.ClampScroll();
    // setRange and setValue can call scrollContentsBy. Syncing_ makes it ignore those calls, so
    // intermediate bar values never overwrite View.
    Syncing_ = true;
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    h->setRange(0, View.MaxScrollX());
    v->setRange(0, View.MaxScrollY());
    // At least 1, so a collapsed viewport with size 0 still gets a valid page step.
    h->setPageStep(std::max(1, View.ClientW));
    v->setPageStep(std::max(1, View.ClientH));
    h->setValue(View.ScrollX);
    v->setValue(View.ScrollY);
    Syncing_ = false;
}

void TBoardView::InvalidateBoard(const QRect& client)
{
    // Parts outside the viewport are dropped, and a rectangle wholly outside adds nothing and
    // schedules no repaint.
    const QRect r = client.intersected(viewport()->rect());
    if (r.isEmpty())
        return;
    // An edit of thousands of objects would make a region of thousands of
    // pieces, each addition costlier than the last: past a few dozen the
    // box around them is repainted instead.
    if (Dirty_.rectCount() >= 32) {
        // The new rectangle is merged into one bounding box, so the region holds a single
        // rectangle again and later additions stay cheap.
        Dirty_ = QRegion(Dirty_.boundingRect().united(r));
        viewport()->update(Dirty_.boundingRect());
        return;
    }
    Dirty_ += r;
    viewport()->update(r);
}

void TBoardView::InvalidateAll()
{
    // Marks the whole viewport, so the next paint rebuilds the entire cache.
    Dirty_ = QRegion(viewport()->rect());
    viewport()->update();
}

// Only schedules a repaint and leaves Dirty_ untouched, so paintEvent just copies the cache and
// redraws the previews.
void TBoardView::UpdatePreview(const QRect& client) { viewport()->update(client); }
void TBoardView::UpdatePreviewAll() { viewport()->update(); }

// The point must be inside the viewport, and after adding the scroll offset it must lie inside the
// painted board. When the board is narrower than the window, the blank margin does not count. For
// example, with ScrollX 100 and PaintWidth 600, x = 499 is on the board and x = 500 is not.
bool TBoardView::OnPaintBox(QPoint c) const
{
    return c.x() >= 0 && c.y() >= 0 && c.x() < viewport()->width() && c.y() < viewport()->height() &&
           c.x() + View.ScrollX < View.PaintWidth() && c.y() + View.ScrollY < View.PaintHeight();
}

bool TBoardView::KeyboardZoom(bool in)
{
    QPoint c = viewport()->mapFromGlobal(QCursor::pos());
    // With the pointer off the board, zooming centres on the part of the board rectangle, shifted
    // by the scroll, that lies inside the viewport.
    if (!OnPaintBox(c)) {
        const QRect board(-View.ScrollX, -View.ScrollY, View.PaintWidth(), View.PaintHeight());
        c = (board & viewport()->rect()).center();
    }
    return in ? ZoomInAtCursor(c) : ZoomOutAtCursor(c);
}

void TBoardView::MovePointerTo(TPunkt board)
{
    const QPointF c = View.BoardToClient().map(QPointF(board.X, board.Y));
    // The system pointer moves only while it is over the view, so a zoom started from the keyboard
    // leaves a pointer that is elsewhere alone.
    if (underMouse())
        QCursor::setPos(viewport()->mapToGlobal(c.toPoint()));
}

bool TBoardView::ZoomInAtCursor(QPoint client, double factor)
{
    if (!OnPaintBox(client) || View.Zoom >= MaxZoom)
        return false;
    // The board point under the pointer is clamped into the board, X to 0..BoardWidth and Y to
    // -BoardHeight..0. After the zoom the view centres on that point, flipped in X when mirrored,
    // and the pointer is moved onto it. PaintSuspended keeps the intermediate states from being
    // painted.
    TPunkt p = View.PixelToBoard(client, false);
    PaintSuspended = true;
    double x = std::clamp<double>(p.X, 0, View.BoardWidth);
    double y = std::clamp<double>(p.Y, -View.BoardHeight, 0);
    p = TPunkt{float(x), float(y)};
    View.KeepScroll = true;
    View.SetZoom(View.Zoom * factor);
    View.KeepScroll = false;
    if (View.Mirrored())
        x = View.BoardWidth - x;
    View.CenterOn(Round(x), Round(-y));
    // The arrow-click step becomes one sixteenth of the client size, at least 1 pixel.
    horizontalScrollBar()->setSingleStep(std::max(1, View.ClientW / 16));
    verticalScrollBar()->setSingleStep(std::max(1, View.ClientH / 16));
    SyncScrollBars();
    PaintSuspended = false;
    InvalidateAll();
    emit ZoomChanged();
    MovePointerTo(p);
    return true;
}

bool TBoardView::ZoomOutAtCursor(QPoint client, double factor)
{
    // Zooming out stops at 0.0105. Unlike zooming in, it does not recentre: the scroll comes from
    // SetZoom alone, and the pointer is then moved to where the unclamped board point now lies.
    if (!OnPaintBox(client) || View.Zoom <= 0.0105)
        return false;
    const TPunkt p = View.PixelToBoard(client, false);
    View.SetZoom(View.Zoom / factor);
    horizontalScrollBar()->setSingleStep(std::max(1, View.ClientW / 16));
    verticalScrollBar()->setSingleStep(std::max(1, View.ClientH / 16));
    SyncScrollBars();
    InvalidateAll();
    emit ZoomChanged();
    MovePointerTo(p);
    return true;
}

void TBoardView::EnsureCache()
{
    // At least 1×1, so a collapsed viewport still has a valid image. A new size means a new white
    // image that is dirty throughout; the same size keeps the contents.
    const QSize sz = viewport()->size().expandedTo(QSize(1, 1));
    if (Cache_.size() != sz) {
        Cache_ = QImage(sz, QImage::Format_RGB32);
        Cache_.fill(Qt::white);
        Dirty_ = QRegion(QRect(QPoint(0, 0), sz));
    }
}

void TBoardView::RenderPending()
{
    EnsureCache();
    if (Dirty_.isEmpty() || PaintSuspended)
        return;
    QPainter cp(&Cache_);
    // The painter is clipped to the exact region, and PaintBoard gets only its bounds. Dirty_ is
    // cleared before PaintBoard runs.
    cp.setClipRegion(Dirty_);
    const QRect bounds = Dirty_.boundingRect();
    Dirty_ = QRegion();
    if (PaintBoard)
        PaintBoard(cp, bounds);
    else
        cp.fillRect(bounds, Qt::white);
}

void TBoardView::paintEvent(QPaintEvent* e)
{
    // While suspended, nothing is drawn and the pending region is kept for the paint after the
    // change.
    if (PaintSuspended)
        return;
    RenderPending();
    QPainter p(viewport());
    // Only the exposed rectangle is copied. Previews are drawn on the screen, never into the
    // cache, so moving a preview never dirties the cached board.
    p.drawImage(e->rect(), Cache_, e->rect());
    if (PaintPreviews)
        PaintPreviews(p);
    ++Frames_;
}

void TBoardView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The bars follow the new client size. The cache is reallocated at the next paint by
    // EnsureCache.
    SyncScrollBars();
    InvalidateAll();
    emit Resized();
}

void TBoardView::scrollContentsBy(int dx, int dy)
{
    // While the bars follow View, View is the truth.
    if (Syncing_)
        return;
    View.ScrollX = horizontalScrollBar()->value();
    View.ScrollY = verticalScrollBar()->value();
    // Keep what is still visible and repaint only the uncovered strips.
    if (!Cache_.isNull() && Dirty_.isEmpty() && std::abs(dx) < Cache_.width() && std::abs(dy) < Cache_.height()) {
        QImage moved(Cache_.size(), Cache_.format());
        QPainter mp(&moved);
        // Source mode copies the pixels as they are. The uncovered part of the new image is
        // undefined, but it is exactly the dirty strip that RenderPending repaints.
        mp.setCompositionMode(QPainter::CompositionMode_Source);
        mp.drawImage(QPoint(dx, dy), Cache_);
        mp.end();
        Cache_ = std::move(moved);
        Dirty_ = QRegion(Cache_.rect()) - QRegion(Cache_.rect().translated(dx, dy));
        viewport()->update();
    } else {
        InvalidateAll();
    }
    emit Scrolled(dx != 0);
}

void TBoardView::wheelEvent(QWheelEvent* e)
{
    // Viewport events arrive here in viewport (client) coordinates.
    const QPoint c = e->position().toPoint();
    // Ten notches at a time at most: nothing real sends more, and the sums stay small.
    const int delta = std::clamp(e->angleDelta().y(), -1200, 1200);
    if (delta == 0 || !OnPaintBox(c)) {
        // Ignored events go on to the parent widget, for example outside the board or with a
        // horizontal-only wheel.
        e->ignore();
        return;
    }
    e->accept();
    // A wheel notch is 120 and one 1.4 step. Fine wheels and touchpads send
    // parts of a notch, each zooming by its share of a step, so a gesture
    // zooms by its total however finely it arrives; whole steps stay exact.
    if (View.Zoom != WheelZoom_ || (WheelRest_ != 0 && (delta > 0) != (WheelRest_ > 0))) {
        WheelBase_ = View.Zoom;
        WheelRest_ = 0;
    }
    WheelRest_ += delta;
    const int steps = WheelRest_ / 120;
    WheelRest_ -= steps * 120;
    WheelBase_ *= std::pow(1.4, steps);
    // Two half notches of 60 from zoom 1: the first leaves rest 60 and targets 1.4^0.5 ≈ 1.183.
    // The second reaches 120, turns into one whole step, so the base becomes 1.4 and the rest 0,
    // and it targets exactly 1.4.
    const double target = WheelBase_ * std::pow(1.4, WheelRest_ / 120.0);
    bool zoomed = true;
    if (target > View.Zoom)
        zoomed = ZoomInAtCursor(c, target / View.Zoom);
    else if (target < View.Zoom)
        zoomed = ZoomOutAtCursor(c, View.Zoom / target);
    // At a limit the steps beyond it are forgotten.
    if (!zoomed || std::abs(View.Zoom - target) > 1e-9 * target) {
        WheelBase_ = View.Zoom;
        WheelRest_ = 0;
    }
    WheelZoom_ = View.Zoom;
}

void TBoardView::mousePressEvent(QMouseEvent* e)
{
    // Focus moves to the view on a click, so the keys that follow reach its handlers.
    setFocus(Qt::MouseFocusReason);
    if (MouseDown)
        MouseDown(e);
}

void TBoardView::mouseMoveEvent(QMouseEvent* e)
{
    if (MouseMove)
        MouseMove(e);
}

void TBoardView::mouseReleaseEvent(QMouseEvent* e)
{
    if (MouseUp)
        MouseUp(e);
}

void TBoardView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (DoubleClick)
        DoubleClick(e);
}

bool TBoardView::event(QEvent* e)
{
    // Every key press reaches the shortcut handler before the menus'
    // shortcuts; a key it consumes is kept from them.
    if (e->type() == QEvent::ShortcutOverride) {
        // Accepting the override tells Qt the widget wants the key, so no menu shortcut fires. The
        // answer is stored so keyPressEvent does not ask ShortCut a second time for the same
        // press.
        auto* k = static_cast<QKeyEvent*>(e);
        KeySeen_ = true;
        KeyConsumed_ = ShortCut && ShortCut(k);
        if (KeyConsumed_) {
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

void TBoardView::keyPressEvent(QKeyEvent* e)
{
    // The flags are cleared on each press. ShortCut is called here only when no override came for
    // this key.
    const bool seen = KeySeen_;
    const bool consumed = KeyConsumed_;
    KeySeen_ = KeyConsumed_ = false;
    if (seen ? consumed : (ShortCut && ShortCut(e))) {
        e->accept();
        return;
    }
    // Page Up zooms in and Page Down zooms out. Shift is allowed, but Ctrl or Alt leaves the key
    // to KeyDown.
    if ((e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        KeyboardZoom(e->key() == Qt::Key_PageUp);
        e->accept();
        return;
    }
    if (KeyDown)
        KeyDown(e);
    // Arrows and the like must not scroll the view.
    e->accept();
}

void TBoardView::keyReleaseEvent(QKeyEvent* e)
{
    if (KeyUp)
        KeyUp(e);
    e->accept();
}

bool TBoardView::viewportEvent(QEvent* e)
{
    // A Leave on the viewport means the pointer left the board area, even while it is still over a
    // scroll bar.
    if (e->type() == QEvent::Leave && PointerLeft)
        PointerLeft();
    return QAbstractScrollArea::viewportEvent(e);
}

} // namespace corvenna
