// G-code for the mill on the synthetic boards: the isolation of one layer
// with two passes as the file's text (outlines, offsets, ordering, writing),
// the drilling, the cut-out and the millability check.

#include "synthetic_board.h"

#include "output/gcode_paths.h"
#include "output/gcode_writer.h"
#include "output/mill_check.h"

#include <benchmark/benchmark.h>

using namespace corvenna;
using namespace corvenna::bench;

namespace {

// Builds a synthetic board with st.range(0) objects; every other option of TSyntheticOptions stays
// at its default, since only the object count is set here.
void MakeBoard(TPlatine& b, const benchmark::State& st)
{
    TSyntheticOptions o;
    o.Objects = size_t(st.range(0));
    MakeSyntheticBoard(b, o);
}

void BM_IsolationGcodeTwoPasses(benchmark::State& st)
{
    TPlatine b;
    MakeBoard(b, st);
    TGcodeSettings s;
    // Only the isolation pass count departs from the default settings, so each run times the
    // two-pass toolpath plus writing it.
    s.Isolation.Passes = 2;
    size_t bytes = 0;
    for (auto _ : st) {
        const TIsolationPaths paths = IsolationToolpath(b.Objects, b, LayerC1, s);
        // WriteGcode returns a list of files; only the text length of the first one is kept, as
        // the bytes counter.
        bytes = WriteGcode(paths.Path, s.Machine, "x.nc").front().Text.size();
        benchmark::DoNotOptimize(bytes);
    }
    st.counters["bytes"] = double(bytes);
}
// The object count comes from the argument, so this runs once on the medium board and once on the
// large board.
BENCHMARK(BM_IsolationGcodeTwoPasses)->Arg(int64_t(MediumBoard))->Arg(int64_t(LargeBoard))->Unit(benchmark::kMillisecond);

void BM_DrillGcode(benchmark::State& st)
{
    TPlatine b;
    MakeBoard(b, st);
    TGcodeSettings s;
    for (auto _ : st)
        benchmark::DoNotOptimize(WriteGcode(DrillToolpath(b.Objects, b, s), s.Machine, "x.nc").front().Text.size());
}
BENCHMARK(BM_DrillGcode)->Arg(int64_t(LargeBoard))->Unit(benchmark::kMillisecond);

void BM_MillCheck(benchmark::State& st)
{
    TPlatine b;
    MakeBoard(b, st);
    size_t entries = 0;
    for (auto _ : st) {
        entries = MillCheck(b.Objects, b, 0.2).Entries.size();
        benchmark::DoNotOptimize(entries);
    }
    // Reports the entry count of the last run; every run checks the same board.
    st.counters["entries"] = double(entries);
}
BENCHMARK(BM_MillCheck)->Arg(int64_t(MediumBoard))->Arg(int64_t(LargeBoard))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
