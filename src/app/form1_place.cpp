// Drawing and placing in the main window: the drawing tools with their
// dialogs, editing a text by double-click, the pad shape menu with its
// pictures and the through-plated flag, and the keep-out toggle.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/texts.h"
#include "app/texts_draw.h"
#include "app/ui_text.h"
#include "edit/drawing_hooks.h"
#include "edit/properties_panel.h"
#include "edit/text_dlg.h"
#include "edit/tool_dispatcher.h"
#include "edit/vieleck_dlg.h"
#include "model/bounds.h"
#include "model/groups.h"
#include "model/undo.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace corvenna {

namespace {

// The picture of a pad shape: the land from its own outline, the drill hole
// white; a via is drawn in the via colour with a plated ring around the hole.
QIcon PadShapeIcon(int shape, bool via)
{
    constexpr int size = 32;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool elongated = shape >= ShapeRoundedH;
    const float r = elongated ? 6.5f : 11.0f;
    std::vector<TPunkt> pts;
    BuildPadOutline(TPunkt{size / 2.0f, size / 2.0f}, 0, shape, r, pts);
    const QColor land = via ? QColor(18, 127, 150) : QColor(190, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(land);
    if (shape == ShapeRound) {
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), r, r);
    } else if (shape == ShapeRoundedH || shape == ShapeRoundedV) {
        p.setPen(QPen(land, 2 * r, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(pts[0].X, pts[0].Y), QPointF(pts[1].X, pts[1].Y));
    } else {
        QPolygonF poly;
        for (const TPunkt& q : pts)
            poly << QPointF(q.X, q.Y);
        p.drawPolygon(poly);
    }
    if (via) {
        p.setPen(QPen(QColor(230, 200, 90), 2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), 4.5, 4.5);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), 3.5, 3.5);
    }
    return QIcon(pm);
}

} // namespace

void TForm1::BuildPlacing()
{
    TextDlg_ = new TLinienText_Dlg(this);
    TextDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
    FormDlg_ = new TVielEckDlg(this);
    FormDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };

    TDrawingHooks hooks;
    hooks.Clearance = [this] { return DefaultClearance; };
    hooks.KeepOut = [this] { return SB_Sperrflaeche_ && SB_Sperrflaeche_->isChecked(); };
    hooks.ValuesChanged = [this] {
        // Sizes set with the arrow keys are what the boxes return to afterwards.
        Remembered = Tool;
        ShowToolValues();
    };
    hooks.AskText = [this](TTextValues& v, bool choosing) { return AskText(v, choosing); };
    hooks.AskForm = [this](TFormChoice& c) {
        if (!RunDialog(*FormDlg_))
            return false;
        c.Spiral = FormDlg_->SpiralPage();
        c.Polygon = FormDlg_->Polygon();
        c.SpiralForm = FormDlg_->Spiral();
        return true;
    };
    hooks.TextNotGenerated = [this] {
        Message(Tr(tx::TextNotGenerated), TMsgIcon::Warning, QMessageBox::Ok, Tr(tx::TextMsgCaption));
    };
    hooks.ShowDrawn = [this](const TObjekt* drawn) {
        if (Eigenschaften_)
            Eigenschaften_->ShowDrawn(drawn);
    };
    InstallDrawingTools(Tools(), hooks);
    EditTextHook = [this](int index) { return EditText(index); };
    // Every tool but the zone tool releases the keep-out toggle; the space-bar
    // zoom in between keeps it.
    CommandStateHooks.push_back([this] {
        const TInteraction& s = Interaction();
        if (SB_Sperrflaeche_ && SB_Sperrflaeche_->isChecked() && s.ToolMode != tmPolygon && !s.SpaceZoom)
            SB_Sperrflaeche_->setChecked(false);
    });

    QMenu* shapes = findChild<QMenu*>(QStringLiteral("LAForm_Popup"));
    for (QAction* a : shapes->actions()) {
        const int shape = a->data().toInt();
        if (shape < 1)
            continue;
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, shape] { ChoosePadShape(shape); });
    }
    QAction* via = Action(QStringLiteral("Durchkontaktierung1"));
    via->setCheckable(true);
    connect(via, &QAction::triggered, this, [this] { ToggleVia(); });
    connect(shapes, &QMenu::aboutToShow, this, [this] { RefreshPadShapePictures(); });
    RefreshPadShapePictures();
}

