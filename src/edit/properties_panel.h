#pragma once
// The properties panel: one page for the single selected object, a summary
// for several, and the board when nothing is selected. Every edit is written
// back at once through the main window's handlers.

#include "model/objekt.h"

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace corvenna {

class TLaySpinEdit;
class TProject;

// The board values the board page edits.
struct TBoardValues {
    int32_t Width = 0;   // units
    int32_t Height = 0;  // units
    QString Name;
    bool Multilayer = false;
};

// What the panel needs to know beyond the project.
struct TPanelOptions {
    int ImaxCu = 35;   // copper thickness, µm
    int ImaxDt = 20;   // allowed temperature rise, °C
    bool LimitTextHeight = true;
    bool ImaxSettingsAvailable = false; // the settings dialog can be opened
};

class TEigenschaftenDlg : public QWidget {
    Q_OBJECT
public:
    explicit TEigenschaftenDlg(TProject& project, QWidget* parent = nullptr);

    // Fills the panel from the selection (only while it is visible, unless forced).
    void Refresh(bool force = false);
    // Shows an object that is being drawn (not on the board yet) on its
    // page, read-only; nullptr shows the selection again.
    void ShowDrawn(const TObjekt* drawn);
    void SetMil(bool mil);
    void SetOptions(const TPanelOptions& o);
    void SetShapeMenu(QMenu* menu);
    // The value lists of pad and SMD sizes behind the pages' size buttons.
    void SetSizeMenus(QMenu* pads, QMenu* smds);
    // The object the panel edits; none unless exactly one object is selected.
    TObjekt* Edited() const { return Edited_; }
    // The page shown: "Loetauge", "Leiterbahn", "Flaeche", "Text", "SMD", "Kreisring", "Ausrichten", "Platine".
    QString PageName() const;
    QLabel* TitleLabel() const { return L_Titel_; }

    // ---- events the main window handles ----
    std::function<void(const TObjekt&)> OnUpdate;      // before a change: the old area
    std::function<void(const TObjekt&)> OnInvalidate;  // after a change
    std::function<void(const TObjekt&)> OnTextChange;  // after a text changed (strokes are laid out anew)
    std::function<void(bool)> OnViaChange;             // the via box was clicked
    std::function<void(const TBoardValues&)> OnPlatineChange;
    std::function<void()> OnBackup;                    // record one undo state
    std::function<void()> OnSetImax;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // building
    QWidget* BuildPadPage();
    QWidget* BuildTrackPage();
    QWidget* BuildZonePage();
    QWidget* BuildTextPage();
    QWidget* BuildSmdPage();
    QWidget* BuildCirclePage();
    QWidget* BuildSummaryPage();
    QWidget* BuildBoardPage();
    TLaySpinEdit* Box(const char* name, double min, double max, double step, int decimals, bool length,
                      std::function<void()> write);
    QCheckBox* Check(const char* name, const QString& text, std::function<void()> write);
    QRadioButton* Radio(const char* name, const QString& text, std::function<void()> write);

    // filling
    void FillPad(const TObjekt& o);
    void FillTrack(const TObjekt& o);
    void FillZone(const TObjekt& o);
    void FillText(const TObjekt& o);
    void FillSmd(const TObjekt& o);
    void FillCircle(const TObjekt& o);
    void FillSummary();
    void FillBoard();
    void RefreshCapacity(const TObjekt& o);
    void EnableKeepOut(const TObjekt& o, QCheckBox* box);
    bool GroundPlaneRuleHolds(const TObjekt& o) const;

    // writing
    bool EditedValid() const;
    void Backup();
    // Runs a write-back on the edited object: OnUpdate, the change, OnInvalidate.
    void WriteBack(const std::function<void(TObjekt&)>& change, bool text = false);
    void WriteBoard();
    TPunkt BoardPointOf(double shownXmm, double shownYmm) const;
    double ShownX(double x) const;
    double ShownY(double y) const;
    void SetBoxValue(TLaySpinEdit* box, double v);
    uint8_t SpokeButtonsMask() const;

    TProject& Project_;
    TPanelOptions Options_;
    TObjekt* Edited_ = nullptr;
    bool Filling_ = false;
    bool Recording_ = false;
    bool TextRecorded_ = false;
    bool ForceFill_ = false;  // fill even the field being typed in (the edited object changed)
    QLabel* L_Titel_ = nullptr;
    QStackedWidget* Pages_ = nullptr;
    std::vector<TLaySpinEdit*> LengthBoxes_;

    // pad
    TLaySpinEdit* SE_LA_X = nullptr;
    TLaySpinEdit* SE_LA_Y = nullptr;
    TLaySpinEdit* SE_Aussen = nullptr;
    TLaySpinEdit* SE_Innen = nullptr;
    QToolButton* B_Form = nullptr;
    QCheckBox* CB_Via = nullptr;
    QCheckBox* CB_ThermalPad = nullptr;
    QPushButton* B_THOptions = nullptr;
    QWidget* ThermalOptions_ = nullptr;
    std::array<QToolButton*, 8> SB_TH{};
    QSlider* TB_ThermalWidth = nullptr;
    QLabel* L_ThermalWidth = nullptr;
    QToolButton* B_LAGroesse = nullptr;
    QToolButton* B_SMDGroesse = nullptr;
    // track
    TLaySpinEdit* SE_Breite1 = nullptr;
    QLabel* L_Laenge = nullptr;
    QLabel* L_Knoten1 = nullptr;
    QLabel* L_Imax = nullptr;
    QToolButton* SB_Imax = nullptr;
    QCheckBox* CB_TrackSperrflaeche = nullptr;
    // zone
    TLaySpinEdit* SE_Breite2 = nullptr;
    QLabel* L_Knoten2 = nullptr;
    QCheckBox* CB_Hatch = nullptr;
    QRadioButton* RB_Aussenlinie = nullptr;
    QRadioButton* RB_HatchRaster = nullptr;
    TLaySpinEdit* SE_HatchRaster = nullptr;
    QCheckBox* CB_Sperrflaeche = nullptr;
    // text
    QLineEdit* E_Text = nullptr;
    TLaySpinEdit* SE_Hoehe = nullptr;
    QRadioButton* RB_Duenn = nullptr;
    QRadioButton* RB_Normal = nullptr;
    QRadioButton* RB_Dick = nullptr;
    QCheckBox* CB_Horz = nullptr;
    QCheckBox* CB_Vert = nullptr;
    QRadioButton* RB_Stil_Eng = nullptr;
    QRadioButton* RB_Stil_Normal = nullptr;
    QRadioButton* RB_Stil_Weit = nullptr;
    TLaySpinEdit* SE_Winkel = nullptr;
    QCheckBox* CB_TextSperrflaeche = nullptr;
    // SMD pad
    TLaySpinEdit* SE_SMD_X = nullptr;
    TLaySpinEdit* SE_SMD_Y = nullptr;
    TLaySpinEdit* SE_SMDPad_X = nullptr;
    TLaySpinEdit* SE_SMDPad_Y = nullptr;
    // circle
    TLaySpinEdit* SE_Ring_X = nullptr;
    TLaySpinEdit* SE_Ring_Y = nullptr;
    TLaySpinEdit* SE_Breite3 = nullptr;
    TLaySpinEdit* SE_StartWinkel = nullptr;
    TLaySpinEdit* SE_StopWinkel = nullptr;
    TLaySpinEdit* SE_Durchmesser = nullptr;
    QCheckBox* CB_Fuellung = nullptr;
    QCheckBox* CB_RingSperrflaeche = nullptr;
    QLabel* L_FilledWarning = nullptr;
    // summary
    QPlainTextEdit* Memo_Auswahl = nullptr;
    // board
    TLaySpinEdit* SE_BoardX = nullptr;
    TLaySpinEdit* SE_BoardY = nullptr;
    QLineEdit* E_Board = nullptr;
    QCheckBox* CB_InnerLayer = nullptr;
};

} // namespace corvenna
