// Manufacturing output of the synthetic board: both copper layers as Gerber
// and the drill file, in memory and written to disk, against the time it
// takes merely to write that many bytes.

#include "synthetic_board.h"

#include "output/excellon.h"
#include "output/gerber_export.h"
#include "output/text_out.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace corvenna::bench {
namespace {

struct TOutput {
    std::string C1, C2, Drill;
    size_t Bytes() const { return C1.size() + C2.size() + Drill.size(); }
};

TOutput MakeOutput(TPlatine& board)
{
    TOutput out;
    PlotteGerberfile(board, board.Objects, DefaultGerberOptions(TGerberLayer::C1), {}, &out.C1);
    PlotteGerberfile(board, board.Objects, DefaultGerberOptions(TGerberLayer::C2), {}, &out.C2);
    out.Drill = ExcellonText(board, board.Objects, TDrillOptions{});
    return out;
}

TPlatine& Board(size_t objects, bool groundPlane)
{
    static std::map<std::pair<size_t, bool>, std::unique_ptr<TPlatine>> boards;
    auto& b = boards[{objects, groundPlane}];
    if (!b) {
        b = std::make_unique<TPlatine>();
        TSyntheticOptions o;
        o.Objects = objects;
        o.GroundPlane = groundPlane;
        MakeSyntheticBoard(*b, o);
    }
    return *b;
}

// Copper 1, copper 2 and the drill file, built in memory.
void BM_CopperAndDrill(benchmark::State& state)
{
    TPlatine& board = Board(size_t(state.range(0)), state.range(1) != 0);
    size_t bytes = 0;
    for (auto _ : state) {
        TOutput out = MakeOutput(board);
        bytes = out.Bytes();
        benchmark::DoNotOptimize(out);
    }
    state.counters["objects"] = double(board.Objects.size());
    state.counters["output_bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_CopperAndDrill)
    ->ArgsProduct({{int64_t(SmallBoard), int64_t(MediumBoard), int64_t(LargeBoard)}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The same three files built and written to disk as the command-line tool does.
void BM_CopperAndDrillToFiles(benchmark::State& state)
{
    TPlatine& board = Board(size_t(state.range(0)), false);
    QTemporaryDir dir;
    size_t bytes = 0;
    for (auto _ : state) {
        TOutput out = MakeOutput(board);
        WriteFileAtomically(dir.filePath("Copper1.GBR"), out.C1);
        WriteFileAtomically(dir.filePath("Copper2.GBR"), out.C2);
        WriteFileAtomically(dir.filePath("Drill.DRL"), out.Drill);
        bytes = out.Bytes();
    }
    state.counters["output_bytes"] = double(bytes);
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_CopperAndDrillToFiles)->Arg(int64_t(LargeBoard))->Unit(benchmark::kMillisecond);

// Only writing the bytes of those three files: the floor for the above.
void BM_WriteBytesOnly(benchmark::State& state)
{
    const TOutput out = MakeOutput(Board(size_t(state.range(0)), false));
    QTemporaryDir dir;
    for (auto _ : state) {
        WriteFileAtomically(dir.filePath("Copper1.GBR"), out.C1);
        WriteFileAtomically(dir.filePath("Copper2.GBR"), out.C2);
        WriteFileAtomically(dir.filePath("Drill.DRL"), out.Drill);
    }
    state.counters["output_bytes"] = double(out.Bytes());
    state.SetBytesProcessed(int64_t(state.iterations() * out.Bytes()));
}
BENCHMARK(BM_WriteBytesOnly)->Arg(int64_t(LargeBoard))->Unit(benchmark::kMillisecond);

// Only copying that many bytes in memory: the floor for building them.
void BM_CopyBytesOnly(benchmark::State& state)
{
    const TOutput out = MakeOutput(Board(size_t(state.range(0)), false));
    for (auto _ : state) {
        std::string a = out.C1, b = out.C2, c = out.Drill;
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * out.Bytes()));
}
BENCHMARK(BM_CopyBytesOnly)->Arg(int64_t(LargeBoard))->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvenna::bench

BENCHMARK_MAIN();
