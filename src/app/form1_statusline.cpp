// The status line: coordinates, layer buttons, ground-plane and template
// controls, the hint line; the active layer, layer visibility and colours.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/language.h"
#include "app/layer_button_widget.h"
#include "app/layerinfo_dlg.h"
#include "app/lay_spin_edit_widget.h"
#include "app/macro_panel.h"
#include "app/overview_widget.h"
#include "app/texts.h"
#include "model/groups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QLayout>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// Sets both the hover tip and the status-bar text of a widget from one text entry, so tooltip and
// hint line show the same entry.
void SetHint(QWidget* w, const TText& t)
{
    w->setToolTip(HintTip(t));
    w->setStatusTip(HintHelp(t));
}

// Builds one sunken panel of the status line; a width of zero or less leaves the width free for
// the layout, which is how the layer and hint panels size themselves.
QFrame* StatusPanel(const char* name, int width, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Sunken);
    if (width > 0)
        f->setFixedWidth(width);
    return f;
}

// Column order of the layer buttons: the inner layers sit between the copper sides.
constexpr int LayerColumns[] = {1, 2, 5, 6, 3, 4, 7};
// Indexed by layer number 1 to 7; entry 0 is an unused placeholder that keeps the index equal to
// the layer.
const char* const VisibleNames[] = {"", "SB_K1", "SB_B1", "SB_K2", "SB_B2", "SB_I1", "SB_I2", "SB_U"};
const char* const RadioNames[] = {"", "RB_K1", "RB_B1", "RB_K2", "RB_B2", "RB_I1", "RB_I2", "RB_U"};

} // namespace

