// Placing in the main window: the pad shape menu with its pictures and the
// through-plated flag, and the keep-out toggle that draws keep-out zones.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "model/groups.h"
#include "model/undo.h"

#include <QAction>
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

    // Keep-out zones are drawn with the zone tool while the toggle is down.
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

} // namespace corvenna
