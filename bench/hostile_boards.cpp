/*
 * Builds benchmark boards that stress checking and routing: a trap of self-crossing star zones
 * with two rubberbands that have no way through, a board under a pad far larger than itself, and a
 * free strip with a wall beside a synthetic board. Each builder sets the ground plane flags in
 * AutoMasseOn and fills board.Objects, either itself or through MakeSyntheticBoard. It then
 * appends its own objects through Push, whose returned index later picks out the pads for
 * AddRubberband and for the caller. ProjectOf moves a finished board into a project as its current
 * board.
 */
#include "hostile_boards.h"

#include "check/rubberbands.h"
#include "synthetic_board.h"

#include <cmath>
#include <numbers>

namespace corvenna::bench {

namespace {

constexpr int32_t TrapSize = 50000; // 500 mm

// The returned index is the object's position in list. Callers keep these indices, so objects must
// only be appended after it, never removed.
int Push(ObjektList& list, ObjektPtr o)
{
    list.push_back(std::move(o));
    return int(list.size()) - 1;
}

// The synthetic crowd, moved by (dx, dy); the board keeps its own size.
void AddCrowd(TPlatine& board, size_t objects, float dx, float dy)
{
    if (objects == 0)
        return;
    // The crowd is built on a separate board, so MakeSyntheticBoard's clearing and resizing never
    // touch board. Only the crowd's objects are moved across.
    TPlatine crowd;
    TSyntheticOptions o;
    o.Objects = objects;
    MakeSyntheticBoard(crowd, o);
    for (auto& obj : crowd.Objects) {
        obj->X += dx;
        obj->Y += dy;
        // Both the object's own X, Y and every outline point are shifted, so they stay in step.
        for (auto& p : obj->Points)
            p = TPunkt{p.X + dx, p.Y + dy};
        board.Objects.push_back(std::move(obj));
    }
}

// A star polygon {n/k}: n points on a circle, every k-th joined, so the
// outline crosses itself n (k - 1) times.
void AddStar(ObjektList& list, float cx, float cy, float r, int n, int k, uint8_t layer)
{
    auto z = InitZone(20, layer);
    for (int i = 0; i < n; ++i) {
        // Vertex i sits at (i·k mod n)/n of a full turn, so successive points skip k steps. For n
        // = 5, k = 2 the positions run 0, 2, 4, 1, 3, which is the pentagram.
        const double a = 2.0 * std::numbers::pi * double((i * k) % n) / double(n);
        AddPoint(*z, TPunkt{float(cx + r * std::cos(a)), float(cy + r * std::sin(a))});
    }
    z->Clearance = 40;
    Push(list, std::move(z));
}

} // namespace

TTrapPads MakeRoutingTrap(TPlatine& board, const THostileOptions& options)
{
    board.BoardWidth = TrapSize;
    board.BoardHeight = TrapSize;
    // AutoMasseOn is indexed by layer minus one. Only C1's plane is switched on.
    board.AutoMasseOn.fill(0);
    board.AutoMasseOn[LayerC1 - 1] = 1;
    board.Objects.clear();
    // The shift of 2000 right and 2000 down keeps the crowd off the top-left corner, where board y
    // runs negative.
    AddCrowd(board, options.Objects, 2000, -2000);
    // The stars leave a frame of open board round them and a strip on the right.
    const float s = TrapSize / 100.0f; // 1 mm
    // The largest star is {101/37}. By AddStar's count it crosses itself 101 · 36 = 3636 times.
    AddStar(board.Objects, 44 * s, -50 * s, 40 * s, 101, 37, LayerC1);
    AddStar(board.Objects, 28 * s, -32 * s, 18 * s, 61, 23, LayerC1);
    AddStar(board.Objects, 60 * s, -68 * s, 18 * s, 61, 29, LayerC1);
    AddStar(board.Objects, 60 * s, -30 * s, 16 * s, 47, 13, LayerC1);
    // New objects keep the usual clearance from the plane.
    auto pad = [&](float x, float y) {
        auto p = InitPad(TPunkt{x, y}, LayerC1, ShapeRound, 20, 60);
        p->Clearance = 40;
        return Push(board.Objects, std::move(p));
    };
    // far is 48500, so RingFrom sits at (1500, -48500) and RingTo at (48500, -1500), near opposite
    // corners.
    const float far = float(TrapSize) - 1500;
    TTrapPads t;
    t.RingFrom = pad(1500, -far);
    t.RingTo = pad(far, -1500);
    // The ring is centred on RingTo and encloses it.
    auto ring = InitCircle(TPunkt{far, -1500}, 400, 340, LayerC1, ShapeRound);
    ring->Clearance = 40;
    Push(board.Objects, std::move(ring));
    // Low on the board, clear of the stars, with too much room on either
    // side of the wall for a pad to be found shut in early.
    t.WallFrom = pad(1000, -0.96f * TrapSize);
    t.WallTo = pad(far, -0.96f * TrapSize);
    auto wall = InitTrack(100, LayerC1);
    // The wall runs at x = 89 · s from y = 100 to y = -50100, past both board edges. WallFrom at x
    // = 1000 and WallTo at x = 48500 therefore lie on opposite sides with no way round.
    AddPoint(*wall, TPunkt{89 * s, 100});
    AddPoint(*wall, TPunkt{89 * s, -float(TrapSize) - 100});
    wall->Clearance = 40;
    Push(board.Objects, std::move(wall));
    // The indices from Push are looked up only now, once every object is in the list.
    AddRubberband(*board.Objects[size_t(t.RingFrom)], *board.Objects[size_t(t.RingTo)]);
    AddRubberband(*board.Objects[size_t(t.WallFrom)], *board.Objects[size_t(t.WallTo)]);
    return t;
}

void MakeGiantPad(TPlatine& board, const THostileOptions& options)
{
    board.Objects.clear();
    board.AutoMasseOn.fill(0);
    board.AutoMasseOn[LayerC1 - 1] = 1;
    // MakeSyntheticBoard switches on both planes; C2's is turned off again right after, leaving
    // only C1.
    if (options.Objects > 0) {
        TSyntheticOptions o;
        o.Objects = options.Objects;
        o.GroundPlane = true;
        MakeSyntheticBoard(board, o);
        board.AutoMasseOn[LayerC2 - 1] = 0;
    } else {
        // In the bare case the board is 10000 × 8000. It holds two pads and a track across the
        // middle at y = -4000.
        board.BoardWidth = 10000;
        board.BoardHeight = 8000;
        Push(board.Objects, InitPad(TPunkt{2000, -2000}, LayerC1, ShapeRound, 20, 60));
        Push(board.Objects, InitPad(TPunkt{8000, -6000}, LayerC1, ShapeRound, 20, 60));
        auto t = InitTrack(30, LayerC1);
        AddPoint(*t, TPunkt{1000, -4000});
        AddPoint(*t, TPunkt{9000, -4000});
        t->Clearance = 40;
        Push(board.Objects, std::move(t));
    }
    // The giant pad is centred on the board, whichever size the board has.
    auto giant = InitPad(TPunkt{float(board.BoardWidth) / 2, -float(board.BoardHeight) / 2}, LayerC1, ShapeRound, 20,
                         5e7f);
    giant->Clearance = 10; // below the copper rule: the plane clearance is checked
    Push(board.Objects, std::move(giant));
}

void MakeRoutableBoard(TPlatine& board, size_t objects, bool groundPlane, TRouteCase c, int& from, int& to)
{
    TSyntheticOptions o;
    o.Objects = objects;
    o.GroundPlane = groundPlane;
    MakeSyntheticBoard(board, o);
    // Of the synthetic board's planes, only C1's can stay on.
    board.AutoMasseOn[LayerC2 - 1] = 0;
    // x0 lies 500 past the synthetic board's right edge. Widening the board by 3000 leaves an
    // empty strip, and both pads sit on its middle line y at x0 + 300 and x0 + 2200.
    const float x0 = float(board.BoardWidth) + 500;
    board.BoardWidth += 3000;
    const float y = -float(board.BoardHeight) / 2;
    auto pad = [&](float x) {
        auto p = InitPad(TPunkt{x, y}, LayerC1, ShapeRound, 20, 60);
        p->Clearance = 40;
        return Push(board.Objects, std::move(p));
    };
    from = pad(x0 + 300);
    to = pad(x0 + 2200);
    auto wall = InitTrack(60, LayerC1);
    wall->Clearance = 40;
    // In the Parted case the wall runs from y = 100 to 100 below the board's bottom, so no way
    // round exists. In the other cases it spans only y + 1500 to y - 1000, leaving room past both
    // ends.
    if (c == TRouteCase::Parted) {
        AddPoint(*wall, TPunkt{x0 + 1200, 100});
        AddPoint(*wall, TPunkt{x0 + 1200, -float(board.BoardHeight) - 100});
    } else {
        AddPoint(*wall, TPunkt{x0 + 1200, y + 1500});
        AddPoint(*wall, TPunkt{x0 + 1200, y - 1000});
    }
    Push(board.Objects, std::move(wall));
    if (c == TRouteCase::ShutIn) {
        // The ring is centred on the to pad.
        auto ring = InitCircle(TPunkt{x0 + 2200, y}, 400, 340, LayerC1, ShapeRound);
        ring->Clearance = 40;
        Push(board.Objects, std::move(ring));
    }
    AddRubberband(*board.Objects[size_t(from)], *board.Objects[size_t(to)]);
}

void ProjectOf(TProject& p, TPlatine&& board)
{
    p.NewProject();
    p.Current().UndoList.clear();
    TPlatine& r = p.Current().Record;
    r.Objects = std::move(board.Objects);
    // Assigning through the TBoardSettings base copies the settings of board onto the record next
    // to the moved objects.
    static_cast<TBoardSettings&>(r) = static_cast<const TBoardSettings&>(board);
    // The project's view settings are taken from the record, so both start alike.
    p.View = static_cast<const TBoardSettings&>(r);
    p.View.ActiveLayer = LayerC1;
    r.ActiveLayer = LayerC1;
    p.Modified = false;
}

} // namespace corvenna::bench
