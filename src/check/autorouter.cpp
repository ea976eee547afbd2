#include "check/autorouter.h"

#include "check/connectivity.h"
#include "check/rubberbands.h"
#include "check/spatial_index.h"
#include "model/bounds.h"
#include "model/clipboard.h"
#include "model/undo.h"
#include "view/geometry.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <queue>

namespace corvenna {

namespace {

constexpr int GridCells = 801;
constexpr int RegionUnit = 5; // regions of the router are at 0.05 mm
const QTransform kToRegion = QTransform::fromScale(1.0 / RegionUnit, 1.0 / RegionUnit);

// The copper of the routing layer, minus the two nets being joined.
class TObstacles {
public:
    TObstacles(ObjektList& objects, const TBoardSettings& board, int a, int b, int layer)
    {
        std::vector<uint8_t> inNet(objects.size(), 0);
        {
            for (auto& o : objects)
                o->Selected = 0;
            TNetSearch search(objects, board);
            for (int pad : {a, b}) {
                search.MarkiereNetz(pad);
                for (int m : search.LastMarked())
                    inNet[size_t(m)] = 1;
            }
            search.ClearRegionCaches();
            for (auto& o : objects)
                o->Selected = 0;
        }
        std::vector<TRect> obstacleRects, netRects;
        for (size_t i = 0; i < objects.size(); ++i) {
            const TObjekt& o = *objects[i];
            if (IsOnLayer(o, layer)) {
                if (inNet[i]) {
                    Add(nets_, netRects, RouterRegion(o));
                } else if (!o.KeepOut) {
                    Add(obstacles_, obstacleRects, RouterRegion(o));
                }
            } else if (o.Kind == KindPad && int(i) != a && int(i) != b && o.Inner > 0) {
                const double r = o.Inner;
                QPolygonF sq;
                sq << QPointF(o.X - r, o.Y - r) << QPointF(o.X + r, o.Y - r) << QPointF(o.X + r, o.Y + r)
                   << QPointF(o.X - r, o.Y + r);
                Add(obstacles_, obstacleRects, QRegion(kToRegion.map(sq).toPolygon()));
            }
        }
        obstacleIndex_.Build(obstacleRects);
        netIndex_.Build(netRects);
    }

    // The probe (region units) meets copper that is not part of the two nets.
    bool Meets(const QRegion& probe)
    {
        const QRect br = probe.boundingRect();
        if (br.isEmpty())
            return false;
        const TRect r{br.left(), br.top(), br.right(), br.bottom()};
        obstacleIndex_.Query(r, near_);
        bool netsKnown = false;
        QRegion nets;
        for (int k : near_) {
            QRegion part = obstacles_[size_t(k)].intersected(probe);
            if (part.isEmpty())
                continue;
            if (!netsKnown) {
                netsKnown = true;
                netIndex_.Query(r, netNear_);
                for (int n : netNear_)
                    nets += nets_[size_t(n)].intersected(probe);
            }
            if (!part.subtracted(nets).isEmpty())
                return true;
        }
        return false;
    }

    // Regions as the router sees them: at 0.05 mm, round pads as octagons.
    static QRegion RouterRegion(const TObjekt& o)
    {
        if (o.Kind == KindPad && (o.Shape == ShapeRound || o.Shape == ShapeRoundedH || o.Shape == ShapeRoundedV)) {
            TObjekt octagon;
            octagon.Kind = KindPad;
            octagon.Layer = o.Layer;
            octagon.X = o.X;
            octagon.Y = o.Y;
            octagon.Outer = o.Outer;
            octagon.Inner = o.Inner;
            octagon.Shape = o.Shape;
            octagon.Points = o.Points;
            RebuildPadOutline(octagon, o.Shape == ShapeRound    ? ShapeOctagon
                                       : o.Shape == ShapeRoundedH ? ShapeOctagonH
                                                                  : ShapeOctagonV);
            return ObjectRegion(octagon, &kToRegion, 1.0 / RegionUnit);
        }
        return ObjectRegion(o, &kToRegion, 1.0 / RegionUnit);
    }

private:
    static void Add(std::vector<QRegion>& regions, std::vector<TRect>& rects, QRegion r)
    {
        if (r.isEmpty())
            return;
        const QRect b = r.boundingRect();
        rects.push_back(TRect{b.left(), b.top(), b.right(), b.bottom()});
        regions.push_back(std::move(r));
    }

