// The five value boxes of the tool panel: they hold the values for new
// objects, follow the selection and change the selected objects when edited.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/lay_spin_edit_widget.h"
#include "model/groups.h"
#include "model/undo.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace corvenna {

namespace {

constexpr double MilPerMm = 39.37;

// A length in mm as a box in the given unit shows it (two decimals in mm, one in mil).
double AsShown(double mm, bool mil)
{
    return mil ? std::nearbyint(mm * MilPerMm * 10) / 10 / MilPerMm : std::nearbyint(mm * 100) / 100;
}

} // namespace

void TForm1::ConnectValueBoxes()
{
    struct TBoxDef {
        TLaySpinEdit* Box;
        TToolCategory Category;
    };
    const TBoxDef boxes[] = {{SE_Breite_, TToolCategory::TrackWidth},
                             {SE_Aussen_, TToolCategory::PadOuter},
                             {SE_Innen_, TToolCategory::PadDrill},
                             {SE_SMDPad_X_, TToolCategory::SmdWidth},
                             {SE_SMDPad_Y_, TToolCategory::SmdHeight}};
    for (const TBoxDef& d : boxes) {
        TLaySpinEdit* box = d.Box;
        const TToolCategory c = d.Category;
        // One undo step per edit period, and only when the edit reaches an object.
        connect(box, &TLaySpinEdit::Backup, this, [this, c] {
            if (FillingBoxes_ || !Project.HasBoard())
                return;
            if (c == TToolCategory::PadOuter)
                OuterPeriodDrill_ = Tool.PadDrill;
            if (!SelectionTakes(Project.Objects(), Project.LayerState(), c))
                return;
            TakeSnapshot(Project);
            OuterPeriodUndo_ = Project.Current().UndoList.size();
        });
        connect(box, &TLaySpinEdit::EditChange, this, [this, box, c] { ValueBoxChanged(box, c); });
        connect(box, &TLaySpinEdit::BadInput, this, [this](const QString& m) {
            if (L_Hilfetext_)
                L_Hilfetext_->setText(m);
        });
    }
}

void TForm1::ValueBoxChanged(TLaySpinEdit* box, TToolCategory c)
{
    if (FillingBoxes_)
        return;
    const double mm = box->Value();
    const bool typing = box->Editing();
    switch (c) {
    case TToolCategory::TrackWidth:
        Tool.TrackWidth = Round(mm * 100);
        if (typing)
            Remembered.TrackWidth = Tool.TrackWidth;
        break;
    case TToolCategory::PadOuter: {
        Tool.PadOuter = float(mm * 50);
        // The drill follows the outer diameter down. While typing, it is measured
        // against the drill the edit began with, so that the "1" on the way to
        // "12" does not leave the drill at 1 mm.
        if (typing && OuterPeriodDrill_ >= 0) {
            Tool.PadDrill = OuterPeriodDrill_;
            RestorePadDrills();
        }
        Tool.PadDrill = std::min(Tool.PadDrill, Tool.PadOuter);
        FillingBoxes_ = true;
        SE_Innen_->SetValue(Tool.PadDrill / 50.0);
        FillingBoxes_ = false;
        if (typing) {
            Remembered.PadOuter = Tool.PadOuter;
            Remembered.PadDrill = Tool.PadDrill;
        }
        break;
    }
    case TToolCategory::PadDrill:
        Tool.PadDrill = float(mm * 50);
        if (typing)
            Remembered.PadDrill = Tool.PadDrill;
        break;
    case TToolCategory::SmdWidth:
    case TToolCategory::SmdHeight:
        if (c == TToolCategory::SmdWidth)
            Tool.SmdWidth = Round(mm * 100);
        else
            Tool.SmdHeight = Round(mm * 100);
        if (typing) {
            Remembered.SmdWidth = Tool.SmdWidth;
            Remembered.SmdHeight = Tool.SmdHeight;
        }
        break;
    default:
        break;
    }
    ApplyToolValue(c);
}

void TForm1::RestorePadDrills()
{
    // The snapshot this edit period took holds every object as the period began.
    TBoard& b = Project.Current();
    if (b.UndoList.size() != OuterPeriodUndo_ || b.UndoList.empty())
        return;
    const ObjektList& start = b.UndoList.back();
    ObjektList& now = Project.Objects();
    if (start.size() != now.size())
        return;
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i]->Selected && now[i]->Kind == KindPad && start[i]->Kind == KindPad)
            now[i]->Inner = start[i]->Inner;
}

void TForm1::ApplyToolValue(TToolCategory c)
{
    if (!Project.HasBoard())
        return;
    const auto changed = corvenna::ApplyToolValue(Project.Objects(), Project.LayerState(), c, Tool,
                                                  [this](const TObjekt& o) { InvalidateObject(o); });
    if (!changed.empty())
        Project.Modified = true;
    RefreshProperties();
}

void TForm1::ShowToolValues(bool evenWhileTyping)
{
    const bool filling = FillingBoxes_;
    FillingBoxes_ = true;
    auto show = [evenWhileTyping](TLaySpinEdit* box, double mm) {
        if (evenWhileTyping || !box->Editing())
            box->SetValue(mm);
    };
    show(SE_Breite_, Tool.TrackWidth / 100.0);
    show(SE_Aussen_, Tool.PadOuter / 50.0);
    show(SE_Innen_, Tool.PadDrill / 50.0);
    show(SE_SMDPad_X_, Tool.SmdWidth / 100.0);
    show(SE_SMDPad_Y_, Tool.SmdHeight / 100.0);
    FillingBoxes_ = filling;
}

