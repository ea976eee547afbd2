#pragma once
// The numeric box for lengths: holds millimetres, shows mm or mil.

#include <QDoubleSpinBox>

namespace corvenna {

class TLaySpinEdit : public QDoubleSpinBox {
    Q_OBJECT
public:
    TLaySpinEdit(double minMm, double maxMm, double stepMm, int decimals, QWidget* parent = nullptr);

    // The value in millimetres, whatever the unit shown.
    double ValueMm() const;
    void SetValueMm(double mm);
    bool Mil() const { return Mil_; }
    void SetMil(bool mil);

private:
    void ApplyUnit();

    double MinMm_, MaxMm_, StepMm_;
    int Decimals_;
    bool Mil_ = false;
};

} // namespace corvenna
