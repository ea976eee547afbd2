// Isolation paths: the copper outlines grown pass by pass, and optionally the
// whole copper-free area cleared.

#include "output/gcode_paths.h"

#include "output/hpgl.h"

#include <algorithm>

namespace corvenna {

double IsolationPassOffset(const TIsolationMilling& s, int pass)
{
    // Pass k moves the centre out by the radius and margin, then by each earlier pass's uncovered
    // width. With a 0.2 mm tool and overlap 0.5, pass 0 lies at 0.115 mm and pass 1 at 0.215 mm.
    return s.ToolDiameter / 2 + MillMargin + pass * (1 - s.Overlap) * s.ToolDiameter;
}

std::vector<QPointF> ReferenceHolePoints(const ObjektList& objects, const TMachineFrame& frame,
                                         const TReferenceHoles& holes)
{
    std::vector<QPointF> out;
    // An empty layout, or settings with no corner chosen, give no holes.
    if (objects.empty() || !(holes.BottomLeft || holes.BottomRight || holes.TopLeft || holes.TopRight))
        return out;
    const TLayoutExtent e = LayoutExtent(objects);
    // Both corners go through the frame and are sorted again, since mirroring can swap left and
    // right.
    const QPointF a = frame.ToMachine(e.MinX, e.MinY), b = frame.ToMachine(e.MaxX, e.MaxY);
    const double left = std::min(a.x(), b.x()), right = std::max(a.x(), b.x());
    const double bottom = std::min(a.y(), b.y()), top = std::max(a.y(), b.y());
    if (holes.BottomLeft)
        out.emplace_back(left, bottom);
    if (holes.BottomRight)
        out.emplace_back(right, bottom);
    if (holes.TopLeft)
        out.emplace_back(left, top);
    if (holes.TopRight)
        out.emplace_back(right, top);
    return out;
}

namespace {

void AddReferenceHoles(TToolSection& section, const std::vector<QPointF>& holes, double depth, double peck,
                       double feed, QPointF& at)
{
    for (const QPointF& h : holes) {
        TMove m{TMoveKind::Drill, h.x(), h.y(), -depth, feed};
        m.Peck = peck;
        section.Moves.push_back(m);
        // The position follows the last hole, so the first loop is picked from there.
        at = h;
    }
}

// Machine-frame polygons of outlines in board units.
TPolysMm ToMachine(const std::vector<TUmriss>& outlines, const TMachineFrame& frame)
{
    TPolysMm out;
    out.reserve(outlines.size());
    for (const TUmriss& u : outlines) {
        TPolyMm p;
        p.reserve(u.size());
        for (const QPoint& q : u)
            p.push_back(frame.ToMachine(q.x(), q.y()));
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

TIsolationPaths IsolationToolpath(ObjektList& objects, const TBoardSettings& board, int layer,
                                  const TGcodeSettings& s, const TGcodeCancel& cancel)
{
    TIsolationPaths result;
    TToolpath& path = result.Path;
    path.Kind = TToolpathKind::Isolation;
    path.Layer = layer;
    path.SafeZ = s.Machine.SafeZ;
    const TIsolationMilling& iso = s.Isolation;
    const TMachineFrame frame(board, s.Mirror);

    TOutlineOptions o;
    o.Layer = layer;
    o.ChordTolerance = MillChordTolerance;
    const TOutlineResult outlines =
        ComputeOutlines(objects, o, [&](TOutlineStage, int) { return !cancel || !cancel(); });
    if (outlines.Cancelled) {
        result.Cancelled = true;
        return result;
    }
    const TPolysMm copper = ToMachine(outlines.Umrisse, frame);

    TToolSection section;
    section.Number = 1;
    section.Diameter = iso.ToolDiameter;
    section.Label = "isolation";
    QPointF at(0, 0);
    AddReferenceHoles(section, ReferenceHolePoints(objects, frame, s.ReferenceHoles), iso.Depth, 0, iso.PlungeFeed,
                      at);

    std::vector<TPolysMm> passes;
    if (iso.ClearCopperFree) {
        const double r = iso.ToolDiameter / 2;
        // Shrinking the board by the tool radius gives where the cutter's centre may go. Taking
        // away the copper grown by the first pass offset leaves the area to clear.
        const TPolysMm reach = OffsetUnion(BoardArea(objects, board, frame), -r);
        const TPolysMm free = Difference(reach, OffsetUnion(copper, IsolationPassOffset(iso, 0)));
        if (cancel && cancel()) {
            result.Cancelled = true;
            return result;
        }
        // Clearing loops are spaced by the uncovered width per pass, the same step the isolation
        // passes use.
        passes.push_back(ClearingLoops(free, r, (1 - iso.Overlap) * iso.ToolDiameter));
    } else {
        // Cancellation is polled before every pass, so a long run of offsets can stop between
        // passes.
        for (int k = 0; k < iso.Passes; ++k) {
            if (cancel && cancel()) {
                result.Cancelled = true;
                return result;
            }
            passes.push_back(OffsetUnion(copper, IsolationPassOffset(iso, k)));
        }
    }
    for (TPolysMm& loops : passes) {
        OrientForCut(loops, iso.Direction, !iso.ClearCopperFree);
        AppendClosedLoops(section.Moves, std::move(loops), iso.Depth, s.Machine.SafeZ, iso.Feed, iso.PlungeFeed, at);
    }
    path.Sections.push_back(std::move(section));
    return result;
}

} // namespace corvenna
