/*
 * Tests the single-rubberband autorouter and its helpers. Each case builds a board with `TBoard`,
 * moves it into a fresh project and asks `RouteRubberband` to join objects 0 and 1. The checks
 * cover the new track's legs, net, copper clearance, selection and undo step. The failure and
 * cancel paths must leave the board, undo list and modified flag untouched. Further cases cover
 * rubberband picking and the routing grid's two sweep modes, which must give the same search
 * result and path.
 */
#include "check/autorouter.h"

#include "check/connectivity.h"
#include "check/drc.h"
#include "check/route_grid.h"
#include "check/rubberbands.h"
#include "check_boards.h"
#include "model/clipboard.h"
#include "model/undo.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

using checktest::TBoard;

// Takes the board by rvalue because its objects are moved out. The undo list is cleared and
// `Modified` reset, so tests can count exactly the undo steps and changes the routing adds.
TProject ProjectWith(TBoard&& b)
{
    TProject p;
    p.NewProject();
    p.Objects() = std::move(b.Objects);
    p.View = b.Settings;
    p.Current().UndoList.clear();
    p.Modified = false;
    return p;
}

TAutorouteOptions OnC1()
{
    TAutorouteOptions o;
    o.Layer = LayerC1;
    return o;
}

// Two pads with a rubberband on a 40 x 30 mm board; walls are added by the cases.
TBoard TwoPads()
{
    TBoard b(4000, 3000);
    b.Pad(800, -1500, 20, 60);
    b.Pad(3200, -1500, 20, 60);
    AddRubberband(*b.Objects[0], *b.Objects[1]);
    return b;
}

TEST(Autorouter, GridPitch)
{
    EXPECT_EQ(RoutingPitch(0.1, 0.1), 40);
    EXPECT_EQ(RoutingPitch(0.3, 0.2), 70);
    EXPECT_EQ(RoutingPitch(0.4, 0.2), 80);
    EXPECT_EQ(RoutingPitch(1.0, 0.5), 200);
}

// The routed track must join the two pads and keep clear of everything else.
void ExpectCleanRoute(TProject& p, const TRouteResult& r)
{
    ASSERT_TRUE(r.Routed);
    ObjektList& l = p.Objects();
    const TObjekt& t = *l[size_t(r.Track)];
    EXPECT_TRUE(t.Autorouted);
    EXPECT_EQ(t.RouteStart, l[0].get());
    EXPECT_EQ(t.RouteEnd, l[1].get());
    EXPECT_EQ(t.Width, 40);
    EXPECT_EQ(t.Layer, LayerC1);
    EXPECT_EQ(t.Points.front(), (TPunkt{l[1]->X, l[1]->Y}));
    EXPECT_EQ(t.Points.back(), (TPunkt{l[0]->X, l[0]->Y}));
    for (size_t k = 1; k + 2 < t.Points.size(); ++k) {
        const TPunkt a = t.Points[k], b = t.Points[k + 1];
        const double dx = std::abs(a.X - b.X), dy = std::abs(a.Y - b.Y);
        EXPECT_TRUE(dx == 0 || dy == 0 || std::abs(dx - dy) < 1e-3) << "legs run along the grid";
    }
    EXPECT_FALSE(HasRubberband(*l[0], *l[1]));
    EXPECT_TRUE(l[0]->Selected && l[1]->Selected && t.Selected);
    // Routing must add exactly one undo step.
    EXPECT_EQ(p.Current().UndoList.size(), 1u);
    // The net reached from object 0 must be the two pads and the track, in that order.
    const auto net = NetOf(l, p.View, 0);
    EXPECT_EQ(net, (std::vector<int>{0, 1, r.Track}));
    TDRCOptions o;
    // Every other check is turned off, so only copper clearance at 19 remains and the DRC must
    // report nothing.
    o.Bohrungen = o.BohrMin = o.BohrMax = o.TrackMin = o.RingMin = o.BestMin = false;
    o.SilkOnPad = o.HoleOnSMD = o.PadOhneLS = o.LSFremd = false;
    o.WKupfer = 19;
    EXPECT_TRUE(RunDRC(l, p.View, o).Entries.empty()) << "the route keeps its clearance";
}

