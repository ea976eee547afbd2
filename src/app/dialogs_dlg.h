#pragma once
// The small dialogs of the main window: autosave, project information and the
// information window (also the splash screen).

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

// The information window with the title picture; also shown as the splash screen.
class TInfoDlg : public QDialog {
    Q_OBJECT
public:
    TInfoDlg(const QString& programDir, bool splash, QWidget* parent = nullptr);
};

} // namespace corvenna
