#pragma once
// The horizontal and vertical rulers beside the board view, in mm or mil,
// counting from the origin, with the thin marker that follows the pointer.

#include <QWidget>

namespace corvenna {

struct TViewport;

class TRuler : public QWidget {
    Q_OBJECT
public:
    // Width of the vertical ruler, which is also the corner left of the horizontal one.
    static constexpr int Thickness = 25;

    TRuler(bool horizontal, const TViewport* view, QWidget* parent = nullptr);

    bool Mil = false;
    bool Suspended = false;
    // Where the board view's first pixel lies along the ruler: the horizontal
    // ruler also spans the corner above the vertical one. Ticks and the marker
    // both go through it, so a tick and the pointer's marker at the same board
    // position meet.
    int Offset() const { return Horizontal_ ? Thickness : 0; }
    // The marker at a board-view pixel (x or y of the view's client area).
    void SetMarkerAtClient(int client) { SetMarker(client + Offset()); }
    // Pixel of the marker along the ruler; hidden when negative.
    void SetMarker(int pos);
    void HideMarker() { SetMarker(-1); }
    int Marker() const { return Marker_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool Horizontal_;
    const TViewport* View_;
    int Marker_ = -1;
};

} // namespace corvenna
