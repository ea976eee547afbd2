// Routing in the editor window on the 50 000-object board with the ground
// plane on: one rubberband across a quarter of the board, picked and routed
// with the mouse in the autoroute tool. The search runs beside the window;
// the figure that matters besides the time is the longest stretch the
// window's event loop was kept from running (repaints, the cancel button).

#include "editor_window.h"
#include "synthetic_board.h"

#include "app/board_view_widget.h"
#include "check/rubberbands.h"
#include "edit/tool.h"

#include <QElapsedTimer>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace corvenna;

namespace {

void BM_RouteInWindow50kWithPlane(benchmark::State& state)
{
    TProject p;
    bench::TSyntheticOptions o;
    o.Objects = bench::LargeBoard;
    o.GroundPlane = true;
    bench::MakeSyntheticProject(p, o);
    ObjektList& list = p.Objects();
    // Only the measured rubberband, so that the pointer picks it alone: from a
    // via near the top left to one a quarter of the board away.
    for (auto& ob : list)
        ob->Connections.clear();
    auto via = [&](float x, float y) {
        size_t best = 0;
        double d = 1e18;
        for (size_t i = 0; i < list.size(); ++i) {
            const TObjekt& v = *list[i];
            if (v.Kind != KindPad || !v.Plated)
                continue;
            const double e = (v.X - x) * (v.X - x) + (v.Y - y) * (v.Y - y);
            if (e < d) {
                d = e;
                best = i;
            }
        }
        return best;
    };
    const int32_t w = p.View.BoardWidth, h = p.View.BoardHeight;
    const size_t a = via(float(w) * 0.2f, -float(h) * 0.2f);
    const size_t b = via(float(w) * 0.3f, -float(h) * 0.2f);
    AddRubberband(*list[a], *list[b]);
    p.View.ActiveLayer = LayerC1;

    bench::TEditorWindow e(p, QSize(1480, 1000));
    if (!e.Ok)
        return state.SkipWithError("write failed");
    TForm1& win = *e.Window;
    win.SelectToolButton(tmAutoRoute);
    QWidget* vp = win.BoardView()->viewport();
    const ObjektList& shown = win.Project.Objects();
    const QTransform toClient = win.BoardView()->View.BoardToClient();
    const TPunkt pa = ConnectionPoint(*shown[a]), pb = ConnectionPoint(*shown[b]);
    const QPoint mid = toClient.map(QPointF((pa.X + pb.X) / 2, (pa.Y + pb.Y) / 2)).toPoint();
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent ev(type, QPointF(mid), QPointF(vp->mapToGlobal(mid)), button, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &ev);
    };
    double longest = 0, routed = 0, searching = 0, press = 0;
    vp->repaint();
    QApplication::processEvents();
    for (auto _ : state) {
        send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
        vp->repaint();
        QElapsedTimer total, gap;
        total.start();
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        // Starting the search (a copy of the board for the search thread).
        press = std::max(press, double(total.nsecsElapsed()) / 1e6);
        gap.start();
        while (win.Routing()) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            vp->repaint();
            longest = std::max(longest, double(gap.nsecsElapsed()) / 1e6);
            gap.restart();
        }
        searching = double(total.nsecsElapsed()) / 1e6;
        routed = shown.size() > bench::LargeBoard ? 1 : 0;
        // Back to the rubberband for the next round.
        state.PauseTiming();
        if (routed > 0) {
            win.UndoCommand();
            QApplication::processEvents();
        }
        state.ResumeTiming();
    }
    state.counters["routed"] = routed;
    state.counters["start_ms"] = press;
    state.counters["search_ms"] = searching;
    state.counters["longest_gap_ms"] = longest;
    win.Project.Modified = false;
}
BENCHMARK(BM_RouteInWindow50kWithPlane)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
