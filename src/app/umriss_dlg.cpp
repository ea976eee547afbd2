/*
 * Builds the isolation milling and outline milling dialogs and reads their controls back into
 * option structs. Each constructor lays out the widgets, gives them object and accessible names,
 * and sets the defaults. Prepare is called before each showing to set colours, units and which
 * groups are enabled, and Options then reads the controls. Shared helpers in the anonymous
 * namespace build named widgets, the mirror group and the OK/Cancel/Help row.
 */
#include "app/umriss_dlg.h"

#include "app/lay_spin_edit_widget.h"
#include "app/refholes_widget.h"
#include "app/swatch_widget.h"
#include "app/texts.h"
#include "app/texts_export.h"
#include "view/colours.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// Index i here matches LayerButtons[i], Swatches[i] and the names array in the constructor.
// Options maps the checked button back to a layer through this table.
constexpr int kIsoLayers[4] = {LayerC1, LayerC2, LayerI1, LayerI2};

template <class T>
T* Named(const QString& text, const char* name, QWidget* parent)
{
    // Creates the widget with its text and parent and sets its object name. The accessible name
    // drops every '&', so "&Remove" is read as "Remove" without the mnemonic marker.
    auto* w = new T(text, parent);
    w->setObjectName(QLatin1String(name));
    w->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return w;
}

QGroupBox* Group(const QString& title, const char* name, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// The three mirror choices in one group.
QGroupBox* MirrorGroup(const char* name, QWidget* parent, QRadioButton*& none, QRadioButton*& x, QRadioButton*& y)
{
    // The three buttons share one parent group box, and Qt radio buttons are exclusive within
    // their parent. Checking "none" at the start makes MirrorOf return None until the user
    // chooses.
    QGroupBox* g = Group(Tr(tx::MirrorGroup), name, parent);
    auto* l = new QVBoxLayout(g);
    none = Named<QRadioButton>(Tr(tx::MirrorNone), "RB_Spiegeln_Aus", g);
    x = Named<QRadioButton>(Tr(tx::MirrorX), "RB_Spiegel_X", g);
    y = Named<QRadioButton>(Tr(tx::MirrorY), "RB_Spiegel_Y", g);
    for (QRadioButton* b : {none, x, y})
        l->addWidget(b);
    none->setChecked(true);
    return g;
}

THpglMirror MirrorOf(const QRadioButton* x, const QRadioButton* y)
{
    // The "none" button is never read; any state other than X or Y checked gives None.
    return x->isChecked() ? THpglMirror::Horizontal : y->isChecked() ? THpglMirror::Vertical : THpglMirror::None;
}

// Captures a pointer to the dialog's HelpRequested member, not a copy, so a function assigned
// after construction is still called. An empty function makes the help button do nothing.
QDialogButtonBox* OkCancelHelp(QDialog* d, std::function<void(int)>* help, int topic)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, d);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr(tx::Ok));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("B_OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr(tx::AmpCancel));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("B_Abbrechen"));
    buttons->button(QDialogButtonBox::Help)->setText(Tr(tx::Help));
    QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
    // The topic is fixed when the buttons are built; both dialogs pass the same topic number.
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, d, [help, topic] {
        if (*help)
            (*help)(topic);
    });
    return buttons;
}

// One row of the text group: a label and the two ways of milling.
QWidget* TextRow(const QString& label, QRadioButton*& out, QRadioButton*& single, const char* outName,
                 const char* singleName, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(label, row));
    out = Named<QRadioButton>(Tr(tx::TextOutline), outName, row);
    single = Named<QRadioButton>(Tr(tx::TextSingle), singleName, row);
    // The row label is put in front of each accessible name, so the outline and single-line
    // buttons of the two rows can be told apart by name.
    out->setAccessibleName(label + QLatin1Char(' ') + out->text());
    single->setAccessibleName(label + QLatin1Char(' ') + single->text());
    // The QButtonGroup binds the pair, so choosing one button unchecks only its partner in the
    // same row. Outline is the default.
    auto* g = new QButtonGroup(row);
    g->addButton(out);
    g->addButton(single);
    out->setChecked(true);
    l->addWidget(out);
    l->addWidget(single);
    return row;
}

} // namespace

