#pragma once
// The text dialog: the text, its height, stroke class, style, angle,
// mirroring and automatic numbering.

#include "edit/text_place.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corvenna {

class TLaySpinEdit;
struct TText;

// A caption without its mnemonic and colon, as a screen reader says it.
QString SpokenCaption(const TText& t);

class TLinienText_Dlg : public QDialog {
    Q_OBJECT
public:
    explicit TLinienText_Dlg(QWidget* parent = nullptr);

    void SetValues(const TTextValues& v);
    TTextValues Values() const;
    // While set, a height below the stroke class's minimum is raised to it.
    bool LimitHeight = true;
    // Puts the focus into the text with the text selected (done on opening).
    void FocusText();

    std::function<void(int)> HelpRequested;

    QLineEdit* E_Text = nullptr;
    TLaySpinEdit* SE_Hoehe = nullptr;
    QRadioButton* RB_Duenn = nullptr;
    QRadioButton* RB_Normal = nullptr;
    QRadioButton* RB_Dick = nullptr;
    QRadioButton* RB_Stil_Eng = nullptr;
    QRadioButton* RB_Stil_Normal = nullptr;
    QRadioButton* RB_Stil_Weit = nullptr;
    TLaySpinEdit* SE_Winkel = nullptr;
    QPushButton* B_W0 = nullptr;
    QPushButton* B_W90 = nullptr;
    QPushButton* B_W180 = nullptr;
    QPushButton* B_W270 = nullptr;
    QCheckBox* CB_Horz = nullptr;
    QCheckBox* CB_Vert = nullptr;
    QCheckBox* CB_WillsteZahl = nullptr;
    TLaySpinEdit* SE_Start = nullptr;

    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ApplyHeightLimit();
    int Thickness() const;

    QButtonGroup* Thick_ = nullptr;
    QButtonGroup* Style_ = nullptr;
};

} // namespace corvenna
