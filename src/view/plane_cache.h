#pragma once
// The ground-plane picture of the board view, kept between paints. Drawing
// the plane of a large board costs more than drawing all its objects, so the
// picture is built once per view and afterwards rebuilt only where an object
// on the plane's layer changed. Changes are found by comparing a fingerprint
// of every object's plane-relevant fields with the one of the last paint, so
// the picture stays exact whatever changed the objects (an edit, undo, a
// paste, a file read) and whether or not the changer invalidated anything.
// An edit that changes the plane nearly everywhere (undo of a large move)
// can be followed in slices, so that no single paint pays for all of it.

#include "model/objekt.h"
#include "view/render.h"

#include <QImage>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace corvenna {

class TPlaneCache {
public:
    // True when state shows a ground plane that this cache can keep.
    static bool Applies(const TRenderState& state);

    // Brings the picture of area (device pixels, inside a device of `size`)
    // up to date and draws that part through target (which carries no
    // transform). Device rectangles where objects changed since the last call
    // and that lie outside area are added to changedElsewhere: whatever shows
    // those objects must be repainted there too.
    void Paint(QPainter& target, const QRect& area, QSize size, const TRenderState& state,
               const QTransform& boardToDevice, ObjektList& list, std::vector<QRect>* changedElsewhere = nullptr);

    // The most a Paint rebuilds after the objects changed (device pixels,
    // whole bands of the stale area; 0: everything at once). The rest stays
    // stale and is shown as it was until a later Paint reaches it: the
    // caller asks NextSlice where to repaint next.
    void SetSliceBudget(int64_t pixels) { Budget_ = pixels; }
    bool HasStale() const { return Valid_ && !Stale_.isEmpty(); }
    // The device area whose repaint rebuilds the next slice of the stale
    // picture, for a view of `size` under boardToDevice (which may have
    // scrolled since the last Paint); empty when nothing is stale or the
    // next Paint builds the picture anew anyway.
    QRect NextSlice(QSize size, const TRenderState& state, const QTransform& boardToDevice) const;

    // Marks part of the picture (device pixels) as stale.
    void Invalidate(const QRect& device);
    // Forgets the picture: the next paint builds it anew.
    void Clear();

    const QImage& Picture() const { return Picture_; }
    // Pixels rebuilt by the last Paint (for tests and benchmarks).
    int64_t RebuiltPixels() const { return Rebuilt_; }

    // The plane-relevant fingerprint of an object; 0 for an object that does
    // not take part in the plane of the active layer.
    static uint64_t Fingerprint(const TObjekt& o, const TLayerState& layers);

private:
    struct TKey {
        QSize Size;
        double M11 = 0, M12 = 0, M21 = 0, M22 = 0, Dx = 0, Dy = 0;
        TFarbschema Colours;
        TLayerState Layers;
        int32_t BoardWidth = 0, BoardHeight = 0;
        bool ScreenCanvas = true, MaskMode = false, MonoPrint = false, Transparent = false;
        QRgb MonoColor = 0;
        bool SameExceptOffset(const TKey& o) const;
        bool operator==(const TKey& o) const { return SameExceptOffset(o) && Dx == o.Dx && Dy == o.Dy; }
    };
    static TKey MakeKey(QSize size, const TRenderState& state, const QTransform& t);
    // Rebuilds region band by band, up to budget pixels (0: all); returns what it rebuilt.
    QRegion Rebuild(const QRegion& region, int64_t budget, const TRenderState& state, const QTransform& t,
                    ObjektList& list);
    void RebuildBox(const QRegion& region, const QRect& box, const TRenderState& state, const QTransform& t,
                    ObjektList& list);
    void TakeFingerprints(const ObjektList& list, const TLayerState& layers);
    // Compares the objects with the last fingerprints; marks what changed.
    void FindChanges(const ObjektList& list, const TRenderState& state, const QTransform& t);
    // Adds the rectangles of changed objects to the stale area.
    void MarkStale(const std::vector<QRect>& changed);
    QRect DeviceRect(const TRect& board, const QTransform& t) const;

    QImage Picture_;
    TKey Key_;
    bool Valid_ = false;
    QRegion Stale_;
    // Per object of the last paint: fingerprint and bounds (board units).
    std::vector<uint64_t> Prints_;
    std::vector<TRect> Bounds_;
    std::vector<QRect> Changed_;
    int64_t Rebuilt_ = 0;
    int64_t Budget_ = 0;
};

} // namespace corvenna