    std::vector<QRegion> obstacles_, nets_;
    TRectIndex obstacleIndex_, netIndex_;
    std::vector<int> near_, netNear_;
};

struct TCell {
    int i = 0, j = 0;
    friend bool operator==(const TCell&, const TCell&) = default;
};

struct TWindow {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(int i, int j) const { return i >= x0 && i <= x1 && j >= y0 && j <= y1; }
    friend bool operator==(const TWindow&, const TWindow&) = default;
};

enum : int32_t { Unknown = -3, Partly = -4, Blocked = -2, Free = -1 };

class TGrid {
public:
    TGrid(int32_t pitch, int mx, int my, TObstacles& obstacles)
        : g_(pitch), mx_(mx), my_(my), obstacles_(obstacles), cells_(size_t(GridCells) * GridCells, Unknown),
          ringPos_(size_t(GridCells) * GridCells, -1)
    {
    }

    int32_t& At(int i, int j) { return cells_[size_t(j) * GridCells + size_t(i)]; }
    int32_t Value(int i, int j) const
    {
        if (i < 0 || j < 0 || i >= GridCells || j >= GridCells)
            return -1;
        return cells_[size_t(j) * GridCells + size_t(i)];
    }

    bool Search(const TWindow& w, TCell start, TCell end)
    {
        MapObstacles(w);
        At(end.i, end.j) = Free;
        At(start.i, start.j) = 0;
        const int reach = std::max({start.i - w.x0, w.x1 - start.i, start.j - w.y0, w.y1 - start.j});
        for (int sweep = 0; sweep < 80; ++sweep) {
            bool any = false;
            for (int r = 1; r <= reach; ++r) {
                any = Ring(w, start, end, r) || any;
                if (At(end.i, end.j) >= 0)
                    return true;
            }
            if (!any)
                break;
        }
        return At(end.i, end.j) >= 0;
    }

    // From the end cell back to the start, always to the lowest neighbour.
    std::vector<TCell> Trace(TCell end) const
    {
        static constexpr int di[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        static constexpr int dj[8] = {0, -1, -1, -1, 0, 1, 1, 1};
        std::vector<TCell> path{end};
        TCell c = end;
        while (Value(c.i, c.j) > 0 && path.size() < size_t(GridCells) * GridCells) {
            int best = -1;
            int32_t bestValue = 0;
            for (int k = 0; k < 8; ++k) {
                const int32_t v = Value(c.i + di[k], c.j + dj[k]);
                if (v >= 0 && (best < 0 || v < bestValue)) {
                    best = k;
                    bestValue = v;
                }
            }
            if (best < 0 || bestValue >= Value(c.i, c.j))
                return {};
            c = TCell{c.i + di[best], c.j + dj[best]};
            path.push_back(c);
        }
        return path;
    }

private:
    // Coarse to fine: blocks that miss every obstacle are free, the rest are refined.
    void MapObstacles(const TWindow& w)
    {
        for (int size : {10, 5, 2, 1}) {
            for (int j0 = w.y0; j0 <= w.y1; j0 += size) {
                for (int i0 = w.x0; i0 <= w.x1; i0 += size) {
                    const int i1 = std::min(i0 + size - 1, w.x1), j1 = std::min(j0 + size - 1, w.y1);
                    bool open = false;
                    for (int j = j0; j <= j1 && !open; ++j)
                        for (int i = i0; i <= i1 && !open; ++i)
                            open = At(i, j) == Unknown || At(i, j) == Partly;
                    if (!open)
                        continue;
                    const int u = g_ / RegionUnit;
                    const QRect block(i0 * u, -(j1 + 1) * u, (i1 - i0 + 1) * u, (j1 - j0 + 1) * u);
                    const bool hit = obstacles_.Meets(QRegion(block));
                    const bool single = i0 == i1 && j0 == j1;
                    const int32_t value = !hit ? Free : single ? Blocked : Partly;
                    for (int j = j0; j <= j1; ++j)
                        for (int i = i0; i <= i1; ++i)
                            if (At(i, j) == Unknown || At(i, j) == Partly)
                                At(i, j) = value;
                }
            }
        }
    }

    int32_t Computable(int i, int j) const
    {
        static constexpr int di[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
        static constexpr int dj[8] = {0, 0, -1, 1, -1, -1, 1, 1};
        int32_t best = -1;
        for (int k = 0; k < 8; ++k) {
            const int32_t v = Value(i + di[k], j + dj[k]);
            if (v < 0)
                continue;
            const int32_t c = v + (k < 4 ? 1 : 2);
            if (best < 0 || c < best)
                best = c;
        }
        return best;
    }

    // One ring around the start: the free cells take their values, the
    // smallest first (the earliest in ring order on ties). True if any was set.
    bool Ring(const TWindow& w, TCell start, TCell end, int r)
    {
        ring_.clear();
        auto collect = [&](int i, int j) {
            if (!w.Contains(i, j))
                return;
            const bool inner = i >= 1 && i <= mx_ - 1 && j >= 1 && j <= my_ - 1;
            if (inner || TCell{i, j} == end)
                ring_.push_back(TCell{i, j});
        };
        for (int i = start.i - r; i <= start.i + r; ++i)
            collect(i, start.j - r);
        for (int j = start.j - r + 1; j <= start.j + r; ++j)
            collect(start.i + r, j);
        for (int i = start.i + r - 1; i >= start.i - r; --i)
            collect(i, start.j + r);
        for (int j = start.j + r - 1; j >= start.j - r + 1; --j)
            collect(start.i - r, j);

        using Entry = std::pair<int32_t, int>; // value, position in the ring
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
        best_.assign(ring_.size(), -1);
        for (size_t k = 0; k < ring_.size(); ++k) {
            const TCell c = ring_[k];
            ringPos_[size_t(c.j) * GridCells + size_t(c.i)] = int(k);
            if (Value(c.i, c.j) != Free)
                continue;
            best_[k] = Computable(c.i, c.j);
            if (best_[k] >= 0)
                queue.emplace(best_[k], int(k));
        }
        bool any = false;
        while (!queue.empty()) {
            const auto [value, k] = queue.top();
            queue.pop();
            const TCell c = ring_[size_t(k)];
            if (At(c.i, c.j) != Free || value != best_[size_t(k)])
                continue;
            At(c.i, c.j) = value;
            any = true;
            if (c == end)
                break;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) {
                    const int ni = c.i + di, nj = c.j + dj;
                    if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= GridCells || nj >= GridCells)
                        continue;
                    const int pos = ringPos_[size_t(nj) * GridCells + size_t(ni)];
                    if (pos < 0 || At(ni, nj) != Free)
                        continue;
                    const int32_t v = Computable(ni, nj);
                    if (v >= 0 && (best_[size_t(pos)] < 0 || v < best_[size_t(pos)])) {
                        best_[size_t(pos)] = v;
                        queue.emplace(v, pos);
                    }
                }
        }
        for (const TCell c : ring_)
            ringPos_[size_t(c.j) * GridCells + size_t(c.i)] = -1;
        return any;
    }

