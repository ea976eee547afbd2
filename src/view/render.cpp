#include "view/render.h"

#include "model/bounds.h"
#include "model/text_codec.h"
#include "model/vecmath.h"
#include "view/geometry.h"
#include "view/ground_plane_picture.h"

#include <QPaintEngine>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

const QColor Fuchsia(255, 0, 255);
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

QColor ContrastColour(QColor c)
{
    const int d = (c.red() + c.green() + c.blue() < 383) ? 150 : -150;
    return QColor(std::clamp(c.red() + d, 0, 255), std::clamp(c.green() + d, 0, 255), std::clamp(c.blue() + d, 0, 255));
}

TBoardRenderer::TBoardRenderer(QPainter& painter, const TRenderState& state, const QTransform& boardToDevice,
                               const QRectF& clipBoard)
    : P_(painter), S_(state), T_(boardToDevice), Clip_(clipBoard.normalized())
{
    Zoom_ = std::sqrt(std::abs(T_.determinant()));
    if (!(Zoom_ > 0))
        Zoom_ = 1.0;
    P_.setTransform(T_);
}

// ---------------------------------------------------------------- clip test

bool TBoardRenderer::IsObjectInClip(const TObjekt& o) const
{
    const TRect b = ObjectBounds(o, &S_.Layers);
    return b.Right >= Clip_.left() && b.Left <= Clip_.right() && b.Bottom >= Clip_.top() && b.Top <= Clip_.bottom();
}

void TBoardRenderer::PrepareClip(const ObjektList& list)
{
    if (ClipList_ == &list && InClip_.size() == list.size())
        return;
    ClipList_ = &list;
    InClip_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        InClip_[i] = IsObjectInClip(*list[i]) ? 1 : 0;
}

// ---------------------------------------------------------------- pipeline

void TBoardRenderer::PaintBoard(ObjektList& list)
{
    PrepareClip(list);
    DrawBackground();
    DrawClearances(list);
    if (S_.PhotoView)
        return;
    DrawGrid();
    DrawLayers(list, false);
    for (const auto& o : list)
        if (o->IsPadLike() && !o->Connections.empty())
            DrawConnections(*o, list);
}

void TBoardRenderer::DrawBackground()
{
    const double a = S_.ScreenCanvas ? Round(2.0 / Zoom_) : 1.0;
    const QRectF board(0, -(S_.BoardHeight + a), S_.BoardWidth + a, S_.BoardHeight + a);
    const int active = S_.Layers.ActiveLayer;
    QColor fill = S_.Colours.Background();
    if (!S_.PhotoView && active >= 1 && active <= 7 && S_.Layers.AutoMasseOn[size_t(active)] &&
        IsCopperLayer(active)) {
        // The plane is darker than the objects on it.
        const QColor c = S_.Colours.Layer(active);
        fill = QColor(std::max(0, c.red() - 80), std::max(0, c.green() - 80), std::max(0, c.blue() - 80));
        if (S_.MaskMode)
            fill = Qt::white;
    }
    P_.fillRect(board, fill);
    GroundFillColor = fill;
}

void TBoardRenderer::DrawClearances(ObjektList& list)
{
    const int active = S_.Layers.ActiveLayer;
    if (S_.PhotoView || active < 1 || active > 7 || !S_.Layers.AutoMasseOn[size_t(active)])
        return;
    PrepareClip(list);
    for (size_t i = 0; i < list.size(); ++i)
        if (InClip(i) && OnVisibleLayer(S_.Layers, *list[i], active))
            DrawClearance(*list[i]);
    for (size_t i = 0; i < list.size(); ++i) {
        const TObjekt& o = *list[i];
        if (o.Kind == KindPad && o.OptionA && InClip(i) && OnVisibleLayer(S_.Layers, o, active))
            DrawThermals(o);
    }
}

void TBoardRenderer::DrawClearance(const TObjekt& o)
{
    QColor c;
    if (S_.MonoPrint)
        c = S_.MonoColor;
    else if (o.Highlight)
        c = Qt::white;
    else
        c = S_.Colours.Background();
    if (S_.MaskMode)
        c = Qt::black;
    P_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintClearanceShape(P_, o, c);
}

void TBoardRenderer::DrawThermals(const TObjekt& pad)
{
    QColor c = GroundFillColor;
    if (pad.Highlight)
        c = S_.MonoColor;
    if (S_.MonoPrint || S_.MaskMode)
        c = Qt::white;
    P_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    PaintThermalSpokes(P_, pad, c);
}

