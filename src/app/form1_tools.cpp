// The window side of the tools: the host the tool state machines talk to,
// the translation of pointer and key events, tool selection with pointer
// shapes and help texts, the name tip, auto-scrolling and the command states
// that follow the selection.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/language.h"
#include "app/ruler_widget.h"
#include "app/texts.h"
#include "app/texts_tools.h"
#include "app/tool_host.h"
#include "app/ui_text.h"
#include "edit/picking.h"
#include "edit/standard_tool.h"
#include "edit/tool_dispatcher.h"
#include "model/bounds.h"
#include "model/clipboard.h"
#include "model/groups.h"
#include "model/undo.h"
#include "view/render.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>

namespace corvenna {

// ---------------------------------------------------------------- set-up

void TForm1::BuildTools()
{
    // The host wraps this form for the tools and the dispatcher is built on it, so the host comes
    // first; the standard tools are installed only once the dispatcher exists.
    ToolHost_ = std::make_unique<TWindowToolHost>(*this);
    Tools_ = std::make_unique<TToolDispatcher>(*ToolHost_);
    InstallStandardTools(*Tools_);

    // The name tip is a label on the board viewport, drawn over the board. Mouse events pass
    // through it, so the board keeps receiving them under the tip; it stays hidden until
    // ShowNameTip gets a name.
    NameTip_ = new QLabel(BoardView_->viewport());
    NameTip_->setObjectName(QStringLiteral("NameTip"));
    NameTip_->setAutoFillBackground(true);
    QPalette pal = NameTip_->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, Qt::black);
    NameTip_->setPalette(pal);
    NameTip_->setContentsMargins(2, 1, 3, 0);
    NameTip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    NameTip_->hide();

    // Every pointer and key event of the board view goes to the dispatcher; ShortCut hands the
    // dispatcher's answer back to the board view.
    BoardView_->MouseDown = [this](QMouseEvent* e) { BoardMouseDown(e); };
    BoardView_->MouseMove = [this](QMouseEvent* e) { BoardMouseMove(e); };
    BoardView_->MouseUp = [this](QMouseEvent* e) { BoardMouseUp(e); };
    BoardView_->DoubleClick = [this](QMouseEvent* e) {
        Tools_->DoubleClick(PointerInput(e));
    };
    BoardView_->ShortCut = [this](QKeyEvent* e) { return Tools_->ShortCut(KeyOf(e)); };
    BoardView_->KeyDown = [this](QKeyEvent* e) { Tools_->KeyDown(KeyOf(e)); };
    BoardView_->KeyUp = [this](QKeyEvent* e) { Tools_->KeyUp(KeyOf(e)); };
    SetBoardCursor(TCursorShape::Arrow);

    // The node menu; its commands come with node editing.
    KnotenPopup_ = new QMenu(this);
    KnotenPopup_->setObjectName(QStringLiteral("KnotenPopup"));
    KnotenPopup_->addAction(Later("Knotenentfernen1", Tr(tx::Knotenentfernen1)));
    KnotenPopup_->addAction(Later("NeuerKnoten1", Tr(tx::NeuerKnoten1)));
    KnotenPopup_->addAction(Later("AmRasterausrichten2", Tr(tx::AmRasterausrichten2)));
    KnotenPopup_->addAction(Later("AlleKnotenamRasterausrichten1", Tr(tx::AlleKnotenamRasterausrichten1)));
    KnotenPopup_->addAction(Later("Trennen1", Tr(tx::Trennen1)));

    // Delete reaches the selection (unless the clipboard commands took the item over).
    if (QAction* del = Action(QStringLiteral("Lschen1")); del && del->property("later").toBool()) {
        del->setProperty("later", false);
        connect(del, &QAction::triggered, this, [this] { DeleteCommand(); });
    }
}

TToolDispatcher& TForm1::Tools() { return *Tools_; }
const TInteraction& TForm1::Interaction() const { return Tools_->State; }

