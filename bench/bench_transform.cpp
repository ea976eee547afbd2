// Turning and mirroring 10 000 selected objects of the large synthetic board
// in the editor window: the whole command as the menu runs it (selection
// centre, the check that the turn keeps the selection on the board, undo
// snapshot of the board, the change, invalidation before and after, command
// refresh with the properties panel), and separately the repaint that follows.

#include "app/board_view_widget.h"
#include "app/form1.h"
#include "editor_window.h"
#include "edit/transform_selection.h"
#include "model/bounds.h"
#include "model/undo.h"
#include "synthetic_board.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

using namespace corvenna;

namespace {

constexpr size_t Selected = 10000;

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

// Selects the 10 000 objects nearest to the board's middle (a square block,
// which stays on the board whichever way it turns).
void SelectMiddleBlock(TForm1& w)
{
    ObjektList& list = w.Project.Objects();
    const double cx = w.Project.View.BoardWidth / 2.0, cy = -w.Project.View.BoardHeight / 2.0;
    std::vector<std::pair<double, size_t>> byDistance;
    for (size_t i = 0; i < list.size(); ++i) {
        list[i]->Selected = 0;
        const TRect b = ObjectBounds(*list[i]);
        const double d = std::max(std::abs((b.Left + b.Right) / 2.0 - cx), std::abs((b.Top + b.Bottom) / 2.0 - cy));
        byDistance.emplace_back(d, i);
    }
    std::nth_element(byDistance.begin(), byDistance.begin() + Selected, byDistance.end());
    for (size_t k = 0; k < Selected; ++k)
        list[byDistance[k].second]->Selected = 1;
    w.UpdateCommandStates();
}

enum class TCommand { Rotate45, Rotate90, MirrorH, MirrorV };

void RunCommand(benchmark::State& state, TCommand command, bool repaint)
{
    bench::TEditorWindow e(Board(), QSize(1480, 1000));
    if (!e.Ok)
        return state.SkipWithError("write failed");
    TForm1& w = *e.Window;
    // The snapshots of a 50 000-object board cost memory: a short history keeps
    // the benchmark small, and from the third command on each snapshot also
    // frees the oldest, as a long editing session does.
    w.Project.UndoDepth = 2;
    w.Settings.RotWinkel = command == TCommand::Rotate90 ? 90 : 45;
    SelectMiddleBlock(w);
    w.BoardView()->RenderPending();
    QApplication::processEvents();
    const size_t undoBefore = w.Project.Current().UndoList.size();
    for (auto _ : state) {
        switch (command) {
        case TCommand::Rotate45:
        case TCommand::Rotate90: w.RotateCommand(); break;
        case TCommand::MirrorH: w.MirrorCommand(true); break;
        case TCommand::MirrorV: w.MirrorCommand(false); break;
        }
        if (repaint)
            w.BoardView()->RenderPending();
    }
    if (w.Project.Current().UndoList.size() == undoBefore)
        state.SkipWithError("the command did nothing");
    state.counters["objects"] = double(w.Project.Objects().size());
    state.counters["selected"] = double(Selected);
}

void BM_Rotate45Of10k(benchmark::State& s) { RunCommand(s, TCommand::Rotate45, false); }
void BM_Rotate90Of10k(benchmark::State& s) { RunCommand(s, TCommand::Rotate90, false); }
void BM_MirrorHOf10k(benchmark::State& s) { RunCommand(s, TCommand::MirrorH, false); }
void BM_MirrorVOf10k(benchmark::State& s) { RunCommand(s, TCommand::MirrorV, false); }
void BM_Rotate45Of10kWithRepaint(benchmark::State& s) { RunCommand(s, TCommand::Rotate45, true); }

// The parts of the command that do not depend on the window: the selection
// centre with the on-board check, and the undo snapshot of the whole board.
void BM_CentreAndBoardCheckOf10k(benchmark::State& state)
{
    bench::TEditorWindow e(Board(), QSize(1480, 1000));
    if (!e.Ok)
        return state.SkipWithError("write failed");
    SelectMiddleBlock(*e.Window);
    const ObjektList& list = e.Window->Project.Objects();
    for (auto _ : state) {
        const TPunkt c = BoxCentre(*SelectionBox(list));
        benchmark::DoNotOptimize(RotatedSelectionBox(list, 45, c));
    }
}

void BM_SnapshotOfLargeBoard(benchmark::State& state)
{
    TProject& p = Board();
    p.UndoDepth = 2;
    for (auto _ : state)
        TakeSnapshot(p);
    p.Current().UndoList.clear();
    p.Modified = false;
}

BENCHMARK(BM_CentreAndBoardCheckOf10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotOfLargeBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate45Of10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate90Of10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorHOf10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MirrorVOf10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rotate45Of10kWithRepaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
