/*
 * Builds the grid dialog: one unit-aware spin edit with OK, Cancel and Help buttons. Pitch turns
 * the edit's value into an integer by multiplying it by 100.
 */
#include "app/raster_dlg.h"

#include "app/lay_spin_edit_widget.h"
#include "app/texts_options.h"
#include "model/types.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvenna {

TRasterDlg::TRasterDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRasterDlg"));
    setWindowTitle(Tr(tx::TRasterDlg));
    setAccessibleName(Tr(tx::TRasterDlg));
    // Accepts 0.01 to 99.9 in steps of 0.01. The starting 0.5 makes Pitch return 50 unless the
    // user changes it.
    SE_Raster = new TLaySpinEdit(0.01, 99.9, 0.01, 2, this);
    SE_Raster->setObjectName(QStringLiteral("SE_Raster"));
    SE_Raster->setAccessibleName(Tr(tx::L_Raster));
    SE_Raster->SetMitEinheit(true);
    SE_Raster->SetValue(0.5);
    auto* form = new QFormLayout;
    form->addRow(Tr(tx::L_Raster), SE_Raster);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    box->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("HelpBtn"));
    box->button(QDialogButtonBox::Ok)->setText(Tr(tx::OptOK));
    box->button(QDialogButtonBox::Cancel)->setText(Tr(tx::OptCancel));
    box->button(QDialogButtonBox::Help)->setText(Tr(tx::OptHelp));
    // text() returns a copy, so removing the mnemonic marker "&" changes only the accessible name,
    // not the button's label.
    for (QAbstractButton* b : box->buttons())
        b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Help does not close the dialog. It calls HelpRequested with topic 5000 when that callback is
    // set, and does nothing otherwise.
    connect(box, &QDialogButtonBox::helpRequested, this, [this] {
        if (HelpRequested)
            HelpRequested(5000);
    });
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(box);
}

// 0.5 gives 50, and the upper limit 99.9 gives 9990.
int TRasterDlg::Pitch() const { return Round(SE_Raster->Value() * 100); }

} // namespace corvenna
