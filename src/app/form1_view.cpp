// The board area: rulers, board view, origin marker, tabs; drawing of the
// board and the previews; zoom, scroll, grid, units and the coordinate read-out.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/drc_dlg.h"
#include "app/lay_spin_edit_widget.h"
#include "app/language.h"
#include "app/origin_marker_widget.h"
#include "app/overview_widget.h"
#include "app/ruler_widget.h"
#include "app/texts.h"
#include "edit/properties_panel.h"
#include "model/bounds.h"
#include "view/geometry.h"
#include "edit/tool_dispatcher.h"
#include "view/render.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>

namespace corvenna {

QWidget* TForm1::BuildBoardArea()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel4"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    TViewport* view = &BoardView_->View;
    HRuler_ = new TRuler(true, view, panel);
    VRuler_ = new TRuler(false, view, panel);
    // The unit button sits on the horizontal ruler's top-left square, Thickness by Thickness,
    // where the two rulers meet. Each click switches between mm and mil through SetUnitMil. The
    // caption starts as "mm", and SetUnitMil keeps it in step afterwards.
    SB_Einheit_ = new QToolButton(HRuler_);
    SB_Einheit_->setObjectName(QStringLiteral("SB_Einheit"));
    SB_Einheit_->setText(QStringLiteral("mm"));
    SB_Einheit_->setGeometry(0, 0, TRuler::Thickness, TRuler::Thickness);
    SB_Einheit_->setAutoRaise(true);
    QFont uf = SB_Einheit_->font();
    uf.setPixelSize(10);
    SB_Einheit_->setFont(uf);
    SB_Einheit_->setToolTip(HintTip(tx::SB_Einheit));
    SB_Einheit_->setStatusTip(HintHelp(tx::SB_Einheit));
    connect(SB_Einheit_, &QToolButton::clicked, this, [this] { SetUnitMil(!ShowMil); });
    // The horizontal ruler spans both columns of row 0. Row 1 holds the vertical ruler and the
    // board view. Row 2 takes the tab strip further down. BoardView_ must already exist, because
    // its viewport is handed to both rulers.
    grid->addWidget(HRuler_, 0, 0, 1, 2);
    grid->addWidget(VRuler_, 1, 0);
    grid->addWidget(BoardView_, 1, 1);

    // The origin marker lies on the board view and can be dragged.
    K0_Image_ = new TOriginMarker(BoardView_->viewport());
    K0_Image_->setObjectName(QStringLiteral("K0_Image"));
    K0_Image_->setCursor(Qt::SizeAllCursor);
    K0_Image_->setToolTip(HintTip(tx::K0_Image));
    K0_Image_->setStatusTip(HintHelp(tx::K0_Image));
    // The form filters the marker's events, and the dragging is handled in OriginMarkerEvent.
    K0_Image_->installEventFilter(this);

