/*
 * Node commands for one track, zone or arc. Each first checks that the object has nodes and that
 * the index is in range, so a false return leaves the object untouched. HandleAngle and
 * ArcHandlePoint share one angle convention: Spokes is the start and Width the end, in degrees
 * from the x axis.
 */
#include "edit/node_edit.h"

#include "view/viewport.h"

#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

bool HasNodes(const TObjekt& o) { return o.Kind == KindTrack || o.Kind == KindZone; }

bool ValidNode(const TObjekt& o, int node) { return HasNodes(o) && node >= 0 && size_t(node) < o.Points.size(); }

} // namespace

bool CanRemoveNode(const TObjekt& o)
{
    const size_t n = o.Points.size();
    return (o.Kind == KindTrack && n > 2) || (o.Kind == KindZone && n > 3);
}

bool CanSplitAt(const TObjekt& o, int node)
{
    return o.Kind == KindTrack && node > 0 && size_t(node) + 1 < o.Points.size();
}

bool RemoveNode(TObjekt& o, int node)
{
    if (!ValidNode(o, node) || !CanRemoveNode(o))
        return false;
    // CanRemoveNode tests the count before the erase, so a 3-node track can drop to 2 nodes but no
    // lower.
    o.Points.erase(o.Points.begin() + node);
    return true;
}

bool InsertNodeBefore(TObjekt& o, int node, const TViewport& grid)
{
    if (!ValidNode(o, node))
        return false;
    const TPunkt at = o.Points[size_t(node)];
    TPunkt p;
    if (node == 0) {
        p = TPunkt{at.X - 254.0f, at.Y + 254.0f};
    } else {
        const TPunkt prev = o.Points[size_t(node) - 1];
        // The point halfway from the previous node: nodes (0, 0) and (100, 50) give (50, 25)
        // before snapping.
        p = TPunkt{float((double(at.X) + prev.X) / 2), float((double(at.Y) + prev.Y) / 2)};
    }
    o.Points.insert(o.Points.begin() + node, grid.SnapToGrid(p));
    return true;
}

bool SnapNode(TObjekt& o, int node, const TViewport& grid)
{
    if (!ValidNode(o, node))
        return false;
    o.Points[size_t(node)] = grid.SnapToGrid(o.Points[size_t(node)]);
    return true;
}

bool SnapAllNodes(TObjekt& o, const TViewport& grid)
{
    if (!HasNodes(o) || o.Points.empty())
        return false;
    for (TPunkt& p : o.Points)
        p = grid.SnapToGrid(p);
    return true;
}

ObjektPtr SplitTrack(TObjekt& o, int node, int32_t clearance)
{
    if (!CanSplitAt(o, node))
        return nullptr;
    ObjektPtr t = InitTrack(o.Width, o.Layer);
    t->Clearance = clearance;
    // Nodes after k move to the new track from the end, so it holds them reversed. Node k is then
    // copied, not moved, and both tracks share it: with 5 nodes and k = 2 the new track is 4, 3, 2
    // and the old one 0, 1, 2.
    while (o.Points.size() > size_t(node) + 1) {
        AddPoint(*t, o.Points.back());
        o.Points.pop_back();
    }
    AddPoint(*t, o.Points.back());
    return t;
}

int HandleAngle(TPunkt c, TPunkt p, bool fine)
{
    // The pointer is rounded to whole units first. The difference is centre minus pointer, and the
    // quadrant corrections below turn it into the pointer's direction: right of the centre gives
    // 0, above 90, left 180, below 270.
    const double px = Round(p.X), py = Round(p.Y);
    const double dx = double(c.X) - px, dy = double(c.Y) - py;
    int a;
    if (std::abs(dx) > 0) {
        a = Round(std::atan(dy / dx) * 180.0 / std::numbers::pi);
        if (a < 0)
            a += 180;
        if (dy > 0)
            a += 180;
        if (a == 0 && dx > 0)
            a = 180;
        else if (a == 180 && dx < 0)
            a = 0;
    } else {
        // dx is exactly 0 only for a pointer straight above or below the centre after rounding,
        // which needs no atan.
        a = dy > 0 ? 270 : 90;
    }
    // In 15-degree steps 52 rounds to 45 and 53 to 60.
    if (!fine)
        a = Round(a / 15.0) * 15;
    // 352.5 degrees and up round to a full turn, which is 0.
    return a % 360;
}

TPunkt ArcHandlePoint(const TObjekt& circle, int handle)
{
    // The middle radius: Outer 300 and Inner 100 give 200, so handle angle 90 lies at (X, Y +
    // 200).
    const double m = double(circle.Outer) - (double(circle.Outer) - double(circle.Inner)) / 2.0;
    const double r = (handle == 0 ? circle.Spokes : circle.Width) * std::numbers::pi / 180.0;
    return TPunkt{float(circle.X + std::cos(r) * m), float(circle.Y + std::sin(r) * m)};
}

} // namespace corvenna
