/*
 * Draws a board and its objects through a QPainter. TBoardRenderer wraps the painter in a
 * TRenderPrims (D_) that carries the board-to-device transform, and it caches the zoom and the
 * scheme colours when constructed. PaintBoard runs the passes in a fixed order: background and
 * clearances, template, grid, layers, then rubberbands. Classify walks the object list once and
 * fills index lists that the later passes read, and it keeps its result while the list address,
 * the count and the export flag stay the same. For each object, SetObjectColor leaves a colour and
 * a composition mode in Colour_ and Mode_, and DrawObject then picks a drawing method by kind.
 * DrawObjectInColor sets InHighlight_ so that its own colour is used instead.
 */
#include "view/render.h"

#include "model/bounds.h"
#include "model/text_codec.h"
#include "model/vecmath.h"
#include "view/geometry.h"
#include "view/ground_plane_picture.h"
#include "view/photo.h"

#include <QPaintEngine>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

// Colour of selected objects on the active side, of rubberbands between selected pads while
// routing, and of the cross on selected hole-only pads.
const QColor Fuchsia(255, 0, 255);
// Colour of selected objects on the side opposite the active layer.
const QColor OtherSideSelected(160, 0, 160);

QPolygonF ToPolygon(const std::vector<TPunkt>& pts)
{
    QPolygonF poly;
    poly.reserve(qsizetype(pts.size()));
    for (const TPunkt& p : pts)
        poly.append(QPointF(p.X, p.Y));
    return poly;
}

bool InNoGroup(const TObjekt& o) { return o.Groups.empty(); }

} // namespace

// Layers are drawn first to last, so the last one listed lies on top. Every order holds each of
// the layers 1 to 7 exactly once and ends with 7. Any active value not listed, including one out
// of range, takes the default order.
std::array<int, 7> LayerOrder(int active)
{
    switch (active) {
    case LayerC1:
    case LayerS1:
        return {5, 6, 3, 1, 4, 2, 7};
    case LayerI1:
        return {1, 3, 6, 5, 2, 4, 7};
    case LayerI2:
        return {1, 3, 5, 6, 2, 4, 7};
    default:
        return {5, 6, 1, 3, 2, 4, 7};
    }
}

// A dark colour, whose channel sum is under 383, is lightened by 150 per channel, and a light one
// is darkened by 150, each clamped to 0..255. For example, (200,100,50) has a sum of 350 and
// becomes (255,250,200), while white becomes (105,105,105).
QColor ContrastColour(QColor c)
{
    const int d = (c.red() + c.green() + c.blue() < 383) ? 150 : -150;
    return QColor(std::clamp(c.red() + d, 0, 255), std::clamp(c.green() + d, 0, 255), std::clamp(c.blue() + d, 0, 255));
}

TBoardRenderer::TBoardRenderer(QPainter& painter, const TRenderState& state, const QTransform& boardToDevice,
                               const QRectF& clipBoard)
    : P_(painter), D_(painter, boardToDevice), S_(state), T_(boardToDevice), Clip_(clipBoard.normalized())
{
    // The square root of the absolute determinant is the mean scale of the two axes. A scale of 2
    // with a y flip of -2 gives a determinant of -4, so the zoom is 2.
    Zoom_ = std::sqrt(std::abs(T_.determinant()));
    // A zero or NaN determinant would make Pixel() infinite, so the zoom falls back to 1.
    if (!(Zoom_ > 0))
        Zoom_ = 1.0;
    // Slot 0 is filled so that the array can be indexed by layer number directly.
    LayerColours_[0] = Qt::black;
    for (int l = 1; l <= 7; ++l)
        LayerColours_[size_t(l)] = S_.Colours.Layer(l);
    Background_ = S_.Colours.Background();
    // SetObjectColor uses its raster-op transparency only when this is true.
    Raster_ = P_.paintEngine() && P_.paintEngine()->type() == QPaintEngine::Raster;
}

// ---------------------------------------------------------------- clip test

bool TBoardRenderer::IsObjectInClip(const TObjekt& o) const
{
    // The overlap test is inclusive, so bounds that only touch the clip edge still count as
    // inside. Clip_ was normalized so that left is not above right and top is not above bottom.
    const TRect b = ObjectBounds(o, &S_.Layers);
    return b.Right >= Clip_.left() && b.Left <= Clip_.right() && b.Bottom >= Clip_.top() && b.Top <= Clip_.bottom();
}

