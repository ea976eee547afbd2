// The checking engines on synthetic boards of 1 000, 10 000 and 50 000
// objects, without and with the ground plane of C1: a net mark from a ground
// pad, the full design rule check, the isolation outlines of C1 and routes
// that succeed and fail; then the hostile boards of hostile_boards.h. The
// plain-scan runs show what the rectangle index saves.

#include "check/autorouter.h"
#include "check/connectivity.h"
#include "check/drc.h"
#include "check/rubberbands.h"
#include "output/isolation_outlines.h"
#include "hostile_boards.h"
#include "synthetic_board.h"

#include <benchmark/benchmark.h>

namespace {

using namespace corvenna;

// Board sizes and the ground-plane switch from the benchmark's arguments.
void MakeBoard(TPlatine& b, const benchmark::State& st)
{
    bench::TSyntheticOptions o;
    o.Objects = size_t(st.range(0));
    o.GroundPlane = st.range(1) != 0;
    bench::MakeSyntheticBoard(b, o);
    // One plane, on C1.
    b.AutoMasseOn[LayerC2 - 1] = 0;
}

// The first pad on C1: with the plane on it lies in it.
int GroundPad(const TPlatine& b)
{
    for (size_t i = 0; i < b.Objects.size(); ++i)
        if (b.Objects[i]->Kind == KindPad && b.Objects[i]->Layer == LayerC1 && !b.Objects[i]->Plated)
            return int(i);
    return 0;
}

void NetMark(benchmark::State& st)
{
    TPlatine b;
    MakeBoard(b, st);
    const int pad = GroundPad(b);
    size_t members = 0;
    for (auto _ : st) {
        members = NetOf(b.Objects, b, pad).size();
        benchmark::DoNotOptimize(members);
    }
    st.counters["members"] = double(members);
}

void Drc(benchmark::State& st, IndexMode mode)
{
    TPlatine b;
    MakeBoard(b, st);
    const TDRCOptions options;
    size_t entries = 0;
    for (auto _ : st) {
        entries = RunDRC(b.Objects, b, options, std::nullopt, {}, mode).Entries.size();
        benchmark::DoNotOptimize(entries);
    }
    st.counters["entries"] = double(entries);
}

void Isolation(benchmark::State& st, IndexMode mode)
{
    TPlatine b;
    MakeBoard(b, st);
    TOutlineOptions options;
    options.Layer = LayerC1;
    size_t outlines = 0;
    for (auto _ : st) {
        outlines = ComputeOutlines(b.Objects, options, {}, mode).Umrisse.size();
        benchmark::DoNotOptimize(outlines);
    }
    st.counters["outlines"] = double(outlines);
}

// One rubberband beside the synthetic board (see MakeRoutableBoard): the
// route round a wall, a pad shut in by a ring, and two pads parted by a
// wall across the board, where the search has to cover the whole board.
void Route(benchmark::State& st, bench::TRouteCase c)
{
    TPlatine b;
    int from = 0, to = 0;
    bench::MakeRoutableBoard(b, size_t(st.range(0)), st.range(1) != 0, c, from, to);
    TAutorouteOptions options;
    options.Layer = LayerC1;
    size_t points = 0;
    for (auto _ : st) {
        auto track = FindRoute(b.Objects, b, from, to, options);
        points = track ? track->Points.size() : 0;
        benchmark::DoNotOptimize(points);
    }
    st.counters["track_points"] = double(points);
}

// The hostile boards: a failing route on a 500 mm board of self-crossing
// zones, and the design rule check under a pad far larger than the board.
void TrapRoute(benchmark::State& st)
{
    TPlatine b;
    const bench::TTrapPads t = bench::MakeRoutingTrap(b, bench::THostileOptions{size_t(st.range(0))});
    const bool wall = st.range(1) != 0;
    TAutorouteOptions options;
    options.Layer = LayerC1;
    size_t points = 0;
    for (auto _ : st) {
        auto track = FindRoute(b.Objects, b, wall ? t.WallFrom : t.RingFrom, wall ? t.WallTo : t.RingTo, options);
        points = track ? track->Points.size() : 0;
        benchmark::DoNotOptimize(points);
    }
    st.counters["track_points"] = double(points);
}

void GiantPadDrc(benchmark::State& st)
{
    TPlatine b;
    bench::MakeGiantPad(b, bench::THostileOptions{size_t(st.range(0))});
    const TDRCOptions options;
    size_t entries = 0;
    for (auto _ : st) {
        entries = RunDRC(b.Objects, b, options).Entries.size();
        benchmark::DoNotOptimize(entries);
    }
    st.counters["entries"] = double(entries);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"objects", "plane"})->ArgsProduct({{1000, 10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond);
}

void SmallSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"objects", "plane"})->ArgsProduct({{1000, 10000}, {0}})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(NetMark)->Apply(Sizes);
BENCHMARK_CAPTURE(Drc, rtree, IndexMode::RTree)->Apply(Sizes);
BENCHMARK_CAPTURE(Drc, plain_scan, IndexMode::PlainScan)->Apply(SmallSizes);
BENCHMARK_CAPTURE(Isolation, rtree, IndexMode::RTree)->Apply(Sizes);
BENCHMARK_CAPTURE(Isolation, plain_scan, IndexMode::PlainScan)->Apply(SmallSizes);
BENCHMARK_CAPTURE(Route, found, bench::TRouteCase::AroundTheWall)->Apply(Sizes);
BENCHMARK_CAPTURE(Route, shut_in, bench::TRouteCase::ShutIn)->Apply(Sizes);
BENCHMARK_CAPTURE(Route, parted, bench::TRouteCase::Parted)->Apply(Sizes);
BENCHMARK(TrapRoute)
    ->ArgNames({"objects", "wall"})
    ->ArgsProduct({{0, 50000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GiantPadDrc)->ArgNames({"objects"})->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
