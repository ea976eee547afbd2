/*
 * Turns the outline layer's tracks and circles into point paths and writes each one as a single
 * pen-down stroke through THpglWriter, after the reference holes. ContourMaterial applies the same
 * layer and kind test that ContourPaths uses.
 */
#include "output/contour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

bool IsOutlinePath(const TObjekt& o) { return o.Layer == LayerO && (o.Kind == KindTrack || o.Kind == KindCircle); }

} // namespace

TContourMaterial ContourMaterial(const ObjektList& objects)
{
    TContourMaterial m;
    for (const auto& o : objects) {
        if (!IsOutlinePath(*o))
            continue;
        m.Any = true;
        if (o->Selected)
            m.AnySelected = true;
    }
    return m;
}

std::vector<std::vector<QPoint>> ContourPaths(const ObjektList& objects, bool onlySelected)
{
    std::vector<std::vector<QPoint>> paths;
    for (const auto& p : objects) {
        const TObjekt& o = *p;
        if (o.Layer != LayerO || (onlySelected && !o.Selected))
            continue;
        if (o.Kind == KindTrack) {
            // Tracks with fewer than two points are dropped and circles always give at least two,
            // so every path has the path[0] that ContourHpgl reads.
            if (o.Points.size() < 2)
                continue;
            std::vector<QPoint> path;
            for (const TPunkt& q : o.Points)
                path.emplace_back(Round(q.X), Round(q.Y));
            paths.push_back(std::move(path));
        } else if (o.Kind == KindCircle) {
            // The centre line lies midway between Inner and Outer: Inner 900 and Outer 1100 give r
            // = 1000 and n = 40 segments. Spokes and Width hold the start and end angles in
            // degrees, and equal angles mean a whole turn.
            const int32_t r = Round(double(o.Inner) + (double(o.Outer) - double(o.Inner)) / 2.0);
            const int32_t n = std::max(r / 100 + 30, 1);
            const double s = o.Spokes * std::numbers::pi / 180.0;
            double e = o.Width * std::numbers::pi / 180.0;
            if (e == s)
                e = s + 2 * std::numbers::pi;
            // The arc always runs towards increasing angle, so a start of 90° and an end of 0°
            // give a sweep of 270°.
            double sweep = std::abs(s - e);
            if (s > e)
                sweep = 2 * std::numbers::pi - std::abs(s - e);
            std::vector<QPoint> path;
            for (int32_t k = 0; k <= n; ++k) {
                const double a = sweep / n * k + s;
                path.emplace_back(Round(r * std::cos(a) + o.X), Round(r * std::sin(a) + o.Y));
            }
            paths.push_back(std::move(path));
        }
    }
    return paths;
}

std::string ContourHpgl(const TBoardSettings& board, const ObjektList& objects, const TContourOptions& options)
{
    const TLayoutExtent extent = LayoutExtent(objects);
    const bool onlySelected = options.NurMarkierte && ContourMaterial(objects).AnySelected;
    THpglWriter w(board.BoardHeight, HpglFactor(options.SonderFaktor));
    w.Begin();
    w.ReferenceHoles(options.ReferenceHoles, extent);
    for (const auto& path : ContourPaths(objects, onlySelected)) {
        // The pen moves to the first point while still up, then draws through the remaining points
        // and lifts again.
        w.PA(MirrorInExtent(path[0], options.Mirror, extent));
        w.PD();
        for (size_t i = 1; i < path.size(); ++i)
            w.PA(MirrorInExtent(path[i], options.Mirror, extent));
        w.PU();
    }
    return w.TakeText();
}

} // namespace corvenna
