/*
 * Lays one track between two pads on a chosen copper layer and turns autorouted tracks back into
 * rubberbands. FindRoute marks both pads' nets so their copper is passed to the obstacle builder
 * as their own. It then builds a grid over the board area around all objects and rejects a pad
 * that is shut in. Next it searches windows that grow by ten cells per side until a path is found
 * or the window covers the whole area. The traced cells become a track with vertices only where
 * the path turns, and the track is accepted only if it keeps its clearance and touches both pads.
 * ApplyRoute commits a found track with one undo state, and UnrouteTrack reverses it; progress
 * callbacks report each stage and can stop the work.
 */
#include "check/autorouter.h"

#include "check/connectivity.h"
#include "check/rubberbands.h"
#include "check/route_grid.h"
#include "check/route_obstacles.h"
#include "model/bounds.h"
#include "model/clipboard.h"
#include "model/undo.h"
#include "view/geometry.h"

#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace corvenna {

namespace {

// TRouteObstacles::Unit is the size of one region unit in internal units; the grid pitch is
// divided by it below.
constexpr int RegionUnit = TRouteObstacles::Unit; // regions of the router are at 0.05 mm
const QTransform kToRegion = QTransform::fromScale(1.0 / RegionUnit, 1.0 / RegionUnit);
// Cells a flood from either pad may visit to prove it shut in before the
// windowed search starts.
constexpr size_t ShutInBudget = 20000;

// Which objects belong to the nets of pads a and b.
std::vector<uint8_t> NetsOf(ObjektList& objects, const TBoardSettings& board, int a, int b, TRouteCancel& cancel)
{
    // MarkiereNetz skips objects already Selected and marks by setting Selected, so the flags are
    // cleared first. They are cleared again afterwards so the search leaves no selection behind.
    // An entry is 1 for every object in either pad's net.
    std::vector<uint8_t> inNet(objects.size(), 0);
    for (auto& o : objects)
        o->Selected = 0;
    {
        // The search's cached regions are dropped before it goes out of scope, so no region
        // outlives the net search.
        TNetSearch search(objects, board);
        search.SetCancel([&] { return cancel(); });
        // When b already lies in a's net it is Selected, the second call marks nothing, and inNet
        // already holds the whole net.
        for (int pad : {a, b}) {
            search.MarkiereNetz(pad);
            for (int m : search.LastMarked())
                inNet[size_t(m)] = 1;
        }
        search.ClearRegionCaches();
    }
    for (auto& o : objects)
        o->Selected = 0;
    return inNet;
}

// Cells are g wide, i grows to the right and j grows downward, because board Y is negative below
// the origin. With g = 50 and p = (125, -75): h = 25, i = (125-25)/50 = 2 and j = -((-75+25)/50) =
// 1. CellCentre of (2, 1) gives back (125, -75).
TCell CellOf(TPunkt p, int32_t g)
{
    const double h = g / 2.0;
    return TCell{Round((double(p.X) - h) / g), -Round((double(p.Y) + h) / g)};
}

TPunkt CellCentre(TCell c, int32_t g)
{
    return TPunkt{float(double(c.i) * g + g / 2.0), float(-(double(c.j) * g + g / 2.0))};
}

} // namespace

// Track width plus the clearance on both sides, in hundredths of a millimetre, taken to a multiple
// of 10 and at least 40. For 0.4 mm width and 0.2 mm clearance: 40 + 2·20 = 80. For 0.1 mm and
// 0.05 mm: 20, which is raised to 40.
int32_t RoutingPitch(double widthMm, double clearanceMm)
{
    const int32_t w = Round(widthMm * 100.0);
    const int32_t c = Round(clearanceMm * 100.0);
    return std::max(40, Round(double(w + 2 * c) / 10.0) * 10);
}

