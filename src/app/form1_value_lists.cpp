// The value lists of the tool panel: track widths, user grids, pad sizes and
// SMD sizes in the drop-down menus, choosing an entry, adding and removing.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/lay_spin_edit_widget.h"
#include "app/raster_dlg.h"
#include "model/types.h"
#include "model/undo.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace corvenna {

namespace {

// The object names that make up one value list's menu.
struct TListMenu {
    const char* Menu;
    const char* Prefix;    // of the fixed items: <Prefix>_Trenner, _Hinzufuegen, _Entfernen
    const char* EntryName; // object name of an entry's menu item
};

// Def indexes this array with size_t(k), so its order has to follow the numbering of TValueList.
constexpr TListMenu ListMenus[4] = {{"LinienPopup", "L", "LinienItem"},
                                    {"RasterPopup", "R", "RasterItem"},
                                    {"LA_Popup", "LA", "LAItem"},
                                    {"SMD_Popup", "SMD", "SMDItem"}};

constexpr TValueList AllLists[4] = {TValueList::Widths, TValueList::Grids, TValueList::Pads, TValueList::Smds};

const TListMenu& Def(TValueList k) { return ListMenus[size_t(k)]; }

// For example the Grids list with "_Trenner" gives "R_Trenner".
QString Fixed(TValueList k, const char* what) { return QLatin1String(Def(k).Prefix) + QLatin1String(what); }

} // namespace

QMenu* TForm1::ValueListMenu(TValueList k) const { return findChild<QMenu*>(QLatin1String(Def(k).Menu)); }

void TForm1::BuildValueLists()
{
    for (TValueList k : AllLists) {
        for (const char* what : {"_Hinzufuegen", "_Entfernen"}) {
            QAction* a = Action(Fixed(k, what));
            // The "later" property is cleared to an empty QVariant, and the add and remove items
            // start out enabled.
            a->setProperty("later", QVariant());
            a->setEnabled(true);
            // The two suffixes differ in their second character: 'H' for "_Hinzufuegen", 'E' for
            // "_Entfernen".
            const bool add = what[1] == 'H';
            connect(a, &QAction::triggered, this, [this, k, add] {
                if (add)
                    AddListValue(k);
                else
                    RemoveListValue(k);
            });
        }
        connect(ValueListMenu(k), &QMenu::aboutToShow, this, [this, k] { RefreshValueListMenu(k); });
    }
}

void TForm1::ReadValueLists()
{
    for (TValueList k : AllLists) {
        // Each list is read from the ini and its menu rebuilt straight away.
        ValueLists[k] = ReadValueList(*Ini_, k);
        RebuildValueListMenu(k);
    }
}

void TForm1::WriteValueLists()
{
    for (TValueList k : AllLists)
        WriteValueList(*Ini_, k, ValueLists[k]);
}

void TForm1::StoreValueList(TValueList k)
{
    WriteValueList(*Ini_, k, ValueLists[k]);
    // A single list is written and synced at once, while WriteValueLists leaves syncing to its
    // caller.
    Ini_->sync();
}

void TForm1::RebuildValueListMenu(TValueList k)
{
    QMenu* menu = ValueListMenu(k);
    const QString entryName = QLatin1String(Def(k).EntryName);
    QAction* before = nullptr;
    // The old entries are removed by object name and freed later through deleteLater. The
    // separator becomes the point where new entries are inserted.
    for (QAction* a : menu->actions()) {
        if (a->objectName() == entryName) {
            menu->removeAction(a);
            a->deleteLater();
        } else if (a->objectName() == Fixed(k, "_Trenner")) {
            before = a;
        }
    }
    for (int v : ValueLists[k]) {
        auto* a = new QAction(ValueListCaption(k, v, ShowMil), menu);
        a->setObjectName(entryName);
        a->setData(v);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, k, v] { ChooseListValue(k, v); });
        // Entries go above the separator; if there is none, before is null and QMenu appends them.
        menu->insertAction(before, a);
    }
    RefreshValueListMenu(k);
}

void TForm1::RefreshValueListCaptions()
{
    for (TValueList k : AllLists)
        RebuildValueListMenu(k);
}

int TForm1::CheckedListValue(TValueList k) const
{
    const std::vector<int>& list = ValueLists[k];
    auto matches = [&](int v) {
        switch (k) {
        case TValueList::Widths:
            // Shown in mil, a width also matches when it differs from the tool width by less than
            // 2, for example 25 against 26.
            return v == Tool.TrackWidth || (ShowMil && std::abs(v - Tool.TrackWidth) < 2);
        case TValueList::Grids:
            return v == Round(BoardView_->View.GridPitch);
        case TValueList::Pads:
        case TValueList::Smds: {
            const bool pads = k == TValueList::Pads;
            // PadOuter and PadDrill hold half the listed values, so they are doubled for the
            // comparison; PadOuter 80 matches a first half of 160.
            const int a = pads ? Round(Tool.PadOuter * 2.0) : Tool.SmdWidth;
            const int b = pads ? Round(Tool.PadDrill * 2.0) : Tool.SmdHeight;
            // In mil, both halves are compared after ListMil.
            if (ShowMil)
                return ListMil(PairFirst(v)) == ListMil(a) && ListMil(PairSecond(v)) == ListMil(b);
            return PairFirst(v) == a && PairSecond(v) == b;
        }
        }
        return false;
    };
    for (int v : list)
        if (matches(v))
            return v;
    // -1 means no entry matches.
    return -1;
}

