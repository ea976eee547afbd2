// Metafile records are built in memory with libUEMF, one builder per record,
// so the file can be written in one piece (or to standard output) like
// every other export.

#include "view/image_emf.h"

#include "view/image_picture.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace corvenna {

namespace {

// The reference device of the header: a screen at 96 pixels per inch.
constexpr double ScreenDpi = 96.0;

// Metafile colour references hold only red, green and blue; alpha is dropped.
U_COLORREF Colour(QColor c) { return colorref3_set(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())); }

} // namespace

// Turns QPainter calls into EMF records held in memory. The painter's transform is combined with
// the device-to-logical mapping, so coordinates come out in the metafile's logical units. Pens and
// brushes become metafile objects, created only when they change. Finish ends the record list and
// returns the bytes.
class TEmfEngine final : public QPaintEngine {
public:
    // ToDevice_, the inverse mapping, serves only to give record bounds in device pixels.
    TEmfEngine(QSize pixels, const QTransform& deviceToLogical, QPoint windowOrigin, QSize windowExtent,
               QSize viewportExtent)
        : QPaintEngine(QPaintEngine::AllFeatures &
                       ~(QPaintEngine::PatternTransform | QPaintEngine::PerspectiveTransform |
                         QPaintEngine::ConicalGradientFill | QPaintEngine::PorterDuff)),
          ToLogical_(deviceToLogical), ToDevice_(deviceToLogical.inverted())
    {
        // The file is only a sink; the records build up in Track_'s buffer. The buffer starts at 1
        // << 20 bytes with the same growth step, and the handle table starts at 128 entries.
        // Either failure leaves Ok_ false.
        if (emf_start("/dev/null", 1 << 20, 1 << 20, &Track_) != 0 || emf_htable_create(128, 128, &Handles_) != 0) {
            Ok_ = false;
            return;
        }
        // Bounds are in device pixels and the frame in 0.01 mm at 96 dpi, so 960 pixels give 960 *
        // 2540 / 96 = 25400, or 254 mm.
        const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(pixels.width(), pixels.height()));
        const double toFrame = 2540.0 / ScreenDpi; // pixels -> 0.01 mm
        const U_RECTL frame = rectl_set(pointl_set(0, 0), pointl_set(int32_t(std::lround(pixels.width() * toFrame)),
                                                                   int32_t(std::lround(pixels.height() * toFrame))));
        // The reference device is 1920 by 1080 pixels at 96 dpi, giving 508 by 286 mm after
        // rounding.
        const U_SIZEL device = sizel_set(1920, 1080);
        const U_SIZEL mm = sizel_set(int32_t(std::lround(1920 * 25.4 / ScreenDpi)), int32_t(std::lround(1080 * 25.4 / ScreenDpi)));
        size_t len = 0;
        uint16_t* desc = U_Utf8ToUtf16le("Corvenna\1Board\1", 0, &len);
        Append(U_EMRHEADER_set(bounds, frame, nullptr, U_CBSTR(len), desc, device, mm, 0));
        // The UTF-16 copy is freed once the header record has been built from it.
        std::free(desc);
        // Isotropic mapping keeps the x and y scales equal when readers map the window extents
        // below onto the viewport extents.
        Append(U_EMRSETMAPMODE_set(U_MM_ISOTROPIC));
        Append(U_EMRSETWINDOWORGEX_set(pointl_set(windowOrigin.x(), windowOrigin.y())));
        Append(U_EMRSETWINDOWEXTEX_set(sizel_set(windowExtent.width(), windowExtent.height())));
        Append(U_EMRSETVIEWPORTEXTEX_set(sizel_set(viewportExtent.width(), viewportExtent.height())));
        // A transparent background leaves the gaps of hatched brushes unpainted.
        Append(U_EMRSETBKMODE_set(U_TRANSPARENT));
    }

    ~TEmfEngine() override
    {
        if (Track_) {
            // Until Finish has run, emf_finish has not closed the sink file, so it is closed here
            // before the track is freed.
            if (!Finished_ && Track_->fp)
                std::fclose(Track_->fp);
            emf_free(&Track_);
        }
        if (Handles_)
            emf_htable_free(&Handles_);
    }

    Type type() const override { return QPaintEngine::User; }
    // A failed setup makes begin return false, so QPainter refuses to paint on the device.
    bool begin(QPaintDevice*) override { return Ok_; }
    bool end() override { return Ok_; }

    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags f = state.state();
        if (f & DirtyPen)
            Pen_ = state.pen();
        if (f & DirtyBrush)
            Brush_ = state.brush();
        if (f & DirtyTransform)
            Xf_ = state.transform() * ToLogical_;
    }

    void drawPath(const QPainterPath& path) override
    {
        if (HasBrush()) {
            // Fill polygons are flattened already in logical units, and the path's fill rule picks
            // the metafile polygon fill mode.
            const QList<QPolygonF> fills = path.toFillPolygons(Xf_);
            if (path.fillRule() == Qt::WindingFill)
                FillMode(U_WINDING);
            else
                FillMode(U_ALTERNATE);
            Fill(fills);
        }
        if (HasPen())
            Stroke(path.toSubpathPolygons(Xf_));
    }

    void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override
    {
        QPolygonF poly(n);
        for (int i = 0; i < n; ++i)
            poly[i] = Xf_.map(points[i]);
        // Polyline mode never fills.
        if (mode != PolylineMode && HasBrush()) {
            FillMode(mode == WindingMode ? U_WINDING : U_ALTERNATE);
            Fill({poly});
        }
        if (HasPen()) {
            // Closed polygons repeat their first point so the stroke returns to the start.
            if (mode != PolylineMode && n > 0)
                poly.append(poly.first());
            Stroke({poly});
        }
    }

    void drawEllipse(const QRectF& r) override
    {
        // Only translations and scales keep an ellipse axis-aligned. Rotated or sheared ones go to
        // the base class, which draws a polygon.
        if (Xf_.type() > QTransform::TxScale) {
            QPaintEngine::drawEllipse(r);
            return;
        }
        const QRectF m = Xf_.mapRect(r);
        const U_RECTL box = rectl_set(pointl_set(Coord(m.left()), Coord(m.top())), pointl_set(Coord(m.right()), Coord(m.bottom())));
        // The ellipse record uses whatever pen and brush are selected, so both, or the null
        // objects, are selected first.
        UsePen(HasPen());
        UseBrush(HasBrush());
        Append(U_EMRELLIPSE_set(box));
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override { drawImage(r, pm.toImage(), sr, Qt::AutoColor); }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        // A null result from an empty source rectangle or image draws nothing.
        const QImage src = image.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_RGB32);
        if (src.isNull())
            return;
        const QRectF m = Xf_.mapRect(r);
        const int w = src.width();
        const int h = src.height();
        // A bottom-up 32-bit device-independent bitmap.
        std::vector<char> px(size_t(w) * size_t(h) * 4);
        // Rows are copied in reverse, because a bitmap with positive height stores its bottom row
        // first.
        for (int y = 0; y < h; ++y)
            std::memcpy(px.data() + size_t(h - 1 - y) * size_t(w) * 4, src.constScanLine(y), size_t(w) * 4);
        const U_BITMAPINFOHEADER bmih = bitmapinfoheader_set(w, h, 1, 32, U_BI_RGB, uint32_t(px.size()), 0, 0, 0, 0);
        PU_BITMAPINFO bmi = bitmapinfo_set(bmih, nullptr);
        // The bounds are in device pixels, while destination position and size are in logical
        // units.
        Append(U_EMRSTRETCHDIBITS_set(Bounds(m), pointl_set(Coord(m.left()), Coord(m.top())),
                                      pointl_set(Coord(m.width()), Coord(m.height())), pointl_set(0, 0), pointl_set(w, h),
                                      U_DIB_RGB_COLORS, U_SRCCOPY, bmi, uint32_t(px.size()), px.data()));
        std::free(bmi);
    }

    std::optional<std::string> Finish()
    {
        // Selecting the null pen and brush before the end record leaves none of the engine's own
        // objects selected.
        UsePen(false);
        UseBrush(false);
        // A second call, or a track or handle table that failed to start, gives nothing.
        if (!Track_ || !Handles_ || Finished_)
            return std::nullopt;
        Append(U_EMREOF_set(0, nullptr, Track_));
        // emf_finish fills in the header's totals, writes the buffer to the
        // file given at the start, which is a sink here, and closes it.
        Finished_ = true;
        // Bytes come back only when every earlier record was appended, since any failed Append
        // leaves Ok_ false.
        if (emf_finish(Track_, Handles_) != 0 || !Ok_)
            return std::nullopt;
        return std::string(Track_->buf, Track_->used);
    }