// Any language other than 1 or 2 gets the German text. Analyzing uses the English wording for
// German as well. Window yields an empty string because its text comes from RouteWindowText.
QString RouteStatusText(TRouteStatus status, int language)
{
    const bool en = language == 1, fr = language == 2;
    switch (status) {
    case TRouteStatus::Ready:
        return en ? QStringLiteral("Ready") : fr ? QStringLiteral("Prêt") : QStringLiteral("Bereit");
    case TRouteStatus::Analyzing:
        return fr ? QStringLiteral("Analyse...") : QStringLiteral("Analyzing...");
    case TRouteStatus::NoPath:
        return en ? QStringLiteral("No path found")
                  : fr ? QStringLiteral("Aucun chemin trouvé") : QStringLiteral("Kein Weg gefunden");
    case TRouteStatus::Success:
        return en ? QStringLiteral("Successful") : fr ? QStringLiteral("Réussi") : QStringLiteral("Erfolgreich");
    case TRouteStatus::Cancelled:
        return en ? QStringLiteral("Cancelled") : fr ? QStringLiteral("Annulé") : QStringLiteral("Abgebrochen");
    case TRouteStatus::Unrouted:
        return en ? QStringLiteral("Autoroute undone")
                  : fr ? QStringLiteral("Autoroutage annulé") : QStringLiteral("Autoroute aufgelöst");
    case TRouteStatus::Window:
        break;
    }
    return QString();
}

QString RouteWindowText(int x0, int y0, int x1, int y1, int32_t g)
{
    // Cells times pitch gives internal units, and dividing by 100 rounds to whole millimetres.
    // With x0 = 10 and g = 80, 800 / 100 prints 8, giving texts such as "8/0 16/12".
    auto mm = [&](int cells) { return QString::number(Round(double(cells) * g / 100.0)); };
    return mm(x0) + QLatin1Char('/') + mm(y0) + QLatin1Char(' ') + mm(x1) + QLatin1Char('/') + mm(y1);
}

