#include "output/toolpath_offset.h"

#include "check/spatial_index.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>

namespace corvenna {

namespace {

namespace cl = ClipperLib;

// Integer steps of 0.1 um: fine enough that rounding to them never shows in
// a file written to 1 um, and boards of metres stay well inside the range of
// plain 64-bit products.
constexpr double Scale = 10000;
// Round corners are chords within 2.5 um of the true arc.
constexpr double ArcTolerance = 0.0025 * Scale;
// Vertices that stray less than this from the line through their neighbours
// carry nothing a mill could follow: dropping them halves the moves.
constexpr double CleanDistance = 0.0005 * Scale;

cl::cInt ToInt(double mm) { return cl::cInt(std::llround(mm * Scale)); }

cl::Path ToPath(const TPolyMm& p)
{
    cl::Path out;
    out.reserve(p.size());
    for (const QPointF& q : p)
        out.emplace_back(ToInt(q.x()), ToInt(q.y()));
    return out;
}

cl::Paths ToPaths(const TPolysMm& ps)
{
    cl::Paths out;
    out.reserve(ps.size());
    for (const TPolyMm& p : ps)
        if (p.size() >= 3)
            out.push_back(ToPath(p));
    return out;
}

TPolysMm FromPaths(const cl::Paths& ps)
{
    TPolysMm out;
    out.reserve(ps.size());
    for (const cl::Path& p : ps) {
        if (p.size() < 3)
            continue;
        TPolyMm q;
        q.reserve(p.size());
        for (const cl::IntPoint& v : p)
            q.emplace_back(double(v.X) / Scale, double(v.Y) / Scale);
        out.push_back(std::move(q));
    }
    return out;
}

// Box in whole micrometres, for the rectangle index.
TRect BoxUm(const cl::Path& p, double grow)
{
    cl::cInt l = p[0].X, r = l, t = p[0].Y, b = t;
    for (const cl::IntPoint& v : p) {
        l = std::min(l, v.X);
        r = std::max(r, v.X);
        t = std::min(t, v.Y);
        b = std::max(b, v.Y);
    }
    const double um = Scale / 1000, g = grow * Scale + um;
    return TRect{int32_t(std::floor((double(l) - g) / um)), int32_t(std::floor((double(t) - g) / um)),
                 int32_t(std::ceil((double(r) + g) / um)), int32_t(std::ceil((double(b) + g) / um))};
}

class TDisjointSets {
public:
    explicit TDisjointSets(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    size_t Find(size_t i)
    {
        while (parent_[i] != i)
            i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void Join(size_t a, size_t b)
    {
        a = Find(a);
        b = Find(b);
        if (a != b)
            parent_[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<size_t> parent_;
};

cl::Paths Offset(const cl::Paths& paths, double delta, cl::EndType end = cl::etClosedPolygon)
{
    cl::ClipperOffset off(2.0, ArcTolerance);
    off.AddPaths(paths, cl::jtRound, end);
    cl::Paths out;
    off.Execute(out, delta * Scale);
    cl::CleanPolygons(out, CleanDistance);
    return out;
}

cl::Paths Clip(const cl::Paths& a, const cl::Paths& b, cl::ClipType type)
{
    cl::Clipper c;
    c.AddPaths(a, cl::ptSubject, true);
    c.AddPaths(b, cl::ptClip, true);
    cl::Paths out;
    c.Execute(type, out, cl::pftNonZero, cl::pftNonZero);
    return out;
}

} // namespace

TPolysMm OffsetUnion(const TPolysMm& area, double delta)
{
    const cl::Paths paths = ToPaths(area);
    const size_t n = paths.size();
    std::vector<TRect> boxes;
    boxes.reserve(n);
    for (const cl::Path& p : paths)
        boxes.push_back(BoxUm(p, std::max(delta, 0.0)));
    TRectIndex index;
    index.Build(boxes);
    TDisjointSets sets(n);
    std::vector<int> near;
    for (size_t i = 0; i < n; ++i) {
        index.Query(boxes[i], near);
        for (int j : near)
            if (size_t(j) > i)
                sets.Join(i, size_t(j));
    }
    std::vector<std::vector<size_t>> clusters;
    std::vector<size_t> slot(n, SIZE_MAX);
    for (size_t i = 0; i < n; ++i) {
        const size_t root = sets.Find(i);
        if (slot[root] == SIZE_MAX) {
            slot[root] = clusters.size();
            clusters.emplace_back();
        }
        clusters[slot[root]].push_back(i);
    }
    // The clusters are independent: two threads share them, each result kept
    // in its cluster's place so the output does not depend on the timing.
    std::vector<TPolysMm> parts(clusters.size());
    auto work = [&](size_t from, size_t to) {
        cl::Paths group;
        for (size_t c = from; c < to; ++c) {
            group.clear();
            for (size_t i : clusters[c])
                group.push_back(paths[i]);
            parts[c] = FromPaths(Offset(group, delta));
        }
    };
    size_t half = 0;
    if (n > 2000 && std::thread::hardware_concurrency() > 1) {
        size_t points = 0, seen = 0;
        for (const cl::Path& p : paths)
            points += p.size();
        while (half < clusters.size() && seen < points / 2) {
            for (size_t i : clusters[half])
                seen += paths[i].size();
            ++half;
        }
        std::thread second(work, half, clusters.size());
        work(0, half);
        second.join();
    } else {
        work(0, clusters.size());
    }
    TPolysMm out;
    for (TPolysMm& part : parts)
        for (TPolyMm& p : part)
            out.push_back(std::move(p));
    return out;
}

TPolysMm EvenOddArea(const TPolysMm& loops)
{
    cl::Paths out;
    cl::Clipper c;
    c.AddPaths(ToPaths(loops), cl::ptSubject, true);
    c.Execute(cl::ctUnion, out, cl::pftEvenOdd, cl::pftEvenOdd);
    return FromPaths(out);
}

TPolysMm Difference(const TPolysMm& a, const TPolysMm& b)
{
    return FromPaths(Clip(ToPaths(a), ToPaths(b), cl::ctDifference));
}

TPolysMm Intersection(const TPolysMm& a, const TPolysMm& b)
{
    return FromPaths(Clip(ToPaths(a), ToPaths(b), cl::ctIntersection));
}

TPolysMm Union(const TPolysMm& a)
{
    return FromPaths(Clip(ToPaths(a), {}, cl::ctUnion));
}

TPolysMm SweptArea(const TPolysMm& loops, double r)
{
    return FromPaths(Offset(ToPaths(loops), r, cl::etClosedLine));
}

double AreaOf(const TPolysMm& area)
{
    double a = 0;
    for (const cl::Path& p : ToPaths(area))
        a += cl::Area(p);
    return a / (Scale * Scale);
}

TPolysMm ClearingLoops(const TPolysMm& free, double r, double step)
{
    cl::Paths ring = ToPaths(free);
    cl::Paths all;
    while (!ring.empty()) {
        all.insert(all.end(), ring.begin(), ring.end());
        ring = Offset(ring, -step);
    }
    // Where a ring vanished, its middle can lie farther than r from the last
    // ring (step > r): follow round what is left there.
    const cl::Paths target = Offset(ToPaths(free), r);
    const cl::Paths swept = Offset(all, r, cl::etClosedLine);
    cl::Paths left = Clip(Clip(target, swept, cl::ctDifference), ToPaths(free), cl::ctIntersection);
    // Specks below a hundredth of the tool's cross-section are chords' and
    // rounding's doing, not material.
    const double speck = 0.01 * r * r * Scale * Scale;
    for (const cl::Path& p : left)
        if (std::abs(cl::Area(p)) > speck)
            all.push_back(p);
    return FromPaths(all);
}

} // namespace corvenna
