// The design rule check in the editor window on the 50 000-object board
// with the ground plane on: while the check runs, a timer asks the board view
// to repaint every 10 ms, as pointer moves and scrolling do; the figure that
// matters is the longest time between two repaints, from the click on the
// run button until the entries are listed and marked on the board.
// Also: one click of the connection test on the same board.

#include "app/board_view_widget.h"
#include "app/drc_dlg.h"
#include "app/drc_panel.h"
#include "app/form1.h"
#include "edit/tool.h"
#include "editor_window.h"
#include "repaint_clock.h"
#include "synthetic_board.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace corvenna;

namespace {

// The plane board in the editor window, or null (and the benchmark skipped)
// when it could not be opened.
std::unique_ptr<bench::TEditorWindow> OpenPlaneBoard(TProject& project, benchmark::State& state)
{
    return bench::OpenLargeBoard(project, true, QSize(1200, 900), state);
}

void BM_DrcWindowRepaintGap(benchmark::State& state)
{
    TProject project;
    const auto ed = OpenPlaneBoard(project, state);
    if (!ed)
        return;
    TForm1& w = *ed->Window;
    w.Action(QStringLiteral("DRCCheck1"))->trigger();
    QWidget* vp = w.BoardView()->viewport();
    w.BoardView()->RenderPending();
    QApplication::processEvents();
    QPushButton* run = w.findChild<QPushButton*>(QStringLiteral("B_Komplett"));

    double worstMs = 0, runMs = 0;
    size_t entries = 0, frames = 0;
    for (auto _ : state) {
        bench::TRepaintClock clock(vp);
        run->click();
        while (w.DRCRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const qint64 done = clock.Now();
        // The listing and the marks follow the end of the run: keep painting a little.
        QElapsedTimer after;
        after.start();
        while (after.elapsed() < 300)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        clock.Stop();
        const qint64 end = clock.Now();
        worstMs = std::max(worstMs, clock.LongestGapMs(0, end));
        runMs = double(done) / 1e6;
        frames = clock.PaintsBetween(0, end);
        entries = w.DRCPanel()->Model()->Entries().size();
        state.SetIterationTime(runMs / 1000.0);
    }
    state.counters["max_repaint_gap_ms"] = worstMs;
    state.counters["run_ms"] = runMs;
    state.counters["frames"] = double(frames);
    state.counters["entries"] = double(entries);
    state.counters["objects"] = double(w.Project.Objects().size());
}
BENCHMARK(BM_DrcWindowRepaintGap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// One click of the test tool on a pad of the plane board, whose net is most
// of the board: how long the click keeps the window's thread, the longest gap
// between repaints until the net is marked and painted, and how long that takes.
void BM_TestToolClick(benchmark::State& state)
{
    TProject project;
    const auto ed = OpenPlaneBoard(project, state);
    if (!ed)
        return;
    TForm1& w = *ed->Window;
    w.SelectTool(tmTest);
    QWidget* vp = w.BoardView()->viewport();
    w.BoardView()->RenderPending();
    QApplication::processEvents();
    // The first pad of the board.
    TPunkt at{};
    for (const auto& o : w.Project.Objects())
        if (o->Kind == KindPad && IsCopperLayer(o->Layer)) {
            at = TPunkt{o->X, o->Y};
            break;
        }
    const QPoint c = w.BoardView()->View.BoardToClient().map(QPointF(at.X, at.Y)).toPoint();
    size_t marked = 0;
    double clickMs = 0, gapMs = 0;
    for (auto _ : state) {
        bench::TRepaintClock clock(vp);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(c), QPointF(vp->mapToGlobal(c)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c), QPointF(vp->mapToGlobal(c)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        clickMs = std::max(clickMs, double(clock.Now()) / 1e6);
        while (w.NetSearchRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // Until the marks are painted.
        const size_t before = clock.Paints.size();
        while (clock.Paints.size() == before)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        clock.Stop();
        const qint64 shown = clock.Paints.back();
        gapMs = std::max(gapMs, clock.LongestGapMs(0, shown));
        state.SetIterationTime(double(shown) / 1e9);
        marked = 0;
        for (const auto& o : w.Project.Objects())
            marked += o->Selected;
    }
    state.counters["marked"] = double(marked);
    state.counters["click_ms"] = clickMs;
    state.counters["max_repaint_gap_ms"] = gapMs;
}
BENCHMARK(BM_TestToolClick)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    bench::BenchApp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