ObjektPtr FindRoute(ObjektList& objects, const TBoardSettings& board, int a, int b, const TAutorouteOptions& opt,
                    const TRouteProgressFn& progress, TRouteStatus* why)
{
    // A local target so every status assignment below is valid when the caller passed no pointer.
    TRouteStatus dummy;
    TRouteStatus& status = why ? *why : dummy;
    status = TRouteStatus::NoPath;
    // Bad indices or a pad routed to itself return NoPath before anything is reported.
    if (a < 0 || b < 0 || size_t(a) >= objects.size() || size_t(b) >= objects.size() || a == b)
        return nullptr;
    TRouteCancel cancel(opt.Cancel);
    // Without a progress callback the work always continues; a status with no text of its own gets
    // the German status line.
    auto report = [&](TRouteStatus s, TRect window = {}, QString text = {}) {
        if (!progress)
            return true;
        TRouteProgress p;
        p.Status = s;
        p.Window = window;
        p.Text = text.isEmpty() ? RouteStatusText(s, 0) : text;
        return progress(p);
    };
    // Every way out: the status line says why, and the board is as it was.
    auto fail = [&](TRouteStatus s) -> ObjektPtr {
        // A cancel seen during a step that failed for another reason still reports Cancelled.
        if (s != TRouteStatus::Cancelled && cancel.Hit())
            s = TRouteStatus::Cancelled;
        status = s;
        report(s);
        return nullptr;
    };
    if (!report(TRouteStatus::Analyzing))
        return fail(TRouteStatus::Cancelled);

    const TObjekt& padA = *objects[size_t(a)];
    const TObjekt& padB = *objects[size_t(b)];
    // A track on this layer can only join pads that have copper on it.
    if (!IsOnLayer(padA, opt.Layer) || !IsOnLayer(padB, opt.Layer))
        return fail(TRouteStatus::NoPath);

    const int32_t w = Round(opt.WidthMm * 100.0);
    const int32_t c = Round(opt.ClearanceMm * 100.0);
    const int32_t g = RoutingPitch(opt.WidthMm, opt.ClearanceMm);
    const TPunkt pa = ConnectionPoint(padA);
    const TPunkt pb = ConnectionPoint(padB);

    // The highest cell index that fits on the board, capped by the grid size. A 10000-unit board
    // with g = 80 gives 125 - 1 = 124. A board narrower than half a cell gives a negative value
    // and NoPath.
    const int mx = std::min(RouteGridCells - 1, Round(double(board.BoardWidth) / g) - 1);
    const int my = std::min(RouteGridCells - 1, Round(double(board.BoardHeight) / g) - 1);
    if (mx < 0 || my < 0)
        return fail(TRouteStatus::NoPath);
    // The first object's bounds are taken whole rather than united with a default rectangle; the
    // list holds at least the two valid pads here.
    TRect extent;
    bool first = true;
    for (const auto& o : objects) {
        const TRect r = ObjectBounds(*o);
        extent = first ? r : extent.United(r);
        first = false;
    }
    // Clamping to ±1e6 before the int conversion keeps far-off coordinates from overflowing. The
    // area is every object's extent plus ten cells on each side, with Y negated so rows grow
    // downward, then clamped to the grid.
    const auto cellOf = [&](double v) { return int(std::clamp(std::round(v / g), -1e6, 1e6)); };
    TWindow area{cellOf(extent.Left) - 10, cellOf(-double(extent.Bottom)) - 10, cellOf(extent.Right) + 10,
                 cellOf(-double(extent.Top)) + 10};
    area.x0 = std::clamp(area.x0, 0, mx);
    area.x1 = std::clamp(area.x1, 0, mx);
    area.y0 = std::clamp(area.y0, 0, my);
    area.y1 = std::clamp(area.y1, 0, my);

    // A pad whose cell lies outside the searchable area cannot be reached.
    const TCell start = CellOf(pa, g), end = CellOf(pb, g);
    if (!area.Contains(start.i, start.j) || !area.Contains(end.i, end.j))
        return fail(TRouteStatus::NoPath);

    // The net membership and both pad indices go to TRouteObstacles, and the cancel check follows
    // because the net search can stop early.
    const std::vector<uint8_t> inNet = NetsOf(objects, board, a, b, cancel);
    if (cancel.Hit())
        return fail(TRouteStatus::Cancelled);
    // The area in region units, a cell wider on every side.
    const int u = g / RegionUnit;
    // Cell j spans from -(j+1)·g to -j·g, so one more cell below row y1 ends at -(y1+2)·u region
    // units, and one more cell right of x1 ends at (x1+2)·u.
    const QRect areaRegion(QPoint((area.x0 - 1) * u, -(area.y1 + 2) * u), QPoint((area.x1 + 2) * u, -(area.y0 - 1) * u));
    TRouteObstacles obstacles(objects, opt.Layer, inNet, a, b, areaRegion);
    TRouteGrid grid(g, mx, my, area, obstacles, cancel);

    // A pad shut in by copper fails at once instead of after every window.
    if (grid.ShutIn(end, start, ShutInBudget) || grid.ShutIn(start, end, ShutInBudget))
        return fail(TRouteStatus::NoPath);
    if (cancel.Hit())
        return fail(TRouteStatus::Cancelled);

    // Both round to a multiple of 10 with ten cells of margin: a lowest i of 23 gives 10, a
    // highest i of 47 gives 50. Cells are never negative here, so the integer division rounds
    // down.
    auto low = [](int e) { return 10 * (e / 10) - 10; };
    auto high = [](int e) { return 10 * (e / 10) + 10; };
    TWindow win{low(std::min(start.i, end.i)), low(std::min(start.j, end.j)), high(std::max(start.i, end.i)),
                high(std::max(start.j, end.j))};
    win = TWindow{std::max(win.x0, area.x0), std::max(win.y0, area.y0), std::min(win.x1, area.x1),
                  std::min(win.y1, area.y1)};
    TSearchResult result = TSearchResult::NotFound;
    // Each pass reports its window, and false from progress cancels. A pass that finds nothing
    // widens the window by ten cells per side, clipped to the area. The loop ends on Found or
    // Cancelled, or when a window equal to the whole area still finds nothing, which means there
    // is no path.
    for (;;) {
        // The window in board coordinates, with rows turned back to negative Y.
        const TRect shown{win.x0 * g, -(win.y1 + 1) * g, (win.x1 + 1) * g, -win.y0 * g};
        if (!report(TRouteStatus::Window, shown, RouteWindowText(win.x0, win.y0, win.x1, win.y1, g)))
            return fail(TRouteStatus::Cancelled);
        result = grid.Search(win, start, end);
        if (result != TSearchResult::NotFound || win == area)
            break;
        win = TWindow{std::max(win.x0 - 10, area.x0), std::max(win.y0 - 10, area.y0), std::min(win.x1 + 10, area.x1),
                      std::min(win.y1 + 10, area.y1)};
    }
    if (result == TSearchResult::Cancelled)
        return fail(TRouteStatus::Cancelled);
    // The trace starts at the end cell (pad b), which is why the track below runs from pb to pa.
    const std::vector<TCell> path = result == TSearchResult::Found ? grid.Trace(end) : std::vector<TCell>{};
    if (path.empty())
        return fail(TRouteStatus::NoPath);

    // Vertices where the path turns; the first and last legs meet the pads straight.
    std::vector<TPunkt> vertices;
    // Each entry is the step between neighbouring cells, and a vertex goes where the step changes.
    // The path (0,0),(1,0),(2,0),(2,1) gives steps (1,0),(1,0),(0,1) and one vertex, at (2,0). A
    // straight path gives none, so the track goes straight from pb to pa.
    std::vector<TCell> dirs;
    for (size_t k = 0; k + 1 < path.size(); ++k)
        dirs.push_back(TCell{path[k + 1].i - path[k].i, path[k + 1].j - path[k].j});
    for (size_t k = 1; k + 1 < path.size(); ++k)
        if (!(dirs[k - 1] == dirs[k]))
            vertices.push_back(CellCentre(path[k], g));
    // The first vertex is moved onto pb's row for a horizontal first leg, or onto its column for a
    // vertical one, so that leg leaves the pad straight; the last vertex is aligned with pa the
    // same way. A diagonal leg leaves its vertex on the cell centre, and with one vertex both
    // adjustments apply to it.
    if (!vertices.empty()) {
        if (dirs.front().j == 0)
            vertices.front().Y = pb.Y;
        else if (dirs.front().i == 0)
            vertices.front().X = pb.X;
        if (dirs.back().j == 0)
            vertices.back().Y = pa.Y;
        else if (dirs.back().i == 0)
            vertices.back().X = pa.X;
    }
    // The track itself has the plain width; only the probes below are widened.
    auto track = InitTrack(w, uint8_t(opt.Layer));
    AddPoint(*track, pb);
    for (const TPunkt& v : vertices)
        AddPoint(*track, v);
    AddPoint(*track, pa);
    track->Clearance = opt.NewObjectClearance;
    track->Autorouted = 1;
    track->RouteStart = objects[size_t(a)].get();
    track->RouteEnd = objects[size_t(b)].get();

    // The laid track must keep its clearance everywhere but at its first leg.
    for (size_t k = 1; k + 1 < track->Points.size(); ++k) {
        // A probe 2c wider than the track, laid along one leg, stands for the leg plus its
        // clearance on both sides.
        auto probe = InitTrack(w + 2 * c, uint8_t(opt.Layer));
        AddPoint(*probe, track->Points[k]);
        AddPoint(*probe, track->Points[k + 1]);
        if (obstacles.Meets(TRouteObstacles::RouterRegion(*probe, areaRegion)))
            return fail(TRouteStatus::NoPath);
    }
    // A route counts only when its copper joins both pads.
    if (!CopperMeets(*track, padA) || !CopperMeets(*track, padB))
        return fail(TRouteStatus::NoPath);
    status = TRouteStatus::Success;
    return track;
}

