#pragma once
// A small filled square beside a layer choice that shows the layer's colour.

#include <QColor>
#include <QWidget>

namespace corvenna {

class TSwatch : public QWidget {
    Q_OBJECT
public:
    explicit TSwatch(QWidget* parent = nullptr);
    void SetColour(QColor c);
    QColor Colour() const { return Colour_; }
    QSize sizeHint() const override { return {14, 14}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor Colour_ = Qt::black;
};

} // namespace corvenna
