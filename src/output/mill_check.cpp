/*
 * Finds places on each copper layer where copper of two different nets lies closer than the
 * cutter's gap. Nets first numbers the nets with the connection search; the objects' Selected
 * marks are saved before it and restored after it. Then, layer by layer, each taking-part object
 * becomes a TPiece of mm loops with a box. A rectangle index of the boxes grown by the gap picks
 * candidate pairs, and Closer confirms them. Each confirmed pair adds the overlap of both pieces
 * grown by half the gap to the strips of its net pair, and every outer piece of a net pair's
 * united strips becomes one entry.
 */
#include "output/mill_check.h"

#include "check/connectivity.h"
#include "model/bounds.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace corvenna {

double MillGapNeeded(double toolDiameter) { return toolDiameter + 2 * MillMargin; }

namespace {

// One object's copper on one layer, in mm (y up, board frame).
struct TPiece {
    // Index into the object list, used to look up the piece's net.
    int Object = 0;
    TPolysMm Loops; // each counter-clockwise; a zone's area among them
    // Box over all loop vertices in mm: L and R the least and greatest x, B and T the least and
    // greatest y.
    double L = 0, B = 0, R = 0, T = 0;
};

// A pad takes part only when Round(Outer) exceeds Round(Inner), so it has copper left around its
// hole; keep-outs, objects off copper layers and kinds not listed never take part.
bool TakesPart(const TObjekt& o)
{
    if (o.KeepOut || !IsCopperLayer(o.Layer))
        return false;
    if (o.Kind == KindPad)
        return Round(o.Outer) > Round(o.Inner);
    return o.Kind == KindTrack || o.Kind == KindZone || o.Kind == KindCircle || o.Kind == KindText ||
           o.Kind == KindSmdPad;
}

TPiece PieceOf(const TObjekt& o, int index)
{
    TPiece p;
    p.Object = index;
    // Loop coordinates are divided by 100 to give mm; loops of fewer than 3 points are dropped,
    // the rest turned counter-clockwise.
    for (const TExactLoop& loop : ExactObjectLoops(o, MillChordTolerance)) {
        TPolyMm q;
        for (const QPointF& v : loop)
            q.emplace_back(v.x() / 100, v.y() / 100);
        if (q.size() >= 3) {
            Orient(q, false);
            p.Loops.push_back(std::move(q));
        }
    }
    // A zone also adds the area of its own point list, resolved even-odd so a self-crossing
    // outline still yields plain loops.
    if (o.Kind == KindZone && o.Points.size() >= 3) {
        TPolyMm area;
        for (const TPunkt& v : o.Points)
            area.emplace_back(v.X / 100.0, v.Y / 100.0);
        for (TPolyMm& q : EvenOddArea({area})) {
            if (SignedArea(q) > 0) // holes of a crossing zone are left as copper: a check errs on the safe side
                p.Loops.push_back(std::move(q));
        }
    }
    // The box starts at the first vertex; a piece with no loops keeps a zero box, and MillCheck
    // skips such pieces.
    bool first = true;
    for (const TPolyMm& q : p.Loops)
        for (const QPointF& v : q) {
            if (first) {
                p.L = p.R = v.x();
                p.B = p.T = v.y();
                first = false;
            }
            p.L = std::min(p.L, v.x());
            p.R = std::max(p.R, v.x());
            p.B = std::min(p.B, v.y());
            p.T = std::max(p.T, v.y());
        }
    return p;
}

// Projects p onto the line ab and clamps t to 0..1 so the nearest point stays on the segment; a
// zero-length segment gives the distance to a. Example: p (1, 1), a (0, 0), b (2, 0): t = 0.5,
// nearest point (1, 0), result 1.
double SegDist2(QPointF p, QPointF a, QPointF b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x() + t * dx - p.x(), ey = a.y() + t * dy - p.y();
    return ex * ex + ey * ey;
}

// Positive when b lies to the left of the direction o to a, negative to the right, zero when the
// three are collinear.
double Cross(QPointF o, QPointF a, QPointF b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

// Counts only proper crossings: each segment's ends lie strictly on opposite sides of the other's
// line. Touching or collinear cases give a zero and are left to the distance tests in Closer.
bool Crossing(QPointF a, QPointF b, QPointF c, QPointF d)
{
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// Even-odd ray cast towards +x; the division never sees b.y() == a.y(), because the first
// condition needs the edge to straddle p.y().
bool Inside(const TPolyMm& poly, QPointF p)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const QPointF a = poly[i], b = poly[j];
        if ((a.y() > p.y()) != (b.y() > p.y()) &&
            p.x() < a.x() + (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()))
            in = !in;
    }
    return in;
}

// Whether two pieces come closer than gap (mm).
bool Closer(const TPiece& a, const TPiece& b, double gap)
{
    const double g2 = gap * gap;
    for (const TPolyMm& p : a.Loops)
        for (const TPolyMm& q : b.Loops) {
            // One loop's vertex inside the other means overlap or containment, which no edge test
            // would report when one loop lies wholly within the other.
            if (Inside(q, p[0]) || Inside(p, q[0]))
                return true;
            for (size_t i = 0; i < p.size(); ++i) {
                const QPointF a0 = p[i], a1 = p[(i + 1) % p.size()];
                for (size_t j = 0; j < q.size(); ++j) {
                    const QPointF b0 = q[j], b1 = q[(j + 1) % q.size()];
                    // Edge pairs whose boxes stay apart by more than gap on either axis cannot
                    // come closer than gap.
                    if (std::min(a0.x(), a1.x()) - gap > std::max(b0.x(), b1.x()) ||
                        std::min(b0.x(), b1.x()) - gap > std::max(a0.x(), a1.x()) ||
                        std::min(a0.y(), a1.y()) - gap > std::max(b0.y(), b1.y()) ||
                        std::min(b0.y(), b1.y()) - gap > std::max(a0.y(), a1.y()))
                        continue;
                    // Non-crossing segments are nearest at one of the four endpoints, so these
                    // tests find every distance below gap.
                    if (Crossing(a0, a1, b0, b1) || SegDist2(a0, b0, b1) < g2 || SegDist2(a1, b0, b1) < g2 ||
                        SegDist2(b0, a0, a1) < g2 || SegDist2(b1, a0, a1) < g2)
                        return true;
                }
            }
        }
    return false;
}

// The net of every copper object (0 for the rest).
std::vector<int> Nets(ObjektList& objects, const TBoardSettings& board, const TGcodeCancel& cancel, bool& cancelled)
{
    // Nets are numbered from 1 in object order; an object no search reaches keeps 0.
    std::vector<int> net(objects.size(), 0);
    int nets = 0;
    TNetSearch search(objects, board);
    // Objects already given a net are skipped, so each search only finds members not numbered yet.
    search.SetSkip([&](int b) { return net[size_t(b)] != 0; });
    if (cancel)
        search.SetCancel(cancel);
    for (auto& o : objects)
        o->Selected = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (net[i] != 0 || !TakesPart(*objects[i]))
            continue;
        search.MarkiereNetz(int(i));
        if (search.Cancelled()) {
            cancelled = true;
            break;
        }
        ++nets;
        // Every member gets the net number and has its Selected mark cleared again, ready for the
        // next search.
        for (int member : search.LastMarked()) {
            net[size_t(member)] = nets;
            objects[size_t(member)]->Selected = 0;
        }
        // The start object is numbered even when it is not among the marked members.
        net[i] = nets;
    }
    search.ClearRegionCaches();
    return net;
}

} // namespace