void TBoardRenderer::Classify(const ObjektList& list, bool exportedOnly)
{
    // The match is by list address, size and export flag. PaintBoard, DrawLayers, DrawDrillHoles
    // and DrawClearances all call Classify, so repeated calls in one paint return here.
    if (ClipList_ == &list && InClip_.size() == list.size() && ClassifiedExported_ == exportedOnly)
        return;
    ClipList_ = &list;
    ClassifiedExported_ = exportedOnly;
    // InClip_ holds one flag per list index, and DrawClearances reads it through InClip.
    InClip_.assign(list.size(), 0);
    TPaintLists& L = Lists_;
    for (auto& v : L.Objects)
        v.clear();
    for (auto& v : L.Pads)
        v.clear();
    L.Selected.clear();
    L.Handles.clear();
    L.Holes.clear();
    L.Connected.clear();
    // This is the pass order, used to find the last pass in which a pad shows.
    const std::array<int, 7> order = LayerOrder(S_.Layers.ActiveLayer);
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // The objects live apart in memory: fetch ahead what the next turns read.
        if (i + 8 < n)
            __builtin_prefetch(list[i + 8].get());
        if (i + 4 < n)
            __builtin_prefetch(list[i + 4]->Points.data());
        const TObjekt& o = *list[i];
        // Pads with connections are collected before the clip and export tests, so rubberbands of
        // pads outside the clip are still drawn.
        if (o.IsPadLike() && !o.Connections.empty())
            L.Connected.push_back(uint32_t(i));
        if (!IsObjectInClip(o))
            continue;
        InClip_[i] = 1;
        // Unmarked objects in an export still get their InClip_ flag, but they go into no paint
        // list.
        if (exportedOnly && !o.Mark)
            continue;
        if (o.Kind == KindPad) {
            // A plated pad belongs to every visible copper pass, drawn each time
            // with the same shape and colour, so only its last drawing shows:
            // that pass is enough.
            for (auto l = order.rbegin(); l != order.rend(); ++l)
                if (OnVisibleLayer(S_.Layers, o, *l)) {
                    // A pad that is on no visible layer lands in no pad list.
                    L.Pads[size_t(*l)].push_back(uint32_t(i));
                    break;
                }
            // A hole is drawn for each visible pad with an inner size, whatever layer list the pad
            // went into.
            if (o.Inner > 0 && ObjektVisible(S_.Layers, o))
                L.Holes.push_back(uint32_t(i));
        } else if (!o.Selected && o.Layer >= 1 && o.Layer <= 7) {
            // Selected objects and objects on layers outside 1..7 go into no per-layer list.
            L.Objects[o.Layer].push_back(uint32_t(i));
        }
        // Selected pads go into this list as well as their pad list, so they are drawn again on
        // top.
        if (o.Selected && OnSomeVisibleLayer(o)) {
            L.Selected.push_back(uint32_t(i));
            // Only tracks, zones and circles that belong to no group get handles after the drill
            // holes.
            if ((o.Kind == KindTrack || o.Kind == KindZone || o.Kind == KindCircle) && InNoGroup(o))
                L.Handles.push_back(uint32_t(i));
        }
    }
}

// Prefetches the object six entries ahead and its points three entries ahead, then draws in list
// order.
void TBoardRenderer::DrawIndexed(ObjektList& list, const std::vector<uint32_t>& which)
{
    const size_t n = which.size();
    for (size_t k = 0; k < n; ++k) {
        if (k + 6 < n)
            __builtin_prefetch(list[which[k + 6]].get());
        if (k + 3 < n)
            __builtin_prefetch(list[which[k + 3]]->Points.data());
        DrawObject(*list[which[k]]);
    }
}

// ---------------------------------------------------------------- pipeline

void TBoardRenderer::PaintBoard(ObjektList& list, bool planeDrawn)
{
    // The photo view replaces the whole paint, and none of the passes below run.
    if (S_.PhotoView) {
        PaintPhoto(*this, S_, list, Clip_);
        return;
    }
    // Classifying here lets DrawClearances and DrawLayers reuse the result.
    Classify(list, false);
    // When the caller passes a cached picture of the background and plane, clearances are skipped
    // as well, since they belong to that picture.
    if (!planeDrawn) {
        DrawBackground();
        DrawClearances(list);
    }
    DrawTemplateImage();
    DrawGrid();
    DrawLayers(list, false);
    // Rubberbands come after all layers, so they lie over every object.
    for (uint32_t i : Lists_.Connected)
        DrawConnections(*list[i], list);
}