// Gathers in one value what the renderer needs: colours, layer state, board size, grid, origin,
// photo options and tool flags, as they stand at the call.
TRenderState TForm1::BoardRenderState() const
{
    const TViewport& v = BoardView_->View;
    TRenderState st;
    st.Colours = Colours;
    st.ViaColor = Schemes.ViaColor;
    st.Layers = Project.LayerState();
    st.BoardWidth = v.BoardWidth;
    st.BoardHeight = v.BoardHeight;
    st.GridVisible = GridVisible;
    st.GridPitch = v.GridPitch;
    st.GridMarking = GridMarking;
    st.OriginX = v.OriginX;
    st.OriginY = v.OriginY;
    st.PhotoView = PhotoView;
    st.PhotoFromBelow = PhotoFromBelow;
    st.PhotoSilkscreen = PhotoSilkscreen;
    st.PhotoXRay = PhotoXRay;
    // Template-only mode empties ShowLayer, so no layer is drawn.
    if (TemplateOnly_)
        st.Layers.ShowLayer = {};
    // The board's pictures draw the template too; the hide button keeps it off the screen.
    if (!TemplateHidden_)
        st.Templates = {TemplateImage(1), TemplateImage(2)};
    st.Transparent = Transparent;
    st.WhiteHoles = Settings.BohrungenWeiss;
    st.VirtualNodes = Settings.VirtuelleKnoten;
    // These three tool flags are the ones SelectTool compares to decide on a full repaint; a
    // change to one list belongs in the other too.
    st.TestTool = ToolMode == tmTest;
    st.RoutingTool = ToolMode == tmAutoRoute || ToolMode == tmLine;
    st.SolderMaskTool = SolderMaskView();
    return st;
}

// The solder-mask view stays on through the space-bar zoom of the mask tool.
bool TForm1::SolderMaskView() const
{
    const TInteraction& s = Tools_->State;
    return ToolMode == tmLoetstopp || (s.SpaceZoom && s.SavedToolMode == tmLoetstopp);
}

// ---------------------------------------------------------------- events

TPointerInput TForm1::PointerInput(QMouseEvent* e) const
{
    // Button is the button that caused the event and keeps its default for moves and other
    // buttons; LeftHeld and RightHeld report buttons held down, which drags need. Client is the
    // viewport position rounded to whole pixels.
    TPointerInput in;
    switch (e->button()) {
    case Qt::LeftButton: in.Button = TButton::Left; break;
    case Qt::RightButton: in.Button = TButton::Right; break;
    case Qt::MiddleButton: in.Button = TButton::Middle; break;
    default: break;
    }
    in.LeftHeld = e->buttons() & Qt::LeftButton;
    in.RightHeld = e->buttons() & Qt::RightButton;
    const Qt::KeyboardModifiers m = e->modifiers();
    in.Mods = TModifiers{bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)};
    in.Client = e->position().toPoint();
    return in;
}

TKeyEvent TForm1::KeyOf(QKeyEvent* e)
{
    TKeyEvent k;
    const Qt::KeyboardModifiers m = e->modifiers();
    k.Mods = TModifiers{bool(m & Qt::ShiftModifier), bool(m & Qt::ControlModifier), bool(m & Qt::AltModifier)};
    k.AutoRepeat = e->isAutoRepeat();
    // Only the keys listed get a named TKey; any other key leaves k.Key at its default. Qt reports
    // letter keys as upper case whatever the Shift state, which arrives in Mods.
    const int key = e->key();
    switch (key) {
    case Qt::Key_Space: k.Key = TKey::Space; break;
    case Qt::Key_Left: k.Key = TKey::Left; break;
    case Qt::Key_Right: k.Key = TKey::Right; break;
    case Qt::Key_Up: k.Key = TKey::Up; break;
    case Qt::Key_Down: k.Key = TKey::Down; break;
    case Qt::Key_Delete: k.Key = TKey::Delete; break;
    case Qt::Key_Escape: k.Key = TKey::Escape; break;
    case Qt::Key_0: k.Key = TKey::Digit0; break;
    default:
        // Function keys map by offset: Key_F5 lies four past Key_F1, so it becomes the value four
        // past TKey::F1.
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            k.Key = TKey(int(TKey::F1) + key - Qt::Key_F1);
        else if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            k.Key = TKey::Letter;
            // E.g. Key_C is two past Key_A, giving Letter 'C'.
            k.Letter = char('A' + key - Qt::Key_A);
        }
        break;
    }
    return k;
}

void TForm1::BoardMouseDown(QMouseEvent* e)
{
    // A tool may change the mode during a click, so ToolMode is copied back from the dispatcher
    // after each press and release.
    Tools_->MouseDown(PointerInput(e));
    ToolMode = Tools_->State.ToolMode;
}

