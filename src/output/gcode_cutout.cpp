// Cut-out paths: the board's outline, the tool outside the board, in depth
// steps, with holding tabs on the outer edge.

#include "output/contour.h"
#include "output/gcode_paths.h"

#include <algorithm>
#include <cmath>

namespace corvenna {

namespace {

// Ends of outline pieces this close (internal units) are taken as joined:
// a drawing snapped to any usual grid meets this, a slip of the mouse not.
constexpr double JoinTolerance = 5;

double Dist(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Joins outline pieces end to end; closed loops go to closed (last point dropped).
void Chain(std::vector<std::vector<QPointF>> open, TPolysMm& closed, TPolysMm& rest)
{
    // Takes one piece at a time from the back and grows it while its ends are apart. Each round
    // joins the first remaining piece that touches either end, reversed when needed. It then
    // rescans from the start, since the path's ends have moved. It stops when the ends meet or
    // nothing more joins.
    while (!open.empty()) {
        std::vector<QPointF> path = std::move(open.back());
        open.pop_back();
        bool grown = true;
        while (grown && Dist(path.front(), path.back()) > JoinTolerance) {
            grown = false;
            for (size_t i = 0; i < open.size(); ++i) {
                auto& q = open[i];
                if (Dist(path.back(), q.front()) <= JoinTolerance) {
                    // The piece's first point coincides with the path's last, so it is skipped to
                    // avoid a doubled vertex; the other three cases likewise drop the shared
                    // point.
                    path.insert(path.end(), q.begin() + 1, q.end());
                } else if (Dist(path.back(), q.back()) <= JoinTolerance) {
                    path.insert(path.end(), q.rbegin() + 1, q.rend());
                } else if (Dist(path.front(), q.back()) <= JoinTolerance) {
                    path.insert(path.begin(), q.begin(), q.end() - 1);
                } else if (Dist(path.front(), q.front()) <= JoinTolerance) {
                    path.insert(path.begin(), q.rbegin(), q.rend() - 1);
                } else {
                    continue;
                }
                open.erase(open.begin() + std::ptrdiff_t(i));
                grown = true;
                break;
            }
        }
        // A closed loop needs at least three points, so a two-point path whose ends meet stays in
        // rest; the closing point is dropped because the loop is taken as closed implicitly.
        if (path.size() >= 3 && Dist(path.front(), path.back()) <= JoinTolerance) {
            path.pop_back();
            closed.push_back(std::move(path));
        } else {
            rest.push_back(std::move(path));
        }
    }
}

// The perimeter, including the edge from the last point back to the first; an empty loop gives 0
// and a single point adds its zero distance to itself.
double Length(const TPolyMm& loop)
{
    double len = 0;
    for (size_t i = 0; i < loop.size(); ++i)
        len += Dist(loop[i], loop[(i + 1) % loop.size()]);
    return len;
}

// Cuts a closed loop, starting and ending at loop[0], from depth to depth,
// rising to tabTop over [a, b) of every tab (distances along the loop) on
// the levels below it.
void CutLoop(std::vector<TMove>& moves, const TPolyMm& loop, const std::vector<double>& levels,
             const std::vector<std::pair<double, double>>& tabs, double tabTop, const TCutout& c)
{
    const size_t n = loop.size();
    QPointF at = loop[0];
    for (double z : levels) {
        moves.push_back(TMove{TMoveKind::Feed, at.x(), at.y(), z, c.PlungeFeed});
        // Tabs only matter on levels below their top; the 1e-9 keeps a level equal to tabTop from
        // counting as below it through rounding.
        const bool lifts = z < tabTop - 1e-9 && !tabs.empty();
        double s = 0, cz = z;
        for (size_t i = 0; i < n; ++i) {
            const QPointF a = loop[i], b = loop[(i + 1) % n];
            const double len = Dist(a, b);
            // Cut points within the segment where a tab starts or ends.
            std::vector<double> cuts;
            // Each segment is split at the tab ends falling strictly inside it, so every sub-piece
            // lies wholly in or out of a tab; the segment's end closes the list.
            if (lifts)
                for (const auto& [t0, t1] : tabs)
                    for (double t : {t0, t1})
                        if (t > s && t < s + len)
                            cuts.push_back(t);
            std::sort(cuts.begin(), cuts.end());
            cuts.push_back(s + len);
            double from = s;
            for (double t : cuts) {
                // The sub-piece's midpoint decides whether it is in a tab; tabs are half-open,
                // [t0, t1).
                const double mid = (from + t) / 2;
                bool inTab = false;
                if (lifts)
                    for (const auto& [t0, t1] : tabs)
                        inTab = inTab || (mid >= t0 && mid < t1);
                const double want = inTab ? tabTop : z;
                // Fraction along the segment where this sub-piece starts; a zero-length segment
                // uses its start point.
                const double f = len > 0 ? (from - s) / len : 0;
                const QPointF p(a.x() + (b.x() - a.x()) * f, a.y() + (b.y() - a.y()) * f);
                // A height change is a vertical feed at the sub-piece's start, before cutting
                // along it: depth 1.6 with tab height 1.2 gives tabTop -0.4, so entering a tab on
                // the last level rises from -1.6 to -0.4.
                if (want != cz) {
                    moves.push_back(TMove{TMoveKind::Feed, p.x(), p.y(), want, c.PlungeFeed});
                    cz = want;
                }
                const double g = len > 0 ? (t - s) / len : 1;
                moves.push_back(TMove{TMoveKind::Feed, a.x() + (b.x() - a.x()) * g, a.y() + (b.y() - a.y()) * g, cz,
                                      c.Feed});
                from = t;
            }
            s += len;
        }
        at = loop[0];
        if (cz != z)
            moves.push_back(TMove{TMoveKind::Feed, at.x(), at.y(), z, c.PlungeFeed});
    }
}

} // namespace

TPolysMm BoardArea(const ObjektList& objects, const TBoardSettings& board, const TMachineFrame& frame,
                   TPolysMm* openPaths)
{
    // Pieces are chained in board units, where JoinTolerance applies, and only afterwards moved
    // into the machine frame.
    std::vector<std::vector<QPointF>> pieces;
    for (const auto& path : ContourPaths(objects, false)) {
        std::vector<QPointF> p;
        for (const QPoint& q : path)
            p.emplace_back(q.x(), q.y());
        pieces.push_back(std::move(p));
    }
    auto toMachine = [&](TPolysMm polys) {
        for (auto& p : polys)
            for (QPointF& q : p)
                q = frame.ToMachine(q.x(), q.y());
        return polys;
    };
    // With no outline drawn the board rectangle is used, spanning x 0..w and y -h..0.
    if (pieces.empty()) {
        const double w = board.BoardWidth, h = board.BoardHeight;
        return toMachine({{QPointF(0, -h), QPointF(w, -h), QPointF(w, 0), QPointF(0, 0)}});
    }
    TPolysMm closed, rest;
    Chain(std::move(pieces), closed, rest);
    if (openPaths)
        *openPaths = toMachine(std::move(rest));
    // Even-odd turns the closed loops into one area, so a loop inside another becomes a cut-out.
    return EvenOddArea(toMachine(std::move(closed)));
}

TToolpath CutoutToolpath(const ObjektList& objects, const TBoardSettings& board, const TGcodeSettings& s)
{
    TToolpath path;
    path.Kind = TToolpathKind::Cutout;
    path.SafeZ = s.Machine.SafeZ;
    const TCutout& c = s.Cutout;
    const TMachineFrame frame(board, s.Mirror);
    const double r = c.ToolDiameter / 2;

    TPolysMm open;
    // Growing the board area by the tool radius puts the cutter's centre outside, so its edge
    // follows the outline.
    TPolysMm loops = OffsetUnion(BoardArea(objects, board, frame, &open), r);
    if (!open.empty())
        path.Notes.push_back(std::to_string(open.size()) +
                             " piece(s) of the outline do not close; they are cut along their centre line");

    // The depth is cut in equal steps: depth 1.6 with step 0.5 gives ceil(3.2) = 4 levels, -0.4,
    // -0.8, -1.2 and -1.6. The 1e-9 keeps an exact multiple such as 1.5/0.5 at 3 levels, not 4.
    const int steps = std::max(1, int(std::ceil(c.Depth / c.DepthStep - 1e-9)));
    std::vector<double> levels;
    for (int k = 1; k <= steps; ++k)
        levels.push_back(-c.Depth * k / steps);
    // Tabs stand TabHeight tall from the final depth, so their top lies that far above it.
    const double tabTop = -(c.Depth - c.TabHeight);

    TToolSection section;
    section.Number = 1;
    section.Diameter = c.ToolDiameter;
    section.Label = "cut-out";
    QPointF at(0, 0);
    // Reference holes are drilled first with the cut-out tool, pecking by the depth step; the last
    // one becomes the position from which loops are ordered.
    for (const QPointF& h : ReferenceHolePoints(objects, frame, s.ReferenceHoles)) {
        TMove m{TMoveKind::Drill, h.x(), h.y(), -c.Depth, c.PlungeFeed};
        m.Peck = c.DepthStep;
        section.Moves.push_back(m);
        at = h;
    }

    // Inner loops (cut-outs within the board) first: the board still holds
    // on its outer edge while they are cut.
    TPolysMm inner, outer;
    // Loops are split by the sign of their area: positive ones are taken as outer edges, the rest
    // as inner ones.
    for (TPolyMm& l : loops)
        (SignedArea(l) > 0 ? outer : inner).push_back(std::move(l));
    OrientForCut(outer, c.Direction, true);
    OrientForCut(inner, c.Direction, true);
    bool tabsShort = false;
    for (TPolysMm* group : {&inner, &outer}) {
        std::vector<TPunkt> starts;
        for (const auto& l : *group)
            starts.push_back(TPunkt{float(l[0].x()), float(l[0].y())});
        // Each group is visited nearest-first from the current position. Each loop is rotated to
        // start at its vertex closest to that position, which shortens the rapid to it.
        for (size_t i : NearestNeighbourOrder(starts, TPunkt{float(at.x()), float(at.y())})) {
            TPolyMm& loop = (*group)[i];
            size_t entry = 0;
            for (size_t k = 1; k < loop.size(); ++k)
                if (Dist(loop[k], at) < Dist(loop[entry], at))
                    entry = k;
            std::rotate(loop.begin(), loop.begin() + std::ptrdiff_t(entry), loop.end());
            std::vector<std::pair<double, double>> tabs;
            if (group == &outer && c.Tabs > 0) {
                // A tab's raised stretch of the centre path is the tab width plus the tool
                // diameter, keeping the cutter's edge off the tab on both sides.
                const double len = Length(loop), span = c.TabWidth + c.ToolDiameter;
                // Tabs fit when each has at least its own length of cut beside it.
                int count = c.Tabs;
                // Example: a 100 mm loop, 3 mm tabs and a 2 mm tool give span 5. Four tabs need 40
                // mm and fit; twelve need 120 > 100, so the count drops to 10.
                while (count > 0 && count * 2 * span > len)
                    --count;
                tabsShort = tabsShort || count < c.Tabs;
                for (int k = 0; k < count; ++k) {
                    // Tabs are centred in equal shares of the loop, and the fit rule keeps each at
                    // least one span from distance 0, so none straddles the loop's start.
                    const double mid = (k + 0.5) * len / count;
                    tabs.emplace_back(mid - span / 2, mid + span / 2);
                }
            }
            section.Moves.push_back(TMove{TMoveKind::Rapid, loop[0].x(), loop[0].y(), s.Machine.SafeZ});
            CutLoop(section.Moves, loop, levels, tabs, tabTop, c);
            section.Moves.push_back(TMove{TMoveKind::Rapid, loop[0].x(), loop[0].y(), s.Machine.SafeZ});
            at = loop[0];
        }
    }
    if (tabsShort)
        path.Notes.push_back("the outline is too short for " + std::to_string(c.Tabs) + " tabs; it has fewer");

    // Pieces that do not close: slots along their centre line, back and forth.
    for (TPolyMm& p : open) {
        // Each open piece starts from whichever end is nearer the current position.
        if (Dist(p.back(), at) < Dist(p.front(), at))
            std::reverse(p.begin(), p.end());
        section.Moves.push_back(TMove{TMoveKind::Rapid, p[0].x(), p[0].y(), s.Machine.SafeZ});
        for (double z : levels) {
            section.Moves.push_back(TMove{TMoveKind::Feed, p[0].x(), p[0].y(), z, c.PlungeFeed});
            for (size_t k = 1; k < p.size(); ++k)
                section.Moves.push_back(TMove{TMoveKind::Feed, p[k].x(), p[k].y(), z, c.Feed});
            // Reversing after every level makes the next level run back the other way with no
            // rapid between levels; p[0] then always names the end where the tool stands.
            std::reverse(p.begin(), p.end());
        }
        section.Moves.push_back(TMove{TMoveKind::Rapid, p[0].x(), p[0].y(), s.Machine.SafeZ});
        at = p[0];
    }
    path.Sections.push_back(std::move(section));
    return path;
}

} // namespace corvenna
