// The object pages of the properties panel: what each shows and how each
// field is written back into the edited object.

#include "app/lay_spin_edit_widget.h"
#include "app/language.h"
#include "app/texts_options.h"
#include "app/texts_props.h"
#include "app/ui_text.h"
#include "edit/properties.h"
#include "edit/properties_panel.h"
#include "edit/tool_values.h"
#include "model/project.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvenna {

namespace {

// Makes a page without a parent and hands back its form layout through form. The page owns the
// layout, and the caller owns the page.
QWidget* Page(QFormLayout*& form)
{
    auto* page = new QWidget;
    form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(3);
    return page;
}

// A read-only value that the user can still select and copy with the mouse.
QLabel* ValueLabel(const char* name)
{
    auto* l = new QLabel;
    l->setObjectName(QLatin1String(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A field is known to screen readers and tests by the caption beside it.
void NameFieldsByLabels(QFormLayout* form)
{
    for (int r = 0; r < form->rowCount(); ++r) {
        auto* label = form->itemAt(r, QFormLayout::LabelRole);
        auto* field = form->itemAt(r, QFormLayout::FieldRole);
        // Rows added without a caption, such as check boxes, have no label item and are skipped.
        if (!label || !field || !field->widget())
            continue;
        if (auto* l = qobject_cast<QLabel*>(label->widget())) {
            QString name = l->text();
            // The colon is stripped from the caption, so "Width:" names the field "Width".
            name.remove(QLatin1Char(':'));
            field->widget()->setAccessibleName(name.trimmed());
            // A TLaySpinEdit also gets the name on its inner edit, so the editable part is found
            // under the same caption.
            if (auto* box = qobject_cast<TLaySpinEdit*>(field->widget()))
                box->Edit()->setAccessibleName(name.trimmed());
        }
    }
}

// Units are hundredths of a millimetre, so 1234 shows as "12.34 mm".
QString Mm(double units) { return QString::number(units / 100.0, 'f', 2) + QStringLiteral(" mm"); }

// The group of radio buttons of one choice; only one is checked.
QButtonGroup* Group(QObject* parent, std::initializer_list<QRadioButton*> buttons)
{
    // Buttons get ids 0, 1, 2 and so on in the order given. The parent owns the group.
    auto* g = new QButtonGroup(parent);
    int id = 0;
    for (QRadioButton* b : buttons)
        g->addButton(b, id++);
    return g;
}

// A drop-down button for a list of preferred sizes.
QToolButton* SizeListButton(QWidget* page, const char* name)
{
    // The menu is attached later through SetSizeMenus.
    auto* b = new QToolButton(page);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

} // namespace

// ---------------------------------------------------------------- pad

QWidget* TEigenschaftenDlg::BuildPadPage()
{
    QFormLayout* form;
    QWidget* page = Page(form);
    // The shown X is turned back into a board point. The pad is moved by the difference from its
    // current X, and Y is left unchanged.
    SE_LA_X = Box("SE_LA_X", -999.99, 999.99, 0.01, 2, true, [this] {
        WriteBack([this](TObjekt& o) { MoveObjekt(o, BoardPointOf(SE_LA_X->Value(), 0).X - o.X, 0); });
    });
    SE_LA_Y = Box("SE_LA_Y", -999.99, 999.99, 0.01, 2, true, [this] {
        WriteBack([this](TObjekt& o) { MoveObjekt(o, 0, BoardPointOf(0, SE_LA_Y->Value()).Y - o.Y); });
    });
    // Shown sizes are diameters in mm but are stored as radii in units: 1.60 mm times 50 gives 80.
    // FillPad divides by 50 again.
    SE_Aussen = Box("SE_Aussen", 0.05, 99.99, 0.01, 2, true, [this] {
        WriteBack([this](TObjekt& o) {
            // Never smaller than the drill.
            o.Outer = std::max(float(Round(SE_Aussen->Value() * 50)), o.Inner);
            RebuildPadOutline(o);
        });
    });
    SE_Innen = Box("SE_Innen", 0, 99.99, 0.01, 2, true, [this] {
        WriteBack([this](TObjekt& o) {
            // A larger drill pushes the outer size up with it, so Outer never falls below Inner.
            o.Inner = float(Round(SE_Innen->Value() * 50));
            o.Outer = std::max(o.Outer, o.Inner);
            RebuildPadOutline(o);
        });
    });
    // The shape menu is attached later through SetShapeMenu; FillPad sets this button's text and
    // icon.
    B_Form = new QToolButton(page);
    B_Form->setObjectName(QStringLiteral("B_Form"));
    B_Form->setAccessibleName(Tr(tx::PropShape));
    B_Form->setPopupMode(QToolButton::InstantPopup);
    B_Form->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    CB_Via = new QCheckBox(Tr(tx::CB_Via), page);
    CB_Via->setObjectName(QStringLiteral("CB_Via"));
    CB_Via->setAccessibleName(Tr(tx::CB_Via));
    // Connected to clicked, which fires only on user action and not on setChecked from FillPad.
    // The state is backed up before the callback runs, and the panel is refreshed after it.
    connect(CB_Via, &QCheckBox::clicked, this, [this](bool on) {
        if (Filling_ || !EditedValid())
            return;
        Backup();
        if (OnViaChange)
            OnViaChange(on);
        Refresh();
    });
    CB_ThermalPad = Check("CB_ThermalPad", Tr(tx::CB_ThermalPad), [this] {
        WriteBack([this](TObjekt& o) {
            o.OptionA = CB_ThermalPad->isChecked() ? 1 : 0;
            // A thermal pad needs room for its spokes.
            if (o.OptionA && o.Clearance < 20)
                o.Clearance = 40;
        });
    });
    B_THOptions = new QPushButton(Tr(tx::ThermalMore), page);
    B_THOptions->setObjectName(QStringLiteral("B_THOptions"));
    B_THOptions->setAccessibleName(Tr(tx::CB_ThermalPad));
    B_THOptions->setFixedWidth(40);

    ThermalOptions_ = new QWidget(page);
    ThermalOptions_->setObjectName(QStringLiteral("ThermalOptions"));
    auto* th = new QVBoxLayout(ThermalOptions_);
    th->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    // Bit i: up, upper right, right, lower right, down, lower left, left, upper left.
    const int cells[8][2] = {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};
    const char* arrows[8] = {"↑", "↗", "→", "↘", "↓", "↙", "←", "↖"};
    for (int i = 0; i < 8; ++i) {
        auto* b = new QToolButton(ThermalOptions_);
        b->setObjectName(QStringLiteral("SB_TH%1").arg(i + 1));
        b->setAccessibleName(HintTip(tx::PropSpoke) + QStringLiteral(" %1").arg(i + 1));
        b->setToolTip(HintTip(tx::PropSpoke));
        b->setStatusTip(HintHelp(tx::PropSpoke));
        b->setText(QString::fromUtf8(arrows[i]));
        b->setCheckable(true);
        b->setFixedSize(22, 22);
        b->setStyleSheet(QStringLiteral("QToolButton:checked { background: #c06000; color: white; }"));
        // A click backs up once and then writes the whole mask. The buttons' mask, rotated back by
        // the pad angle, replaces the low eight bits of Spokes while the higher bits are kept, and
        // ThermalInit is set to ThermalInitMagic.
        connect(b, &QToolButton::clicked, this, [this] {
            if (Filling_)
                return;
            Backup();
            WriteBack([this](TObjekt& o) {
                o.Spokes = (o.Spokes & ~0xFF) | SpokesStored(SpokeButtonsMask(), PadAngle(o));
                o.ThermalInit = ThermalInitMagic;
            });
        });
        // Kept in SB_TH by bit index, for SpokeButtonsMask and FillPad.
        SB_TH[size_t(i)] = b;
        grid->addWidget(b, cells[i][0], cells[i][1]);
    }
    auto* centre = new QLabel(QStringLiteral("●"), ThermalOptions_);
    centre->setAlignment(Qt::AlignCenter);
    grid->addWidget(centre, 1, 1);
    th->addLayout(grid);
    TB_ThermalWidth = new QSlider(Qt::Horizontal, ThermalOptions_);
    TB_ThermalWidth->setObjectName(QStringLiteral("TB_ThermalWidth"));
    TB_ThermalWidth->setAccessibleName(Tr(tx::PropSpokeWidth));
    // Spoke width is in percent, from 50 to 300; FillPad clamps the stored value into this range.
    TB_ThermalWidth->setRange(50, 300);
    TB_ThermalWidth->setSingleStep(10);
    TB_ThermalWidth->setPageStep(50);
    L_ThermalWidth = ValueLabel("L_ThermalWidth");
    auto writeSpokeWidth = [this] {
        WriteBack([this](TObjekt& o) {
            o.Param = TB_ThermalWidth->value();
            o.ThermalInit = ThermalInitMagic;
        });
        // The label shows the percent and the resulting width. For example, 150 % of Outer 100 is
        // Round(100 / 1.5 / 100 x 150) / 100 = 1.00 mm.
        if (EditedValid())
            L_ThermalWidth->setText(QStringLiteral("%1 % = %2 mm")
                                        .arg(TB_ThermalWidth->value())
                                        .arg(SpokeWidthMm(Edited_->Outer, TB_ThermalWidth->value()), 0, 'f', 2));
    };
    // A drag of the slider is one undo step; each key step is one.
    connect(TB_ThermalWidth, &QSlider::sliderPressed, this, [this] { Backup(); });
    connect(TB_ThermalWidth, &QSlider::valueChanged, this, [this, writeSpokeWidth] {
        if (Filling_)
            return;
        // During a drag the backup was already taken at sliderPressed, so only key and page steps
        // back up here.
        if (!TB_ThermalWidth->isSliderDown())
            Backup();
        writeSpokeWidth();
    });
    th->addWidget(new QLabel(Tr(tx::PropSpokeWidth)));
    th->addWidget(TB_ThermalWidth);
    th->addWidget(L_ThermalWidth);
    // Spoke options start hidden; the button toggles them and swaps its caption to match.
    ThermalOptions_->setVisible(false);
    connect(B_THOptions, &QPushButton::clicked, this, [this] {
        const bool show = !ThermalOptions_->isVisible();
        ThermalOptions_->setVisible(show);
        B_THOptions->setText(Tr(show ? tx::ThermalLess : tx::ThermalMore));
    });

    form->addRow(Tr(tx::PropPosX), SE_LA_X);
    form->addRow(Tr(tx::PropPosY), SE_LA_Y);
    form->addRow(Tr(tx::PropOuter), SE_Aussen);
    form->addRow(Tr(tx::PropDrill), SE_Innen);
    B_LAGroesse = SizeListButton(page, "B_LAGroesse");
    form->addRow(Tr(tx::PropSizeList), B_LAGroesse);
    form->addRow(Tr(tx::PropShape), B_Form);
    form->addRow(CB_Via);
    auto* thermalRow = new QHBoxLayout;
    thermalRow->addWidget(CB_ThermalPad, 1);
    thermalRow->addWidget(B_THOptions);
    form->addRow(thermalRow);
    form->addRow(ThermalOptions_);
    // Called after all rows exist, so every captioned field gets its name.
    NameFieldsByLabels(form);
    return page;
}

// FillPad looks up the shape's caption and icon in this menu through each action's data.
void TEigenschaftenDlg::SetShapeMenu(QMenu* menu) { B_Form->setMenu(menu); }

void TEigenschaftenDlg::SetSizeMenus(QMenu* pads, QMenu* smds)
{
    B_LAGroesse->setMenu(pads);
    B_SMDGroesse->setMenu(smds);
}

uint8_t TEigenschaftenDlg::SpokeButtonsMask() const
{
    // Bit i is set when button i is checked, following the grid order of the cells.
    uint8_t m = 0;
    for (int i = 0; i < 8; ++i)
        if (SB_TH[size_t(i)]->isChecked())
            m |= uint8_t(1u << i);
    return m;
}

void TEigenschaftenDlg::FillPad(const TObjekt& o)
{
    SetBoxValue(SE_LA_X, ShownX(o.X));
    SetBoxValue(SE_LA_Y, ShownY(o.Y));
    SetBoxValue(SE_Aussen, o.Outer / 50.0);
    SetBoxValue(SE_Innen, o.Inner / 50.0);
    // Shape numbers 1 to 9 have a built-in name, and other numbers show as digits. A menu action
    // whose data equals the shape overrides both, with its & mnemonic markers removed. When
    // several actions match, the last one wins.
    QString shape = o.Shape >= 1 && o.Shape <= 9 ? Tr(tx::ShapeNames[o.Shape - 1]) : QString::number(o.Shape);
    QIcon icon;
    if (QMenu* m = B_Form->menu())
        for (QAction* a : m->actions())
            if (a->data().toInt() == o.Shape && !a->text().isEmpty()) {
                shape = a->text().remove(QLatin1Char('&'));
                icon = a->icon();
            }
    B_Form->setText(shape);
    B_Form->setIcon(icon);
    CB_Via->setChecked(o.Plated != 0);
    // Plating can be changed only on copper layers, and a thermal pad only when
    // GroundPlaneRuleHolds.
    CB_Via->setEnabled(IsCopperLayer(o.Layer));
    CB_ThermalPad->setChecked(o.OptionA != 0);
    CB_ThermalPad->setEnabled(GroundPlaneRuleHolds(o));
    // The stored mask is rotated by the pad angle, so the buttons show the spokes as they lie on
    // the board.
    const uint8_t shown = SpokesShown(o.Spokes, PadAngle(o));
    for (int i = 0; i < 8; ++i)
        SB_TH[size_t(i)]->setChecked(shown & (1u << i));
    // The slider is not moved while the user drags it, so a refresh cannot fight the drag.
    // Out-of-range values are clamped for the slider, while the label keeps the stored number.
    if (!TB_ThermalWidth->isSliderDown())
        TB_ThermalWidth->setValue(std::clamp(o.Param, 50, 300));
    L_ThermalWidth->setText(
        QStringLiteral("%1 % = %2 mm").arg(o.Param).arg(SpokeWidthMm(o.Outer, o.Param), 0, 'f', 2));
}

// ---------------------------------------------------------------- track

QWidget* TEigenschaftenDlg::BuildTrackPage()
{
    QFormLayout* form;
    QWidget* page = Page(form);
    SE_Breite1 = Box("SE_Breite1", 0, 99.99, 0.01, 2, true, [this] {
        // Converts the width from mm to units, so 0.25 mm gives 25; the current label is
        // recomputed after the write.
        WriteBack([this](TObjekt& o) { o.Width = Round(SE_Breite1->Value() * 100); });
        if (EditedValid())
            RefreshCapacity(*Edited_);
    });
    L_Laenge = ValueLabel("L_Laenge");
    L_Knoten1 = ValueLabel("L_Knoten1");
    L_Imax = ValueLabel("L_Imax");
    SB_Imax = new QToolButton(page);
    SB_Imax->setObjectName(QStringLiteral("SB_Imax"));
    SB_Imax->setAccessibleName(HintTip(tx::SB_Imax));
    SB_Imax->setToolTip(HintTip(tx::SB_Imax));
    SB_Imax->setStatusTip(HintHelp(tx::SB_Imax));
    // What the button does is left to the OnSetImax callback, and nothing happens when none is
    // set.
    connect(SB_Imax, &QToolButton::clicked, this, [this] {
        if (OnSetImax)
            OnSetImax();
    });
    CB_TrackSperrflaeche = Check("CB_TrackSperrflaeche", Tr(tx::PropKeepOut), [this] {
        // The keep-out flag can be set only on a copper layer, whatever the box shows; the other
        // pages follow the same rule.
        WriteBack([this](TObjekt& o) { o.KeepOut = CB_TrackSperrflaeche->isChecked() && IsCopperLayer(o.Layer); });
    });
    form->addRow(Tr(tx::PropWidth), SE_Breite1);
    form->addRow(Tr(tx::PropLength), L_Laenge);
    form->addRow(Tr(tx::PropNodes), L_Knoten1);
    auto* imax = new QHBoxLayout;
    imax->addWidget(L_Imax, 1);
    imax->addWidget(SB_Imax);
    form->addRow(Tr(tx::PropImax), imax);
    form->addRow(CB_TrackSperrflaeche);
    NameFieldsByLabels(form);
    return page;
}

void TEigenschaftenDlg::RefreshCapacity(const TObjekt& o)
{
    // Width and copper thickness go in as mm. ImaxCu is in micrometres, so 35 becomes 0.035. The
    // result is shown to three significant digits.
    const double a = TrackCapacity(o.Width / 100.0, Options_.ImaxCu / 1000.0, Options_.ImaxDt);
    L_Imax->setText(QString::number(a, 'g', 3) + QStringLiteral(" A"));
    SB_Imax->setEnabled(Options_.ImaxSettingsAvailable);
    // The button caption shows the copper thickness and temperature rise the figure is based on.
    SB_Imax->setText(QStringLiteral("*(%1µ /%2°)").arg(Options_.ImaxCu).arg(Options_.ImaxDt));
}

void TEigenschaftenDlg::FillTrack(const TObjekt& o)
{
    SetBoxValue(SE_Breite1, o.Width / 100.0);
    // Length and node count are for display only and are never written back.
    L_Laenge->setText(Mm(TrackLength(o)));
    L_Knoten1->setText(QString::number(o.Points.size()));
    RefreshCapacity(o);
    EnableKeepOut(o, CB_TrackSperrflaeche);
}

// ---------------------------------------------------------------- zone

QWidget* TEigenschaftenDlg::BuildZonePage()
{
    QFormLayout* form;
    QWidget* page = Page(form);
    SE_Breite2 = Box("SE_Breite2", 0, 99.99, 0.01, 2, true, [this] {
        WriteBack([this](TObjekt& o) { o.Width = Round(SE_Breite2->Value() * 100); });
    });
    L_Knoten2 = ValueLabel("L_Knoten2");
    CB_Hatch = Check("CB_Hatch", Tr(tx::CB_Hatch), [this] {
        WriteBack([this](TObjekt& o) { o.OptionA = CB_Hatch->isChecked() ? 1 : 0; });
    });
    // Shared by both radio buttons and the pitch box. OptionB is 1 when the outline sets the
    // pitch. Only for the raster choice is the box value written to Param, limited to between 5
    // units and twice the outline width.
    auto writePitch = [this](TObjekt& o) {
        o.OptionB = RB_Aussenlinie->isChecked() ? 1 : 0;
        if (!o.OptionB)
            o.Param = LimitHatchPitch(Round(SE_HatchRaster->Value() * 100), o.Width);
    };
    RB_Aussenlinie = Radio("RB_Aussenlinie", Tr(tx::RB_Aussenlinie), [this, writePitch] { WriteBack(writePitch); });
    RB_HatchRaster = Radio("RB_HatchRaster", Tr(tx::RB_HatchRaster), [this, writePitch] { WriteBack(writePitch); });
    // The group keeps the two radio buttons exclusive; the page owns it.
    Group(page, {RB_Aussenlinie, RB_HatchRaster});
    SE_HatchRaster = Box("SE_HatchRaster", 0.05, 99.99, 0.01, 2, true, [this, writePitch] { WriteBack(writePitch); });
    CB_Sperrflaeche = Check("CB_Sperrflaeche", Tr(tx::PropKeepOut), [this] {
        WriteBack([this](TObjekt& o) { o.KeepOut = CB_Sperrflaeche->isChecked() && IsCopperLayer(o.Layer); });
    });
    form->addRow(Tr(tx::PropOutlineWidth), SE_Breite2);
    form->addRow(Tr(tx::PropNodes), L_Knoten2);
    form->addRow(CB_Hatch);
    form->addRow(RB_Aussenlinie);
    form->addRow(RB_HatchRaster, SE_HatchRaster);
    form->addRow(CB_Sperrflaeche);
    NameFieldsByLabels(form);
    return page;
}

void TEigenschaftenDlg::FillZone(const TObjekt& o)
{
    SetBoxValue(SE_Breite2, o.Width / 100.0);
    L_Knoten2->setText(QString::number(o.Points.size()));
    CB_Hatch->setChecked(o.OptionA != 0);
    // Hatching and its pitch choices can be edited only on a zone that is not a keep-out, and the
    // pitch box only when the raster is chosen.
    CB_Hatch->setEnabled(!o.KeepOut);
    (o.OptionB ? RB_Aussenlinie : RB_HatchRaster)->setChecked(true);
    const bool hatched = o.OptionA && !o.KeepOut;
    RB_Aussenlinie->setEnabled(hatched);
    RB_HatchRaster->setEnabled(hatched);
    // With the outline choice, the box shows twice the outline width, which is the largest pitch
    // LimitHatchPitch allows.
    SetBoxValue(SE_HatchRaster, (o.OptionB ? 2 * o.Width : o.Param) / 100.0);
    SE_HatchRaster->setEnabled(hatched && !o.OptionB);
    EnableKeepOut(o, CB_Sperrflaeche);
}

// ---------------------------------------------------------------- text

QWidget* TEigenschaftenDlg::BuildTextPage()
{
    QFormLayout* form;
    QWidget* page = Page(form);
    // Every write of a text lays its strokes out anew.
    auto writeText = [this](const std::function<void(TObjekt&)>& change) {
        WriteBack(
            [&change](TObjekt& o) {
                change(o);
                SetTextAndLayout(o, o.Text);
            },
            true);
    };
    // The least height of the stroke class, when the setting asks for it.
    auto limitHeight = [this](TObjekt& o) {
        if (Options_.LimitTextHeight)
            o.Outer = std::max(o.Outer, float(Round(MinTextHeightMm(Round(o.Inner)) * 100)));
    };
    E_Text = new QLineEdit(page);
    E_Text->setObjectName(QStringLiteral("E_Text"));
    E_Text->setAccessibleName(Tr(tx::PropText));
    // Texts are limited to 50 characters.
    E_Text->setMaxLength(50);
    // textEdited fires only on typing, not on setText in FillText. The first edit of a run backs
    // up, and TextRecorded_ stays set until editing finishes, so a whole run of typing is one undo
    // step.
    connect(E_Text, &QLineEdit::textEdited, this, [this, writeText] {
        if (Filling_ || !EditedValid())
            return;
        if (!TextRecorded_) {
            TextRecorded_ = true;
            Backup();
        }
        writeText([this](TObjekt& o) { o.Text = FromUi(E_Text->text()); });
    });
    connect(E_Text, &QLineEdit::editingFinished, this, [this] { TextRecorded_ = false; });
    // Converts the height from mm to units with one decimal shown; the stroke-class minimum may
    // then raise it.
    SE_Hoehe = Box("SE_Hoehe", 0.1, 99.99, 0.1, 1, true, [this, writeText, limitHeight] {
        writeText([this, limitHeight](TObjekt& o) {
            o.Outer = float(Round(SE_Hoehe->Value() * 100));
            limitHeight(o);
        });
    });
    auto strokeClass = [this, writeText, limitHeight](int c) {
        writeText([c, limitHeight](TObjekt& o) {
            // The stroke class is stored in Inner, and the height is checked against the new
            // class's minimum.
            o.Inner = float(c);
            limitHeight(o);
        });
    };
    RB_Duenn = Radio("RB_Duenn", Tr(tx::PropRB_Duenn), [strokeClass] { strokeClass(0); });
    RB_Normal = Radio("RB_Normal", Tr(tx::PropRB_Normal), [strokeClass] { strokeClass(1); });
    RB_Dick = Radio("RB_Dick", Tr(tx::PropRB_Dick), [strokeClass] { strokeClass(2); });
    Group(page, {RB_Duenn, RB_Normal, RB_Dick});
    CB_Horz = Check("CB_Horz", Tr(tx::PropCB_Horz), [this, writeText] {
        writeText([this](TObjekt& o) { o.OptionA = CB_Horz->isChecked() ? 1 : 0; });
    });
    CB_Vert = Check("CB_Vert", Tr(tx::PropCB_Vert), [this, writeText] {
        writeText([this](TObjekt& o) { o.OptionB = CB_Vert->isChecked() ? 1 : 0; });
    });
    // The spacing style is stored in Width as 0, 1 or 2.
    auto style = [writeText](int s) { writeText([s](TObjekt& o) { o.Width = s; }); };
    RB_Stil_Eng = Radio("RB_Stil_Eng", Tr(tx::PropRB_Stil_Eng), [style] { style(0); });
    RB_Stil_Normal = Radio("RB_Stil_Normal", Tr(tx::PropRB_Stil_Normal), [style] { style(1); });
    RB_Stil_Weit = Radio("RB_Stil_Weit", Tr(tx::PropRB_Stil_Weit), [style] { style(2); });
    Group(page, {RB_Stil_Eng, RB_Stil_Normal, RB_Stil_Weit});
    // The angle is stored in Param in whole degrees.
    SE_Winkel = Box("SE_Winkel", 0, 359, 1, 0, false, [this, writeText] {
        writeText([this](TObjekt& o) { o.Param = Round(SE_Winkel->Value()); });
    });
    auto* angles = new QHBoxLayout;
    angles->setSpacing(1);
    for (int a : {0, 90, 180, 270}) {
        auto* b = new QToolButton(page);
        b->setObjectName(QStringLiteral("B_W%1").arg(a));
        b->setText(QStringLiteral("%1°").arg(a));
        b->setAccessibleName(QStringLiteral("%1°").arg(a));
        // The quick-angle buttons back up, write the angle and then call Refresh, all in one
        // click.
        connect(b, &QToolButton::clicked, this, [this, a, writeText] {
            if (Filling_ || !EditedValid())
                return;
            Backup();
            writeText([a](TObjekt& o) { o.Param = a; });
            Refresh();
        });
        angles->addWidget(b);
    }
    CB_TextSperrflaeche = Check("CB_TextSperrflaeche", Tr(tx::PropKeepOut), [this] {
        WriteBack([this](TObjekt& o) { o.KeepOut = CB_TextSperrflaeche->isChecked() && IsCopperLayer(o.Layer); });
    });

    form->addRow(Tr(tx::PropText), E_Text);
    form->addRow(Tr(tx::PropHeight), SE_Hoehe);
    auto* strokes = new QHBoxLayout;
    for (QRadioButton* r : {RB_Duenn, RB_Normal, RB_Dick})
        strokes->addWidget(r);
    form->addRow(new QLabel(Tr(tx::PropStroke)));
    form->addRow(strokes);
    auto* mirror = new QHBoxLayout;
    mirror->addWidget(CB_Horz);
    mirror->addWidget(CB_Vert);
    form->addRow(new QLabel(Tr(tx::PropMirror)));
    form->addRow(mirror);
    auto* styles = new QHBoxLayout;
    for (QRadioButton* r : {RB_Stil_Eng, RB_Stil_Normal, RB_Stil_Weit})
        styles->addWidget(r);
    form->addRow(new QLabel(Tr(tx::PropStyle)));
    form->addRow(styles);
    form->addRow(Tr(tx::PropAngle), SE_Winkel);
    form->addRow(angles);
    form->addRow(CB_TextSperrflaeche);
    NameFieldsByLabels(form);
    return page;
}

void TEigenschaftenDlg::FillText(const TObjekt& o)
{
    // While the text field has focus it is not overwritten unless ForceFill_ is set, so a refresh
    // during typing does not replace what is being typed.
    if (ForceFill_ || !E_Text->hasFocus())
        E_Text->setText(ToUi(o.Text));
    SetBoxValue(SE_Hoehe, o.Outer / 100.0);
    const int c = Round(o.Inner);
    (c == 0 ? RB_Duenn : c == 2 ? RB_Dick : RB_Normal)->setChecked(true);
    CB_Horz->setChecked(o.OptionA != 0);
    CB_Vert->setChecked(o.OptionB != 0);
    (o.Width == 0 ? RB_Stil_Eng : o.Width == 2 ? RB_Stil_Weit : RB_Stil_Normal)->setChecked(true);
    SetBoxValue(SE_Winkel, o.Param);
    EnableKeepOut(o, CB_TextSperrflaeche);
}

// ---------------------------------------------------------------- SMD pad

QWidget* TEigenschaftenDlg::BuildSmdPage()
{
    QFormLayout* form;
    QWidget* page = Page(form);
    SE_SMD_X = Box("SE_SMD_X", -999.99, 999.99, 0.01, 2, true, [this] {
        WriteBack([this](TObjekt& o) {
            // Only the X of the centre changes. PlaceSmd is given -1 for both sizes, so it moves
            // the pad without resizing it.
            const TPunkt c = PadCentre(o);
            PlaceSmd(o, {BoardPointOf(SE_SMD_X->Value(), 0).X, c.Y}, -1, -1);
        });
    });
    SE_SMD_Y = Box("SE_SMD_Y", -999.99, 999.99, 0.01, 2, true, [this] {
        WriteBack([this](TObjekt& o) {
            const TPunkt c = PadCentre(o);
            PlaceSmd(o, {c.X, BoardPointOf(0, SE_SMD_Y->Value()).Y}, -1, -1);
        });
    });
    SE_SMDPad_X = Box("SE_SMDPad_X", 0.05, 99.99, 0.01, 2, true, [this] {
        // The other side is passed as -1 so it keeps its length, and the centre stays where it is.
        WriteBack([this](TObjekt& o) { PlaceSmd(o, PadCentre(o), float(Round(SE_SMDPad_X->Value() * 100)), -1); });
    });
    SE_SMDPad_Y = Box("SE_SMDPad_Y", 0.05, 99.99, 0.01, 2, true, [this] {
        WriteBack([this](TObjekt& o) { PlaceSmd(o, PadCentre(o), -1, float(Round(SE_SMDPad_Y->Value() * 100))); });
    });
    form->addRow(Tr(tx::PropPosX), SE_SMD_X);
    form->addRow(Tr(tx::PropPosY), SE_SMD_Y);
    form->addRow(Tr(tx::PropWidth), SE_SMDPad_X);
    form->addRow(Tr(tx::PropHeight), SE_SMDPad_Y);
    B_SMDGroesse = SizeListButton(page, "B_SMDGroesse");
    form->addRow(Tr(tx::PropSizeList), B_SMDGroesse);
    NameFieldsByLabels(form);
    return page;
}

void TEigenschaftenDlg::FillSmd(const TObjekt& o)
{
    // The position boxes show the pad centre, not a corner point.
    const TPunkt c = PadCentre(o);
    SetBoxValue(SE_SMD_X, ShownX(c.X));
    SetBoxValue(SE_SMD_Y, ShownY(c.Y));
    SetBoxValue(SE_SMDPad_X, SmdSideA(o) / 100.0);
    SetBoxValue(SE_SMDPad_Y, SmdSideB(o) / 100.0);
}

// ---------------------------------------------------------------- circle

QWidget* TEigenschaftenDlg::BuildCirclePage()
{
    QFormLayout* form;
    QWidget* page = Page(form);
    SE_Ring_X = Box("SE_Ring_X", -999.99, 999.99, 0.01, 2, true, [this] {
        // A ring is moved by setting its centre directly.
        WriteBack([this](TObjekt& o) { o.X = BoardPointOf(SE_Ring_X->Value(), 0).X; });
    });
    SE_Ring_Y = Box("SE_Ring_Y", -999.99, 999.99, 0.01, 2, true, [this] {
        WriteBack([this](TObjekt& o) { o.Y = BoardPointOf(0, SE_Ring_Y->Value()).Y; });
    });
    // Both the width box and the diameter box write both radii from the two values together.
    auto writeRing = [this] {
        WriteBack([this](TObjekt& o) {
            const TRingRadii r = RingFromWidthAndDiameter(SE_Breite3->Value(), SE_Durchmesser->Value());
            o.Outer = r.Outer;
            o.Inner = r.Inner;
        });
    };
    SE_Breite3 = Box("SE_Breite3", 0, 99.99, 0.01, 2, true, writeRing);
    SE_Durchmesser = Box("SE_Durchmesser", 0.01, 299.99, 0.01, 2, true, writeRing);
    SE_StartWinkel = Box("SE_StartWinkel", 0, 359, 1, 0, false, [this] {
        // The start angle is stored in Spokes and the stop angle in Width, both in whole degrees.
        WriteBack([this](TObjekt& o) { o.Spokes = Round(SE_StartWinkel->Value()); });
    });
    SE_StopWinkel = Box("SE_StopWinkel", 0, 359, 1, 0, false, [this] {
        WriteBack([this](TObjekt& o) { o.Width = Round(SE_StopWinkel->Value()); });
    });
    CB_Fuellung = Check("CB_Fuellung", Tr(tx::CB_Fuellung), [this] {
        WriteBack([this](TObjekt& o) { o.Filled = CB_Fuellung->isChecked() ? 1 : 0; });
    });
    CB_RingSperrflaeche = Check("CB_RingSperrflaeche", Tr(tx::PropKeepOut), [this] {
        WriteBack([this](TObjekt& o) { o.KeepOut = CB_RingSperrflaeche->isChecked() && IsCopperLayer(o.Layer); });
    });
    L_FilledWarning = new QLabel(Tr(tx::FilledNoGerber), page);
    L_FilledWarning->setObjectName(QStringLiteral("L_Warnung"));
    L_FilledWarning->setWordWrap(true);
    form->addRow(Tr(tx::PropPosX), SE_Ring_X);
    form->addRow(Tr(tx::PropPosY), SE_Ring_Y);
    form->addRow(Tr(tx::PropLineWidth), SE_Breite3);
    form->addRow(Tr(tx::PropStartAngle), SE_StartWinkel);
    form->addRow(Tr(tx::PropStopAngle), SE_StopWinkel);
    form->addRow(Tr(tx::PropDiameter), SE_Durchmesser);
    form->addRow(CB_Fuellung);
    form->addRow(L_FilledWarning);
    form->addRow(CB_RingSperrflaeche);
    NameFieldsByLabels(form);
    return page;
}

void TEigenschaftenDlg::FillCircle(const TObjekt& o)
{
    SetBoxValue(SE_Ring_X, ShownX(o.X));
    SetBoxValue(SE_Ring_Y, ShownY(o.Y));
    // Width and diameter are recovered from the radii, the inverse of RingFromWidthAndDiameter.
    // For example, Outer 125 and Inner 75 show as 0.50 and 2.00.
    SetBoxValue(SE_Breite3, (double(o.Outer) - o.Inner) / 100.0);
    SetBoxValue(SE_Durchmesser, (double(o.Outer) + o.Inner) / 100.0);
    SetBoxValue(SE_StartWinkel, o.Spokes);
    SetBoxValue(SE_StopWinkel, o.Width);
    CB_Fuellung->setChecked(o.Filled != 0);
    // The warning label is active only while filling is on.
    L_FilledWarning->setEnabled(o.Filled != 0);
    EnableKeepOut(o, CB_RingSperrflaeche);
}

} // namespace corvenna