    int32_t g_;
    int mx_, my_;
    TObstacles& obstacles_;
    std::vector<int32_t> cells_;
    std::vector<int> ringPos_;
    std::vector<TCell> ring_;
    std::vector<int32_t> best_;
};

TCell CellOf(TPunkt p, int32_t g)
{
    const double h = g / 2.0;
    return TCell{Round((double(p.X) - h) / g), -Round((double(p.Y) + h) / g)};
}

TPunkt CellCentre(TCell c, int32_t g)
{
    return TPunkt{float(double(c.i) * g + g / 2.0), float(-(double(c.j) * g + g / 2.0))};
}

} // namespace

int32_t RoutingPitch(double widthMm, double clearanceMm)
{
    const int32_t w = Round(widthMm * 100.0);
    const int32_t c = Round(clearanceMm * 100.0);
    return std::max(40, Round(double(w + 2 * c) / 10.0) * 10);
}

QString RouteStatusText(TRouteStatus status, int language)
{
    const bool en = language == 1, fr = language == 2;
    switch (status) {
    case TRouteStatus::Ready:
        return en ? QStringLiteral("Ready") : fr ? QStringLiteral("Prêt") : QStringLiteral("Bereit");
    case TRouteStatus::Analyzing:
        return fr ? QStringLiteral("Analyse...") : QStringLiteral("Analyzing...");
    case TRouteStatus::NoPath:
        return en ? QStringLiteral("No path found")
                  : fr ? QStringLiteral("Aucun chemin trouvé") : QStringLiteral("Kein Weg gefunden");
    case TRouteStatus::Success:
        return en ? QStringLiteral("Successful") : fr ? QStringLiteral("Réussi") : QStringLiteral("Erfolgreich");
    case TRouteStatus::Unrouted:
        return en ? QStringLiteral("Autoroute undone")
                  : fr ? QStringLiteral("Autoroutage annulé") : QStringLiteral("Autoroute aufgelöst");
    case TRouteStatus::Window:
        break;
    }
    return QString();
}

QString RouteWindowText(int x0, int y0, int x1, int y1, int32_t g)
{
    auto mm = [&](int cells) { return QString::number(Round(double(cells) * g / 100.0)); };
    return mm(x0) + QLatin1Char('/') + mm(y0) + QLatin1Char(' ') + mm(x1) + QLatin1Char('/') + mm(y1);
}

ObjektPtr FindRoute(ObjektList& objects, const TBoardSettings& board, int a, int b, const TAutorouteOptions& opt,
                    const TRouteProgressFn& progress)
{
    if (a < 0 || b < 0 || size_t(a) >= objects.size() || size_t(b) >= objects.size() || a == b)
        return nullptr;
    auto report = [&](TRouteStatus s, TRect window = {}, QString text = {}) {
        if (!progress)
            return true;
        TRouteProgress p;
        p.Status = s;
        p.Window = window;
        p.Text = text.isEmpty() ? RouteStatusText(s, 0) : text;
        return progress(p);
    };
    if (!report(TRouteStatus::Analyzing))
        return nullptr;

    const int32_t w = Round(opt.WidthMm * 100.0);
    const int32_t c = Round(opt.ClearanceMm * 100.0);
    const int32_t g = RoutingPitch(opt.WidthMm, opt.ClearanceMm);
    const TPunkt pa = ConnectionPoint(*objects[size_t(a)]);
    const TPunkt pb = ConnectionPoint(*objects[size_t(b)]);

    TObstacles obstacles(objects, board, a, b, opt.Layer);

    const int mx = std::min(GridCells - 1, Round(double(board.BoardWidth) / g) - 1);
    const int my = std::min(GridCells - 1, Round(double(board.BoardHeight) / g) - 1);
    if (mx < 0 || my < 0)
        return nullptr;
    TRect extent;
    bool first = true;
    for (const auto& o : objects) {
        const TRect r = ObjectBounds(*o);
        extent = first ? r : extent.United(r);
        first = false;
    }
    TWindow area{Round(double(extent.Left) / g) - 10, Round(double(-extent.Bottom) / g) - 10,
                 Round(double(extent.Right) / g) + 10, Round(double(-extent.Top) / g) + 10};
    auto limit = [&](TWindow v) {
        v.x0 = std::clamp(v.x0, 0, mx);
        v.x1 = std::clamp(v.x1, 0, mx);
        v.y0 = std::clamp(v.y0, 0, my);
        v.y1 = std::clamp(v.y1, 0, my);
        return v;
    };
    area = limit(area);

    const TCell start = CellOf(pa, g), end = CellOf(pb, g);
    if (!area.Contains(start.i, start.j) || !area.Contains(end.i, end.j)) {
        report(TRouteStatus::NoPath);
        return nullptr;
    }
    auto low = [](int e) { return 10 * (e / 10) - 10; };
    auto high = [](int e) { return 10 * (e / 10) + 10; };
    TWindow win{low(std::min(start.i, end.i)), low(std::min(start.j, end.j)), high(std::max(start.i, end.i)),
                high(std::max(start.j, end.j))};
    win = TWindow{std::max(win.x0, area.x0), std::max(win.y0, area.y0), std::min(win.x1, area.x1),
                  std::min(win.y1, area.y1)};

    TGrid grid(g, mx, my, obstacles);
    bool found = false;
    for (;;) {
        const TRect shown{win.x0 * g, -(win.y1 + 1) * g, (win.x1 + 1) * g, -win.y0 * g};
        if (!report(TRouteStatus::Window, shown, RouteWindowText(win.x0, win.y0, win.x1, win.y1, g)))
            return nullptr;
        if (grid.Search(win, start, end)) {
            found = true;
            break;
        }
        if (win == area)
            break;
        win = TWindow{std::max(win.x0 - 10, area.x0), std::max(win.y0 - 10, area.y0), std::min(win.x1 + 10, area.x1),
                      std::min(win.y1 + 10, area.y1)};
    }
    const std::vector<TCell> path = found ? grid.Trace(end) : std::vector<TCell>{};
    if (path.empty()) {
        report(TRouteStatus::NoPath);
        return nullptr;
    }

    // Vertices where the path turns; the first and last legs meet the pads straight.
    std::vector<TPunkt> vertices;
    std::vector<TCell> dirs;
    for (size_t k = 0; k + 1 < path.size(); ++k)
        dirs.push_back(TCell{path[k + 1].i - path[k].i, path[k + 1].j - path[k].j});
    for (size_t k = 1; k + 1 < path.size(); ++k)
        if (!(dirs[k - 1] == dirs[k]))
            vertices.push_back(CellCentre(path[k], g));
    if (!vertices.empty()) {
        if (dirs.front().j == 0)
            vertices.front().Y = pb.Y;
        else if (dirs.front().i == 0)
            vertices.front().X = pb.X;
        if (dirs.back().j == 0)
            vertices.back().Y = pa.Y;
        else if (dirs.back().i == 0)
            vertices.back().X = pa.X;
    }
    auto track = InitTrack(w, uint8_t(opt.Layer));
    AddPoint(*track, pb);
    for (const TPunkt& v : vertices)
        AddPoint(*track, v);
    AddPoint(*track, pa);
    track->Clearance = opt.NewObjectClearance;
    track->Autorouted = 1;
    track->RouteStart = objects[size_t(a)].get();
    track->RouteEnd = objects[size_t(b)].get();

    // The laid track must keep its clearance everywhere but at its first leg.
    for (size_t k = 1; k + 1 < track->Points.size(); ++k) {
        auto probe = InitTrack(w + 2 * c, uint8_t(opt.Layer));
        AddPoint(*probe, track->Points[k]);
        AddPoint(*probe, track->Points[k + 1]);
        if (obstacles.Meets(ObjectRegion(*probe, &kToRegion, 1.0 / RegionUnit))) {
            report(TRouteStatus::NoPath);
            return nullptr;
        }
    }
    return track;
}

std::pair<int, int> SelectedRubberband(const ObjektList& objects)
{
    for (size_t i = 0; i < objects.size(); ++i) {
        const TObjekt& o = *objects[i];
        if (!o.Selected || !o.IsPadLike())
            continue;
        for (const TObjekt* q : o.Connections)
            if (q->Selected) {
                const int j = IndexOf(objects, q);
                if (j >= 0)
                    return {int(i), j};
            }
    }
    return {-1, -1};
}

TRouteResult RouteRubberband(TProject& p, int a, int b, const TAutorouteOptions& options,
                             const TRouteProgressFn& progress)
{
    TRouteResult result;
    if (!p.HasBoard())
        return result;
    ObjektList& list = p.Objects();
    ObjektPtr track = FindRoute(list, p.View, a, b, options, progress);
    for (auto& o : list)
        o->Selected = 0;
    if (track) {
        TakeSnapshot(p);
        TObjekt& pa = *list[size_t(a)];
        TObjekt& pb = *list[size_t(b)];
        RemoveRubberband(pa, pb);
        track->Selected = 1;
        list.push_back(std::move(track));
        result.Routed = true;
        result.Track = int(list.size()) - 1;
        result.Status = TRouteStatus::Success;
        p.Modified = true;
        if (progress)
            progress(TRouteProgress{TRouteStatus::Success, {}, RouteStatusText(TRouteStatus::Success, 0)});
    }
    if (a >= 0 && size_t(a) < list.size())
        list[size_t(a)]->Selected = 1;
    if (b >= 0 && size_t(b) < list.size())
        list[size_t(b)]->Selected = 1;
    p.NotifyCommands();
    return result;
}

bool UnrouteTrack(TProject& p, int track)
{
    if (!p.HasBoard())
        return false;
    ObjektList& list = p.Objects();
    if (track < 0 || size_t(track) >= list.size())
        return false;
    TObjekt& t = *list[size_t(track)];
    if (t.Kind != KindTrack || !t.Autorouted)
        return false;
    TakeSnapshot(p);
    const int a = t.RouteStart ? IndexOf(list, t.RouteStart) : -1;
    const int b = t.RouteEnd ? IndexOf(list, t.RouteEnd) : -1;
    if (a >= 0 && b >= 0) {
        AddRubberband(*list[size_t(a)], *list[size_t(b)]);
        DeleteObjekt(list, size_t(track));
    } else {
        t.Autorouted = 0;
    }
    p.Modified = true;
    p.NotifyCommands();
    return true;
}

int RubberbandTolerance(double zoom) { return std::clamp(Round(zoom * 60.0), 3, 10); }

bool PointerOnRubberband(QPointF p, QPointF q, QPointF m, int t)
{
    if (m.x() < std::min(p.x(), q.x()) - t || m.x() > std::max(p.x(), q.x()) + t ||
        m.y() < std::min(p.y(), q.y()) - t || m.y() > std::max(p.y(), q.y()) + t)
        return false;
    const double dx = q.x() - p.x(), dy = q.y() - p.y();
    if (dx == 0 || dy == 0)
        return true;
    const double xAtY = p.x() + dx * (m.y() - p.y()) / dy;
    const double yAtX = p.y() + dy * (m.x() - p.x()) / dx;
    return std::abs(xAtY - m.x()) <= t || std::abs(yAtX - m.y()) <= t;
}

} // namespace corvenna
