// The macro library: the panel, saving and deleting macros, and dropping the
// previewed macro onto the board.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/language.h"
#include "app/macro_folders.h"
#include "app/macro_panel.h"
#include "app/side_panel.h"
#include "app/texts_macro.h"
#include "edit/previews.h"
#include "edit/tool_dispatcher.h"
#include "model/groups.h"
#include "model/macro_file.h"
#include "view/render.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace corvenna {

namespace {

// Hands the drag events of the board view to the window.
class TMacroDropFilter : public QObject {
public:
    // The filter keeps a reference to the window, which also owns the filter.
    TMacroDropFilter(TForm1& w, QObject* parent) : QObject(parent), W_(w) {}

protected:
    // Every drag event is answered here and true is returned, so the viewport's own drag handling
    // never runs. Enter and move share one branch because a drag-enter event is also a
    // QDragMoveEvent.
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDragMoveEvent*>(e);
            // Accepting with CopyAction keeps the macro file in place. Refusing makes the pointer
            // show that a drop is not possible here.
            if (W_.MacroDragOver(d->mimeData(), d->position().toPoint())) {
                d->setDropAction(Qt::CopyAction);
                d->accept();
            } else {
                d->ignore();
            }
            return true;
        }
        // Leaving the viewport takes the drag preview off the board.
        case QEvent::DragLeave:
            W_.MacroDragLeave();
            return true;
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(e);
            if (W_.MacroDrop(d->mimeData(), d->position().toPoint())) {
                d->setDropAction(Qt::CopyAction);
                d->accept();
            } else {
                d->ignore();
            }
            return true;
        }
        // Any other event goes on to the viewport unchanged.
        default:
            return QObject::eventFilter(watched, e);
        }
    }

private:
    TForm1& W_;
};

} // namespace

// The panel gets no direct access to the window; it calls back through these functions, which read
// the current settings and layer each time they are called.
void TForm1::BuildMacroPanel()
{
    MakroPanel_ = new TMakroPanel;
    P_Makro_->SetContent(MakroPanel_);
    MakroPanel_->RenderState = [this] { return BoardRenderState(); };
    MakroPanel_->AutoSpiegeln = [this] { return Settings.AutoSpiegeln; };
    MakroPanel_->ActiveLayer = [this] { return Project.View.ActiveLayerNumber(); };
    MakroPanel_->Hint = [this](const QString& text) { L_Hilfetext_->setText(text); };
    MakroPanel_->ShowError = [this](const QString& text) { Message(text, TMsgIcon::Information); };
    MakroPanel_->SaveRequested = [this] { SaveMacroCommand(); };
    MakroPanel_->DeleteRequested = [this] { DeleteMacroCommand(); };

    QAction* save = Action(QStringLiteral("Makrospeichern1"));
    save->setProperty("later", false);
    save->setEnabled(true);
    connect(save, &QAction::triggered, this, [this] { SaveMacroCommand(); });

    // Drops arrive at the viewport, the widget the board is painted on, so the filter is installed
    // there. Its parent is the window.
    QWidget* target = BoardView_->viewport();
    target->setAcceptDrops(true);
    target->installEventFilter(new TMacroDropFilter(*this, this));
}

// The preview height is set before the tree is filled. The folder stored in the settings is
// selected again after the scan, which may take a while on a large library and so runs under a
// wait cursor.
void TForm1::FillMacroLibrary()
{
    MakroPanel_->SetPreviewHeight(Settings.MakroHoehe);
    const QCursor wait(Qt::WaitCursor);
    QApplication::setOverrideCursor(wait);
    MakroPanel_->FillMacroTree(Settings.DirMakro);
    MakroPanel_->SelectMacroNode(Settings.MakroOrdner);
    QApplication::restoreOverrideCursor();
}

void TForm1::StoreMacroLibrary()
{
    Settings.MakroOrdner = MakroPanel_->SelectedMacroPath();
    // A hidden panel leaves the stored preview height as it was.
    if (!MakroPanel_->isHidden())
        Settings.MakroHoehe = MakroPanel_->PreviewHeight();
    // An edited description goes into its file before the program ends.
    QString message;
    if (!MakroPanel_->Preview.WriteBack(&message))
        Message(message, TMsgIcon::Information);
}

// ---------------------------------------------------------------- save, delete

void TForm1::SaveMacroCommand()
{
    // With no board, or an empty one, nothing is written and a warning is shown.
    if (!Project.HasBoard() || Project.Objects().empty()) {
        Message(Tr(tx::MakroKeineElemente), TMsgIcon::Warning, QMessageBox::Ok, Tr(tx::MakroKeineElementeCaption));
        return;
    }
    Tools().EraseAllPreviews();
    // A selection decides the question: only the selected objects are saved. With no selection the
    // user must agree to saving the whole board.
    const bool selectedOnly = SelectedCount(Project.Objects()) > 0;
    if (!selectedOnly && Message(Tr(tx::MakroGanzePlatine), TMsgIcon::Question, QMessageBox::Yes | QMessageBox::No,
                                 Tr(tx::MakroSpeichernCaption)) != QMessageBox::Yes)
        return;
    // A read-only (installed) library sends new macros to the user's own folder.
    QString dir = WritableMacroFolder(MakroPanel_->SelectedFolder());
    // When no writable folder is found, the selected folder itself is offered.
    if (dir.isEmpty())
        dir = MakroPanel_->SelectedFolder();
    QString path = ChooseFile(Tr(tx::MakroSpeichernCaption), dir, Tr(tx::MakroFilter), true);
    if (path.isEmpty())
        return;
    // A name without a suffix gets ".lmk".
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".lmk");
    TMacroWriteOptions options;
    options.SelectedOnly = selectedOnly;
    // The writer snaps positions to the board view's current grid through this callback.
    options.Snap = [this](TPunkt p) { return BoardView_->View.SnapToGrid(p); };
    QString message;
    if (!WriteMacro(path, std::string(), Project.Objects(), std::string(), options, &message)) {
        Message(message, TMsgIcon::Information);
        return;
    }
    // The tree is rebuilt from its root and the new file selected, so the saved macro shows at
    // once.
    MakroPanel_->FillMacroTree(MakroPanel_->Root());
    MakroPanel_->SelectMacroNode(path);
}

