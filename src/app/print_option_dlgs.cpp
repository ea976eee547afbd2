/*
 * Builds three dialogs of the print window and moves values between them and TPrintOptions. The
 * mask dialog takes its values in its constructor and writes them back in Apply. The tile dialog
 * is filled by Fill and read back by Apply. The calibration dialog is filled by Fill, and its
 * accept closes the dialog only when Read parses both factors. Lengths are held in the options as
 * integers that the dialogs divide by 100 for display and multiply by 100 and round when writing
 * back. Each dialog ends in the OK/Cancel box made by OkCancel.
 */
#include "app/print_option_dlgs.h"

#include "app/lay_spin_edit_widget.h"
#include "app/texts_print.h"
#include "model/numbers.h"
#include "model/types.h"
#include "view/print_page.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// The box is created without a parent and gets one when the caller adds it to the dialog's layout.
// The fixed object names let the buttons be found by name.
QDialogButtonBox* OkCancel(QDialog* d)
{
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    // accept is virtual, so a dialog that overrides it, as TKorrekturDlg does, runs its own check
    // here rather than QDialog's.
    QObject::connect(box, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return box;
}

// Returns the same pointer, so a widget can be created, named and stored in one expression.
template <class W> W* Named(W* w, const char* name, const QString& accessible)
{
    w->setObjectName(QLatin1String(name));
    w->setAccessibleName(accessible);
    return w;
}

} // namespace

// ---------------------------------------------------------------- options

TPrintOptionsDlg::TPrintOptionsDlg(const TPrintOptions& o, bool mil, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPrintOptionsDlg"));
    setWindowTitle(Tr(tx::TPrintOptionsDlg));
    auto* mask = new QGroupBox(Tr(tx::PrintMaskGroup));
    auto* grid = new QGridLayout(mask);
    grid->addWidget(new QLabel(Tr(tx::MaskOffset)), 0, 1);
    // The first two fields are references to the dialog's member pointers. Assigning row.box and
    // row.edit in the loop below therefore sets CB_LA, SE_LABreite and the other members.
    struct Row {
        QCheckBox*& box;
        TLaySpinEdit*& edit;
        const char* boxName;
        const char* editName;
        const TText& text;
        bool on;
        int32_t value;
    } rows[] = {
        {CB_LA, SE_LABreite, "CB_LA", "SE_LABreite", tx::MaskPads, o.MaskPads, o.PadMaskAllowance},
        {CB_SMD, SE_SMDBreite, "CB_SMD", "SE_SMDBreite", tx::MaskSmd, o.MaskSMDPads, o.SMDMaskAllowance},
        {CB_Sonstige, SE_SonstigeBreite, "CB_Sonstige", "SE_SonstigeBreite", tx::MaskOther, o.MaskOther,
         o.LineMaskAllowance},
    };
    // Row 0 holds only the offset heading in column 1, so the mask rows start at 1.
    int r = 1;
    for (Row& row : rows) {
        row.box = Named(new QCheckBox(Tr(row.text)), row.boxName, Tr(row.text));
        // The allowance is edited from 0.01 to 9.99 in steps of 0.01 with two decimals. A stored
        // allowance of 15 shows as 0.15.
        row.edit = Named(new TLaySpinEdit(0.01, 9.99, 0.01, 2), row.editName, Tr(row.text));
        row.edit->SetMil(mil);
        row.edit->SetValue(row.value / 100.0);
        row.box->setChecked(row.on);
        // The edit starts enabled only when its box is checked, and the connection keeps the two
        // in step after that. Apply still writes the value of a disabled edit.
        row.edit->setEnabled(row.on);
        connect(row.box, &QCheckBox::toggled, row.edit, &QWidget::setEnabled);
        grid->addWidget(row.box, r, 0);
        grid->addWidget(row.edit, r, 1);
        ++r;
    }
    auto* plan = new QGroupBox(Tr(tx::DrillPlanGroup));
    auto* planRow = new QHBoxLayout(plan);
    // The text height runs from 0.1 to 9.9 with one decimal, so a stored 150 shows as 1.5.
    SE_TextHoehe = Named(new TLaySpinEdit(0.1, 9.9, 0.1, 1), "SE_TextHoehe", Tr(tx::DrillTextHeight));
    SE_TextHoehe->SetMil(mil);
    SE_TextHoehe->SetValue(o.DrillPlanTextHeight / 100.0);
    planRow->addWidget(new QLabel(Tr(tx::DrillTextHeight)));
    planRow->addWidget(SE_TextHoehe);
    auto* column = new QVBoxLayout(this);
    column->addWidget(mask);
    column->addWidget(plan);
    column->addWidget(OkCancel(this));
}