void TBoardRenderer::DrawGrid()
{
    if (!S_.GridVisible || S_.GridPitch <= 0)
        return;
    const double g = S_.GridPitch;
    const double p = std::max(1, Round(1.0 / Zoom_));
    // Lines closer than four pixels are not drawn at all.
    if (4 * p >= g)
        return;
    const double ox = S_.OriginX / 1000.0;
    const double oy = S_.OriginY / 1000.0;
    const int N = S_.GridMarking;
    const double offX = ox - std::trunc(ox / g) * g;
    const double offY = oy - std::trunc(oy / g) * g;
    const int mx = N > 0 ? int(int64_t(std::trunc(ox / g)) % N) : 0;
    const int my = N > 0 ? int(int64_t(std::trunc(oy / g)) % N) : 0;

    const QRectF wide = Clip_.adjusted(-(2 * p + 1), -p, p, p);
    const double x0 = std::max(wide.left(), 0.0);
    const double x1 = std::min(wide.right(), double(S_.BoardWidth));
    const double y0 = std::max(wide.top(), double(-S_.BoardHeight));
    const double y1 = std::min(wide.bottom(), 0.0);
    if (x0 > x1 || y0 > y1)
        return;

    QVector<QLineF> thin, bold, axis;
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
    P_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor gc = S_.Colours.Grid();
    QPen pen(gc, 0);
    pen.setCapStyle(Qt::FlatCap);
    P_.setPen(pen);
    P_.drawLines(thin);
    if (!bold.isEmpty()) {
        pen.setWidthF(Round(2.0 / Zoom_));
        P_.setPen(pen);
        P_.drawLines(bold);
    }
    if (!axis.isEmpty()) {
        const QColor ac(std::min(255, gc.red() + 60), std::min(255, gc.green() + 60), std::min(255, gc.blue() + 80));
        P_.setPen(QPen(ac, 0));
        P_.drawLines(axis);
    }
}

bool TBoardRenderer::OnSomeVisibleLayer(const TObjekt& o) const
{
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
    PrepareClip(list);
    auto wanted = [&](size_t i) { return InClip(i) && (!exportedOnly || list[i]->Mark); };
    for (int n : LayerOrder(S_.Layers.ActiveLayer)) {
        if (!LayerVisible(S_.Layers, n))
            continue;
        for (size_t i = 0; i < list.size(); ++i) {
            TObjekt& o = *list[i];
            if (o.Kind != KindPad && o.Layer == n && !o.Selected && wanted(i))
                DrawObject(o);
        }
        // Pads lie above the tracks of their layer; plated pads are drawn on every copper pass.
        for (size_t i = 0; i < list.size(); ++i) {
            TObjekt& o = *list[i];
            if (o.Kind == KindPad && OnVisibleLayer(S_.Layers, o, n) && wanted(i))
                DrawObject(o);
        }
    }
    // Selected objects lie on top of everything.
    for (size_t i = 0; i < list.size(); ++i) {
        TObjekt& o = *list[i];
        if (o.Selected && OnSomeVisibleLayer(o) && wanted(i))
            DrawObject(o);
    }
    if (S_.MaskMode)
        return;
    DrawDrillHoles(list, exportedOnly);
    for (size_t i = 0; i < list.size(); ++i) {
        const TObjekt& o = *list[i];
        if (o.Selected && (o.Kind == KindTrack || o.Kind == KindZone || o.Kind == KindCircle) && InNoGroup(o) &&
            OnSomeVisibleLayer(o) && wanted(i))
            DrawNodeHandles(o);
    }
}

void TBoardRenderer::DrawDrillHoles(ObjektList& list, bool exportedOnly)
{
    PrepareClip(list);
    P_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QColor brush = S_.WhiteHoles ? QColor(Qt::white) : S_.Colours.Background();
    const double px = Pixel();
    for (size_t i = 0; i < list.size(); ++i) {
        const TObjekt& o = *list[i];
        if (o.Kind != KindPad || o.Inner <= 0 || !InClip(i) || !ObjektVisible(S_.Layers, o))
            continue;
        if (exportedOnly && !o.Mark)
            continue;
        QColor pen = brush;
        if (IsPlatedPad(o))
            pen = QColor(255, 0, 0);
        if (o.Outer == o.Inner)
            pen = Qt::white;
        P_.setPen(PixelPen(pen));
        P_.setBrush(brush);
        const double r = o.Inner - px;
        P_.drawEllipse(QPointF(o.X, o.Y), r, r);
        if (o.Outer == o.Inner) {
            P_.setPen(PixelPen(o.Selected ? Fuchsia : LayerColour(o.Layer)));
            const double d = o.Outer / 2.0;
            P_.drawLine(QPointF(o.X - d, o.Y + d), QPointF(o.X + d, o.Y - d));
            P_.drawLine(QPointF(o.X + d - px, o.Y + d), QPointF(o.X - d - px, o.Y - d));
        }
    }
}

