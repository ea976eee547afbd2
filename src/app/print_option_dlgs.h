#pragma once
// The small dialogs of the print window: solder-mask and drill-plan options,
// tiles, and the printer's calibration factors.

#include <QDialog>

#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace corvenna {

class TLaySpinEdit;
struct TPrintOptions;

class TPrintOptionsDlg : public QDialog {
    Q_OBJECT
public:
    TPrintOptionsDlg(const TPrintOptions& o, bool mil, QWidget* parent = nullptr);
    // Stores the values into o (lengths rounded to internal units).
    void Apply(TPrintOptions& o) const;

    QCheckBox* CB_LA = nullptr;
    QCheckBox* CB_SMD = nullptr;
    QCheckBox* CB_Sonstige = nullptr;
    TLaySpinEdit* SE_LABreite = nullptr;
    TLaySpinEdit* SE_SMDBreite = nullptr;
    TLaySpinEdit* SE_SonstigeBreite = nullptr;
    TLaySpinEdit* SE_TextHoehe = nullptr;
};

class TKachel_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TKachel_Dlg(QWidget* parent = nullptr);
    void Fill(const TPrintOptions& o);
    void Apply(TPrintOptions& o) const;

    QSpinBox* KachelX = nullptr;
    QSpinBox* KachelY = nullptr;
    QDoubleSpinBox* Abstand = nullptr;
};

class TKorrekturDlg : public QDialog {
    Q_OBJECT
public:
    explicit TKorrekturDlg(QWidget* parent = nullptr);
    // Shows the factors in fields of six characters with five decimals.
    void Fill(double x, double y);
    // Both edits as numbers within 0.8..1.2; otherwise the range message
    // through Complain and false.
    bool Read(double& x, double& y);
    std::function<void(const QString&)> Complain;

    QLineEdit* HKorrektur = nullptr;
    QLineEdit* VKorrektur = nullptr;

    void accept() override;
};

} // namespace corvenna
