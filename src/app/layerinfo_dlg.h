#pragma once
// The layer information window: a legend of the layer stack in the colours
// of the current scheme, with sketches of parts mounted on either side.

#include "view/colours.h"

#include <QDialog>

#include <functional>

namespace corvenna {

class TLayerInfo : public QDialog {
    Q_OBJECT
public:
    TLayerInfo(const TFarbschema& colours, QWidget* parent = nullptr);
    std::function<void(int topic)> HelpRequested;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace corvenna