void TForm1::ConnectKeepOutToggle()
{
    // Keep-out zones are drawn with the zone tool while the toggle is down.
    SB_Sperrflaeche_->setEnabled(true);
    connect(SB_Sperrflaeche_, &QToolButton::clicked, this, [this](bool on) {
        if (on)
            SelectTool(tmPolygon);
    });
}

void TForm1::RefreshPadShapePictures()
{
    QMenu* shapes = findChild<QMenu*>(QStringLiteral("LAForm_Popup"));
    for (QAction* a : shapes->actions()) {
        const int shape = a->data().toInt();
        if (shape < 1)
            continue;
        a->setIcon(PadShapeIcon(shape, Tool.Via));
        a->setChecked(shape == Tool.PadShape);
    }
    Action(QStringLiteral("Durchkontaktierung1"))->setChecked(Tool.Via);
    if (QToolButton* b = ToolButton(tmCircle))
        b->setIcon(PadShapeIcon(Tool.PadShape, Tool.Via));
}

void TForm1::ChoosePadShape(int shape)
{
    Tool.PadShape = shape;
    if (Project.HasBoard() && SelectionTakes(Project.Objects(), Project.LayerState(), TToolCategory::PadShape)) {
        TakeSnapshot(Project);
        ApplyToolValue(TToolCategory::PadShape);
        BoardView_->viewport()->update();
    }
    RefreshPadShapePictures();
}

void TForm1::ToggleVia()
{
    if (Project.HasBoard() && SelectedCount(Project.Objects()) > 0) {
        // With a selection the flag only applies when it reaches a pad on copper.
        bool padOnCopper = false;
        for (const auto& o : Project.Objects())
            padOnCopper = padOnCopper || (o->Selected && o->Kind == KindPad && IsCopperLayer(o->Layer));
        if (!padOnCopper) {
            RefreshPadShapePictures();
            return;
        }
    }
    Tool.Via = !Tool.Via;
    if (Project.HasBoard() && SelectionTakes(Project.Objects(), Project.LayerState(), TToolCategory::Via)) {
        TakeSnapshot(Project);
        ApplyToolValue(TToolCategory::Via);
        BoardView_->viewport()->update();
    }
    RefreshPadShapePictures();
}

bool TForm1::AskText(TTextValues& v, bool choosing)
{
    if (choosing) {
        // A new run of the tool: no vertical mirroring, and with automatic
        // mirroring the text reads from below on the bottom side.
        TextDlg_->CB_Vert->setChecked(false);
        if (Settings.AutoSpiegeln) {
            const int layer = Project.View.ActiveLayerNumber();
            TextDlg_->CB_Horz->setChecked(layer == LayerC2 || layer == LayerS2);
        }
    }
    TextDlg_->LimitHeight = Settings.SchrifthoeheBegrenzen;
    if (!RunDialog(*TextDlg_))
        return false;
    v = TextDlg_->Values();
    return true;
}

bool TForm1::EditText(int index)
{
    if (!Project.HasBoard() || index < 0 || size_t(index) >= Project.Objects().size())
        return false;
    TObjekt& t = *Project.Objects()[size_t(index)];
    if (t.Kind == KindLegacyFontText)
        return EditLegacyText(index);
    if (t.Kind != KindText)
        return false;
    // The dialog shows the text as it is; the new-text settings come back afterwards.
    const TTextValues kept = TextDlg_->Values();
    TextDlg_->LimitHeight = false;
    TextDlg_->SetValues(TextValuesOf(t));
    TextDlg_->LimitHeight = Settings.SchrifthoeheBegrenzen;
    const bool ok = RunDialog(*TextDlg_);
    const TTextValues v = TextDlg_->Values();
    TextDlg_->LimitHeight = false;
    TextDlg_->SetValues(kept);
    if (!ok)
        return false;
    TakeSnapshot(Project);
    InvalidateObject(t);
    ApplyTextValues(t, v);
    InvalidateObject(t);
    Project.Modified = true;
    Tools().DocumentChanged();
    SelectionChanged();
    return true;
}

} // namespace corvenna
