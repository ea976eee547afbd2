// The component wizard: its dialog lives as long as the window, so its values
// stay from one use to the next; the pattern goes through the clipboard into
// the paste mode.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "edit/bt_wizard.h"
#include "edit/bt_wizard_dlg.h"
#include "edit/tool_dispatcher.h"
#include "model/bounds.h"
#include "view/render.h"

#include <QAction>
#include <QDateTime>
#include <QPainter>

#include <algorithm>

namespace corvenna {

void TForm1::BuildWizardCommands()
{
    BTWizardDlg_ = new TBTWizardDlg(this);
    BTWizardDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
    QAction* a = Action(QStringLiteral("BauteilAssistent1"));
    a->setProperty("later", false);
    a->setEnabled(true);
    connect(a, &QAction::triggered, this, [this] { BauteilAssistent1Click(); });
    CommandStateHooks.push_back([this] {
        if (QAction* w = Action(QStringLiteral("BauteilAssistent1")))
            w->setEnabled(Project.HasBoard());
    });
}

void TForm1::GenerateWizardPads(QPainter& p, QSize size)
{
    if (!Project.HasBoard())
        return;
    corvenna::GenerateWizardPads(BTWizardDlg_->Values(), uint8_t(Project.View.ActiveLayerNumber()), Clipboard);
    // The newest fill of the clipboard is what a later paste takes.
    ClipboardStamp_ = std::max<int64_t>(ClipboardStamp_ + 1, QDateTime::currentMSecsSinceEpoch());
    if (Clipboard.Empty())
        return;
    TRect box = ObjectBounds(*Clipboard.Objects.front());
    for (const auto& o : Clipboard.Objects)
        box = box.United(ObjectBounds(*o));
    const TWizardPreviewMapping m = WizardPreviewMapping(box, size.width(), size.height());
    TRenderState st = BoardRenderState();
    st.GridVisible = false;
    p.setClipRect(QRect(QPoint(0, 0), size));
    TBoardRenderer r(p, st, m.BoardToDevice, QRectF(box.Left, box.Top, double(box.Right) - box.Left,
                                                   double(box.Bottom) - box.Top));
    r.DrawLayers(Clipboard.Objects, false);
    r.DrawDrillHoles(Clipboard.Objects, false);
}

void TForm1::BauteilAssistent1Click()
{
    if (!Project.HasBoard())
        return;
    if (ToolMode != tmStandard)
        SelectToolButton(tmStandard);
    TBTWizardDlg& dlg = *BTWizardDlg_;
    dlg.OnUpdateVorschau = [this](QPainter& p, QSize size) { GenerateWizardPads(p, size); };
    dlg.PreviewBackground = Colours.Background();
    dlg.SetMil(ShowMil);
    dlg.RepaintPreview();
    const bool ok = RunDialog(dlg);
    dlg.OnUpdateVorschau = nullptr;
    if (ok) {
        // The preview may not have caught up with the last change of a value.
        corvenna::GenerateWizardPads(dlg.Values(), uint8_t(Project.View.ActiveLayerNumber()), Clipboard);
        ClipboardStamp_ = std::max<int64_t>(ClipboardStamp_ + 1, QDateTime::currentMSecsSinceEpoch());
    }
    if (ok && !Clipboard.Empty()) {
        for (auto& o : Clipboard.Objects)
            o->Selected = 1;
        SetActiveLayer(Clipboard.Layer);
        // As the paste command: the board's selection goes, the pattern
        // follows the pointer at once.
        PasteCommand();
    }
    RefreshClipboardCommands();
    UpdateCommandStates();
    RepaintBoard();
}

} // namespace corvenna
