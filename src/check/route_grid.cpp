/*
 * Finds a route on a square grid of cells between a start and an end cell inside a window of the
 * routing area. MapObstacles first marks the window's cells free or blocked, testing coarse blocks
 * and refining only those that hit an obstacle. Search then sweeps square rings outward from the
 * start, giving each free cell a cost of 1 per straight step and 2 per diagonal step. Rings are
 * swept again until no value changes, the end is reached, or 80 sweeps pass. Trace walks back from
 * the end along falling values. cells_, ringPos_ and the clocks are shared state across these
 * calls.
 */
#include "check/route_grid.h"

#include <algorithm>
#include <queue>

namespace corvenna {

namespace {

// Cells hold either these negative states or a cost of 0 or more once the wave has reached them.
enum : int32_t { Unknown = -3, Partly = -4, Blocked = -2, Free = -1 };

} // namespace

TRouteGrid::TRouteGrid(int32_t pitch, int mx, int my, const TWindow& area, TRouteObstacles& obstacles,
                       TRouteCancel& cancel)
    : g_(pitch), mx_(mx), my_(my), area_(area), obstacles_(obstacles), cancel_(cancel),
      cells_(size_t(RouteGridCells) * RouteGridCells, Unknown), ringPos_(size_t(RouteGridCells) * RouteGridCells, -1)
{
}

QRect TRouteGrid::Block(int i0, int j0, int i1, int j1) const
{
    // Converts cells to obstacle units, with rows flipped upward. For example, with u = 5, cells i
    // 2..3 in row 4 give QRect(10, -25, 10, 5).
    const int u = g_ / TRouteObstacles::Unit;
    return QRect(i0 * u, -(j1 + 1) * u, (i1 - i0 + 1) * u, (j1 - j0 + 1) * u);
}

TSearchResult TRouteGrid::Search(const TWindow& w, TCell start, TCell end)
{
    if (!MapObstacles(w))
        return TSearchResult::Cancelled;
    // The end is forced free so it can take a value even when an obstacle covers it.
    At(end.i, end.j) = Free;
    At(start.i, start.j) = 0;
    // The ring count needed to cover the window from the start in every direction.
    const int reach = std::max({start.i - w.x0, w.x1 - start.i, start.j - w.y0, w.y1 - start.j});
    // Ring 0 is the start cell, set just now.
    changed_.assign(size_t(reach) + 2, 0);
    // Both vectors have two extra entries so that index r + 1 stays valid when r equals reach.
    swept_.assign(size_t(reach) + 2, 0);
    // Marks ring 0 as changed so that ring 1 is swept in the first pass.
    changed_[0] = ++clock_;
    for (int sweep = 0; sweep < 80; ++sweep) {
        bool any = false;
        for (int r = 1; r <= reach; ++r) {
            // A ring is skipped when it was swept after the latest change to itself or to either
            // neighbouring ring.
            const uint64_t around = std::max({changed_[size_t(r - 1)], changed_[size_t(r)], changed_[size_t(r + 1)]});
            if (!plain_ && swept_[size_t(r)] > around)
                continue;
            // Cancellation is checked before each ring, so a cancelled search leaves any rings
            // already set.
            if (cancel_())
                return TSearchResult::Cancelled;
            if (Ring(w, start, end, r)) {
                any = true;
                changed_[size_t(r)] = ++clock_;
            }
            // After its sweep no free cell of the ring can take a value until a neighbour ring changes.
            swept_[size_t(r)] = ++clock_;
            if (At(end.i, end.j) >= 0)
                return TSearchResult::Found;
        }
        // The wave has settled: if it touches no side the window can still
        // grow across, a larger window adds nothing it could reach.
        if (!any)
            return ReachesEdge(w) ? TSearchResult::NotFound : TSearchResult::Closed;
    }
    return At(end.i, end.j) >= 0 ? TSearchResult::Found : TSearchResult::NotFound;
}

bool TRouteGrid::ReachesEdge(const TWindow& w) const
{
    auto reached = [&](int i, int j) { return Value(i, j) >= 0; };
    if (w.x0 > area_.x0 || w.x1 < area_.x1)
        for (int j = w.y0; j <= w.y1; ++j)
            if ((w.x0 > area_.x0 && reached(w.x0, j)) || (w.x1 < area_.x1 && reached(w.x1, j)))
                return true;
    if (w.y0 > area_.y0 || w.y1 < area_.y1)
        for (int i = w.x0; i <= w.x1; ++i)
            if ((w.y0 > area_.y0 && reached(i, w.y0)) || (w.y1 < area_.y1 && reached(i, w.y1)))
                return true;
    return false;
}

std::vector<TCell> TRouteGrid::Trace(TCell end) const
{
    // Offsets of the eight neighbours. On equal values, the first one in this order wins.
    static constexpr int di[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
    static constexpr int dj[8] = {0, -1, -1, -1, 0, 1, 1, 1};
    std::vector<TCell> path{end};
    TCell c = end;
    // Continues until reaching the start, whose value is 0. The size cap bounds the loop.
    while (Value(c.i, c.j) > 0 && path.size() < size_t(RouteGridCells) * RouteGridCells) {
        int best = -1;
        int32_t bestValue = 0;
        for (int k = 0; k < 8; ++k) {
            const int32_t v = Value(c.i + di[k], c.j + dj[k]);
            if (v >= 0 && (best < 0 || v < bestValue)) {
                best = k;
                bestValue = v;
            }
        }
        // Returns no path when no neighbour has a smaller value. For example, from a cell of value
        // 5 with neighbours 3 and 4, the step goes to the 3.
        if (best < 0 || bestValue >= Value(c.i, c.j))
            return {};
        c = TCell{c.i + di[best], c.j + dj[best]};
        path.push_back(c);
    }
    return path;
}

// Coarse to fine: blocks that miss every obstacle are free, the rest are refined.
bool TRouteGrid::MapObstacles(const TWindow& w)
{
    // Blocks of 10, then 5, 2 and 1 cells. A block is tested only while one of its cells is still
    // Unknown or Partly.
    for (int size : {10, 5, 2, 1}) {
        for (int j0 = w.y0; j0 <= w.y1; j0 += size) {
            if (cancel_())
                return false;
            for (int i0 = w.x0; i0 <= w.x1; i0 += size) {
                const int i1 = std::min(i0 + size - 1, w.x1), j1 = std::min(j0 + size - 1, w.y1);
                bool open = false;
                for (int j = j0; j <= j1 && !open; ++j)
                    for (int i = i0; i <= i1 && !open; ++i)
                        open = At(i, j) == Unknown || At(i, j) == Partly;
                if (!open)
                    continue;
                const bool hit = obstacles_.Meets(Block(i0, j0, i1, j1));
                const bool single = i0 == i1 && j0 == j1;
                // A single cell that hits an obstacle is Blocked. A larger block that hits one is
                // only Partly and is left for a smaller size.
                const int32_t value = !hit ? Free : single ? Blocked : Partly;
                for (int j = j0; j <= j1; ++j)
                    for (int i = i0; i <= i1; ++i)
                        if (At(i, j) == Unknown || At(i, j) == Partly)
                            At(i, j) = value;
            }
        }
    }
    return true;
}

// A single cell's state, tested now if the mapping has not reached it yet
// (the same answer its one-cell block would get).
bool TRouteGrid::FreeCell(int i, int j)
{
    int32_t& v = At(i, j);
    if (v == Unknown || v == Partly)
        v = obstacles_.Meets(Block(i, j, i, j)) ? Blocked : Free;
    // True for a free cell or one the wave has already reached.
    return v == Free || v >= 0;
}

// Flood fill from `from` over free inner cells of the area. True only if `to` is never met.
// Running past the budget, or cancelling (checked every 256 cells), counts as not shut in.
bool TRouteGrid::ShutIn(TCell from, TCell to, size_t budget)
{
    if (from == to)
        return false;
    std::vector<uint8_t> seen(size_t(RouteGridCells) * RouteGridCells, 0);
    std::vector<TCell> todo{from};
    seen[size_t(from.j) * RouteGridCells + size_t(from.i)] = 1;
    size_t visited = 0;
    while (!todo.empty()) {
        if (++visited > budget || ((visited & 255) == 0 && cancel_()))
            return false;
        const TCell c = todo.back();
        todo.pop_back();
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                const TCell n{c.i + di, c.j + dj};
                if ((di == 0 && dj == 0) || !area_.Contains(n.i, n.j))
                    continue;
                uint8_t& s = seen[size_t(n.j) * RouteGridCells + size_t(n.i)];
                if (s)
                    continue;
                s = 1;
                // `to` ends the search as soon as it is met, whether or not its cell is free.
                if (n == to)
                    return false;
                if (Inner(n.i, n.j) && FreeCell(n.i, n.j))
                    todo.push_back(n);
            }
    }
    return true;
}

int32_t TRouteGrid::Computable(int i, int j) const
{
    // The four straight neighbours come first, so k < 4 costs 1 and the diagonals cost 2.
    static constexpr int di[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
    static constexpr int dj[8] = {0, 0, -1, 1, -1, -1, 1, 1};
    int32_t best = -1;
    for (int k = 0; k < 8; ++k) {
        const int32_t v = Value(i + di[k], j + dj[k]);
        if (v < 0)
            continue;
        // For example, a left neighbour of 4 gives 5 and a diagonal of 2 gives 4, so the result is
        // 4.
        const int32_t c = v + (k < 4 ? 1 : 2);
        if (best < 0 || c < best)
            best = c;
    }
    return best;
}

// One ring around the start: the free cells take their values, the
// smallest first (the earliest in ring order on ties). True if any was set.
bool TRouteGrid::Ring(const TWindow& w, TCell start, TCell end, int r)
{
    ring_.clear();
    // Only cells in the window are taken, and only inner cells or the end.
    auto collect = [&](int i, int j) {
        if (!w.Contains(i, j))
            return;
        if (Inner(i, j) || TCell{i, j} == end)
            ring_.push_back(TCell{i, j});
    };
    // Walks the ring clockwise: top row, right column, bottom row, then left column. Corners are
    // taken once.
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
        // The index lets cells in this ring find their neighbours' queue entries. Cells in other
        // rings stay at -1.
        ringPos_[size_t(c.j) * RouteGridCells + size_t(c.i)] = int(k);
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
        // Skips queue entries that are stale, either because the cell is already set or because a
        // smaller value replaced this one.
        if (At(c.i, c.j) != Free || value != best_[size_t(k)])
            continue;
        At(c.i, c.j) = value;
        any = true;
        if (c == end)
            break;
        // Setting a cell can lower the cost of free neighbours in the same ring, so those are
        // queued again.
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di) {
                const int ni = c.i + di, nj = c.j + dj;
                if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= RouteGridCells || nj >= RouteGridCells)
                    continue;
                const int pos = ringPos_[size_t(nj) * RouteGridCells + size_t(ni)];
                if (pos < 0 || At(ni, nj) != Free)
                    continue;
                const int32_t v = Computable(ni, nj);
                if (v >= 0 && (best_[size_t(pos)] < 0 || v < best_[size_t(pos)])) {
                    best_[size_t(pos)] = v;
                    queue.emplace(v, pos);
                }
            }
    }
    // Reset so that the next ring does not see this ring's positions, including after the early
    // break at the end cell.
    for (const TCell c : ring_)
        ringPos_[size_t(c.j) * RouteGridCells + size_t(c.i)] = -1;
    return any;
}

} // namespace corvenna