// Writes every field whatever the check boxes say. Each length is multiplied by 100 and turned
// back into an integer by Round, so 0.15 is stored as 15.
void TPrintOptionsDlg::Apply(TPrintOptions& o) const
{
    o.MaskPads = CB_LA->isChecked();
    o.MaskSMDPads = CB_SMD->isChecked();
    o.MaskOther = CB_Sonstige->isChecked();
    o.PadMaskAllowance = Round(SE_LABreite->Value() * 100);
    o.SMDMaskAllowance = Round(SE_SMDBreite->Value() * 100);
    o.LineMaskAllowance = Round(SE_SonstigeBreite->Value() * 100);
    o.DrillPlanTextHeight = Round(SE_TextHoehe->Value() * 100);
}

// ---------------------------------------------------------------- tiles

TKachel_Dlg::TKachel_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TKachel_Dlg"));
    setWindowTitle(Tr(tx::TKachel_Dlg));
    auto* count = new QGroupBox(Tr(tx::TileCount));
    auto* countRow = new QHBoxLayout(count);
    // The accessible names "X" and "Y" also become the visible labels in the loop below.
    KachelX = Named(new QSpinBox, "KachelX", QStringLiteral("X"));
    KachelY = Named(new QSpinBox, "KachelY", QStringLiteral("Y"));
    for (QSpinBox* s : {KachelX, KachelY}) {
        // Qt clamps any later setValue into this range, including the values Fill passes in.
        s->setRange(MinTiles, MaxTiles);
        countRow->addWidget(new QLabel(s->accessibleName() + u':'));
        countRow->addWidget(s);
    }
    auto* gap = new QGroupBox(Tr(tx::TileDistance));
    auto* gapRow = new QHBoxLayout(gap);
    Abstand = Named(new QDoubleSpinBox, "Abstand", Tr(tx::TileDistance));
    // MaxTileSpacing is in the options' integer units, so it is divided by 100 to give the box's
    // upper limit.
    Abstand->setRange(0, MaxTileSpacing / 100.0);
    Abstand->setSingleStep(0.1);
    Abstand->setDecimals(1);
    gapRow->addWidget(Abstand);
    gapRow->addWidget(new QLabel(QStringLiteral("mm")));
    auto* column = new QVBoxLayout(this);
    column->addWidget(count);
    column->addWidget(gap);
    column->addWidget(OkCancel(this));
}

// Counts outside MinTiles..MaxTiles are clamped by the spin boxes, so Apply can write back a
// different number than was filled. The spacing box keeps one decimal, so a stored 125 is not
// given back unchanged.
void TKachel_Dlg::Fill(const TPrintOptions& o)
{
    KachelX->setValue(o.TileCountX);
    KachelY->setValue(o.TileCountY);
    Abstand->setValue(o.TileSpacing / 100.0);
}

void TKachel_Dlg::Apply(TPrintOptions& o) const
{
    o.TileCountX = KachelX->value();
    o.TileCountY = KachelY->value();
    o.TileSpacing = Round(Abstand->value() * 100);
}

// ---------------------------------------------------------------- calibration

TKorrekturDlg::TKorrekturDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TKorrekturDlg"));
    setWindowTitle(Tr(tx::TKorrekturDlg));
    auto* text = new QLabel(Tr(tx::CalibrationText));
    text->setWordWrap(true);
    HKorrektur = Named(new QLineEdit, "HKorrektur", Tr(tx::HKorrektur));
    VKorrektur = Named(new QLineEdit, "VKorrektur", Tr(tx::VKorrektur));
    auto* form = new QFormLayout;
    form->addRow(Tr(tx::HKorrektur), HKorrektur);
    form->addRow(Tr(tx::VKorrektur), VKorrektur);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text);
    column->addLayout(form);
    column->addWidget(OkCancel(this));
    // Keeps the word-wrapped explanation from being squeezed into a tall, narrow label.
    setMinimumWidth(360);
}

void TKorrekturDlg::Fill(double x, double y)
{
    // A factor such as 0.98765 gives "0.98765", seven characters that are kept whole. A longer
    // text, for example from a negative factor, loses everything after its seventh character.
    HKorrektur->setText(QString::number(x, 'f', 5).left(7));
    VKorrektur->setText(QString::number(y, 'f', 5).left(7));
}

// Both fields are parsed before either is checked, so one message covers a fault in either of
// them. A comma is taken as a decimal point, so "0,995" reads as 0.995. On failure x and y are
// left unchanged.
bool TKorrekturDlg::Read(double& x, double& y)
{
    auto number = [](const QLineEdit* e) {
        QString t = e->text();
        t.replace(u',', u'.');
        return ParseNumberIn(t, TNumberRange{MinCorrection, MaxCorrection});
    };
    const auto nx = number(HKorrektur), ny = number(VKorrektur);
    if (!nx || !ny) {
        // When Complain is unset, a failed read gives no message and the dialog simply stays open.
        if (Complain)
            Complain(Tr(tx::CalibrationRange));
        return false;
    }
    x = *nx;
    y = *ny;
    return true;
}

// Because OK is connected to the virtual accept, the dialog closes only when both fields are
// valid. The values read here are discarded, so Read must be called again to get them.
void TKorrekturDlg::accept()
{
    double x = 0, y = 0;
    if (Read(x, y))
        QDialog::accept();
}

} // namespace corvenna