    auto* tabs = new QHBoxLayout;
    // The left margin of one ruler thickness lines the tabs up with the board view rather than
    // with the vertical ruler.
    tabs->setContentsMargins(TRuler::Thickness, 0, 0, 0);
    tabs->setSpacing(4);
    TabSet_ = new QTabBar(panel);
    TabSet_->setObjectName(QStringLiteral("TabSet"));
    TabSet_->setShape(QTabBar::RoundedSouth);
    TabSet_->setExpanding(false);
    TabSet_->setDrawBase(false);
    TabSet_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TabSet_, &QTabBar::currentChanged, this, [this](int index) {
        // Index -1 comes when no tab is left. The comparison with CurrentBoard keeps a
        // programmatic setCurrentIndex to the board already shown from switching it again.
        if (index >= 0 && index != Project.CurrentBoard)
            SwitchBoard(index);
    });
    connect(TabSet_, &QWidget::customContextMenuRequested, this, [this](QPoint p) {
        // A right click on another tab first makes that tab current, which switches the board
        // through currentChanged. The popup then acts on the clicked board. A click beside the
        // tabs (-1) leaves the board as it is but still opens the menu.
        const int at = TabSet_->tabAt(p);
        if (at >= 0 && at != Project.CurrentBoard)
            TabSet_->setCurrentIndex(at);
        PlatinenPopup_->popup(TabSet_->mapToGlobal(p));
    });
    tabs->addWidget(TabSet_);
    tabs->addStretch(1);
    B_UmrisseEntfernen_ = new QPushButton(Tr(tx::B_UmrisseEntfernen), panel);
    B_UmrisseEntfernen_->setObjectName(QStringLiteral("B_UmrisseEntfernen"));
    B_UmrisseEntfernen_->hide();
    tabs->addWidget(B_UmrisseEntfernen_);
    grid->addLayout(tabs, 2, 0, 1, 2);
    // Only column 1 and row 1 stretch, so the board view takes all the spare room and the rulers
    // keep their thickness.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    // The view calls back into the form for the board picture, the previews and the pointer
    // leaving.
    BoardView_->PaintBoard = [this](QPainter& p, const QRect& r) { PaintBoardInto(p, r); };
    BoardView_->PaintPreviews = [this](QPainter& p) { PaintPreviews(p); };
    BoardView_->PointerLeft = [this] { BoardPointerLeft(); };
    // Scrolling, zooming and resizing all end in ViewChanged, so the rulers, the origin marker and
    // the overview follow the view.
    connect(BoardView_, &TBoardView::Scrolled, this, [this](bool) { ViewChanged(); });
    connect(BoardView_, &TBoardView::ZoomChanged, this, [this] { ViewChanged(); });
    connect(BoardView_, &TBoardView::Resized, this, [this] { ViewChanged(); });
    return panel;
}

// ---------------------------------------------------------------- drawing

void TForm1::PaintBoardInto(QPainter& p, const QRect& client)
{
    // Right of and below the board the view is white.
    p.fillRect(client, Qt::white);
    // Without a board only the white fill is drawn.
    if (!Project.HasBoard())
        return;
    const TViewport& v = BoardView_->View;
    const TRenderState st = BoardRenderState();
    const QTransform t = v.BoardToClient();
    // The paint box ends one pixel beyond the board.
    const QRect paintBox(-v.ScrollX, -v.ScrollY, v.PaintWidth(), v.PaintHeight());
    const QRect area = client.intersected(paintBox);
    if (area.isEmpty()) {
        // Nothing of the board shows here, but the kept plane catches up.
        if (TPlaneCache::Applies(st)) {
            p.save();
            // An empty replacing clip lets the plane cache be updated without a single pixel
            // reaching the screen.
            p.setClipRect(QRect(), Qt::ReplaceClip);
            PaintPlane(p, client.intersected(BoardView_->viewport()->rect()), st, t);
            p.restore();
        }
        return;
    }
    p.save();
    p.setClipRect(area, Qt::IntersectClip);
    // The visible area mapped back into board coordinates lets the renderer work only on what can
    // show.
    const QRectF clipBoard = t.inverted().mapRect(QRectF(area));
    // The kept plane is brought up to date over the whole repainted area,
    // also beyond the board where the clip hides it: what stays stale there
    // would otherwise keep asking for repaints.
    const bool plane = TPlaneCache::Applies(st);
    if (plane)
        PaintPlane(p, client.intersected(BoardView_->viewport()->rect()), st, t);
    TBoardRenderer r(p, st, t, clipBoard);
    r.PaintBoard(Project.Objects(), plane);
    // Each overlay gets its own save and restore, so pens, brushes or transforms it sets do not
    // leak into the next one.
    for (const auto& overlay : BoardOverlays) {
        p.save();
        overlay(p, t);
        p.restore();
    }
    p.restore();
}