void TForm1::ReadToolValuesFromBoxes()
{
    Tool.TrackWidth = Round(SE_Breite_->Value() * 100);
    Tool.PadOuter = float(SE_Aussen_->Value() * 50);
    Tool.PadDrill = float(SE_Innen_->Value() * 50);
    Tool.SmdWidth = Round(SE_SMDPad_X_->Value() * 100);
    Tool.SmdHeight = Round(SE_SMDPad_Y_->Value() * 100);
}

void TForm1::ToolValuesFollowUnit()
{
    // Both the current and the remembered values become what a box in the new unit would show.
    ReadToolValuesFromBoxes();
    Remembered.TrackWidth = Round(AsShown(Remembered.TrackWidth / 100.0, ShowMil) * 100);
    Remembered.PadOuter = float(AsShown(Remembered.PadOuter / 50.0, ShowMil) * 50);
    Remembered.PadDrill = float(AsShown(Remembered.PadDrill / 50.0, ShowMil) * 50);
    Remembered.SmdWidth = Round(AsShown(Remembered.SmdWidth / 100.0, ShowMil) * 100);
    Remembered.SmdHeight = Round(AsShown(Remembered.SmdHeight / 100.0, ShowMil) * 100);
}

void TForm1::TakeSelectionValues(bool ctrlHeld)
{
    if (!Project.HasBoard())
        return;
    const TSelectionValues s = CollectSelectionValues(Project.Objects());
    const bool remember = !Settings.StrgZumFangen || ctrlHeld;
    // Nothing selected has the value: back to the remembered one; all agree: take it over.
    auto take = [remember](const auto& shared, auto& current, auto remembered, auto& store) {
        if (!shared.Any)
            current = remembered;
        else if (shared.Agree) {
            current = shared.Value;
            if (remember)
                store = shared.Value;
        }
    };
    take(s.TrackWidth, Tool.TrackWidth, Remembered.TrackWidth, Remembered.TrackWidth);
    take(s.PadOuter, Tool.PadOuter, Remembered.PadOuter, Remembered.PadOuter);
    take(s.PadDrill, Tool.PadDrill, Remembered.PadDrill, Remembered.PadDrill);
    take(s.SmdWidth, Tool.SmdWidth, Remembered.SmdWidth, Remembered.SmdWidth);
    take(s.SmdHeight, Tool.SmdHeight, Remembered.SmdHeight, Remembered.SmdHeight);
    if (s.PadShape.Common()) {
        Tool.PadShape = s.PadShape.Value;
        Tool.Via = s.LastPadVia;
        RefreshPadShapePictures();
    }
    // A click on the board ends whatever was typed before, even where the box
    // kept the focus: it shows the new values, and the next edit is a new undo step.
    FillingBoxes_ = true;
    if (s.Clearance.Common()) {
        DefaultClearance = s.Clearance.Value;
        SE_FreistanzOffset_->SetValue(DefaultClearance / 100.0);
    }
    ShowToolValues(true);
    FillingBoxes_ = false;
    for (TLaySpinEdit* b : {SE_Breite_, SE_Aussen_, SE_Innen_, SE_SMDPad_X_, SE_SMDPad_Y_})
        b->EndPeriod();
    OuterPeriodDrill_ = -1;
}

void TForm1::RefreshValueBoxes()
{
    if (!SE_Breite_ || !Project.HasBoard())
        return;
    const ObjektList& list = Project.Objects();
    const TLayerState layers = Project.LayerState();
    bool track = false, pad = false, smd = false, clearance = false, any = false;
    const int active = Project.View.ActiveLayerNumber();
    const bool planeOn = IsCopperLayer(active) && Project.View.GroundPlaneOn(active);
    for (const auto& p : list) {
        const TObjekt& o = *p;
        if (!o.Selected)
            continue;
        any = true;
        if (!ObjektVisible(layers, o))
            continue;
        track |= o.Kind == KindTrack || o.Kind == KindZone || o.Kind == KindCircle;
        pad |= o.Kind == KindPad;
        smd |= o.Kind == KindSmdPad;
        clearance |= !o.KeepOut && planeOn;
    }
    SE_Breite_->SetHighlighted(track);
    SE_Aussen_->SetHighlighted(pad);
    SE_Innen_->SetHighlighted(pad);
    SE_SMDPad_X_->SetHighlighted(smd);
    SE_SMDPad_Y_->SetHighlighted(smd);
    SE_FreistanzOffset_->SetHighlighted(clearance);
    if (!any) {
        Tool.TrackWidth = Remembered.TrackWidth;
        Tool.PadOuter = Remembered.PadOuter;
        Tool.PadDrill = Remembered.PadDrill;
        Tool.SmdWidth = Remembered.SmdWidth;
        Tool.SmdHeight = Remembered.SmdHeight;
        ShowToolValues();
    }
}

void TForm1::SelectionChanged()
{
    RefreshValueBoxes();
    RefreshProperties();
}

} // namespace corvenna
