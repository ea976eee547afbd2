#pragma once
// Pieces of the print window's preview: the printable area that shows the
// page and can be dragged, the rulers along the sheet, and the colour panels
// of the layer choice.

#include <QFrame>
#include <QWidget>

#include <functional>

namespace corvenna {

// A colour swatch that opens a colour choice when pressed.
class TColourPanel : public QFrame {
    Q_OBJECT
public:
    explicit TColourPanel(QWidget* parent = nullptr);
    QColor Colour() const { return Colour_; }
    void SetColour(QColor c);

signals:
    void Pressed();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QColor Colour_{Qt::black};
};

// The printable area of the sheet. Painting and the pointer are handed to
// the window, which owns the page state.
class TPrintPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPrintPaintBox(QWidget* parent = nullptr);
    std::function<void(QPainter&)> Paint;
    std::function<void(QMouseEvent*)> MouseDown, MouseMove, MouseUp;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A millimetre ruler along the sheet: a tick every 10 mm, long and labelled every 50 mm.
class TPrintRuler : public QWidget {
    Q_OBJECT
public:
    TPrintRuler(Qt::Orientation o, QWidget* parent = nullptr);
    void SetScale(double pixelsPerMM, int lengthMM);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Qt::Orientation Orientation_;
    double PixelsPerMM_ = 1;
    int LengthMM_ = 0;
};

} // namespace corvenna
