// Painting a synthetic board: a full repaint of the board view with the whole
// board visible and at the largest zoom (one pixel per internal unit), and the
// update of the editor window after a pointer move, which repaints only the
// previews over the cached board.

#include "app/board_view_widget.h"
#include "app/form1.h"
#include "model/layout_file.h"
#include "model/list_diff.h"
#include "model/undo.h"
#include "editor_window.h"
#include "synthetic_board.h"
#include "view/render.h"
#include "view/viewport.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <time.h>

using namespace corvenna;
using corvenna::bench::BenchApp;

namespace {

constexpr int ViewW = 1280;
constexpr int ViewH = 800;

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
    BenchApp();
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
    TBoardFixture board(size_t(state.range(0)), false);
    bench::TEditorWindow e(board.Project, QSize(ViewW + 200, ViewH + 200));
    if (!e.Ok)
        return state.SkipWithError("write failed");
    TForm1& w = *e.Window;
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

// The editor window with a synthetic board open, the whole board in view.
struct TWindowFixture {
    TWindowFixture(size_t objects, bool plane)
    {
        {
            TBoardFixture board(objects, plane);
            Editor.emplace(board.Project, QSize(ViewW + 200, ViewH + 200));
        }
        Ok = Editor->Ok;
        Window = Editor->Window.get();
        if (Ok)
            View()->RenderPending();
    }
    TBoardView* View() const { return Window->BoardView(); }
    // Index of an unplated through-hole pad on C1 (in the plane) near the board's middle.
    size_t MiddlePad() const
    {
        const ObjektList& l = Window->Project.Objects();
        for (size_t i = l.size() / 2; i < l.size(); ++i)
            if (l[i]->Kind == KindPad && !l[i]->Plated && l[i]->Layer == LayerC1)
                return i;
        return 0;
    }
    std::optional<bench::TEditorWindow> Editor;
    bool Ok = false;
    TForm1* Window = nullptr;
};

// A whole-board repaint in the window: the plane comes from its kept picture.
void BM_WindowRepaintWholeBoard(benchmark::State& state)
{
    TWindowFixture f(size_t(state.range(0)), state.range(1) != 0);
    if (!f.Ok)
        return state.SkipWithError("write failed");
    for (auto _ : state) {
        f.View()->InvalidateAll();
        f.View()->RenderPending();
    }
    state.counters["objects"] = double(f.Window->Project.Objects().size());
}

// An edit of one pad in the plane, and the repaint that brings plane and
// objects up to date.
void BM_PlaneFollowsEdit(benchmark::State& state)
{
    TWindowFixture f(size_t(state.range(0)), true);
    if (!f.Ok)
        return state.SkipWithError("write failed");
    TObjekt& pad = *f.Window->Project.Objects()[f.MiddlePad()];
    float step = 127;
    for (auto _ : state) {
        f.Window->InvalidateObject(pad);
        MoveObjekt(pad, step, 0);
        f.Window->InvalidateObject(pad);
        step = -step;
        f.View()->RenderPending();
    }
}

// The CPU time of this thread so far, in milliseconds.
double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Turns of the event loop, each with the repaint it asked for: the plane
// follows a large change a slice per turn (a dozen turns are more than enough).
void FollowPlane(TBoardView* view)
{
    for (int k = 0; k < 12; ++k) {
        QApplication::processEvents();
        view->RenderPending();
    }
}

// Undo of a move, with the repaint that follows it: the move of one object
// or a few footprints (the first range(1) objects, ten cells side by side)
// or of every tenth object of the board (range(1) = 0). The timed part is the
// undo step and its first repaint; the counters give the time the plane then
// takes to follow in the event loop (its slices).
void BM_UndoMove(benchmark::State& state)
{
    TWindowFixture f(size_t(state.range(0)), true);
    if (!f.Ok)
        return state.SkipWithError("write failed");
    const size_t few = size_t(state.range(1));
    double followCpu = 0, followWall = 0, repainted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Undo leaves nothing selected: the moved objects are chosen anew.
        ObjektList& l = f.Window->Project.Objects();
        for (size_t i = 0; i < l.size(); ++i)
            l[i]->Selected = few ? i < few : i % 10 == 0;
        TakeSnapshot(f.Window->Project);
        for (auto& o : f.Window->Project.Objects())
            if (o->Selected)
                MoveObjekt(*o, 127, 0);
        f.View()->InvalidateAll();
        f.View()->RenderPending();
        FollowPlane(f.View());
        state.ResumeTiming();
        f.Window->UndoCommand();
        for (const QRect& r : f.View()->PendingArea())
            repainted += double(r.width()) * r.height();
        f.View()->RenderPending();
        state.PauseTiming();
        const double cpu0 = ThreadCpuMs();
        const auto wall0 = std::chrono::steady_clock::now();
        FollowPlane(f.View());
        followCpu += ThreadCpuMs() - cpu0;
        followWall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        state.ResumeTiming();
    }
    state.counters["follow_cpu_ms"] = followCpu / double(state.iterations());
    state.counters["follow_wall_ms"] = followWall / double(state.iterations());
    // The share of the view the undo repainted.
    const QSize view = f.View()->viewport()->size();
    state.counters["repainted"] = repainted / double(state.iterations()) / (double(view.width()) * view.height());
}