// Only the first pad must be pad-like. A connection not found in the list is skipped, and every
// scan is linear, so the cost grows with objects times connections.
std::pair<int, int> SelectedRubberband(const ObjektList& objects)
{
    for (size_t i = 0; i < objects.size(); ++i) {
        const TObjekt& o = *objects[i];
        if (!o.Selected || !o.IsPadLike())
            continue;
        for (const TObjekt* q : o.Connections)
            if (q->Selected) {
                const int j = IndexOf(objects, q);
                if (j >= 0)
                    return {int(i), j};
            }
    }
    return {-1, -1};
}

// ApplyRoute runs even when no track was found, so both pads end selected. FindRoute never reports
// Success itself, so that report is sent only here, after the track is in the list.
TRouteResult RouteRubberband(TProject& p, int a, int b, const TAutorouteOptions& options,
                             const TRouteProgressFn& progress)
{
    if (!p.HasBoard())
        return TRouteResult{};
    TRouteStatus why = TRouteStatus::NoPath;
    ObjektPtr track = FindRoute(p.Objects(), p.View, a, b, options, progress, &why);
    const bool found = track != nullptr;
    TRouteResult result = ApplyRoute(p, a, b, std::move(track), why);
    if (found && progress)
        progress(TRouteProgress{TRouteStatus::Success, {}, RouteStatusText(TRouteStatus::Success, 0)});
    return result;
}