// ---------------------------------------------------------------- isolation milling

TUmrissDlg::TUmrissDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TUmrissDlg"));
    setWindowTitle(Tr(tx::TUmrissDlg));
    setAccessibleName(Tr(tx::TUmrissDlg));
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    QGroupBox* layers = Group(Tr(tx::UmrissLayerGroup), "GB_Layer", this);
    auto* ll = new QGridLayout(layers);
    // These names are also used for the swatches, e.g. "Farbe_RB_K1", so each swatch can be found
    // by its layer button's name.
    static constexpr const char* names[4] = {"RB_K1", "RB_K2", "RB_I1", "RB_I2"};
    for (int i = 0; i < 4; ++i) {
        LayerButtons[size_t(i)] = Named<QRadioButton>(LayerName(kIsoLayers[i]), names[i], layers);
        Swatches[size_t(i)] = new TSwatch(layers);
        Swatches[size_t(i)]->setObjectName(QStringLiteral("Farbe_%1").arg(QLatin1String(names[i])));
        ll->addWidget(Swatches[size_t(i)], i, 0);
        ll->addWidget(LayerButtons[size_t(i)], i, 1);
    }
    // The first copper layer is the default, so exactly one layer button is checked from the
    // start.
    LayerButtons[0]->setChecked(true);
    left->addWidget(layers);

    QGroupBox* width = Group(Tr(tx::UmrissWidthGroup), "GB_Fraesbreite", this);
    auto* wl = new QHBoxLayout(width);
    CB_ISO = Named<QCheckBox>(Tr(tx::CB_ISO), "CB_ISO", width);
    // Starts at 0. RefreshEnabled enables it only while CB_ISO is checked.
    SE_Staerke = new TLaySpinEdit(0.0, 4.99, 0.01, 2, width);
    SE_Staerke->setObjectName(QStringLiteral("SE_Staerke"));
    SE_Staerke->setAccessibleName(Tr(tx::UmrissWidthGroup));
    SE_Staerke->SetMitEinheit(true);
    SE_Staerke->SetValue(0.0);
    wl->addWidget(CB_ISO);
    wl->addWidget(SE_Staerke);
    left->addWidget(width);

    TextGroup = Group(Tr(tx::UmrissTextGroup), "GB_Text", this);
    auto* tl = new QVBoxLayout(TextGroup);
    TextRows_[0] = TextRow(Tr(tx::UmrissUnmarked), RB_Text_Out, RB_Text_Single, "RB_Text_Out", "RB_Text_Single",
                           TextGroup);
    TextRows_[1] = TextRow(Tr(tx::UmrissMarked), RB_MText_Out, RB_MText_Single, "RB_MText_Out", "RB_MText_Single",
                           TextGroup);
    tl->addWidget(TextRows_[0]);
    tl->addWidget(TextRows_[1]);
    left->addWidget(TextGroup);
    left->addWidget(MirrorGroup("GB_Spiegeln", this, RB_Spiegeln_Aus, RB_Spiegel_X, RB_Spiegel_Y));
    left->addStretch(1);

    CB_Zentrierung = Named<QCheckBox>(Tr(tx::CB_Zentrierung), "CB_Zentrierung", this);
    right->addWidget(CB_Zentrierung);
    Holes = new TReferenceHolesBox(this);
    right->addWidget(Holes);

    DrillGroup = Group(Tr(tx::DrillingsGroup), "GB_Bohrungen", this);
    auto* dl = new QGridLayout(DrillGroup);
    RB_Bohrungen_Keine = Named<QRadioButton>(Tr(tx::RB_Bohrungen_Keine), "RB_Bohrungen_Keine", DrillGroup);
    RB_Bohrungen_Extra = Named<QRadioButton>(Tr(tx::RB_Bohrungen_Extra), "RB_Bohrungen_Extra", DrillGroup);
    CB_BohrLayer = Named<QCheckBox>(Tr(tx::CB_BohrLayer), "CB_BohrLayer", DrillGroup);
    RB_Bohrungen_AlleExtra =
        Named<QRadioButton>(Tr(tx::RB_Bohrungen_AlleExtra), "RB_Bohrungen_AlleExtra", DrillGroup);
    RB_Bohrungen_Fraesen = Named<QRadioButton>(Tr(tx::RB_Bohrungen_Fraesen), "RB_Bohrungen_Fraesen", DrillGroup);
    L_Fraesbreite = new QLabel(Tr(tx::FraesbreiteLabel), DrillGroup);
    L_Fraesbreite->setObjectName(QStringLiteral("L_Fraesbreite"));
    SE_Fraesbreite = new TLaySpinEdit(0.0, 4.99, 0.01, 2, DrillGroup);
    SE_Fraesbreite->setObjectName(QStringLiteral("SE_Fraesbreite"));
    SE_Fraesbreite->setAccessibleName(L_Fraesbreite->text());
    SE_Fraesbreite->SetMitEinheit(true);
    SE_Fraesbreite->SetValue(0.0);
    CB_Layer2 = Named<QCheckBox>(Tr(tx::CB_Layer2), "CB_Layer2", DrillGroup);
    // Column 0 is kept at least 16 pixels wide and holds only the radio buttons. The sub-options
    // (own drill layers, milling width, layer 2) start in column 1 and so appear indented under
    // their radio button.
    dl->addWidget(RB_Bohrungen_Keine, 0, 0, 1, 3);
    dl->addWidget(RB_Bohrungen_Extra, 1, 0, 1, 3);
    dl->addWidget(CB_BohrLayer, 2, 1, 1, 2);
    dl->addWidget(RB_Bohrungen_AlleExtra, 3, 0, 1, 3);
    dl->addWidget(RB_Bohrungen_Fraesen, 4, 0, 1, 3);
    dl->addWidget(L_Fraesbreite, 5, 1);
    dl->addWidget(SE_Fraesbreite, 5, 2);
    dl->addWidget(CB_Layer2, 6, 1, 1, 2);
    dl->setColumnMinimumWidth(0, 16);
    RB_Bohrungen_Keine->setChecked(true);
    right->addWidget(DrillGroup);
    right->addStretch(1);

    // Options reads the controls whether they are enabled or not.
    top->addWidget(OkCancelHelp(this, &HelpRequested, 35500));

    // Every drill radio button reports toggled on both check and uncheck, so one change runs
    // RefreshEnabled twice with the same result. The final call sets the initial enabled states.
    connect(CB_ISO, &QCheckBox::toggled, this, [this] { RefreshEnabled(); });
    for (QRadioButton* b : {RB_Bohrungen_Keine, RB_Bohrungen_Extra, RB_Bohrungen_AlleExtra, RB_Bohrungen_Fraesen})
        connect(b, &QRadioButton::toggled, this, [this] { RefreshEnabled(); });
    RefreshEnabled();
}

