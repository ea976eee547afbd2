// Board commands, the board tabs, switching boards, project information, undo and redo.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/dialogs_dlg.h"
#include "app/language.h"
#include "app/overview_widget.h"
#include "app/ruler_widget.h"
#include "app/texts.h"
#include "app/ui_text.h"
#include "model/groups.h"
#include "model/undo.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

namespace corvenna {

// ---------------------------------------------------------------- board state

void TForm1::PullViewIntoProject()
{
    // Copies the viewport's zoom, scroll, grid, origin and board size into the current board's
    // settings, so the project holds the view as it was last shown.
    const TViewport& v = BoardView_->View;
    TBoardSettings& s = Project.View;
    s.Zoom = v.Zoom;
    s.ScrollX = v.ScrollX;
    s.ScrollY = v.ScrollY;
    s.GridPitch = v.GridPitch;
    s.OriginX = v.OriginX;
    s.OriginY = v.OriginY;
    s.BoardWidth = v.BoardWidth;
    s.BoardHeight = v.BoardHeight;
}

void TForm1::PushProjectIntoView()
{
    TBoardSettings& s = Project.View;
    // A stored layer outside 1 to 7 falls back to LayerC2, so the layer panel refreshed below
    // always has a valid active layer.
    if (s.ActiveLayerNumber() < 1 || s.ActiveLayerNumber() > 7)
        s.ActiveLayer = LayerC2;
    TViewport& v = BoardView_->View;
    // A stored size of 0 or less becomes 1, for example a width of 0 is shown as 1.
    v.BoardWidth = std::max(1, s.BoardWidth);
    v.BoardHeight = std::max(1, s.BoardHeight);
    v.Zoom = TViewport::ClampZoom(s.Zoom);
    // A grid pitch of zero or less is replaced by 127.0.
    v.GridPitch = s.GridPitch > 0 ? s.GridPitch : 127.0;
    v.OriginX = s.OriginX;
    v.OriginY = s.OriginY;
    v.ScrollX = s.ScrollX;
    v.ScrollY = s.ScrollY;
    // Board size and zoom are set before SyncScrollBars, so it works from the new values; the
    // refreshes that follow read the same viewport.
    BoardView_->SyncScrollBars();
    ReloadTemplates();
    RefreshGridCaption();
    RefreshLayerPanel();
    PlaceOriginMarker();
    RefreshOverview();
    RefreshRulers();
    BoardView_->InvalidateAll();
}

void TForm1::SwitchBoard(int index)
{
    // An index out of range or equal to the current board does nothing, so repeated tab signals
    // cause no extra switch.
    if (index < 0 || index >= Project.BoardCount() || index == Project.CurrentBoard)
        return;
    // The view is kept from painting while the project swaps boards, and painting resumes before
    // the repaint below.
    BoardView_->PaintSuspended = true;
    Project.SwitchBoard(index);
    BoardView_->PaintSuspended = false;
    RebuildTabs();
    RefreshOverview();
    RepaintBoard();
    RefreshCommands();
}

void TForm1::RebuildTabs()
{
    // Tab signals are blocked so the removals, renames and index change made here do not reach the
    // tab handlers; the earlier blocked state is restored afterwards.
    const bool b = TabSet_->blockSignals(true);
    // Extra tabs are dropped from the end, existing ones are renamed and missing ones are
    // appended; for example, with 3 tabs and 2 boards the third tab is removed.
    while (TabSet_->count() > Project.BoardCount())
        TabSet_->removeTab(TabSet_->count() - 1);
    for (int i = 0; i < Project.BoardCount(); ++i) {
        const QString name = ToUi(Project.Boards[size_t(i)]->Name);
        if (i < TabSet_->count())
            TabSet_->setTabText(i, name);
        else
            TabSet_->addTab(name);
    }
    TabSet_->setCurrentIndex(Project.CurrentBoard);
    TabSet_->blockSignals(b);
    RefreshCommands();
}

// ---------------------------------------------------------------- commands

void TForm1::NewBoardCommand()
{
    // The number is the count plus one, so with 2 boards the new one is named with 3.
    const QString name = Tr(tx::BoardN).arg(Project.BoardCount() + 1);
    BoardView_->PaintSuspended = true;
    Project.NewBoard(FromUi(name));
    BoardView_->PaintSuspended = false;
    Project.Modified = true;
    RebuildTabs();
    RepaintBoard();
    Message(Tr(tx::BoardAdded).arg(name), TMsgIcon::Information);
}

void TForm1::DeleteBoardCommand()
{
    // The last remaining board cannot be deleted.
    if (Project.BoardCount() <= 1) {
        Message(Tr(tx::OnlyBoard), TMsgIcon::Information);
        return;
    }
    const QString name = ToUi(Project.Current().Name);
    // Only Ok goes on; Cancel or closing the box leaves the board.
    if (Message(Tr(tx::ConfirmDeleteBoard).arg(name), TMsgIcon::Question, QMessageBox::Ok | QMessageBox::Cancel) !=
        QMessageBox::Ok)
        return;
    BoardView_->PaintSuspended = true;
    Project.DeleteBoard(Project.CurrentBoard);
    BoardView_->PaintSuspended = false;
    Project.Modified = true;
    RebuildTabs();
    RepaintBoard();
}

void TForm1::CopyBoardCommand()
{
    if (!Project.HasBoard())
        return;
    const std::string name = FromUi(Tr(tx::CopyOf)) + Project.Current().Name;
    BoardView_->PaintSuspended = true;
    Project.CopyBoard(name);
    BoardView_->PaintSuspended = false;
    RebuildTabs();
    RepaintBoard();
}

void TForm1::MoveBoardCommand(int how)
{
    // 0 moves to the far right, 1 one step right, 2 to the far left, and any other value one step
    // left.
    switch (how) {
    case 0:
        Project.MoveBoardFarRight();
        break;
    case 1:
        Project.MoveBoardOneRight();
        break;
    case 2:
        Project.MoveBoardFarLeft();
        break;
    default:
        Project.MoveBoardOneLeft();
        break;
    }
    RebuildTabs();
}

void TForm1::ProjectInfoCommand()
{
    TProjektInfoDlg dlg(this);
    dlg.HelpRequested = [this](int topic) { HelpRequest(topic); };
    dlg.E_Titel->setText(ToUi(Project.ProjectTitle));
    dlg.E_Autor->setText(ToUi(Project.ProjectAuthor));
    dlg.E_Firma->setText(ToUi(Project.ProjectCompany));
    dlg.Memo1->setPlainText(ToUi(Project.ProjectComment));
    if (!RunDialog(dlg))
        return;
    // Fields are cut to 100 characters and the comment to 1900. Modified is set only when some
    // value actually changed.
    const std::string title = FromUi(dlg.E_Titel->text().left(100));
    const std::string author = FromUi(dlg.E_Autor->text().left(100));
    const std::string company = FromUi(dlg.E_Firma->text().left(100));
    const std::string comment = FromUi(dlg.Memo1->toPlainText().left(1900));
    if (title != Project.ProjectTitle || author != Project.ProjectAuthor || company != Project.ProjectCompany ||
        comment != Project.ProjectComment) {
        Project.ProjectTitle = title;
        Project.ProjectAuthor = author;
        Project.ProjectCompany = company;
        Project.ProjectComment = comment;
        Project.Modified = true;
    }
}

// ---------------------------------------------------------------- undo

void TForm1::UndoCommand() { StepHistory(true); }

// Undo and redo share StepHistory; true steps back and false steps forward.
void TForm1::RedoCommand() { StepHistory(false); }

} // namespace corvenna
