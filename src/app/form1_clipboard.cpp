// Copy, cut, paste, duplicate, delete, select all, tiles, group and ungroup;
// the system clipboard (a picture of the copy for other programs and the
// objects themselves for other Corvenna windows); the paste mode.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/language.h"
#include "edit/paste_tool.h"
#include "edit/picking.h"
#include "edit/tool_dispatcher.h"
#include "model/clipboard_data.h"
#include "model/groups.h"
#include "model/kachel2_dlg.h"
#include "view/image_picture.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QImage>

#include <algorithm>

namespace corvenna {

namespace {

// Every fill of a clipboard gets a later stamp than any before it in this
// program, even within one millisecond, so the newest copy always wins.
int64_t NextStamp()
{
    static int64_t last = 0;
    last = std::max<int64_t>(last + 1, QDateTime::currentMSecsSinceEpoch());
    return last;
}

// The stamp of another window's copy on the system clipboard, or -1.
int64_t SystemStamp(const QMimeData* m)
{
    if (!m || !m->hasFormat(QLatin1String(ClipboardObjectsMime)))
        return -1;
    const QByteArray b = m->data(QLatin1String(ClipboardObjectsMime));
    return EncodedClipboardStamp(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
}

} // namespace

// ---------------------------------------------------------------- system clipboard

void TForm1::PutOnSystemClipboard()
{
    auto* mime = new QMimeData;
    const std::vector<uint8_t> objects = EncodeClipboard(Clipboard, ClipboardStamp_);
    mime->setData(QLatin1String(ClipboardObjectsMime),
                  QByteArray(reinterpret_cast<const char*>(objects.data()), qsizetype(objects.size())));
    // Pictures of the selection for other programs.
    const TRenderState st = BoardRenderState();
    const double zoom = BoardView_->View.Zoom;
    if (const auto png = MakeSelectionPicture(Project.Objects(), st, zoom, TPictureFormat::Png)) {
        const QByteArray bytes(png->data(), qsizetype(png->size()));
        mime->setData(QStringLiteral("image/png"), bytes);
        mime->setImageData(QImage::fromData(bytes, "PNG"));
    }
    if (const auto svg = MakeSelectionPicture(Project.Objects(), st, zoom, TPictureFormat::Svg))
        mime->setData(QStringLiteral("image/svg+xml"), QByteArray(svg->data(), qsizetype(svg->size())));
    QGuiApplication::clipboard()->setMimeData(mime);
}

bool TForm1::TakeSystemClipboard()
{
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    if (SystemStamp(m) <= ClipboardStamp_)
        return false;
    const QByteArray b = m->data(QLatin1String(ClipboardObjectsMime));
    int64_t stamp = 0;
    TClipboard other;
    if (!DecodeClipboard(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()), other, &stamp))
        return false;
    Clipboard = std::move(other);
    ClipboardStamp_ = stamp;
    return true;
}

// ---------------------------------------------------------------- commands

void TForm1::AfterEdit()
{
    Tools().DocumentChanged();
    UpdateCommandStates();
}

void TForm1::CopyCommand()
{
    if (!Project.HasBoard() || SelectedCount(Project.Objects()) == 0)
        return;
    CopyToClipboard(Project, Clipboard);
    ClipboardStamp_ = NextStamp();
    PutOnSystemClipboard();
    UpdateCommandStates();
}

void TForm1::CutCommand()
{
    if (!Project.HasBoard() || SelectedCount(Project.Objects()) == 0)
        return;
    InvalidateSelected();
    // Cut keeps the system clipboard as it was: only copy offers the objects
    // to other programs and windows.
    CutSelected(Project, Clipboard);
    ClipboardStamp_ = NextStamp();
    AfterEdit();
}

void TForm1::PasteCommand()
{
    if (!Project.HasBoard())
        return;
    TakeSystemClipboard();
    if (Clipboard.Empty())
        return;
    for (auto& o : Project.Objects())
        if (o->Selected) {
            o->Selected = 0;
            RepaintObject(*o);
        }
    SelectToolButton(tmInsert);
    // The carried objects appear at the pointer at once when it is over the board.
    const QPoint at = BoardView_->viewport()->mapFromGlobal(QCursor::pos());
    if (BoardView_->OnPaintBox(at)) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(QCursor::pos()), Qt::NoButton, Qt::NoButton,
                         QGuiApplication::keyboardModifiers());
        BoardMouseMove(&move);
    }
}

