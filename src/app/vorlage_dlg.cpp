/*
 * Builds the two-tab template dialog and keeps its controls in step with the board's template
 * settings. The constructor builds one page per side. Fill copies View and the loaded state of
 * Images into the controls. Store copies the check box and spin boxes back into View, and Changed
 * reports each change. The file, remove and colour buttons go through the injected ChooseFile,
 * Load and ChooseColour callbacks, then refill the page. The remove and colour buttons dereference
 * View, and the remove button also Images, so both must be set before those buttons can be used.
 */
#include "app/vorlage_dlg.h"

#include "app/texts.h"
#include "app/texts_picture.h"
#include "model/text_codec.h"
#include "view/template_image.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace corvenna {

namespace {
// The topic number the Help button hands to HelpRequested.
constexpr int TemplateHelpTopic = 29000;

// Pointers into one side's fields of a TBoardSettings, so the per-side code is written once; they
// stay valid only as long as that settings object.
struct TSideFields {
    uint8_t* Shown;
    std::string* File;
    int32_t* Dpi;
    int32_t* OffsetX;
    int32_t* OffsetY;
    int32_t* Colour;
};

// Side 0 maps to the fields ending in 1; any other side maps to the fields ending in 2.
TSideFields Fields(TBoardSettings& v, int side)
{
    if (side == 0)
        return {&v.TemplateShown1, &v.TemplateFile1, &v.TemplateDpi1, &v.TemplateOffsetX1, &v.TemplateOffsetY1,
                &v.TemplateColour1};
    return {&v.TemplateShown2, &v.TemplateFile2, &v.TemplateDpi2, &v.TemplateOffsetX2, &v.TemplateOffsetY2,
            &v.TemplateColour2};
}
} // namespace

// The low byte is red, the next green, the next blue, and the top byte is ignored: 0x00336699
// gives red 0x99, green 0x66, blue 0x33. ToWinColour packs them back the same way and drops alpha.
QColor FromWinColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t ToWinColour(QColor c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// There is no cancel path because every control writes through at once; the Close button's
// rejected signal is therefore routed to accept.
TVorlageDlg::TVorlageDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VorlageDlg"));
    setWindowTitle(Tr(tx::TVorlageDlg));
    setAccessibleName(Tr(tx::TVorlageDlg));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    PageControl->setAccessibleName(Tr(tx::TVorlageDlg));
    layout->addWidget(PageControl);
    // Tabs follow addTab order, so side 0 becomes the first tab.
    Build(0);
    Build(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Close)->setText(Tr(tx::Schliessen));
    buttons->button(QDialogButtonBox::Help)->setText(Tr(tx::Help));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    // The Help button does nothing unless a HelpRequested callback is set.
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (HelpRequested)
            HelpRequested(TemplateHelpTopic);
    });
    layout->addWidget(buttons);
}