void TForm1::RefreshValueListMenu(TValueList k)
{
    QMenu* menu = ValueListMenu(k);
    const int checked = CheckedListValue(k);
    bool first = true;
    for (QAction* a : menu->actions()) {
        if (a->objectName() != QLatin1String(Def(k).EntryName))
            continue;
        // Only one entry carries the mark, even where two would match.
        a->setChecked(first && a->data().toInt() == checked);
        first = first && !a->isChecked();
    }
    for (QAction* a : menu->actions())
        if (a->objectName() == Fixed(k, "_Trenner"))
            a->setVisible(!ValueLists[k].empty());
    // Remove works only on the entry that is marked, so it needs a match.
    Action(Fixed(k, "_Entfernen"))->setEnabled(checked >= 0);
    // A grid that is already listed is chosen instead of added twice.
    Action(Fixed(k, "_Hinzufuegen"))->setEnabled(k == TValueList::Grids || checked < 0);
}

void TForm1::ChooseListValue(TValueList k, int v)
{
    if (k == TValueList::Grids) {
        // Choosing a grid only sets the pitch; no objects change and no snapshot is taken.
        SetGridPitch(v);
        RefreshValueListMenu(k);
        return;
    }
    // The first category of the pair decides whether the selection takes the value and so whether
    // an undo step is needed.
    const TToolCategory first = k == TValueList::Widths ? TToolCategory::TrackWidth
                                : k == TValueList::Pads ? TToolCategory::PadOuter
                                                        : TToolCategory::SmdWidth;
    // One undo step for the whole choice, and none when no selected object takes it.
    if (Project.HasBoard() && SelectionTakes(Project.Objects(), Project.LayerState(), first))
        TakeSnapshot(Project);
    switch (k) {
    case TValueList::Widths:
        Tool.TrackWidth = v;
        Remembered.TrackWidth = v;
        break;
    case TValueList::Pads:
        // A listed pad of 160/80 gives PadOuter 80 and PadDrill 40.
        Tool.PadOuter = float(PairFirst(v) / 2.0);
        Tool.PadDrill = float(PairSecond(v) / 2.0);
        Remembered.PadOuter = Tool.PadOuter;
        Remembered.PadDrill = Tool.PadDrill;
        break;
    default:
        Tool.SmdWidth = PairFirst(v);
        Tool.SmdHeight = PairSecond(v);
        Remembered.SmdWidth = Tool.SmdWidth;
        Remembered.SmdHeight = Tool.SmdHeight;
        break;
    }
    // The boxes show the new values even while typing, and their edit periods end, so the next
    // edit starts a new undo step; -1 tells ValueBoxChanged that no outer-diameter period is
    // running.
    ShowToolValues(true);
    for (TLaySpinEdit* b : {SE_Breite_, SE_Aussen_, SE_Innen_, SE_SMDPad_X_, SE_SMDPad_Y_})
        b->EndPeriod();
    OuterPeriodDrill_ = -1;
    // Every category of the pair is applied after the one snapshot, so a single undo brings back
    // both.
    if (k == TValueList::Widths) {
        ApplyToolValue(TToolCategory::TrackWidth);
    } else if (k == TValueList::Pads) {
        ApplyToolValue(TToolCategory::PadOuter);
        ApplyToolValue(TToolCategory::PadDrill);
    } else {
        ApplyToolValue(TToolCategory::SmdWidth);
        ApplyToolValue(TToolCategory::SmdHeight);
    }
    RefreshCommands();
    RefreshValueListMenu(k);
}

void TForm1::AddListValue(TValueList k)
{
    int v = 0;
    switch (k) {
    case TValueList::Widths:
        v = Tool.TrackWidth;
        break;
    case TValueList::Pads:
        // Pad and SMD sizes are read from the boxes in mm, times 100: 1.6 and 0.8 pack as 160 and
        // 80.
        v = PackPair(Round(SE_Aussen_->Value() * 100), Round(SE_Innen_->Value() * 100));
        break;
    case TValueList::Smds:
        v = PackPair(Round(SE_SMDPad_X_->Value() * 100), Round(SE_SMDPad_Y_->Value() * 100));
        break;
    case TValueList::Grids: {
        TRasterDlg dlg(this);
        dlg.HelpRequested = [this](int topic) { HelpRequest(topic); };
        // A cancelled grid dialog adds nothing.
        if (!RunDialog(dlg))
            return;
        v = dlg.Pitch();
        break;
    }
    }
    // Invalid values are ignored, and so is any value once the list holds MaxValueListEntries.
    if (!ValidListValue(k, v) || ValueLists[k].size() >= MaxValueListEntries)
        return;
    InsertListValue(ValueLists[k], v);
    RebuildValueListMenu(k);
    // A new grid is chosen at once. Pad and SMD lists are written to the ini straight away, while
    // widths and grids are not written here.
    if (k == TValueList::Grids)
        ChooseListValue(k, v);
    else if (k != TValueList::Widths)
        StoreValueList(k);
}

void TForm1::RemoveListValue(TValueList k)
{
    // The entry the menu marks (for grids: the user grid of the current pitch).
    const int v = CheckedListValue(k);
    std::vector<int>& list = ValueLists[k];
    const auto at = std::find(list.begin(), list.end(), v);
    // A value of -1 means no entry is marked, so nothing is removed.
    if (v < 0 || at == list.end())
        return;
    list.erase(at);
    RebuildValueListMenu(k);
    // Only the pad and SMD lists are written at once, as in AddListValue.
    if (k == TValueList::Pads || k == TValueList::Smds)
        StoreValueList(k);
}

} // namespace corvenna
