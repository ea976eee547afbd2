// File commands: new project, open, save, save as, append boards, recent
// files, autosave; the save question and the window caption.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/dialogs_dlg.h"
#include "app/language.h"
#include "app/texts.h"
#include "app/ui_text.h"
#include "model/layout_file.h"
#include "model/undo.h"
#include "view/legacy_text.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace corvenna {

namespace {

// The current directory of a file dialog when it exists, else nothing.
QString ExistingDir(const QString& dir) { return QFileInfo(dir).isDir() ? dir : QString(); }

// Shows the wait cursor for the lifetime of the object and restores it when the scope ends, on
// every exit path.
class TWaitCursor {
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

void TForm1::UpdateCaption()
{
    QString caption = Tr(tx::AppTitle);
    if (!Project.FileName.isEmpty())
        caption += QStringLiteral(" - [") + Project.FileName + QLatin1Char(']');
    setWindowTitle(caption);
}

// Returns true when the caller may go on: nothing to save, No, or Yes with a successful save.
// Cancel, a closed box (NoButton) or a failed or abandoned save return false.
bool TForm1::AskSaveQuestion()
{
    if (!Project.NeedsSaveQuestion())
        return true;
    const auto answer = Message(Tr(tx::SaveQuestion), TMsgIcon::Question,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel || answer == QMessageBox::NoButton)
        return false;
    if (answer == QMessageBox::Yes)
        return SaveCommand();
    return true;
}

// The outlines are deleted only after the question is passed, so a cancelled question leaves the
// project untouched.
bool TForm1::ClearProject()
{
    if (!AskSaveQuestion())
        return false;
    DeleteOutlines();
    Project.ClearProject();
    return true;
}

void TForm1::NewProjectCommand()
{
    if (!ClearProject())
        return;
    Project.FileName.clear();
    UpdateCaption();
    // Painting is held off while the first board is built; Modified is cleared after it, so the
    // new project starts unmodified.
    BoardView_->PaintSuspended = true;
    Project.NewBoard(FromUi(Tr(tx::BoardN).arg(1)));
    BoardView_->PaintSuspended = false;
    Project.Modified = false;
    RebuildTabs();
    RepaintBoard();
}

void TForm1::OpenCommand()
{
    const QString path =
        ChooseFile(Tr(tx::OpenTitle), ExistingDir(CurDirLayout), Tr(tx::LayoutFilterOpen), false);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        Message(Tr(tx::FileNotFoundOpen), TMsgIcon::Warning, QMessageBox::Ok, Tr(tx::OpenCaption));
        return;
    }
    OpenLayout(path, false);
}

void TForm1::AppendBoardsCommand()
{
    const QString path =
        ChooseFile(Tr(tx::AppendTitle), ExistingDir(CurDirLayout), Tr(tx::LayoutFilterOpen), false);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        Message(Tr(tx::FileNotFoundOpen), TMsgIcon::Warning, QMessageBox::Ok, Tr(tx::OpenCaption));
        return;
    }
    OpenLayout(path, true);
}

void TForm1::OpenRecentCommand(int index)
{
    // Only the four history entries 0 to 3 exist.
    if (index < 0 || index > 3)
        return;
    const QString path = Settings.History[size_t(index)];
    if (!QFileInfo(path).isFile()) {
        Message(Tr(tx::FileNotFoundRecent), TMsgIcon::Warning, QMessageBox::Ok, Tr(tx::OpenCaption));
        return;
    }
    OpenLayout(path, false);
}

bool TForm1::OpenLayout(const QString& path, bool append)
{
    const QString name = QFileInfo(path).fileName();
    if (!IsLayoutFile(path)) {
        Message(Tr(tx::NotALayout).arg(name), TMsgIcon::Error, QMessageBox::Ok, Tr(tx::OpenCaption));
        return false;
    }
    // The save question comes first; the project is replaced only once the
    // whole file has been read, so a damaged file leaves it as it was.
    if (!append && !AskSaveQuestion())
        return false;
    // The copy is compared after the read so the settings file is written only when the reader
    // changed the recent-file list.
    const auto history = Settings.History;
    TLayoutReadResult res;
    {
        TWaitCursor wait;
        Loading_ = true;
        BoardView_->PaintSuspended = true;
        TLayoutReadOptions options;
        options.Append = append;
        options.History = &Settings.History;
        res = ReadLayout(Project, path, options);
        BoardView_->PaintSuspended = false;
        Loading_ = false;
    }
    if (!res.Ok) {
        Message(Tr(tx::CannotRead).arg(name, QString::fromStdString(res.Reason)), TMsgIcon::Error, QMessageBox::Ok,
                Tr(tx::OpenCaption));
        // Painting was suspended during the read, so the board is repainted even on failure.
        RepaintBoard();
        return false;
    }
    if (history != Settings.History)
        WriteHistory(*Ini_, Settings);
    // Appending boards leaves the directory of the open dialog unchanged.
    if (!append)
        CurDirLayout = QFileInfo(path).absolutePath();
    for (const auto& hook : LayoutOpenedHooks)
        hook();
    UpdateCaption();
    RebuildTabs();
    PlaceOriginMarker();
    RefreshOverview();
    RepaintBoard();
    RefreshCommands();

    // A freshly read project takes no undo snapshot for the conversion.
    OfferFontTextConversion(res.LegacyFontTexts, false);
    if (res.OldVersionWarning)
        Message(Tr(tx::OldVersion), TMsgIcon::Warning);
    return true;
}

