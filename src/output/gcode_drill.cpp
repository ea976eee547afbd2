// Drilling paths: the holes of the drill export, a tool per diameter, and
// holes wider than the end mill milled as helices.

#include "output/gcode_paths.h"

#include <cmath>

namespace corvenna {

namespace {

// Below this the end mill all but fills the hole: a plunge makes it.
constexpr double MinHelixRadius = 0.005;

// A helix down from the surface to the depth on radius rho about c, one more
// turn at the bottom for a flat floor, then back to the middle and up.
void MillHole(std::vector<TMove>& moves, QPointF c, double rho, const TDrilling& d, double safeZ)
{
    // Climb runs counter-clockwise arcs and conventional clockwise ones; each arc is a half circle
    // between the two points beside the centre on the x axis.
    const TMoveKind arc = d.Direction == TCutDirection::Climb ? TMoveKind::ArcCCW : TMoveKind::ArcCW;
    const double x0 = c.x() + rho, x1 = c.x() - rho, y = c.y();
    moves.push_back(TMove{TMoveKind::Rapid, x0, y, safeZ});
    moves.push_back(TMove{TMoveKind::Feed, x0, y, 0, d.PlungeFeed});
    // Turns down to the depth: depth 1.6 with pitch 0.5 gives 4 turns of 0.4 mm, each two half
    // circles dropping 0.2 mm.
    const int turns = std::max(1, int(std::ceil(d.Depth / d.HelixPitch - 1e-9)));
    auto half = [&](double x, double z) {
        TMove m{arc, x, y, z, d.MillFeed};
        m.CX = c.x();
        m.CY = c.y();
        moves.push_back(m);
    };
    for (int k = 0; k < turns; ++k) {
        const double top = -d.Depth * k / turns, bottom = -d.Depth * (k + 1) / turns;
        half(x1, (top + bottom) / 2);
        half(x0, bottom);
    }
    // Two more half circles at full depth flatten the floor, then the tool feeds to the centre
    // before rising so it leaves without dragging on the wall.
    half(x1, -d.Depth);
    half(x0, -d.Depth);
    moves.push_back(TMove{TMoveKind::Feed, c.x(), y, -d.Depth, d.MillFeed});
    moves.push_back(TMove{TMoveKind::Rapid, c.x(), y, safeZ});
}

} // namespace

TToolpath DrillToolpath(const ObjektList& objects, const TBoardSettings& board, const TGcodeSettings& s,
                        const THoleFilter& filter)
{
    TToolpath path;
    path.Kind = TToolpathKind::Drilling;
    path.SafeZ = s.Machine.SafeZ;
    const TDrilling& d = s.Drilling;
    const TMachineFrame frame(board, s.Mirror);
    const TPunkt corner{0.0f, float(-board.BoardHeight)};
    std::vector<const TObjekt*> milled;
    // Holes wider than the end mill by more than 1e-9 mm are kept for one last section; every
    // other diameter gets its own section, numbered in the order added.
    for (auto& [diameter, holes] : HolesByDiameter(objects, filter)) {
        // Hole diameters are hundredths of a millimetre: 80 becomes 0.8 mm.
        const double mm = diameter / 100.0;
        if (d.EndMillDiameter > 0 && mm > d.EndMillDiameter + 1e-9) {
            milled.insert(milled.end(), holes.begin(), holes.end());
            continue;
        }
        SortHoles(holes, corner);
        TToolSection section;
        section.Number = int(path.Sections.size()) + 1;
        section.Diameter = mm;
        section.Label = "drill";
        for (const TObjekt* h : holes) {
            const QPointF p = frame.ToMachine(h->X, h->Y);
            TMove m{TMoveKind::Drill, p.x(), p.y(), -d.Depth, d.PlungeFeed};
            m.Peck = d.Peck;
            section.Moves.push_back(m);
        }
        path.Sections.push_back(std::move(section));
    }
    if (!milled.empty()) {
        SortHoles(milled, corner);
        TToolSection section;
        section.Number = int(path.Sections.size()) + 1;
        section.Diameter = d.EndMillDiameter;
        section.Label = "end mill";
        for (const TObjekt* h : milled) {
            const QPointF c = frame.ToMachine(h->X, h->Y);
            // The helix radius is the path of the mill's centre: a 3.0 mm hole with a 2.0 mm end
            // mill gives rho 0.5.
            const double rho = (HoleDiameter(*h) / 100.0 - d.EndMillDiameter) / 2;
            if (rho < MinHelixRadius) {
                TMove m{TMoveKind::Drill, c.x(), c.y(), -d.Depth, d.PlungeFeed};
                m.Peck = d.Peck;
                section.Moves.push_back(m);
            } else {
                MillHole(section.Moves, c, rho, d, s.Machine.SafeZ);
            }
        }
        path.Sections.push_back(std::move(section));
    }
    const std::vector<QPointF> refs = ReferenceHolePoints(objects, frame, s.ReferenceHoles);
    // Reference holes go in front of the first section and are drilled with its tool; with no
    // sections at all none are written.
    if (!refs.empty() && !path.Sections.empty()) {
        std::vector<TMove> first;
        for (const QPointF& h : refs) {
            TMove m{TMoveKind::Drill, h.x(), h.y(), -d.Depth, d.PlungeFeed};
            m.Peck = d.Peck;
            first.push_back(m);
        }
        auto& moves = path.Sections.front().Moves;
        moves.insert(moves.begin(), first.begin(), first.end());
    }
    return path;
}

} // namespace corvenna
