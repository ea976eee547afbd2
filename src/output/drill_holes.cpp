/*
 * Selects the drilled pads, groups them by rounded diameter and orders one tool's holes for short
 * travel. IsDrillHole is the one test behind DrillTools, HolesByDiameter and HolesOfTool, so the
 * tool list and the hole groups agree. SortHoles hands the hole positions to
 * NearestNeighbourOrder, which serves large sets from a TPointGrid that is rebuilt as it thins
 * out. The last 64 or fewer points are finished by a linear search.
 */
#include "output/drill_holes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace corvenna {

// Inner is doubled before rounding: Inner 40 gives 80, while Inner 0.25 gives Round(0.5) = 0,
// which IsDrillHole then rejects.
int32_t HoleDiameter(const TObjekt& pad) { return Round(2.0 * double(pad.Inner)); }

bool IsDrillHole(const TObjekt& o, const THoleFilter& filter)
{
    if (o.Kind != KindPad || !IsCopperLayer(o.Layer) || HoleDiameter(o) < 1)
        return false;
    return o.Plated ? filter.Vias : filter.Simple;
}

std::vector<int32_t> DrillTools(const ObjektList& objects, const THoleFilter& filter)
{
    std::set<int32_t> sizes;
    for (const auto& o : objects)
        if (IsDrillHole(*o, filter))
            sizes.insert(HoleDiameter(*o));
    // The set sorts the diameters and removes repeated ones.
    return {sizes.begin(), sizes.end()};
}

std::map<int32_t, std::vector<const TObjekt*>> HolesByDiameter(const ObjektList& objects, const THoleFilter& filter)
{
    std::map<int32_t, std::vector<const TObjekt*>> groups;
    for (const auto& o : objects)
        if (IsDrillHole(*o, filter))
            groups[HoleDiameter(*o)].push_back(o.get());
    return groups;
}

std::vector<const TObjekt*> HolesOfTool(const ObjektList& objects, const THoleFilter& filter, int32_t diameter,
                                        bool sort, TPunkt from)
{
    std::vector<const TObjekt*> holes;
    for (const auto& o : objects)
        if (IsDrillHole(*o, filter) && HoleDiameter(*o) == diameter)
            holes.push_back(o.get());
    if (sort)
        SortHoles(holes, from);
    return holes;
}

void SortHoles(std::vector<const TObjekt*>& holes, TPunkt from)
{
    if (holes.size() < 2)
        return;
    std::vector<TPunkt> pts;
    pts.reserve(holes.size());
    for (const TObjekt* h : holes)
        pts.push_back(TPunkt{h->X, h->Y});
    std::vector<const TObjekt*> ordered;
    ordered.reserve(holes.size());
    for (size_t i : NearestNeighbourOrder(pts, from))
        ordered.push_back(holes[i]);
    holes = std::move(ordered);
}

namespace {

double Dist2(TPunkt a, TPunkt b)
{
    const double dx = double(a.X) - double(b.X), dy = double(a.Y) - double(b.Y);
    return dx * dx + dy * dy;
}

// Better candidate: nearer, or as near and earlier in the list.
bool Better(double d2, size_t i, double bestD2, size_t best)
{
    return d2 < bestD2 || (d2 == bestD2 && i < best);
}

// A uniform grid over the points not yet visited. A query walks rings of
// cells outwards and stops once no farther ring can hold anything as near.
class TPointGrid {
public:
    // The grid covers only the bounding box of the live points, with cells sized for about one
    // point each: 100 points spread over 1000 × 1000 give cells of 100 and an 11 × 11 grid.
    TPointGrid(const std::vector<TPunkt>& pts, const std::vector<size_t>& live) : pts_(pts)
    {
        double minX = std::numeric_limits<double>::max(), minY = minX;
        double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
        for (size_t i : live) {
            minX = std::min(minX, double(pts[i].X));
            maxX = std::max(maxX, double(pts[i].X));
            minY = std::min(minY, double(pts[i].Y));
            maxY = std::max(maxY, double(pts[i].Y));
        }
        // Extents are held to at least 1, so points lying on one line still give a usable cell
        // size.
        const double w = std::max(maxX - minX, 1.0), h = std::max(maxY - minY, 1.0);
        cell_ = std::max(std::sqrt(w * h / double(live.size())), 1.0);
        nx_ = int(std::min(w / cell_, 4.0 * double(live.size()))) + 1;
        ny_ = int(std::min(h / cell_, 4.0 * double(live.size()))) + 1;
        // Far from square extents: keep the cell count linear in the points.
        while (double(nx_) * ny_ > 4.0 * double(live.size()) + 16) {
            cell_ *= 1.5;
            nx_ = int(w / cell_) + 1;
            ny_ = int(h / cell_) + 1;
        }
        minX_ = minX;
        minY_ = minY;
        cells_.assign(size_t(nx_) * size_t(ny_), {});
        where_.assign(pts.size(), {0, 0});
        for (size_t i : live) {
            const size_t c = CellOf(pts[i]);
            // where_ records each point's cell and its slot in that cell, so Remove needs no
            // search.
            where_[i] = {c, cells_[c].size()};
            cells_[c].push_back(i);
        }
        count_ = live.size();
    }