void TUmrissDlg::RefreshEnabled()
{
    SE_Staerke->setEnabled(CB_ISO->isChecked());
    // DrillGroup's enabled state is set by Prepare, so Prepare must call this method after
    // changing it; otherwise the sub-options keep stale states.
    const bool drills = DrillGroup->isEnabled();
    // Own drill layers go only with "extra file". Milling width and layer 2 go only with
    // "milling"; every other choice disables them.
    CB_BohrLayer->setEnabled(drills && RB_Bohrungen_Extra->isChecked());
    const bool mill = drills && RB_Bohrungen_Fraesen->isChecked();
    L_Fraesbreite->setEnabled(mill);
    SE_Fraesbreite->setEnabled(mill);
    CB_Layer2->setEnabled(mill);
}

// Fills the swatches from the colour scheme in kIsoLayers order and switches both spin edits to
// mil or mm.
void TUmrissDlg::Prepare(const TFarbschema& colours, bool mil, const ObjektList& objects)
{
    for (int i = 0; i < 4; ++i)
        Swatches[size_t(i)]->SetColour(colours.Layer(kIsoLayers[i]));
    SE_Staerke->SetMil(mil);
    SE_Fraesbreite->SetMil(mil);
    const bool unselected = HasCopperTexts(objects, false), selected = HasCopperTexts(objects, true);
    // The unselected and selected text rows are enabled on their own; the whole text group is
    // disabled only when the board has neither kind of copper text.
    TextRows_[0]->setEnabled(unselected);
    TextRows_[1]->setEnabled(selected);
    TextGroup->setEnabled(unselected || selected);
    // Without copper pads there is nothing to drill or centre, so both the drill group and the
    // centring marks are disabled.
    const bool pads = HasCopperPads(objects);
    DrillGroup->setEnabled(pads);
    CB_Zentrierung->setEnabled(pads);
    RefreshEnabled();
}

