#pragma once
// The small tool window of the photo view: which side is seen, with or
// without silkscreen, and whether the far side shines through.

#include <QDialog>

#include <functional>

class QCheckBox;
class QRadioButton;

namespace corvenna {

class TRealAnsichtDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRealAnsichtDlg(QWidget* parent = nullptr);

    QRadioButton* RB_K1 = nullptr;
    QRadioButton* RB_K2 = nullptr;
    QCheckBox* CB_Bestueckung = nullptr;
    QCheckBox* CB_XRay = nullptr;

    bool FromBelow() const;
    bool Silkscreen() const;
    bool SeeThrough() const;

    // The window appeared or went away, and any control was clicked.
    std::function<void()> Shown;
    std::function<void()> Hidden;
    std::function<void()> Changed;
    std::function<void(int topic)> HelpRequested;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

} // namespace corvenna
