#pragma once
// The real editor window for the window benchmarks: the application object,
// and a window opened on a board the way a user opens it (layout file on the
// command line), at a known size with the whole board in view.

#include "app/form1.h"
#include "synthetic_board.h"
#include "model/layout_file.h"
#include "model/project.h"

#include <QApplication>
#include <QSize>
#include <QTemporaryDir>

#include <memory>

#include <benchmark/benchmark.h>

namespace corvenna::bench {

inline QApplication& BenchApp()
{
    static int argc = 1;
    static char name[] = "corvenna-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Start options with their settings in dir and dir/board.lay on the command line.
inline TStartOptions BenchStartOptions(const QTemporaryDir& dir)
{
    TStartOptions o;
    o.ProgramDir = dir.path();
    o.SettingsDir = dir.path();
    o.ShowSplash = false;
    o.Arguments = {dir.filePath("board.lay")};
    return o;
}

// Writes the project to a temporary layout and opens the editor on it.
// Ok is false when the file could not be written (no window then).
struct TEditorWindow {
    TEditorWindow(TProject& project, QSize size)
    {
        BenchApp();
        Ok = WriteLayout(project, Dir.filePath("board.lay")).Ok;
        if (!Ok)
            return;
        Window = std::make_unique<TForm1>(BenchStartOptions(Dir));
        Window->MessageHook = [](const QString&, const QString&, TMsgIcon, QMessageBox::StandardButtons) {
            return QMessageBox::No;
        };
        Window->showNormal();
        Window->resize(size);
        QApplication::processEvents();
        Window->ZoomToBoard();
    }
    // The benchmarks change the board; closing must not ask to save it.
    ~TEditorWindow()
    {
        if (Window)
            Window->Project.Modified = false;
    }

    QTemporaryDir Dir;
    bool Ok = false;
    std::unique_ptr<TForm1> Window;
};

// The 50 000-object board, with or without its ground plane, in the editor
// window; null (and the benchmark skipped) when it could not be opened.
inline std::unique_ptr<TEditorWindow> OpenLargeBoard(TProject& project, bool plane, QSize size,
                                                     benchmark::State& state)
{
    TSyntheticOptions o;
    o.Objects = LargeBoard;
    o.GroundPlane = plane;
    MakeSyntheticProject(project, o);
    auto ed = std::make_unique<TEditorWindow>(project, size);
    if (!ed->Ok) {
        state.SkipWithError("the board could not be written");
        return nullptr;
    }
    return ed;
}

} // namespace corvenna::bench
