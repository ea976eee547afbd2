#pragma once
// The print window: the layer and option choices on the left, a true-to-scale
// preview of the printer's sheet on the right. It is created once and keeps
// its state for the program's run; colours, allowances and two switches are
// also kept in the settings file.

#include "view/print_page.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

namespace corvenna {

class TColourPanel;
class TIniFile;
class TPrintPaintBox;
class TPrintRuler;
class TKorrekturDlg;
class TKachel_Dlg;

class TPrint_Dlg : public QDialog {
    Q_OBJECT
public:
    TPrint_Dlg(QPrinter& printer, QWidget* parent = nullptr);

    // ---- set by the main window ----
    // Runs a modal dialog (options, tiles, calibration, colours); true on OK.
    std::function<bool(QDialog&)> RunDialog;
    std::function<QString(const QString& title, const QString& filter)> ChooseSaveFile;
    std::function<void(const QString& text, bool error)> Message;
    std::function<void(int topic)> HelpRequested;
    // The system's printer set-up; true when the user confirmed it.
    std::function<bool()> PrinterSetup;
    // The sixteen custom colours of the colour dialog, loaded and saved around its use.
    std::function<void()> LoadCustomColours, SaveCustomColours;
    // Called whenever the window closes (the settings are written then).
    std::function<void()> Closed;

    // The section "Drucken" of the settings file.
    void ReadSettings(TIniFile& ini);
    void WriteSettings(TIniFile& ini) const;

    // Takes the board to print before the window is shown.
    void Open(const TPrintBoard& board, bool milUnit, const QString& jobTitle);
    // A layout file was loaded: the board goes back near the sheet's corner.
    void ResetOffset() { Options_.PrintOffset = QPoint(-100, 100); }

    const TPrintOptions& Options() const { return Options_; }
    TPrintOptions& MutableOptions() { return Options_; }
    TPageGeometry PageGeometry() const;
    // Pixels per millimetre of the sheet in the preview.
    double PreviewPixelsPerMM() const { return PixelsPerMM_; }

    // ---- the commands of the window ----
    void B_PrintClick();
    // The page as a PDF file; false (after a message) when it can not be written.
    bool PrintPdfTo(const QString& path);
    void B_PDFClick();
    void SetupClick();
    void B_ZentrierenClick();
    void B_ClipboardClick();
    void B_OptionsClick();
    void KachelBtnClick();
    void KorrekturBtnClick();
    void LayoutPreview();

    // ---- controls ----
    std::array<QCheckBox*, 8> CB_Layer{};       // index 1..7: CB_K1 .. CB_U
    std::array<TColourPanel*, 8> P_Layer{};     // P_K1 .. P_U
    std::array<QCheckBox*, 3> CB_Special{};     // CB_Loetstop1, CB_Loetstop2, CB_Bohrplan1
    std::array<TColourPanel*, 3> P_Special{};   // P_Loetstop1, P_Loetstop2, P_Bohrplan1
    QCheckBox* Spiegeln = nullptr;
    QCheckBox* Passkreuze = nullptr;
    QCheckBox* Rahmen = nullptr;
    QCheckBox* CB_Vorlage = nullptr;
    QCheckBox* CB_Negativ = nullptr;
    QCheckBox* CB_Gitter = nullptr;
    QCheckBox* CB_Infozeile = nullptr;
    QRadioButton* S_1zu1 = nullptr;
    QRadioButton* S_Frei = nullptr;
    QScrollBar* S_Wert = nullptr;
    QLabel* L_Scale = nullptr;
    QSpinBox* SE_Kopien = nullptr;
    QWidget* Panel = nullptr;
    QWidget* SH_Blatt = nullptr;
    QWidget* SH_Shadow = nullptr;
    TPrintPaintBox* PaintBox1 = nullptr;
    TPrintRuler* PB_HRuler = nullptr;
    TPrintRuler* PB_VRuler = nullptr;
    QWidget* SH_HRuler = nullptr;
    QWidget* SH_VRuler = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void done(int r) override;

private:
    void BuildControls();
    QWidget* BuildLeftPanel();
    QWidget* BuildToolRow();
    void S1Click();
    void S_WertChange(int position);
    void OnFarbeClick(TColourPanel* panel);
    void ShowControls();
    void PaintPreview(QPainter& p);
    void PreviewMouseDown(QMouseEvent* e);
    void PreviewMouseMove(QMouseEvent* e);
    void PreviewMouseUp(QMouseEvent* e);
    void UpdateCaption();
    void Say(const QString& text, bool error = false);

    QPrinter& Printer_;
    TPrintOptions Options_;
    TPrintBoard Board_;
    ObjektList Empty_;
    QString JobTitle_;
    double PixelsPerMM_ = 1;
    bool Dragging_ = false;
    QPoint DragAt_;
    bool Filling_ = false;
    TKachel_Dlg* Kachel_Dlg_ = nullptr;
    TKorrekturDlg* KorrekturDlg_ = nullptr;
};

} // namespace corvenna
