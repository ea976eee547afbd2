/*
 * Hit testing on the board. TPickIndex caches each object's bounds in a tree, rebuilt by Sync
 * whenever the object list holds other objects or another order. PickObject, SelectInFrame and
 * CatchPoint sync it first and then test only the candidates it returns. PickObject prefers an
 * already selected object under the pointer, then walks the layers in PickLayerOrder. CatchPoint
 * and AlignPoint move a point dragged with Shift onto nearby points or neighbour-aligned lines,
 * and NodeHitTest finds the node square under the pointer.
 */
#include "edit/picking.h"

#include "model/bounds.h"
#include "view/geometry.h"

#include <QRect>

#include <cmath>
#include <numbers>
#include <unordered_set>

namespace corvenna {

void TPickIndex::Sync(const ObjektList& list)
{
    // The tree is kept when the list has the same length and the same object pointers in the same
    // order.
    if (Valid_ && Objects_.size() == list.size()) {
        bool same = true;
        for (size_t i = 0; i < list.size() && same; ++i)
            same = Objects_[i] == list[i].get();
        if (same)
            return;
    }
    Rects_.resize(list.size());
    Objects_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        Rects_[i] = ObjectBounds(*list[i]);
        Objects_[i] = list[i].get();
    }
    Tree_.Build(Rects_);
    Valid_ = true;
}

bool IsSelectable(const TObjekt& o, const TLayerState& s)
{
    // A keep-out object is selectable only on the active layer, and only while that layer is
    // visible.
    if (o.KeepOut)
        return LayerVisible(s, o.Layer) && o.Layer == s.ActiveLayer;
    if (o.Layer >= 1 && o.Layer <= LayerCount && LayerVisible(s, o.Layer))
        return true;
    // A plated pad is also selectable when any of these layers is visible, even if its own layer
    // is not.
    if (IsPlatedPad(o))
        for (int l : {1, 3, 5, 6})
            if (LayerVisible(s, l))
                return true;
    return false;
}

std::array<int, 7> PickLayerOrder(int active)
{
    // LayerO is always tried first and the rest depend on the active layer: with LayerI1 active,
    // LayerI1 comes before LayerI2, while every other order puts it after.
    switch (active) {
    case LayerC1:
    case LayerS1:
        return {LayerO, LayerS1, LayerS2, LayerC1, LayerC2, LayerI2, LayerI1};
    case LayerI1:
        return {LayerO, LayerS2, LayerS1, LayerI1, LayerI2, LayerC2, LayerC1};
    case LayerI2:
        return {LayerO, LayerS2, LayerS1, LayerI2, LayerI1, LayerC2, LayerC1};
    default:
        return {LayerO, LayerS2, LayerS1, LayerC2, LayerC1, LayerI2, LayerI1};
    }
}

namespace {

bool Contains(const TRect& r, TPunkt p)
{
    // Edges count as inside.
    return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
}

// The square of half size Round(2 / zoom) about p touches the object's outline.
bool ShapeHit(const TObjekt& o, TPunkt p, double zoom)
{
    // The half size is at least 1 unit; zoom 0.5 gives 4, a 9 by 9 square.
    const int h = std::max(1, Round(2.0 / zoom));
    const int x = Round(p.X), y = Round(p.Y);
    return !ObjectRegionWithin(o, QRect(x - h, y - h, 2 * h + 1, 2 * h + 1)).isEmpty();
}

bool IsVia(const TObjekt& o) { return IsPlatedPad(o); }

// Offers nodes to the pointer: selected, ungrouped tracks, zones and circles.
bool OffersNodes(const TObjekt& o)
{
    // Grouped objects never offer nodes.
    return o.Selected && o.Groups.empty() && (o.Kind == KindTrack || o.Kind == KindZone || o.Kind == KindCircle);
}

} // namespace

