// Image export of the large synthetic board (259 mm square, about 3 000 x
// 3 000 pixels at 300 dpi) in colour: drawing plus encoding, as the export
// command does, and the board as a vector PDF.

#include "synthetic_board.h"
#include "view/image_export.h"

#include <benchmark/benchmark.h>

using namespace corvenna;

namespace {

TPlatine& LargeBoard()
{
    static TPlatine* board = [] {
        auto* b = new TPlatine;
        bench::TSyntheticOptions o;
        o.Objects = bench::LargeBoard;
        bench::MakeSyntheticBoard(*b, o);
        return b;
    }();
    return *board;
}

void Export(benchmark::State& state, TImageFormat format)
{
    TPlatine& board = LargeBoard();
    TImageRequest rq;
    rq.Format = format;
    rq.Dpi = 300;
    rq.State.BoardWidth = board.BoardWidth;
    rq.State.BoardHeight = board.BoardHeight;
    rq.State.Layers = board.LayerState();
    size_t bytes = 0;
    for (auto _ : state) {
        const TImageResult r = BuildBoardImage(board.Objects, rq);
        if (!r.Ok)
            state.SkipWithError("export failed");
        bytes = r.Bytes.size();
    }
    const QSize px = ExportPixelSize(board.BoardWidth, board.BoardHeight, rq.Dpi);
    state.counters["width_px"] = px.width();
    state.counters["file_kB"] = double(bytes) / 1024;
}

} // namespace

BENCHMARK_CAPTURE(Export, Png, TImageFormat::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Bmp, TImageFormat::Bmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Jpeg, TImageFormat::Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Gif, TImageFormat::Gif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Pdf, TImageFormat::Pdf)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
