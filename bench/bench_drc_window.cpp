// The design rule check in the editor window on the 50 000-object board
// with the ground plane on: while the check runs, a timer asks the board view
// to repaint every 10 ms, as pointer moves and scrolling do; the figure that
// matters is the longest time between two repaints, from the click on the
// run button until the entries are listed and marked on the board.
// Also: one click of the connection test on the same board (it runs on the
// window's thread).

#include "app/board_view_widget.h"
#include "app/drc_dlg.h"
#include "app/drc_panel.h"
#include "app/form1.h"
#include "edit/tool.h"
#include "editor_window.h"
#include "synthetic_board.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace corvenna;

namespace {

void MakePlaneBoard(TProject& p)
{
    bench::TSyntheticOptions o;
    o.Objects = bench::LargeBoard;
    o.GroundPlane = true;
    bench::MakeSyntheticProject(p, o);
}

// Records when the board view paints.
class TPaintClock : public QObject {
public:
    explicit TPaintClock(QElapsedTimer& clock) : Clock_(clock) {}
    std::vector<qint64> Times;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            Times.push_back(Clock_.nsecsElapsed());
        return false;
    }

private:
    QElapsedTimer& Clock_;
};

void BM_DrcWindowRepaintGap(benchmark::State& state)
{
    TProject project;
    MakePlaneBoard(project);
    bench::TEditorWindow ed(project, QSize(1200, 900));
    if (!ed.Ok) {
        state.SkipWithError("the board could not be written");
        return;
    }
    TForm1& w = *ed.Window;
    w.Action(QStringLiteral("DRCCheck1"))->trigger();
    QWidget* vp = w.BoardView()->viewport();
    w.BoardView()->RenderPending();
    QApplication::processEvents();
    QPushButton* run = w.findChild<QPushButton*>(QStringLiteral("B_Komplett"));

    double worstMs = 0, runMs = 0;
    size_t entries = 0, frames = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        TPaintClock paints(clock);
        vp->installEventFilter(&paints);
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, vp, [vp] { vp->update(); });
        clock.start();
        paints.Times.push_back(0);
        ticker.start();
        run->click();
        while (w.DRCRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const qint64 done = clock.nsecsElapsed();
        // The listing and the marks follow the end of the run: keep painting a little.
        QElapsedTimer after;
        after.start();
        while (after.elapsed() < 300)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        ticker.stop();
        vp->removeEventFilter(&paints);
        paints.Times.push_back(clock.nsecsElapsed());
        qint64 worst = 0;
        for (size_t i = 1; i < paints.Times.size(); ++i)
            worst = std::max(worst, paints.Times[i] - paints.Times[i - 1]);
        worstMs = std::max(worstMs, double(worst) / 1e6);
        runMs = double(done) / 1e6;
        frames = paints.Times.size() - 2;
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

// One click of the test tool on a pad of the plane board: the search of its
// net through the plane and the repaint of what it marked.
void BM_TestToolClick(benchmark::State& state)
{
    TProject project;
    MakePlaneBoard(project);
    bench::TEditorWindow ed(project, QSize(1200, 900));
    if (!ed.Ok) {
        state.SkipWithError("the board could not be written");
        return;
    }
    TForm1& w = *ed.Window;
    w.SelectTool(tmTest);
    QWidget* vp = w.BoardView()->viewport();
    // The first pad of the board.
    TPunkt at{};
    for (const auto& o : w.Project.Objects())
        if (o->Kind == KindPad && IsCopperLayer(o->Layer)) {
            at = TPunkt{o->X, o->Y};
            break;
        }
    const QPoint c = w.BoardView()->View.BoardToClient().map(QPointF(at.X, at.Y)).toPoint();
    size_t marked = 0;
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(c), QPointF(vp->mapToGlobal(c)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(c), QPointF(vp->mapToGlobal(c)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &release);
        vp->repaint();
        marked = 0;
        for (const auto& o : w.Project.Objects())
            marked += o->Selected;
    }
    state.counters["marked"] = double(marked);
}
BENCHMARK(BM_TestToolClick)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    bench::BenchApp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
