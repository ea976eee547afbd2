/*
 * Builds and runs the wizard dialog's controls. The constructor creates the widgets and wires each
 * box's change to RepaintPreview, which refreshes the pad total and schedules a repaint of the
 * preview box. The preview box's paint hands its painter back to the dialog, which fills the
 * background and raises OnUpdateVorschau. Values and SetValues move all control states to and from
 * a TWizardValues. CB_TypChange and SB_RundClick enable only the boxes, and their labels, that the
 * chosen family and pad kind use.
 */
#include "edit/bt_wizard_dlg.h"

#include "app/lay_spin_edit_widget.h"
#include "app/texts.h"
#include "app/texts_wizard.h"
#include "edit/text_dlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace corvenna {

// The preview paint box: its painting is the dialog's.
class TWizardPreviewBox : public QWidget {
public:
    explicit TWizardPreviewBox(TBTWizardDlg& dlg, QWidget* parent) : QWidget(parent), Dlg_(dlg)
    {
        // The size the preview mapping is computed for comes from this widget's size, so the
        // preview is always drawn at 190 x 190.
        setFixedSize(190, 190);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // PB_VorschauPaint is private; this class reaches it as the dialog's friend.
        Dlg_.PB_VorschauPaint(p, size());
    }

private:
    TBTWizardDlg& Dlg_;
};

namespace {

// The sketch of a family: its pads as small rings, the meanings of d, X and
// Y as dimension arrows.
class TWizardSketch : public QWidget {
public:
    // The sketch coordinates below assume this fixed 150 x 150 area.
    explicit TWizardSketch(QWidget* parent) : QWidget(parent) { setFixedSize(150, 150); }
    void SetFamily(int typ)
    {
        Typ_ = typ;
        // Only repaints; the sketch holds no other state.
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), palette().base());
        const QColor pad(190, 130, 40);
        const QColor dim(30, 60, 160);
        auto padAt = [&](QPointF c) {
            p.setPen(QPen(pad, 4));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, 5, 5);
        };
        auto arrow = [&](QPointF a, QPointF b, const QString& label, QPointF labelAt) {
            p.setPen(QPen(dim, 1));
            p.drawLine(a, b);
            // This is the unit vector from a to b. The max keeps points less than a pixel apart
            // from dividing by a tiny or zero length.
            const QPointF u = (b - a) / std::max(1.0, std::hypot(b.x() - a.x(), b.y() - a.y()));
            const QPointF n(-u.y(), u.x());
            // One head at each end, each with its tip on the end point and its base 6 px inward
            // along the line.
            for (auto [tip, dir] : {std::pair{a, u}, std::pair{b, -u}}) {
                QPainterPath head;
                head.moveTo(tip);
                head.lineTo(tip + dir * 6 + n * 3);
                head.lineTo(tip + dir * 6 - n * 3);
                head.closeSubpath();
                p.fillPath(head, dim);
            }
            // The label is centred in a 20 x 16 box around labelAt.
            p.drawText(QRectF(labelAt - QPointF(10, 8), QSizeF(20, 16)), Qt::AlignCenter, label);
        };
        switch (Typ_) {
        case WizardSingleRow:
        case WizardDoubleRow: {
            // Screen y grows downward, so the double row's second row at y = 50 lies above the
            // first at y = 100. This matches the Y arrow drawn between them.
            const double y0 = Typ_ == WizardSingleRow ? 75 : 100;
            for (int i = 0; i < 5; ++i) {
                padAt(QPointF(25 + 25 * i, y0));
                if (Typ_ == WizardDoubleRow)
                    padAt(QPointF(25 + 25 * i, 50));
            }
            arrow(QPointF(25, y0 + 20), QPointF(50, y0 + 20), QStringLiteral("d"), QPointF(37, y0 + 32));
            if (Typ_ == WizardDoubleRow)
                arrow(QPointF(10, 100), QPointF(10, 50), QStringLiteral("Y"), QPointF(18, 75));
            break;
        }
        case WizardQuad:
            for (int i = 0; i < 4; ++i) {
                padAt(QPointF(45 + 20 * i, 30));
                padAt(QPointF(45 + 20 * i, 120));
                padAt(QPointF(25, 45 + 20 * i));
                padAt(QPointF(125, 45 + 20 * i));
            }
            arrow(QPointF(45, 15), QPointF(65, 15), QStringLiteral("d"), QPointF(55, 6));
            arrow(QPointF(25, 140), QPointF(125, 140), QStringLiteral("X"), QPointF(75, 131));
            arrow(QPointF(142, 30), QPointF(142, 120), QStringLiteral("Y"), QPointF(134, 75));
            break;
        case WizardRing:
        case WizardTwoRings: {
            const QPointF c(75, 75);
            // With two rings, the inner ring shrinks to 40 so that the outer one at 62 still fits
            // inside the 75 px half-width.
            const double r1 = Typ_ == WizardRing ? 55 : 40, r2 = 62;
            for (int i = 0; i < 12; ++i) {
                const double t = i * std::numbers::pi / 6;
                // The sine is negated because screen y points down, so the angle runs
                // counterclockwise on the screen.
                padAt(c + QPointF(r1 * std::cos(t), -r1 * std::sin(t)));
                if (Typ_ == WizardTwoRings)
                    padAt(c + QPointF(r2 * std::cos(t), -r2 * std::sin(t)));
            }
            arrow(c - QPointF(r1, 0), c + QPointF(r1, 0), QStringLiteral("d"), c + QPointF(0, -9));
            if (Typ_ == WizardTwoRings)
                arrow(c + QPointF(0, r1), c + QPointF(0, r2), QStringLiteral("Y"), c + QPointF(12, r1 - 6));
            break;
        }
        default:
            break;
        }
    }