    size_t Count() const { return count_; }
    size_t CellCount() const { return cells_.size(); }

    // Moves the cell's last entry into the removed slot and updates that entry's recorded slot. i
    // must still be in the grid, because its own record is left unchanged.
    void Remove(size_t i)
    {
        auto [c, pos] = where_[i];
        auto& v = cells_[c];
        const size_t last = v.back();
        v[pos] = last;
        where_[last].second = pos;
        v.pop_back();
        --count_;
    }

    size_t Nearest(TPunkt q) const
    {
        // The query may lie outside the box; clamping starts the walk at the nearest edge cell.
        const int cx = std::clamp(int(std::floor((double(q.X) - minX_) / cell_)), 0, nx_ - 1);
        const int cy = std::clamp(int(std::floor((double(q.Y) - minY_) / cell_)), 0, ny_ - 1);
        double bestD2 = std::numeric_limits<double>::infinity();
        size_t best = std::numeric_limits<size_t>::max();
        const int maxRing = std::max(nx_, ny_);
        for (int r = 0; r <= maxRing; ++r) {
            for (int y = cy - r; y <= cy + r; ++y) {
                if (y < 0 || y >= ny_)
                    continue;
                const bool edgeRow = y == cy - r || y == cy + r;
                // The top and bottom rows of the ring are walked cell by cell, and the rows
                // between them only at their two ends, x = cx − r and x = cx + r.
                for (int x = cx - r; x <= cx + r; x += edgeRow ? 1 : 2 * r) {
                    if (x >= 0 && x < nx_)
                        for (size_t i : cells_[size_t(y) * size_t(nx_) + size_t(x)]) {
                            const double d2 = Dist2(pts_[i], q);
                            if (Better(d2, i, bestD2, best)) {
                                bestD2 = d2;
                                best = i;
                            }
                        }
                    // At r = 0 the step would be zero, so the single cell ends the row.
                    if (r == 0)
                        break;
                }
            }
            // Every cell of a farther ring lies at least r cells away; a small
            // margin covers points that rounding put into a neighbouring cell.
            const double reach = (double(r) - 1e-6) * cell_;
            // Example with cells of 100: a point found at distance 150 in ring 1 does not stop the
            // walk, since reach is about 100, but ring 2 stops it with reach about 200. Ring 0
            // never stops the walk, because its reach is negative.
            if (best != std::numeric_limits<size_t>::max() && reach > 0 && bestD2 < reach * reach)
                break;
        }
        return best;
    }

private:
    size_t CellOf(TPunkt p) const
    {
        const int x = std::clamp(int(std::floor((double(p.X) - minX_) / cell_)), 0, nx_ - 1);
        const int y = std::clamp(int(std::floor((double(p.Y) - minY_) / cell_)), 0, ny_ - 1);
        return size_t(y) * size_t(nx_) + size_t(x);
    }

    const std::vector<TPunkt>& pts_;
    double minX_ = 0, minY_ = 0, cell_ = 1;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<size_t>> cells_;
    std::vector<std::pair<size_t, size_t>> where_;
    size_t count_ = 0;
};

constexpr size_t BruteForceLimit = 64;

} // namespace

std::vector<size_t> NearestNeighbourOrder(const std::vector<TPunkt>& pts, TPunkt from)
{
    std::vector<size_t> order;
    order.reserve(pts.size());
    std::vector<size_t> live(pts.size());
    for (size_t i = 0; i < pts.size(); ++i)
        live[i] = i;
    TPunkt at = from;
    // Non-finite coordinates would spoil the cell arithmetic, so such sets skip the grid and go
    // wholly through the plain search.
    const bool finite = std::all_of(pts.begin(), pts.end(),
                                    [](TPunkt p) { return std::isfinite(p.X) && std::isfinite(p.Y); });

    // A fresh grid holds at most 4n + 16 cells, so with n above 64 the inner loop takes at least
    // one point before each rebuild. Example: with 1000 cells, taking stops once 124 points
    // remain, and a new grid is built for them.
    while (finite && live.size() > BruteForceLimit) {
        TPointGrid grid(pts, live);
        std::vector<uint8_t> taken(pts.size(), 0);
        // Rebuild once the grid has become sparse, so walks across empty cells stay short.
        while (grid.Count() > BruteForceLimit && grid.Count() * 8 >= grid.CellCount()) {
            const size_t i = grid.Nearest(at);
            grid.Remove(i);
            taken[i] = 1;
            order.push_back(i);
            at = pts[i];
        }
        std::erase_if(live, [&](size_t i) { return taken[i] != 0; });
    }
    // The last few: a plain search over what is left, in list order.
    while (!live.empty()) {
        size_t bestPos = 0;
        double bestD2 = Dist2(pts[live[0]], at);
        for (size_t k = 1; k < live.size(); ++k) {
            const double d2 = Dist2(pts[live[k]], at);
            if (Better(d2, live[k], bestD2, live[bestPos])) {
                bestD2 = d2;
                bestPos = k;
            }
        }
        order.push_back(live[bestPos]);
        at = pts[live[bestPos]];
        live.erase(live.begin() + std::ptrdiff_t(bestPos));
    }
    return order;
}

} // namespace corvenna
