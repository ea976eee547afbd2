/*
 * Builds and queries the router's obstacle map for one layer in region units. The constructor
 * sorts each object into the obstacle list, the net list or neither, and files its padded box in a
 * rectangle index whose positions match that list. Meets takes candidates near a probe from the
 * obstacle index and builds each one's region once through RegionOf. It reports a hit when some of
 * that region remains inside the probe after the nets' copper from NetsWithin is cut out.
 */
#include "check/route_obstacles.h"

#include "model/bounds.h"
#include "view/geometry.h"

#include <QPolygon>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace corvenna {

namespace {

const QTransform kToRegion = QTransform::fromScale(1.0 / TRouteObstacles::Unit, 1.0 / TRouteObstacles::Unit);

TRect ToTRect(const QRect& r) { return TRect{r.left(), r.top(), r.right(), r.bottom()}; }

// A board rectangle in region units, with room for the rounding of points.
QRect RegionBox(const TRect& r)
{
    // Floor and ceiling widen the box outward to whole region units, plus two units on each side
    // for rounding; the clamp keeps the value within int before the cast. Example: Left = 12 gives
    // floor(2.4) - 2 = 0, and Right = 12 gives ceil(2.4) + 2 = 5.
    const auto lo = [](double v) { return int(std::clamp(std::floor(v / TRouteObstacles::Unit) - 2, -2e9, 2e9)); };
    const auto hi = [](double v) { return int(std::clamp(std::ceil(v / TRouteObstacles::Unit) + 2, -2e9, 2e9)); };
    return QRect(QPoint(lo(r.Left), lo(r.Top)), QPoint(hi(r.Right), hi(r.Bottom)));
}

ObjektPtr OctagonOf(const TObjekt& o)
{
    auto octagon = std::make_unique<TObjekt>();
    octagon->Kind = KindPad;
    octagon->Layer = o.Layer;
    octagon->X = o.X;
    octagon->Y = o.Y;
    octagon->Outer = o.Outer;
    octagon->Inner = o.Inner;
    octagon->Shape = o.Shape;
    octagon->Points = o.Points;
    // Only round pads come here, so the last branch is RoundedV, which becomes the vertical
    // octagon.
    RebuildPadOutline(*octagon, o.Shape == ShapeRound     ? ShapeOctagon
                                : o.Shape == ShapeRoundedH ? ShapeOctagonH
                                                           : ShapeOctagonV);
    return octagon;
}

bool RoundPad(const TObjekt& o)
{
    return o.Kind == KindPad && (o.Shape == ShapeRound || o.Shape == ShapeRoundedH || o.Shape == ShapeRoundedV);
}

// The square of a pad's drill hole (centre +/- Inner), inside window.
QRegion DrillSquare(const TObjekt& pad, const QRect& window)
{
    // With Unit = 5, a pad at (100, 50) with Inner 10 spans 90..110 by 40..60 and maps to 18..22
    // by 8..12.
    const QRectF sq = kToRegion.mapRect(QRectF(QPointF(double(pad.X) - pad.Inner, double(pad.Y) - pad.Inner),
                                               QPointF(double(pad.X) + pad.Inner, double(pad.Y) + pad.Inner)));
    // Corners held just outside the window cover the same cells inside it.
    const QRectF w = QRectF(window).adjusted(-2, -2, 2, 2);
    const auto cx = [&](double v) { return int(std::lround(std::clamp(v, w.left(), w.right()))); };
    const auto cy = [&](double v) { return int(std::lround(std::clamp(v, w.top(), w.bottom()))); };
    QPolygon poly;
    poly << QPoint(cx(sq.left()), cy(sq.top())) << QPoint(cx(sq.right()), cy(sq.top()))
         << QPoint(cx(sq.right()), cy(sq.bottom())) << QPoint(cx(sq.left()), cy(sq.bottom()));
    return QRegion(poly).intersected(window);
}

QRegion FromRects(const std::vector<QRect>& rects)
{
    QRegion r;
    // setRects takes the rectangles as they are, so they must already be in QRegion's banded,
    // non-overlapping order, as ClipRegion gives them.
    if (!rects.empty())
        r.setRects(rects.data(), int(rects.size()));
    return r;
}

} // namespace

namespace {

// Calls f(rect) for every rectangle of region clipped to window, band by
// band, until f returns false; a binary search finds the first band and,
// inside every band, the first rectangle. False when f stopped it.
template <class F> bool ForEachWithin(const QRegion& region, const QRect& window, F&& f)
{
    if (region.isEmpty() || !region.boundingRect().intersects(window))
        return true;
    const QRect* it = region.begin();
    const QRect* last = region.end();
    // Bands run downwards and never overlap, so tops and bottoms never decrease.
    it = std::partition_point(it, last, [&](const QRect& r) { return r.bottom() < window.top(); });
    while (it != last && it->top() <= window.bottom()) {
        const int top = it->top();
        const QRect* bandEnd = std::partition_point(it, last, [&](const QRect& r) { return r.top() == top; });
        // Inside a band the rectangles run left to right without overlapping.
        const QRect* r = std::partition_point(it, bandEnd, [&](const QRect& q) { return q.right() < window.left(); });
        for (; r != bandEnd && r->left() <= window.right(); ++r)
            if (!f(r->intersected(window)))
                return false;
        it = bandEnd;
    }
    return true;
}

} // namespace

