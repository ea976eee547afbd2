#pragma once
// The component wizard's dialog: family, pad kind and sizes, counts and
// distances, a sketch of the family and a live preview. It knows nothing of
// pads or the clipboard: painting the preview raises OnUpdateVorschau, whose
// owner builds the pattern and draws it.

#include "edit/bt_wizard.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;
class QToolButton;

namespace corvenna {

class TLaySpinEdit;

class TBTWizardDlg : public QDialog {
    Q_OBJECT
public:
    explicit TBTWizardDlg(QWidget* parent = nullptr);

    TWizardValues Values() const;
    void SetValues(const TWizardValues& v);
    // The unit of the seven length boxes (the global unit setting).
    void SetMil(bool mil);

    // Raised whenever the preview is painted, with the preview's painter
    // (background already filled) and its size in pixels.
    std::function<void(QPainter&, QSize)> OnUpdateVorschau;
    // The background of the preview (the board background of the colour scheme).
    QColor PreviewBackground{Qt::black};
    std::function<void(int)> HelpRequested;

    // Handlers, public for the tests' sake as the controls are.
    void CB_TypChange();
    void SB_RundClick();
    void B_DefaultClick();
    void RepaintPreview();

    QComboBox* CB_Typ = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* Image1 = nullptr;
    QToolButton* SB_Rund = nullptr;
    QToolButton* SB_SMD = nullptr;
    TLaySpinEdit* SE_XPad = nullptr;
    TLaySpinEdit* SE_YPad = nullptr;
    TLaySpinEdit* SE_SMDX = nullptr;
    TLaySpinEdit* SE_SMDY = nullptr;
    TLaySpinEdit* SE_D = nullptr;
    TLaySpinEdit* SE_Y = nullptr;
    TLaySpinEdit* SE_X = nullptr;
    TLaySpinEdit* SE_HAnz = nullptr;
    TLaySpinEdit* SE_VAnz = nullptr;
    QLabel* L_Total = nullptr;
    QWidget* P_Vorschau = nullptr;
    QWidget* PB_Vorschau = nullptr;
    QPushButton* B_Default = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

private:
    friend class TWizardPreviewBox;
    void PB_VorschauPaint(QPainter& p, QSize size);
    QLabel* LabelOf(QWidget* box) const;
};

} // namespace corvenna