void TForm1::DuplicateCommand()
{
    if (!Project.HasBoard() || SelectedCount(Project.Objects()) == 0)
        return;
    CopyToClipboard(Project, Clipboard);
    ClipboardStamp_ = NextStamp();
    PasteCommand();
}

void TForm1::SelectAllCommand()
{
    if (!Project.HasBoard())
        return;
    ObjektList& list = Project.Objects();
    const TLayerState layers = Project.LayerState();
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]->Selected && IsSelectable(*list[i], layers))
            SetSelected(list, i, true, false);
    RepaintBoard();
    UpdateCommandStates();
}

void TForm1::TilesCommand()
{
    if (!Project.HasBoard() || SelectedCount(Project.Objects()) == 0)
        return;
    if (!Kachel2Dlg_)
        Kachel2Dlg_ = new TKachel2Dlg(this);
    Kachel2Dlg_->SetMil(ShowMil);
    if (!RunDialog(*Kachel2Dlg_))
        return;
    InvalidateSelected();
    if (StepAndRepeat(Project, Clipboard, Kachel2Dlg_->Values())) {
        ClipboardStamp_ = NextStamp();
        InvalidateSelected();
    }
    AfterEdit();
}

void TForm1::GroupCommand()
{
    if (!Project.HasBoard())
        return;
    if (corvenna::GroupCommand(Project))
        InvalidateSelected();
    AfterEdit();
}

void TForm1::UngroupCommand()
{
    if (!Project.HasBoard())
        return;
    if (corvenna::UngroupCommand(Project))
        InvalidateSelected();
    AfterEdit();
}

// ---------------------------------------------------------------- command states

void TForm1::BuildClipboardCommands()
{
    const std::pair<const char*, void (TForm1::*)()> commands[] = {
        {"Kopieren1", &TForm1::CopyCommand},       {"Ausschneiden1", &TForm1::CutCommand},
        {"Einfgen1", &TForm1::PasteCommand},       {"Duplizieren1", &TForm1::DuplicateCommand},
        {"Kacheln2", &TForm1::TilesCommand},
        {"Allesmarkieren1", &TForm1::SelectAllCommand}, {"Gruppieren1", &TForm1::GroupCommand},
        {"Gruppierungaufheben1", &TForm1::UngroupCommand},
    };
    for (const auto& [name, command] : commands) {
        QAction* a = Action(QLatin1String(name));
        a->setProperty("later", false);
        connect(a, &QAction::triggered, this, [this, command = command] { (this->*command)(); });
    }
    Tools().Register(tmInsert, std::make_unique<TPasteTool>(Clipboard));
    // The offer of another window is looked at when it appears, not on every
    // refresh: fetching it may mean a transfer from another program.
    auto offered = [this] {
        SystemStamp_ = SystemStamp(QGuiApplication::clipboard()->mimeData());
        RefreshClipboardCommands();
    };
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, offered);
    SystemStamp_ = SystemStamp(QGuiApplication::clipboard()->mimeData());
}

void TForm1::RefreshClipboardCommands()
{
    // The other commands follow the selection in UpdateCommandStates.
    if (QAction* paste = Action(QStringLiteral("Einfgen1")))
        paste->setEnabled(Project.HasBoard() && (!Clipboard.Empty() || SystemStamp_ > ClipboardStamp_));
}

} // namespace corvenna
