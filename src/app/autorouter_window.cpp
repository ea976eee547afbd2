/*
 * Implements the autorouter's tool dialog: boxes for track width and clearance, a status label, a
 * busy bar and a cancel button. The owner is reached only through callbacks. CancelRequested comes
 * from the button or from Escape while busy, HelpRequested from F1, and MilNow is asked on every
 * show for the unit of the boxes. SetBusy switches between the editing and searching states and is
 * the only place Busy_ changes.
 */
#include "app/autorouter_window.h"

#include "app/lay_spin_edit_widget.h"
#include "app/texts_route.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// The topic handed to HelpRequested when F1 is pressed.
constexpr int HelpTopic = 19100;

TLaySpinEdit* MeasureBox(const char* name, const QString& label, double mm, QWidget* parent)
{
    auto* b = new TLaySpinEdit(0.1, 9.9, 0.1, 1, parent);
    b->setObjectName(QLatin1String(name));
    // The accessible name is the row label with its colon removed and trimmed, so "Width:" becomes
    // "Width". It is set on both the box and its inner edit.
    const QString shown = QString(label).remove(QLatin1Char(':')).trimmed();
    b->setAccessibleName(shown);
    b->Edit()->setAccessibleName(shown);
    b->SetMitEinheit(true);
    b->SetValue(mm);
    return b;
}

} // namespace

TAutoRouter::TAutoRouter(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TAutoRouter"));
    setWindowTitle(Tr(tx::AutoRouterCaption));
    setAccessibleName(Tr(tx::AutoRouterCaption));
    // Showing it must not take the keys away from the board.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(6, 6, 6, 6);
    auto* form = new QFormLayout;
    SE_AutoWidth = MeasureBox("SE_AutoWidth", Tr(tx::AutoWidth), 0.4, this);
    SE_AutoAbstand = MeasureBox("SE_AutoAbstand", Tr(tx::AutoAbstand), 0.2, this);
    form->addRow(Tr(tx::AutoWidth), SE_AutoWidth);
    form->addRow(Tr(tx::AutoAbstand), SE_AutoAbstand);
    col->addLayout(form);
    P_AutoInfo = new QLabel(this);
    P_AutoInfo->setObjectName(QStringLiteral("P_AutoInfo"));
    P_AutoInfo->setAccessibleName(Tr(tx::AutoInfoName));
    P_AutoInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    P_AutoInfo->setMinimumWidth(150);
    col->addWidget(P_AutoInfo);
    PB_Suche = new QProgressBar(this);
    PB_Suche->setObjectName(QStringLiteral("PB_Suche"));
    PB_Suche->setAccessibleName(Tr(tx::AutoProgressName));
    // A range of 0 to 0 makes a Qt progress bar show a busy indicator instead of a percentage.
    PB_Suche->setRange(0, 0);
    PB_Suche->setTextVisible(false);
    PB_Suche->setMaximumHeight(10);
    col->addWidget(PB_Suche);
    B_Abbrechen = new QPushButton(Tr(tx::AutoCancel), this);
    B_Abbrechen->setObjectName(QStringLiteral("B_Abbrechen"));
    B_Abbrechen->setAccessibleName(Tr(tx::AutoCancel));
    // Without auto-default, Enter in a box does not press cancel.
    B_Abbrechen->setAutoDefault(false);
    connect(B_Abbrechen, &QPushButton::clicked, this, [this] {
        // The callback may be unset, in which case the click does nothing.
        if (CancelRequested)
            CancelRequested();
    });
    col->addWidget(B_Abbrechen);
    // The window starts idle, with cancel and the busy bar hidden.
    SetBusy(false);
    SetStatus(QString());
}

double TAutoRouter::WidthMm() const { return SE_AutoWidth->Value(); }
double TAutoRouter::ClearanceMm() const { return SE_AutoAbstand->Value(); }

void TAutoRouter::SetStatus(const QString& text) { P_AutoInfo->setText(QLatin1Char(' ') + text); }

void TAutoRouter::SetMil(bool mil)
{
    SE_AutoWidth->SetMil(mil);
    SE_AutoAbstand->SetMil(mil);
}

void TAutoRouter::SetBusy(bool busy)
{
    Busy_ = busy;
    SE_AutoWidth->setEnabled(!busy);
    SE_AutoAbstand->setEnabled(!busy);
    B_Abbrechen->setVisible(busy);
    PB_Suche->setVisible(busy);
    // The window shrinks or grows to fit as cancel and the busy bar hide or appear.
    adjustSize();
}

void TAutoRouter::keyPressEvent(QKeyEvent* e)
{
    // Escape cancels a running search instead of hiding the window. Returning early keeps QDialog
    // from rejecting and closing.
    if (e->key() == Qt::Key_Escape) {
        if (Busy_) {
            if (CancelRequested)
                CancelRequested();
        } else {
            hide();
        }
        return;
    }
    if (e->key() == Qt::Key_F1) {
        if (HelpRequested)
            HelpRequested(HelpTopic);
        return;
    }
    QDialog::keyPressEvent(e);
}

void TAutoRouter::showEvent(QShowEvent* e)
{
    // Without MilNow the boxes keep their current unit.
    if (MilNow)
        SetMil(MilNow());
    QDialog::showEvent(e);
}

} // namespace corvenna
