// The macro library: reading the folder tree of a library of some 60 to 100
// macros in folders (the starter library when it was built, otherwise one
// generated here) and filling the panel's tree with it, as start-up does.

#include "app/macro_panel.h"
#include "editor_window.h"
#include "edit/macro_library.h"
#include "model/macro_file.h"

#include <benchmark/benchmark.h>

#include <QDirIterator>

namespace corvenna::bench {
namespace {

int CountMacros(const QString& root)
{
    int n = 0;
    for (QDirIterator it(root, {QStringLiteral("*.lmk")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();
         it.next())
        ++n;
    return n;
}

// A dual-row footprint of pins pads at 2.54 mm with a print outline.
ObjektList Footprint(int pins)
{
    ObjektList l;
    for (int i = 0; i < pins; ++i) {
        const float x = float((i % (pins / 2)) * 254);
        const float y = i < pins / 2 ? 0.0f : -762.0f;
        l.push_back(InitPad(TPunkt{x, y}, LayerC1, i == 0 ? ShapeSquare : ShapeRound, 40, 80));
    }
    l.push_back(InitTrack(20, LayerS1));
    for (TPunkt p : {TPunkt{-150, 150}, TPunkt{float(pins / 2 * 254), 150}, TPunkt{float(pins / 2 * 254), -912},
                     TPunkt{-150, -912}, TPunkt{-150, 150}})
        AddPoint(*l.back(), p);
    return l;
}

// The library the benchmarks read: the built starter library, or 90 macros
// in nine folders written into dir.
QString Library(const QTemporaryDir& dir)
{
    const QString starter = QStringLiteral(CORVENNA_BUILD_DIR "/share/corvenna/macros");
    if (CountMacros(starter) >= 60)
        return starter;
    const QString root = dir.filePath(QStringLiteral("library"));
    for (int f = 0; f < 9; ++f) {
        const QString folder = QDir(root).filePath(QStringLiteral("Family %1").arg(f));
        QDir().mkpath(folder);
        for (int k = 0; k < 10; ++k) {
            const int pins = 4 + 2 * k;
            WriteMacro(QDir(folder).filePath(QStringLiteral("PART%1-%2.lmk").arg(f).arg(pins)), "generated",
                       Footprint(pins), "");
        }
    }
    return root;
}

void BM_ScanMacroFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString root = Library(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(ScanMacroFolder(root));
    state.counters["macros"] = CountMacros(root);
}
BENCHMARK(BM_ScanMacroFolder)->Unit(benchmark::kMillisecond);

void BM_FillMacroTree(benchmark::State& state)
{
    TProject p;
    p.NewProject();
    TEditorWindow w(p, QSize(1200, 800));
    if (!w.Ok) {
        state.SkipWithError("the board could not be written");
        return;
    }
    const QString root = Library(w.Dir);
    TMakroPanel* panel = w.Window->MakroPanel();
    for (auto _ : state)
        panel->FillMacroTree(root);
    state.counters["macros"] = CountMacros(root);
    state.counters["nodes"] = double(panel->Tree()->topLevelItemCount());
}
BENCHMARK(BM_FillMacroTree)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvenna::bench

BENCHMARK_MAIN();
