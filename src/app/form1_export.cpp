// Manufacturing output from the window: the Gerber export with its dialog
// loop, the Excellon export, the drill list and the solder-mask reset. The
// files are made by the same engine calls as corvenna-cli, so the window and
// the command line write the same bytes for the same choices.

#include "app/form1.h"

#include "app/board_copy.h"
#include "app/bohrinfo_dlg.h"
#include "app/gerber_dlg.h"
#include "app/language.h"
#include "app/loch_dlg.h"
#include "app/texts.h"
#include "app/texts_export.h"
#include "model/save_file.h"
#include "model/undo.h"
#include "output/excellon.h"
#include "output/gerber_export.h"
#include "view/legacy_text.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace corvenna {

namespace {

QString ExistingDir(const QString& dir) { return QFileInfo(dir).isDir() ? dir : QString(); }

} // namespace

void TForm1::BuildExportCommands()
{
    const std::pair<const char*, void (TForm1::*)()> commands[] = {
        {"GerberFormat1", &TForm1::GerberCommand},
        {"BohrDatenExcellon1", &TForm1::DrillCommand},
        {"BohrungenAuflisten1", &TForm1::DrillListCommand},
        {"LS_Reset", &TForm1::ResetSolderMaskCommand},
    };
    for (const auto& [name, command] : commands) {
        QAction* a = Action(QLatin1String(name));
        a->setProperty("later", false);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, command = command] { (this->*command)(); });
    }
    GerberDlg_ = new TGerberDlg(this);
    GerberDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
    LochDlg_ = new TLochDlg(this);
    LochDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
    BuildIsolationCommands();
}

QString TForm1::ChooseExportFile(const QString& title, const QString& dir, const QString& name,
                                 const QString& filter, const QString& extension)
{
    const QString start = ExistingDir(dir);
    QString proposal = start.isEmpty() ? name : QDir(start).filePath(name);
    for (;;) {
        QString path = FileDialogHook ? FileDialogHook(title, proposal, filter, true)
                                      : QFileDialog::getSaveFileName(this, title, proposal, filter, nullptr,
                                                                     QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty())
            return {};
        if (QFileInfo(path).suffix().isEmpty() && !QFileInfo::exists(path))
            path += QLatin1Char('.') + extension;
        // Asked here rather than by the file dialog, so that the question
        // also covers the extension added above. A device is written into,
        // not replaced.
        if (!QFileInfo(path).isFile() ||
            Message(Tr(tx::OverwriteQuestion).arg(QFileInfo(path).fileName()), TMsgIcon::Question,
                    QMessageBox::Yes | QMessageBox::No, title) == QMessageBox::Yes)
            return path;
        proposal = path;
    }
}

bool TForm1::WriteExportFile(const QString& path, const std::string& bytes, const QString& caption,
                             const QString& failure)
{
    QString error;
    if (SaveBytes(path, bytes, &error))
        return true;
    Message(failure.isEmpty() ? Tr(tx::CannotWriteExport).arg(QDir::toNativeSeparators(path), error) : failure,
            TMsgIcon::Error, QMessageBox::Ok, caption);
    return false;
}

// ---------------------------------------------------------------- Gerber

void TForm1::GerberCommand()
{
    if (!Project.HasBoard())
        return;
    OfferFontTextConversion(CountLegacyFontTexts(Project), true);
    // The dialog comes back after every file, with its settings, until it is closed.
    for (;;) {
        GerberDlg_->Prepare(Colours, ShowMil);
        if (!RunDialog(*GerberDlg_))
            return;
        const TGerberOptions o = GerberDlg_->Options(Sprache());
        const QString path = ChooseExportFile(Tr(tx::GerberSaveTitle), CurDirGerber,
                                              QString::fromStdString(GerberFileName(o.Layer, o.Sprache)),
                                              Tr(tx::GerberFilter), QStringLiteral("GBR"));
        if (path.isEmpty())
            continue;
        // A board with a ground plane takes a while: the file is made and
        // written off the window's thread, from a copy, since the export
        // grows the objects for their clearances while it runs.
        const TBoardSettings board = Project.View;
        ObjektList& source = Project.Objects();
        std::string bytes, refused;
        bool plotted = false;
        const bool finished = RunOffThread(Tr(tx::TGerberDlg), [&](const std::atomic<bool>& cancel) {
            ObjektList copy;
            if (CopyBoardObjects(source, copy, cancel))
                plotted = PlotteGerberfile(board, copy, o, QString(), &bytes, &cancel, &refused);
        });
        if (finished && !refused.empty()) {
            Message(Tr(tx::GerberRefused).arg(QString::fromStdString(refused)), TMsgIcon::Error, QMessageBox::Ok,
                    Tr(tx::GerberCaption));
            continue;
        }
        // Written only once the work is through: a cancelled export leaves no file.
        const bool written = finished && plotted && SaveBytes(path, bytes);
        if (written) {
            Message(Tr(tx::GerberOk), TMsgIcon::Information, QMessageBox::Ok, Tr(tx::GerberCaption));
            CurDirGerber = QFileInfo(path).absolutePath();
        } else if (finished) {
            Message(Tr(tx::GerberFailed), TMsgIcon::Error, QMessageBox::Ok, Tr(tx::GerberCaption));
        }
    }
}

