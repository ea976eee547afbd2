// The window stays live while isolation milling computes its outlines: the
// largest gap between two repaints of the board view during a run on the
// 50 000-object board with its ground plane on. A timer asks for a repaint
// every 10 ms, as a window dragged over the board or a moving pointer does;
// every gap from the command's start to the end of the computation counts,
// the copy of the board before the progress window shows included.

#include "app/board_view_widget.h"
#include "app/form1.h"
#include "editor_window.h"
#include "repaint_clock.h"
#include "synthetic_board.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace corvenna;

namespace {

void IsolationRepaintGap(benchmark::State& st)
{
    TProject p;
    const auto ew = bench::OpenLargeBoard(p, st.range(0) != 0, QSize(1280, 900), st);
    if (!ew)
        return;
    TForm1& w = *ew->Window;
    QWidget* viewport = w.BoardView()->viewport();
    w.DialogHook = [](QDialog&) { return true; }; // C1 with the dialog's first settings
    // The board (and its ground-plane picture) is painted once before: the
    // first paint of a board is the renderer's cost, not the run's.
    for (int i = 0; i < 200 && w.BoardView()->Frames() == 0; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    w.BoardView()->RenderPending();
    QApplication::processEvents();
    double maxGap = 0, runMs = 0, paints = 0, outlines = 0;
    for (auto _ : st) {
        bench::TRepaintClock clock(viewport);
        qint64 end = -1, shown = -1;
        w.ProgressHook = [&](QDialog&) { shown = clock.Now(); };
        // The save dialog comes once the outlines are done: the end of the run.
        w.FileDialogHook = [&](const QString&, const QString&, const QString&, bool) {
            end = clock.Now();
            return QString();
        };
        w.Action(QStringLiteral("UmrissHPGLplt1"))->trigger();
        clock.Stop();
        if (end < 0)
            end = clock.Now();
        if (qEnvironmentVariableIsSet("CORVENNA_BENCH_TRACE"))
            fprintf(stderr, "progress shown at %.1f ms\n", double(shown) / 1e6);
        const double gap = clock.LongestGapMs(0, end);
        maxGap = std::max(maxGap, gap);
        runMs = double(end) / 1e6;
        paints = double(clock.PaintsBetween(0, end));
        outlines = double(w.Umrisse.size());
        w.DeleteOutlines();
        QApplication::processEvents();
    }
    st.counters["max_gap_ms"] = maxGap;
    st.counters["run_ms"] = runMs;
    st.counters["paints"] = paints;
    st.counters["outlines"] = outlines;
}

// The Gerber export of copper 1 with its ground plane from the window, the
// save dialog answered at once: how long the window is busy with one file.
void GerberFromWindow(benchmark::State& st)
{
    TProject p;
    const auto ew = bench::OpenLargeBoard(p, st.range(0) != 0, QSize(1280, 900), st);
    if (!ew)
        return;
    TForm1& w = *ew->Window;
    const QString out = ew->Dir.filePath(QStringLiteral("c1.gbr"));
    QWidget* viewport = w.BoardView()->viewport();
    w.BoardView()->RenderPending();
    QApplication::processEvents();
    double maxGap = 0;
    for (auto _ : st) {
        bench::TRepaintClock clock(viewport);
        qint64 start = -1, end = -1;
        int shown = 0;
        // From the save dialog's answer to the dialog coming back.
        w.DialogHook = [&](QDialog&) {
            if (shown++ == 0)
                return true;
            end = clock.Now();
            return false;
        };
        w.FileDialogHook = [&](const QString&, const QString&, const QString&, bool) {
            QFile::remove(out);
            start = clock.Now();
            return out;
        };
        w.Action(QStringLiteral("GerberFormat1"))->trigger();
        clock.Stop();
        maxGap = std::max(maxGap, clock.LongestGapMs(start, end));
    }
    st.counters["bytes"] = double(QFileInfo(out).size());
    st.counters["max_gap_ms"] = maxGap;
}

// Cancelling the Gerber export of copper 1 with its ground plane: the busy
// window's Cancel is clicked delay ms after it shows, while the plane is
// being plotted; wait_ms is the time from the click to the export dialog
// coming back.
void GerberCancelFromWindow(benchmark::State& st)
{
    TProject p;
    const auto ew = bench::OpenLargeBoard(p, true, QSize(1280, 900), st);
    if (!ew)
        return;
    TForm1& w = *ew->Window;
    w.BusyWindowDelayMs = 0;
    const QString out = ew->Dir.filePath(QStringLiteral("c1.gbr"));
    w.BoardView()->RenderPending();
    QApplication::processEvents();
    QElapsedTimer clock;
    double worst = 0, total = 0, cancelled = 0, written = 0;
    for (auto _ : st) {
        qint64 clicked = -1, back = -1;
        int shown = 0;
        w.DialogHook = [&](QDialog&) {
            if (shown++ == 0)
                return true;
            back = clock.nsecsElapsed();
            return false;
        };
        w.FileDialogHook = [&](const QString&, const QString&, const QString&, bool) {
            QFile::remove(out);
            return out;
        };
        w.ProgressHook = [&](QDialog& d) {
            QTimer::singleShot(int(st.range(0)), &d, [&clicked, &clock, &d] {
                if (auto* cancel = d.findChild<QPushButton*>()) {
                    clicked = clock.nsecsElapsed();
                    cancel->click();
                }
            });
        };
        clock.start();
        w.Action(QStringLiteral("GerberFormat1"))->trigger();
        // Only runs cancelled before the export was through count.
        if (QFile::exists(out)) {
            written += 1;
        } else if (clicked >= 0 && back >= 0) {
            const double waited = double(back - clicked) / 1e6;
            worst = std::max(worst, waited);
            total += waited;
            cancelled += 1;
        }
    }
    st.counters["cancelled"] = cancelled;
    st.counters["wait_ms"] = cancelled > 0 ? total / cancelled : -1;
    st.counters["worst_wait_ms"] = worst;
    st.counters["files_written"] = written;
}

} // namespace

BENCHMARK(GerberCancelFromWindow)->Arg(15)->Arg(30)->Arg(45)->ArgName("delay")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(GerberFromWindow)->Arg(1)->Arg(0)->ArgName("plane")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(IsolationRepaintGap)->Arg(1)->Arg(0)->ArgName("plane")->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    bench::BenchApp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
