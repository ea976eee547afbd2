// Rotate, mirror, align, snap to the grid, other side, set on layer, delete
// outside the board, name and select by name: the commands of the tool bar,
// the functions menu and the board popup, and the angle menu of the rotate
// button with its value dialog.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/language.h"
#include "app/texts.h"
#include "app/texts_transform.h"
#include "edit/tool_dispatcher.h"
#include "edit/transform_selection.h"
#include "edit/wert_eingabe_dlg.h"
#include "model/bounds.h"
#include "model/groups.h"
#include "model/text_codec.h"
#include "model/undo.h"
#include "view/viewport.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <cmath>

namespace corvenna {

namespace {

// The items of the angle menu and their angles; the last item is the user angle.
constexpr std::pair<const char*, int> AngleItems[] = {
    {"Winkel90", 90}, {"Winkel45", 45}, {"Winkel15", 15}, {"Winkel5", 5}};

// Items of the align menu, in the order of their tags 1..6.
constexpr const char* AlignItems[] = {"Obenausrichten1",   "Untenausrichten1",           "Linksausrichten1",
                                      "Rechtsausrichten1", "HorizontalMittigausrichten1", "VertikalMittigausrichten1"};

// The set-on-layer items of the functions menu and of the board popup (made
// with the menus), layers 1..7.
constexpr const char* MenuLayerItems[] = {"K12", "B12", "K22", "B22", "I12", "I22", "U2"};
// Indexed by layer minus one, like MenuLayerItems; RefreshTransformCommands enables and disables
// both arrays, but BuildTransformCommands connects only the functions-menu items.
constexpr const char* PopupLayerItems[] = {"K13", "B13", "K23", "B23", "I13", "I23", "U3"};

// The area whose rubberbands change when the selected pads move: the pads
// and every pad joined to them.
std::optional<TRect> RubberbandArea(const ObjektList& list)
{
    // Stays empty when no selected pad-like object has a connection, and ChangeSelection then
    // repaints nothing for it.
    std::optional<TRect> area;
    // Each call widens the area to the union of what it held and the object's bounds.
    auto add = [&](const TObjekt& o) {
        const TRect b = ObjectBounds(o);
        area = area ? area->United(b) : b;
    };
    for (const auto& o : list) {
        // Unselected objects, objects that are not pad-like and pads without connections add
        // nothing.
        if (!o->Selected || !o->IsPadLike() || o->Connections.empty())
            continue;
        add(*o);
        // The joined objects count whether they are selected or not.
        for (const TObjekt* c : o->Connections)
            add(*c);
    }
    return area;
}

// The comparisons are inclusive, so a box that touches an edge of the board still counts as lying
// within it.
bool Within(const TRect& inner, const TRect& outer)
{
    return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
           inner.Bottom <= outer.Bottom;
}

} // namespace

// ---------------------------------------------------------------- the common path

bool TForm1::ChangeSelection(const std::function<void(ObjektList&)>& change)
{
    // Returns false without a snapshot when there is no board or nothing is selected, so callers
    // can skip their follow-up work.
    if (!Project.HasBoard() || SelectedCount(Project.Objects()) == 0)
        return false;
    ObjektList& list = Project.Objects();
    // The snapshot comes before the change, so that one undo step brings back the state the
    // command started from.
    TakeSnapshot(Project);
    // The rubberband area is taken before the change, because afterwards the pads lie elsewhere;
    // both the old area and the new one need a repaint.
    const std::optional<TRect> bandsBefore = RubberbandArea(list);
    // Invalidating before and after the change repaints the objects where they were as well as
    // where they end up.
    InvalidateSelected();
    change(list);
    InvalidateSelected();
    // Either area may be empty when no selected pad is joined to anything; an empty area is
    // skipped.
    for (const auto& area : {bandsBefore, RubberbandArea(list)})
        if (area)
            InvalidateBoardRect(*area);
    Project.Modified = true;
    AfterEdit();
    return true;
}

// ---------------------------------------------------------------- commands

void TForm1::RotateCommand()
{
    if (!Project.HasBoard())
        return;
    const ObjektList& list = Project.Objects();
    // Without a selection box, nothing is selected and the command does nothing.
    const std::optional<TRect> box = SelectionBox(list);
    if (!box)
        return;
    const TPunkt c = BoxCentre(*box);
    // Settings.RotWinkel is set by ChooseRotationAngle from the angle menu or the value dialog.
    const double angle = Settings.RotWinkel;
    // A selection that lies on the board stays on it: a turn that would
    // carry part of it over the edge is refused before anything changes.
    const TViewport& v = BoardView_->View;
    // The board as a rectangle built from the view's board width and height, so that its edges can
    // be compared with the selection box.
    const TRect board{0, -v.BoardHeight, v.BoardWidth, 0};
    // The check applies only to a selection that already lies fully on the board; a selection that
    // is partly off the board can be turned freely.
    if (Within(*box, board)) {
        const std::optional<TRect> after = RotatedSelectionBox(list, angle, c);
        if (after && !Within(*after, board)) {
            Message(Tr(tx::RotationOffBoard), TMsgIcon::Warning);
            return;
        }
    }
    // The tool values are taken from the selection only when the rotation really ran.
    if (ChangeSelection([&](ObjektList& l) { RotateSelection(l, angle, c); }))
        TakeSelectionValues(false);
}

void TForm1::MirrorCommand(bool horizontal)
{
    if (!Project.HasBoard())
        return;
    // The centre is taken before ChangeSelection, so the mirror turns around the middle of the
    // selection as it was.
    const std::optional<TRect> box = SelectionBox(Project.Objects());
    if (!box)
        return;
    const TPunkt c = BoxCentre(*box);
    ChangeSelection([&](ObjektList& l) { MirrorSelection(l, horizontal, c); });
}

// The tag is 1..6 and names an item of the align menu, in the order of AlignItems.
void TForm1::AlignCommand(int tag)
{
    ChangeSelection([&](ObjektList& l) { AlignSelection(l, tag); });
}

void TForm1::SnapToGridCommand()
{
    const TViewport& v = BoardView_->View;
    // The view is captured by reference; the callback is used only inside this call.
    ChangeSelection([&](ObjektList& l) { SnapSelectionToGrid(l, [&v](TPunkt p) { return v.SnapToGrid(p); }); });
}

void TForm1::OtherSideCommand()
{
    ChangeSelection([](ObjektList& l) { ChangeSideOfSelection(l); });
}

// Layers outside LayerC1..LayerO are refused, and so are the inner layers unless the view is
// multilayer; RefreshTransformCommands greys out the same items.
void TForm1::SetOnLayerCommand(int layer)
{
    if (layer < LayerC1 || layer > LayerO)
        return;
    if (!Project.View.Multilayer && (layer == LayerI1 || layer == LayerI2))
        return;
    // The properties are refreshed only when ChangeSelection made a change.
    if (ChangeSelection([&](ObjektList& l) { PutSelectionOnLayer(l, uint8_t(layer)); }))
        RefreshProperties();
}

void TForm1::DeleteOutsideCommand()
{
    // Needs a board with at least one object.
    if (!Project.HasBoard() || Project.Objects().empty())
        return;
    const TViewport& v = BoardView_->View;
    // The snapshot is taken before it is known whether any object lies outside the board.
    TakeSnapshot(Project);
    // Repaints only when at least one object was removed; AfterEdit runs either way.
    if (DeleteOutsideBoard(Project.Objects(), v.BoardWidth, v.BoardHeight) > 0)
        RepaintBoard();
    AfterEdit();
}

void TForm1::NameCommand()
{
    if (!Project.HasBoard() || SelectedCount(Project.Objects()) == 0)
        return;
    TWertEingabeDlg& dlg = ValueDialog();
    // The prompt starts with the name of the first selected object; names are kept as CP1252 bytes
    // and turned into a QString only for the dialog.
    dlg.AskText(Tr(tx::NamePrompt), FromCp1252(FirstSelectedName(Project.Objects())));
    // A cancelled dialog leaves the names untouched.
    if (!RunDialog(dlg))
        return;
    // Names are no geometry: no undo step, but the file has changed.
    NameSelection(Project.Objects(), ToCp1252(dlg.Text()));
    Project.Modified = true;
    UpdateCaption();
    UpdateCommandStates();
}

void TForm1::SelectByNameCommand()
{
    // PopupName_ is filled by RefreshPopupName when the board popup opens; with no name, there is
    // nothing to select.
    if (!Project.HasBoard() || PopupName_.empty())
        return;
    std::vector<TObjekt*> changed;
    // Only objects whose selection changed end up in the list, so only those are repainted.
    SelectByName(Project.Objects(), PopupName_, &changed);
    for (const TObjekt* o : changed)
        RepaintObject(*o);
    UpdateCommandStates();
}

void TForm1::ChooseRotationAngle(int tag)
{
    // A positive tag is one of the fixed angles of AngleItems; tag 0 comes from the user item and
    // opens the dialog.
    if (tag > 0) {
        Settings.RotWinkel = tag;
        return;
    }
    TWertEingabeDlg& dlg = ValueDialog();
    // The current user angle is the preset, and the dialog accepts -360 to 360.
    dlg.AskNumber(Tr(tx::RotWinkelPrompt), Settings.UserRotWinkel, -360, 360);
    if (!RunDialog(dlg))
        return;
    // Rounds to one decimal by way of tenths, for example 12.34 becomes 123.4, then 123, then
    // 12.3.
    const double angle = RoundEven(dlg.Value() * 10.0) / 10.0;
    // Both angles are set, so the user item shows the new angle and rotations use it.
    Settings.UserRotWinkel = angle;
    Settings.RotWinkel = angle;
}

TWertEingabeDlg& TForm1::ValueDialog()
{
    // Created on first use with the form as parent, then shared by NameCommand and
    // ChooseRotationAngle.
    if (!WertEingabeDlg_) {
        WertEingabeDlg_ = new TWertEingabeDlg(this);
        // Messages from the dialog are shown as information through Message.
        WertEingabeDlg_->ShowMessage = [this](const QString& text) { Message(text, TMsgIcon::Information); };
    }
    return *WertEingabeDlg_;
}

// ---------------------------------------------------------------- menus

void TForm1::RefreshAngleMenu()
{
    // Angles are compared in whole tenths rather than as doubles: 45.0 gives 450, which matches
    // the 45 item.
    const int wanted = Round(Settings.RotWinkel * 10.0);
    bool found = false;
    for (const auto& [name, angle] : AngleItems) {
        const bool on = angle * 10 == wanted;
        Action(QLatin1String(name))->setChecked(on);
        found = found || on;
    }
    QAction* user = Action(QStringLiteral("WinkelBenutzer"));
    // The user item is checked when no fixed angle matches, for example with 30 degrees (300
    // tenths).
    user->setChecked(!found);
    user->setText(GeneralNumber(Settings.UserRotWinkel, 15) + Tr(tx::WinkelBenutzerSuffix));
}

void TForm1::RefreshPopupName()
{
    std::string name;
    // PopupObject is an index into the object list; values outside the list are ignored.
    const int at = Interaction().PopupObject;
    if (Project.HasBoard()) {
        const ObjektList& list = Project.Objects();
        if (at >= 0 && size_t(at) < list.size())
            name = list[size_t(at)]->Name;
        // An unnamed or missing object under the popup falls back to the name of the first
        // selected object.
        if (name.empty())
            name = FirstSelectedName(list);
    }
    PopupName_ = name;
    QAction* a = Action(QStringLiteral("MarkiereNamen1"));
    a->setText(name.empty() ? Tr(tx::NachNamenMarkieren1) : Tr(tx::MarkiereNamen).arg(FromCp1252(name)));
    // With no name, the item shows its plain text and is disabled.
    a->setEnabled(!name.empty());
}

void TForm1::RefreshTransformCommands()
{
    // The enabled state of Rotieren1 is read as the flag for a selection and copied to the other
    // rotate and layer items.
    const bool selection = Action(QStringLiteral("Rotieren1"))->isEnabled();
    for (const char* n : {"Rotieren2", "TB_RotierenAction", "Layerwechseln2", "AufLayer1"})
        Action(QLatin1String(n))->setEnabled(selection);
    // The inner-layer items are enabled only on a multilayer board; every other layer stays
    // enabled.
    const bool inner = Project.HasBoard() && Project.View.Multilayer;
    for (const auto* items : {MenuLayerItems, PopupLayerItems})
        for (int l = 1; l <= 7; ++l)
            Action(QLatin1String(items[l - 1]))->setEnabled(inner || (l != LayerI1 && l != LayerI2));
    // Deleting outside the board needs a board that holds objects.
    Action(QStringLiteral("LscheElementeausserhalb1"))->setEnabled(Project.HasBoard() && !Project.Objects().empty());
    // The six align items follow the enabled state of the align tool button.
    for (const char* n : AlignItems)
        Action(QLatin1String(n))->setEnabled(Action(QStringLiteral("TB_AusrichtenAction"))->isEnabled());
}

void TForm1::BuildTransformCommands()
{
    // Commands of items that the menus already hold.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Rotieren1", [this] { RotateCommand(); }},
        {"Horizontalspiegeln2", [this] { MirrorCommand(true); }},
        {"Vertikalspiegeln2", [this] { MirrorCommand(false); }},
        {"amRasterausrichten1", [this] { SnapToGridCommand(); }},
        {"Layerwechseln1", [this] { OtherSideCommand(); }},
        {"LscheElementeausserhalb1", [this] { DeleteOutsideCommand(); }},
        {"Name1", [this] { NameCommand(); }},
        {"NachNamenMarkieren1", [this] { SelectByNameCommand(); }},
    };
    // Each item found in the menus gets its "later" property set to false and is connected to its
    // command.
    for (const auto& [name, command] : commands) {
        QAction* a = Action(QLatin1String(name));
        a->setProperty("later", false);
        connect(a, &QAction::triggered, this, command);
    }
    // Layer l is the item at index l minus one; only the functions-menu items get connected.
    for (int l = 1; l <= 7; ++l) {
        QAction* a = Action(QLatin1String(MenuLayerItems[l - 1]));
        a->setProperty("later", false);
        connect(a, &QAction::triggered, this, [this, l] { SetOnLayerCommand(l); });
    }
    // The handler names of the naming items.
    Actions_.insert(QStringLiteral("Benennen1"), Action(QStringLiteral("Name1")));
    // Renamed only after the loop above, which still looked the item up as NachNamenMarkieren1;
    // RefreshPopupName finds it as MarkiereNamen1.
    QAction* byName = Action(QStringLiteral("NachNamenMarkieren1"));
    byName->setObjectName(QStringLiteral("MarkiereNamen1"));
    Actions_.insert(QStringLiteral("MarkiereNamen1"), byName);