void TForm1::DeleteMacroCommand()
{
    const QString path = MakroPanel_->SelectedMacroPath();
    // Only an existing regular file that IsMacroPath accepts is deleted; anything else is ignored
    // without a message.
    if (!IsMacroPath(path) || !QFileInfo(path).isFile())
        return;
    if (Message(Tr(tx::MakroLoeschen).arg(QFileInfo(path).fileName()), TMsgIcon::Question,
                QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    QFile file(path);
    if (!file.remove()) {
        Message(file.errorString(), TMsgIcon::Information);
        return;
    }
    // A preview still showing the deleted file is cleared so it does not keep pointing at it.
    if (MakroPanel_->Preview.Path == path)
        MakroPanel_->Preview.Clear();
    MakroPanel_->RemoveSelectedNode();
}

// ---------------------------------------------------------------- drag and drop

TPunkt TForm1::MacroDropOffset(QPoint client) const
{
    const TViewport& v = BoardView_->View;
    // FitMacroOnBoard may move the point so the previewed macro stays inside the board's width and
    // height.
    TPunkt at = v.PixelToBoard(client, true);
    // Near the edge the macro stays on the board, as a paste does; one that
    // cannot fit follows the pointer and is refused on the drop.
    FitMacroOnBoard(MakroPanel_->Preview.Objects, at, v.BoardWidth, v.BoardHeight);
    return at;
}

bool TForm1::MacroDragOver(const QMimeData* data, QPoint client)
{
    // A refused drag also removes any preview left from earlier moves.
    if (!Project.HasBoard() || !MakroPanel_->AcceptsDrag(data)) {
        MacroDragLeave();
        return false;
    }
    const TPunkt at = MacroDropOffset(client);
    // When the fitted position has not changed, no repaint is needed.
    if (MacroDragShown_ && at == MacroDragAt_)
        return true;
    // On the first move the current preview painter is kept and chained. The new painter draws the
    // old previews, then the macro objects moved by MacroDragAt_. That field is read at paint
    // time, so later moves only update it.
    if (!MacroDragShown_) {
        Tools().EraseAllPreviews();
        PreviewsBeforeDrag_ = ToolPreviews;
        ToolPreviews = [this, before = PreviewsBeforeDrag_](QPainter& p) {
            if (before)
                before(p);
            std::vector<TObjekt*> objects;
            for (auto& o : MakroPanel_->Preview.Objects)
                objects.push_back(o.get());
            PaintMovedObjects(p, BoardRenderState(), BoardView_->View.BoardToClient(), objects, MacroDragAt_);
        };
    }
    MacroDragShown_ = true;
    MacroDragAt_ = at;
    BoardView_->UpdatePreviewAll();
    return true;
}

// Restores the painter saved by MacroDragOver; with no preview shown it does nothing.
void TForm1::MacroDragLeave()
{
    if (!MacroDragShown_)
        return;
    MacroDragShown_ = false;
    ToolPreviews = std::move(PreviewsBeforeDrag_);
    PreviewsBeforeDrag_ = nullptr;
    BoardView_->UpdatePreviewAll();
}

bool TForm1::MacroDrop(const QMimeData* data, QPoint client)
{
    // The preview goes first, whatever the outcome of the drop.
    MacroDragLeave();
    if (!Project.HasBoard() || !MakroPanel_->AcceptsDrag(data))
        return false;
    ObjektList& macro = MakroPanel_->Preview.Objects;
    const TViewport& v = BoardView_->View;
    // The position is worked out again from the drop point rather than taken from the last drag
    // move.
    TPunkt at = v.PixelToBoard(client, true);
    // Here a macro that cannot fit on the board is refused, whereas while dragging it only
    // followed the pointer.
    if (!FitMacroOnBoard(macro, at, v.BoardWidth, v.BoardHeight)) {
        Message(Tr(tx::MakroZuGross), TMsgIcon::Warning);
        return false;
    }
    Tools().EraseAllPreviews();
    InvalidateSelected(); // the selection moves to the dropped objects
    const TMacroDrop r = DropMacro(Project, macro, at);
    const ObjektList& list = Project.Objects();
    // Only the objects DropMacro reports as added are repainted, bounded by the list size in case
    // the range runs past its end.
    for (size_t i = r.First; i < r.First + r.Count && i < list.size(); ++i)
        InvalidateObject(*list[i]);
    Tools().DocumentChanged();
    UpdateCommandStates();
    return true;
}

} // namespace corvenna