void TBoardRenderer::DrawBackground()
{
    // On screen the board gets a margin of about two pixels. At a zoom of 0.5, the margin is
    // Round(4.0), which is 4 units.
    const double a = S_.ScreenCanvas ? Round(2.0 / Zoom_) : 1.0;
    // The board spans x from 0 to the width and y from minus the height to 0.
    const QRectF board(0, -(S_.BoardHeight + a), S_.BoardWidth + a, S_.BoardHeight + a);
    const int active = S_.Layers.ActiveLayer;
    QColor fill = S_.Colours.Background();
    if (!S_.PhotoView && active >= 1 && active <= 7 && S_.Layers.AutoMasseOn[size_t(active)] &&
        IsCopperLayer(active)) {
        // The plane is darker than the objects on it.
        const QColor c = S_.Colours.Layer(active);
        // Each channel is lowered by 80 and floored at 0, so (200,60,40) becomes (120,0,0).
        fill = QColor(std::max(0, c.red() - 80), std::max(0, c.green() - 80), std::max(0, c.blue() - 80));
        if (S_.MaskMode)
            fill = Qt::white;
    }
    D_.SetMode(QPainter::CompositionMode_SourceOver);
    D_.FillRect(board, fill);
    // ThermalColour reads this value, so spokes take the plane colour only after DrawBackground
    // has run or the field has been set.
    GroundFillColor = fill;
}

void TBoardRenderer::DrawTemplateImage()
{
    // Side 0 means no template. Sides 1 and 2 index Templates.
    const int side = TemplateSide(S_.Layers.ActiveLayer);
    if (S_.PhotoView || side == 0)
        return;
    const TTemplateImage& t = S_.Templates[size_t(side - 1)];
    if (!t.Shown || t.Image.isNull())
        return;
    D_.WithBoardTransform([&](QPainter& p) { DrawTemplate(p, p.transform(), t, Background_); });
}

void TBoardRenderer::DrawClearances(ObjektList& list)
{
    const int active = S_.Layers.ActiveLayer;
    if (S_.PhotoView || active < 1 || active > 7 || !S_.Layers.AutoMasseOn[size_t(active)])
        return;
    // Passing the current export flag reuses an existing classification, which InClip below needs.
    Classify(list, ClassifiedExported_);
    std::vector<uint32_t> which;
    // Every object on the active layer inside the clip gets a clearance, marked for export or not.
    for (size_t i = 0; i < list.size(); ++i)
        if (InClip(i) && OnVisibleLayer(S_.Layers, *list[i], active))
            which.push_back(uint32_t(i));
    DrawClearancesOf(list, which);
}

void TBoardRenderer::DrawClearancesOf(const ObjektList& list, const std::vector<uint32_t>& which)
{
    const int active = S_.Layers.ActiveLayer;
    if (S_.PhotoView || active < 1 || active > 7 || !S_.Layers.AutoMasseOn[size_t(active)])
        return;
    D_.SetMode(QPainter::CompositionMode_SourceOver);
    // The plane's shapes are drawn through the painter in board units, with
    // the transform set once for the whole pass.
    D_.WithBoardTransform([&](QPainter& p) {
        // All clearance shapes are drawn before any spokes, so a neighbour's clearance cannot
        // cover a pad's thermal spokes.
        for (uint32_t i : which)
            PaintClearanceShape(p, *list[i], ClearanceColour(*list[i]));
        for (uint32_t i : which) {
            const TObjekt& o = *list[i];
            if (o.Kind == KindPad && o.OptionA)
                PaintThermalSpokes(p, o, ThermalColour(o));
        }
    });
}

// Mask mode wins over everything else. Otherwise mono printing, then highlight, decide the colour,
// and a normal clearance shows the background.
QColor TBoardRenderer::ClearanceColour(const TObjekt& o) const
{
    QColor c;
    if (S_.MonoPrint)
        c = S_.MonoColor;
    else if (o.Highlight)
        c = Qt::white;
    else
        c = Background_;
    if (S_.MaskMode)
        c = Qt::black;
    return c;
}

QColor TBoardRenderer::ThermalColour(const TObjekt& pad) const
{
    // Spokes join the plane, so they take its colour. Mono printing and mask mode override a
    // highlight.
    QColor c = GroundFillColor;
    if (pad.Highlight)
        c = S_.MonoColor;
    if (S_.MonoPrint || S_.MaskMode)
        c = Qt::white;
    return c;
}

