#include "app/lay_spin_edit_widget.h"

#include <QLocale>

#include <cmath>

namespace corvenna {

namespace {
constexpr double MilPerMm = 39.37;
}

TLaySpinEdit::TLaySpinEdit(double minMm, double maxMm, double stepMm, int decimals, QWidget* parent)
    : QDoubleSpinBox(parent), MinMm_(minMm), MaxMm_(maxMm), StepMm_(stepMm), Decimals_(decimals)
{
    // Lengths read the same in every locale: a point as the decimal separator.
    setLocale(QLocale::c());
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setKeyboardTracking(true);
    setStyleSheet(QStringLiteral("QDoubleSpinBox { color: yellow; background: black; }"
                                 "QDoubleSpinBox:disabled { color: silver; background: gray; }"));
    ApplyUnit();
}

double TLaySpinEdit::ValueMm() const
{
    const double v = value();
    return Mil_ ? v / MilPerMm : v;
}

void TLaySpinEdit::SetValueMm(double mm)
{
    const double r = std::round(mm * 10000.0) / 10000.0;
    setValue(Mil_ ? r * MilPerMm : r);
}

void TLaySpinEdit::SetMil(bool mil)
{
    if (mil == Mil_)
        return;
    const double mm = ValueMm();
    const bool blocked = blockSignals(true);
    Mil_ = mil;
    ApplyUnit();
    SetValueMm(mm);
    blockSignals(blocked);
}

void TLaySpinEdit::ApplyUnit()
{
    if (Mil_) {
        setDecimals(std::max(0, Decimals_ - 1));
        setRange(MinMm_ * MilPerMm, MaxMm_ * MilPerMm);
        setSingleStep(std::max(0.1, StepMm_ * MilPerMm));
    } else {
        setDecimals(Decimals_);
        setRange(MinMm_, MaxMm_);
        setSingleStep(StepMm_);
    }
}

} // namespace corvenna