void TForm1::BoardMouseMove(QMouseEvent* e)
{
    const QPoint c = e->position().toPoint();
    MousePos_ = c;
    // Taking focus on movement lets key presses reach the board without a click first.
    if (!BoardView_->hasFocus())
        BoardView_->setFocus(Qt::MouseFocusReason);
    Tools_->MouseMove(PointerInput(e));
    // The cross-hair follows the snapped pointer in the drawing tools, or
    // the point the Shift key caught, where the next click puts its point.
    if (ToolShowsCrossHair()) {
        const TPunkt p = Tools_->State.CatchHit
                             ? Tools_->State.CursorPoint
                             : BoardView_->View.PixelToBoard(c, !(e->modifiers() & Qt::ControlModifier));
        const QPointF at = BoardView_->View.BoardToClient().map(QPointF(p.X, p.Y));
        SetCrossHair(true, at.toPoint());
    } else if (CrossHair_) {
        SetCrossHair(false, QPoint());
    }
}

void TForm1::BoardMouseUp(QMouseEvent* e)
{
    Tools_->MouseUp(PointerInput(e));
    ToolMode = Tools_->State.ToolMode;
}

// The grab is taken only when none is held, the viewport is visible and the platform is not
// offscreen; release happens only while one is held, so grab and release come in pairs. canGrab is
// worked out once per process.
void TForm1::GrabBoardPointer(bool on)
{
    // The pointer cannot be confined here; grabbing keeps its events coming
    // to the board until the gesture ends.
    QWidget* vp = BoardView_->viewport();
    // A screen without a pointer (offscreen) has nothing to grab.
    static const bool canGrab = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (on && !PointerGrabbed_ && vp->isVisible() && canGrab) {
        vp->grabMouse();
        PointerGrabbed_ = true;
    } else if (!on && PointerGrabbed_) {
        vp->releaseMouse();
        PointerGrabbed_ = false;
    }
}

// Scrolls one step when the pointer is within 8 pixels of an edge and the view can still move that
// way; a step is a sixteenth of the client size, at least 1. E.g. ClientW 800 gives a step of 50,
// and x 795 exceeds 792, so sx grows by 50 unless ScrollX is at its maximum. Nothing happens when
// neither offset changed.
void TForm1::AutoScroll(QPoint c)
{
    TViewport& v = BoardView_->View;
    const int stepX = std::max(1, v.ClientW / 16), stepY = std::max(1, v.ClientH / 16);
    int sx = v.ScrollX, sy = v.ScrollY;
    if (c.x() > v.ClientW - 8 && v.ScrollX < v.MaxScrollX())
        sx += stepX;
    else if (c.x() < 8 && v.ScrollX > 0)
        sx -= stepX;
    if (c.y() > v.ClientH - 8 && v.ScrollY < v.MaxScrollY())
        sy += stepY;
    else if (c.y() < 8 && v.ScrollY > 0)
        sy -= stepY;
    if (sx == v.ScrollX && sy == v.ScrollY)
        return;
    // Scrolling moves the board under the previews; they follow on the next move.
    BoardView_->horizontalScrollBar()->setValue(std::clamp(sx, 0, v.MaxScrollX()));
    BoardView_->verticalScrollBar()->setValue(std::clamp(sy, 0, v.MaxScrollY()));
    BoardView_->UpdatePreviewAll();
}

// Brings mode, pointer shape and help text into line with the dispatcher after its state has
// changed.
void TForm1::RefreshBoardPointer()
{
    ToolMode = Tools_->State.ToolMode;
    SetBoardCursor(Tools_->Cursor());
    ShowToolHelp(Tools_->Help());
}

// Painting is suspended while zoom and centre change, so no frame shows the zoomed board at the
// old position. KeepScroll is set only around SetZoom; CenterOn then places (cx, cy). The
// scroll-bar step is the same sixteenth of the client size that AutoScroll uses.
void TForm1::ZoomCentred(double zoom, int cx, int cy)
{
    TViewport& v = BoardView_->View;
    BoardView_->PaintSuspended = true;
    v.KeepScroll = true;
    v.SetZoom(zoom);
    v.KeepScroll = false;
    v.CenterOn(cx, cy);
    BoardView_->SyncScrollBars();
    BoardView_->horizontalScrollBar()->setSingleStep(std::max(1, v.ClientW / 16));
    BoardView_->verticalScrollBar()->setSingleStep(std::max(1, v.ClientH / 16));
    BoardView_->PaintSuspended = false;
    BoardView_->InvalidateAll();
    ViewChanged();
}

