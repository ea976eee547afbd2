/*
 * Builds the dialog for an old-layout system-font text and moves a TLegacyTextValues in and out of
 * it. The constructor lays out a text field capped at MaxLegacyTextLength, a height box from 1.0
 * to 99.9 in steps of 0.1, and four radio buttons in one button group. Each button's id in that
 * group is its angle, so the checked id is the orientation itself. SetValues fills the widgets,
 * converting the text with FromCp1252; Values reads them back through ToCp1252.
 */
#include "edit/txt_dlg.h"

#include "app/lay_spin_edit_widget.h"
#include "app/texts.h"
#include "app/texts_draw.h"
#include "app/ui_text.h"
#include "edit/text_dlg.h"
#include "model/text_codec.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvenna {

TTXT_Dlg::TTXT_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TTXT_Dlg"));
    setWindowTitle(Tr(tx::TTXT_Dlg));
    setAccessibleName(Tr(tx::TTXT_Dlg));
    auto* layout = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    E_Text = new QLineEdit(this);
    E_Text->setObjectName(QStringLiteral("E_Text"));
    E_Text->setAccessibleName(SpokenCaption(tx::E_Text));
    E_Text->setMaxLength(MaxLegacyTextLength);
    E_Text->setMinimumWidth(200);
    form->addRow(Tr(tx::E_Text), E_Text);
    SE_Hoehe = new TLaySpinEdit(1.0, 99.9, 0.1, 1, this);
    SE_Hoehe->setObjectName(QStringLiteral("SE_Hoehe"));
    SE_Hoehe->setAccessibleName(SpokenCaption(tx::LegacyHeight));
    form->addRow(Tr(tx::LegacyHeight), SE_Hoehe);
    layout->addLayout(form);

    auto* group = new QGroupBox(Tr(tx::LegacyOrientation), this);
    group->setObjectName(QStringLiteral("GB_Ausrichtung"));
    group->setAccessibleName(Tr(tx::LegacyOrientation));
    auto* row = new QHBoxLayout(group);
    Orientation_ = new QButtonGroup(this);
    // Each entry pairs the member that is to hold a button with its angle; the loop writes through
    // that pointer, which is how RB_0 to RB_270 get set.
    const std::pair<QRadioButton**, int> choices[] = {{&RB_0, 0}, {&RB_90, 90}, {&RB_180, 180}, {&RB_270, 270}};
    for (auto [button, angle] : choices) {
        const QString caption = QString::number(angle) + QStringLiteral("\u00B0");
        *button = new QRadioButton(caption, group);
        (*button)->setObjectName(QStringLiteral("RB_%1").arg(angle));
        (*button)->setAccessibleName(caption);
        // The angle doubles as the button id, which lets SetValues look a button up by
        // v.Orientation and lets Values read the angle straight from checkedId().
        Orientation_->addButton(*button, angle);
        row->addWidget(*button);
    }
    // Zero degrees is checked from the start, so the group shows a choice before SetValues is
    // called.
    RB_0->setChecked(true);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    buttons->button(QDialogButtonBox::Ok)->setText(Tr(tx::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr(tx::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TTXT_Dlg::SetValues(const TLegacyTextValues& v)
{
    E_Text->setText(FromCp1252(v.Text));
    SE_Hoehe->SetValue(v.HeightMm);
    // An orientation with no button, say 45, falls back to 0 degrees instead of leaving the
    // previous choice checked.
    if (QAbstractButton* b = Orientation_->button(v.Orientation))
        b->setChecked(true);
    else
        RB_0->setChecked(true);
}

TLegacyTextValues TTXT_Dlg::Values() const
{
    TLegacyTextValues v;
    v.Text = ToCp1252(E_Text->text());
    v.HeightMm = SE_Hoehe->Value();
    // checkedId() is -1 when no button is checked; max turns that into 0 degrees.
    v.Orientation = std::max(0, Orientation_->checkedId());
    return v;
}

} // namespace corvenna