void ClipRegion(const QRegion& region, const QRect& window, std::vector<QRect>& out)
{
    out.clear();
    ForEachWithin(region, window, [&](const QRect& r) {
        out.push_back(r);
        return true;
    });
}

QRegion TRouteObstacles::RouterRegion(const TObjekt& o, const QRect& window)
{
    if (RoundPad(o))
        return ObjectRegionWithin(*OctagonOf(o), window, kToRegion);
    return ObjectRegionWithin(o, window, kToRegion);
}

TRouteObstacles::TRouteObstacles(const ObjektList& objects, int layer, const std::vector<uint8_t>& inNet, int a, int b,
                                 const QRect& area)
    : area_(area)
{
    std::vector<TRect> obstacleRects, netRects;
    // The index into objects is also the index into inNet and the one compared with a and b, so
    // inNet needs at least objects.size() entries.
    for (size_t i = 0; i < objects.size(); ++i) {
        const TObjekt& o = *objects[i];
        if (IsOnLayer(o, layer)) {
            // A keep-out object on the layer that is outside the nets goes into neither list.
            if (inNet[i])
                Add(nets_, netRects, o, false);
            else if (!o.KeepOut)
                Add(obstacles_, obstacleRects, o, false);
        } else if (o.Kind == KindPad && int(i) != a && int(i) != b && o.Inner > 0) {
            Add(obstacles_, obstacleRects, o, true);
        }
    }
    // Add pushes a rectangle and an item together or neither, so entry k of each index is item k
    // of its list.
    obstacleIndex_.Build(obstacleRects);
    netIndex_.Build(netRects);
}

TRouteObstacles::~TRouteObstacles() = default;

void TRouteObstacles::Add(std::vector<TItem>& items, std::vector<TRect>& rects, const TObjekt& o, bool drill)
{
    TItem item;
    item.Object = &o;
    item.Drill = drill;
    TRect box;
    if (drill) {
        // The hole box is the centre plus and minus |Inner| in board units, rounded outward and
        // clamped as in RegionBox.
        const double r = std::abs(double(o.Inner));
        const auto lo = [](double v) { return int32_t(std::clamp(std::floor(v), -2e9, 2e9)); };
        const auto hi = [](double v) { return int32_t(std::clamp(std::ceil(v), -2e9, 2e9)); };
        box = TRect{lo(o.X - r), lo(o.Y - r), hi(o.X + r), hi(o.Y + r)};
    } else {
        if (RoundPad(o))
            item.Octagon = OctagonOf(o);
        box = ObjectBounds(item.Octagon ? *item.Octagon : o);
    }
    // An object whose padded box misses the routing area is dropped from both vectors.
    const QRect r = RegionBox(box).intersected(area_);
    if (r.isEmpty())
        return;
    rects.push_back(ToTRect(r));
    items.push_back(std::move(item));
}

const QRegion& TRouteObstacles::RegionOf(TItem& item)
{
    // Built over the whole area, not the probe, so later probes anywhere reuse it.
    if (!item.Region) {
        if (item.Drill)
            item.Region = DrillSquare(*item.Object, area_);
        else
            item.Region = ObjectRegionWithin(item.Octagon ? *item.Octagon : *item.Object, area_, kToRegion);
    }
    return *item.Region;
}

QRegion TRouteObstacles::NetsWithin(const QRect& probe)
{
    QRegion nets;
    std::vector<QRect> part;
    netIndex_.Query(ToTRect(probe), netNear_);
    for (int n : netNear_) {
        ClipRegion(RegionOf(nets_[size_t(n)]), probe, part);
        if (!part.empty())
            nets += FromRects(part);
    }
    return nets;
}

bool TRouteObstacles::Meets(const QRect& probe)
{
    if (probe.isEmpty())
        return false;
    obstacleIndex_.Query(ToTRect(probe), near_);
    // With no candidate nearby the nets' copper is never gathered; otherwise it is gathered once
    // and shared by every candidate.
    if (near_.empty())
        return false;
    const QRegion nets = NetsWithin(probe);
    for (int k : near_) {
        const QRegion& region = RegionOf(obstacles_[size_t(k)]);
        if (nets.isEmpty()) {
            // Any cell of the obstacle inside the probe settles it.
            if (!ForEachWithin(region, probe, [](const QRect&) { return false; }))
                return true;
            continue;
        }
        ClipRegion(region, probe, clipped_);
        // An obstacle wholly covered by the nets' copper inside the probe subtracts to nothing and
        // does not block.
        if (!clipped_.empty() && !FromRects(clipped_).subtracted(nets).isEmpty())
            return true;
    }
    return false;
}

bool TRouteObstacles::Meets(const QRegion& probe)
{
    // Each rectangle is tested on its own, nets included; an empty region meets nothing.
    for (const QRect& r : probe)
        if (Meets(r))
            return true;
    return false;
}

} // namespace corvenna