private:
    bool HasPen() const { return Pen_.style() != Qt::NoPen; }
    bool HasBrush() const { return Brush_.style() != Qt::NoBrush; }

    // Rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3.
    int32_t Coord(double v) const { return int32_t(std::lround(v)); }

    U_RECTL Bounds(const QRectF& logical) const
    {
        // Floor and ceil widen the device box outward so it contains the whole shape.
        const QRectF d = ToDevice_.mapRect(logical);
        return rectl_set(pointl_set(int32_t(std::floor(d.left())), int32_t(std::floor(d.top()))),
                         pointl_set(int32_t(std::ceil(d.right())), int32_t(std::ceil(d.bottom()))));
    }

    void Append(char* record)
    {
        // Every record goes through here. A null record or a failed append clears Ok_ for good,
        // and U_REC_FREE has the library free the record after copying it.
        if (!record || emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), Track_, U_REC_FREE) != 0)
            Ok_ = false;
    }

    void FillMode(uint32_t mode)
    {
        // The mode record is written only on change. FillMode_ starts at 0, which matches neither
        // mode, so the first fill always writes one.
        if (mode == FillMode_)
            return;
        Append(U_EMRSETPOLYFILLMODE_set(mode));
        FillMode_ = mode;
    }

    // Selects the painter's pen, or none; a new pen object only when it changed.
    void UsePen(bool on)
    {
        if (!on) {
            // Turning the pen off writes a record only when a real pen was selected.
            if (PenHandle_ != U_NULL_PEN)
                Append(selectobject_set(U_NULL_PEN, Handles_));
            PenHandle_ = U_NULL_PEN;
            return;
        }
        // As in Qt, a zero width counts as cosmetic.
        const bool cosmetic = Pen_.isCosmetic() || Pen_.widthF() <= 0;
        // A cosmetic pen is one pixel wide whatever the scale.
        const uint32_t width = cosmetic ? 1 : uint32_t(std::max<long>(1, std::lround(Pen_.widthF() * std::sqrt(std::abs(Xf_.determinant())))));
        uint32_t style = U_PS_SOLID;
        if (!cosmetic) {
            style |= U_PS_GEOMETRIC;
            style |= Pen_.capStyle() == Qt::FlatCap ? U_PS_ENDCAP_FLAT : Pen_.capStyle() == Qt::SquareCap ? U_PS_ENDCAP_SQUARE : U_PS_ENDCAP_ROUND;
            style |= Pen_.joinStyle() == Qt::MiterJoin ? U_PS_JOIN_MITER : Pen_.joinStyle() == Qt::BevelJoin ? U_PS_JOIN_BEVEL : U_PS_JOIN_ROUND;
        }
        const QRgb colour = Pen_.color().rgb();
        // The selected pen is kept when style, width and colour all match. Handle 0 means no pen
        // has been made yet.
        if (PenHandle_ != U_NULL_PEN && PenHandle_ != 0 && style == PenStyle_ && width == PenWidth_ && colour == PenColour_)
            return;
        PU_EXTLOGPEN elp = extlogpen_set(style, width, U_BS_SOLID, Colour(Pen_.color()), 0, 0, nullptr);
        uint32_t handle = 0;
        Append(extcreatepen_set(&handle, Handles_, nullptr, 0, nullptr, elp));
        std::free(elp);
        // The new pen is created and selected before the old one is deleted, so a deleted object
        // is never the selected one.
        Append(selectobject_set(handle, Handles_));
        DropOwn(OwnPen_);
        OwnPen_ = handle;
        PenHandle_ = handle;
        PenStyle_ = style;
        PenWidth_ = width;
        PenColour_ = colour;
    }

    void UseBrush(bool on)
    {
        if (!on) {
            if (BrushHandle_ != U_NULL_BRUSH)
                Append(selectobject_set(U_NULL_BRUSH, Handles_));
            BrushHandle_ = U_NULL_BRUSH;
            return;
        }
        const QRgb colour = Brush_.color().rgb();
        // Only the backward-diagonal pattern becomes a hatched brush; every other brush style
        // comes out solid.
        const bool hatched = Brush_.style() == Qt::BDiagPattern;
        if (BrushHandle_ != U_NULL_BRUSH && BrushHandle_ != 0 && colour == BrushColour_ && hatched == BrushHatched_)
            return;
        const U_LOGBRUSH lb = logbrush_set(hatched ? U_BS_HATCHED : U_BS_SOLID, Colour(Brush_.color()), hatched ? U_HS_BDIAGONAL : 0);
        uint32_t handle = 0;
        Append(createbrushindirect_set(&handle, Handles_, lb));
        Append(selectobject_set(handle, Handles_));
        DropOwn(OwnBrush_);
        OwnBrush_ = handle;
        BrushHandle_ = handle;
        BrushColour_ = colour;
        BrushHatched_ = hatched;
    }

    // The object that was replaced is no longer selected: free it.
    void DropOwn(uint32_t& handle)
    {
        // Handle 0 means the engine owns no object of that kind.
        if (handle)
            Append(deleteobject_set(&handle, Handles_));
        handle = 0;
    }

    std::vector<U_POINTL> Points(const QPolygonF& poly) const
    {
        std::vector<U_POINTL> pts;
        pts.reserve(size_t(poly.size()));
        for (const QPointF& p : poly) {
            const U_POINTL q = pointl_set(Coord(p.x()), Coord(p.y()));
            // Neighbouring points that round to the same integer point are kept once, so a tiny
            // polygon may shrink below three points.
            if (pts.empty() || pts.back().x != q.x || pts.back().y != q.y)
                pts.push_back(q);
        }
        return pts;
    }

    U_RECTL Bounds(const QList<QPolygonF>& polys) const
    {
        // united() ignores the starting null rectangle, so the result is the box of all the
        // polygons.
        QRectF r;
        for (const QPolygonF& p : polys)
            r = r.united(p.boundingRect());
        return Bounds(r);
    }

    void Fill(const QList<QPolygonF>& polys)
    {
        std::vector<uint32_t> counts;
        std::vector<U_POINTL> all;
        for (const QPolygonF& poly : polys) {
            const std::vector<U_POINTL> pts = Points(poly);
            // Polygons left with fewer than three points after rounding are dropped; if none
            // remain, nothing is written.
            if (pts.size() < 3)
                continue;
            counts.push_back(uint32_t(pts.size()));
            all.insert(all.end(), pts.begin(), pts.end());
        }
        if (counts.empty())
            return;
        // Fills carry no outline, because drawPath and drawPolygon stroke separately.
        UsePen(false);
        UseBrush(true);
        // All the polygons go into one poly-polygon record, so they combine under the current fill
        // mode as the painter's fill polygons did.
        Append(U_EMRPOLYPOLYGON_set(Bounds(polys), uint32_t(counts.size()), counts.data(), uint32_t(all.size()), all.data()));
    }

    void Stroke(const QList<QPolygonF>& polys)
    {
        UsePen(true);
        for (const QPolygonF& poly : polys) {
            std::vector<U_POINTL> pts = Points(poly);
            if (pts.empty())
                continue;
            // A dot: a zero-length line still shows the pen's round end.
            if (pts.size() == 1)
                pts.push_back(pts.front());
            // Bounds come from the unrounded polygon mapped to device pixels.
            Append(U_EMRPOLYLINE_set(Bounds({poly}), uint32_t(pts.size()), pts.data()));
        }
    }

    QTransform ToLogical_;
    QTransform ToDevice_;
    // Updated by updateState whenever the painter's transform changes.
    QTransform Xf_;
    QPen Pen_;
    QBrush Brush_;
    EMFTRACK* Track_ = nullptr;
    EMFHANDLES* Handles_ = nullptr;
    // Cleared by any failed setup or record; Finish then returns nothing.
    bool Ok_ = true;
    bool Finished_ = false;
    uint32_t FillMode_ = 0;
    // The selected pen handle and the pen this engine created; style, width and colour describe
    // the created pen for the reuse check.
    uint32_t PenHandle_ = 0, OwnPen_ = 0, PenStyle_ = 0, PenWidth_ = 0;
    QRgb PenColour_ = 0;
    uint32_t BrushHandle_ = 0, OwnBrush_ = 0;
    QRgb BrushColour_ = 0;
    bool BrushHatched_ = false;
};