void TForm1::OfferFontTextConversion(int count, bool undoable)
{
    if (count <= 0 ||
        Message(Tr(tx::FontTextQuestion).arg(count), TMsgIcon::Question, QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
        return;
    if (undoable)
        TakeSnapshot(Project);
    // Without a screen the conversion uses 96 dots per inch.
    const double dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    ConvertLegacyFontTexts(Project, dpi);
    Message(Tr(tx::FontTextConverted), TMsgIcon::Information);
    Project.Modified = true;
    RepaintBoard();
    RefreshCommands();
}

bool TForm1::WriteLayoutTo(const QString& path)
{
    const auto history = Settings.History;
    TLayoutWriteOptions options;
    options.History = &Settings.History;
    const TLayoutWriteResult res = WriteLayout(Project, path, options);
    if (!res.Ok) {
        // An empty reason gives a plain message; otherwise the reason is shown as an error.
        if (res.Reason.empty())
            Message(Tr(tx::CannotWrite).arg(path), TMsgIcon::Information);
        else
            Message(Tr(tx::CannotWriteBecause).arg(path, QString::fromStdString(res.Reason)), TMsgIcon::Error);
        return false;
    }
    if (history != Settings.History)
        WriteHistory(*Ini_, Settings);
    if (res.ObjectsRemoved > 0)
        RepaintBoard();
    RefreshCommands();
    return true;
}

bool TForm1::SaveCommand()
{
    if (Project.FileName.isEmpty())
        return SaveAsCommand();
    return WriteLayoutTo(Project.FileName);
}

bool TForm1::SaveAsCommand()
{
    // The proposal is the current file name in the last layout directory, when that directory
    // still exists.
    QString dir = ExistingDir(CurDirLayout);
    if (!Project.FileName.isEmpty() && !dir.isEmpty())
        dir = QDir(dir).filePath(QFileInfo(Project.FileName).fileName());
    QString path = ChooseFile(Tr(tx::SaveTitle), dir, Tr(tx::LayoutFilterSave), true);
    if (path.isEmpty())
        return false;
    // A name without a suffix gets .lay; the path is then cut to 255 characters, so a
    // 300-character path keeps only its first 255.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".lay");
    path = path.left(255);
    if (!WriteLayoutTo(path))
        return false;
    // The project's file name and the caption change only after a successful write.
    Project.FileName = path;
    UpdateCaption();
    CurDirLayout = QFileInfo(path).absolutePath();
    return true;
}

void TForm1::AutosaveSettingsCommand()
{
    TAutoSaveDlg dlg(this);
    dlg.HelpRequested = [this](int topic) { HelpRequest(topic); };
    // The interval is in milliseconds: 300000 shows 5 minutes, and anything under a minute shows
    // 1.
    dlg.SetState(AutoSaveTimer_->isActive(), std::max(1, AutoSaveTimer_->interval() / 60000));
    if (!RunDialog(dlg))
        return;
    AutoSaveTimer_->setInterval(dlg.Minutes() * 60000);
    Settings.AutoSaveTime = AutoSaveTimer_->interval();
    Settings.AutoSave = dlg.AutoSaveOn();
    if (dlg.AutoSaveOn())
        AutoSaveTimer_->start();
    else
        AutoSaveTimer_->stop();
}

void TForm1::AutosaveTimerFired()
{
    // An empty autosave path or a missing board skips the autosave.
    const QString bak = AutosavePath(Project.FileName);
    if (bak.isEmpty() || !Project.HasBoard())
        return;
    const QString previous = L_Hilfetext_->text();
    L_Hilfetext_->setText(Tr(tx::AutosaveHint));
    // repaint() draws the hint at once, since the write below runs on the window's thread and no
    // paint event is processed until it returns; the previous text is put back afterwards.
    L_Hilfetext_->repaint();
    TLayoutWriteOptions options;
    options.Autosave = true;
    WriteLayout(Project, bak, options);
    L_Hilfetext_->setText(previous);
}

} // namespace corvenna
