#pragma once
// The autorouter's small tool window: the width and clearance of routed
// tracks and a status line. It floats above the main window while the
// autoroute tool is chosen; while a route is searched it offers a cancel
// button and a busy bar.

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace corvenna {

class TLaySpinEdit;

class TAutoRouter : public QDialog {
    Q_OBJECT
public:
    explicit TAutoRouter(QWidget* parent = nullptr);

    TLaySpinEdit* SE_AutoWidth = nullptr;
    TLaySpinEdit* SE_AutoAbstand = nullptr;
    QLabel* P_AutoInfo = nullptr;
    QPushButton* B_Abbrechen = nullptr;
    QProgressBar* PB_Suche = nullptr;

    double WidthMm() const;
    double ClearanceMm() const;
    // The status line; a blank goes in front of the text.
    void SetStatus(const QString& text);
    void SetMil(bool mil);
    // While a route is searched: the boxes are locked, cancel and the busy bar shown.
    void SetBusy(bool busy);
    bool Busy() const { return Busy_; }

    std::function<void(int topic)> HelpRequested;
    std::function<void()> CancelRequested;
    // The unit of the main window, read whenever the window is shown.
    std::function<bool()> MilNow;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool Busy_ = false;
};

} // namespace corvenna
