// make-help-shots OUTDIR [LAYOUT]: screenshots for the help pages, taken from
// the real main window offscreen in each interface language:
// OUTDIR/<de|en|fr>/<name>.png, where name is "main" for the window (with
// LAYOUT opened when given) or the object name of a dialog, opened through
// its menu command as a user does, or of a window that stays open beside the
// board (tool windows, the DRC panel), opened by its button. A dialog that a
// build does not have yet is skipped; the help page then shows no picture.

#include "app/form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <functional>
#include <memory>

using namespace corvenna;

namespace {

struct TShot {
    const char* Name;    // the dialog's object name, and the picture's
    const char* Command; // the menu command or button that opens it
};

// Opened through their menu commands (modal dialogs).
constexpr TShot Dialogs[] = {
    {"TAutoSaveDlg", "Autospeichern1"},   {"TPrint_Dlg", "Drucken1"},
    {"ExportDlg", "N1"},                  {"TGerberDlg", "GerberFormat1"},
    {"TLochDlg", "BohrDatenExcellon1"},   {"TUmrissDlg", "UmrissHPGLplt1"},
    {"TProjektInfoDlg", "Projektinfo1"},  {"TOptionsDlg", "Grundeinstellungen1"},
    {"TBTWizardDlg", "BauteilAssistent1"}, {"VorlageDlg", "Vorlage1"},
    {"TLinienText_Dlg", "SB_LineText"},   {"TVielEckDlg", "SB_Vieleck"},
    {"layerinfo", "SB_LayerInfo"},
};

// Opened by a tool button or command and closed again by another (windows
// that stay open beside the board).
struct TWindowShot {
    const char* Name; // the window's object name, and the picture's
    const char* Open;
    const char* Close;
    const char* Main = nullptr; // a picture of the main window meanwhile, when named
};

constexpr TWindowShot Windows[] = {
    {"TAutoRouter", "SB_AutoRoute", "SB_Standard"},
    {"RealAnsichtDlg", "SB_RealAnsicht", "SB_Standard", "photo_main"},
    {"P_DRC", "DRCCheck1", "DRCCheck1"},
};

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool Save(QWidget* w, const QString& file)
{
    QApplication::processEvents();
    return w->grab().save(file);
}

// Triggers the menu command or clicks the button of that name; false when
// the build has neither or it is disabled.
bool Press(TForm1& window, const char* name)
{
    if (QAction* a = window.Action(QLatin1String(name)); a && !a->property("later").toBool() && a->isEnabled()) {
        a->trigger();
        return true;
    }
    if (auto* b = window.findChild<QToolButton*>(QLatin1String(name)); b && b->isEnabled()) {
        b->click();
        return true;
    }
    return false;
}

// Opens a window that stays beside the board, grabs it and closes it.
bool ShootWindow(TForm1& window, const TWindowShot& shot, const QString& dir)
{
    const QString file = QDir(dir).filePath(QLatin1String(shot.Name) + QStringLiteral(".png"));
    if (!Press(window, shot.Open))
        return false;
    // The main window beside it shows the whole board.
    if (shot.Main)
        Press(window, "ZoomPlatine1");
    Wait(100);
    bool saved = false;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(shot.Name) && w->isVisible()) {
            saved = Save(w, file);
            break;
        }
    if (saved && shot.Main)
        saved = Save(&window, QDir(dir).filePath(QLatin1String(shot.Main) + QStringLiteral(".png")));
    Press(window, shot.Close);
    QApplication::processEvents();
    return saved;
}

// Runs command and grabs the modal window it opens, then closes it.
bool ShootDialog(TForm1& window, const TShot& shot, const QString& file)
{
    bool saved = false;
    QPointer<QTimer> poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        saved = Save(modal, file);
        modal->close();
        poll->stop();
    });
    poll->start(50);
    Press(window, shot.Command);
    // A command that opens its window later gets a moment.
    for (int i = 0; i < 10 && poll && poll->isActive(); ++i)
        Wait(50);
    delete poll;
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make-help-shots OUTDIR [LAYOUT]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Never hang a build: whatever is not done in a minute is given up.
    QTimer::singleShot(60000, [] {
        std::fprintf(stderr, "make-help-shots: timed out\n");
        std::_Exit(1);
    });
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString layout = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath() : QString();
    static const char* const codes[] = {"de", "en", "fr"};
    int missing = 0;
    for (int lang = 0; lang < 3; ++lang) {
        QTemporaryDir settings;
        {
            QFile f(QDir(settings.path()).filePath(QStringLiteral("SPRACHE.INI")));
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write(QByteArray("[Sprache]\r\nSprache=") + QByteArray::number(lang) + "\r\n");
            QFile ini(QDir(settings.path()).filePath(QStringLiteral("CORVENNA50.INI")));
            if (!ini.open(QIODevice::WriteOnly))
                return 1;
            ini.write("[Window]\r\nWindowMax=0\r\nWindowX=0\r\nWindowY=0\r\nWindowW=900\r\nWindowH=600\r\n");
        }
        const QString dir = QDir(out).filePath(QLatin1String(codes[lang]));
        if (!QDir().mkpath(dir))
            return 1;
        TStartOptions o;
        o.ProgramDir = settings.path();
        o.SettingsDir = settings.path();
        o.ShowSplash = false;
        if (!layout.isEmpty())
            o.Arguments = {layout};
        auto window = std::make_unique<TForm1>(o);
        window->MessageHook = [](const QString&, const QString&, TMsgIcon, QMessageBox::StandardButtons) {
            return QMessageBox::No;
        };
        window->show();
        Wait(400); // the start-up timer fills the panels
        if (!Save(window.get(), QDir(dir).filePath(QStringLiteral("main.png"))))
            return 1;
        // The windows first: a tool whose dialog is cancelled below falls
        // back to the Standard tool a moment later, which closes them.
        for (const TWindowShot& shot : Windows)
            if (!ShootWindow(*window, shot, dir))
                ++missing;
        for (const TShot& shot : Dialogs)
            if (!ShootDialog(*window, shot, QDir(dir).filePath(QLatin1String(shot.Name) + QStringLiteral(".png"))))
                ++missing;
        window->Project.Modified = false;
        window->close();
    }
    std::printf("make-help-shots: %d of %d windows not available\n", missing / 3,
                int(std::size(Dialogs) + std::size(Windows)));
    return 0;
}
