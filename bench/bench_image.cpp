// Image export of the large synthetic board (355 mm square, about 4 200 x
// 4 200 pixels at 300 dpi) in colour: drawing plus encoding, as the export
// command does, also with a scanned template under the board, and the board
// as a vector PDF.

#include "synthetic_board.h"
#include "view/image_export.h"
#include "view/print_page.h"

#include <QGuiApplication>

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

// A black-and-white 600-dpi scan of the whole board, a sparse dot pattern.
QImage WholeBoardScan(const TPlatine& board)
{
    QImage scan(int(board.BoardWidth / 2540.0 * 600), int(board.BoardHeight / 2540.0 * 600), QImage::Format_Mono);
    scan.fill(1);
    for (int y = 0; y < scan.height(); y += 8)
        for (int x = y % 16; x < scan.width(); x += 16)
            scan.setPixel(x, y, 0);
    return scan;
}

// withTemplate: that scan lies under side 1, the active side.
void Export(benchmark::State& state, TImageFormat format, bool withTemplate = false)
{
    TPlatine& board = LargeBoard();
    TImageRequest rq;
    rq.Format = format;
    rq.Dpi = 300;
    rq.State.BoardWidth = board.BoardWidth;
    rq.State.BoardHeight = board.BoardHeight;
    rq.State.Layers = board.LayerState();
    if (withTemplate) {
        rq.State.Layers.ActiveLayer = LayerC1;
        rq.State.Templates[0].Image = WholeBoardScan(board);
        rq.State.Templates[0].Shown = true;
    }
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

// The printed page of the board on A3 (the board, 355 mm square, runs off
// the sheet): every layer, the info line, as the print window's PDF; with
// template:1 also a black-and-white 600-dpi scan of the whole board under
// side 1.
void PrintToPdfA3(benchmark::State& state)
{
    // The info line needs the font database.
    static int argc = 1;
    static char name[] = "bench_image";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    TPlatine& board = LargeBoard();
    TPrintOptions o;
    TPrintBoard b;
    b.Objects = &board.Objects;
    b.BoardWidth = board.BoardWidth;
    b.BoardHeight = board.BoardHeight;
    b.AutoMasseOn = board.LayerState().AutoMasseOn;
    b.InfoText = QStringLiteral("large.lay [Board 1]");
    if (state.range(0)) {
        b.Templates[0].Image = WholeBoardScan(board);
        o.Template = true;
    }
    TPdfPage page;
    page.PaperMM = QSizeF(297, 420);
    size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = PrintToPdf(o, b, page);
        if (pdf.isEmpty())
            state.SkipWithError("print failed");
        bytes = size_t(pdf.size());
    }
    state.counters["objects"] = double(board.Objects.size());
    state.counters["file_kB"] = double(bytes) / 1024;
}

} // namespace

BENCHMARK(PrintToPdfA3)->ArgName("template")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Png, TImageFormat::Png)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Bmp, TImageFormat::Bmp)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Jpeg, TImageFormat::Jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Gif, TImageFormat::Gif)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, Pdf, TImageFormat::Pdf)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, PngTemplate, TImageFormat::Png, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