int PickObject(const ObjektList& list, TPickIndex& index, const TLayerState& s, TPunkt p, double zoom,
               bool copperOnly, bool virtualNodes)
{
    index.Sync(list);
    // Node squares may reach a few pixels beyond an object's bounds.
    const int reach = std::max(2, Round(3.0 / zoom) + 1);
    const int x = Round(p.X), y = Round(p.Y);
    std::vector<int> cand;
    index.Query(TRect{x - reach, y - reach, x + reach, y + reach}, cand);
    if (cand.empty())
        return -1;

    // First pass: a selected object under the pointer wins over everything else, either by its
    // shape within its bounds or by one of its node squares, which may lie outside the bounds.
    // Candidates are tried from the last back.
    if (!copperOnly) {
        for (auto it = cand.rbegin(); it != cand.rend(); ++it) {
            const TObjekt& o = *list[size_t(*it)];
            if (!o.Selected)
                continue;
            if (Contains(index.Bounds(*it), p) && ShapeHit(o, p, zoom))
                return *it;
            if (OffersNodes(o) && LayerVisible(s, o.Layer) && NodeHitTest(o, p, zoom, virtualNodes) >= 0)
                return *it;
        }
    }

    // Second pass, layer by layer: the first layer with any hit decides.
    for (int layer : PickLayerOrder(s.ActiveLayer)) {
        if (copperOnly && !IsCopperLayer(layer))
            continue;
        int held = -1;
        for (auto it = cand.rbegin(); it != cand.rend(); ++it) {
            const TObjekt& o = *list[size_t(*it)];
            // Copper-only picking skips keep-outs and non-copper layers.
            if (copperOnly && o.KeepOut)
                continue;
            if (!IsOnLayer(o, layer) || !IsSelectable(o, s) || !Contains(index.Bounds(*it), p) ||
                !ShapeHit(o, p, zoom))
                continue;
            // The first hit is held. A later one replaces it when it is a pad-like non-via over a
            // non-pad-like object, a via over a non-via, or anything over a held keep-out.
            if (held < 0) {
                held = *it;
                continue;
            }
            const TObjekt& h = *list[size_t(held)];
            const bool padLike = o.IsPadLike() && !IsVia(o);
            if ((padLike && !h.IsPadLike()) || h.KeepOut || (IsVia(o) && !IsVia(h)))
                held = *it;
        }
        if (held >= 0)
            return held;
    }
    return -1;
}

bool SelectInFrame(ObjektList& list, TPickIndex& index, const TLayerState& s, TPunkt a, TPunkt b, bool alt,
                   std::vector<TObjekt*>* changed)
{
    index.Sync(list);
    // The corners are rounded and ordered, so the frame can be dragged in any direction; the QRect
    // is inclusive, hence the + 1 sizes.
    const TRect frame = TRect{Round(a.X), Round(a.Y), Round(b.X), Round(b.Y)}.Normalised();
    const QRect window(frame.Left, frame.Top, frame.Right - frame.Left + 1, frame.Bottom - frame.Top + 1);
    std::vector<int> cand;
    index.Query(frame, cand);
    bool any = false;
    std::unordered_set<int32_t> groups;
    for (int i : cand) {
        TObjekt& o = *list[size_t(i)];
        if (!IsSelectable(o, s))
            continue;
        const TRect& r = index.Bounds(i);
        // Bounds inside the frame take the outline with them; only objects
        // across the frame's edge need their outline tested.
        const bool inside = r.Left >= frame.Left && r.Right <= frame.Right && r.Top >= frame.Top &&
                            r.Bottom <= frame.Bottom;
        if (!inside && ObjectRegionWithin(o, window).isEmpty())
            continue;
        // Without Alt each hit object's innermost group (the last entry of Groups) is noted, and
        // all its members are selected below.
        if (!alt && !o.Groups.empty())
            groups.insert(o.Groups.back());
        // Only newly selected objects count for the result and go into changed.
        if (!o.Selected) {
            o.Selected = 1;
            any = true;
            if (changed)
                changed->push_back(&o);
        }
    }
    if (!groups.empty()) {
        // Group members are looked for in the whole list, also outside the frame.
        for (auto& o : list) {
            if (o->Selected || o->Groups.empty() || !groups.count(o->Groups.back()))
                continue;
            o->Selected = 1;
            any = true;
            if (changed)
                changed->push_back(o.get());
        }
    }
    return any;
}

