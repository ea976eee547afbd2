#pragma once
// The Excellon export dialog: which holes, which side, order and number form.
// It keeps its settings for the program run.

#include "output/excellon.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QRadioButton;

namespace corvenna {

class TLochDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLochDlg(QWidget* parent = nullptr);

    TDrillOptions Options() const;
    std::function<void(int)> HelpRequested;

    QCheckBox* CB_Bohrungen = nullptr;
    QCheckBox* CB_Vias = nullptr;
    QRadioButton* RB_Best = nullptr;
    QRadioButton* RB_Kupfer = nullptr;
    QCheckBox* CB_Sortieren = nullptr;
    QRadioButton* RB_MM = nullptr;
    QRadioButton* RB_Zoll = nullptr;
    QCheckBox* CB_LeadingZero = nullptr;
};

} // namespace corvenna
