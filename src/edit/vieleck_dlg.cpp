/*
 * Builds the special-form dialog as a tab widget with one page of form rows for a regular polygon
 * and one for a spiral, and converts between those rows and TPolygonForm or TSpiralForm. Every
 * number row comes from one local lambda that creates a TLaySpinEdit with its range, step and
 * decimals, names it and seeds it from a default-constructed form, so an unfilled dialog shows the
 * form defaults. The current page is what tells the caller which shape was chosen. The Help button
 * opens no help itself; it hands a fixed topic number to HelpRequested when one is set.
 */
#include "edit/vieleck_dlg.h"

#include "app/texts.h"
#include "app/texts_draw.h"
#include "app/lay_spin_edit_widget.h"
#include "edit/text_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvenna {

TVielEckDlg::TVielEckDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TVielEckDlg"));
    setWindowTitle(Tr(tx::TVielEckDlg));
    setAccessibleName(Tr(tx::TVielEckDlg));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    PageControl->setAccessibleName(Tr(tx::TVielEckDlg));
    layout->addWidget(PageControl);

    // The spin edit is parented to the page; the form row shows the translated caption, while the
    // accessible name drops the mnemonic and colon.
    auto box = [this](QWidget* page, QFormLayout* form, const char* name, const TText& label, double min,
                      double max, double step, int decimals, double initial) {
        auto* b = new TLaySpinEdit(min, max, step, decimals, page);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(SpokenCaption(label));
        b->SetValue(initial);
        form->addRow(Tr(label), b);
        return b;
    };

    TS_Vieleck = new QWidget;
    TS_Vieleck->setObjectName(QStringLiteral("TS_Vieleck"));
    TS_Vieleck->setAccessibleName(Tr(tx::TS_Vieleck));
    auto* pf = new QFormLayout(TS_Vieleck);
    // The initial values come from a default TPolygonForm, so that type's defaults decide what the
    // page shows first.
    const TPolygonForm p;
    SE_Radius = box(TS_Vieleck, pf, "SE_Radius", tx::SE_Radius, 1, 149.9, 0.1, 1, p.RadiusMm);
    SE_Linienbreite = box(TS_Vieleck, pf, "SE_Linienbreite", tx::SE_Linienbreite, 0, 99.99, 0.01, 2, p.LineWidthMm);
    // Corners is a whole-number box (0 decimals) from 1 to 99; Polygon rounds its value back to an
    // integer.
    SE_Ecken = box(TS_Vieleck, pf, "SE_Ecken", tx::SE_Ecken, 1, 99, 1, 0, p.Corners);
    // The angle offset may be negative, from -180 to 180.
    SE_Winkeloffset = box(TS_Vieleck, pf, "SE_Winkeloffset", tx::SE_Winkeloffset, -180, 180, 0.1, 1, p.AngleOffset);
    CB_Gefuellt = new QCheckBox(Tr(tx::CB_Gefuellt), TS_Vieleck);
    CB_Gefuellt->setObjectName(QStringLiteral("CB_Gefuellt"));
    CB_Gefuellt->setAccessibleName(Tr(tx::CB_Gefuellt));
    // An empty label puts the check box in the field column, under the number boxes.
    pf->addRow(QString(), CB_Gefuellt);
    PageControl->addTab(TS_Vieleck, Tr(tx::TS_Vieleck));

    TS_Spirale = new QWidget;
    TS_Spirale->setObjectName(QStringLiteral("TS_Spirale"));
    TS_Spirale->setAccessibleName(Tr(tx::TS_Spirale));
    auto* sf = new QFormLayout(TS_Spirale);
    const TSpiralForm s;
    SE_Spirale_Startradius = box(TS_Spirale, sf, "SE_Spirale_Startradius", tx::SE_Spirale_Startradius, 0.1, 149.9,
                                 0.1, 1, s.StartRadiusMm);
    SE_Spirale_Abstand = box(TS_Spirale, sf, "SE_Spirale_Abstand", tx::SE_Spirale_Abstand, 0.1, 99.9, 0.1, 1,
                             s.SpacingMm);
    // The spiral's line width row reuses the polygon page's caption text.
    SE_Spirale_Linienbreite = box(TS_Spirale, sf, "SE_Spirale_Linienbreite", tx::SE_Linienbreite, 0, 99.99, 0.01, 2,
                                  s.LineWidthMm);
    SE_Spirale_Umdrehungen = box(TS_Spirale, sf, "SE_Spirale_Umdrehungen", tx::SE_Spirale_Umdrehungen, 1, 99.9, 0.1,
                                 1, s.Turns);
    PageControl->addTab(TS_Spirale, Tr(tx::TS_Spirale));

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Tr(tx::Ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(Tr(tx::Cancel));
    buttons->button(QDialogButtonBox::Help)->setText(Tr(tx::Help));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // 12000 goes to the caller unchanged; with HelpRequested empty, Help does nothing.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (HelpRequested)
            HelpRequested(12000);
    });
    layout->addWidget(buttons);
}

// True only while the spiral page is showing; otherwise the polygon page counts as chosen.
bool TVielEckDlg::SpiralPage() const { return PageControl->currentWidget() == TS_Spirale; }
void TVielEckDlg::SetSpiralPage(bool spiral) { PageControl->setCurrentWidget(spiral ? TS_Spirale : TS_Vieleck); }

TPolygonForm TVielEckDlg::Polygon() const
{
    TPolygonForm f;
    f.RadiusMm = SE_Radius->Value();
    f.LineWidthMm = SE_Linienbreite->Value();
    // Round turns the box's double, e.g. 5.0, back into the integer corner count 5.
    f.Corners = Round(SE_Ecken->Value());
    f.AngleOffset = SE_Winkeloffset->Value();
    f.Filled = CB_Gefuellt->isChecked();
    return f;
}

TSpiralForm TVielEckDlg::Spiral() const
{
    TSpiralForm f;
    f.StartRadiusMm = SE_Spirale_Startradius->Value();
    f.SpacingMm = SE_Spirale_Abstand->Value();
    f.LineWidthMm = SE_Spirale_Linienbreite->Value();
    f.Turns = SE_Spirale_Umdrehungen->Value();
    return f;
}

void TVielEckDlg::SetPolygon(const TPolygonForm& f)
{
    SE_Radius->SetValue(f.RadiusMm);
    SE_Linienbreite->SetValue(f.LineWidthMm);
    SE_Ecken->SetValue(f.Corners);
    SE_Winkeloffset->SetValue(f.AngleOffset);
    CB_Gefuellt->setChecked(f.Filled);
}

// Only the spiral page's boxes change; the current page stays as it is, so callers pair this with
// SetSpiralPage.
void TVielEckDlg::SetSpiral(const TSpiralForm& f)
{
    SE_Spirale_Startradius->SetValue(f.StartRadiusMm);
    SE_Spirale_Abstand->SetValue(f.SpacingMm);
    SE_Spirale_Linienbreite->SetValue(f.LineWidthMm);
    SE_Spirale_Umdrehungen->SetValue(f.Turns);
}

} // namespace corvenna