void TBoardRenderer::DrawClearance(const TObjekt& o)
{
    D_.SetMode(QPainter::CompositionMode_SourceOver);
    const QColor c = ClearanceColour(o);
    D_.WithBoardTransform([&](QPainter& p) { PaintClearanceShape(p, o, c); });
}

void TBoardRenderer::DrawThermals(const TObjekt& pad)
{
    D_.SetMode(QPainter::CompositionMode_SourceOver);
    const QColor c = ThermalColour(pad);
    D_.WithBoardTransform([&](QPainter& p) { PaintThermalSpokes(p, pad, c); });
}

void TBoardRenderer::DrawGrid()
{
    if (!S_.GridVisible || S_.GridPitch <= 0)
        return;
    const double g = S_.GridPitch;
    // One pixel in board units, rounded and at least 1.
    const double p = std::max(1, Round(1.0 / Zoom_));
    // Lines closer than four pixels are not drawn at all.
    if (4 * p >= g)
        return;
    const double ox = S_.OriginX / 1000.0;
    const double oy = S_.OriginY / 1000.0;
    const int N = S_.GridMarking;
    // The origin's offset within one pitch. With an origin of 300 and a pitch of 127, trunc(2.36)
    // is 2, which gives offX = 46 and mx = 2 % 4 = 2.
    const double offX = ox - std::trunc(ox / g) * g;
    const double offY = oy - std::trunc(oy / g) * g;
    const int mx = N > 0 ? int(int64_t(std::trunc(ox / g)) % N) : 0;
    const int my = N > 0 ? int(int64_t(std::trunc(oy / g)) % N) : 0;

    // Widened by a few pixels so that lines at the clip edges are still drawn.
    const QRectF wide = Clip_.adjusted(-(2 * p + 1), -p, p, p);
    // The lines are clamped to the board.
    const double x0 = std::max(wide.left(), 0.0);
    const double x1 = std::min(wide.right(), double(S_.BoardWidth));
    const double y0 = std::max(wide.top(), double(-S_.BoardHeight));
    const double y1 = std::min(wide.bottom(), 0.0);
    if (x0 > x1 || y0 > y1)
        return;

    QVector<QLineF> thin, bold, axis;
    // The last line index inside the board height. A height of 10000 and a pitch of 127 give 78.
    const int kyMax = int(std::trunc((S_.BoardHeight - 1) / g));
    // Only the lines inside the widened clip rectangle.
    const int kyFrom = std::max(0, int(std::floor((-y1 + offY) / g)) - 1);
    const int kyTo = std::min(kyMax, int(std::ceil((-y0 + offY) / g)) + 1);
    for (int k = kyFrom; k <= kyTo; ++k) {
        const double G = Round(k * g - offY);
        const double y = -G;
        if (y < wide.top() || y > wide.bottom())
            continue;
        const QLineF line(x0, y, x1, y);
        if (-G == Round(oy))
            axis.append(line);
        else if (N > 0 && k % N == -my)
            bold.append(line);
        else
            thin.append(line);
    }
    const int kxMax = int(std::trunc((S_.BoardWidth - 1) / g));
    const int kxFrom = std::max(0, int(std::floor((x0 - offX) / g)) - 1);
    const int kxTo = std::min(kxMax, int(std::ceil((x1 - offX) / g)) + 1);
    for (int k = kxFrom; k <= kxTo; ++k) {
        // With the example above, k = 2 gives 300, which is the axis, and k = 6 gives 808, four
        // pitches on, which is bold.
        const double J = Round(k * g + offX);
        if (J < wide.left() || J > wide.right())
            continue;
        const QLineF line(J, y0, J, y1);
        if (J == Round(ox))
            axis.append(line);
        else if (N > 0 && k % N == mx)
            bold.append(line);
        else
            thin.append(line);
    }
    D_.SetMode(QPainter::CompositionMode_SourceOver);
    const QColor gc = S_.Colours.Grid();
    D_.PixelLines(thin, gc);
    D_.PixelLines(bold, gc, 2);
    // The axis colour is the grid colour brightened by 60 in red and green and 80 in blue, each
    // capped at 255.
    const QColor ac(std::min(255, gc.red() + 60), std::min(255, gc.green() + 60), std::min(255, gc.blue() + 80));
    D_.PixelLines(axis, ac);
}