// Builds the row of five panels, left to right: coordinates, layers, ground plane, template, hint
// line. Only the hint panel gets stretch, so it takes all width the fixed panels leave. The member
// pointers set here are used by RefreshLayerPanel and LayoutStatusLine, so this has to run before
// either of them.
QWidget* TForm1::BuildStatusLine()
{
    Statuszeile_ = new QWidget;
    Statuszeile_->setObjectName(QStringLiteral("Statuszeile"));
    Statuszeile_->setFixedHeight(40);
    auto* row = new QHBoxLayout(Statuszeile_);
    row->setContentsMargins(0, 1, 0, 1);
    row->setSpacing(2);

    // 1: pointer coordinates
    P_Koordinaten_ = StatusPanel("P_Koordinaten", 96, Statuszeile_);
    P_Koordinaten_->setAutoFillBackground(true);
    auto* coords = new QGridLayout(P_Koordinaten_);
    coords->setContentsMargins(3, 1, 3, 1);
    coords->setHorizontalSpacing(2);
    coords->setVerticalSpacing(0);
    L_X_ = new QLabel(Tr(tx::L_X), P_Koordinaten_);
    L_Y_ = new QLabel(Tr(tx::L_Y), P_Koordinaten_);
    L_XPos_ = new QLabel(P_Koordinaten_);
    L_YPos_ = new QLabel(P_Koordinaten_);
    L_X_->setObjectName(QStringLiteral("L_X"));
    L_Y_->setObjectName(QStringLiteral("L_Y"));
    L_XPos_->setObjectName(QStringLiteral("L_XPos"));
    L_YPos_->setObjectName(QStringLiteral("L_YPos"));
    SetHint(L_XPos_, tx::L_XPos);
    SetHint(L_YPos_, tx::L_YPos);
    for (QLabel* l : {L_XPos_, L_YPos_})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    coords->addWidget(L_X_, 0, 0);
    coords->addWidget(L_XPos_, 0, 1);
    coords->addWidget(L_Y_, 1, 0);
    coords->addWidget(L_YPos_, 1, 1);
    // Column 1 takes all spare width, so the right-aligned values end at the panel's right edge
    // while the X and Y captions keep their natural width.
    coords->setColumnStretch(1, 1);
    row->addWidget(P_Koordinaten_);

    // 2: layers
    P_Layer_ = StatusPanel("P_Layer", 0, Statuszeile_);
    auto* layers = new QHBoxLayout(P_Layer_);
    layers->setContentsMargins(3, 1, 3, 1);
    layers->setSpacing(3);
    auto* captions = new QVBoxLayout;
    captions->setSpacing(0);
    auto* label1 = new QLabel(Tr(tx::Label1), P_Layer_);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(Tr(tx::Label2), P_Layer_);
    label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* l : {label1, label2}) {
        QFont f = l->font();
        f.setPixelSize(10);
        l->setFont(f);
        captions->addWidget(l);
    }
    layers->addLayout(captions);
    P_LayerBK_ = new QWidget(P_Layer_);
    P_LayerBK_->setObjectName(QStringLiteral("P_LayerBK"));
    P_LayerBK_->setAutoFillBackground(true);
    auto* grid = new QGridLayout(P_LayerBK_);
    grid->setContentsMargins(2, 1, 2, 1);
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(1);
    // Column c shows layer LayerColumns[c]; e.g. column 2 holds layer 5. A layer's button and
    // radio share that column, and LayerButtons_ and LayerRadios_ are indexed by the layer number,
    // not by the column.
    for (int c = 0; c < 7; ++c) {
        const int l = LayerColumns[c];
        auto* b = new TLayerButton(l, P_LayerBK_);
        b->setObjectName(QLatin1String(VisibleNames[l]));
        b->setText(LayerName(l));
        b->setStatusTip(HintHelp(tx::SB_LayerVisible).arg(LayerName(l)));
        // l is captured by value, so each button toggles its own layer once the loop has moved on.
        connect(b, &QAbstractButton::clicked, this, [this, l] { ToggleLayerVisible(l); });
        LayerButtons_[size_t(l)] = b;
        grid->addWidget(b, 0, c, Qt::AlignHCenter);
        auto* r = new QRadioButton(P_LayerBK_);
        r->setObjectName(QLatin1String(RadioNames[l]));
        r->setStatusTip(HintHelp(tx::RB_LayerActive).arg(LayerName(l)));
        r->setFixedSize(16, 16);
        // A click on the radio of the layer that is already active passes SetActiveLayer without
        // change, but still clears keep-out selections and repaints.
        connect(r, &QRadioButton::clicked, this, [this, l] {
            SetActiveLayer(l);
            // A click on a radio button also drops the selection of keep-out areas.
            if (Project.HasBoard())
                for (auto& o : Project.Objects())
                    if (o->KeepOut)
                        o->Selected = 0;
            RepaintBoard();
        });
        LayerRadios_[size_t(l)] = r;
        grid->addWidget(r, 1, c, Qt::AlignHCenter);
    }
    layers->addWidget(P_LayerBK_);
    auto* info = new QToolButton(P_Layer_);
    info->setObjectName(QStringLiteral("SB_LayerInfo"));
    info->setText(QStringLiteral("?"));
    info->setFixedSize(18, 30);
    SetHint(info, tx::SB_LayerInfo);
    connect(info, &QToolButton::clicked, this, [this] {
        // The dialog gets the current colour scheme; help topics it asks for while RunDialog runs
        // it are passed on to HelpRequest.
        TLayerInfo dlg(Colours, this);
        dlg.HelpRequested = [this](int topic) { HelpRequest(topic); };
        RunDialog(dlg);
    });
    layers->addWidget(info);
    row->addWidget(P_Layer_);

    // 3: ground plane
    P_Masse_ = StatusPanel("P_Masse", 90, Statuszeile_);
    auto* masse = new QHBoxLayout(P_Masse_);
    masse->setContentsMargins(2, 1, 2, 1);
    masse->setSpacing(2);
    SB_AutoMasse_ = new QToolButton(P_Masse_);
    SB_AutoMasse_->setObjectName(QStringLiteral("SB_AutoMasse"));
    SB_AutoMasse_->setCheckable(true);
    SB_AutoMasse_->setIcon(QIcon(QStringLiteral(":/icons/automasse.svg")));
    SB_AutoMasse_->setIconSize(QSize(22, 22));
    SB_AutoMasse_->setFixedSize(32, 32);
    SetHint(SB_AutoMasse_, tx::SB_AutoMasse);
    // RefreshLayerPanel disables this button on non-copper layers; the check here covers a click
    // arriving anyway. The flag is kept per copper layer at index a-1. Switching clears keep-out
    // selections, unchecks SB_Sperrflaeche_ and marks the project modified; RefreshLayerPanel then
    // re-derives the button state and calls LayoutStatusLine to resize the panel.
    connect(SB_AutoMasse_, &QToolButton::clicked, this, [this](bool on) {
        const int a = Project.View.ActiveLayerNumber();
        if (!IsCopperLayer(a))
            return;
        Project.View.AutoMasseOn[size_t(a - 1)] = on ? 1 : 0;
        if (Project.HasBoard())
            for (auto& o : Project.Objects())
                if (o->KeepOut)
                    o->Selected = 0;
        SB_Sperrflaeche_->setChecked(false);
        Project.Modified = true;
        RefreshLayerPanel();
        RepaintBoard();
    });
    masse->addWidget(SB_AutoMasse_);
    // Created with its spin arrows hidden; LayoutStatusLine shows it, and SB_Sperrflaeche_, only
    // while the plane button is checked.
    SE_FreistanzOffset_ = new TLaySpinEdit(0, 5.0, 0.1, 1, P_Masse_);
    SE_FreistanzOffset_->setObjectName(QStringLiteral("SE_FreistanzOffset"));
    SE_FreistanzOffset_->setFixedWidth(48);
    SE_FreistanzOffset_->SetSpinVisible(false);
    SetHint(SE_FreistanzOffset_, tx::SE_FreistanzOffset);
    auto* side = new QVBoxLayout;
    side->setSpacing(0);
    side->addWidget(SE_FreistanzOffset_);
    SB_Sperrflaeche_ = new QToolButton(P_Masse_);
    SB_Sperrflaeche_->setObjectName(QStringLiteral("SB_Sperrflaeche"));
    SB_Sperrflaeche_->setCheckable(true);
    SB_Sperrflaeche_->setEnabled(false);
    SB_Sperrflaeche_->setIcon(QIcon(QStringLiteral(":/icons/sperrflaeche.svg")));
    SB_Sperrflaeche_->setFixedSize(48, 16);
    SetHint(SB_Sperrflaeche_, tx::SB_Sperrflaeche);
    side->addWidget(SB_Sperrflaeche_);
    masse->addLayout(side);
    row->addWidget(P_Masse_);

    // 4: template
    P_Vorlage_ = StatusPanel("P_Vorlage", 58, Statuszeile_);
    auto* tmpl = new QHBoxLayout(P_Vorlage_);
    tmpl->setContentsMargins(1, 1, 1, 1);
    tmpl->setSpacing(1);
    // Both template buttons start disabled and unchecked; this function keeps them in no member,
    // so their object names are what identifies them.
    for (auto [name, icon, text] : {std::tuple{"SB_NurVorlage", "nurvorlage", &tx::SB_NurVorlage},
                                    std::tuple{"SB_HideVorlage", "hidevorlage", &tx::SB_HideVorlage}}) {
        auto* b = new QToolButton(P_Vorlage_);
        b->setObjectName(QLatin1String(name));
        b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        b->setIconSize(QSize(20, 20));
        b->setCheckable(true);
        b->setEnabled(false);
        b->setFixedSize(26, 32);
        SetHint(b, *text);
        tmpl->addWidget(b);
    }
    tmpl->addStretch(1);
    row->addWidget(P_Vorlage_);

    // 5: hint line
    P_Hint_ = StatusPanel("P_Hint", 0, Statuszeile_);
    auto* hint = new QHBoxLayout(P_Hint_);
    hint->setContentsMargins(6, 4, 2, 4);
    L_Hilfetext_ = new QLabel(P_Hint_);
    L_Hilfetext_->setObjectName(QStringLiteral("L_Hilfetext"));
    L_Hilfetext_->setWordWrap(true);
    L_Hilfetext_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint->addWidget(L_Hilfetext_);
    // Stretch 1 gives the hint panel every pixel the other panels leave; its label wraps long help
    // texts inside the 40-pixel-high line.
    row->addWidget(P_Hint_, 1);
    return Statuszeile_;
}