private:
    int Typ_ = 0;
};

// A 32 x 32 pixel icon for the pad-kind buttons: a copper rectangle for SMD, a copper ring for
// through-hole.
QIcon PadKindIcon(bool smd)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor copper(190, 130, 40);
    if (smd) {
        p.fillRect(QRectF(9, 4, 14, 24), copper);
    } else {
        p.setPen(QPen(copper, 7));
        p.drawEllipse(QPointF(16, 16), 9, 9);
    }
    return QIcon(pm);
}

} // namespace

TBTWizardDlg::TBTWizardDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TBTWizardDlg"));
    setWindowTitle(Tr(tx::TBTWizardDlg));
    setAccessibleName(Tr(tx::TBTWizardDlg));

    // Gives a widget the object name that LabelOf and the tests look it up by, plus a spoken name
    // for accessibility.
    auto named = [](QWidget* w, const char* name, const TText& caption) {
        w->setObjectName(QLatin1String(name));
        w->setAccessibleName(SpokenCaption(caption));
    };
    auto box = [&](QWidget* owner, const char* name, const TText& caption, double max, bool length) {
        // Length boxes run from 0 to max in steps of 0.01 with two decimals and a unit. Count
        // boxes run from 1 to max in whole steps.
        auto* b = length ? new TLaySpinEdit(0, max, 0.01, 2, owner) : new TLaySpinEdit(1, max, 1, 0, owner);
        named(b, name, caption);
        b->SetMitEinheit(length);
        b->setMinimumWidth(90);
        // Every edit refreshes the total and the preview.
        connect(b, &TLaySpinEdit::EditChange, this, [this] { RepaintPreview(); });
        return b;
    };
    auto label = [](const TText& caption, QWidget* buddy, QWidget* owner) {
        auto* l = new QLabel(Tr(caption), owner);
        // LabelOf finds a box's label by this name, so each box is named before its label is made.
        l->setObjectName(buddy->objectName() + QStringLiteral("_Label"));
        l->setBuddy(buddy);
        return l;
    };

    // Family and its sketch.
    CB_Typ = new QComboBox(this);
    named(CB_Typ, "CB_Typ", tx::WizardFamily);
    for (const TText* t : {&tx::WizardSingleRow, &tx::WizardDoubleRow, &tx::WizardQuad, &tx::WizardRing,
                           &tx::WizardTwoRings})
        CB_Typ->addItem(Tr(*t));
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(Tr(tx::Image1));
    auto* sketch = new TWizardSketch(Panel1);
    Image1 = sketch;
    named(Image1, "Image1", tx::Image1);
    auto* panelRow = new QHBoxLayout(Panel1);
    panelRow->addStretch();
    panelRow->addWidget(Image1);
    panelRow->addStretch();

    // Pads.
    auto* pads = new QGroupBox(Tr(tx::WizardPads), this);
    named(pads, "GB_Pads", tx::WizardPads);
    SB_Rund = new QToolButton(pads);
    SB_SMD = new QToolButton(pads);
    // Both pad-kind buttons get the same setup and differ only in name, caption and icon.
    for (auto [b, name, caption, smd] : {std::tuple{SB_Rund, "SB_Rund", &tx::SB_Rund, false},
                                        std::tuple{SB_SMD, "SB_SMD", &tx::SB_SMD, true}}) {
        named(b, name, *caption);
        b->setToolTip(Tr(*caption));
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setIcon(PadKindIcon(smd));
        b->setIconSize(QSize(32, 32));
    }
    auto* kinds = new QButtonGroup(this);
    // Being exclusive, the group keeps exactly one of the two buttons checked.
    kinds->setExclusive(true);
    kinds->addButton(SB_Rund);
    kinds->addButton(SB_SMD);
    SB_Rund->setChecked(true);
    connect(SB_Rund, &QToolButton::clicked, this, [this] { SB_RundClick(); });
    // Both buttons run the same handler, because it reads only SB_Rund's state.
    connect(SB_SMD, &QToolButton::clicked, this, [this] { SB_RundClick(); });
    SE_XPad = box(pads, "SE_XPad", tx::SE_XPad, 99.9, true);
    SE_YPad = box(pads, "SE_YPad", tx::SE_YPad, 99.9, true);
    SE_SMDX = box(pads, "SE_SMDX", tx::SE_SMDX, 99.9, true);
    SE_SMDY = box(pads, "SE_SMDY", tx::SE_SMDY, 99.9, true);
    auto* pg = new QGridLayout(pads);
    // Each pad-kind button spans the two rows of the sizes it governs.
    pg->addWidget(SB_Rund, 0, 0, 2, 1);
    pg->addWidget(label(tx::SE_XPad, SE_XPad, pads), 0, 1);
    pg->addWidget(SE_XPad, 0, 2);
    pg->addWidget(label(tx::SE_YPad, SE_YPad, pads), 1, 1);
    pg->addWidget(SE_YPad, 1, 2);
    pg->addWidget(SB_SMD, 2, 0, 2, 1);
    pg->addWidget(label(tx::SE_SMDX, SE_SMDX, pads), 2, 1);
    pg->addWidget(SE_SMDX, 2, 2);
    pg->addWidget(label(tx::SE_SMDY, SE_SMDY, pads), 3, 1);
    pg->addWidget(SE_SMDY, 3, 2);

    // Counts.
    auto* counts = new QGroupBox(Tr(tx::WizardCounts), this);
    named(counts, "GB_Anzahl", tx::WizardCounts);
    SE_HAnz = box(counts, "SE_HAnz", tx::SE_HAnz, 99, false);
    SE_VAnz = box(counts, "SE_VAnz", tx::SE_VAnz, 99, false);
    L_Total = new QLabel(counts);
    named(L_Total, "L_Total", tx::L_Total);
    auto* cg = new QGridLayout(counts);
    cg->addWidget(label(tx::SE_HAnz, SE_HAnz, counts), 0, 0);
    cg->addWidget(SE_HAnz, 0, 1);
    cg->addWidget(label(tx::SE_VAnz, SE_VAnz, counts), 1, 0);
    cg->addWidget(SE_VAnz, 1, 1);
    cg->addWidget(label(tx::L_Total, L_Total, counts), 2, 0);
    cg->addWidget(L_Total, 2, 1);

    // Distances.
    auto* params = new QGroupBox(Tr(tx::WizardParameters), this);
    named(params, "GB_Parameter", tx::WizardParameters);
    SE_D = box(params, "SE_D", tx::SE_D, 99.99, true);
    SE_Y = box(params, "SE_Y", tx::SE_Y, 99.99, true);
    SE_X = box(params, "SE_X", tx::SE_X, 99.99, true);
    auto* dg = new QGridLayout(params);
    int row = 0;
    for (TLaySpinEdit* b : {SE_D, SE_Y, SE_X}) {
        // The caption is chosen by which of the three boxes is being laid out.
        const TText& caption = b == SE_D ? tx::SE_D : b == SE_Y ? tx::SE_Y : tx::SE_X;
        dg->addWidget(label(caption, b, params), row, 0);
        dg->addWidget(b, row++, 1);
    }

    // Preview.
    P_Vorschau = new QWidget(this);
    named(P_Vorschau, "P_Vorschau", tx::PB_Vorschau);
    // The preview box is a child of P_Vorschau, which the right column centres.
    PB_Vorschau = new TWizardPreviewBox(*this, P_Vorschau);
    named(PB_Vorschau, "PB_Vorschau", tx::PB_Vorschau);
    auto* pv = new QVBoxLayout(P_Vorschau);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->addWidget(PB_Vorschau);

    // Buttons.
    auto* buttons = new QDialogButtonBox(this);
    B_Default = new QPushButton(Tr(tx::B_Default), this);
    named(B_Default, "B_Default", tx::B_Default);
    OKBtn = buttons->addButton(Tr(tx::Ok), QDialogButtonBox::AcceptRole);
    named(OKBtn, "OKBtn", tx::Ok);
    OKBtn->setDefault(true);
    CancelBtn = buttons->addButton(Tr(tx::WizardCancel), QDialogButtonBox::RejectRole);
    named(CancelBtn, "CancelBtn", tx::WizardCancel);
    QPushButton* help = buttons->addButton(Tr(tx::Help), QDialogButtonBox::HelpRole);
    named(help, "HelpBtn", tx::Help);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        // The help id is passed only when a handler is set.
        if (HelpRequested)
            HelpRequested(36300);
    });
    connect(B_Default, &QPushButton::clicked, this, [this] { B_DefaultClick(); });

    auto* left = new QVBoxLayout;
    left->addWidget(CB_Typ);
    left->addWidget(Panel1);
    left->addWidget(pads);
    auto* right = new QVBoxLayout;
    right->addWidget(counts);
    right->addWidget(params);
    right->addWidget(P_Vorschau, 0, Qt::AlignHCenter);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(B_Default);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addLayout(bottom);

    // Connected only after the layout is built, so a family change always finds every control in
    // place.
    connect(CB_Typ, &QComboBox::currentIndexChanged, this, [this] { CB_TypChange(); });

    // FormCreate: the values of a new dialog, family 0, its state, the defaults.
    SetValues(TWizardValues{});
    CB_Typ->setCurrentIndex(0);
    CB_TypChange();
    SB_RundClick();
    B_DefaultClick();
}

