#pragma once
// The small dialog of a system-font text from an old layout: its text (at
// most 15 characters), its height in mm and one of four orientations.

#include "edit/legacy_text_edit.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace corvenna {

class TLaySpinEdit;

class TTXT_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TTXT_Dlg(QWidget* parent = nullptr);

    void SetValues(const TLegacyTextValues& v);
    TLegacyTextValues Values() const;

    QLineEdit* E_Text = nullptr;
    TLaySpinEdit* SE_Hoehe = nullptr;
    QRadioButton* RB_0 = nullptr;
    QRadioButton* RB_90 = nullptr;
    QRadioButton* RB_180 = nullptr;
    QRadioButton* RB_270 = nullptr;

private:
    QButtonGroup* Orientation_ = nullptr;
};

} // namespace corvenna
