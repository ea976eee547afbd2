#pragma once
// The progress window of the isolation outlines: the five stages of the
// computation, the current one bold with a blinking marker, finished ones
// ticked, a progress bar and a cancel button.

#include "output/isolation_outlines.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace corvenna {

class TIsoProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit TIsoProgressDlg(QWidget* parent = nullptr);

    void SetProgress(TOutlineStage stage, int percent);
    TOutlineStage Stage() const { return Stage_; }
    int Percent() const;
    // Cancel, Escape and the close box ask the work to stop; the window
    // closes when the work has stopped (Finish).
    std::function<void()> CancelRequested;
    bool CancelAsked() const { return CancelAsked_; }
    void Finish();

    std::array<QLabel*, 5> Stages{};
    QProgressBar* Bar = nullptr;
    QPushButton* B_Abbrechen = nullptr;

protected:
    void reject() override;

private:
    void Refresh();

    TOutlineStage Stage_ = TOutlineStage::CreateSegments;
    bool Blink_ = true;
    bool CancelAsked_ = false;
    bool Finished_ = false;
    QTimer* BlinkTimer_ = nullptr;
};

} // namespace corvenna
