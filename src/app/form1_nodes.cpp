// Node editing and measuring in the window: the node menu's commands, the
// node drag of the Standard tool, the measuring tool and its read-out box.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/measure_readout_widget.h"
#include "app/texts.h"
#include "app/texts_nodes.h"
#include "app/ui_text.h"
#include "edit/measure_tool.h"
#include "edit/node_drag.h"
#include "edit/node_edit.h"
#include "edit/tool_dispatcher.h"
#include "model/undo.h"

#include <QAction>

#include <functional>

namespace corvenna {

namespace {

// The object and node the right press on a node recorded, if they still exist.
TObjekt* NodeTarget(TForm1& w, int& node)
{
    const TInteraction& s = w.Interaction();
    node = s.NodeIndex;
    if (!w.Project.HasBoard() || s.NodeObject < 0 || size_t(s.NodeObject) >= w.Project.Objects().size())
        return nullptr;
    TObjekt* o = w.Project.Objects()[size_t(s.NodeObject)].get();
    if ((o->Kind != KindTrack && o->Kind != KindZone) || node < 0 || size_t(node) >= o->Points.size())
        return nullptr;
    return o;
}

// One node command: refused with a message when `allowed` says no, else one
// undo state, the change, and the object repainted before and after.
void RunNodeCommand(TForm1& w, const std::function<bool(const TObjekt&, int)>& allowed, const TText* refusal,
                    const std::function<void(TObjekt&, int)>& change)
{
    int node = -1;
    TObjekt* o = NodeTarget(w, node);
    if (!o)
        return;
    if (allowed && !allowed(*o, node)) {
        if (refusal)
            w.Message(Tr(*refusal), TMsgIcon::Information);
        return;
    }
    TakeSnapshot(w.Project);
    w.InvalidateObject(*o);
    change(*o, node);
    w.InvalidateObject(*o);
    w.UpdateCommandStates();
}

} // namespace

void TForm1::BuildNodeEditing()
{
    InstallNodeEditing(Tools());
    Tools().Register(tmMessen, std::make_unique<TMeasureTool>());
    MeasureBox_ = new TMeasureReadoutBox(BoardView_->viewport());

    auto bind = [this](const char* name, std::function<void()> handler) {
        QAction* a = Action(QLatin1String(name));
        a->setProperty("later", false);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [h = std::move(handler)] { h(); });
    };
    const TViewport& grid = BoardView_->View;
    bind("Knotenentfernen1", [this] {
        RunNodeCommand(
            *this, [](const TObjekt& o, int) { return CanRemoveNode(o); }, &tx::NodeNotRemovable,
            [](TObjekt& o, int k) { RemoveNode(o, k); });
    });
    bind("NeuerKnoten1", [this, &grid] {
        RunNodeCommand(*this, nullptr, nullptr, [&grid](TObjekt& o, int k) { InsertNodeBefore(o, k, grid); });
    });
    bind("AmRasterausrichten2", [this, &grid] {
        RunNodeCommand(*this, nullptr, nullptr, [&grid](TObjekt& o, int k) { SnapNode(o, k, grid); });
    });
    bind("AlleKnotenamRasterausrichten1", [this, &grid] {
        RunNodeCommand(*this, nullptr, nullptr, [&grid](TObjekt& o, int) { SnapAllNodes(o, grid); });
    });
    bind("Trennen1", [this] {
        RunNodeCommand(*this, CanSplitAt, &tx::NodeNotSplittable, [this](TObjekt& o, int k) {
            ObjektPtr rest = SplitTrack(o, k, DefaultClearance);
            Project.Objects().push_back(std::move(rest));
            InvalidateObject(*Project.Objects().back());
        });
    });
}

void TForm1::ShowMeasureReadout(QPoint topLeft, const std::array<QString, 4>& values)
{
    MeasureBox_->SetLabels({Tr(tx::L_dX), Tr(tx::L_dY), Tr(tx::MeasureDistance), Tr(tx::MeasureAngle)});
    MeasureBox_->ShowAt(topLeft, values);
}

void TForm1::HideMeasureReadout()
{
    if (MeasureBox_)
        MeasureBox_->hide();
}

QWidget* TForm1::MeasureReadout() const { return MeasureBox_; }

} // namespace corvenna