TMillCheckResult MillCheck(ObjektList& objects, const TBoardSettings& board, double toolDiameter,
                           std::optional<TRect> window, const TGcodeCancel& cancel)
{
    TMillCheckResult result;
    // The marks are saved because Nets clears and sets them; they are restored before returning,
    // also on cancel.
    std::vector<uint8_t> selected;
    for (const auto& o : objects)
        selected.push_back(o->Selected);
    const std::vector<int> net = Nets(objects, board, cancel, result.Cancelled);
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->Selected = selected[i];
    if (result.Cancelled)
        return result;

    // Each piece grown by half the gap: two grown pieces overlap exactly where the copper is
    // closer than the gap, and that overlap is the strip.
    const double gap = MillGapNeeded(toolDiameter), half = gap / 2;
    // Without a window the whole board: x from 0 to BoardWidth, y from -BoardHeight up to 0.
    const TRect area = window ? window->Normalised() : TRect{0, -board.BoardHeight, board.BoardWidth, 0};
    for (int layer : {int(LayerC1), int(LayerC2), int(LayerI1), int(LayerI2)}) {
        std::vector<TPiece> pieces;
        std::vector<TRect> boxes;
        for (size_t i = 0; i < objects.size(); ++i) {
            const TObjekt& o = *objects[i];
            if (!TakesPart(o) || !IsOnLayer(o, layer))
                continue;
            TPiece p = PieceOf(o, int(i));
            if (p.Loops.empty())
                continue;
            // Boxes in micrometres, grown by the whole gap: a pair whose boxes meet is worth a look.
            boxes.push_back(TRect{int32_t(std::floor((p.L - gap) * 1000)), int32_t(std::floor((p.B - gap) * 1000)),
                                  int32_t(std::ceil((p.R + gap) * 1000)), int32_t(std::ceil((p.T + gap) * 1000))});
            pieces.push_back(std::move(p));
        }
        TRectIndex index;
        index.Build(boxes);
        // The strips the cutter can not enter, by the pair of nets they part.
        std::map<std::pair<int, int>, TPolysMm> strips;
        std::vector<TPolysMm> grown(pieces.size());
        // Offsets are computed lazily and cached, because a piece may pair with many neighbours.
        auto grow = [&](size_t k) -> const TPolysMm& {
            if (grown[k].empty())
                grown[k] = OffsetUnion(pieces[k].Loops, half);
            return grown[k];
        };
        std::vector<int> near;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // Cancellation is checked once per piece; entries found so far are returned with
            // Cancelled set.
            if (cancel && cancel()) {
                result.Cancelled = true;
                return result;
            }
            index.Query(boxes[i], near);
            for (int jj : near) {
                const size_t j = size_t(jj);
                // Each pair is examined once, and a piece never with itself.
                if (j <= i)
                    continue;
                const int na = net[size_t(pieces[i].Object)], nb = net[size_t(pieces[j].Object)];
                // Copper of the same net may touch; only different nets need the cutter between
                // them.
                if (na == nb || !Closer(pieces[i], pieces[j], gap))
                    continue;
                TPolysMm strip = Intersection(grow(i), grow(j));
                // Keyed by the ordered pair, so nets (5, 3) and (3, 5) collect into one list.
                auto& into = strips[std::minmax(na, nb)];
                into.insert(into.end(), strip.begin(), strip.end());
            }
        }
        for (auto& [nets, polys] : strips) {
            // The union merges strips of the same net pair that overlap into one entry.
            for (const TPolyMm& piece : Union(polys)) {
                if (SignedArea(piece) <= 0)
                    continue; // a hole in a strip: the strip's own outline marks it
                QPolygon contour;
                double l = piece[0].x(), r = l, b = piece[0].y(), t = b;
                for (const QPointF& v : piece) {
                    // The contour goes back to board units, mm times 100, rounded.
                    contour << QPoint(Round(v.x() * 100), Round(v.y() * 100));
                    l = std::min(l, v.x());
                    r = std::max(r, v.x());
                    b = std::min(b, v.y());
                    t = std::max(t, v.y());
                }
                TDRCFehler e;
                // The strip is often a hair wide: its box is widened to 0.5 mm
                // like the other rules' small areas, the contour stays exact.
                e.Bereich = WidenTo(TRect{int32_t(std::floor(l * 100)), int32_t(std::floor(b * 100)),
                                          int32_t(std::ceil(r * 100)), int32_t(std::ceil(t * 100))},
                                    50);
                // Entries are filtered by their widened box, so a thin strip just outside the
                // window can still be kept.
                if (!e.Bereich.Intersects(area))
                    continue;
                e.Konturen = std::vector<QPolygon>{contour};
                e.FehlerTyp = DRCMillTooClose;
                e.FehlerLayer = layer;
                e.Markiert = 1;
                result.Entries.push_back(std::move(e));
            }
        }
    }
    return result;
}

} // namespace corvenna
