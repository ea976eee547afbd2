// Copy, cut, paste, duplicate, delete, select all, tiles, group and ungroup;
// the system clipboard (a picture of the copy for other programs and the
// objects themselves for other Corvenna windows); the paste mode.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/language.h"
#include "app/texts_clip.h"
#include "model/clipboard_data.h"
#include "model/groups.h"
#include "model/kachel2_dlg.h"
#include "view/selection_picture.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>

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

bool Selectable(const TLayerState& s, const TObjekt& o)
{
    if (o.KeepOut)
        return LayerVisible(s, o.Layer) && o.Layer == s.ActiveLayer;
    if (LayerVisible(s, o.Layer))
        return true;
    if (o.Kind == KindPad && o.Plated)
        for (int l : {LayerC1, LayerC2, LayerI1, LayerI2})
            if (LayerVisible(s, l))
                return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- system clipboard

void TForm1::PutOnSystemClipboard()
{
    auto* mime = new QMimeData;
    const std::vector<uint8_t> objects = EncodeClipboard(Clipboard, ClipboardStamp_);
    mime->setData(QLatin1String(ClipboardObjectsMime),
                  QByteArray(reinterpret_cast<const char*>(objects.data()), qsizetype(objects.size())));
    const TRenderState st = RenderStateNow();
    const auto plan = PlanSelectionPicture(Project.Objects(), st.Layers, BoardView_->View.Zoom);
    if (plan) {
        const QImage image = SelectionImage(st, *plan, Project.Objects());
        QByteArray png;
        QBuffer pngBuffer(&png);
        pngBuffer.open(QIODevice::WriteOnly);
        image.save(&pngBuffer, "PNG");
        mime->setData(QStringLiteral("image/png"), png);
        mime->setImageData(image);

        QByteArray svg;
        QBuffer svgBuffer(&svg);
        QSvgGenerator gen;
        gen.setOutputDevice(&svgBuffer);
        gen.setSize(plan->Size);
        gen.setViewBox(QRect(QPoint(0, 0), plan->Size));
        gen.setTitle(QStringLiteral("Corvenna"));
        {
            QPainter p(&gen);
            PaintSelectionPicture(p, st, *plan, Project.Objects());
        }
        mime->setData(QStringLiteral("image/svg+xml"), svg);
    }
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
    RefreshCommands();
    BoardView_->update();
}

void TForm1::CopyCommand()
{
    if (!Project.HasBoard() || SelectedCount(Project.Objects()) == 0)
        return;
    CopyToClipboard(Project, Clipboard);
    ClipboardStamp_ = NextStamp();
    PutOnSystemClipboard();
    RefreshCommands();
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

void TForm1::DeleteCommand()
{
    if (!Project.HasBoard() || SelectedCount(Project.Objects()) == 0)
        return;
    InvalidateSelected();
    DeleteSelected(Project);
    AfterEdit();
}

void TForm1::PasteCommand()
{
    if (!Project.HasBoard())
        return;
    TakeSystemClipboard();
    if (Clipboard.Empty())
        return;
    InvalidateSelected();
    DeselectAll(Project.Objects());
    SelectTool(tmInsert);
    ToolMode = tmInsert;
    const TViewport& v = BoardView_->View;
    PasteCarry_.Begin(Clipboard.Objects, v.BoardWidth, v.BoardHeight, v.GridPitch);
    // The carried objects appear at the pointer at once when it is over the board.
    const QPoint at = BoardView_->viewport()->mapFromGlobal(QCursor::pos());
    if (BoardView_->OnPaintBox(at))
        PasteCarry_.Follow(v.PixelToBoard(at, false), QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    if (L_Hilfetext_)
        L_Hilfetext_->setText(Tr(tx::PasteHelp));
    AfterEdit();
}

void TForm1::DuplicateCommand()
{
    if (!Project.HasBoard() || SelectedCount(Project.Objects()) == 0)
        return;
    CopyToClipboard(Project, Clipboard);
    ClipboardStamp_ = NextStamp();
    PasteCommand();
}

void TForm1::PlacePaste(float dx, float dy)
{
    PasteCarry_.End();
    const TPasteResult r = PasteClipboard(Project, Clipboard, dx, dy);
    ObjektList& list = Project.Objects();
    for (size_t i = r.First; i < r.First + r.Count && i < list.size(); ++i)
        InvalidateObject(*list[i]);
    SelectTool(tmStandard);
    BoardView_->UpdatePreviewAll();
    AfterEdit();
}

void TForm1::DropPaste()
{
    PasteCarry_.End();
    SelectTool(tmStandard);
    BoardView_->UpdatePreviewAll();
    AfterEdit();
}

bool TForm1::PastePointer(QMouseEvent* e, bool press)
{
    if (!PasteCarry_.Active())
        return false;
    const QPoint c = e->position().toPoint();
    const bool freely = e->modifiers() & Qt::ControlModifier;
    if (!press) {
        if (PasteCarry_.Follow(BoardView_->View.PixelToBoard(c, false), freely))
            BoardView_->UpdatePreviewAll();
        return true;
    }
    if (e->button() == Qt::RightButton) {
        DropPaste();
        return true;
    }
    if (e->button() != Qt::LeftButton)
        return false;
    PasteCarry_.Follow(BoardView_->View.PixelToBoard(c, false), freely);
    PlacePaste(PasteCarry_.Dx(), PasteCarry_.Dy());
    return true;
}

void TForm1::PaintPastePreview(QPainter& p)
{
    // The carried objects drawn selected, moved by the offset, over the board.
    TRenderState st = RenderStateNow();
    st.GridVisible = false;
    const QTransform t = QTransform::fromTranslate(PasteCarry_.Dx(), PasteCarry_.Dy()) * BoardView_->View.BoardToClient();
    std::vector<uint8_t> selected;
    selected.reserve(Clipboard.Objects.size());
    for (auto& o : Clipboard.Objects) {
        selected.push_back(o->Selected);
        o->Selected = 1;
    }
    {
        TBoardRenderer r(p, st, t, t.inverted().mapRect(QRectF(BoardView_->viewport()->rect())));
        r.DrawLayers(Clipboard.Objects, false);
    }
    for (size_t i = 0; i < selected.size(); ++i)
        Clipboard.Objects[i]->Selected = selected[i];
}

void TForm1::SelectAllCommand()
{
    if (!Project.HasBoard())
        return;
    ObjektList& list = Project.Objects();
    const TLayerState layers = Project.LayerState();
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i]->Selected && Selectable(layers, *list[i]))
            SetSelected(list, i, true, false);
    RepaintBoard();
    RefreshCommands();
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
        {"Kacheln2", &TForm1::TilesCommand},       {"Lschen1", &TForm1::DeleteCommand},
        {"Allesmarkieren1", &TForm1::SelectAllCommand}, {"Gruppieren1", &TForm1::GroupCommand},
        {"Gruppierungaufheben1", &TForm1::UngroupCommand},
    };
    for (const auto& [name, command] : commands) {
        QAction* a = Action(QLatin1String(name));
        a->setProperty("later", QVariant());
        connect(a, &QAction::triggered, this, [this, command = command] { (this->*command)(); });
    }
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
    const bool board = Project.HasBoard();
    const ObjektList* list = board ? &Project.Objects() : nullptr;
    const int selected = board ? SelectedCount(*list) : 0;
    bool grouped = false;
    if (board)
        for (const auto& o : *list)
            if (o->Selected && !o->Groups.empty()) {
                grouped = true;
                break;
            }
    const bool canGroup = board && selected >= 2 && NeedsGrouping(*list);
    const bool paste = !Clipboard.Empty() || SystemStamp_ > ClipboardStamp_;
    for (const char* n : {"Kopieren1", "Ausschneiden1", "Duplizieren1", "Kacheln2", "Lschen1"})
        Action(QLatin1String(n))->setEnabled(selected > 0);
    Action(QStringLiteral("Einfgen1"))->setEnabled(board && paste);
    Action(QStringLiteral("Gruppieren1"))->setEnabled(canGroup);
    Action(QStringLiteral("Gruppierungaufheben1"))->setEnabled(grouped);
    Action(QStringLiteral("Allesmarkieren1"))->setEnabled(board && !list->empty());
}

} // namespace corvenna
