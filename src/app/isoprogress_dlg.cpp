/*
 * Shows the progress of the five isolation outline stages. SetProgress moves the bar and redraws
 * the stage list only when the stage changes. A half-second timer flips the marker so the current
 * stage blinks. reject only asks for cancellation until Finish marks the work done and closes the
 * window.
 */
#include "app/isoprogress_dlg.h"

#include "app/language.h"
#include "app/texts.h"
#include "app/texts_export.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace corvenna {

TIsoProgressDlg::TIsoProgressDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TIsoProgressDlg"));
    setWindowTitle(Tr(tx::IsoProgress));
    setAccessibleName(Tr(tx::IsoProgress));
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    // Each stage row has a marker label, found again by its object name in Refresh, and a name
    // label kept in Stages.
    for (int i = 0; i < 5; ++i) {
        auto* marker = new QLabel(this);
        marker->setObjectName(QStringLiteral("L_Marke%1").arg(i + 1));
        marker->setFixedWidth(18);
        auto* name = new QLabel(QString::fromUtf8(OutlineStageName(TOutlineStage(i), Sprache())), this);
        name->setObjectName(QStringLiteral("L_Stufe%1").arg(i + 1));
        Stages[size_t(i)] = name;
        grid->addWidget(marker, i, 0);
        grid->addWidget(name, i, 1);
    }
    Bar = new QProgressBar(this);
    Bar->setObjectName(QStringLiteral("ProgressBar1"));
    Bar->setAccessibleName(Tr(tx::IsoProgress));
    Bar->setRange(0, 100);
    Bar->setMinimumWidth(280);
    top->addWidget(Bar);
    B_Abbrechen = new QPushButton(Tr(tx::AmpCancel), this);
    B_Abbrechen->setObjectName(QStringLiteral("B_Abbrechen"));
    B_Abbrechen->setAccessibleName(Tr(tx::Cancel));
    connect(B_Abbrechen, &QPushButton::clicked, this, &TIsoProgressDlg::reject);
    top->addWidget(B_Abbrechen, 0, Qt::AlignRight);
    BlinkTimer_ = new QTimer(this);
    BlinkTimer_->setInterval(500);
    connect(BlinkTimer_, &QTimer::timeout, this, [this] {
        Blink_ = !Blink_;
        Refresh();
    });
    BlinkTimer_->start();
    Refresh();
}

void TIsoProgressDlg::SetProgress(TOutlineStage stage, int percent)
{
    const bool changed = stage != Stage_;
    Stage_ = stage;
    // Out-of-range percents are clamped, e.g. 130 shows as 100; the list is redrawn only on a
    // stage change, and the timer handles the blinking.
    Bar->setValue(std::clamp(percent, 0, 100));
    if (changed)
        Refresh();
}

int TIsoProgressDlg::Percent() const { return Bar->value(); }

void TIsoProgressDlg::Refresh()
{
    const int current = int(Stage_);
    for (int i = 0; i < 5; ++i) {
        QLabel* name = Stages[size_t(i)];
        QFont f = name->font();
        f.setBold(i == current);
        name->setFont(f);
        auto* marker = findChild<QLabel*>(QStringLiteral("L_Marke%1").arg(i + 1));
        // Earlier stages get a tick, the current one an arrow on every other timer tick, and later
        // ones nothing.
        marker->setText(i < current ? QStringLiteral("\u2713")
                        : i == current && Blink_ ? QStringLiteral("\u25B6")
                                                 : QString());
    }
}

void TIsoProgressDlg::reject()
{
    if (Finished_) {
        QDialog::reject();
        return;
    }
    // The first request disables the button and calls CancelRequested once; later requests are
    // ignored and the window stays open until Finish.
    if (!CancelAsked_) {
        CancelAsked_ = true;
        B_Abbrechen->setEnabled(false);
        if (CancelRequested)
            CancelRequested();
    }
}

void TIsoProgressDlg::Finish()
{
    // Finished_ is set first, so any later reject closes the window instead of asking to cancel.
    Finished_ = true;
    BlinkTimer_->stop();
    accept();
}

} // namespace corvenna
