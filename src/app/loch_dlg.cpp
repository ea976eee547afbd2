/*
 * Builds a dialog of drill export choices: which holes, which origin and whether to sort, and
 * which unit and whether to drop leading zeros. The dialog starts with fixed choices, and Options
 * turns the widgets' states into a TDrillOptions. Help topic 34000 goes to the optional
 * HelpRequested callback.
 */
#include "app/loch_dlg.h"

#include "app/texts.h"
#include "app/texts_export.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// Creates a captioned widget with the given object name, and its caption as its accessible name.
// Works for any widget type with a (text, parent) constructor.
template <class T>
T* Named(const QString& text, const char* name, QWidget* parent)
{
    auto* w = new T(text, parent);
    w->setObjectName(QLatin1String(name));
    w->setAccessibleName(text);
    return w;
}

QGroupBox* Group(const QString& title, const char* name, QWidget* parent)
{
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    // The layout installs itself on the group box, so callers add widgets through g->layout().
    new QVBoxLayout(g);
    return g;
}

} // namespace

TLochDlg::TLochDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLochDlg"));
    setWindowTitle(Tr(tx::TLochDlg));
    setAccessibleName(Tr(tx::TLochDlg));
    auto* top = new QVBoxLayout(this);
    auto* info = new QLabel(Tr(tx::LochInfo), this);
    info->setObjectName(QStringLiteral("L_Info"));
    top->addWidget(info);

    QGroupBox* choice = Group(Tr(tx::LochAuswahl), "GB_Auswahl", this);
    CB_Bohrungen = Named<QCheckBox>(Tr(tx::CB_Bohrungen), "CB_Bohrungen", choice);
    CB_Vias = Named<QCheckBox>(Tr(tx::CB_Vias), "CB_Vias", choice);
    choice->layout()->addWidget(CB_Bohrungen);
    choice->layout()->addWidget(CB_Vias);
    top->addWidget(choice);

    QGroupBox* origin = Group(Tr(tx::LochOrigin), "GB_Ursprung", this);
    // The radio buttons of each group box share that box as parent, so Qt makes them exclusive
    // within it: RB_Best or RB_Kupfer, RB_MM or RB_Zoll.
    RB_Best = Named<QRadioButton>(Tr(tx::RB_Best), "RB_Best", origin);
    RB_Kupfer = Named<QRadioButton>(Tr(tx::RB_Kupfer), "RB_Kupfer", origin);
    CB_Sortieren = Named<QCheckBox>(Tr(tx::CB_Sortieren), "CB_Sortieren", origin);
    for (QWidget* w : {static_cast<QWidget*>(RB_Best), static_cast<QWidget*>(RB_Kupfer),
                       static_cast<QWidget*>(CB_Sortieren)})
        origin->layout()->addWidget(w);
    top->addWidget(origin);

    QGroupBox* unit = Group(Tr(tx::LochUnit), "GB_Einheit", this);
    RB_MM = Named<QRadioButton>(Tr(tx::RB_MM), "RB_MM", unit);
    RB_Zoll = Named<QRadioButton>(Tr(tx::RB_Zoll), "RB_Zoll", unit);
    CB_LeadingZero = Named<QCheckBox>(Tr(tx::CB_LeadingZero), "CB_LeadingZero", unit);
    for (QWidget* w : {static_cast<QWidget*>(RB_MM), static_cast<QWidget*>(RB_Zoll),
                       static_cast<QWidget*>(CB_LeadingZero)})
        unit->layout()->addWidget(w);
    top->addWidget(unit);

    // Starting choices: both hole kinds, RB_Best, sorting on and RB_Zoll, with the leading-zero
    // box left unchecked.
    CB_Bohrungen->setChecked(true);
    CB_Vias->setChecked(true);
    RB_Best->setChecked(true);
    CB_Sortieren->setChecked(true);
    RB_Zoll->setChecked(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr(tx::Ok));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("B_OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr(tx::AmpCancel));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("B_Abbrechen"));
    buttons->button(QDialogButtonBox::Help)->setText(Tr(tx::Help));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (HelpRequested)
            HelpRequested(34000);
    });
    top->addWidget(buttons);
}

// Reads the widgets afresh on each call, so the result reflects their state at that moment,
// whether or not the dialog was accepted.
TDrillOptions TLochDlg::Options() const
{
    TDrillOptions o;
    o.Bohrungen = CB_Bohrungen->isChecked();
    o.Vias = CB_Vias->isChecked();
    // Side2 is true only for RB_Kupfer, and Millimetres only for RB_MM; with RB_Best or RB_Zoll
    // checked, they are false.
    o.Side2 = RB_Kupfer->isChecked();
    o.Sortieren = CB_Sortieren->isChecked();
    o.Millimetres = RB_MM->isChecked();
    o.DeleteLeadingZeros = CB_LeadingZero->isChecked();
    return o;
}

} // namespace corvenna
