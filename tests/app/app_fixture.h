#pragma once
// Starting the real main window offscreen, with its settings in a temporary
// folder, and a small layout whose drawing the tests know pixel by pixel.

#include "app/board_view_widget.h"
#include "app/form1.h"
#include "model/ini_file.h"
#include "model/groups.h"
#include "model/layout_file.h"
#include "model/project.h"
#include "view/stroke_font.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace corvenna::testing {

inline QApplication& App()
{
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
        auto* a = new QApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("CorvennaTest"));
        return a;
    }();
    return *app;
}

struct TMessageLog {
    QString Caption;
    QString Text;
    TMsgIcon Icon;
};

// The board's objects as the layout file stores them, the selection left out.
inline std::vector<uint8_t> BoardBytes(TForm1& w)
{
    TProject p;
    auto b = std::make_unique<TBoard>();
    CopyObjektList(w.Project.Objects(), b->Record.Objects);
    for (auto& o : b->Record.Objects)
        o->Selected = 0;
    p.Boards.push_back(std::move(b));
    p.CurrentBoard = 0;
    return EncodeLayout(p);
}

// The test layout, described at its definition below.
inline void WriteFixture(const QString& path);

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        ASSERT_TRUE(Dir.isValid());
    }

    QString Path(const QString& name) const { return QDir(Dir.path()).filePath(name); }

    // A window of a known size unless the test wrote its own settings.
    void WriteWindowSettings(int w = 1000, int h = 720)
    {
        TIniFile ini(Path("CORVENNA50.INI"));
        ini.setValue("Window/WindowMax", 0);
        ini.setValue("Window/WindowX", 20);
        ini.setValue("Window/WindowY", 20);
        ini.setValue("Window/WindowW", w);
        ini.setValue("Window/WindowH", h);
    }

    void WriteLanguage(int lang)
    {
        QFile f(Path("SPRACHE.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[Sprache]\r\nSprache=") + QByteArray::number(lang) + "\r\n");
    }

    // Starts the window; messages are logged and answered with Answer.
    TForm1& Start(QStringList args = {})
    {
        TStartOptions o;
        o.ProgramDir = Dir.path();
        o.SettingsDir = Dir.path();
        o.Arguments = args;
        o.ShowSplash = false;
        Window = std::make_unique<TForm1>(o);
        Hook(*Window);
        Window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QApplication::processEvents();
        return *Window;
    }

    void Hook(TForm1& w)
    {
        w.MessageHook = [this](const QString& caption, const QString& text, TMsgIcon icon,
                               QMessageBox::StandardButtons) {
            Messages.push_back({caption, text, icon});
            return Answer;
        };
        w.FileDialogHook = [this](const QString&, const QString&, const QString&, bool) { return NextFile; };
    }

    // Closes the window the way the user does; true when it closed.
    bool CloseWindow()
    {
        const bool closed = Window->close();
        QApplication::processEvents();
        if (closed)
            Window.reset();
        return closed;
    }

    // Starts the window at the known size and opens the fixture layout
    // (WriteFixture) through the Open command, as the user does.
    TForm1& OpenFixture()
    {
        WriteWindowSettings();
        const QString file = Path("fixture.lay");
        WriteFixture(file);
        TForm1& w = Start();
        NextFile = file;
        Trigger("ffnen1");
        EXPECT_TRUE(Messages.empty());
        return w;
    }

    // The fixture for pointer gestures: 10 pixels per mm on a 1.27 mm grid,
    // scrolled to the origin, nothing selected; the window reads the modifier
    // keys from Keys.
    TForm1& OpenForGestures()
    {
        TForm1& w = OpenFixture();
        w.SetGridPitch(127);
        w.SetZoom(0.1);
        w.BoardView()->View.ScrollX = 0;
        w.BoardView()->View.ScrollY = 0;
        w.BoardView()->SyncScrollBars();
        DeselectAll(w.Project.Objects());
        w.KeyboardModifiersHook = [this] { return Keys; };
        return w;
    }
    Qt::KeyboardModifiers Keys = Qt::NoModifier;

    void Trigger(const char* action)
    {
        QAction* a = Window->Action(QLatin1String(action));
        ASSERT_NE(a, nullptr) << action;
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
        QApplication::processEvents();
    }

    // What the board view shows now.
    QImage Screen()
    {
        TBoardView* v = Window->BoardView();
        v->viewport()->repaint();
        return v->viewport()->grab().toImage();
    }

    // The client pixel of a board point.
    QPoint ClientOf(double x, double y) const
    {
        return Window->BoardView()->View.BoardToClient().map(QPointF(x, y)).toPoint();
    }

    QTemporaryDir Dir;
    std::unique_ptr<TForm1> Window;
    std::vector<TMessageLog> Messages;
    QMessageBox::StandardButton Answer = QMessageBox::Ok;
    QString NextFile;
};

// A two-board layout. Board "Alpha" (40 x 30 mm) holds, far apart from each other:
//  - a plated round pad (via) at (1000, -1000), outer radius 100, drill 30
//  - a round pad on C1 at (2000, -1000), outer radius 120, drill 40
//  - a selected track on C2 from (500, -2000) to (3500, -2000), 100 wide
//  - an SMD pad on C1 centred at (3000, -1000), 200 x 100
// Board "Beta" (20 x 20 mm) holds one track on S1.
inline void WriteFixture(const QString& path)
{
    TProject p;
    p.NewBoard("Alpha");
    p.View.BoardWidth = 4000;
    p.View.BoardHeight = 3000;
    ObjektList& a = p.Objects();
    auto via = InitPad({1000, -1000}, LayerC2, ShapeRound, 30, 100);
    via->Plated = 1;
    a.push_back(std::move(via));
    a.push_back(InitPad({2000, -1000}, LayerC1, ShapeRound, 40, 120));
    auto track = InitTrack(100, LayerC2);
    AddPoint(*track, {500, -2000});
    AddPoint(*track, {3500, -2000});
    track->Selected = 1;
    a.push_back(std::move(track));
    a.push_back(InitSmdPad({3000, -1000}, 200, LayerC1, 100));
    p.NewBoard("Beta");
    p.View.BoardWidth = 2000;
    p.View.BoardHeight = 2000;
    p.View.ActiveLayer = LayerS1;
    auto t2 = InitTrack(50, LayerS1);
    AddPoint(*t2, {200, -200});
    AddPoint(*t2, {1800, -1800});
    p.Objects().push_back(std::move(t2));
    p.SwitchBoard(0);
    ASSERT_TRUE(WriteLayout(p, path, {}).Ok);
}

} // namespace corvenna::testing
