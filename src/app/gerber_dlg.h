#pragma once
// The Gerber export dialog: the layer to write, its options and the options
// of the solder and paste masks. It lives as long as the main window and
// keeps its settings between exports.

#include "output/gerber_export.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace corvenna {

class TLaySpinEdit;
class TSwatch;
struct TFarbschema;

class TGerberDlg : public QDialog {
    Q_OBJECT
public:
    explicit TGerberDlg(QWidget* parent = nullptr);

    // Before each showing: the swatches take the scheme's layer colours and
    // the offsets the unit of the window.
    void Prepare(const TFarbschema& colours, bool mil);

    TGerberLayer Layer() const;
    // Chooses a layer as a click on its button does (the layer rule applies).
    void SetLayer(TGerberLayer layer);
    // The options as the controls show them; names follow the language.
    TGerberOptions Options(int sprache) const;

    std::function<void(int)> HelpRequested;

    // In the order of TGerberLayer: K1 B1 K2 B2 I1 I2 U LStop1 LStop2 SMD1 SMD2.
    std::array<QRadioButton*, GerberLayerCount> LayerButtons{};
    std::array<TSwatch*, GerberLayerCount> Swatches{};
    QCheckBox* Spiegeln = nullptr;
    QCheckBox* Umriss = nullptr;
    QCheckBox* BohrungenFrei = nullptr;
    QCheckBox* Koernen = nullptr;
    QCheckBox* Invertieren = nullptr;
    QCheckBox* CB_Loetaugen = nullptr;
    QCheckBox* CB_SMDPads = nullptr;
    QCheckBox* CB_Sonstige = nullptr;
    TLaySpinEdit* SE_LAOffset = nullptr;
    TLaySpinEdit* SE_SMDOffset = nullptr;
    TLaySpinEdit* SE_SonstigeOffset = nullptr;
    QPushButton* B_Create = nullptr;
    QPushButton* B_Close = nullptr;

private:
    void ApplyRule(TGerberLayer layer);
    void RefreshEnabled();
};

} // namespace corvenna