bool TBoardRenderer::OnSomeVisibleLayer(const TObjekt& o) const
{
    // A plated pad counts as visible when any of the copper layers 1, 3, 5 or 6 is shown.
    if (LayerVisible(S_.Layers, o.Layer))
        return true;
    if (o.Kind == KindPad && o.Plated)
        for (int l : {1, 3, 5, 6})
            if (LayerVisible(S_.Layers, l))
                return true;
    return false;
}

void TBoardRenderer::DrawLayers(ObjektList& list, bool exportedOnly)
{
    Classify(list, exportedOnly);
    // Hidden layers are skipped, and their objects are not drawn at all.
    for (int n : LayerOrder(S_.Layers.ActiveLayer)) {
        if (!LayerVisible(S_.Layers, n))
            continue;
        DrawIndexed(list, Lists_.Objects[size_t(n)]);
        // Pads lie above the tracks of their layer.
        DrawIndexed(list, Lists_.Pads[size_t(n)]);
    }
    // Selected objects lie on top of everything.
    DrawIndexed(list, Lists_.Selected);
    // Mask output holds no holes and no handles.
    if (S_.MaskMode)
        return;
    DrawDrillHoles(list, exportedOnly);
    // Handles are drawn after the holes so that holes cannot cover them.
    for (uint32_t i : Lists_.Handles)
        DrawNodeHandles(*list[i]);
}

void TBoardRenderer::DrawDrillHoles(ObjektList& list, bool exportedOnly)
{
    Classify(list, exportedOnly);
    D_.SetMode(QPainter::CompositionMode_SourceOver);
    // Holes are filled with the background, or with white when WhiteHoles is set.
    const QColor brush = S_.WhiteHoles ? QColor(Qt::white) : Background_;
    const double px = Pixel();
    for (uint32_t i : Lists_.Holes) {
        const TObjekt& o = *list[i];
        QColor pen = brush;
        // Plated pads get a red outline, and hole-only pads, whose Outer equals Inner, get a white
        // one.
        if (IsPlatedPad(o))
            pen = QColor(255, 0, 0);
        if (o.Outer == o.Inner)
            pen = Qt::white;
        // One pixel smaller than the hole, outlined one pixel wide.
        D_.OutlinedDisc(QPointF(o.X, o.Y), o.Inner - px, brush, pen);
        // A hole-only pad also gets a cross of two diagonals. The second diagonal is shifted one
        // pixel left so that the cross is two pixels wide.
        if (o.Outer == o.Inner) {
            const double d = o.Outer / 2.0;
            D_.PixelLines({QLineF(o.X - d, o.Y + d, o.X + d, o.Y - d), QLineF(o.X + d - px, o.Y + d, o.X - d - px, o.Y - d)},
                          o.Selected ? Fuchsia : LayerColour(o.Layer));
        }
    }
}

void TBoardRenderer::DrawConnections(const TObjekt& pad, const ObjektList&)
{
    if (S_.PhotoView || !pad.IsPadLike())
        return;
    D_.SetMode(QPainter::CompositionMode_SourceOver);
    const TPunkt a = PadCentre(pad);
    for (const TObjekt* other : pad.Connections) {
        if (!other)
            continue;
        const TPunkt b = PadCentre(*other);
        const bool both = pad.Selected && other->Selected;
        // A rubberband is fuchsia only while a routing tool is active and both of its ends are
        // selected.
        D_.PixelLine(QPointF(a.X, a.Y), QPointF(b.X, b.Y), S_.RoutingTool && both ? Fuchsia : S_.Colours.Connections());
    }
}

// ---------------------------------------------------------------- objects

QColor TBoardRenderer::LayerColour(int layer) const
{
    // Layers outside 1..7 draw black.
    return layer >= 1 && layer <= 7 ? LayerColours_[size_t(layer)] : QColor(Qt::black);
}

