/*
 * Implements TValueBox's lenient number handling and two free helpers for the dialogs. Parse is
 * the one reader of typed text: it strips the suffix and blanks, takes a comma as decimal point
 * and insists on a finite C-locale number. validate never rejects, so typing stays free. fixup and
 * valueFromText then clamp a parsed number into the range or fall back to the current value, and
 * fixup also reports refused text through BadInput.
 */
#include "edit/value_box_widget.h"

#include "app/language.h"
#include "app/texts_draw.h"

#include <QLineEdit>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace corvenna {

TValueBox::TValueBox(double min, double max, double step, int decimals, QWidget* parent) : QDoubleSpinBox(parent)
{
    // Numbers read the same in every locale: a point as the decimal separator.
    setLocale(QLocale::c());
    setDecimals(decimals);
    setRange(min, max);
    setSingleStep(step);
    // Without keyboard tracking the value is taken on Enter or focus loss, not on each keystroke.
    setKeyboardTracking(false);
    setAccelerated(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

bool TValueBox::Parse(const QString& text, double& v) const
{
    QString t = text.trimmed();
    if (!suffix().isEmpty() && t.endsWith(suffix().trimmed()))
        t.chop(suffix().trimmed().size());
    t = t.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    v = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(v);
}

QValidator::State TValueBox::validate(QString& input, int&) const
{
    double v = 0;
    if (Parse(input, v) && v >= minimum() && v <= maximum())
        return QValidator::Acceptable;
    // Anything may be typed; it is judged when the value is taken.
    return QValidator::Intermediate;
}

void TValueBox::fixup(QString& input) const
{
    double v = 0;
    if (Parse(input, v)) {
        // A number out of range is clamped, not refused: 250 typed into a 0 to 99.9 box becomes
        // the text of 99.9.
        input = textFromValue(std::clamp(v, minimum(), maximum()));
        return;
    }
    const QString kept = textFromValue(value());
    // Blank input is put back silently; only non-blank text that is no number is reported.
    if (BadInput && !input.trimmed().isEmpty())
        BadInput(input, kept);
    input = kept;
}

double TValueBox::valueFromText(const QString& text) const
{
    double v = 0;
    if (!Parse(text, v))
        return value();
    return std::clamp(v, minimum(), maximum());
}

void ReportBadInput(TValueBox* box, const std::function<void(const QString&)>* show)
{
    // The callback is read through the pointer at each report, so the dialog may set or replace it
    // after wiring; the pointee has to live as long as the box.
    box->BadInput = [show](const QString& text, const QString& kept) {
        if (show && *show)
            (*show)(Tr(tx::NotANumber).arg(text.trimmed(), kept));
    };
}

QString SpokenCaption(const TText& t)
{
    QString s = Tr(t);
    s.remove(QLatin1Char('&'));
    // Trailing colons and blanks go in any mix, so "&Width: " becomes "Width".
    while (s.endsWith(QLatin1Char(':')) || s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

} // namespace corvenna
