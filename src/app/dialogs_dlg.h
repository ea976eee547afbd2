#pragma once
// The small dialogs of the main window: autosave, project information, board
// properties and the information window (also the splash screen).

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

namespace corvenna {

class TAutoSaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAutoSaveDlg(QWidget* parent = nullptr);
    void SetState(bool on, int minutes);
    bool AutoSaveOn() const;
    int Minutes() const;
    std::function<void(int)> HelpRequested;
    QCheckBox* RB_AutoSave = nullptr;
    QSpinBox* SE_Zyklus = nullptr;
};

class TProjektInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TProjektInfoDlg(QWidget* parent = nullptr);
    QLineEdit* E_Titel = nullptr;
    QLineEdit* E_Autor = nullptr;
    QLineEdit* E_Firma = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    std::function<void(int)> HelpRequested;
};

// Board size (1..300 mm each way), name (at most 30 characters) and the inner layers.
class TL_Groesse : public QDialog {
    Q_OBJECT
public:
    explicit TL_Groesse(QWidget* parent = nullptr);
    void SetValues(double widthMm, double heightMm, const QString& name, bool multilayer);
    double WidthMm() const;
    double HeightMm() const;
    QString BoardName() const;
    bool Multilayer() const;
    // Shows the range message; replaced in tests.
    std::function<void(const QString&)> ShowMessage;
    std::function<void(int)> HelpRequested;
    QLineEdit* E_Breite = nullptr;
    QLineEdit* E_Hoehe = nullptr;
    QLineEdit* E_Name = nullptr;
    QCheckBox* CB_Multilayer = nullptr;

    void accept() override;
};

// The information window with the title picture; also shown as the splash screen.
class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    TInfoDlg(const QString& programDir, bool splash, QWidget* parent = nullptr);
};

} // namespace corvenna
