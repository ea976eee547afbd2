#pragma once
// The drill list window: every hole diameter of the board with its count,
// filtered by hole kind, and a copy of the text to the clipboard.

#include "model/objekt.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace corvenna {

class TBohrInfoDlg : public QDialog {
    Q_OBJECT
public:
    // The window reads objects each time a filter changes; mil: sizes in mil.
    TBohrInfoDlg(const ObjektList& objects, bool mil, QWidget* parent = nullptr);

    // Fills the text from the board with the window's filters.
    void Refresh();
    // Puts the text on the clipboard and confirms it through Notify.
    void CopyToClipboard();

    std::function<void(const QString&)> Notify;

    QPlainTextEdit* Memo = nullptr;
    QCheckBox* CB_Bohrungen = nullptr;
    QCheckBox* CB_Vias = nullptr;
    QPushButton* B_Zwischenablage = nullptr;

private:
    const ObjektList& Objects_;
    bool Mil_;
};

} // namespace corvenna