    auto* angles = findChild<QMenu*>(QStringLiteral("WinkelPopup"));
    Action(QStringLiteral("TB_RotierenAction"))->setProperty("later", false);

    // The angle menu: four fixed angles and the user angle, one of them checked.
    auto* angleGroup = new QActionGroup(angles);
    for (const auto& [name, angle] : AngleItems) {
        // The angle is copied into the lambda by name, since a structured binding cannot be
        // captured directly before C++20.
        QAction* a = Act(QLatin1String(name), Tr(tx::Winkel).arg(angle), [this, angle = angle] {
            ChooseRotationAngle(angle);
        });
        a->setCheckable(true);
        a->setData(angle);
        angleGroup->addAction(a);
        angles->addAction(a);
    }
    // Tag 0 makes ChooseRotationAngle open the value dialog.
    QAction* user = Act("WinkelBenutzer", Tr(tx::WinkelBenutzer), [this] { ChooseRotationAngle(0); });
    user->setCheckable(true);
    angleGroup->addAction(user);
    angles->addAction(user);
    // The checks are refreshed each time the menu opens, and once here so they are right from the
    // start.
    connect(angles, &QMenu::aboutToShow, this, [this] { RefreshAngleMenu(); });
    RefreshAngleMenu();

    // The align menu, items tagged 1..6.
    auto* align = findChild<QMenu*>(QStringLiteral("AusrichtenPopup"));
    // The texts, the icons and AlignItems are parallel arrays, indexed by tag minus one.
    const TText* alignTexts[] = {&tx::AlignTop,   &tx::AlignBottom,  &tx::AlignLeft,
                                 &tx::AlignRight, &tx::AlignHCentre, &tx::AlignVCentre};
    const char* alignIcons[] = {"align_top", "align_bottom", "align_left", "align_right", "align_hcentre",
                                "align_vcentre"};
    for (int tag = 1; tag <= 6; ++tag) {
        QAction* a = Act(QLatin1String(AlignItems[tag - 1]), Tr(*alignTexts[tag - 1]), [this, tag] {
            AlignCommand(tag);
        });
        a->setData(tag);
        a->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(alignIcons[tag - 1]))));
        align->addAction(a);
    }
    Action(QStringLiteral("TB_AusrichtenAction"))->setProperty("later", false);

    // The inner layers can be switched on without a change of the selection.
    connect(PopupMenu_, &QMenu::aboutToShow, this, [this] {
        RefreshTransformCommands();
        RefreshPopupName();
    });
    // The submenu is connected only if the item has one.
    if (QMenu* setLayer = Action(QStringLiteral("SetzeaufLayer1"))->menu())
        connect(setLayer, &QMenu::aboutToShow, this, [this] { RefreshTransformCommands(); });
    // RefreshTransformCommands also runs with every other command-state update.
    CommandStateHooks.push_back([this] { RefreshTransformCommands(); });
}

} // namespace corvenna
