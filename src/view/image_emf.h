#pragma once
// Enhanced metafiles of a board at screen scale: the board renderer draws on
// a paint device whose engine records every shape as metafile records in
// board units, with a mapping that shows them at the view's zoom.

#include "model/objekt.h"
#include "view/render.h"

#include <QPaintDevice>
#include <QPoint>
#include <QSize>

#include <memory>
#include <optional>
#include <string>

namespace corvenna {

class TEmfEngine;

// A paint device of pixels size that records into an enhanced metafile.
// Device coordinates are screen pixels; the records hold logical units
// (deviceToLogical), which the isotropic mapping of the window (windowOrigin,
// windowExtent) onto viewportExtent shows at screen size again.
class TEmfDevice : public QPaintDevice {
public:
    TEmfDevice(QSize pixels, const QTransform& deviceToLogical, QPoint windowOrigin, QSize windowExtent,
               QSize viewportExtent);
    ~TEmfDevice() override;

    QPaintEngine* paintEngine() const override;
    // The finished file; nothing when a record could not be built. Call
    // after painting has ended.
    std::optional<std::string> Finish();

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    QSize Pixels_;
    std::unique_ptr<TEmfEngine> Engine_;
};

// The whole board (background, ground-plane clearances, layers), or with
// selectionOnly the selected objects within their bounding rectangle, at
// zoom pixels per internal unit. Grid and connection lines are left out;
// selected objects are drawn in their layer colours and stay selected.
std::optional<std::string> MakeMetafile(ObjektList& list, const TRenderState& state, double zoom, bool selectionOnly);

} // namespace corvenna