bool TForm1::RunOffThread(const QString& title, const std::function<void(const std::atomic<bool>& cancel)>& work)
{
    std::atomic<bool> cancel{false};
    std::unique_ptr<QThread> worker(QThread::create([&work, &cancel] { work(cancel); }));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A moment without input and without a window: most work ends in it.
    if (BusyWindowDelayMs > 0) {
        QEventLoop wait;
        connect(worker.get(), &QThread::finished, &wait, &QEventLoop::quit);
        QTimer::singleShot(BusyWindowDelayMs, &wait, &QEventLoop::quit);
        worker->start();
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        worker->start();
    }
    if (!worker->isFinished() || BusyWindowDelayMs <= 0) {
        QProgressDialog dlg(title, Tr(tx::AmpCancel), 0, 0, this);
        dlg.setObjectName(QStringLiteral("TExportProgress"));
        dlg.setWindowTitle(title);
        dlg.setAccessibleName(title);
        dlg.setWindowModality(Qt::WindowModal);
        dlg.setMinimumDuration(0);
        dlg.setAutoClose(false);
        dlg.setAutoReset(false);
        connect(worker.get(), &QThread::finished, &dlg, &QDialog::accept);
        connect(&dlg, &QProgressDialog::canceled, &dlg, [&cancel] { cancel = true; });
        QTimer::singleShot(0, &dlg, [this, &dlg] {
            if (ProgressHook)
                ProgressHook(dlg);
        });
        // Work that ended before the connection above still closes the
        // window, after the hook has seen it.
        if (worker->isFinished())
            QTimer::singleShot(0, &dlg, &QDialog::accept);
        dlg.exec();
    }
    worker->wait();
    QApplication::restoreOverrideCursor();
    return !cancel.load();
}

void TForm1::ResetSolderMaskCommand()
{
    if (!Project.HasBoard() ||
        Message(Tr(tx::LsResetQuestion), TMsgIcon::Question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    ObjektList& list = Project.Objects();
    const bool changes = std::any_of(list.begin(), list.end(), [](const ObjektPtr& o) {
        return o->SolderMask != ((o->Kind == KindPad || o->Kind == KindSmdPad) && IsCopperLayer(o->Layer) ? 1 : 0);
    });
    if (changes) {
        TakeSnapshot(Project);
        ResetSolderMask(list);
        RepaintBoard();
        RefreshCommands();
    }
    Message(Tr(tx::LsResetDone), TMsgIcon::Information);
}

// ---------------------------------------------------------------- drill data

void TForm1::DrillCommand()
{
    if (!Project.HasBoard())
        return;
    if (!RunDialog(*LochDlg_))
        return;
    const TDrillOptions o = LochDlg_->Options();
    const std::string bytes = ExcellonText(Project.View, Project.Objects(), o);
    // A file that could not be written is reported and the save dialog comes back.
    for (;;) {
        const QString path = ChooseExportFile(Tr(tx::DrillSaveTitle), CurDirGerber, QString(),
                                              Tr(tx::DrillFilter), QStringLiteral("DRL"));
        if (path.isEmpty())
            return;
        if (WriteExportFile(path, bytes, Tr(tx::DrillCaption))) {
            CurDirGerber = QFileInfo(path).absolutePath();
            return;
        }
    }
}

void TForm1::DrillListCommand()
{
    if (!Project.HasBoard())
        return;
    TBohrInfoDlg dlg(Project.Objects(), ShowMil, this);
    dlg.Notify = [this](const QString& text) { Message(text, TMsgIcon::Information); };
    RunDialog(dlg);
}

} // namespace corvenna