void TForm1::PaintPreviews(QPainter& p)
{
    // The marked violations of the design rule check, under the tools' previews.
    PaintViolations(p);
    // The previews are drawn in this order: rule violations, the tool dispatcher's previews, the
    // extra ToolPreviews hook, and last the cross-hair on top of them all.
    if (Tools_) {
        p.save();
        Tools_->PaintPreviews(p, BoardView_->View.BoardToClient());
        p.restore();
    }
    if (ToolPreviews) {
        p.save();
        ToolPreviews(p);
        p.restore();
    }
    if (!CrossHair_)
        return;
    // The cross-hair is drawn exclusive-or so it shows on every colour.
    if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster)
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // A pen of width 0 is cosmetic: one pixel wide whatever the transform.
    p.setPen(QPen(QColor(255, 255, 0), 0));
    const QRect r = BoardView_->viewport()->rect();
    p.drawLine(r.left(), CrossHairAt_.y(), r.right(), CrossHairAt_.y());
    p.drawLine(CrossHairAt_.x(), r.top(), CrossHairAt_.x(), r.bottom());
    // The composition mode is reset so that later drawing with the same painter does not combine
    // by exclusive-or.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TForm1::SetCrossHair(bool shown, QPoint at)
{
    const QRect r = BoardView_->viewport()->rect();
    if (CrossHair_) {
        // The old lines are repainted as one-pixel strips before the position changes. When shown
        // is false only this erasing happens.
        BoardView_->UpdatePreview(QRect(r.left(), CrossHairAt_.y(), r.width(), 1));
        BoardView_->UpdatePreview(QRect(CrossHairAt_.x(), r.top(), 1, r.height()));
    }
    CrossHair_ = shown;
    CrossHairAt_ = at;
    if (shown) {
        BoardView_->UpdatePreview(QRect(r.left(), at.y(), r.width(), 1));
        BoardView_->UpdatePreview(QRect(at.x(), r.top(), 1, r.height()));
    }
}

bool TForm1::ToolShowsCrossHair() const
{
    // Only the drawing tools listed below show a cross-hair, and then only when the Fadenkreuz
    // setting is on. Every other mode returns false.
    switch (ToolMode) {
    case tmLine:
    case tmPolygon:
    case tmCircle:
    case tmSMDPad:
    case tmRing:
    case tmLineText:
    case tmVieleck:
        return Settings.Fadenkreuz;
    default:
        return false;
    }
}

void TForm1::RepaintBoard()
{
    if (!BoardView_)
        return;
    // The tools hear of the change before the full repaint, so their previews match the new
    // document.
    if (Tools_)
        Tools_->DocumentChanged();
    BoardView_->InvalidateAll();
    RefreshRulers();
}

// ---------------------------------------------------------------- pointer

void TForm1::BoardPointerLeft()
{
    // Outside the board view: no previews and no ruler markers.
    SetCrossHair(false, QPoint());
    HRuler_->HideMarker();
    VRuler_->HideMarker();
}

void TForm1::ShowBoardPopup(QPoint client)
{
    PopupPoint_ = client;
    PopupMenu_->popup(BoardView_->viewport()->mapToGlobal(client));
}

void TForm1::ShowCursorPosition(TPunkt board, QPoint client)
{
    // The read-out shows the board position, and each ruler marks the pointer's client pixel along
    // its own axis.
    ShowReadout(TReadoutMode::Normal, board.X, board.Y);
    HRuler_->SetMarkerAtClient(client.x());
    VRuler_->SetMarkerAtClient(client.y());
}

void TForm1::ShowReadout(TReadoutMode mode, double x, double y)
{
    const TViewport& v = BoardView_->View;
    QPalette pal = P_Koordinaten_->palette();
    const bool alert = mode != TReadoutMode::Normal;
    // Offsets and angles show on red so they are not taken for positions.
    pal.setColor(QPalette::Window, alert ? QColor(Qt::red) : palette().color(QPalette::Window));
    pal.setColor(QPalette::WindowText, alert ? QColor(Qt::white) : palette().color(QPalette::WindowText));
    P_Koordinaten_->setPalette(pal);
    switch (mode) {
    case TReadoutMode::Normal:
        L_X_->setText(Tr(tx::L_X));
        L_Y_->setText(Tr(tx::L_Y));
        L_XPos_->setText(ReadoutX(v, Round(x), ShowMil));
        L_YPos_->setText(ReadoutY(v, Round(y), ShowMil));
        break;
    case TReadoutMode::Relative:
        L_X_->setText(Tr(tx::L_dX));
        L_Y_->setText(Tr(tx::L_dY));
        // A default TViewport is used so the origin is not subtracted, and the values stay
        // differences.
        L_XPos_->setText(ReadoutX(TViewport{}, Round(x), ShowMil));
        L_YPos_->setText(ReadoutY(TViewport{}, Round(y), ShowMil));
        break;
    case TReadoutMode::ArcAngles:
        L_X_->setText(Tr(tx::L_Start));
        L_Y_->setText(Tr(tx::L_Stop));
        // Angles are rounded to whole degrees and shown with a degree sign, without any unit
        // conversion.
        L_XPos_->setText(QString::number(Round(x)) + QStringLiteral(" \u00B0"));
        L_YPos_->setText(QString::number(Round(y)) + QStringLiteral(" \u00B0"));
        break;
    }
}