// The engine writes the header while it is built, so the records begin with it before any
// painting.
TEmfDevice::TEmfDevice(QSize pixels, const QTransform& deviceToLogical, QPoint windowOrigin, QSize windowExtent,
                       QSize viewportExtent)
    : Pixels_(pixels),
      Engine_(std::make_unique<TEmfEngine>(pixels, deviceToLogical, windowOrigin, windowExtent, viewportExtent))
{
}

TEmfDevice::~TEmfDevice() = default;

QPaintEngine* TEmfDevice::paintEngine() const { return Engine_.get(); }

std::optional<std::string> TEmfDevice::Finish() { return Engine_->Finish(); }

// Reports a 96 dpi screen of the picture's pixel size, matching the frame written in the header.
int TEmfDevice::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth: return Pixels_.width();
    case PdmHeight: return Pixels_.height();
    case PdmWidthMM: return int(std::lround(Pixels_.width() * 25.4 / ScreenDpi));
    case PdmHeightMM: return int(std::lround(Pixels_.height() * 25.4 / ScreenDpi));
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return int(ScreenDpi);
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
}

std::optional<std::string> MakeMetafile(ObjektList& list, const TRenderState& state, double zoom, bool selectionOnly)
{
    // The screen's mapping: window extent 10000 board units, viewport extent
    // the same length in pixels at the view's zoom.
    const int viewport = std::max(1, int(std::lround(zoom * 10000)));
    const double scale = viewport / 10000.0;
    const QRectF area = PictureArea(list, state, selectionOnly);
    // An empty picture area gives no metafile.
    if (area.isEmpty())
        return std::nullopt;
    // Logical units are board units again, so no precision is lost to
    // pixels; y points down as readers of the format expect.
    const QTransform deviceToLogical =
        QTransform::fromScale(1 / scale, 1 / scale) * QTransform::fromTranslate(area.left(), -area.bottom());
    // The window origin is that same logical corner, rounded.
    const QPoint origin(int(std::lround(area.left())), int(std::lround(-area.bottom())));
    TEmfDevice device(PicturePixels(area, scale), deviceToLogical, origin, QSize(10000, 10000), QSize(viewport, viewport));
    {
        QPainter p(&device);
        PaintPicture(p, list, state, PictureTransform(area, scale), area, selectionOnly);
    }
    return device.Finish();
}

} // namespace corvenna