void TBoardRenderer::DrawConnections(const TObjekt& pad, const ObjektList&)
{
    if (S_.PhotoView || !pad.IsPadLike())
        return;
    P_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const TPunkt a = PadCentre(pad);
    for (const TObjekt* other : pad.Connections) {
        if (!other)
            continue;
        const TPunkt b = PadCentre(*other);
        const bool both = pad.Selected && other->Selected;
        P_.setPen(PixelPen(S_.RoutingTool && both ? Fuchsia : S_.Colours.Connections()));
        P_.drawLine(QPointF(a.X, a.Y), QPointF(b.X, b.Y));
    }
}

// ---------------------------------------------------------------- objects

QColor TBoardRenderer::LayerColour(int layer) const
{
    return layer >= 1 && layer <= 7 ? S_.Colours.Layer(layer) : QColor(Qt::black);
}

QPen TBoardRenderer::WidePen(QColor c, double width) const
{
    return QPen(c, std::max(0.0, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPen TBoardRenderer::PixelPen(QColor c) const { return QPen(c, 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void TBoardRenderer::SetObjectColor(const TObjekt& o)
{
    Mode_ = QPainter::CompositionMode_SourceOver;
    QColor c;
    const int active = S_.Layers.ActiveLayer;
    if (S_.MaskMode) {
        c = Qt::white;
    } else if (o.Selected || ForceSelected_) {
        const bool activeTop = active == LayerC1 || active == LayerS1;
        const bool objectTop = o.Layer == LayerC1 || o.Layer == LayerS1;
        const bool otherSide = (activeTop && o.Layer >= 3) || (!activeTop && active >= 3 && objectTop);
        c = otherSide ? OtherSideSelected : Fuchsia;
    } else {
        c = LayerColour(o.Layer);
        if (S_.SolderMaskTool && MaskOpening(o))
            c = Qt::white;
    }
    if (S_.Transparent && !S_.PhotoView && P_.paintEngine() && P_.paintEngine()->type() == QPaintEngine::Raster) {
        // Overlapping layers stay visible: colours add on dark backgrounds and
        // mix by AND on light ones.
        const QColor bg = S_.Colours.Background();
        if (bg.red() + bg.green() + bg.blue() <= 384) {
            Mode_ = QPainter::RasterOp_SourceOrDestination;
        } else {
            c = QColor(c.red() ^ bg.red(), c.green() ^ bg.green(), c.blue() ^ bg.blue());
            Mode_ = QPainter::RasterOp_NotSourceAndDestination;
        }
    }
    Colour_ = c;
}

void TBoardRenderer::DrawObject(TObjekt& o)
{
    if (!InHighlight_) {
        o.Highlight = 0;
        SetObjectColor(o);
    }
    P_.setCompositionMode(Mode_);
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
        if ((o.Selected || ForceSelected_) && InNoGroup(o) && !InHighlight_)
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
    P_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TBoardRenderer::DrawObjectInColor(TObjekt& o, QColor colour)
{
    const uint8_t selected = o.Selected;
    const uint8_t highlight = o.Highlight;
    o.Selected = 0;
    o.Highlight = 1;
    Colour_ = colour;
    Mode_ = QPainter::CompositionMode_SourceOver;
    InHighlight_ = true;
    DrawObject(o);
    InHighlight_ = false;
    o.Selected = selected;
    o.Highlight = highlight;
}

void TBoardRenderer::DrawPad(TObjekt& o, QColor colour)
{
    const double e = S_.SolderMaskPrint ? S_.PadMaskAllowance : 0.0;
    if (IsPlatedPad(o) && !S_.PhotoView && !o.Selected && !o.Highlight && !InHighlight_ && !S_.MaskMode &&
        !(S_.SolderMaskTool && MaskOpening(o)))
        colour = S_.ViaColor;
    if (IsHoleOnly(o))
        return;
    const double r = o.Outer + e;
    switch (o.Shape) {
    case ShapeRound:
        P_.setPen(Qt::NoPen);
        P_.setBrush(colour);
        P_.drawEllipse(QPointF(o.X, o.Y), r, r);
        break;
    case ShapeRoundedH:
    case ShapeRoundedV:
        if (o.Points.size() >= 2) {
            P_.setPen(WidePen(colour, 2 * r));
            P_.setBrush(Qt::NoBrush);
            P_.drawLine(QPointF(o.Points[0].X, o.Points[0].Y), QPointF(o.Points[1].X, o.Points[1].Y));
        }
        break;
    case ShapeOctagon:
    case ShapeSquare:
    case ShapeOctagonH:
    case ShapeRectH:
    case ShapeOctagonV:
    case ShapeRectV: {
        QPolygonF poly;
        if (e < 1) {
            poly = ToPolygon(o.Points);
        } else {
            std::vector<TPunkt> pts;
            const TPunkt c{o.X, o.Y};
            BuildPadOutline(c, float(e), o.Shape, o.Outer, pts);
            const double angle = PadAngle(o);
            if (angle != 0.0)
                for (TPunkt& p : pts)
                    p = RotateAbout(p, c, -angle);
            poly = ToPolygon(pts);
        }
        P_.setPen(Qt::NoPen);
        P_.setBrush(colour);
        P_.drawPolygon(poly);
        break;
    }
    default:
        break;
    }
}

void TBoardRenderer::DrawSmdPad(const TObjekt& o)
{
    if (o.Points.size() < 4)
        return;
    QPolygonF poly;
    if (S_.SolderMaskPrint) {
        const std::array<TPunkt, 4> c{o.Points[0], o.Points[1], o.Points[2], o.Points[3]};
        const double grow = 2.0 * S_.SMDMaskAllowance;
        const auto n = RebuildRect(c, PointDistance(c[0], c[1]) + grow, PointDistance(c[1], c[2]) + grow);
        poly = ToPolygon(std::vector<TPunkt>(n.begin(), n.end()));
    } else {
        poly = ToPolygon(std::vector<TPunkt>(o.Points.begin(), o.Points.begin() + 4));
    }
    P_.setPen(Qt::NoPen);
    P_.setBrush(Colour_);
    P_.drawPolygon(poly);
}

void TBoardRenderer::DrawArcShape(const TObjekt& o, double width, bool filled)
{
    const double mid = (double(o.Outer) + o.Inner) / 2.0;
    const QRectF box(o.X - mid, o.Y - mid, 2 * mid, 2 * mid);
    const int start = o.Spokes;
    const int end = o.Width;
    int span = ((end - start) % 360 + 360) % 360;
    if (span == 0)
        span = 360;
    P_.setPen(WidePen(Colour_, width));
    // The board's y axis points up, so the painter's angles run the other way.
    if (filled) {
        P_.setBrush(Colour_);
        if (span == 360)
            P_.drawEllipse(box);
        else
            P_.drawChord(box, -start * 16, -span * 16);
    } else {
        P_.setBrush(Qt::NoBrush);
        if (span == 360)
            P_.drawEllipse(box);
        else
            P_.drawArc(box, -start * 16, -span * 16);
    }
}

void TBoardRenderer::DrawCircle(const TObjekt& o)
{
    if (o.KeepOut && !o.Selected)
        return;
    double width = double(o.Outer) - o.Inner;
    if (S_.SolderMaskPrint)
        width += 2.0 * S_.LineMaskAllowance;
    DrawArcShape(o, width, o.Filled != 0);
    if (o.Selected && InNoGroup(o) && !S_.MaskMode && !S_.SolderMaskTool && !S_.TestTool && !InHighlight_) {
        const double px = Pixel();
        const double h = o.Inner / 5.0;
        P_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        P_.setPen(PixelPen(Qt::white));
        P_.drawLine(QPointF(o.X - h, o.Y), QPointF(o.X + h + px, o.Y));
        P_.drawLine(QPointF(o.X, o.Y + h), QPointF(o.X, o.Y - h - px));
        DrawCircleHandles(o);
    }
}

void TBoardRenderer::DrawCircleHandles(const TObjekt& o)
{
    const double mid = (double(o.Outer) + o.Inner) / 2.0;
    const double r = std::max((double(o.Outer) - o.Inner) / 2.0, 3.0 * Pixel());
    P_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    P_.setPen(PixelPen(Qt::white));
    P_.setBrush(QColor(0, 0, 255));
    for (int a : {o.Spokes, o.Width}) {
        const double rad = a * std::numbers::pi / 180.0;
        P_.drawEllipse(QPointF(o.X + mid * std::cos(rad), o.Y + mid * std::sin(rad)), r, r);
    }
}

void TBoardRenderer::DrawPolyline(const std::vector<TPunkt>& pts, double width, bool closed)
{
    QPolygonF poly = ToPolygon(pts);
    if (closed && !poly.isEmpty())
        poly.append(poly.first());
    P_.setPen(WidePen(Colour_, width));
    P_.setBrush(Qt::NoBrush);
    P_.drawPolyline(poly);
}

void TBoardRenderer::DrawTrack(const TObjekt& o)
{
    if (o.Points.size() < 2)
        return;
    if (o.KeepOut && !o.Selected && !ForceSelected_)
        return;
    double width = o.Width;
    if (S_.SolderMaskPrint)
        width += 2.0 * S_.LineMaskAllowance;
    DrawPolyline(o.Points, width, false);
    if (o.Autorouted && width * Zoom_ >= 3 && !S_.PhotoView && !o.Highlight && !InHighlight_) {
        const QColor saved = Colour_;
        Colour_ = ContrastColour(saved);
        DrawPolyline(o.Points, width / 3.0, false);
        Colour_ = saved;
    }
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
    if (!o.Closed || o.KeepOut) {
        DrawPolyline(o.Points, width, o.Closed != 0);
        return;
    }
    const QPolygonF poly = ToPolygon(o.Points);
    P_.setPen(WidePen(Colour_, width));
    if (!o.OptionA) {
        P_.setBrush(Colour_);
        P_.drawPolygon(poly);
        return;
    }
    P_.setBrush(Qt::NoBrush);
    P_.drawPolygon(poly);
    int32_t g = o.OptionB ? int32_t(2 * width) : o.Param;
    g = std::max(g, 10);
    P_.setPen(WidePen(Colour_, g / 2.0));
    QVector<QLineF> lines;
    for (const THatchSegment& s : HatchSegments(o, g))
        lines.append(QLineF(s.first, s.second));
    P_.drawLines(lines);
}

void TBoardRenderer::DrawText(TObjekt& o)
{
    const bool saved = ForceSelected_;
    ForceSelected_ = o.Selected != 0;
    for (const auto& s : o.SubObjects) {
        if (s->Points.size() < 2 || (o.KeepOut && !o.Selected))
            continue;
        double width = s->Width;
        if (S_.SolderMaskPrint)
            width += 2.0 * S_.LineMaskAllowance;
        DrawPolyline(s->Points, width, false);
    }
    ForceSelected_ = saved;
}

void TBoardRenderer::DrawLegacyText(const TObjekt& o)
{
    if (o.Text.empty())
        return;
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(std::max(1, std::abs(o.Width)));
    P_.save();
    P_.translate(o.X, o.Y);
    P_.scale(1, -1);
    P_.rotate(-o.Spokes);
    P_.setFont(f);
    P_.setPen(Colour_);
    P_.drawText(QPointF(0, QFontMetricsF(f).ascent()), FromCp1252(o.Text));
    P_.restore();
}

void TBoardRenderer::DrawNodeHandles(const TObjekt& o)
{
    if (S_.MaskMode || S_.TestTool || S_.SolderMaskTool)
        return;
    P_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (o.Kind == KindCircle) {
        DrawCircleHandles(o);
        return;
    }
    if (o.Kind != KindTrack && o.Kind != KindZone)
        return;
    const double r = std::max(o.Width / 2.2, 3.0 * Pixel());
    P_.setPen(PixelPen(Qt::white));
    P_.setBrush(QColor(0, 0, 255));
    for (const TPunkt& p : o.Points)
        P_.drawEllipse(QPointF(p.X, p.Y), r, r);
    if (!S_.VirtualNodes || o.Points.size() < 2)
        return;
    const double vr = Round(0.7 * r);
    P_.setPen(PixelPen(QColor(0, 0, 255)));
    P_.setBrush(Qt::NoBrush);
    const size_t n = o.Points.size();
    const size_t segments = o.Kind == KindZone ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        const TPunkt& a = o.Points[i];
        const TPunkt& b = o.Points[(i + 1) % n];
        P_.drawEllipse(QPointF((double(a.X) + b.X) / 2, (double(a.Y) + b.Y) / 2), vr, vr);
    }
}

} // namespace corvenna
