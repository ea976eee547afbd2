#include "view/selection_picture.h"

#include "model/bounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace corvenna {

std::optional<TSelectionPicture> PlanSelectionPicture(const ObjektList& list, const TLayerState& layers, double zoom,
                                                      int maxSide)
{
    bool any = false;
    TRect r{};
    for (const auto& o : list) {
        if (!o->Selected)
            continue;
        const TRect b = ObjectBounds(*o, &layers);
        r = any ? r.United(b) : b;
        any = true;
    }
    if (!any)
        return std::nullopt;
    TSelectionPicture plan;
    plan.Bounds = r;
    const double w = std::max(1.0, double(r.Right) - r.Left);
    const double h = std::max(1.0, double(r.Bottom) - r.Top);
    double z = zoom > 0 ? zoom : 0.1;
    // A huge selection at a close zoom would make an image nobody can paste.
    const double longest = std::max(w, h) * z;
    if (longest > maxSide)
        z *= maxSide / longest;
    plan.Size = QSize(std::max(1, int(std::ceil(w * z)) + 1), std::max(1, int(std::ceil(h * z)) + 1));
    // Board y grows upward; the picture's top edge is the selection's largest y.
    plan.BoardToDevice = QTransform(z, 0, 0, -z, -double(r.Left) * z, double(r.Bottom) * z);
    return plan;
}

void PaintSelectionPicture(QPainter& painter, const TRenderState& state, const TSelectionPicture& plan,
                           ObjektList& list)
{
    // The export filter draws the marked objects; selection colours and
    // handles are left out by drawing them unselected.
    std::vector<uint8_t> marks(list.size());
    std::vector<uint8_t> selected(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        TObjekt& o = *list[i];
        marks[i] = o.Mark;
        selected[i] = o.Selected;
        o.Mark = o.Selected;
        o.Selected = 0;
    }
    TRenderState st = state;
    st.ScreenCanvas = false;
    st.GridVisible = false;
    const QRectF clip(QPointF(plan.Bounds.Left, plan.Bounds.Top), QPointF(plan.Bounds.Right, plan.Bounds.Bottom));
    {
        TBoardRenderer r(painter, st, plan.BoardToDevice, clip);
        r.DrawLayers(list, true);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->Mark = marks[i];
        list[i]->Selected = selected[i];
    }
}

QImage SelectionImage(const TRenderState& state, const TSelectionPicture& plan, ObjektList& list)
{
    QImage image(plan.Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    PaintSelectionPicture(p, state, plan, list);
    p.end();
    return image;
}

} // namespace corvenna
