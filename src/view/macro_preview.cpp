/*
 * Fits a macro's objects into a preview box and draws them there through the board renderer, on a
 * copy of the render state with the photo and mask modes off and layers 1 to 7 shown.
 * MacroPreviewTransform gives the board-to-box mapping that DrawMacroPreview hands to the
 * renderer; once every layer is drawn, the drill holes of the pads are painted over them.
 */
#include "view/macro_preview.h"

#include "model/bounds.h"
#include "view/render.h"

#include <algorithm>

namespace corvenna {

QTransform MacroPreviewTransform(const ObjektList& list, QSize box)
{
    if (list.empty())
        return {};
    TRect r = ObjectBounds(*list.front());
    for (const auto& o : list)
        r = r.United(ObjectBounds(*o));
    // At least one unit, so that a single point or a straight line does not divide by zero.
    const double rw = std::max(1.0, double(r.Right) - r.Left);
    const double rh = std::max(1.0, double(r.Bottom) - r.Top);
    // The smaller of the two scales wins, so the longer side fills the box less 10 pixels: bounds
    // of 200 by 100 in a 110 by 60 box give min(100/200, 50/100) = 0.5.
    const double f = std::max(0.01, std::min((box.width() - 10) / rw, (box.height() - 10) / rh));
    const double cx = (double(r.Left) + r.Right) / 2;
    const double cy = (double(r.Top) + r.Bottom) / 2;
    // y grows upward on the board and downward on the screen.
    return QTransform(f, 0, 0, -f, box.width() / 2.0 - f * cx, box.height() / 2.0 + f * cy);
}

void DrawMacroPreview(QPainter& p, const TRenderState& state, ObjektList& list, QSize box, bool otherSide)
{
    p.fillRect(QRect(QPoint(0, 0), box), state.Colours.Background());
    if (list.empty())
        return;
    TRenderState st = state;
    st.PhotoView = false;
    st.MaskMode = false;
    st.SolderMaskTool = false;
    st.Layers.ShowLayer = {0, 1, 1, 1, 1, 1, 1, 1};
    st.Layers.AutoMasseOn = {};
    const QTransform t = MacroPreviewTransform(list, box);
    const QRectF everything(-1e9, -1e9, 2e9, 2e9);
    TBoardRenderer r(p, st, t, everything);
    static constexpr int Order[7] = {5, 6, 3, 1, 4, 2, 7};
    static constexpr int OrderOtherSide[7] = {5, 6, 1, 3, 2, 4, 7};
    for (int layer : otherSide ? OrderOtherSide : Order) {
        for (auto& o : list)
            if (o->Kind != KindPad && o->Layer == layer)
                r.DrawObject(*o);
        for (auto& o : list)
            if (o->Kind == KindPad && o->Layer == layer)
                r.DrawObject(*o);
    }
    TRenderPrims& d = r.Prims();
    d.SetMode(QPainter::CompositionMode_SourceOver);
    const QColor background = st.Colours.Background();
    const double px = r.Pixel();
    for (const auto& o : list) {
        if (o->Kind != KindPad)
            continue;
        QColor pen = IsPlatedPad(*o) ? QColor(255, 0, 0) : background;
        // A pad whose Outer equals Inner gets a white ring and a cross in its layer's colour.
        if (o->Outer == o->Inner)
            pen = Qt::white;
        d.OutlinedDisc(QPointF(o->X, o->Y), o->Inner - px, background, pen);
        if (o->Outer == o->Inner) {
            const double h = o->Outer / 2.0;
            d.PixelLines({QLineF(o->X - h, o->Y + h, o->X + h, o->Y - h), QLineF(o->X + h - px, o->Y + h, o->X - h - px, o->Y - h)},
                         st.Colours.Layer(o->Layer));
        }
    }
}

} // namespace corvenna
