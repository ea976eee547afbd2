/*
 * Builds the Gerber export dialog and keeps its check boxes consistent with the chosen layer. A
 * click on a layer button runs ApplyRule. ApplyRule reads the current options through Options,
 * lets ApplyLayerRule adjust them for that layer, writes them back and enables only the boxes the
 * layer allows. RefreshEnabled then enables each offset field and Koernen only while the box that
 * controls it is both enabled and checked. Prepare sets colours and units before showing, and
 * Options reads the result back out.
 */
#include "app/gerber_dlg.h"

#include "app/lay_spin_edit_widget.h"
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

// Object names of the layer buttons, indexed like TGerberLayer; the swatches reuse them with a
// "Farbe_" prefix, e.g. "Farbe_LStop1".
constexpr const char* kLayerNames[GerberLayerCount] = {"K1", "B1", "K2", "B2", "I1", "I2", "U",
                                                       "LStop1", "LStop2", "SMD1", "SMD2"};

QCheckBox* Check(const QString& text, const char* name, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    // The accessible name drops the '&' mnemonic marker, so a text such as "&Mirror" becomes
    // "Mirror".
    c->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return c;
}

TLaySpinEdit* Offset(double lo, double hi, double value, const char* name, const QString& access, QWidget* parent)
{
    auto* e = new TLaySpinEdit(lo, hi, 0.01, 2, parent);
    e->setObjectName(QLatin1String(name));
    e->setAccessibleName(access);
    e->SetMitEinheit(true);
    e->SetValue(value);
    return e;
}

} // namespace

