/*
 * Converts between board and machine frames, orients loops by signed area, sequences closed-loop
 * cuts and totals cutting length. The frame keeps twice the mirror axis, so mirroring is x' =
 * axis2_ - x.
 */
#include "output/toolpath.h"

#include "output/drill_holes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

TMachineFrame::TMachineFrame(const TBoardSettings& board, const TGcodeMirror& mirror)
    : boardHeight_(board.BoardHeight), mirrored_(mirror.Mode != TMirrorMode::None)
{
    // Board centre: half the width in mm, doubled, is BoardWidth / 100.
    if (mirror.Mode == TMirrorMode::BoardCentre)
        axis2_ = board.BoardWidth / 100.0;
    else if (mirror.Mode == TMirrorMode::AtX)
        axis2_ = 2 * mirror.AxisX;
}

QPointF TMachineFrame::ToMachine(double x, double y) const
{
    const double mx = x / 100.0;
    // Board y runs from -BoardHeight to 0; adding the height puts the lower edge at machine 0.
    // Example: height 5000, y -5000 gives 0 mm.
    return QPointF(mirrored_ ? axis2_ - mx : mx, (y + boardHeight_) / 100.0);
}

QPointF TMachineFrame::ToBoard(QPointF m) const
{
    const double mx = mirrored_ ? axis2_ - m.x() : m.x();
    return QPointF(mx * 100.0, m.y() * 100.0 - boardHeight_);
}

double SignedArea(const std::vector<QPointF>& loop)
{
    double a = 0;
    // Shoelace sum over each edge from j to i.
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
        a += loop[j].x() * loop[i].y() - loop[i].x() * loop[j].y();
    return a / 2;
}

void Orient(std::vector<QPointF>& loop, bool clockwise)
{
    if (loop.size() >= 3 && (SignedArea(loop) < 0) != clockwise)
        std::reverse(loop.begin(), loop.end());
}

void OrientForCut(std::vector<std::vector<QPointF>>& loops, TCutDirection direction, bool materialInside)
{
    for (auto& p : loops) {
        const bool outer = SignedArea(p) > 0;
        // Clockwise exactly when climb and (outer == materialInside) agree. Example: climb, outer
        // boundary, material inside: clockwise.
        Orient(p, (direction == TCutDirection::Climb) == (outer == materialInside));
    }
}

namespace {

double Dist2(QPointF a, QPointF b)
{
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

} // namespace

void AppendClosedLoops(std::vector<TMove>& moves, std::vector<std::vector<QPointF>> loops, double depth,
                       double safeZ, double feed, double plungeFeed, QPointF& from)
{
    std::vector<TPunkt> starts;
    starts.reserve(loops.size());
    size_t points = 0;
    for (const auto& l : loops) {
        // Empty loops get a dummy start so the indices still match; they are skipped below.
        starts.push_back(l.empty() ? TPunkt{} : TPunkt{float(l[0].x()), float(l[0].y())});
        // Per loop: its vertices plus the rapid, plunge, closing cut and retract.
        points += l.size() + 4;
    }
    moves.reserve(moves.size() + points);
    for (size_t i : NearestNeighbourOrder(starts, TPunkt{float(from.x()), float(from.y())})) {
        const std::vector<QPointF>& loop = loops[i];
        const size_t n = loop.size();
        if (n < 2)
            continue;
        size_t entry = 0;
        double best = Dist2(loop[0], from);
        for (size_t k = 1; k < n; ++k)
            if (const double d = Dist2(loop[k], from); d < best) {
                best = d;
                entry = k;
            }
        const QPointF s = loop[entry];
        moves.push_back(TMove{TMoveKind::Rapid, s.x(), s.y(), safeZ});
        moves.push_back(TMove{TMoveKind::Feed, s.x(), s.y(), -depth, plungeFeed});
        auto cut = [&](size_t from, size_t to) {
            for (size_t k = from; k < to; ++k)
                moves.push_back(TMove{TMoveKind::Feed, loop[k].x(), loop[k].y(), -depth, feed});
        };
        // The cut runs from the entry to the end, then from 0 back to the entry, closing the loop.
        // Example: n = 4, entry 2: vertices 3, 0, 1, 2.
        cut(entry + 1, n);
        cut(0, entry + 1);
        moves.push_back(TMove{TMoveKind::Rapid, s.x(), s.y(), safeZ});
        from = s;
    }
}

double CuttingLength(const TToolSection& s)
{
    double len = 0;
    QPointF at(0, 0);
    for (const TMove& m : s.Moves) {
        const QPointF to(m.X, m.Y);
        if (m.Kind == TMoveKind::Feed) {
            len += std::sqrt(Dist2(at, to));
        } else if (m.Kind == TMoveKind::ArcCW || m.Kind == TMoveKind::ArcCCW) {
            const double r = std::hypot(at.x() - m.CX, at.y() - m.CY);
            double a0 = std::atan2(at.y() - m.CY, at.x() - m.CX), a1 = std::atan2(to.y() - m.CY, to.x() - m.CX);
            double span = m.Kind == TMoveKind::ArcCCW ? a1 - a0 : a0 - a1;
            // The span is kept positive; an arc ending where it began counts as a full turn.
            while (span <= 1e-12)
                span += 2 * std::numbers::pi;
            len += r * span;
        }
        // Drill moves add no length and leave the tracked position unchanged; rapids add none but
        // move it.
        if (m.Kind != TMoveKind::Drill)
            at = to;
    }
    return len;
}

} // namespace corvenna