void TBoardRenderer::SetObjectColor(const TObjekt& o)
{
    Mode_ = QPainter::CompositionMode_SourceOver;
    QColor c;
    const int active = S_.Layers.ActiveLayer;
    if (S_.MaskMode) {
        c = Qt::white;
    } else if (o.Selected) {
        const bool activeTop = active == LayerC1 || active == LayerS1;
        const bool objectTop = o.Layer == LayerC1 || o.Layer == LayerS1;
        // An object counts as other-side when the active layer is C1 or S1 and the object lies on
        // layer 3 or higher. It also counts when the active layer is 3 or higher and the object
        // lies on C1 or S1.
        const bool otherSide = (activeTop && o.Layer >= 3) || (!activeTop && active >= 3 && objectTop);
        c = otherSide ? OtherSideSelected : Fuchsia;
    } else {
        c = LayerColour(o.Layer);
        if (S_.SolderMaskTool && MaskOpening(o))
            c = Qt::white;
    }
    if (S_.Transparent && !S_.PhotoView && Raster_) {
        // Overlapping layers stay visible: colours add on dark backgrounds and
        // mix by AND on light ones.
        const QColor& bg = Background_;
        // On a dark background, OR-ing adds the colours, so red over blue shows magenta.
        if (bg.red() + bg.green() + bg.blue() <= 384) {
            Mode_ = QPainter::RasterOp_SourceOrDestination;
        } else {
            // With the XOR, drawing with NotSourceAndDestination gives destination AND colour. On
            // white, red (XOR gives (0,255,255)) shows red. Drawn over blue (0,0,255), it gives
            // blue AND red, which is black.
            c = QColor(c.red() ^ bg.red(), c.green() ^ bg.green(), c.blue() ^ bg.blue());
            Mode_ = QPainter::RasterOp_NotSourceAndDestination;
        }
    }
    Colour_ = c;
}

void TBoardRenderer::DrawObject(TObjekt& o)
{
    // In a highlight, the colour and mode set by DrawObjectInColor are kept, and Highlight is not
    // cleared.
    if (!InHighlight_) {
        o.Highlight = 0;
        SetObjectColor(o);
    }
    D_.SetMode(Mode_);
    switch (o.Kind) {
    case KindPad:
        DrawPad(o, Colour_);
        break;
    case KindSmdPad:
        DrawSmdPad(o);
        break;
    case KindCircle:
        DrawCircle(o);
        break;
    case KindTrack:
        DrawTrack(o);
        if (o.Selected && InNoGroup(o) && !InHighlight_)
            DrawNodeHandles(o);
        break;
    case KindZone:
        DrawZone(o);
        if (o.Selected && InNoGroup(o) && !InHighlight_)
            DrawNodeHandles(o);
        break;
    case KindText:
        DrawText(o);
        break;
    case KindLegacyFontText:
        DrawLegacyText(o);
        break;
    default:
        break;
    }
    // The mode is reset so that later primitives are not drawn with a raster op.
    D_.SetMode(QPainter::CompositionMode_SourceOver);
}

void TBoardRenderer::DrawObjectInColor(TObjekt& o, QColor colour, QPainter::CompositionMode mode)
{
    // Selected is cleared so that no selection colour or handles appear. Highlight is set so that
    // via colouring and the autorouted stripe are left out. Both are restored afterwards.
    const uint8_t selected = o.Selected;
    const uint8_t highlight = o.Highlight;
    o.Selected = 0;
    o.Highlight = 1;
    Colour_ = colour;
    Mode_ = mode;
    InHighlight_ = true;
    DrawObject(o);
    InHighlight_ = false;
    o.Selected = selected;
    o.Highlight = highlight;
}

void TBoardRenderer::DrawPad(TObjekt& o, QColor colour)
{
    // When printing a solder mask, pads grow by the mask allowance.
    const double e = S_.SolderMaskPrint ? S_.PadMaskAllowance : 0.0;
    // Via colour applies only in the normal display of an unselected, unhighlighted plated pad.
    if (IsPlatedPad(o) && !S_.PhotoView && !o.Selected && !o.Highlight && !InHighlight_ && !S_.MaskMode &&
        !(S_.SolderMaskTool && MaskOpening(o)))
        colour = S_.ViaColor;
    // A hole-only pad draws nothing here, and DrawDrillHoles gives it its look.
    if (IsHoleOnly(o))
        return;
    const double r = o.Outer + e;
    switch (o.Shape) {
    case ShapeRound:
        D_.Disc(QPointF(o.X, o.Y), r, colour);
        break;
    case ShapeRoundedH:
    case ShapeRoundedV:
        // A rounded pad is one capsule between its two stored points, with a width of twice r.
        if (o.Points.size() >= 2)
            D_.Capsules(QPolygonF{QPointF(o.Points[0].X, o.Points[0].Y), QPointF(o.Points[1].X, o.Points[1].Y)},
                        2 * r, colour, false);
        break;
    case ShapeOctagon:
    case ShapeSquare:
    case ShapeOctagonH:
    case ShapeRectH:
    case ShapeOctagonV:
    case ShapeRectV: {
        // Without a mask allowance of at least one unit, the stored outline is drawn. Otherwise
        // the outline is rebuilt grown by e and turned back by the pad's angle about its centre.
        if (e < 1) {
            D_.Polygon(o.Points.data(), o.Points.size(), colour);
        } else {
            std::vector<TPunkt> pts;
            const TPunkt c{o.X, o.Y};
            BuildPadOutline(c, float(e), o.Shape, o.Outer, pts);
            const double angle = PadAngle(o);
            if (angle != 0.0)
                for (TPunkt& p : pts)
                    p = RotateAbout(p, c, -angle);
            D_.Polygon(ToPolygon(pts), colour);
        }
        break;
    }
    default:
        break;
    }
}