void CatchPointsOf(const TObjekt& o, std::vector<TPunkt>& out)
{
    switch (o.Kind) {
    case KindTrack:
    case KindZone:
        out.insert(out.end(), o.Points.begin(), o.Points.end());
        break;
    case KindCircle:
        out.push_back(TPunkt{o.X, o.Y});
        // A circle has end points only when its start and end angles differ; a full circle offers
        // just its centre.
        if (o.Spokes != o.Width) {
            const double m = double(o.Outer) - (double(o.Outer) - double(o.Inner)) / 2.0;
            for (int32_t angle : {o.Spokes, o.Width}) {
                const double r = angle * std::numbers::pi / 180.0;
                out.push_back(TPunkt{float(o.X + std::cos(r) * m), float(o.Y + std::sin(r) * m)});
            }
        }
        break;
    case KindPad:
    case KindSmdPad:
        // Pads offer their centre; other kinds offer nothing.
        out.push_back(PadCentre(o));
        break;
    default:
        break;
    }
}

bool CatchPoint(const ObjektList& list, TPickIndex& index, const TLayerState& s, TPunkt& p, bool shiftDown,
                bool skipSelected, const TObjekt* excluded)
{
    // Catching works only with Shift held.
    if (!shiftDown)
        return false;
    index.Sync(list);
    // The scan runs in list order; a caught node moves the point and the
    // objects after it are looked up around the new point.
    bool caught = false;
    int from = 0;
    std::vector<int> cand;
    std::vector<TPunkt> pts;
    for (;;) {
        const int x = int(std::floor(p.X)), y = int(std::floor(p.Y));
        cand.clear();
        // The box reaches 51 and 52 units around the floored point, so every point within the
        // 50-unit tolerance is a candidate.
        index.Query(TRect{x - 51, y - 51, x + 52, y + 52}, cand);
        bool moved = false;
        for (int i : cand) {
            if (i < from)
                continue;
            const TObjekt& o = *list[size_t(i)];
            if (&o == excluded || !ObjektVisible(s, o) || (skipSelected && o.Selected))
                continue;
            pts.clear();
            CatchPointsOf(o, pts);
            const bool node = o.Kind == KindTrack || o.Kind == KindZone;
            for (const TPunkt& c : pts) {
                // A point less than 50 units away on both axes is caught: p (1000, 1000) catches a
                // node at (1030, 980).
                if (std::abs(c.X - p.X) < 50 && std::abs(c.Y - p.Y) < 50) {
                    p = c;
                    caught = true;
                    // A circle or pad point ends the search at once.
                    if (!node)
                        return true;
                    // The scan goes on with the next object.
                    moved = true;
                    break;
                }
            }
            if (moved) {
                // from grows on each restart, so the loop ends after at most one round per object.
                from = i + 1;
                break;
            }
        }
        if (!moved)
            return caught;
    }
}

namespace {

enum class TAlign { None, Vertical, Horizontal, Diagonal };

TAlign AlignOne(TPunkt p, TPunkt n, TPunkt& out)
{
    out = p;
    // x < 0 marks a missing neighbour.
    if (n.X < 0)
        return TAlign::None;
    const double dx = double(p.X) - n.X, dy = double(p.Y) - n.Y;
    const double dist = std::hypot(dx, dy);
    // Within 100 units of the neighbour no alignment is tried.
    if (dist < 100)
        return TAlign::None;
    // Later checks override earlier ones: diagonal wins over horizontal, and horizontal over
    // vertical.
    TAlign a = TAlign::None;
    if (std::abs(dx) < 50) {
        out = TPunkt{n.X, p.Y};
        a = TAlign::Vertical;
    }
    if (std::abs(dy) < 50) {
        out = TPunkt{p.X, n.Y};
        a = TAlign::Horizontal;
    }
    // The diagonal keeps about the same distance: n (0, 0) and p (300, 260) are 397 apart, so p
    // goes to about (280.7, 280.7).
    if (std::abs(std::abs(dx) - std::abs(dy)) < 100) {
        const double d = dist * 0.707;
        out = TPunkt{float(n.X + (dx < 0 ? -d : d)), float(n.Y + (dy < 0 ? -d : d))};
        a = TAlign::Diagonal;
    }
    return a;
}

} // namespace

