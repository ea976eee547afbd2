// Painting a synthetic board: a full repaint of the board view with the whole
// board visible and at the largest zoom (one pixel per internal unit), and the
// update of the editor window after a pointer move, which repaints only the
// previews over the cached board.

#include "app/board_view_widget.h"
#include "app/form1.h"
#include "model/layout_file.h"
#include "synthetic_board.h"
#include "view/render.h"
#include "view/viewport.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvenna;

namespace {

constexpr int ViewW = 1280;
constexpr int ViewH = 800;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_render";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

struct TBoardFixture {
    explicit TBoardFixture(size_t objects, bool plane)
    {
        bench::TSyntheticOptions o;
        o.Objects = objects;
        o.GroundPlane = plane;
        bench::MakeSyntheticProject(Project, o);
    }
    TProject Project;
};

// One full paint of the board into an image of the view's size, as the board
// view does it: background and ground plane, grid, every layer, holes.
void PaintOnce(TProject& p, const TViewport& v, QImage& image)
{
    TRenderState st;
    st.Layers = p.LayerState();
    st.BoardWidth = v.BoardWidth;
    st.BoardHeight = v.BoardHeight;
    st.GridPitch = v.GridPitch;
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    const QTransform t = v.BoardToClient();
    TBoardRenderer r(painter, st, t, t.inverted().mapRect(QRectF(image.rect())));
    r.PaintBoard(p.Objects());
}

void FullRepaint(benchmark::State& state, bool fit, bool plane)
{
    App();
    TBoardFixture f(size_t(state.range(0)), plane);
    TViewport v;
    v.ClientW = ViewW;
    v.ClientH = ViewH;
    v.BoardWidth = f.Project.View.BoardWidth;
    v.BoardHeight = f.Project.View.BoardHeight;
    if (fit) {
        v.Zoom = std::min((ViewW - 10) / double(v.BoardWidth), (ViewH - 10) / double(v.BoardHeight));
    } else {
        v.SetZoom(MaxZoom);
        v.CenterOn(v.BoardWidth / 2, v.BoardHeight / 2);
    }
    QImage image(ViewW, ViewH, QImage::Format_RGB32);
    for (auto _ : state) {
        PaintOnce(f.Project, v, image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["objects"] = double(f.Project.Objects().size());
    state.counters["zoom"] = v.Zoom;
}

void BM_FullRepaintWholeBoard(benchmark::State& state) { FullRepaint(state, true, false); }
void BM_FullRepaintOneToOne(benchmark::State& state) { FullRepaint(state, false, false); }
void BM_FullRepaintWholeBoardGroundPlane(benchmark::State& state) { FullRepaint(state, true, true); }

// The editor window with the board open and the track tool (cross-hair
// preview): one pointer move and the repaint it causes.
void BM_PreviewAfterPointerMove(benchmark::State& state)
{
    App();
    QTemporaryDir dir;
    {
        TBoardFixture f(size_t(state.range(0)), false);
        if (!WriteLayout(f.Project, dir.filePath("board.lay")).Ok) {
            state.SkipWithError("write failed");
            return;
        }
    }
    TStartOptions o;
    o.ProgramDir = dir.path();
    o.SettingsDir = dir.path();
    o.ShowSplash = false;
    o.Arguments = {dir.filePath("board.lay")};
    TForm1 w(o);
    w.MessageHook = [](const QString&, const QString&, TMsgIcon, QMessageBox::StandardButtons) {
        return QMessageBox::No;
    };
    w.showNormal();
    w.resize(ViewW + 200, ViewH + 200);
    QApplication::processEvents();
    w.ZoomToBoard();
    w.SelectTool(tmLine);
    TBoardView* view = w.BoardView();
    QWidget* vp = view->viewport();
    // The board image is built once; the moves below must not rebuild it.
    vp->repaint();
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const QPoint at(100 + (i * 7) % 400, 100 + (i * 5) % 300);
        ++i;
        QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(vp->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
        // Deliver the update requests: the window repaints what changed.
        QApplication::processEvents();
    }
    state.counters["objects"] = double(w.Project.Objects().size());
    w.Project.Modified = false;
}

} // namespace

BENCHMARK(BM_FullRepaintWholeBoard)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintOneToOne)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintWholeBoardGroundPlane)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewAfterPointerMove)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
