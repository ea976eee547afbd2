#pragma once
// A number box for the drawing dialogs that accepts any typing and checks it
// when the value is taken: a number outside the range is clamped to it, text
// that is no number brings the old value back and is reported.

#include <QDoubleSpinBox>

#include <functional>

namespace corvenna {

struct TText;

class TValueBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    TValueBox(double min, double max, double step, int decimals, QWidget* parent = nullptr);

    // Told the text that was refused and the value kept.
    std::function<void(const QString& text, const QString& kept)> BadInput;

    int IntValue() const { return int(std::lround(value())); }

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    double valueFromText(const QString& text) const override;

private:
    bool Parse(const QString& text, double& v) const;
};

// Wires a box's bad-input report to a dialog's message callback.
void ReportBadInput(TValueBox* box, const std::function<void(const QString&)>* show);
// A caption without its mnemonic and colon, as a screen reader says it.
QString SpokenCaption(const TText& t);

} // namespace corvenna
