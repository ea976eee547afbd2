// The properties panel in the main window: its events, its refresh after a
// change of the selection, and the board setup command that shows its board page.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/lay_spin_edit_widget.h"
#include "app/side_panel.h"
#include "app/ui_text.h"
#include "edit/properties_panel.h"
#include "model/groups.h"
#include "model/undo.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTimer>

namespace corvenna {

void TForm1::BuildPropertiesPanel()
{
    Eigenschaften_ = new TEigenschaftenDlg(Project);
    CommandStateHooks.push_back([this] { SelectionChanged(); });
    P_Eigenschaften_->SetContent(Eigenschaften_);
    Eigenschaften_->SetShapeMenu(findChild<QMenu*>(QStringLiteral("LAForm_Popup")));
    Eigenschaften_->OnBackup = [this] { TakeSnapshot(Project); };
    Eigenschaften_->OnUpdate = [this](const TObjekt& o) { InvalidateObject(o); };
    auto changed = [this](const TObjekt& o) {
        InvalidateObject(o);
        Project.Modified = true;
        BoardView_->viewport()->update();
        TakeSelectionValues(false);
    };
    Eigenschaften_->OnInvalidate = changed;
    Eigenschaften_->OnTextChange = changed;
    Eigenschaften_->OnViaChange = [this](bool on) {
        // The same as the via menu item: the flag for new pads and for every selected pad.
        Tool.Via = on;
        ApplyToolValue(TToolCategory::Via);
        RefreshPadShapePictures();
        BoardView_->viewport()->update();
    };
    Eigenschaften_->OnPlatineChange = [this](const TBoardValues& b) { ApplyBoardValues(b); };
    // What the boxes say about bad input goes to the hint line, as for the tool panel.
    for (TLaySpinEdit* box : Eigenschaften_->findChildren<TLaySpinEdit*>())
        connect(box, &TLaySpinEdit::BadInput, this, [this](const QString& m) {
            if (L_Hilfetext_)
                L_Hilfetext_->setText(m);
        });
    // OnSetImax: the settings dialog on its current page (form1_options.cpp).
}

void TForm1::RefreshProperties()
{
    if (!Eigenschaften_)
        return;
    TPanelOptions o;
    o.ImaxCu = Settings.Imax_CU;
    o.ImaxDt = Settings.Imax_DT;
    o.LimitTextHeight = Settings.SchrifthoeheBegrenzen;
    QAction* settings = Action(QStringLiteral("Grundeinstellungen1"));
    o.ImaxSettingsAvailable = settings && settings->isEnabled();
    Eigenschaften_->SetOptions(o);
    Eigenschaften_->Refresh();
}

void TForm1::ApplyBoardValues(const TBoardValues& b)
{
    if (!Project.HasBoard())
        return;
    bool changed = false;
    const QString shownName = b.Name.left(30);
    const std::string name = FromUi(shownName);
    if (!name.empty() && name != Project.Current().Name) {
        Project.Current().Name = name;
        TabSet_->setTabText(Project.CurrentBoard, shownName);
        changed = true;
    }
    TViewport& view = BoardView_->View;
    if (b.Width != view.BoardWidth || b.Height != view.BoardHeight) {
        Project.View.BoardWidth = b.Width;
        Project.View.BoardHeight = b.Height;
        view.BoardWidth = b.Width;
        view.BoardHeight = b.Height;
        BoardView_->SyncScrollBars();
        changed = true;
    }
    if (b.Multilayer != (Project.View.Multilayer != 0)) {
        SetMultilayer(b.Multilayer);
        changed = true;
    }
    if (!changed)
        return;
    Project.Modified = true;
    ViewChanged();
    RepaintBoard();
}

void TForm1::BoardSetupCommand()
{
    if (!Project.HasBoard())
        return;
    DeselectAll(Project.Objects());
    RepaintBoard();
    P_Eigenschaften_->show();
    UpdateCommandStates();
    Eigenschaften_->Refresh(true);
    FlashPropertiesPanel(0);
}

void TForm1::FlashPropertiesPanel(int step)
{
    // Three flashes: 100 ms in the title bar's font colour, 50 ms in the button face.
    if (!Eigenschaften_ || step >= 6) {
        if (Eigenschaften_)
            Eigenschaften_->setAutoFillBackground(false);
        return;
    }
    QPalette pal = Eigenschaften_->palette();
    const bool lit = step % 2 == 0;
    pal.setColor(QPalette::Window, lit ? QColor(Qt::white) : palette().color(QPalette::Button));
    Eigenschaften_->setPalette(pal);
    Eigenschaften_->setAutoFillBackground(true);
    QTimer::singleShot(lit ? 100 : 50, Eigenschaften_, [this, step] { FlashPropertiesPanel(step + 1); });
}

} // namespace corvenna
