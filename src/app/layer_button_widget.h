#pragma once
// A layer visibility button of the status line: the short layer name in the
// layer's colour on the background colour, struck through while hidden.

#include <QAbstractButton>

namespace corvenna {

class TLayerButton : public QAbstractButton {
    Q_OBJECT
public:
    TLayerButton(int layer, QWidget* parent = nullptr);

    int Layer() const { return Layer_; }
    QColor Background{Qt::black};
    QColor Foreground{Qt::white};
    bool Hidden = false;

    QSize sizeHint() const override { return QSize(16, 16); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int Layer_;
};

} // namespace corvenna