void TForm1::LayoutStatusLine()
{
    // The ground-plane panel: 90 pixels with its two extra controls while the
    // plane of the active layer is on, 43 otherwise, hidden in the photo view.
    const bool on = SB_AutoMasse_->isChecked();
    SE_FreistanzOffset_->setVisible(on && !PhotoView);
    SB_Sperrflaeche_->setVisible(on && !PhotoView);
    P_Masse_->setVisible(!PhotoView);
    P_Masse_->setFixedWidth(on ? 90 : 43);
    // RefreshLayerPanel ends with this function, so every layer or colour change re-applies it;
    // activate() makes the new fixed width take effect at once instead of on a later layout pass.
    if (Statuszeile_->layout())
        Statuszeile_->layout()->activate();
}

// Brings the layer panel in line with Project.View and Colours: template buttons first, then the
// panel background, then the seven layer buttons and radios, then the ground-plane button and the
// overview colour. It only reads project state, which is why the methods that change layers or
// colours end by calling it.
void TForm1::RefreshLayerPanel()
{
    RefreshTemplateButtons();
    const TBoardSettings& v = Project.View;
    QPalette pal = P_LayerBK_->palette();
    pal.setColor(QPalette::Window, Colours.Background());
    P_LayerBK_->setPalette(pal);
    // With Multilayer at 0, inner layers I1 and I2 lose both their button and their radio; their
    // grid columns stay empty.
    const bool multi = v.Multilayer != 0;
    for (int l = 1; l <= 7; ++l) {
        TLayerButton* b = LayerButtons_[size_t(l)];
        b->Background = Colours.Background();
        b->Foreground = Colours.Layer(l);
        b->Hidden = !v.ShowsLayer(l);
        const bool inner = l == LayerI1 || l == LayerI2;
        b->setVisible(!inner || multi);
        LayerRadios_[size_t(l)]->setVisible(!inner || multi);
        // Only the radio matching ActiveLayerNumber ends up checked, which also overrides whatever
        // a clicked radio did by itself.
        LayerRadios_[size_t(l)]->setChecked(v.ActiveLayerNumber() == l);
        b->update();
    }
    const int a = v.ActiveLayerNumber();
    // On a non-copper layer the plane button is off and disabled; on a copper layer its checked
    // state comes from GroundPlaneOn. It is set before LayoutStatusLine, which sizes the panel
    // from it.
    SB_AutoMasse_->setEnabled(IsCopperLayer(a));
    SB_AutoMasse_->setChecked(IsCopperLayer(a) && v.GroundPlaneOn(a));
    LayoutStatusLine();
    Overview_->BoardColour = Colours.Background();
    Overview_->update();
}