void TBoardRenderer::DrawSmdPad(const TObjekt& o)
{
    // An SMD pad needs four corners.
    if (o.Points.size() < 4)
        return;
    if (S_.SolderMaskPrint) {
        const std::array<TPunkt, 4> c{o.Points[0], o.Points[1], o.Points[2], o.Points[3]};
        const double grow = 2.0 * S_.SMDMaskAllowance;
        // Both side lengths grow by twice the allowance. A 100 by 50 pad with an allowance of 5 is
        // drawn as 110 by 60.
        const auto n = RebuildRect(c, PointDistance(c[0], c[1]) + grow, PointDistance(c[1], c[2]) + grow);
        D_.Polygon(n.data(), n.size(), Colour_);
    } else {
        D_.Polygon(o.Points.data(), 4, Colour_);
    }
}

void TBoardRenderer::DrawCircle(const TObjekt& o)
{
    if (o.KeepOut && !o.Selected)
        return;
    // The ring width is Outer minus Inner, and it is drawn at the mean radius.
    double width = double(o.Outer) - o.Inner;
    if (S_.SolderMaskPrint)
        width += 2.0 * S_.LineMaskAllowance;
    const int start = o.Spokes;
    // The sweep runs from the start angle in Spokes to the end angle in Width, taken modulo 360.
    // Start 350 and end 20 give (-330 % 360 + 360) % 360, which is 30.
    int span = ((o.Width - start) % 360 + 360) % 360;
    // Equal angles mean a full circle.
    if (span == 0)
        span = 360;
    D_.Arc(QPointF(o.X, o.Y), (double(o.Outer) + o.Inner) / 2.0, width, start, span, Colour_, o.Filled != 0);
    if (o.Selected && InNoGroup(o) && !S_.MaskMode && !S_.SolderMaskTool && !S_.TestTool && !InHighlight_) {
        const double px = Pixel();
        // The centre cross reaches a fifth of Inner to each side.
        const double h = o.Inner / 5.0;
        D_.SetMode(QPainter::CompositionMode_SourceOver);
        D_.PixelLines({QLineF(o.X - h, o.Y, o.X + h + px, o.Y), QLineF(o.X, o.Y + h, o.X, o.Y - h - px)}, Qt::white);
        DrawCircleHandles(o);
    }
}

void TBoardRenderer::DrawCircleHandles(const TObjekt& o)
{
    const double mid = (double(o.Outer) + o.Inner) / 2.0;
    // Handles sit on the mean radius at the start and end angles. Their radius is half the ring
    // width, but at least three pixels.
    const double r = std::max((double(o.Outer) - o.Inner) / 2.0, 3.0 * Pixel());
    D_.SetMode(QPainter::CompositionMode_SourceOver);
    for (int a : {o.Spokes, o.Width}) {
        const double rad = a * std::numbers::pi / 180.0;
        D_.OutlinedDisc(QPointF(o.X + mid * std::cos(rad), o.Y + mid * std::sin(rad)), r, QColor(0, 0, 255),
                        Qt::white);
    }
}

void TBoardRenderer::DrawTrack(const TObjekt& o)
{
    if (o.Points.size() < 2)
        return;
    if (o.KeepOut && !o.Selected)
        return;
    double width = o.Width;
    if (S_.SolderMaskPrint)
        width += 2.0 * S_.LineMaskAllowance;
    D_.Capsules(o.Points.data(), o.Points.size(), width, Colour_, false);
    // The stripe, a third as wide, shows only when the track is at least 3 pixels wide. A width of
    // 20 at a zoom of 0.1 is 2 pixels, so no stripe is drawn.
    if (o.Autorouted && width * Zoom_ >= 3 && !S_.PhotoView && !o.Highlight && !InHighlight_)
        D_.Capsules(o.Points.data(), o.Points.size(), width / 3.0, ContrastColour(Colour_), false);
}