QLabel* TBTWizardDlg::LabelOf(QWidget* box) const
{
    // Returns null for a box whose label was never created; every caller here passes a labelled
    // box.
    return findChild<QLabel*>(box->objectName() + QStringLiteral("_Label"));
}

void TBTWizardDlg::CB_TypChange()
{
    const int typ = CB_Typ->currentIndex();
    // Image1 is always the TWizardSketch made in the constructor, so this cast holds.
    static_cast<TWizardSketch*>(Image1)->SetFamily(typ);
    for (auto [b, on] : {std::pair{SE_VAnz, WizardUsesVAnz(typ)}, std::pair{SE_Y, WizardUsesY(typ)},
                         std::pair{SE_X, WizardUsesX(typ)}}) {
        b->setEnabled(on);
        // A disabled box also greys out its label.
        LabelOf(b)->setEnabled(on);
    }
    RepaintPreview();
}

void TBTWizardDlg::SB_RundClick()
{
    // With one of the two buttons always checked, round pads enable the diameter and drill boxes
    // and disable the SMD sides, and SMD does the reverse.
    const bool round = SB_Rund->isChecked();
    for (TLaySpinEdit* b : {SE_XPad, SE_YPad}) {
        b->setEnabled(round);
        LabelOf(b)->setEnabled(round);
    }
    for (TLaySpinEdit* b : {SE_SMDX, SE_SMDY}) {
        b->setEnabled(!round);
        LabelOf(b)->setEnabled(!round);
    }
    RepaintPreview();
}