void TVorlageDlg::Build(int side)
{
    TPage& pg = Pages[size_t(side)];
    const bool one = side == 0;
    auto name = [one](const char* a, const char* b) { return QLatin1String(one ? a : b); };
    pg.Page = new QWidget;
    pg.Page->setObjectName(name("TS_Seite1", "TS_Seite2"));
    pg.Page->setAccessibleName(Tr(one ? tx::TS_Seite1 : tx::TS_Seite2));
    auto* form = new QFormLayout(pg.Page);

    auto* fileRow = new QHBoxLayout;
    pg.B_Suchen = new QPushButton(Tr(tx::B_Suchen), pg.Page);
    pg.B_Suchen->setObjectName(name("B_Suchen1", "B_Suchen"));
    pg.B_Entfernen = new QPushButton(Tr(tx::B_Entfernen), pg.Page);
    pg.B_Entfernen->setObjectName(name("B_Entfernen1", "B_Entfernen2"));
    pg.L_Dateiname = new QLabel(Tr(tx::KeineDatei), pg.Page);
    pg.L_Dateiname->setObjectName(name("L_Dateiname1", "L_Dateiname2"));
    pg.L_Dateiname->setAccessibleName(Tr(tx::KeineDatei));
    fileRow->addWidget(pg.B_Suchen);
    fileRow->addWidget(pg.B_Entfernen);
    fileRow->addWidget(pg.L_Dateiname, 1);
    form->addRow(fileRow);

    pg.CB_Vorlage = new QCheckBox(Tr(tx::CB_Vorlage), pg.Page);
    pg.CB_Vorlage->setObjectName(name("CB_Vorlage1", "CB_Vorlage2"));
    // Disabled until an image is loaded; Fill enables it whenever the side's image is not null.
    pg.CB_Vorlage->setEnabled(false);
    form->addRow(pg.CB_Vorlage);

    // Each spin box writes its side back through Store on every value change; while Fill runs,
    // Filling_ makes Store return early.
    auto spin = [&](const char* n1, const char* n2, const TText& label, int min, int max) {
        auto* b = new QSpinBox(pg.Page);
        b->setObjectName(name(n1, n2));
        b->setAccessibleName(Tr(label));
        b->setRange(min, max);
        form->addRow(Tr(label), b);
        connect(b, &QSpinBox::valueChanged, this, [this, side] { Store(side); });
        return b;
    };
    pg.SE_DPI = spin("SE_DPI1", "SE_DPI2", tx::SE_DPI, MinTemplateDpi, MaxTemplateDpi);
    pg.SE_XOffset = spin("SE_XOffset1", "SE_XOffset2", tx::SE_XOffset, -MaxTemplateOffset, MaxTemplateOffset);
    pg.SE_YOffset = spin("SE_YOffset1", "SE_YOffset2", tx::SE_YOffset, -MaxTemplateOffset, MaxTemplateOffset);
    pg.P_Farbe = new QPushButton(Tr(tx::P_Farbe), pg.Page);
    pg.P_Farbe->setObjectName(name("P_Farbe1", "P_Farbe2"));
    form->addRow(pg.P_Farbe);
    // All four widgets are buttons, so the cast to QAbstractButton holds and each accessible name
    // takes the button's caption.
    for (QWidget* w : {static_cast<QWidget*>(pg.B_Suchen), static_cast<QWidget*>(pg.B_Entfernen),
                       static_cast<QWidget*>(pg.CB_Vorlage), static_cast<QWidget*>(pg.P_Farbe)})
        w->setAccessibleName(static_cast<QAbstractButton*>(w)->text());
    PageControl->addTab(pg.Page, Tr(one ? tx::TS_Seite1 : tx::TS_Seite2));

    connect(pg.CB_Vorlage, &QCheckBox::toggled, this, [this, side] { Store(side); });
    // An empty path means the chooser was cancelled and false from Load means the file could not
    // be read; in both cases the page is neither refilled nor reported. On success Fill shows what
    // Load left in View and Images.
    connect(pg.B_Suchen, &QPushButton::clicked, this, [this, side] {
        const QString path = ChooseFile ? ChooseFile() : QString();
        if (path.isEmpty() || !Load || !Load(side, path))
            return;
        Fill();
        if (Changed)
            Changed(side);
    });
    // Clearing the shown flag, the file name and the image makes Fill disable and uncheck the
    // check box and show the no-file caption.
    connect(pg.B_Entfernen, &QPushButton::clicked, this, [this, side] {
        TSideFields f = Fields(*View, side);
        *f.Shown = 0;
        f.File->clear();
        (*Images)[size_t(side)] = QImage();
        Fill();
        if (Changed)
            Changed(side);
    });
    // The current colour is offered as the start value; an invalid result means cancelled and
    // leaves the setting alone. Fill then repaints the button background in the new colour.
    connect(pg.P_Farbe, &QPushButton::clicked, this, [this, side] {
        TSideFields f = Fields(*View, side);
        const QColor c = ChooseColour ? ChooseColour(FromWinColour(*f.Colour)) : QColor();
        if (!c.isValid())
            return;
        *f.Colour = ToWinColour(c);
        Fill();
        if (Changed)
            Changed(side);
    });
}

// Returns without touching the controls while either pointer is unset. Filling_ covers the whole
// loop because every setChecked or setValue fires a change signal. Without it, setting the DPI
// would Store that side with offsets the page had not yet loaded.
void TVorlageDlg::Fill()
{
    if (!View || !Images)
        return;
    Filling_ = true;
    for (int side = 0; side < 2; ++side) {
        TPage& pg = Pages[size_t(side)];
        TSideFields f = Fields(*View, side);
        const bool loaded = !(*Images)[size_t(side)].isNull();
        pg.CB_Vorlage->setEnabled(loaded);
        // Checked only when an image is loaded and the side is marked shown, so a shown flag
        // without an image appears unchecked.
        pg.CB_Vorlage->setChecked(loaded && *f.Shown);
        // The file name is kept as Windows-1252 bytes; only its last path component is shown.
        const QString file = FromCp1252(*f.File);
        pg.L_Dateiname->setText(file.isEmpty() ? Tr(tx::KeineDatei) : QFileInfo(file).fileName());
        pg.SE_DPI->setValue(*f.Dpi);
        pg.SE_XOffset->setValue(*f.OffsetX);
        pg.SE_YOffset->setValue(*f.OffsetY);
        const QColor c = FromWinColour(*f.Colour);
        pg.P_Farbe->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
    }
    Filling_ = false;
}

// Writes the shown flag and the three spin values for one side, then reports it. The file and
// colour are written only by their buttons.
void TVorlageDlg::Store(int side)
{
    if (Filling_ || !View)
        return;
    TPage& pg = Pages[size_t(side)];
    TSideFields f = Fields(*View, side);
    *f.Shown = pg.CB_Vorlage->isChecked() ? 1 : 0;
    *f.Dpi = pg.SE_DPI->value();
    *f.OffsetX = pg.SE_XOffset->value();
    *f.OffsetY = pg.SE_YOffset->value();
    if (Changed)
        Changed(side);
}

} // namespace corvenna