TEST(Autorouter, RoutesStraightOnAnEmptyBoard)
{
    TProject p = ProjectWith(TwoPads());
    std::vector<TRouteStatus> seen;
    // The progress callback returns true to carry on and records each status in order.
    const auto r = RouteRubberband(p, 0, 1, OnC1(), [&](const TRouteProgress& s) {
        seen.push_back(s.Status);
        return true;
    });
    ExpectCleanRoute(p, r);
    EXPECT_EQ(p.Objects()[size_t(r.Track)]->Points.size(), 2u);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), TRouteStatus::Analyzing);
    EXPECT_EQ(seen[1], TRouteStatus::Window);
    EXPECT_EQ(seen.back(), TRouteStatus::Success);
}

TEST(Autorouter, RoutesAroundAWall)
{
    TBoard b = TwoPads();
    // The wall ends at -2500 on a board 3000 deep, so a way round remains below it; the route must
    // pass Y < -2500.
    b.Track({{2000, -200}, {2000, -2500}}, 100);              // a wall with a way round below
    b.Track({{1500, -1000}, {1500, -2000}}, 50, LayerC2);    // other layers do not block
    b.Pad(1200, -1500, 30, 30, LayerC2);                      // but their holes do
    TProject p = ProjectWith(std::move(b));
    const auto r = RouteRubberband(p, 0, 1, OnC1());
    ExpectCleanRoute(p, r);
    const TObjekt& t = *p.Objects()[size_t(r.Track)];
    EXPECT_GT(t.Points.size(), 3u);
    bool below = false;
    for (const auto& pt : t.Points)
        below = below || pt.Y < -2500;
    EXPECT_TRUE(below);
}

TEST(Autorouter, NoPathLeavesTheBoardAlone)
{
    TBoard b = TwoPads();
    // A closed ring of copper around the second pad.
    b.Circle(3200, -1500, 300, 240);
    TProject p = ProjectWith(std::move(b));
    QString last;
    const auto r = RouteRubberband(p, 0, 1, OnC1(), [&](const TRouteProgress& s) {
        last = s.Text;
        return true;
    });
    EXPECT_FALSE(r.Routed);
    EXPECT_EQ(last, QStringLiteral("Kein Weg gefunden"));
    EXPECT_EQ(p.Objects().size(), 3u);
    EXPECT_TRUE(HasRubberband(*p.Objects()[0], *p.Objects()[1]));
    EXPECT_TRUE(p.Objects()[0]->Selected && p.Objects()[1]->Selected);
    EXPECT_TRUE(p.Current().UndoList.empty());
}

TEST(Autorouter, OwnNetIsNoObstacle)
{
    TBoard b = TwoPads();
    // The first pad's net reaches across the straight line; the route may cross it.
    b.Track({{800, -1500}, {1600, -1500}, {1600, -2800}}, 40);
    b.Track({{1600, -200}, {1600, -1400}}, 40);
    TProject p = ProjectWith(std::move(b));
    const auto r = RouteRubberband(p, 0, 1, OnC1());
    ASSERT_TRUE(r.Routed);
    // Two points means the route went straight through copper of its own net.
    EXPECT_EQ(p.Objects()[size_t(r.Track)]->Points.size(), 2u);
}

TEST(Autorouter, UnroutingRestoresTheRubberband)
{
    TProject p = ProjectWith(TwoPads());
    const auto r = RouteRubberband(p, 0, 1, OnC1());
    ASSERT_TRUE(r.Routed);
    // Object 0 is a pad, not a routed track, so unrouting it must fail.
    EXPECT_FALSE(UnrouteTrack(p, 0));
    ASSERT_TRUE(UnrouteTrack(p, r.Track));
    EXPECT_EQ(p.Objects().size(), 2u);
    EXPECT_TRUE(HasRubberband(*p.Objects()[0], *p.Objects()[1]));
    // The route and the unroute are one undo step each.
    EXPECT_EQ(p.Current().UndoList.size(), 2u);

    // With one of its pads gone the track only loses its mark.
    const auto again = RouteRubberband(p, 0, 1, OnC1());
    ASSERT_TRUE(again.Routed);
    // After pad 1 is deleted, the list holds pad 0 and the track, so the track is the last index.
    // Unrouting keeps it and only clears `Autorouted`.
    DeleteObjekt(p.Objects(), 1);
    const int track = int(p.Objects().size()) - 1;
    ASSERT_TRUE(UnrouteTrack(p, track));
    EXPECT_EQ(p.Objects().size(), 2u);
    EXPECT_FALSE(p.Objects()[size_t(track)]->Autorouted);
}