void TBoardRenderer::DrawZone(const TObjekt& o)
{
    if (o.KeepOut && !o.Selected)
        return;
    if (o.Points.empty())
        return;
    double width = o.Width;
    if (S_.SolderMaskPrint)
        width += 2.0 * S_.LineMaskAllowance;
    const QPolygonF poly = ToPolygon(o.Points);
    // Open lines and keep-outs draw only their outline, as a ring when Closed is set.
    if (!o.Closed || o.KeepOut) {
        D_.Capsules(poly, width, Colour_, o.Closed != 0);
        return;
    }
    if (!o.OptionA) {
        // Filled, the outline's pen reaching half a width beyond the points.
        D_.OutlinedPolygon(poly, width, Colour_);
        return;
    }
    // The hatch spacing is twice the line width when OptionB is set, otherwise Param, and never
    // below 10. A width of 3 gives 6, which is raised to 10.
    int32_t g = o.OptionB ? int32_t(2 * width) : o.Param;
    g = std::max(g, 10);
    bool dense = false;
    const std::vector<THatchSegment> segments = HatchSegments(o, g, &dense);
    if (dense) {
        // Hatch lines too many to draw look like a solid fill anyway.
        D_.OutlinedPolygon(poly, width, Colour_);
        return;
    }
    D_.Capsules(poly, width, Colour_, true);
    for (const THatchSegment& s : segments)
        D_.Capsules(QPolygonF{QPointF(s.first), QPointF(s.second)}, g / 2.0, Colour_, false);
}

void TBoardRenderer::DrawText(TObjekt& o)
{
    if (o.KeepOut && !o.Selected)
        return;
    for (const auto& s : o.SubObjects) {
        // Strokes with fewer than two points are skipped.
        if (s->Points.size() < 2)
            continue;
        double width = s->Width;
        if (S_.SolderMaskPrint)
            width += 2.0 * S_.LineMaskAllowance;
        D_.Capsules(s->Points.data(), s->Points.size(), width, Colour_, false);
    }
}

void TBoardRenderer::DrawLegacyText(const TObjekt& o)
{
    if (o.Text.empty())
        return;
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // The pixel size is the absolute Width, at least 1, in board units, because the board
    // transform is in effect.
    f.setPixelSize(std::max(1, std::abs(o.Width)));
    const QColor c = Colour_;
    D_.WithBoardTransform([&](QPainter& p) {
        p.translate(o.X, o.Y);
        // The y flip and the negated angle undo the board's orientation, so the text reads upright
        // and turns by Spokes degrees.
        p.scale(1, -1);
        p.rotate(-o.Spokes);
        p.setFont(f);
        p.setPen(c);
        // The baseline is dropped by the ascent, so the anchor is the text's top-left corner.
        p.drawText(QPointF(0, QFontMetricsF(f).ascent()), FromCp1252(o.Text));
    });
}

void TBoardRenderer::DrawNodeHandles(const TObjekt& o)
{
    if (S_.MaskMode || S_.TestTool || S_.SolderMaskTool)
        return;
    D_.SetMode(QPainter::CompositionMode_SourceOver);
    if (o.Kind == KindCircle) {
        DrawCircleHandles(o);
        return;
    }
    if (o.Kind != KindTrack && o.Kind != KindZone)
        return;
    // The handle radius is Width / 2.2, but at least three pixels.
    const double r = std::max(o.Width / 2.2, 3.0 * Pixel());
    for (const TPunkt& p : o.Points)
        D_.OutlinedDisc(QPointF(p.X, p.Y), r, QColor(0, 0, 255), Qt::white);
    if (!S_.VirtualNodes || o.Points.size() < 2)
        return;
    // Virtual nodes are hollow circles at segment midpoints, with 0.7 of the handle radius.
    const double vr = Round(0.7 * r);
    const size_t n = o.Points.size();
    // A zone is closed, so its last point joins the first. Four points give four midpoints for a
    // zone and three for a track.
    const size_t segments = o.Kind == KindZone ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const TPunkt& a = o.Points[i];
        const TPunkt& b = o.Points[(i + 1) % n];
        D_.HollowCircle(QPointF((double(a.X) + b.X) / 2, (double(a.Y) + b.Y) / 2), vr, QColor(0, 0, 255));
    }
}

} // namespace corvenna