// What an undo step compares to find what it must repaint: the board's
// objects against its snapshot, one object moved in the middle.
void BM_UndoFindsChanges(benchmark::State& state)
{
    TBoardFixture f(size_t(state.range(0)), true);
    ObjektList& now = f.Project.Objects();
    ObjektList snapshot;
    CopyObjektList(now, snapshot);
    MoveObjekt(*snapshot[now.size() / 2], 127, 0);
    const TLayerState layers = f.Project.LayerState();
    size_t areas = 0;
    for (auto _ : state)
        areas = ChangedAreas(now, snapshot, layers, 400).Areas.size();
    state.counters["areas"] = double(areas);
}

// From starting the editor with a layout on its command line to the first
// frame of the board on the screen.
void BM_StartToFirstFrame(benchmark::State& state)
{
    BenchApp();
    QTemporaryDir dir;
    {
        TBoardFixture f(size_t(state.range(0)), true);
        if (!WriteLayout(f.Project, dir.filePath("board.lay")).Ok)
            return state.SkipWithError("write failed");
    }
    const TStartOptions o = bench::BenchStartOptions(dir);
    for (auto _ : state) {
        TForm1 w(o);
        w.show();
        while (w.BoardView()->Frames() == 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        state.PauseTiming();
        w.Project.Modified = false;
        w.close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The editor started as a user starts it, with the layout on its command
// line, until it has painted the board for the first time.
void BM_CommandLineToFirstFrame(benchmark::State& state)
{
    BenchApp();
    QTemporaryDir dir;
    {
        TBoardFixture f(size_t(state.range(0)), true);
        if (!WriteLayout(f.Project, dir.filePath("board.lay")).Ok)
            return state.SkipWithError("write failed");
    }
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/corvenna");
    if (!QFileInfo::exists(program))
        return state.SkipWithError("the editor is not built");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CORVENNA_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The CPU time the editor used, apart from the wall time: on a shared
    // machine the wall time mostly measures the others' load.
    auto childCpu = [] {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
               double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    };
    const double cpuBefore = childCpu();
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, {dir.filePath("board.lay")});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            state.SkipWithError("the editor did not start");
            return;
        }
    }
    state.counters["cpu_ms"] = (childCpu() - cpuBefore) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_CommandLineToFirstFrame)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_WindowRepaintWholeBoard)->Args({bench::LargeBoard, 0})->Args({bench::LargeBoard, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaneFollowsEdit)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoMove)
    ->Args({bench::LargeBoard, 1})
    ->Args({bench::LargeBoard, 100})
    ->Args({bench::LargeBoard, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoFindsChanges)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrame)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FullRepaintWholeBoard)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintOneToOne)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRepaintWholeBoardGroundPlane)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewAfterPointerMove)->Arg(bench::LargeBoard)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
