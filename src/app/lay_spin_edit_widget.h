#pragma once
// The numeric box for lengths, angles and counts: an edit field, a spin image
// that steps or drags the value, and a unit label. It holds millimetres and
// shows mm or mil.

#include <QFrame>

class QLabel;
class QLineEdit;

namespace corvenna {

class TSpinImage;

class TLaySpinEdit : public QFrame {
    Q_OBJECT
public:
    // Limits and step in millimetres (or in the box's own unit for angles and counts).
    TLaySpinEdit(double minMm, double maxMm, double stepMm, int decimals, QWidget* parent = nullptr);

    // The value in millimetres: the shown number, clamped, converted from mil.
    double Value() const;
    // Shows a value given in millimetres (converted to mil when shown in mil).
    void SetValue(double mm);
    double ValueMm() const { return Value(); }
    void SetValueMm(double mm) { SetValue(mm); }

    // Limits and step in the unit shown.
    double Min() const { return Min_; }
    double Max() const { return Max_; }
    double Step() const { return Step_; }
    int NachkommaStellen() const { return Decimals_; }
    // New limits in millimetres; the shown value is clamped into them.
    void SetRange(double minMm, double maxMm);

    bool Mil() const { return Mil_; }
    void SetMil(bool mil);
    // The unit label ("mm" / "mil") is shown.
    void SetMitEinheit(bool on);
    void SetSpinVisible(bool on);
    // White on red instead of yellow on black: the box acts on the selection.
    void SetHighlighted(bool on);
    bool Highlighted() const { return Highlighted_; }

    QLineEdit* Edit() const { return Edit_; }
    // The user is in an edit period (the edit field has the focus, or is just losing it).
    bool Editing() const;
    // Ends the edit period: the next change raises Backup again.
    void EndPeriod() { Recorded_ = false; }
    // Steps the value as one click on the spin image does (+1 / -1, by 5 with ctrl).
    void SpinClick(int direction, bool ctrl);
    // Steps the value by n steps as a drag does.
    void SpinSteps(int n, bool roundTo10);

signals:
    // Every change of the value by the user (typing, spinning, arrow keys).
    void EditChange();
    void EditEnter();
    void EditExit();
    // The first change of the value in an edit period, before it is applied.
    void Backup();
    // A text that is not a number, or a number outside the range; already shown at the box.
    void BadInput(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void TextEdited(const QString& text);
    void ApplyShown(double shown, bool userChange);
    void ShowNormalForm();
    void ApplyColours();
    void Complain();
    QString Format(double shown) const;
    void UpdateMaxLength();

    friend class TSpinImage;
    void SpinStarted();
    void SpinFinished();

    QLineEdit* Edit_;
    TSpinImage* Spin_;
    QLabel* Unit_;
    double Min_, Max_, Step_;
    int Decimals_;
    // The millimetre settings, restored when mil is switched off.
    double MinMm_, MaxMm_, StepMm_;
    int DecimalsMm_;
    double Shown_ = 0;          // the value in the unit shown, as last read from the text
    bool Mil_ = false;
    bool Highlighted_ = false;
    bool Recorded_ = false;     // Backup was raised in this edit period
    bool TextBad_ = false;      // the text is not a number (the value stayed)
    bool Clamped_ = false;      // the typed number lay outside the range
    bool Below_ = false;        // ... below it: applied when the box is left
    bool Leaving_ = false;      // the edit period is ending (focus just left)
    QWidget* FocusBeforeSpin_ = nullptr;
};

} // namespace corvenna
