/*
 * Implements the one-field value dialog, which serves both number and text questions. AskNumber or
 * AskText sets the mode, range and prompt before each run; accept then checks a number before
 * letting the dialog close, while text is taken as it stands. Value keeps the initial number until
 * a valid entry is accepted, so a cancelled run leaves it unchanged.
 */
#include "edit/wert_eingabe_dlg.h"

#include "app/texts.h"
#include "app/texts_transform.h"
#include "model/numbers.h"
#include "view/viewport.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace corvenna {

TWertEingabeDlg::TWertEingabeDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TWertEingabeDlg"));
    auto* layout = new QVBoxLayout(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(220);
    layout->addWidget(Edit1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setText(Tr(tx::Ok));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setText(Tr(tx::Cancel));
    // OK goes to the overriding accept so a number can be checked before the dialog closes; Cancel
    // goes straight to reject.
    connect(buttons, &QDialogButtonBox::accepted, this, &TWertEingabeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TWertEingabeDlg::SetPrompt(const QString& prompt, const QString& text)
{
    // Clears the result of a previous run, since one dialog object may be asked again.
    setResult(QDialog::Rejected);
    setWindowTitle(prompt);
    setAccessibleName(prompt);
    Edit1->setAccessibleName(prompt);
    Edit1->setText(text);
}

void TWertEingabeDlg::AskNumber(const QString& prompt, double initial, double minimum, double maximum)
{
    Numeric_ = true;
    Min_ = minimum;
    Max_ = maximum;
    Value_ = initial;
    SetPrompt(prompt, GeneralNumber(initial, 15));
}

void TWertEingabeDlg::AskText(const QString& prompt, const QString& initial)
{
    Numeric_ = false;
    SetPrompt(prompt, initial);
}

QString TWertEingabeDlg::Text() const { return Edit1->text(); }

void TWertEingabeDlg::accept()
{
    if (Numeric_) {
        QString t = Edit1->text().trimmed();
        // A comma is taken as a decimal point, so "2,5" reads as 2.5.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        // Only the wide bounds of plus or minus 1e300 apply here; the asked range is checked
        // below.
        const auto v = ParseNumberIn(t, TNumberRange{-1e300, 1e300});
        auto refuse = [this](const QString& why) {
            if (ShowMessage)
                ShowMessage(why);
            Edit1->selectAll();
            Edit1->setFocus();
        };
        // Returning without QDialog::accept keeps the dialog open, with the entry selected for
        // retyping.
        if (!v)
            return refuse(Tr(tx::ValueNotANumber).arg(Edit1->text()));
        // Bounds closer than 0.001, such as 0 and 0, switch the range check off and let any number
        // through.
        if (std::abs(Max_ - Min_) > 0.001 && !WithinRange(*v, TNumberRange{Min_, Max_}))
            return refuse(Tr(tx::ValueRange).arg(GeneralNumber(Min_, 15), GeneralNumber(Max_, 15)));
        Value_ = *v;
    }
    QDialog::accept();
}

void TWertEingabeDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Selecting after the show lets typing replace the initial value at once.
    Edit1->selectAll();
    Edit1->setFocus();
}

} // namespace corvenna
