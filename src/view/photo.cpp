#include "view/photo.h"

#include "view/ground_plane_picture.h"
#include "view/render.h"

#include <QPaintEngine>

namespace corvenna {

int PhotoCopperLayer(const TRenderState& s) { return s.PhotoFromBelow ? LayerC2 : LayerC1; }
int PhotoSilkLayer(const TRenderState& s) { return s.PhotoFromBelow ? LayerS2 : LayerS1; }

namespace {

bool FarSide(const TObjekt& o, int farCopper, int farSilk, bool silkscreen)
{
    for (int l : {farCopper, int(LayerI1), int(LayerI2)})
        if (IsOnLayer(o, l))
            return true;
    return silkscreen && o.Layer == farSilk;
}

} // namespace

void PaintPhoto(TBoardRenderer& r, const TRenderState& s, ObjektList& list, const QRectF& clip)
{
    const int copper = PhotoCopperLayer(s);
    const int silk = PhotoSilkLayer(s);
    const bool plane = s.Layers.AutoMasseOn[size_t(copper)] != 0;
    TRenderPrims& d = r.Prims();

    // The laminate under the mask, or the visible side's plane with every
    // object's clearance (and keep-out area) cut out, as it is etched.
    d.SetMode(QPainter::CompositionMode_SourceOver);
    if (plane) {
        d.WithBoardTransform([&](QPainter& p) {
            TPlanePictureStyle style;
            style.Plane = photo::CopperUnderMask;
            style.Clearance = photo::Substrate;
            style.Thermal = photo::CopperUnderMask;
            style.Clip = clip;
            PaintGroundPlanePicture(p, p.transform(), s.BoardWidth, s.BoardHeight, list, copper, style);
        });
    } else {
        d.FillRect(QRectF(0, -double(s.BoardHeight), s.BoardWidth, s.BoardHeight), photo::Substrate);
    }

    auto visible = [&](const TObjekt& o) { return !o.KeepOut && r.IsObjectInClip(o); };

    if (s.PhotoXRay) {
        // The far side darkens what lies in front of it, as light through the
        // laminate would. Only the raster engine combines colours this way;
        // vector devices get a translucent shadow instead.
        const bool raster = d.Painter().paintEngine() && d.Painter().paintEngine()->type() == QPaintEngine::Raster;
        const int farCopper = copper == LayerC1 ? LayerC2 : LayerC1;
        const int farSilk = silk == LayerS1 ? LayerS2 : LayerS1;
        for (auto& o : list)
            if (visible(*o) && FarSide(*o, farCopper, farSilk, s.PhotoSilkscreen)) {
                if (raster)
                    r.DrawObjectInColor(*o, photo::SeeThrough, QPainter::RasterOp_NotSourceAndDestination);
                else
                    r.DrawObjectInColor(*o, QColor(0, 0, 0, 110));
            }
    }

    // Copper under the mask first, then the openings tinned over it.
    for (bool opening : {false, true})
        for (auto& o : list)
            if (visible(*o) && IsOnLayer(*o, copper) && MaskOpening(*o) == opening)
                r.DrawObjectInColor(*o, opening ? photo::ExposedCopper : photo::CopperUnderMask);

    if (s.PhotoSilkscreen)
        for (auto& o : list)
            if (visible(*o) && o->Layer == silk)
                r.DrawObjectInColor(*o, photo::Silkscreen);

    for (auto& o : list)
        if (visible(*o) && o->Layer == LayerO)
            r.DrawObjectInColor(*o, Qt::black);

    d.SetMode(QPainter::CompositionMode_SourceOver);
    for (auto& o : list)
        if (o->Kind == KindPad && o->Inner > 0 && IsCopperLayer(o->Layer) && r.IsObjectInClip(*o))
            d.OutlinedDisc(QPointF(o->X, o->Y), o->Inner, Qt::white, Qt::black);
}

} // namespace corvenna
