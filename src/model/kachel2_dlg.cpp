/*
 * Builds the tiles dialog from two groups: spacing fields for the X and Y offsets, and a choice
 * between tiles (columns and rows) and a row (a copy count). Each choice has a pictogram that
 * paints its squares navy while its radio button is checked. ChoiceChanged keeps the enabled count
 * fields and the pictograms in step with the choice. SetMil may be called at any time to switch
 * the spacing unit shown, and Values reads every field back in one TStepRepeat.
 */
#include "model/kachel2_dlg.h"

#include "app/lay_spin_edit_widget.h"
#include "app/texts_clip.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// A pictogram of the choice: rows of small squares, navy while chosen.
class TTilePictogram : public QWidget {
public:
    // Keeps a pointer to the radio button rather than a copy of its state, so the color follows
    // the choice on every repaint.
    TTilePictogram(int rows, const QRadioButton* choice, QWidget* parent)
        : QWidget(parent), Rows_(rows), Choice_(choice)
    {
        // Four 7 px squares at a 9 px pitch with a 1 px margin give 38 by 29 px, room for three
        // rows; the one-row pictogram has the same size and leaves the lower rows empty.
        setFixedSize(4 * 9 + 2, 3 * 9 + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The checked state is read only while painting, which is why ChoiceChanged has to call
        // update on both pictograms.
        const QColor c = Choice_->isChecked() ? QColor(0, 0, 128) : QColor(128, 128, 128);
        for (int r = 0; r < Rows_; ++r)
            for (int k = 0; k < 4; ++k)
                p.fillRect(1 + k * 9, 1 + r * 9, 7, 7, c);
    }

private:
    int Rows_;
    const QRadioButton* Choice_;
};

// Each count field allows 1 to 99 and starts at 2; the object name makes the field findable by
// name.
QSpinBox* CountBox(const char* name, QWidget* parent)
{
    auto* b = new QSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setRange(1, 99);
    b->setValue(2);
    return b;
}

} // namespace

TKachel2Dlg::TKachel2Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TKachel2Dlg"));
    setWindowTitle(Tr(tx::TKachel2Dlg));
    setAccessibleName(Tr(tx::TKachel2Dlg));
    auto* layout = new QVBoxLayout(this);

    auto* spacing = new QGroupBox(Tr(tx::KachelAbstand), this);
    spacing->setObjectName(QStringLiteral("GB_Abstand"));
    auto* form = new QFormLayout(spacing);
    // Spacings range from -299.99 to 299.99 in steps of 0.01 with two decimals and start at 10 mm,
    // so negative offsets are accepted.
    SE_dX = new TLaySpinEdit(-299.99, 299.99, 0.01, 2, spacing);
    SE_dX->setObjectName(QStringLiteral("SE_dX"));
    SE_dX->setAccessibleName(Tr(tx::KachelXAbstand));
    SE_dX->SetValueMm(10.0);
    SE_dY = new TLaySpinEdit(-299.99, 299.99, 0.01, 2, spacing);
    SE_dY->setObjectName(QStringLiteral("SE_dY"));
    SE_dY->setAccessibleName(Tr(tx::KachelYAbstand));
    SE_dY->SetValueMm(10.0);
    form->addRow(Tr(tx::KachelXAbstand), SE_dX);
    form->addRow(Tr(tx::KachelYAbstand), SE_dY);
    layout->addWidget(spacing);

    auto* count = new QGroupBox(Tr(tx::KachelAnzahl), this);
    count->setObjectName(QStringLiteral("GB_Anzahl"));
    auto* grid = new QGridLayout(count);
    RB_Kacheln = new QRadioButton(Tr(tx::RB_Kacheln), count);
    RB_Kacheln->setObjectName(QStringLiteral("RB_Kacheln"));
    RB_Kacheln->setAccessibleName(Tr(tx::RB_Kacheln));
    RB_Reihe = new QRadioButton(Tr(tx::RB_Reihe), count);
    RB_Reihe->setObjectName(QStringLiteral("RB_Reihe"));
    RB_Reihe->setAccessibleName(Tr(tx::RB_Reihe));
    SE_X = CountBox("SE_X", count);
    SE_X->setAccessibleName(Tr(tx::KachelSpalten));
    SE_Y = CountBox("SE_Y", count);
    SE_Y->setAccessibleName(Tr(tx::KachelZeilen));
    SE_Reihe = CountBox("SE_Reihe", count);
    SE_Reihe->setAccessibleName(Tr(tx::KachelKopien));
    TilesPicture_ = new TTilePictogram(3, RB_Kacheln, count);
    TilesPicture_->setObjectName(QStringLiteral("IM_Kacheln"));
    TilesPicture_->setAccessibleName(Tr(tx::RB_Kacheln));
    RowPicture_ = new TTilePictogram(1, RB_Reihe, count);
    RowPicture_->setObjectName(QStringLiteral("IM_Reihe"));
    RowPicture_->setAccessibleName(Tr(tx::RB_Reihe));
    grid->addWidget(RB_Kacheln, 0, 0);
    grid->addWidget(TilesPicture_, 0, 1);
    auto* tiles = new QFormLayout;
    tiles->addRow(Tr(tx::KachelSpalten), SE_X);
    tiles->addRow(Tr(tx::KachelZeilen), SE_Y);
    grid->addLayout(tiles, 1, 0, 1, 2);
    grid->addWidget(RB_Reihe, 2, 0);
    grid->addWidget(RowPicture_, 2, 1);
    auto* row = new QFormLayout;
    row->addRow(Tr(tx::KachelKopien), SE_Reihe);
    grid->addLayout(row, 3, 0, 1, 2);
    layout->addWidget(count);
    // This is checked before the connect below, so its toggle reaches no handler; the explicit
    // ChoiceChanged call after the connect sets the initial enabled states.
    RB_Kacheln->setChecked(true);
    // Only RB_Kacheln is connected: both buttons have the group box as parent and are
    // auto-exclusive, so checking RB_Reihe also toggles RB_Kacheln off.
    connect(RB_Kacheln, &QRadioButton::toggled, this, [this] { ChoiceChanged(); });
    ChoiceChanged();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The fields of the choice not taken are disabled but keep their values.
void TKachel2Dlg::ChoiceChanged()
{
    const bool tiles = RB_Kacheln->isChecked();
    SE_X->setEnabled(tiles);
    SE_Y->setEnabled(tiles);
    SE_Reihe->setEnabled(!tiles);
    TilesPicture_->update();
    RowPicture_->update();
}

void TKachel2Dlg::SetMil(bool mil)
{
    SE_dX->SetMil(mil);
    SE_dY->SetMil(mil);
}

// Reads the widgets as they stand when called; all three counts are returned whatever the choice,
// and Tiles tells which of them apply.
TStepRepeat TKachel2Dlg::Values() const
{
    TStepRepeat v;
    v.dX = SE_dX->ValueMm();
    v.dY = SE_dY->ValueMm();
    v.Tiles = RB_Kacheln->isChecked();
    v.Columns = SE_X->value();
    v.Rows = SE_Y->value();
    v.RowCount = SE_Reihe->value();
    return v;
}

} // namespace corvenna
