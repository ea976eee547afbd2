#pragma once
// The tiles dialog: spacing and count of the step-and-repeat copies of the
// selection, in tiles (columns and rows) or in a row.

#include "model/clipboard.h"

#include <QDialog>

class QRadioButton;
class QSpinBox;
class QWidget;

namespace corvenna {

class TLaySpinEdit;

class TKachel2Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TKachel2Dlg(QWidget* parent = nullptr);

    void SetMil(bool mil);
    // The values as the command uses them (spacings in mm).
    TStepRepeat Values() const;

    TLaySpinEdit* SE_dX = nullptr;
    TLaySpinEdit* SE_dY = nullptr;
    QRadioButton* RB_Kacheln = nullptr;
    QRadioButton* RB_Reihe = nullptr;
    QSpinBox* SE_X = nullptr;
    QSpinBox* SE_Y = nullptr;
    QSpinBox* SE_Reihe = nullptr;

private:
    void ChoiceChanged();
    QWidget* TilesPicture_ = nullptr;
    QWidget* RowPicture_ = nullptr;
};

} // namespace corvenna
