#include "output/isolation_outlines.h"

#include "model/bounds.h"
#include "view/geometry.h"

#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr int32_t Scale = 100; // the computation runs on coordinates times 100
constexpr int MaxTraceSteps = 50001;

using TLoop = std::vector<QPoint>;

QPoint RoundPoint(double x, double y) { return QPoint(Round(x), Round(y)); }

// ---------------------------------------------------------------- loops of objects

// Rectangle of width w along P-Q closed by two half circles of w div 30 + 3 chords each.
void AddCapsule(std::vector<TLoop>& loops, double px, double py, double qx, double qy, int32_t w, double h)
{
    const double dx = qx - px, dy = qy - py;
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return;
    const int k = w / 30 + 3;
    const double an = std::atan2(dx / len, -dy / len); // direction of the left normal (-dy, dx)
    TLoop loop;
    loop.reserve(size_t(2 * k + 2));
    for (int s = 0; s <= k; ++s) {
        const double a = an - Pi * s / k;
        loop.push_back(RoundPoint(qx + h * std::cos(a), qy + h * std::sin(a)));
    }
    for (int s = 0; s <= k; ++s) {
        const double a = an - Pi - Pi * s / k;
        loop.push_back(RoundPoint(px + h * std::cos(a), py + h * std::sin(a)));
    }
    loops.push_back(std::move(loop));
}

void AddCapsule(std::vector<TLoop>& loops, TPunkt p, TPunkt q, int32_t w)
{
    AddCapsule(loops, p.X, p.Y, q.X, q.Y, w, w / 2.0);
}