TEST(Autorouter, SelectedRubberbandAndPointerPicking)
{
    TBoard b = TwoPads();
    b.Pad(100, -100, 20, 60);
    // Pads 0 and 1 are selected while pad 2 is not, giving the pair {0, 1}. With only pad 0
    // selected there is no pair and the result is {-1, -1}.
    b.Objects[1]->Selected = 1;
    b.Objects[0]->Selected = 1;
    EXPECT_EQ(SelectedRubberband(b.Objects), (std::pair<int, int>{0, 1}));
    b.Objects[1]->Selected = 0;
    EXPECT_EQ(SelectedRubberband(b.Objects), (std::pair<int, int>{-1, -1}));

    EXPECT_EQ(RubberbandTolerance(0.01), 3);
    EXPECT_EQ(RubberbandTolerance(0.1), 6);
    EXPECT_EQ(RubberbandTolerance(1.0), 10);
    // Distances from the segment: (50, 5) is 5 ≤ 6 and (50, 7) is 7 > 6. On the diagonal, (50, 55)
    // is about 3.5 and (50, 70) about 14.1. (110, 110) lies on the line but beyond its end, so the
    // test uses the segment, not the whole line.
    EXPECT_TRUE(PointerOnRubberband({0, 0}, {100, 0}, {50, 5}, 6));
    EXPECT_FALSE(PointerOnRubberband({0, 0}, {100, 0}, {50, 7}, 6));
    EXPECT_TRUE(PointerOnRubberband({0, 0}, {100, 100}, {50, 55}, 6));
    EXPECT_FALSE(PointerOnRubberband({0, 0}, {100, 100}, {50, 70}, 6));
    EXPECT_FALSE(PointerOnRubberband({0, 0}, {100, 100}, {110, 110}, 6));
    EXPECT_EQ(RouteWindowText(0, 10, 40, 50, 80), QStringLiteral("0/8 32/40"));
}

// A route counts only when its track joins both pads on the routing layer;
// otherwise nothing changes on the board.
TEST(Autorouter, RoutesOnlyWhereBothPadsHaveCopper)
{
    // Whether each pad is plated, whether pad B is SMD, the routing layer, and whether a route is
    // expected.
    struct TCase {
        const char* name;
        bool platedA, platedB;
        bool smdB;
        int layer;
        bool routed;
    };
    const TCase cases[] = {
        {"both pads on the routing layer", false, false, false, LayerC1, true},
        {"pads on C1, route on C2", false, false, false, LayerC2, false},
        {"one plated pad, route on C2", true, false, false, LayerC2, false},
        {"two plated pads reach every copper layer", true, true, false, LayerC2, true},
        {"plated pads on an inner layer", true, true, false, LayerI1, true},
        {"an SMD pad on C1, route on C2", true, false, true, LayerC2, false},
    };
    for (const auto& c : cases) {
        TBoard b(4000, 3000);
        b.Pad(800, -1500, 20, 60, LayerC1, c.platedA);
        if (c.smdB)
            b.Smd(3200, -1500, 100, 60, LayerC1);
        else
            b.Pad(3200, -1500, 20, 60, LayerC1, c.platedB);
        AddRubberband(*b.Objects[0], *b.Objects[1]);
        TProject p = ProjectWith(std::move(b));
        TAutorouteOptions o;
        o.Layer = c.layer;
        QString last;
        const auto r = RouteRubberband(p, 0, 1, o, [&](const TRouteProgress& s) {
            last = s.Text;
            return true;
        });
        EXPECT_EQ(r.Routed, c.routed) << c.name;
        if (c.routed) {
            const ObjektList& l = p.Objects();
            ASSERT_EQ(l.size(), 3u) << c.name;
            EXPECT_EQ(NetOf(p.Objects(), p.View, 0), (std::vector<int>{0, 1, 2})) << c.name;
            // Skips the unchanged-board checks, which only apply when routing fails.
            continue;
        }
        EXPECT_EQ(r.Status, TRouteStatus::NoPath) << c.name;
        EXPECT_EQ(last, QStringLiteral("Kein Weg gefunden")) << c.name;
        EXPECT_EQ(p.Objects().size(), 2u) << c.name;
        EXPECT_TRUE(HasRubberband(*p.Objects()[0], *p.Objects()[1])) << c.name;
        EXPECT_TRUE(p.Current().UndoList.empty()) << c.name;
        // A failed route must not mark the project as modified.
        EXPECT_FALSE(p.Modified) << c.name;
    }
}