TGerberDlg::TGerberDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TGerberDlg"));
    setWindowTitle(Tr(tx::TGerberDlg));
    setAccessibleName(Tr(tx::TGerberDlg));
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);

    // ---- the layer choice ----
    auto* exportBox = new QGroupBox(Tr(tx::GerberExportGroup), this);
    exportBox->setObjectName(QStringLiteral("GB_Export"));
    auto* grid = new QGridLayout(exportBox);
    auto* group = new QButtonGroup(this);
    int row = 0;
    for (int i = 0; i < GerberLayerCount; ++i) {
        QString text;
        // The first seven buttons take the names of layers 1 to 7. Buttons 7 and 8 are the LStop
        // masks of LayerC1 and LayerC2, and buttons 9 and 10 are their SMD masks.
        if (i < 7)
            text = LayerName(i + 1);
        else if (i < 9)
            text = Tr(tx::LStop).arg(LayerName(i == 7 ? LayerC1 : LayerC2));
        else
            text = Tr(tx::SMDMask).arg(LayerName(i == 9 ? LayerC1 : LayerC2));
        // A heading row goes in once, just before the first mask layer, so from there on row runs
        // one ahead of i.
        if (i == 7) {
            auto* special = new QLabel(Tr(tx::GerberSpecialLayer), exportBox);
            grid->addWidget(special, row++, 0, 1, 2);
        }
        auto* b = new QRadioButton(text, exportBox);
        b->setObjectName(QLatin1String(kLayerNames[i]));
        b->setAccessibleName(text);
        // The group id equals the index, so idClicked hands ApplyRule the layer directly. Radio
        // buttons in one group are exclusive, so at most one layer is checked.
        group->addButton(b, i);
        LayerButtons[size_t(i)] = b;
        auto* s = new TSwatch(exportBox);
        s->setObjectName(QStringLiteral("Farbe_%1").arg(QLatin1String(kLayerNames[i])));
        Swatches[size_t(i)] = s;
        grid->addWidget(s, row, 0);
        grid->addWidget(b, row++, 1);
    }
    columns->addWidget(exportBox);

    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    auto* optionsBox = new QGroupBox(Tr(tx::GerberOptionsGroup), this);
    optionsBox->setObjectName(QStringLiteral("GB_Optionen"));
    auto* ol = new QVBoxLayout(optionsBox);
    Spiegeln = Check(Tr(tx::ExportSpiegeln), "Spiegeln", optionsBox);
    Umriss = Check(Tr(tx::GerberUmriss), "Umriss", optionsBox);
    BohrungenFrei = Check(Tr(tx::BohrungenFrei), "BohrungenFrei", optionsBox);
    Koernen = Check(Tr(tx::Koernen), "Koernen", optionsBox);
    for (QCheckBox* c : {Spiegeln, Umriss, BohrungenFrei, Koernen})
        ol->addWidget(c);
    right->addWidget(optionsBox);

    auto* maskBox = new QGroupBox(Tr(tx::MaskGroup), this);
    maskBox->setObjectName(QStringLiteral("GB_Maske"));
    auto* ml = new QGridLayout(maskBox);
    Invertieren = Check(Tr(tx::Invertieren), "Invertieren", maskBox);
    CB_Loetaugen = Check(Tr(tx::CB_Loetaugen), "CB_Loetaugen", maskBox);
    CB_SMDPads = Check(Tr(tx::CB_SMDPads), "CB_SMDPads", maskBox);
    CB_Sonstige = Check(Tr(tx::CB_Sonstige), "CB_Sonstige", maskBox);
    // The pad offset starts at 0.30 within its own limits, and the SMD and other offsets start at
    // 0.10. Each field borrows the accessible name of the check box beside it.
    SE_LAOffset = Offset(PadOffsetMin, PadOffsetMax, 0.30, "SE_LAOffset", CB_Loetaugen->accessibleName(), maskBox);
    SE_SMDOffset = Offset(OffsetMin, OffsetMax, 0.10, "SE_SMDOffset", CB_SMDPads->accessibleName(), maskBox);
    SE_SonstigeOffset =
        Offset(OffsetMin, OffsetMax, 0.10, "SE_SonstigeOffset", CB_Sonstige->accessibleName(), maskBox);
    ml->addWidget(Invertieren, 0, 0, 1, 2);
    ml->addWidget(CB_Loetaugen, 1, 0);
    ml->addWidget(SE_LAOffset, 1, 1);
    ml->addWidget(CB_SMDPads, 2, 0);
    ml->addWidget(SE_SMDOffset, 2, 1);
    ml->addWidget(CB_Sonstige, 3, 0);
    ml->addWidget(SE_SonstigeOffset, 3, 1);
    right->addWidget(maskBox);
    right->addStretch(1);

    auto* info = new QLabel(Tr(tx::GerberInfo), this);
    info->setObjectName(QStringLiteral("L_Info"));
    top->addWidget(info);

    auto* buttons = new QDialogButtonBox(this);
    B_Create = buttons->addButton(Tr(tx::GerberCreate), QDialogButtonBox::AcceptRole);
    B_Create->setObjectName(QStringLiteral("B_Create"));
    B_Create->setAccessibleName(QString(Tr(tx::GerberCreate)).remove(QLatin1Char('&')));
    B_Create->setDefault(true);
    B_Close = buttons->addButton(Tr(tx::GerberClose), QDialogButtonBox::RejectRole);
    B_Close->setObjectName(QStringLiteral("B_Close"));
    B_Close->setAccessibleName(QString(Tr(tx::GerberClose)).remove(QLatin1Char('&')));
    QPushButton* help = buttons->addButton(Tr(tx::Help), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("B_Hilfe"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Hands topic 33000 to the owner's callback, the same number HelpTopicOf gives the object name
    // "TGerberDlg". Without a callback the button does nothing.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (HelpRequested)
            HelpRequested(33000);
    });
    top->addWidget(buttons);

    connect(group, &QButtonGroup::idClicked, this, [this](int id) { ApplyRule(TGerberLayer(id)); });
    // Unchecking BohrungenFrei also clears Koernen, which RefreshEnabled enables only while
    // BohrungenFrei is checked.
    connect(BohrungenFrei, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            Koernen->setChecked(false);
        RefreshEnabled();
    });
    for (QCheckBox* c : {CB_Loetaugen, CB_SMDPads, CB_Sonstige})
        connect(c, &QCheckBox::toggled, this, [this] { RefreshEnabled(); });
    // setChecked emits no clicked signal, so the rule for the starting layer is applied by hand;
    // SetLayer does the same for the same reason.
    LayerButtons[0]->setChecked(true);
    ApplyRule(TGerberLayer::C1);
}