void TForm1::SetOriginAtPoint(TPunkt p)
{
    // Each coordinate is rounded, then multiplied by 1000; e.g. X 12.6 becomes 13, then 13000.
    SetOrigin(Round(double(Round(p.X)) * 1000), Round(double(Round(p.Y)) * 1000));
}

// ---------------------------------------------------------------- tool selection

void TForm1::SelectTool(int buttonId)
{
    // The board looks different only in the tools that change the drawing.
    auto drawingState = [this] {
        return std::array<bool, 3>{ToolMode == tmTest, ToolMode == tmAutoRoute || ToolMode == tmLine,
                                   SolderMaskView()};
    };
    // Snapshot before the switch; afterwards the whole board is repainted only if one of the three
    // flags changed.
    const auto drawnBefore = drawingState();
    if (!Tools_->SelectTool(buttonId)) {
        // A dialog of the tool was cancelled: Standard, and once more after
        // the button click has finished.
        ToolMode = Tools_->State.ToolMode;
        ShowToolButton(tmStandard);
        SetStandardTimer_->start();
        return;
    }
    ToolMode = Tools_->State.ToolMode;
    ShowToolButton(buttonId);
    PhotoToolSelected(buttonId);
    if (K0_Image_)
        K0_Image_->setEnabled(ToolMode == tmStandard);
    // During the space-bar zoom the hook is not called, so the temporary zoom tool does not switch
    // the mask view off.
    if (!Tools_->State.SpaceZoom && SolderMaskViewHook)
        SolderMaskViewHook(ToolMode == tmLoetstopp);
    // The old tool's cross-hair is hidden; the next move shows it again if the new tool uses one.
    SetCrossHair(false, QPoint());
    if (drawingState() != drawnBefore)
        BoardView_->InvalidateAll();
    RefreshBoardPointer();
}

void TForm1::SelectToolButton(int buttonId)
{
    // Selects the tool, then drops any pointer grab, so a gesture of the old tool does not keep
    // hold of the board's pointer.
    SelectTool(buttonId);
    GrabBoardPointer(false);
}

void TForm1::ShowToolButton(int buttonId)
{
    if (QAbstractButton* b = ToolGroup_->button(buttonId))
        b->setChecked(true);
}

