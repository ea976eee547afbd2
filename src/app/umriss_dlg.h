#pragma once
// The dialogs of the milling files: isolation milling (TUmrissDlg) and board
// outline milling (TKonturFraesenDlg). Both are created once and keep their
// settings for the program run; they share the reference-hole choice.

#include "output/contour.h"
#include "output/isolation_hpgl.h"

#include <QDialog>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace corvenna {

class TLaySpinEdit;
class TReferenceHolesBox;
class TSwatch;
struct TFarbschema;

class TUmrissDlg : public QDialog {
    Q_OBJECT
public:
    explicit TUmrissDlg(QWidget* parent = nullptr);

    // Before each showing: swatches, unit, and which groups the board's
    // objects make meaningful (texts on copper, pads on copper).
    void Prepare(const TFarbschema& colours, bool mil, const ObjektList& objects);
    // The options as the controls show them.
    TIsolationOptions Options(bool sonderFaktor) const;

    std::function<void(int)> HelpRequested;

    std::array<QRadioButton*, 4> LayerButtons{}; // RB_K1, RB_K2, RB_I1, RB_I2
    std::array<TSwatch*, 4> Swatches{};
    QCheckBox* CB_ISO = nullptr;
    TLaySpinEdit* SE_Staerke = nullptr;
    QGroupBox* TextGroup = nullptr;
    QRadioButton* RB_Text_Out = nullptr;
    QRadioButton* RB_Text_Single = nullptr;
    QRadioButton* RB_MText_Out = nullptr;
    QRadioButton* RB_MText_Single = nullptr;
    QRadioButton* RB_Spiegeln_Aus = nullptr;
    QRadioButton* RB_Spiegel_X = nullptr;
    QRadioButton* RB_Spiegel_Y = nullptr;
    QCheckBox* CB_Zentrierung = nullptr;
    TReferenceHolesBox* Holes = nullptr;
    QGroupBox* DrillGroup = nullptr;
    QRadioButton* RB_Bohrungen_Keine = nullptr;
    QRadioButton* RB_Bohrungen_Extra = nullptr;
    QCheckBox* CB_BohrLayer = nullptr;
    QRadioButton* RB_Bohrungen_AlleExtra = nullptr;
    QRadioButton* RB_Bohrungen_Fraesen = nullptr;
    QLabel* L_Fraesbreite = nullptr;
    TLaySpinEdit* SE_Fraesbreite = nullptr;
    QCheckBox* CB_Layer2 = nullptr;

private:
    void RefreshEnabled();
    std::array<QWidget*, 2> TextRows_{};
};

class TKonturFraesenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKonturFraesenDlg(QWidget* parent = nullptr);

    // "Selected elements" is offered only while an outline object is selected.
    void Prepare(bool anySelected, const TReferenceHoles& holes);
    TContourOptions Options(bool sonderFaktor) const;

    std::function<void(int)> HelpRequested;

    QRadioButton* RB_AlleElemente = nullptr;
    QRadioButton* RB_NurMarkierte = nullptr;
    QRadioButton* RB_Spiegeln_Aus = nullptr;
    QRadioButton* RB_Spiegel_X = nullptr;
    QRadioButton* RB_Spiegel_Y = nullptr;
    TReferenceHolesBox* Holes = nullptr;
};

} // namespace corvenna