void TGerberDlg::Prepare(const TFarbschema& colours, bool mil)
{
    for (int i = 0; i < GerberLayerCount; ++i)
        Swatches[size_t(i)]->SetColour(colours.Layer(GerberLayerNumber(TGerberLayer(i))));
    for (TLaySpinEdit* e : {SE_LAOffset, SE_SMDOffset, SE_SonstigeOffset})
        e->SetMil(mil);
}

TGerberLayer TGerberDlg::Layer() const
{
    // Returns the layer of the first checked button, or C1 when none is checked.
    for (int i = 0; i < GerberLayerCount; ++i)
        if (LayerButtons[size_t(i)]->isChecked())
            return TGerberLayer(i);
    return TGerberLayer::C1;
}

void TGerberDlg::SetLayer(TGerberLayer layer)
{
    LayerButtons[size_t(layer)]->setChecked(true);
    ApplyRule(layer);
}

void TGerberDlg::ApplyRule(TGerberLayer layer)
{
    // The rule starts from what the controls show now. Options it does not write back, such as
    // Umriss, Invertieren, LAOffset and SonstigeOffset, keep the user's settings.
    TGerberOptions o = Options(LangEnglish);
    ApplyLayerRule(o, layer);
    Spiegeln->setChecked(o.Spiegeln);
    BohrungenFrei->setEnabled(PunchEnabled(layer));
    // BohrungenFrei is set before Koernen because its toggled handler may clear Koernen; the next
    // line then restores the rule's value.
    BohrungenFrei->setChecked(o.BohrungenFrei);
    Koernen->setChecked(o.Koernen);
    CB_Loetaugen->setChecked(o.Loetaugen);
    CB_Sonstige->setChecked(o.Sonstige);
    CB_SMDPads->setChecked(o.SMDPads);
    CB_Loetaugen->setEnabled(PadMaskEnabled(layer));
    CB_Sonstige->setEnabled(PadMaskEnabled(layer));
    CB_SMDPads->setEnabled(SmdMaskEnabled(layer));
    SE_SMDOffset->SetValue(o.SMDOffset);
    RefreshEnabled();
}

void TGerberDlg::RefreshEnabled()
{
    // A dependent control is enabled only when its controlling box is enabled and checked. For
    // example, a layer whose rule disables CB_SMDPads leaves SE_SMDOffset disabled even if the box
    // stays checked. Invertieren stays usable while any of the three mask boxes is enabled.
    Koernen->setEnabled(BohrungenFrei->isEnabled() && BohrungenFrei->isChecked());
    SE_LAOffset->setEnabled(CB_Loetaugen->isEnabled() && CB_Loetaugen->isChecked());
    SE_SMDOffset->setEnabled(CB_SMDPads->isEnabled() && CB_SMDPads->isChecked());
    SE_SonstigeOffset->setEnabled(CB_Sonstige->isEnabled() && CB_Sonstige->isChecked());
    Invertieren->setEnabled(CB_Loetaugen->isEnabled() || CB_SMDPads->isEnabled() || CB_Sonstige->isEnabled());
}

TGerberOptions TGerberDlg::Options(int sprache) const
{
    // Copies every control, enabled or not, so disabled boxes still report their checked state.
    TGerberOptions o;
    o.Layer = Layer();
    o.Spiegeln = Spiegeln->isChecked();
    o.Umriss = Umriss->isChecked();
    o.BohrungenFrei = BohrungenFrei->isChecked();
    o.Koernen = Koernen->isChecked();
    o.Invertieren = Invertieren->isChecked();
    o.Loetaugen = CB_Loetaugen->isChecked();
    o.LAOffset = SE_LAOffset->Value();
    o.SMDPads = CB_SMDPads->isChecked();
    o.SMDOffset = SE_SMDOffset->Value();
    o.Sonstige = CB_Sonstige->isChecked();
    o.SonstigeOffset = SE_SonstigeOffset->Value();
    o.Sprache = sprache;
    return o;
}

} // namespace corvenna