// Shape 0 and any value past the table give the arrow. Other shapes are rendered once from their
// SVG into a 32-by-32 pixmap, cached in Cursors_ by shape number with the table's hotspot; the
// table order has to follow the TCursorShape values.
QCursor TForm1::CursorFor(TCursorShape s)
{
    struct TCursorDef {
        const char* File;
        int HotX, HotY;
    };
    static const TCursorDef defs[] = {{nullptr, 0, 0},          {"lupe", 10, 10},   {"test", 3, 3},
                                      {"changer", 16, 16},      {"connect", 3, 3},  {"autoroute", 3, 3},
                                      {"ring", 16, 16}};
    const int i = int(s);
    if (i <= 0 || i >= int(std::size(defs)))
        return QCursor(Qt::ArrowCursor);
    if (!Cursors_[size_t(i)]) {
        QPixmap pm(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        QSvgRenderer(QStringLiteral(":/cursors/%1.svg").arg(QLatin1String(defs[i].File))).render(&p);
        p.end();
        Cursors_[size_t(i)] = std::make_unique<QCursor>(pm, defs[i].HotX, defs[i].HotY);
    }
    return *Cursors_[size_t(i)];
}

void TForm1::SetBoardCursor(TCursorShape s)
{
    // Skips the viewport update when the same shape is already set.
    if (s == CursorShape_ && CursorSet_)
        return;
    CursorShape_ = s;
    CursorSet_ = true;
    BoardView_->viewport()->setCursor(CursorFor(s));
}

void TForm1::ShowToolHelp(THelpId id)
{
    // THelpId::None clears both the status tip and the hint line; the label is written only when
    // its text differs.
    const QString text = id == THelpId::None ? QString() : Tr(ToolHelpText(id));
    BoardView_->viewport()->setStatusTip(text);
    if (L_Hilfetext_ && L_Hilfetext_->text() != text)
        L_Hilfetext_->setText(text);
}

// An empty name hides the tip. Otherwise the label is sized to the text width plus 5 by 16 pixels
// and placed 16 pixels right of and below the pointer; raise keeps it above the viewport's other
// children.
void TForm1::ShowNameTip(QPoint client, const std::string& name)
{
    if (name.empty()) {
        NameTip_->hide();
        return;
    }
    const QString text = ToUi(name);
    NameTip_->setText(text);
    NameTip_->setFixedSize(NameTip_->fontMetrics().horizontalAdvance(text) + 5, 16);
    NameTip_->move(client + QPoint(16, 16));
    NameTip_->show();
    NameTip_->raise();
}

// ---------------------------------------------------------------- popups

void TForm1::ShowNodePopup(QPoint client, int object, int node)
{
    // Without a board, or with an object index out of range, no menu opens.
    if (!Project.HasBoard() || object < 0 || size_t(object) >= Project.Objects().size())
        return;
    const TObjekt& o = *Project.Objects()[size_t(object)];
    const size_t n = o.Points.size();
    // Their commands come with node editing; until then they stay disabled.
    const bool removable = (o.Kind == KindTrack && n > 2) || (o.Kind == KindZone && n > 3);
    const bool split = o.Kind == KindTrack && node > 0 && size_t(node) + 1 < n;
    QAction* remove = Action(QStringLiteral("Knotenentfernen1"));
    QAction* trennen = Action(QStringLiteral("Trennen1"));
    // Actions still marked "later" stay disabled whatever the node allows; the two members keep
    // the node's answer.
    remove->setEnabled(removable && !remove->property("later").toBool());
    trennen->setEnabled(split && !trennen->property("later").toBool());
    NodeMenuRemovable_ = removable;
    NodeMenuSplittable_ = split;
    KnotenPopup_->popup(BoardView_->viewport()->mapToGlobal(client));
}

// ---------------------------------------------------------------- commands

void TForm1::DeleteCommand()
{
    // Bounds are collected before deleting, while the selected objects still exist.
    if (!Project.HasBoard())
        return;
    std::vector<TRect> areas;
    for (const auto& o : Project.Objects())
        if (o->Selected)
            areas.push_back(ObjectBounds(*o, nullptr));
    DeleteSelected(Project);
    // More than 400 areas get one full repaint instead of one invalidation each; each area is
    // widened by 5 pixels on every side.
    if (areas.size() > 400) {
        RepaintBoard();
    } else {
        for (const TRect& r : areas)
            BoardView_->InvalidateBoard(BoardView_->View.BoardRectToClient(r).adjusted(-5, -5, 5, 5));
        Tools_->DocumentChanged();
    }
    UpdateCommandStates();
}

// Returns at once while board view or tools are not built. One pass over the objects: selected
// counts selected objects, grouped is set if a selected one belongs to a group, padWithBands if
// any pad-like object, selected or not, has connections, and any if the board has objects.
void TForm1::UpdateCommandStates()
{
    if (!BoardView_ || !Tools_)
        return;
    const bool board = Project.HasBoard();
    int selected = 0;
    bool grouped = false, padWithBands = false, any = false;
    if (board) {
        const ObjektList& list = Project.Objects();
        any = !list.empty();
        for (const auto& o : list) {
            if (o->IsPadLike() && !o->Connections.empty())
                padWithBands = true;
            if (!o->Selected)
                continue;
            ++selected;
            if (!o->Groups.empty())
                grouped = true;
        }
    }
    // Grouping needs two or more selected objects and NeedsGrouping's approval.
    const bool groupable = board && selected >= 2 && NeedsGrouping(Project.Objects());
    // Missing actions and actions still marked "later" are skipped, so their state is left as it
    // is.
    auto enable = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names)
            if (QAction* a = Action(QLatin1String(n)); a && !a->property("later").toBool())
                a->setEnabled(on);
    };
    enable({"Kopieren1", "Duplizieren1", "Kacheln2", "Ausschneiden1", "Lschen1", "Horizontalspiegeln2",
            "Vertikalspiegeln2", "Layerwechseln1", "SetzeaufLayer1", "amRasterausrichten1", "Rotieren1",
            "ZoomMarkierung1", "ZoomaufMarkierung1", "Name1"},
           selected > 0);
    enable({"Gruppieren1", "TB_AusrichtenAction"}, groupable);
    enable({"Gruppierungaufheben1"}, grouped);
    enable({"Luftlinienentfernen1"}, padWithBands);
    enable({"ZoomObjekte1", "ZoomalleObjekte1", "Allesmarkieren1"}, any);
    RefreshCommands();
    // The hooks run last, after RefreshCommands, so they see every action's final state.
    for (const auto& hook : CommandStateHooks)
        hook();
}

} // namespace corvenna
