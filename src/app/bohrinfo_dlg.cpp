/*
 * Shows the drill list for a board's objects as read-only text, rebuilt by Refresh from
 * DrillListText whenever either hole-kind check box toggles. The dialog holds a reference to the
 * object list, not a copy, so the list must outlive the dialog, and changes to it appear at the
 * next refresh. The copy button puts the text that is shown on the clipboard and reports it
 * through Notify when that is set.
 */
#include "app/bohrinfo_dlg.h"

#include "app/texts.h"
#include "app/texts_export.h"
#include "output/excellon.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvenna {

TBohrInfoDlg::TBohrInfoDlg(const ObjektList& objects, bool mil, QWidget* parent)
    : QDialog(parent), Objects_(objects), Mil_(mil)
{
    setObjectName(QStringLiteral("TBohrInfoDlg"));
    setWindowTitle(Tr(tx::TBohrInfoDlg));
    setAccessibleName(Tr(tx::TBohrInfoDlg));
    auto* top = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo1"));
    Memo->setAccessibleName(Tr(tx::TBohrInfoDlg));
    Memo->setReadOnly(true);
    // The fixed-width font and no wrapping keep each line of the list on one row and its
    // characters aligned.
    Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setMinimumSize(260, 200);
    top->addWidget(Memo, 1);
    auto* filters = new QHBoxLayout;
    CB_Bohrungen = new QCheckBox(Tr(tx::BohrInfoSimple), this);
    CB_Bohrungen->setObjectName(QStringLiteral("CB_Bohrungen"));
    CB_Vias = new QCheckBox(Tr(tx::BohrInfoVias), this);
    CB_Vias->setObjectName(QStringLiteral("CB_Vias"));
    for (QCheckBox* c : {CB_Bohrungen, CB_Vias}) {
        c->setAccessibleName(c->text());
        // Both kinds start checked, so the first fill lists every hole kind.
        c->setChecked(true);
        filters->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { Refresh(); });
    }
    top->addLayout(filters);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr(tx::Ok));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("B_OK"));
    B_Zwischenablage = buttons->addButton(Tr(tx::BohrInfoCopy), QDialogButtonBox::ActionRole);
    B_Zwischenablage->setObjectName(QStringLiteral("B_Zwischenablage"));
    B_Zwischenablage->setAccessibleName(Tr(tx::BohrInfoCopy));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(B_Zwischenablage, &QPushButton::clicked, this, [this] { CopyToClipboard(); });
    top->addWidget(buttons);
    // The first fill comes last because Refresh reads both check boxes and writes Memo.
    Refresh();
}

void TBohrInfoDlg::Refresh()
{
    // Only the filter changes between refreshes; the unit was fixed when the dialog was built.
    const THoleFilter filter{CB_Bohrungen->isChecked(), CB_Vias->isChecked()};
    Memo->setPlainText(QString::fromStdString(DrillListText(Objects_, filter, Mil_)));
}

void TBohrInfoDlg::CopyToClipboard()
{
    // Copies what the box shows, so the current filters apply to the copied text.
    QGuiApplication::clipboard()->setText(Memo->toPlainText());
    if (Notify)
        Notify(Tr(tx::BohrInfoCopied));
}

} // namespace corvenna