// The cancel hook stops the work wherever it is: nothing changes, and the
// status says it was cancelled rather than that no way exists.
TEST(Autorouter, CancelLeavesTheBoardAlone)
{
    // Cancels on the 1st, 5th and 50th poll, so the work is stopped at different stages.
    for (int after : {1, 5, 50}) {
        TBoard b = TwoPads();
        b.Track({{2000, -200}, {2000, -2500}}, 100);
        TProject p = ProjectWith(std::move(b));
        TAutorouteOptions o = OnC1();
        int polls = 0;
        o.Cancel = [&] { return ++polls >= after; };
        QString last;
        const auto r = RouteRubberband(p, 0, 1, o, [&](const TRouteProgress& s) {
            last = s.Text;
            return true;
        });
        EXPECT_FALSE(r.Routed) << after;
        EXPECT_EQ(r.Status, TRouteStatus::Cancelled) << after;
        EXPECT_EQ(last, QStringLiteral("Abgebrochen")) << after;
        // Two pads and the wall, with nothing added.
        EXPECT_EQ(p.Objects().size(), 3u) << after;
        EXPECT_TRUE(HasRubberband(*p.Objects()[0], *p.Objects()[1])) << after;
        EXPECT_TRUE(p.Current().UndoList.empty()) << after;
    }
    // Never asked to stop, the same route succeeds.
    TBoard b = TwoPads();
    b.Track({{2000, -200}, {2000, -2500}}, 100);
    TProject p = ProjectWith(std::move(b));
    TAutorouteOptions o = OnC1();
    // With a hook that never cancels, the same board routes, so the failures above came from the
    // hook and not from the wall.
    o.Cancel = [] { return false; };
    EXPECT_TRUE(RouteRubberband(p, 0, 1, o).Routed);
}

// Sweeping only the rings next to a change must give the wave the same
// values as sweeping every ring: the same outcome and the same way back, on
// random boards, for a small window first and then the whole board.
TEST(Autorouter, SettledRingsNeedNoSweep)
{
    int found = 0, failed = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        TBoard b = checktest::RandomBoard(seed, 150, 6000);
        std::mt19937 rng(seed);
        // Grid pitch of 60, so m = 6000 / 60 - 1 = 99, the last cell index; `area` covers cells 0
        // to 99.
        const int32_t g = 60;
        const int m = 6000 / g - 1;
        const TWindow area{0, 0, m, m};
        // All zero, so no object counts as part of the net being routed.
        const std::vector<uint8_t> inNet(b.Objects.size(), 0);
        const QRect region(QPoint(-20, -1300), QPoint(1300, 20));
        for (int k = 0; k < 4; ++k) {
            // Cells run from 5 to 94. The small window adds 10 cells around both ends and is
            // clamped to 0..m; for example, 94 + 10 = 104 is cut to 99.
            const TCell start{int(rng() % 90) + 5, int(rng() % 90) + 5};
            const TCell end{int(rng() % 90) + 5, int(rng() % 90) + 5};
            const TWindow small{std::max(0, std::min(start.i, end.i) - 10), std::max(0, std::min(start.j, end.j) - 10),
                                std::min(m, std::max(start.i, end.i) + 10), std::min(m, std::max(start.j, end.j) + 10)};
            std::vector<std::pair<TSearchResult, std::vector<TCell>>> runs;
            // Each mode gets fresh obstacles and a fresh grid, so the second search shares no
            // state with the first. `plain` true sweeps every ring.
            for (bool plain : {true, false}) {
                TRouteObstacles obstacles(b.Objects, LayerC1, inNet, -1, -1, region);
                TRouteCancel never({});
                TRouteGrid grid(g, m, m, area, obstacles, never);
                grid.SetPlainSweeps(plain);
                TSearchResult r = grid.Search(small, start, end);
                if (r != TSearchResult::Found)
                    r = grid.Search(area, start, end);
                // A path is traced back from `end` only when one was found; otherwise the run
                // stores an empty path.
                runs.emplace_back(r, r == TSearchResult::Found ? grid.Trace(end) : std::vector<TCell>{});
            }
            ASSERT_EQ(runs[0].first, runs[1].first) << "seed " << seed << " pair " << k;
            ASSERT_EQ(runs[0].second, runs[1].second) << "seed " << seed << " pair " << k;
            (runs[0].first == TSearchResult::Found ? found : failed)++;
        }
    }
    // 12 seeds × 4 pairs make 48 searches. Requiring more than 10 found ensures the path
    // comparison was exercised on real routes.
    EXPECT_GT(found, 10);
    EXPECT_GT(failed + found, 40);
}

} // namespace
} // namespace corvenna