void TBTWizardDlg::B_DefaultClick()
{
    // Starting from the current values keeps the boxes the family does not set, such as VAnz for a
    // single row.
    TWizardValues v = Values();
    ApplyWizardDefaults(v);
    SetValues(v);
}

TWizardValues TBTWizardDlg::Values() const
{
    TWizardValues v;
    v.Typ = CB_Typ->currentIndex();
    v.Smd = SB_SMD->isChecked();
    v.XPad = SE_XPad->Value();
    v.YPad = SE_YPad->Value();
    v.SMDX = SE_SMDX->Value();
    v.SMDY = SE_SMDY->Value();
    v.D = SE_D->Value();
    v.Y = SE_Y->Value();
    v.X = SE_X->Value();
    v.HAnz = SE_HAnz->Value();
    v.VAnz = SE_VAnz->Value();
    return v;
}

void TBTWizardDlg::SetValues(const TWizardValues& v)
{
    // Setting the family first keeps its enabling right for the values below.
    CB_Typ->blockSignals(true);
    // With signals blocked, no handler runs on half-set values. An out-of-range family is clamped
    // to 0..4.
    CB_Typ->setCurrentIndex(std::clamp(v.Typ, 0, WizardFamilyCount - 1));
    CB_Typ->blockSignals(false);
    (v.Smd ? SB_SMD : SB_Rund)->setChecked(true);
    SE_XPad->SetValue(v.XPad);
    SE_YPad->SetValue(v.YPad);
    SE_SMDX->SetValue(v.SMDX);
    SE_SMDY->SetValue(v.SMDY);
    SE_D->SetValue(v.D);
    SE_Y->SetValue(v.Y);
    SE_X->SetValue(v.X);
    SE_HAnz->SetValue(v.HAnz);
    SE_VAnz->SetValue(v.VAnz);
    // The handlers run once, now that every box holds its new value.
    CB_TypChange();
    SB_RundClick();
}

void TBTWizardDlg::SetMil(bool mil)
{
    // Only the seven length boxes switch unit; the two count boxes have none.
    for (TLaySpinEdit* b : {SE_XPad, SE_YPad, SE_SMDX, SE_SMDY, SE_D, SE_Y, SE_X})
        b->SetMil(mil);
}

void TBTWizardDlg::RepaintPreview()
{
    // The total is recounted from the boxes' current values, e.g. a double row of 8 shows 16.
    L_Total->setText(QString::number(WizardPadCount(Values())));
    PB_Vorschau->update();
}

void TBTWizardDlg::PB_VorschauPaint(QPainter& p, QSize size)
{
    // The total is refreshed at paint time too, so it matches what the owner is about to draw.
    L_Total->setText(QString::number(WizardPadCount(Values())));
    p.fillRect(QRect(QPoint(0, 0), size), PreviewBackground);
    if (OnUpdateVorschau)
        OnUpdateVorschau(p, size);
}

} // namespace corvenna