TPunkt AlignPoint(TPunkt p, TPunkt prev, TPunkt next, bool shiftDown)
{
    if (!shiftDown)
        return p;
    TPunkt a, b;
    const TAlign ka = AlignOne(p, prev, a);
    const TAlign kb = AlignOne(p, next, b);
    // With only one neighbour aligned, its result is used as it is.
    if (ka == TAlign::None)
        return kb == TAlign::None ? p : b;
    if (kb == TAlign::None)
        return a;
    TPunkt r = p;
    // Straight alignments: x from the vertical one, y from the horizontal one.
    if (ka == TAlign::Vertical)
        r.X = a.X;
    if (kb == TAlign::Vertical)
        r.X = b.X;
    if (ka == TAlign::Horizontal)
        r.Y = a.Y;
    if (kb == TAlign::Horizontal)
        r.Y = b.Y;
    // A diagonal through one neighbour with a straight line through the other:
    // slide along the diagonal onto that line.
    auto onDiagonal = [](TPunkt n, TPunkt d, TAlign straight, TPunkt s, TPunkt q) {
        const double sx = d.X >= n.X ? 1.0 : -1.0, sy = d.Y >= n.Y ? 1.0 : -1.0;
        if (straight == TAlign::Vertical) {
            const double t = (s.X - n.X) * sx;
            return TPunkt{s.X, float(n.Y + sy * t)};
        }
        if (straight == TAlign::Horizontal) {
            const double t = (s.Y - n.Y) * sy;
            return TPunkt{float(n.X + sx * t), s.Y};
        }
        return q;
    };
    // With prev (0, 0) diagonal towards (280, 280) and next vertical at x 250, the result is (250,
    // 250).
    if (ka == TAlign::Diagonal && kb != TAlign::Diagonal)
        return onDiagonal(prev, a, kb, b, r);
    if (kb == TAlign::Diagonal && ka != TAlign::Diagonal)
        return onDiagonal(next, b, ka, a, r);
    // With two diagonals, the one through the next neighbour wins.
    if (ka == TAlign::Diagonal && kb == TAlign::Diagonal)
        return b;
    return r;
}

int NodeHitTest(const TObjekt& o, TPunkt p, double zoom, bool virtualNodes)
{
    // Square edges are rounded to whole units and inclusive.
    auto inSquare = [&](double cx, double cy, double h) {
        return p.X >= Round(cx - h) && p.X <= Round(cx + h) && p.Y >= Round(cy - h) && p.Y <= Round(cy + h);
    };
    if (o.Kind == KindTrack || o.Kind == KindZone) {
        // The node square's half size is Width / 2.4, but at least 3 pixels on screen; Width 100
        // at zoom 0.01 gives 300 units instead of 41.7.
        double h = o.Width / 2.4;
        if (h * zoom < 3)
            h = Round(3.0 / zoom);
        const size_t n = o.Points.size();
        int hit = -1;
        // The last node whose square holds p wins.
        for (size_t i = 0; i < n; ++i)
            if (inSquare(o.Points[i].X, o.Points[i].Y, h))
                hit = int(i);
        // Real nodes are tested before virtual ones, so a node square overlapping a segment middle
        // still picks the node.
        if (hit >= 0 || !virtualNodes || n < 2)
            return hit;
        const size_t segs = o.Kind == KindZone ? n : n - 1;
        for (size_t i = 0; i < segs; ++i) {
            const TPunkt& a = o.Points[i];
            const TPunkt& b = o.Points[(i + 1) % n];
            // 10000 matches VirtualNodeBase in node_edit.h; for a zone the last segment runs from
            // the last node back to node 0.
            if (inSquare((double(a.X) + b.X) / 2, (double(a.Y) + b.Y) / 2, h))
                hit = 10000 + int(i);
        }
        return hit;
    }
    if (o.Kind == KindCircle) {
        // The handle square is half the ring's thickness, at least 3 pixels on screen.
        double h = Round((double(o.Outer) - o.Inner) / 2.0);
        if (h * zoom < 3)
            h = Round(3.0 / zoom);
        const double m = double(o.Outer) - (double(o.Outer) - double(o.Inner)) / 2.0;
        auto handle = [&](int32_t deg) {
            const double r = deg * std::numbers::pi / 180.0;
            return inSquare(o.X + std::cos(r) * m, o.Y + std::sin(r) * m, h);
        };
        // The end handle (Width) is tested before the start handle (Spokes), so where both
        // overlap, 1 is returned.
        if (handle(o.Width))
            return 1;
        if (handle(o.Spokes))
            return 0;
        return -1;
    }
    return -1;
}

} // namespace corvenna
