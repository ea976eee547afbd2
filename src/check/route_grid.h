#pragma once
// The autorouter's square grid: obstacle mapping from coarse blocks to
// single cells, the wave from the start cell in rings of growing radius, and
// the way back from the end cell.

#include "check/route_obstacles.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace corvenna {

struct TCell {
    int i = 0, j = 0;
    friend bool operator==(const TCell&, const TCell&) = default;
};

struct TWindow {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(int i, int j) const { return i >= x0 && i <= x1 && j >= y0 && j <= y1; }
    friend bool operator==(const TWindow&, const TWindow&) = default;
};

constexpr int RouteGridCells = 801;

// Polled often; true stops the work at hand for good.
class TRouteCancel {
public:
    explicit TRouteCancel(std::function<bool()> fn) : fn_(std::move(fn)) {}
    bool operator()()
    {
        if (!hit_ && fn_ && fn_())
            hit_ = true;
        return hit_;
    }
    bool Hit() const { return hit_; }

private:
    std::function<bool()> fn_;
    bool hit_ = false;
};

enum class TSearchResult {
    Found,
    NotFound, // a larger window may still hold a path
    Closed,   // the start's wave is shut in: no larger window can help
    Cancelled,
};

class TRouteGrid {
public:
    // mx, my: the last cell columns and rows of the board; area: where
    // searches may go (cells 0 .. mx and 0 .. my at most).
    TRouteGrid(int32_t pitch, int mx, int my, const TWindow& area, TRouteObstacles& obstacles, TRouteCancel& cancel);

    TSearchResult Search(const TWindow& w, TCell start, TCell end);
    // From the end cell back to the start, always to the lowest neighbour.
    std::vector<TCell> Trace(TCell end) const;
    // True when the cells reachable from `from` (as the wave moves, inside
    // the area) are used up before `to` is met, within budget cells: then
    // no window can hold a path. False when `to` is met, the budget runs out
    // or the work is cancelled.
    bool ShutIn(TCell from, TCell to, size_t budget);
    // Sweeps every ring every time instead of only those next to a change
    // (the same values, more slowly: for checking the shortcut).
    void SetPlainSweeps(bool on) { plain_ = on; }

private:
    int32_t& At(int i, int j) { return cells_[size_t(j) * RouteGridCells + size_t(i)]; }
    int32_t Value(int i, int j) const
    {
        if (i < 0 || j < 0 || i >= RouteGridCells || j >= RouteGridCells)
            return -1;
        return cells_[size_t(j) * RouteGridCells + size_t(i)];
    }
    bool Inner(int i, int j) const { return i >= 1 && i <= mx_ - 1 && j >= 1 && j <= my_ - 1; }
    // The cells of block i0..i1, j0..j1 as a probe in region units.
    QRect Block(int i0, int j0, int i1, int j1) const;
    bool MapObstacles(const TWindow& w);
    bool FreeCell(int i, int j);
    int32_t Computable(int i, int j) const;
    bool Ring(const TWindow& w, TCell start, TCell end, int r);
    bool ReachesEdge(const TWindow& w) const;

    int32_t g_;
    int mx_, my_;
    TWindow area_;
    TRouteObstacles& obstacles_;
    TRouteCancel& cancel_;
    std::vector<int32_t> cells_;
    std::vector<int> ringPos_;
    std::vector<TCell> ring_;
    std::vector<int32_t> best_;
    // Per ring of the current search: when a cell of it last got a value,
    // and when it was last swept. A ring none of whose neighbours changed
    // since its last sweep has nothing left to take.
    std::vector<uint64_t> changed_, swept_;
    uint64_t clock_ = 0;
    bool plain_ = false;
};

} // namespace corvenna