// Numbers outside 1..7 and the layer already active are ignored. A hidden layer is made visible
// first, so the active layer is always shown, the rule ToggleLayerVisible keeps. E.g. with layer 3
// hidden, SetActiveLayer(3) sets ShowLayer[2] to 1 before activating it.
void TForm1::SetActiveLayer(int n)
{
    if (n < 1 || n > 7 || n == Project.View.ActiveLayerNumber())
        return;
    if (!Project.View.ShowsLayer(n))
        Project.View.ShowLayer[size_t(n - 1)] = 1;
    Project.View.ActiveLayer = n;
    RefreshLayerPanel();
    RefreshCommands();
    // The macro preview follows the side of the active layer.
    if (MakroPanel_)
        MakroPanel_->ActiveLayerChanged();
}

// With deselectAll every object is deselected first; otherwise only the toggled layer's objects
// lose their selection, so hiding a layer leaves none of its objects selected.
void TForm1::ToggleLayerVisible(int layer, bool deselectAll)
{
    // The active layer is always visible.
    if (layer < 1 || layer > 7 || layer == Project.View.ActiveLayerNumber())
        return;
    if (Project.HasBoard()) {
        ObjektList& list = Project.Objects();
        if (deselectAll)
            DeselectAll(list);
        // Hiding or showing a layer drops the selection of its objects.
        for (auto& o : list)
            if (o->Layer == layer)
                o->Selected = 0;
    }
    // Index layer-1, so layer 1 is ShowLayer[0]; XOR turns 0 into 1 and 1 into 0.
    Project.View.ShowLayer[size_t(layer - 1)] ^= 1;
    RefreshLayerPanel();
    RefreshCommands();
    RepaintBoard();
}

// Switching also shows or hides both inner layers. If an inner layer was active when switching
// off, LayerC2 becomes active, since inner layers lose their radios; keep-out selections are
// dropped as on a radio click.
void TForm1::SetMultilayer(bool on)
{
    TBoardSettings& v = Project.View;
    v.Multilayer = on ? 1 : 0;
    v.ShowLayer[LayerI1 - 1] = on ? 1 : 0;
    v.ShowLayer[LayerI2 - 1] = on ? 1 : 0;
    if (!on && (v.ActiveLayerNumber() == LayerI1 || v.ActiveLayerNumber() == LayerI2)) {
        v.ActiveLayer = LayerC2;
        if (Project.HasBoard())
            for (auto& o : Project.Objects())
                if (o->KeepOut)
                    o->Selected = 0;
    }
    RefreshLayerPanel();
    RepaintBoard();
}

void TForm1::ApplyColors(const TFarbschema& colours)
{
    // Every colour user is refreshed in turn: layer panel and overview, then the board, then the
    // macro preview when that panel exists.
    Colours = colours;
    RefreshLayerPanel();
    RepaintBoard();
    if (MakroPanel_)
        MakroPanel_->RefreshPreview();
}

// Reloads the schemes from SettingsDir_ on every call, so the chosen scheme is whatever
// LoadSchemes returns now. An index outside 0..3 falls back to 0, and the corrected index is what
// Settings.Farbschema keeps; e.g. SelectScheme(7) stores 0.
void TForm1::SelectScheme(int index)
{
    Schemes = LoadSchemes(SettingsDir_);
    if (index < 0 || index > 3)
        index = 0;
    Settings.Farbschema = index;
    ApplyColors(Schemes.Schemes[size_t(index)]);
}

} // namespace corvenna