// n points on the circle about (cx, cy), the first at angle a0 (radians).
TLoop CirclePoints(double cx, double cy, double r, int n, double a0)
{
    TLoop loop;
    loop.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        const double a = a0 + 2 * Pi * k / n;
        loop.push_back(RoundPoint(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
    return loop;
}

// Points on an arc of radius r from angle a (radians) over span, in `chords` steps.
void ArcPoints(TLoop& out, double cx, double cy, double r, double a, double span, int chords)
{
    for (int k = 0; k <= chords; ++k) {
        const double t = a + span * k / chords;
        out.push_back(RoundPoint(cx + r * std::cos(t), cy + r * std::sin(t)));
    }
}

void CircleLoops(std::vector<TLoop>& loops, const TObjekt& o)
{
    const double outer = o.Outer, inner = o.Inner;
    int spanDeg = o.Width - o.Spokes;
    if (spanDeg < 0)
        spanDeg += 360;
    if (spanDeg == 0)
        spanDeg = 360;
    const double a = o.Spokes * Pi / 180.0;
    const double span = spanDeg * Pi / 180.0;
    const double b = a + span;
    const double rc = (outer + inner) / 2.0;
    const double e1x = o.X + rc * std::cos(a), e1y = o.Y + rc * std::sin(a);
    const double e2x = o.X + rc * std::cos(b), e2y = o.Y + rc * std::sin(b);
    if (o.Filled) {
        TLoop loop;
        ArcPoints(loop, o.X, o.Y, outer, a, span, Round(outer / 10.0) + 3);
        if (loop.size() > 1 && loop.front() == loop.back())
            loop.pop_back();
        loops.push_back(std::move(loop));
        const int32_t w = Round(outer - inner);
        AddCapsule(loops, e2x, e2y, e1x, e1y, w, w / 2.0);
        return;
    }
    const int chords = std::max(1, Round(spanDeg * (Round(outer / 50.0) + 24) / 360.0));
    TLoop sector;
    ArcPoints(sector, o.X, o.Y, outer, a, span, chords);
    ArcPoints(sector, o.X, o.Y, inner, b, -span, chords);
    loops.push_back(std::move(sector));
    const double h = (outer - inner) / 2.0;
    const int n = Round(h / 10.0) + 8;
    loops.push_back(CirclePoints(e2x, e2y, h, n, b));
    loops.push_back(CirclePoints(e1x, e1y, h, n, a));
}

TLoop PointLoop(const std::vector<TPunkt>& pts)
{
    TLoop loop;
    for (const auto& p : pts)
        loop.push_back(RoundPoint(p.X, p.Y));
    return loop;
}

// ---------------------------------------------------------------- angles

double Direction(QPoint from, QPoint to)
{
    const double dx = double(to.x()) - from.x(), dy = double(to.y()) - from.y();
    if (dx == 0 && dy == 0)
        return 0;
    double a = std::atan2(dy, dx);
    if (a < 0)
        a += 2 * Pi;
    return a;
}

// Straight on gives pi, a left turn by x gives pi + x, a right turn pi - x, a reversal 0.
double Turn(double aIn, double aOut)
{
    double d = aIn - aOut;
    if (d < 0)
        d += 2 * Pi;
    double t = Pi - d;
    if (t < 0)
        t += 2 * Pi;
    return t;
}

// Clockwise in y-up axes: the copper lies on the right of every edge.
void OrientClockwise(TLoop& loop)
{
    std::reverse(loop.begin(), loop.end());
    const size_t n = loop.size();
    double turns = 0, others = 0;
    for (size_t i = 0; i < n; ++i) {
        const QPoint prev = loop[(i + n - 1) % n], cur = loop[i], next = loop[(i + 1) % n];
        const double t = Turn(Direction(prev, cur), Direction(cur, next));
        turns += t;
        others += 2 * Pi - t;
    }
    if (turns > others)
        std::reverse(loop.begin(), loop.end());
}

struct TBox {
    int64_t L = 0, T = 0, R = 0, B = 0;
    bool CommonArea(const TBox& o) const
    {
        return std::max(L, o.L) < std::min(R, o.R) && std::max(T, o.T) < std::min(B, o.B);
    }
    bool Holds(QPoint p) const { return p.x() >= L && p.x() <= R && p.y() >= T && p.y() <= B; }
    bool Contains(const TBox& o) const { return L <= o.L && T <= o.T && R >= o.R && B >= o.B; }
};

TBox BoxOf(const TLoop& loop)
{
    TBox b{loop[0].x(), loop[0].y(), loop[0].x(), loop[0].y()};
    for (const QPoint& p : loop) {
        b.L = std::min<int64_t>(b.L, p.x());
        b.R = std::max<int64_t>(b.R, p.x());
        b.T = std::min<int64_t>(b.T, p.y());
        b.B = std::max<int64_t>(b.B, p.y());
    }
    return b;
}

TBox EdgeBox(QPoint a, QPoint b)
{
    return TBox{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

TRect ToRect(const TBox& b) { return TRect{int32_t(b.L), int32_t(b.T), int32_t(b.R), int32_t(b.B)}; }

int64_t Key(QPoint p) { return (int64_t(uint32_t(p.x())) << 32) | uint32_t(p.y()); }

// ---------------------------------------------------------------- the computation

struct TNode {
    QPoint P;
    int Pred = -1;
    std::vector<int> Succ;
    uint8_t Flag = 0; // crossing mark
};

struct TCrossing {
    QPoint P;
    int64_t Dist = 0;
};

class TComputation {
public:
    TComputation(ObjektList& objects, const TOutlineOptions& options, const TOutlineProgress& progress,
                 IndexMode index)
        : objects_(objects), opt_(options), progress_(progress), index_(index)
    {
    }

    bool Run(std::vector<TUmriss>& out)
    {
        return CreateSegments() && CalculateVectors() && CreateVectorList() && CreateOutlines() &&
               Optimize(out);
    }

private:
    bool Report(TOutlineStage stage, size_t done, size_t total)
    {
        const int percent = total == 0 ? 100 : int(done * 100 / total);
        if (stage == stage_ && percent == percent_)
            return true;
        stage_ = stage;
        percent_ = percent;
        return !progress_ || progress_(stage, percent);
    }

    bool OnLayer(const TObjekt& o) const { return IsOnLayer(o, opt_.Layer) && !o.KeepOut; }

    bool CreateSegments()
    {
        const int32_t c = opt_.ChannelWidth;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!Report(TOutlineStage::CreateSegments, i, objects_.size()))
                return false;
            const TObjekt& o = *objects_[i];
            if (!OnLayer(o))
                continue;
            if (o.Kind == KindText && MilledAsSingleLine(o, opt_))
                continue;
            if (o.Kind == KindPad && Round(o.Outer) - Round(c / 2.0) == Round(o.Inner))
                continue;
            for (auto& loop : ObjectLoops(o, c))
                if (loop.size() >= 3)
                    loops_.push_back(std::move(loop));
        }
        for (auto& loop : loops_)
            OrientClockwise(loop);
        return true;
    }

    bool CalculateVectors()
    {
        for (auto& loop : loops_)
            for (QPoint& p : loop)
                p *= Scale;
        boxes_.reserve(loops_.size());
        std::vector<TRect> rects;
        for (const auto& loop : loops_) {
            boxes_.push_back(BoxOf(loop));
            rects.push_back(ToRect(boxes_.back()));
        }
        loopIndex_ = TRectIndex(index_);
        loopIndex_.Build(rects);
        crossings_.resize(loops_.size());
        for (size_t i = 0; i < loops_.size(); ++i)
            crossings_[i].resize(loops_[i].size());

        std::vector<int> near;
        for (size_t i = 0; i < loops_.size(); ++i) {
            if (!Report(TOutlineStage::CalculateVectors, i, loops_.size()))
                return false;
            loopIndex_.Query(rects[i], near);
            for (int j : near) {
                if (j <= int(i) || !boxes_[i].CommonArea(boxes_[size_t(j)]))
                    continue;
                IntersectLoops(i, size_t(j));
            }
        }
        return true;
    }

    void Insert(size_t loop, size_t vertex, QPoint p)
    {
        const QPoint v = loops_[loop][vertex];
        const int64_t d = std::abs(int64_t(p.x()) - v.x()) + std::abs(int64_t(p.y()) - v.y());
        auto& list = crossings_[loop][vertex];
        auto at = std::upper_bound(list.begin(), list.end(), d,
                                   [](int64_t dist, const TCrossing& c) { return dist < c.Dist; });
        list.insert(at, TCrossing{p, d});
    }

    void IntersectLoops(size_t a, size_t b)
    {
        const TLoop& la = loops_[a];
        const TLoop& lb = loops_[b];
        const TBox& boxB = boxes_[b];
        const TBox& boxA = boxes_[a];
        for (size_t k = 0; k < la.size(); ++k) {
            const QPoint p1 = la[k], p2 = la[(k + 1) % la.size()];
            const TBox e1 = EdgeBox(p1, p2);
            // Edges that stay clear of the other loop's box cannot meet it.
            if (e1.R < boxB.L - 1 || e1.L > boxB.R + 1 || e1.B < boxB.T - 1 || e1.T > boxB.B + 1)
                continue;
            for (size_t l = 0; l < lb.size(); ++l) {
                const QPoint p3 = lb[l], p4 = lb[(l + 1) % lb.size()];
                const TBox e2 = EdgeBox(p3, p4);
                if (e2.R < e1.L - 1 || e2.L > e1.R + 1 || e2.B < e1.T - 1 || e2.T > e1.B + 1)
                    continue;
                const auto x = SegmentIntersection(p1, p2, p3, p4);
                if (!x || !e1.Holds(*x) || !e2.Holds(*x))
                    continue;
                Insert(a, k, *x);
                Insert(b, l, *x);
            }
        }
        (void)boxA;
    }

    bool CreateVectorList()
    {
        // Every loop with its crossing points after their vertices.
        std::vector<std::vector<QPoint>> seq(loops_.size());
        struct TAt {
            int64_t Key;
            int Loop;
            int Pos;
        };
        std::vector<TAt> at;
        for (size_t i = 0; i < loops_.size(); ++i) {
            for (size_t k = 0; k < loops_[i].size(); ++k) {
                seq[i].push_back(loops_[i][k]);
                for (const auto& c : crossings_[i][k])
                    seq[i].push_back(c.P);
            }
            for (size_t k = 0; k < seq[i].size(); ++k)
                at.push_back(TAt{Key(seq[i][k]), int(i), int(k)});
        }
        crossings_.clear();
        if (!Report(TOutlineStage::CreateVectorList, 1, 3))
            return false;
        // Nodes met by a node of a later, overlapping loop at exactly the same place.
        std::sort(at.begin(), at.end(), [](const TAt& a, const TAt& b) {
            return a.Key != b.Key ? a.Key < b.Key : a.Loop != b.Loop ? a.Loop < b.Loop : a.Pos < b.Pos;
        });
        std::vector<std::vector<uint8_t>> marks(loops_.size());
        for (size_t i = 0; i < seq.size(); ++i)
            marks[i].assign(seq[i].size(), 0);
        for (size_t g = 0; g < at.size();) {
            size_t e = g + 1;
            while (e < at.size() && at[e].Key == at[g].Key)
                ++e;
            if (e - g > 1)
                for (size_t x = g; x < e; ++x)
                    for (size_t y = x + 1; y < e; ++y)
                        if (at[y].Loop > at[x].Loop &&
                            boxes_[size_t(at[x].Loop)].CommonArea(boxes_[size_t(at[y].Loop)])) {
                            marks[size_t(at[x].Loop)][size_t(at[x].Pos)] = 1;
                            break;
                        }
            g = e;
        }
        at = {};
        if (!Report(TOutlineStage::CreateVectorList, 2, 3))
            return false;
        for (size_t i = 0; i < seq.size(); ++i) {
            const auto& s = seq[i];
            const size_t first = nodes_.size();
            for (size_t k = 0; k < s.size(); ++k) {
                const QPoint before = s[(k + s.size() - 1) % s.size()];
                if (s[k] == before && s.size() > 1)
                    continue;
                TNode n;
                n.P = s[k];
                n.Flag = marks[i][k];
                nodes_.push_back(std::move(n));
            }
            const size_t last = nodes_.size();
            for (size_t k = first; k < last; ++k) {
                nodes_[k].Succ.push_back(int(k + 1 < last ? k + 1 : first));
                nodes_[k].Pred = int(k > first ? k - 1 : last - 1);
            }
        }
        seq = {};
        // Nodes at the same place, in list order.
        std::vector<std::pair<int64_t, int>> same;
        same.reserve(nodes_.size());
        for (size_t k = 0; k < nodes_.size(); ++k)
            same.emplace_back(Key(nodes_[k].P), int(k));
        std::sort(same.begin(), same.end());
        std::vector<int> rank(nodes_.size());
        for (size_t r = 0; r < same.size(); ++r)
            rank[size_t(same[r].second)] = int(r);
        for (size_t p = 0; p < nodes_.size(); ++p) {
            if (!nodes_[p].Flag)
                continue;
            const int64_t key = same[size_t(rank[p])].first;
            for (size_t r = size_t(rank[p]) + 1; r < same.size() && same[r].first == key; ++r) {
                const int q = same[r].second;
                nodes_[p].Succ.push_back(nodes_[size_t(q)].Succ.front());
                nodes_[size_t(q)].Succ.push_back(nodes_[p].Succ.front());
            }
            nodes_[p].Flag = 0;
        }
        return Report(TOutlineStage::CreateVectorList, 3, 3);
    }

    int Choose(int n) const
    {
        const TNode& node = nodes_[size_t(n)];
        const double aIn = Direction(nodes_[size_t(node.Pred)].P, node.P);
        int best = node.Succ.front();
        double bestT = Turn(aIn, Direction(node.P, nodes_[size_t(best)].P));
        for (size_t k = 1; k < node.Succ.size(); ++k) {
            const int s = node.Succ[k];
            double t = Turn(aIn, Direction(node.P, nodes_[size_t(s)].P));
            if (t < 0.001)
                t = 2 * Pi;
            if (t > bestT) {
                bestT = t;
                best = s;
            }
        }
        return best;
    }

    bool CreateOutlines()
    {
        const size_t n = nodes_.size();
        std::vector<uint8_t> visited(n, 0);
        std::vector<int> pathPos(n, -1);
        std::vector<int> path;
        size_t next = 0;
        size_t done = 0;
        for (;;) {
            while (next < n && visited[next])
                ++next;
            if (next >= n)
                break;
            if (!Report(TOutlineStage::CreateOutlines, done, n))
                return false;
            path.assign(1, int(next));
            visited[next] = 1;
            pathPos[next] = 0;
            int from = -1; // where the outline starts in the path; -1: dropped
            for (int step = 0;; ++step) {
                if (step >= MaxTraceSteps) {
                    from = 0;
                    break;
                }
                const int s = Choose(path.back());
                if (pathPos[size_t(s)] >= 0) {
                    from = pathPos[size_t(s)];
                    break;
                }
                if (visited[size_t(s)])
                    break;
                visited[size_t(s)] = 1;
                pathPos[size_t(s)] = int(path.size());
                path.push_back(s);
            }
            if (from >= 0) {
                TUmriss outline;
                outline.reserve(path.size() - size_t(from));
                for (size_t k = size_t(from); k < path.size(); ++k) {
                    const TNode& node = nodes_[size_t(path[k])];
                    outline.emplace_back(Round(double(node.P.x()) / Scale), Round(double(node.P.y()) / Scale));
                    for (int s : node.Succ)
                        visited[size_t(s)] = 1;
                }
                outlines_.push_back(std::move(outline));
            }
            for (int k : path)
                pathPos[size_t(k)] = -1;
            done += path.size();
        }
        return true;
    }

    // A point well inside the outline: near a vertex, with its four diagonal neighbours inside too.
    static std::optional<QPoint> TestPoint(const TUmriss& o)
    {
        static constexpr int ox[8] = {-1, -1, 1, 1, 1, 0, -1, 0};
        static constexpr int oy[8] = {-1, 1, -1, 1, 0, 1, 0, -1};
        for (int d = 4; d <= 23; ++d)
            for (const QPoint& v : o)
                for (int k = 0; k < 8; ++k) {
                    const QPoint p(v.x() + ox[k] * d, v.y() + oy[k] * d);
                    if (InsideOutline(o, p) && InsideOutline(o, p + QPoint(-3, 3)) &&
                        InsideOutline(o, p + QPoint(3, 3)) && InsideOutline(o, p + QPoint(3, -3)) &&
                        InsideOutline(o, p + QPoint(-3, -3)))
                        return p;
                }
        return std::nullopt;
    }

    bool Optimize(std::vector<TUmriss>& out)
    {
        const size_t n = outlines_.size();
        std::vector<QPoint> test(n);
        std::vector<uint8_t> keep(n, 0);
        for (size_t i = 0; i < n; ++i) {
            if (!Report(TOutlineStage::OptimizeOutlines, i, 3 * n))
                return false;
            if (const auto p = TestPoint(outlines_[i])) {
                test[i] = *p;
                keep[i] = 1;
            }
        }
        // Copper or gap, by the copper shapes of the layer (grown like the loops).
        std::vector<TRect> rects;
        std::vector<int> items;
        for (size_t i = 0; i < objects_.size(); ++i) {
            const TObjekt& o = *objects_[i];
            if (!OnLayer(o) || (o.Kind == KindText && MilledAsSingleLine(o, opt_)))
                continue;
            rects.push_back(ObjectBounds(o));
            items.push_back(int(i));
        }
        TRectIndex objectIndex(index_);
        objectIndex.Build(rects, items);
        std::vector<std::optional<QRegion>> regions(objects_.size());
        std::vector<uint8_t> copper(n, 0);
        std::vector<int> near;
        for (size_t i = 0; i < n; ++i) {
            if (!Report(TOutlineStage::OptimizeOutlines, n + i, 3 * n))
                return false;
            if (!keep[i])
                continue;
            const QPoint p = test[i];
            objectIndex.Query(TRect{p.x(), p.y(), p.x(), p.y()}, near);
            for (int k : near) {
                auto& r = regions[size_t(k)];
                if (!r)
                    r = ObjectRegion(*objects_[size_t(k)]);
                if (r->contains(p)) {
                    copper[i] = 1;
                    break;
                }
            }
        }
        // Containers, all determined before anything is deleted.
        std::vector<TBox> boxes(n);
        std::vector<TRect> outlineRects;
        std::vector<int> kept;
        for (size_t i = 0; i < n; ++i) {
            if (!keep[i])
                continue;
            boxes[i] = BoxOf(outlines_[i]);
            outlineRects.push_back(ToRect(boxes[i]));
            kept.push_back(int(i));
        }
        TRectIndex outlineIndex(index_);
        outlineIndex.Build(outlineRects, kept);
        std::vector<std::vector<int>> containers(n);
        for (int i : kept) {
            if (!Report(TOutlineStage::OptimizeOutlines, 2 * n + size_t(i), 3 * n))
                return false;
            outlineIndex.Query(ToRect(boxes[size_t(i)]), near);
            for (int j : near)
                if (j != i && boxes[size_t(j)].Contains(boxes[size_t(i)]) &&
                    InsideOutline(outlines_[size_t(j)], test[size_t(i)]))
                    containers[size_t(i)].push_back(j);
        }
        std::vector<uint8_t> drop(n, 0);
        for (int i : kept) {
            int innermost = -1;
            size_t most = 0;
            for (int j : containers[size_t(i)])
                if (innermost < 0 || containers[size_t(j)].size() > most) {
                    innermost = j;
                    most = containers[size_t(j)].size();
                }
            if (innermost >= 0 && copper[size_t(innermost)] == copper[size_t(i)])
                drop[size_t(i)] = 1;
        }
        for (size_t i = 0; i < n; ++i)
            if (keep[i] && !drop[i])
                out.push_back(std::move(outlines_[i]));
        return Report(TOutlineStage::OptimizeOutlines, 1, 1);
    }

    ObjektList& objects_;
    const TOutlineOptions& opt_;
    const TOutlineProgress& progress_;
    IndexMode index_;
    TOutlineStage stage_ = TOutlineStage::CreateSegments;
    int percent_ = -1;

    std::vector<TLoop> loops_;
    std::vector<TBox> boxes_;
    TRectIndex loopIndex_;
    std::vector<std::vector<std::vector<TCrossing>>> crossings_; // loop -> vertex -> points
    std::vector<TNode> nodes_;
    std::vector<TUmriss> outlines_;
};

} // namespace

const char* OutlineStageName(TOutlineStage stage, int language)
{
    const bool de = language != 1 && language != 2, fr = language == 2;
    switch (stage) {
    case TOutlineStage::CreateSegments:
        return de ? "Segmente erzeugen" : fr ? "Création des segments" : "Create segments";
    case TOutlineStage::CalculateVectors:
        return de ? "Vektoren berechnen" : fr ? "Calcul des vecteurs" : "Calculate vectors";
    case TOutlineStage::CreateVectorList:
        return de ? "Vektorliste erzeugen" : fr ? "Création de la liste des vecteurs" : "Create vector list";
    case TOutlineStage::CreateOutlines:
        return de ? "Umrisse erzeugen" : fr ? "Création des contours" : "Create outlines";
    case TOutlineStage::OptimizeOutlines:
        return de ? "Umrisse optimieren" : fr ? "Optimisation des contours" : "Optimize outlines";
    }
    return "";
}

bool MilledAsSingleLine(const TObjekt& text, const TOutlineOptions& options)
{
    return text.Kind == KindText && (text.Selected ? options.SingleLineSelectedTexts : options.SingleLineTexts);
}

std::vector<std::vector<QPoint>> ObjectLoops(const TObjekt& o, int32_t channelWidth)
{
    (void)channelWidth;
    std::vector<TLoop> loops;
    switch (o.Kind) {
    case KindPad:
        switch (o.Shape) {
        case ShapeRound:
            loops.push_back(CirclePoints(o.X, o.Y, o.Outer, Round(o.Outer / 25.0) + 12, 0.0));
            break;
        case ShapeRoundedH:
        case ShapeRoundedV:
            if (o.Points.size() >= 2) {
                const int32_t w = Round(2.0 * o.Outer);
                AddCapsule(loops, o.Points[0].X, o.Points[0].Y, o.Points[1].X, o.Points[1].Y, w, o.Outer);
            }
            break;
        default:
            loops.push_back(PointLoop(o.Points));
            break;
        }
        break;
    case KindSmdPad:
        loops.push_back(PointLoop(o.Points));
        break;
    case KindTrack:
        for (size_t k = 0; k + 1 < o.Points.size(); ++k)
            AddCapsule(loops, o.Points[k], o.Points[k + 1], o.Width);
        break;
    case KindZone: {
        const int32_t w = std::max(o.Width, 2);
        for (size_t k = 0; k < o.Points.size() && o.Points.size() >= 2; ++k)
            AddCapsule(loops, o.Points[k], o.Points[(k + 1) % o.Points.size()], w);
        break;
    }
    case KindCircle:
        CircleLoops(loops, o);
        break;
    case KindText:
        for (const auto& s : o.SubObjects)
            if (s->Points.size() >= 2)
                AddCapsule(loops, s->Points[0], s->Points[1], s->Width);
        break;
    default:
        break;
    }
    return loops;
}

bool InsideOutline(const TUmriss& o, QPoint p)
{
    bool inside = false;
    const size_t n = o.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPoint a = o[i], b = o[j];
        if (a.y() == b.y())
            continue;
        const int lo = std::min(a.y(), b.y()), hi = std::max(a.y(), b.y());
        if (p.y() < lo || p.y() >= hi)
            continue;
        const int64_t prod = int64_t(b.x() - a.x()) * (p.y() - a.y());
        if (double(p.x()) < double(a.x()) + double(prod) / double(b.y() - a.y()))
            inside = !inside;
    }
    return inside;
}

TOutlineResult ComputeOutlines(ObjektList& objects, const TOutlineOptions& options, const TOutlineProgress& progress,
                               IndexMode index)
{
    const int32_t c = options.ChannelWidth;
    std::vector<TObjekt*> grown;
    if (c != 0)
        for (auto& o : objects)
            if (IsOnLayer(*o, options.Layer)) {
                GrowObjekt(*o, c);
                grown.push_back(o.get());
            }
    TOutlineResult result;
    {
        TComputation run(objects, options, progress, index);
        result.Cancelled = !run.Run(result.Umrisse);
    }
    for (auto it = grown.rbegin(); it != grown.rend(); ++it)
        ShrinkObjekt(**it, c);
    if (result.Cancelled)
        result.Umrisse.clear();
    return result;
}

} // namespace corvenna