void TForm1::InvalidateObject(const TObjekt& o)
{
    // Unlike RepaintObject, this also tells the tools that the document changed.
    RepaintObject(o);
    if (Tools_)
        Tools_->DocumentChanged();
}

void TForm1::RepaintObject(const TObjekt& o)
{
    const TViewport& v = BoardView_->View;
    const TLayerState layers = Project.LayerState();
    // The bounds depend on the project's layer state.
    const TRect b = ObjectBounds(o, &layers);
    // The client rectangle is widened by 5 pixels on every side before it is invalidated.
    BoardView_->InvalidateBoard(v.BoardRectToClient(b).adjusted(-5, -5, 5, 5));
}

// ---------------------------------------------------------------- view state

void TForm1::ViewChanged()
{
    RefreshRulers();
    PlaceOriginMarker();
    RefreshOverview();
}

void TForm1::RefreshRulers()
{
    // The rulers only copy the unit flag here, and update() schedules their repaint.
    HRuler_->Mil = ShowMil;
    VRuler_->Mil = ShowMil;
    HRuler_->update();
    VRuler_->update();
}

void TForm1::RefreshOverview()
{
    if (Overview_)
        Overview_->Refresh();
}

void TForm1::PlaceOriginMarker()
{
    if (!K0_Image_)
        return;
    // In photo view the marker is hidden and not placed.
    if (PhotoView) {
        K0_Image_->hide();
        return;
    }
    const TViewport& v = BoardView_->View;
    // The origin is kept in thousandths and rounded to whole board units before mapping; for
    // example, an OriginX of 12345 becomes 12.
    const QPointF c = v.BoardToClient().map(QPointF(Round(v.OriginX / 1000.0), Round(v.OriginY / 1000.0)));
    // While a drag is running the marker follows the drag position, not the stored origin.
    const QPoint at = OriginDrag_ ? OriginDragAt_ : c.toPoint();
    static_cast<TOriginMarker*>(K0_Image_)->PlaceAt(at);
    K0_Image_->show();
    K0_Image_->raise();
}

bool TForm1::OriginMarkerEvent(QEvent* e)
{
    auto* me = static_cast<QMouseEvent*>(e);
    TViewport& v = BoardView_->View;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        // Only the left button starts a drag. Other buttons are passed on by returning false.
        if (me->button() != Qt::LeftButton)
            return false;
        OriginDrag_ = true;
        // The candidate starts as the current origin, so releasing without a move sets the same
        // origin again.
        OriginCandidate_ = QPoint(v.OriginX, v.OriginY);
        OriginDragAt_ = static_cast<TOriginMarker*>(K0_Image_)->Origin();
        K0_Image_->setCursor(Qt::BlankCursor);
        return true;
    case QEvent::MouseMove: {
        if (!OriginDrag_)
            return false;
        QPoint pv = BoardView_->viewport()->mapFromGlobal(me->globalPosition().toPoint());
        // The pointer is clamped to the viewport's pixels, so a drag outside the view holds at its
        // edge.
        pv.setX(std::clamp(pv.x(), 0, BoardView_->viewport()->width() - 1));
        pv.setY(std::clamp(pv.y(), 0, BoardView_->viewport()->height() - 1));
        const double z = v.Zoom;
        // This converts client pixels to board units, with Y negative below the top edge. For
        // example, a pixel at (100, 40) with ScrollX 50, ScrollY 0 and Zoom 2 gives x 75 and y
        // -20.
        double x = (pv.x() + v.ScrollX) / z;
        double y = -(pv.y() + v.ScrollY) / z;
        if (v.Mirrored())
            x = v.BoardWidth - x;
        // Snapped to the grid through the old origin unless Ctrl is held.
        if (!(me->modifiers() & Qt::ControlModifier) && v.GridPitch > 0) {
            const TPunkt s = v.SnapToGrid(TPunkt{float(x), float(y)});
            x = s.X;
            y = s.Y;
        }
        // The candidate is kept on the board: x in 0..BoardWidth and y in -BoardHeight..0.
        x = std::clamp(x, 0.0, double(v.BoardWidth));
        y = std::clamp(y, double(-v.BoardHeight), 0.0);
        // The candidate is stored in thousandths, so x 75 and y -20 become (75000, -20000).
        OriginCandidate_ = QPoint(Round(x * 1000), Round(y * 1000));
        OriginDragAt_ = v.BoardToClient().map(QPointF(x, y)).toPoint();
        PlaceOriginMarker();
        const TPunkt shown{float(x), float(y)};
        // The read-out uses a default viewport, so it shows the position measured from the board
        // corner, not from the old origin.
        L_XPos_->setText(ReadoutX(TViewport{}, Round(shown.X), ShowMil));
        L_YPos_->setText(ReadoutY(TViewport{}, Round(shown.Y), ShowMil));
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!OriginDrag_)
            return false;
        OriginDrag_ = false;
        K0_Image_->setCursor(Qt::SizeAllCursor);
        // The origin changes only on release. Moves only place the marker and update the read-out.
        SetOrigin(OriginCandidate_.x(), OriginCandidate_.y());
        return true;
    default:
        return false;
    }
}

