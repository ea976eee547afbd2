// The Standard tool on the large synthetic board: picking the object under
// the pointer, frame-selecting a quarter of the board, and one frame of the
// editor window while 10 000 selected objects are dragged (pointer move plus
// the repaint of the previews over the cached board).

#include "app/board_view_widget.h"
#include "app/form1.h"
#include "edit/picking.h"
#include "model/groups.h"
#include "model/layout_file.h"
#include "model/undo.h"
#include "editor_window.h"
#include "synthetic_board.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

using namespace corvenna;

namespace {

TProject& Board()
{
    static TProject p = [] {
        TProject q;
        bench::TSyntheticOptions o;
        o.Objects = bench::LargeBoard;
        bench::MakeSyntheticProject(q, o);
        return q;
    }();
    return p;
}

std::vector<TPunkt> RandomPoints(const TProject& p, size_t n)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, float(p.View.BoardWidth)), y(-float(p.View.BoardHeight), 0);
    std::vector<TPunkt> pts(n);
    for (auto& q : pts)
        q = TPunkt{x(rng), y(rng)};
    return pts;
}

// One pick at a random point, zoom 0.1 (10 pixels per mm), the index built.
void BM_PickUnderPointer(benchmark::State& state)
{
    TProject& p = Board();
    TPickIndex index;
    index.Sync(p.Objects());
    const auto pts = RandomPoints(p, 1024);
    const TLayerState layers = p.LayerState();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const int hit = PickObject(p.Objects(), index, layers, pts[i++ % pts.size()], 0.1, false);
        hits += hit >= 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["objects"] = double(p.Objects().size());
    state.counters["hit_ratio"] = double(hits) / double(i);
}
BENCHMARK(BM_PickUnderPointer)->Unit(benchmark::kMicrosecond);

// Rebuilding the index after the board changed (paid once, on the first
// pick after an edit).
void BM_PickIndexRebuild(benchmark::State& state)
{
    TProject& p = Board();
    TPickIndex index;
    for (auto _ : state) {
        index.Invalidate();
        index.Sync(p.Objects());
    }
}
BENCHMARK(BM_PickIndexRebuild)->Unit(benchmark::kMillisecond);

// A frame over the top-left quarter of the board, everything deselected before.
void BM_FrameSelectQuarter(benchmark::State& state)
{
    TProject& p = Board();
    TPickIndex index;
    index.Sync(p.Objects());
    const TLayerState layers = p.LayerState();
    const TPunkt a{0, 0};
    const TPunkt b{float(p.View.BoardWidth / 2), -float(p.View.BoardHeight / 2)};
    size_t selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DeselectAll(p.Objects());
        state.ResumeTiming();
        SelectInFrame(p.Objects(), index, layers, a, b, false);
    }
    selected = size_t(SelectedCount(p.Objects()));
    DeselectAll(p.Objects());
    state.counters["selected"] = double(selected);
}
BENCHMARK(BM_FrameSelectQuarter)->Unit(benchmark::kMillisecond);

// The editor window (1280 x 800 view, whole board visible) with 10 000
// objects selected and grabbed: each iteration moves the pointer by a grid
// step and repaints the view (cached board + moved objects drawn over it).
void BM_DragPreview10k(benchmark::State& state)
{
    bench::TEditorWindow e(Board(), QSize(1480, 1000));
    if (!e.Ok)
        return state.SkipWithError("write failed");
    TForm1& w = *e.Window;
    TBoardView* view = w.BoardView();
    QWidget* vp = view->viewport();
    ObjektList& list = w.Project.Objects();
    for (size_t i = 0; i < 10000 && i < list.size(); ++i)
        list[i]->Selected = 1;
    w.RepaintBoard();
    vp->repaint();
    QApplication::processEvents();
    // Grab a selected pad at its centre.
    size_t grab = 0;
    while (grab < 10000 && list[grab]->Kind != KindPad)
        ++grab;
    const TObjekt& g = *list[grab];
    const QPoint at = view->View.BoardToClient().map(QPointF(g.X, g.Y)).toPoint();
    auto send = [&](QEvent::Type type, QPoint c, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(c), QPointF(vp->mapToGlobal(c)), b, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); // the skipped first move
    int i = 0;
    for (auto _ : state) {
        // Far enough for a new grid step each time.
        const QPoint to = at + QPoint(20 + (i % 2) * 20, 10);
        ++i;
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        vp->repaint();
    }
    // Drop the move: the gesture ends without changing the board.
    w.SelectTool(tmZoom);
    w.Project.Modified = false;
    state.counters["selected"] = 10000;
    state.counters["zoom"] = view->View.Zoom;
}
BENCHMARK(BM_DragPreview10k)->Unit(benchmark::kMillisecond);

// Undoing a move of 10 000 objects on the large board and redoing it (the
// window repaints once afterwards; that repaint is the rendering benchmark's).
void BM_UndoRedoOfAMove(benchmark::State& state)
{
    TProject& p = Board();
    ObjektList& list = p.Objects();
    for (size_t i = 0; i < 10000 && i < list.size(); ++i)
        list[i]->Selected = 1;
    TakeSnapshot(p);
    for (auto& o : list)
        if (o->Selected)
            MoveObjekt(*o, 127, 0);
    for (auto _ : state) {
        Undo(p);
        Redo(p);
    }
    state.counters["objects"] = double(p.Objects().size());
}
BENCHMARK(BM_UndoRedoOfAMove)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