TIsolationOptions TUmrissDlg::Options(bool sonderFaktor) const
{
    TIsolationOptions o;
    // The last checked button would win, but since the buttons share a parent exactly one is
    // checked.
    for (int i = 0; i < 4; ++i)
        if (LayerButtons[size_t(i)]->isChecked())
            o.Layer = kIsoLayers[i];
    o.Include = CB_ISO->isChecked();
    o.MillingWidthMm = SE_Staerke->Value();
    o.TextSingle = RB_Text_Single->isChecked();
    o.MarkedTextSingle = RB_MText_Single->isChecked();
    o.Mirror = MirrorOf(RB_Spiegel_X, RB_Spiegel_Y);
    o.CenterMarks = CB_Zentrierung->isChecked();
    o.ReferenceHoles = Holes->Holes();
    // The "none" button is not read; it is the fallback when none of the other three is checked.
    o.Drillings = RB_Bohrungen_Extra->isChecked()       ? TIsoDrillings::OneFile
                  : RB_Bohrungen_AlleExtra->isChecked() ? TIsoDrillings::EachDiameter
                  : RB_Bohrungen_Fraesen->isChecked()   ? TIsoDrillings::Milling
                                                        : TIsoDrillings::None;
    o.DrillOwnLayers = CB_BohrLayer->isChecked();
    o.DrillMillingWidthMm = SE_Fraesbreite->Value();
    o.MillingOnLayer2 = CB_Layer2->isChecked();
    // sonderFaktor is not a control; it is passed through unchanged from the caller.
    o.SonderFaktor = sonderFaktor;
    return o;
}

// ---------------------------------------------------------------- outline milling

TKonturFraesenDlg::TKonturFraesenDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TKonturFraesenDlg"));
    setWindowTitle(Tr(tx::TKonturFraesenDlg));
    setAccessibleName(Tr(tx::TKonturFraesenDlg));
    auto* top = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    top->addLayout(row);
    auto* left = new QVBoxLayout;
    row->addLayout(left);
    QGroupBox* elements = Group(Tr(tx::KonturLayerGroup), "GroupBox1", this);
    auto* el = new QVBoxLayout(elements);
    RB_AlleElemente = Named<QRadioButton>(Tr(tx::RB_AlleElemente), "RB_AlleElemente", elements);
    RB_NurMarkierte = Named<QRadioButton>(Tr(tx::RB_NurMarkierte), "RB_NurMarkierte", elements);
    el->addWidget(RB_AlleElemente);
    el->addWidget(RB_NurMarkierte);
    RB_AlleElemente->setChecked(true);
    left->addWidget(elements);
    // Same mirror helper as the isolation dialog, under a different group object name.
    left->addWidget(MirrorGroup("GroupBox5", this, RB_Spiegeln_Aus, RB_Spiegel_X, RB_Spiegel_Y));
    Holes = new TReferenceHolesBox(this);
    row->addWidget(Holes);
    top->addWidget(OkCancelHelp(this, &HelpRequested, 35500));
}

// Loads the reference holes given by the caller into the box.
void TKonturFraesenDlg::Prepare(bool anySelected, const TReferenceHoles& holes)
{
    Holes->SetHoles(holes);
    RB_NurMarkierte->setEnabled(anySelected);
    // With no selection the "only selected" choice is disabled and "all elements" is forced.
    // Options therefore never reports NurMarkierte while nothing is selected.
    if (!anySelected)
        RB_AlleElemente->setChecked(true);
}

TContourOptions TKonturFraesenDlg::Options(bool sonderFaktor) const
{
    TContourOptions o;
    o.NurMarkierte = RB_NurMarkierte->isChecked();
    o.Mirror = MirrorOf(RB_Spiegel_X, RB_Spiegel_Y);
    o.ReferenceHoles = Holes->Holes();
    o.SonderFaktor = sonderFaktor;
    return o;
}

} // namespace corvenna