void TForm1::SetOrigin(int32_t x, int32_t y)
{
    TViewport& v = BoardView_->View;
    v.OriginX = x;
    v.OriginY = y;
    // The origin is written into the project's view settings as well as the live viewport.
    Project.View.OriginX = x;
    Project.View.OriginY = y;
    PlaceOriginMarker();
    RepaintBoard();
}

void TForm1::SetZoom(double z)
{
    TViewport& v = BoardView_->View;
    v.SetZoom(z);
    BoardView_->SyncScrollBars();
    // The scroll bar steps are a sixteenth of the client size and at least 1; for example, a
    // ClientW of 800 gives 50.
    BoardView_->horizontalScrollBar()->setSingleStep(std::max(1, v.ClientW / 16));
    BoardView_->verticalScrollBar()->setSingleStep(std::max(1, v.ClientH / 16));
    BoardView_->InvalidateAll();
    ViewChanged();
}

void TForm1::PushView()
{
    if (!Project.HasBoard())
        return;
    const TViewport& v = BoardView_->View;
    // Each board keeps its own stack of scroll and zoom states, and PopView takes them back last
    // in, first out.
    Project.Current().ZoomHistory.push_back(TZoomEntry{v.ScrollX, v.ScrollY, v.Zoom});
}

void TForm1::PopView()
{
    if (!Project.HasBoard() || Project.Current().ZoomHistory.empty())
        return;
    const TZoomEntry e = Project.Current().ZoomHistory.back();
    Project.Current().ZoomHistory.pop_back();
    TViewport& v = BoardView_->View;
    // Painting is held off while the zoom and the scroll are restored, so the zoom step alone is
    // never drawn.
    BoardView_->PaintSuspended = true;
    SetZoom(e.Zoom);
    // The stored scroll is applied after the zoom, and the scroll bars are then synced to the
    // restored values.
    v.ScrollX = e.ScrollX;
    v.ScrollY = e.ScrollY;
    BoardView_->SyncScrollBars();
    BoardView_->PaintSuspended = false;
    BoardView_->InvalidateAll();
    ViewChanged();
}

void TForm1::ZoomToBoard()
{
    // The old view is pushed first, so PopView can go back to it.
    PushView();
    const TViewport& v = BoardView_->View;
    // A margin of 10 pixels is kept, and the smaller ratio wins so that both sides fit. For
    // example, ClientW 810 and BoardWidth 400 give 2, ClientH 510 and BoardHeight 500 give 1, and
    // the zoom becomes 1.
    SetZoom(std::min((v.ClientW - 10) / double(v.BoardWidth), (v.ClientH - 10) / double(v.BoardHeight)));
}

