// Files handed over by the desktop: layouts and macros dropped on the window
// and the file named on the command line (the file manager's "open with").

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/language.h"
#include "app/macro_panel.h"
#include "app/side_panel.h"
#include "app/texts_macro.h"
#include "edit/macro_library.h"
#include "edit/tool_dispatcher.h"
#include "model/layout_file.h"
#include "model/macro_file.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace corvenna {

namespace {

enum class TDroppedKind { None, Layout, Macro };

// The one local file a drag carries, and what it is; anything else (several
// files, remote addresses, other types) is not ours to take.
TDroppedKind DroppedFile(const QMimeData* data, QString& path)
{
    if (!data || !data->hasUrls())
        return TDroppedKind::None;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return TDroppedKind::None;
    path = urls.front().toLocalFile();
    const QFileInfo info(path);
    if (!info.isFile())
        return TDroppedKind::None;
    if (IsMacroPath(path))
        return TDroppedKind::Macro;
    if (info.suffix().compare(QStringLiteral("lay"), Qt::CaseInsensitive) == 0)
        return TDroppedKind::Layout;
    return TDroppedKind::None;
}

// Takes file drops on one widget. Installed after the macro library's own
// drag handling on the board, so it sees the events first and passes on
// everything that is not a dropped file.
class TFileDropFilter : public QObject {
public:
    TFileDropFilter(TForm1& w, bool board, QObject* parent) : QObject(parent), W_(w), Board_(board) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop)
            return QObject::eventFilter(watched, e);
        auto* d = static_cast<QDropEvent*>(e);
        QString path;
        const TDroppedKind kind = DroppedFile(d->mimeData(), path);
        // A macro file is placed where it is dropped, so only the board takes it.
        if (kind == TDroppedKind::None || (kind == TDroppedKind::Macro && !Board_))
            return QObject::eventFilter(watched, e);
        d->setDropAction(Qt::CopyAction);
        d->accept();
        if (t == QEvent::Drop) {
            const QPoint at = d->position().toPoint();
            // The drag's source waits for the drop to return: open after it,
            // as a save question or a message may come up.
            QTimer::singleShot(0, &W_, [w = &W_, kind, path, at] {
                if (kind == TDroppedKind::Layout)
                    w->OpenLayout(QFileInfo(path).absoluteFilePath(), false);
                else
                    w->PlaceMacroFile(path, at);
            });
        }
        return true;
    }

private:
    TForm1& W_;
    bool Board_;
};

} // namespace

void TForm1::BuildDesktopIntegration()
{
    setAcceptDrops(true);
    installEventFilter(new TFileDropFilter(*this, false, this));
    BoardView_->viewport()->installEventFilter(new TFileDropFilter(*this, true, this));
}

void TForm1::OpenFromDesktop(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    if (!IsMacroPath(file)) {
        // Kept absolute so the caption, autosave and the recent-file list stay
        // valid whatever the working directory is later.
        OpenLayout(file, false);
        return;
    }
    // A macro opens in the library's preview, ready to be dragged onto the
    // board. The start-up fills the library after the window is shown, which
    // would replace the preview, so it waits for that.
    auto show = [this, file] {
        P_Makro_->show();
        RefreshCommands();
        MakroPanel_->LoadMacroPreview(file);
        if (!MakroPanel_->Preview.Error.isEmpty())
            Message(MakroPanel_->Preview.Error, TMsgIcon::Error);
    };
    if (SplashTimer_->isActive())
        connect(SplashTimer_, &QTimer::timeout, this, show, Qt::SingleShotConnection);
    else
        show();
}

bool TForm1::PlaceMacroFile(const QString& path, QPoint client)
{
    if (!Project.HasBoard())
        return false;
    TMacroPreview macro;
    macro.Load(path, Settings.AutoSpiegeln, Project.View.ActiveLayerNumber());
    if (!macro.Error.isEmpty()) {
        Message(macro.Error, TMsgIcon::Error);
        return false;
    }
    if (!macro.Loaded() || macro.Objects.empty())
        return false;
    return PlaceMacroObjects(macro.Objects, client);
}

} // namespace corvenna