// The selection is cleared first. The undo state is taken before any change, so undo restores the
// board without the track. The route ends are set to pads in this list because the track may have
// been found on a copy. The new track is the last entry, and Status becomes Success whatever why
// said.
TRouteResult ApplyRoute(TProject& p, int a, int b, ObjektPtr track, TRouteStatus why, ObjektList* snapshot)
{
    TRouteResult result;
    result.Status = why;
    if (!p.HasBoard())
        return result;
    ObjektList& list = p.Objects();
    const bool pads = a >= 0 && b >= 0 && size_t(a) < list.size() && size_t(b) < list.size() && a != b;
    for (auto& o : list)
        o->Selected = 0;
    if (track && pads) {
        if (snapshot)
            TakeSnapshotOf(p, std::move(*snapshot));
        else
            TakeSnapshot(p);
        TObjekt& pa = *list[size_t(a)];
        TObjekt& pb = *list[size_t(b)];
        RemoveRubberband(pa, pb);
        track->RouteStart = &pa;
        track->RouteEnd = &pb;
        track->Selected = 1;
        list.push_back(std::move(track));
        result.Routed = true;
        result.Track = int(list.size()) - 1;
        result.Status = TRouteStatus::Success;
        p.Modified = true;
    }
    // The pads are selected whether or not a track was added.
    if (a >= 0 && size_t(a) < list.size())
        list[size_t(a)]->Selected = 1;
    if (b >= 0 && size_t(b) < list.size())
        list[size_t(b)]->Selected = 1;
    p.NotifyCommands();
    return result;
}

// Only an autorouted track is accepted, and the undo state is taken before any change. The
// rubberband is added before the track is deleted because both pads are reached through the
// track's RouteStart and RouteEnd.
bool UnrouteTrack(TProject& p, int track)
{
    if (!p.HasBoard())
        return false;
    ObjektList& list = p.Objects();
    if (track < 0 || size_t(track) >= list.size())
        return false;
    TObjekt& t = *list[size_t(track)];
    if (t.Kind != KindTrack || !t.Autorouted)
        return false;
    TakeSnapshot(p);
    const int a = t.RouteStart ? IndexOf(list, t.RouteStart) : -1;
    const int b = t.RouteEnd ? IndexOf(list, t.RouteEnd) : -1;
    if (a >= 0 && b >= 0) {
        AddRubberband(*list[size_t(a)], *list[size_t(b)]);
        DeleteObjekt(list, size_t(track));
    } else {
        t.Autorouted = 0;
    }
    p.Modified = true;
    p.NotifyCommands();
    return true;
}

int RubberbandTolerance(double zoom) { return std::clamp(Round(zoom * 60.0), 3, 10); }

// The pointer must first lie in the segment's box grown by t. For a horizontal or vertical segment
// that box test decides. Otherwise the line's x at the pointer's y, or its y at the pointer's x,
// must lie within t. For p(0,0), q(100,50), m(50,27), t = 3: x at y = 54, off by 4; y at x = 25,
// off by 2, so the pointer is on the line.
bool PointerOnRubberband(QPointF p, QPointF q, QPointF m, int t)
{
    if (m.x() < std::min(p.x(), q.x()) - t || m.x() > std::max(p.x(), q.x()) + t ||
        m.y() < std::min(p.y(), q.y()) - t || m.y() > std::max(p.y(), q.y()) + t)
        return false;
    const double dx = q.x() - p.x(), dy = q.y() - p.y();
    if (dx == 0 || dy == 0)
        return true;
    const double xAtY = p.x() + dx * (m.y() - p.y()) / dy;
    const double yAtX = p.y() + dy * (m.x() - p.x()) / dx;
    return std::abs(xAtY - m.x()) <= t || std::abs(yAtX - m.y()) <= t;
}

} // namespace corvenna