void TForm1::FitRect(const TRect& r)
{
    PushView();
    TViewport& v = BoardView_->View;
    const double w = std::abs(double(r.Right) - r.Left);
    const double h = std::abs(double(r.Bottom) - r.Top);
    // A rectangle narrower or lower than 50 board units leaves the zoom and the scroll unchanged.
    if (w < 50 || h < 50)
        return;
    const double z = std::min(std::abs((v.ClientW - 20) / w), std::abs((v.ClientH - 20) / h));
    BoardView_->PaintSuspended = true;
    SetZoom(z);
    // The sum is formed in 64 bits so that two large edges cannot overflow, and the centre is
    // capped at 30000. For example, Left 100 and Right 300 give 200.
    int cx = std::min(30000, int(std::abs(int64_t(r.Left) + r.Right) / 2));
    const int cy = std::min(30000, int(std::abs(int64_t(r.Top) + r.Bottom) / 2));
    // In a mirrored view the centre is flipped to match the drawn x direction.
    if (v.Mirrored())
        cx = v.BoardWidth - cx;
    v.CenterOn(cx - 10, cy - 10);
    BoardView_->SyncScrollBars();
    BoardView_->PaintSuspended = false;
    BoardView_->InvalidateAll();
    ViewChanged();
}

void TForm1::ZoomToObjects()
{
    // With no board or no objects, r stays all zero and FitRect leaves the view as it is.
    TRect r{};
    bool any = false;
    if (Project.HasBoard())
        for (const auto& o : Project.Objects()) {
            const TRect b = ObjectBounds(*o);
            r = any ? r.United(b) : b;
            any = true;
        }
    FitRect(r);
}

void TForm1::ZoomToSelection()
{
    TRect r{};
    bool any = false;
    if (Project.HasBoard())
        for (const auto& o : Project.Objects()) {
            if (!o->Selected)
                continue;
            // The selection is measured by the bounding box of each object's region, not by
            // ObjectBounds as in ZoomToObjects.
            const QRect q = ObjectRegion(*o).boundingRect();
            const TRect b{q.left(), q.top(), q.right(), q.bottom()};
            r = any ? r.United(b) : b;
            any = true;
        }
    FitRect(r);
}

void TForm1::SetGridPitch(double pitch)
{
    // A pitch of zero or less is ignored.
    if (pitch <= 0)
        return;
    BoardView_->View.GridPitch = pitch;
    Project.View.GridPitch = pitch;
    RefreshGridCaption();
    RepaintBoard();
}

void TForm1::SetGridMarking(int n)
{
    GridMarking = n;
    // The action whose data equals n is checked and all the others are unchecked.
    for (QAction* a : MarkingGroup_->actions())
        a->setChecked(a->data().toInt() == n);
    RepaintBoard();
}

void TForm1::SetGridVisible(bool on)
{
    GridVisible = on;
    Action(QStringLiteral("Rastersichtbar1"))->setChecked(on);
    RepaintBoard();
}

void TForm1::SetUnitMil(bool mil)
{
    ShowMil = mil;
    SB_Einheit_->setText(mil ? QStringLiteral("mil") : QStringLiteral("mm"));
    // Every value entry, the properties panel, the rule check dialog and the route settings switch
    // unit together.
    for (TLaySpinEdit* e : {SE_Breite_, SE_Aussen_, SE_Innen_, SE_SMDPad_X_, SE_SMDPad_Y_, SE_FreistanzOffset_})
        e->SetMil(mil);
    ToolValuesFollowUnit();
    if (Eigenschaften_)
        Eigenschaften_->SetMil(mil);
    if (Drc_)
        Drc_->SetMil(mil);
    RouteUnitChanged(mil);
    RefreshValueListCaptions();
    RefreshGridCaption();
    RefreshRulers();
    // The read-out is redrawn in the new unit only when a pointer position is stored (x not
    // negative).
    if (MousePos_.x() >= 0)
        ShowCursorPosition(BoardView_->View.PixelToBoard(MousePos_, true), MousePos_);
}

void TForm1::SetTransparent(bool on)
{
    Transparent = on;
    QAction* a = Action(QStringLiteral("TB_Transparent"));
    if (a->isChecked() != on) {
        // Signals are blocked while the check mark is set, so the action's handlers do not run
        // again. The earlier blocking state is then restored.
        const bool b = a->blockSignals(true);
        a->setChecked(on);
        a->blockSignals(b);
    }
    RepaintBoard();
}

} // namespace corvenna
