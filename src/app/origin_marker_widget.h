#pragma once
// The draggable origin marker on the board view: a circle with a cross
// through the origin. Where the origin lies at the edge of the view the
// marker stays whole inside it, its cross still running through the origin,
// so it can always be seen and grabbed.

#include <QWidget>

namespace corvenna {

class TOriginMarker : public QWidget {
    Q_OBJECT
public:
    static constexpr int Size = 17;
    explicit TOriginMarker(QWidget* parent = nullptr);

    // Shows the marker for the origin at pixel at of its parent.
    void PlaceAt(QPoint at);
    // The origin's pixel in the parent, where the marker was last placed.
    QPoint Origin() const { return pos() + Local_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPoint Local_{Size / 2, Size / 2}; // the origin inside the marker
};

} // namespace corvenna
