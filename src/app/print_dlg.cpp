/*
 * Builds the print window around one TPrintOptions value, the single state that the controls, the
 * preview, printing and PDF output all read. Control changes flow into Options_ through S1Click,
 * S_WertChange and the option dialogs, and each change ends in LayoutPreview, which fits the sheet
 * widgets to the panel and repaints the preview from Options_ and Board_. ShowControls copies
 * Options_ back into the controls under the Filling_ flag, so this copying is not read back as
 * user input. Everything outside the window, such as running dialogs, choosing files, messages and
 * printer setup, goes through callbacks the owner sets, each checked before use.
 */
#include "app/print_dlg.h"

#include "app/print_option_dlgs.h"
#include "app/print_preview_widget.h"
#include "app/texts_print.h"
#include "model/ini_file.h"
#include "model/save_file.h"
#include "view/colours.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvenna {

namespace {

constexpr int HelpTopic = 30000;
// Settings keys and object-name parts of layers 1 to 7; the loops below never read index 0.
const std::array<const char*, 8> LayerKeys{"", "K1", "B1", "K2", "B2", "I1", "I2", "U"};
// Settings keys, object-name parts and captions of the three special layers, all in the same order
// as CB_Special and P_Special.
const std::array<const char*, 3> SpecialKeys{"LS1", "LS2", "BP1"};
const std::array<const char*, 3> SpecialNames{"Loetstop1", "Loetstop2", "Bohrplan1"};
const std::array<const TText*, 3> SpecialTexts{&tx::CB_Loetstop1, &tx::CB_Loetstop2, &tx::CB_Bohrplan1};

// Without a printer the page goes into a PDF file with a margin that any
// printer can print later.
constexpr double PdfMarginMM = 5.0;

// The PDF sheet takes the printer's paper size but a fixed margin, so the preview and the PDF
// output do not depend on the printer's own margins.
TPdfPage PdfPageOf(const QPrinter& printer)
{
    TPdfPage page;
    page.PaperMM = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    page.MarginMM = PdfMarginMM;
    return page;
}

// Sets the object name and the accessible name and hands back the same pointer, so a widget can be
// created, named and stored in one expression.
template <class W> W* Named(W* w, const QString& name, const QString& accessible)
{
    w->setObjectName(name);
    w->setAccessibleName(accessible);
    return w;
}

} // namespace

TPrint_Dlg::TPrint_Dlg(QPrinter& printer, QWidget* parent) : QDialog(parent), Printer_(printer)
{
    setObjectName(QStringLiteral("TPrint_Dlg"));
    setAccessibleName(Tr(tx::PrintPreview));
    // Points at the empty list so that painting or centring before the first Open has a list to
    // read.
    Board_.Objects = &Empty_;
    Kachel_Dlg_ = new TKachel_Dlg(this);
    KorrekturDlg_ = new TKorrekturDlg(this);
    KorrekturDlg_->Complain = [this](const QString& text) { Say(text); };
    // The controls must exist before ShowControls dereferences them.
    BuildControls();
    ShowControls();
    UpdateCaption();
    resize(1000, 700);
}

// ---------------------------------------------------------------- controls

void TPrint_Dlg::BuildControls()
{
    Panel = Named(new QWidget, QStringLiteral("Panel"), Tr(tx::PrintPreview));
    Panel->setAutoFillBackground(true);
    QPalette pal = Panel->palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    Panel->setPalette(pal);
    // The black shadow and the white sheet get their places from LayoutPreview, which puts the
    // shadow behind the sheet.
    SH_Shadow = Named(new QWidget(Panel), QStringLiteral("SH_Shadow"), QStringLiteral("Shadow"));
    SH_Blatt = Named(new QWidget(Panel), QStringLiteral("SH_Blatt"), QStringLiteral("Sheet"));
    for (auto [w, c] : {std::pair{SH_Shadow, QColor(Qt::black)}, std::pair{SH_Blatt, QColor(Qt::white)}}) {
        w->setAutoFillBackground(true);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
    }
    PaintBox1 = Named(new TPrintPaintBox(Panel), QStringLiteral("PaintBox1"), Tr(tx::PrintPreview));
    PaintBox1->Paint = [this](QPainter& p) { PaintPreview(p); };
    PaintBox1->MouseDown = [this](QMouseEvent* e) { PreviewMouseDown(e); };
    PaintBox1->MouseMove = [this](QMouseEvent* e) { PreviewMouseMove(e); };
    PaintBox1->MouseUp = [this](QMouseEvent* e) { PreviewMouseUp(e); };
    PB_HRuler = Named(new TPrintRuler(Qt::Horizontal, Panel), QStringLiteral("PB_HRuler"), QStringLiteral("mm"));
    PB_VRuler = Named(new TPrintRuler(Qt::Vertical, Panel), QStringLiteral("PB_VRuler"), QStringLiteral("mm"));
    SH_HRuler = Named(new QWidget(Panel), QStringLiteral("SH_HRuler"), QStringLiteral("x"));
    SH_VRuler = Named(new QWidget(Panel), QStringLiteral("SH_VRuler"), QStringLiteral("y"));
    for (QWidget* m : {SH_HRuler, SH_VRuler}) {
        m->setAutoFillBackground(true);
        QPalette p = m->palette();
        p.setColor(QPalette::Window, Qt::blue);
        m->setPalette(p);
        // The ruler markers let mouse events through, so they never take a press from a widget
        // they are moved over.
        m->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    auto* right = new QVBoxLayout;
    right->addWidget(BuildToolRow());
    right->addWidget(Panel, 1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->addWidget(BuildLeftPanel());
    row->addLayout(right, 1);
}

QWidget* TPrint_Dlg::BuildLeftPanel()
{
    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("P_Links"));
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);

    auto* layers = new QGroupBox(Tr(tx::PrintLayerGroup));
    layers->setObjectName(QStringLiteral("GB_Layer"));
    auto* lg = new QGridLayout(layers);
    // Layers use array index 1 to 7 and grid rows 0 to 6; every toggle and every colour press goes
    // to shared handlers, which reread all the controls.
    for (int l = 1; l <= 7; ++l) {
        const QString caption = LayerName(l);
        CB_Layer[size_t(l)] = Named(new QCheckBox(caption), QStringLiteral("CB_%1").arg(QLatin1String(LayerKeys[size_t(l)])),
                                    caption);
        P_Layer[size_t(l)] = Named(new TColourPanel, QStringLiteral("P_%1").arg(QLatin1String(LayerKeys[size_t(l)])),
                                   caption);
        lg->addWidget(CB_Layer[size_t(l)], l - 1, 0);
        lg->addWidget(P_Layer[size_t(l)], l - 1, 1);
        connect(CB_Layer[size_t(l)], &QCheckBox::toggled, this, [this] { S1Click(); });
        TColourPanel* panel = P_Layer[size_t(l)];
        // The panel is captured so the colour handler knows which one to edit.
        connect(panel, &TColourPanel::Pressed, this, [this, panel] { OnFarbeClick(panel); });
    }
    column->addWidget(layers);

    auto* special = new QGroupBox(Tr(tx::PrintSpecialGroup));
    special->setObjectName(QStringLiteral("GB_Sonderlayer"));
    auto* sg = new QGridLayout(special);
    for (size_t i = 0; i < 3; ++i) {
        const QString caption = Tr(*SpecialTexts[i]);
        CB_Special[i] = Named(new QCheckBox(caption), QStringLiteral("CB_%1").arg(QLatin1String(SpecialNames[i])),
                              caption);
        P_Special[i] = Named(new TColourPanel, QStringLiteral("P_%1").arg(QLatin1String(SpecialNames[i])), caption);
        sg->addWidget(CB_Special[i], int(i), 0);
        sg->addWidget(P_Special[i], int(i), 1);
        connect(CB_Special[i], &QCheckBox::toggled, this, [this] { S1Click(); });
        TColourPanel* panel = P_Special[i];
        connect(panel, &TColourPanel::Pressed, this, [this, panel] { OnFarbeClick(panel); });
    }
    auto* options = Named(new QPushButton(Tr(tx::B_Options)), QStringLiteral("B_Options"), Tr(tx::B_Options));
    connect(options, &QPushButton::clicked, this, [this] { B_OptionsClick(); });
    sg->addWidget(options, 3, 0, 1, 2);
    column->addWidget(special);

    auto* opts = new QGroupBox(Tr(tx::PrintOptionsGroup));
    opts->setObjectName(QStringLiteral("GB_Optionen"));
    auto* og = new QVBoxLayout(opts);
    // Each entry pairs the member to fill with its object name and caption.
    const std::pair<QCheckBox**, std::pair<const char*, const TText*>> boxes[] = {
        {&Spiegeln, {"Spiegeln", &tx::PrintSpiegeln}},     {&Passkreuze, {"Passkreuze", &tx::Passkreuze}},
        {&Rahmen, {"Rahmen", &tx::Rahmen}},           {&CB_Vorlage, {"CB_Vorlage", &tx::PrintCB_Vorlage}},
        {&CB_Negativ, {"CB_Negativ", &tx::CB_Negativ}}, {&CB_Gitter, {"CB_Gitter", &tx::CB_Gitter}},
        {&CB_Infozeile, {"CB_Infozeile", &tx::CB_Infozeile}},
    };
    // The accessible name drops the '&' that marks the keyboard shortcut in the caption.
    for (const auto& [box, what] : boxes) {
        *box = Named(new QCheckBox(Tr(*what.second)), QLatin1String(what.first), Tr(*what.second).remove(u'&'));
        og->addWidget(*box);
        connect(*box, &QCheckBox::toggled, this, [this] { S1Click(); });
    }
    column->addWidget(opts);

    auto* scale = new QGroupBox(Tr(tx::PrintScaleGroup));
    scale->setObjectName(QStringLiteral("GB_Skalierung"));
    auto* scg = new QGridLayout(scale);
    S_1zu1 = Named(new QRadioButton(Tr(tx::S_1zu1)), QStringLiteral("S_1zu1"), Tr(tx::S_1zu1));
    S_Frei = Named(new QRadioButton(Tr(tx::S_Frei)), QStringLiteral("S_Frei"), Tr(tx::S_Frei).remove(u'&'));
    S_Wert = Named(new QScrollBar(Qt::Horizontal), QStringLiteral("S_Wert"), Tr(tx::PrintScaleGroup));
    // Scale positions run from 1 to 100; the label shows ten times the stored position as a
    // percentage, so the start value 10 reads 100%.
    S_Wert->setRange(1, 100);
    S_Wert->setValue(10);
    L_Scale = Named(new QLabel(QStringLiteral("100%")), QStringLiteral("L_Scale"), Tr(tx::PrintScaleGroup));
    scg->addWidget(S_1zu1, 0, 0);
    scg->addWidget(S_Frei, 0, 1);
    scg->addWidget(S_Wert, 1, 0);
    scg->addWidget(L_Scale, 1, 1);
    // Only S_1zu1 is connected: the two radio buttons share a parent and are exclusive, so
    // choosing either one toggles S_1zu1 and this handler sees every change.
    connect(S_1zu1, &QRadioButton::toggled, this, [this] { S1Click(); });
    connect(S_Wert, &QScrollBar::valueChanged, this, [this](int v) { S_WertChange(v); });
    column->addWidget(scale);

    auto* copies = new QHBoxLayout;
    SE_Kopien = Named(new QSpinBox, QStringLiteral("SE_Kopien"), Tr(tx::SE_Kopien));
    SE_Kopien->setRange(1, 99);
    copies->addWidget(new QLabel(Tr(tx::SE_Kopien)));
    copies->addWidget(SE_Kopien);
    column->addLayout(copies);
    column->addStretch(1);
    // At least 190 pixels wide, wider when the translated texts need it.
    left->setFixedWidth(std::max(190, left->sizeHint().width()));
    return left;
}

QWidget* TPrint_Dlg::BuildToolRow()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("P_Werkzeuge"));
    // Two rows (tools, then printing): one row of nine buttons needs more
    // width than a small screen has once the texts are French or German.
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    // The lambda captures row by reference, so once row is replaced below, the later buttons land
    // in the second row.
    auto button = [&](const char* name, const TText& text, void (TPrint_Dlg::*slot)()) {
        auto* b = Named(new QPushButton(Tr(text)), QLatin1String(name), Tr(text).remove(u'&'));
        // Calls through the member-function pointer, so each button runs its own command.
        connect(b, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
        row->addWidget(b);
        return b;
    };
    button("B_Zentrieren", tx::B_Zentrieren, &TPrint_Dlg::B_ZentrierenClick);
    button("B_Clipboard", tx::B_Clipboard, &TPrint_Dlg::B_ClipboardClick);
    button("KachelBtn", tx::KachelBtn, &TPrint_Dlg::KachelBtnClick);
    button("KorrekturBtn", tx::KorrekturBtn, &TPrint_Dlg::KorrekturBtnClick);
    button("SetupBtn", tx::SetupBtn, &TPrint_Dlg::SetupClick);
    row->addStretch(1);
    row = new QHBoxLayout;
    rows->addLayout(row);
    button("B_PDF", tx::B_PDF, &TPrint_Dlg::B_PDFClick);
    // Print is the default button, so Enter in the window prints.
    button("B_Print", tx::B_Print, &TPrint_Dlg::B_PrintClick)->setDefault(true);
    auto* close = Named(new QPushButton(Tr(tx::CancelBtn)), QStringLiteral("CancelBtn"), Tr(tx::CancelBtn));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(close);
    auto* help = Named(new QToolButton, QStringLiteral("SB_Help"), QStringLiteral("?"));
    help->setText(QStringLiteral("?"));
    connect(help, &QToolButton::clicked, this, [this] {
        if (HelpRequested)
            HelpRequested(HelpTopic);
    });
    row->addWidget(help);
    row->addStretch(1);
    return bar;
}

void TPrint_Dlg::ShowControls()
{
    // While Filling_ is set, the toggled and valueChanged handlers return at once, so setting the
    // controls neither writes back into Options_ nor lays out a half-filled state.
    Filling_ = true;
    for (int l = 1; l <= 7; ++l) {
        CB_Layer[size_t(l)]->setChecked(Options_.Layers[size_t(l)]);
        P_Layer[size_t(l)]->SetColour(Options_.Colours[size_t(l)]);
    }
    for (size_t i = 0; i < 3; ++i) {
        CB_Special[i]->setChecked(Options_.Special[i]);
        P_Special[i]->SetColour(Options_.SpecialColours[i]);
    }
    Spiegeln->setChecked(Options_.Mirror);
    Passkreuze->setChecked(Options_.Crosses);
    Rahmen->setChecked(Options_.Outline);
    CB_Vorlage->setChecked(Options_.Template);
    CB_Negativ->setChecked(Options_.Negative);
    CB_Gitter->setChecked(Options_.Grid);
    CB_Infozeile->setChecked(Options_.InfoLine);
    (Options_.OneToOne ? S_1zu1 : S_Frei)->setChecked(true);
    S_Wert->setValue(Options_.ScalePosition);
    S_Wert->setEnabled(!Options_.OneToOne);
    L_Scale->setEnabled(!Options_.OneToOne);
    L_Scale->setText(QStringLiteral("%1%").arg(Options_.ScalePosition * 10));
    Filling_ = false;
}

void TPrint_Dlg::UpdateCaption()
{
    // A PDF printer, or a printer without a name, gets the PDF printer text as the title; any
    // other printer gets its own name.
    const bool pdf = Printer_.outputFormat() == QPrinter::PdfFormat;
    setWindowTitle(pdf || Printer_.printerName().isEmpty() ? Tr(tx::PdfPrinter) : Printer_.printerName());
}

void TPrint_Dlg::Say(const QString& text, bool error)
{
    // Without a Message callback the text is dropped.
    if (Message)
        Message(text, error);
}

// ---------------------------------------------------------------- settings

void TPrint_Dlg::ReadSettings(TIniFile& ini)
{
    ini.beginGroup(QStringLiteral("Drucken"));
    // Each colour is stored as an int through ToWinRgb, with the current colour as the default, so
    // a missing key keeps the colour.
    for (int l = 1; l <= 7; ++l)
        Options_.Colours[size_t(l)] =
            FromWinRgb(ReadIniInt(ini, LayerKeys[size_t(l)], ToWinRgb(Options_.Colours[size_t(l)])));
    for (size_t i = 0; i < 3; ++i)
        Options_.SpecialColours[i] = FromWinRgb(ReadIniInt(ini, SpecialKeys[i], ToWinRgb(Options_.SpecialColours[i])));
    // The ranges of the print options' boxes: 0.01 to 9.99 mm, 0.1 to 9.9 mm.
    Options_.PadMaskAllowance = ReadIniInt(ini, "LS_LA", 30, 1, 999);
    Options_.SMDMaskAllowance = ReadIniInt(ini, "LS_SMD", 10, 1, 999);
    Options_.LineMaskAllowance = ReadIniInt(ini, "LS_Sonstige", 1, 1, 999);
    Options_.DrillPlanTextHeight = ReadIniInt(ini, "BP_Height", 100, 10, 990);
    // Grid and InfoLine default to on when the file has no entry.
    Options_.Grid = ReadIniBool(ini, "Gitter", true);
    Options_.InfoLine = ReadIniBool(ini, "Infozeile", true);
    ini.endGroup();
    // Shows the values just read, with Filling_ set.
    ShowControls();
}

void TPrint_Dlg::WriteSettings(TIniFile& ini) const
{
    // Writes only the colours, the four allowances and the two switches; layers, mirroring, scale
    // and the other options are not written here.
    ini.beginGroup(QStringLiteral("Drucken"));
    for (int l = 1; l <= 7; ++l)
        ini.setValue(QLatin1String(LayerKeys[size_t(l)]), ToWinRgb(Options_.Colours[size_t(l)]));
    for (size_t i = 0; i < 3; ++i)
        ini.setValue(QLatin1String(SpecialKeys[i]), ToWinRgb(Options_.SpecialColours[i]));
    ini.setValue(QStringLiteral("LS_LA"), Options_.PadMaskAllowance);
    ini.setValue(QStringLiteral("LS_SMD"), Options_.SMDMaskAllowance);
    ini.setValue(QStringLiteral("LS_Sonstige"), Options_.LineMaskAllowance);
    ini.setValue(QStringLiteral("BP_Height"), Options_.DrillPlanTextHeight);
    ini.setValue(QStringLiteral("Gitter"), Options_.Grid);
    ini.setValue(QStringLiteral("Infozeile"), Options_.InfoLine);
    ini.endGroup();
}

// ---------------------------------------------------------------- opening and closing

void TPrint_Dlg::Open(const TPrintBoard& board, bool milUnit, const QString& jobTitle)
{
    // The board is copied in, and a null object list is replaced by the empty one, so
    // Board_.Objects is never null after Open.
    Board_ = board;
    if (!Board_.Objects)
        Board_.Objects = &Empty_;
    Options_.MilUnit = milUnit;
    JobTitle_ = jobTitle;
    UpdateCaption();
    ShowControls();
    // Adds the maximised state and keeps the other state bits.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TPrint_Dlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The panel has its real size only once the window is shown, so the sheet is laid out here.
    LayoutPreview();
}

void TPrint_Dlg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Before the first show the panel size is not final; showEvent does the layout then.
    if (isVisible())
        LayoutPreview();
}

void TPrint_Dlg::done(int r)
{
    // A drag still in progress ends with the window.
    Dragging_ = false;
    // Closed runs while the board is still attached, before QDialog::done hides the window.
    if (Closed)
        Closed();
    QDialog::done(r);
    // The board may go away while the window is closed.
    Board_.Objects = &Empty_;
}

// ---------------------------------------------------------------- state changes

void TPrint_Dlg::S1Click()
{
    // Returns while ShowControls fills the controls and while the window is hidden, so only
    // changes made in the visible window reach Options_.
    if (Filling_ || !isVisible())
        return;
    // Rereads every control into Options_, whichever one changed.
    for (int l = 1; l <= 7; ++l)
        Options_.Layers[size_t(l)] = CB_Layer[size_t(l)]->isChecked();
    for (size_t i = 0; i < 3; ++i)
        Options_.Special[i] = CB_Special[i]->isChecked();
    Options_.Mirror = Spiegeln->isChecked();
    Options_.Crosses = Passkreuze->isChecked();
    Options_.Outline = Rahmen->isChecked();
    Options_.Template = CB_Vorlage->isChecked();
    Options_.Negative = CB_Negativ->isChecked();
    Options_.Grid = CB_Gitter->isChecked();
    Options_.InfoLine = CB_Infozeile->isChecked();
    SetOneToOne(Options_, S_1zu1->isChecked());
    S_Wert->setEnabled(!Options_.OneToOne);
    L_Scale->setEnabled(!Options_.OneToOne);
    LayoutPreview();
}

void TPrint_Dlg::S_WertChange(int position)
{
    if (Filling_)
        return;
    // The label reads Options_ after SetScalePosition, so it shows the stored value.
    SetScalePosition(Options_, position);
    L_Scale->setText(QStringLiteral("%1%").arg(Options_.ScalePosition * 10));
    LayoutPreview();
}

void TPrint_Dlg::OnFarbeClick(TColourPanel* panel)
{
    QColorDialog dlg(panel->Colour(), this);
    dlg.setObjectName(QStringLiteral("ColorDialog"));
    // Custom colours are loaded before the dialog runs and saved only after OK; without RunDialog
    // nothing changes.
    if (LoadCustomColours)
        LoadCustomColours();
    if (!RunDialog || !RunDialog(dlg))
        return;
    panel->SetColour(dlg.currentColor());
    // Every panel is read back, not only the edited one, so Options_ matches all panels.
    for (int l = 1; l <= 7; ++l)
        Options_.Colours[size_t(l)] = P_Layer[size_t(l)]->Colour();
    for (size_t i = 0; i < 3; ++i)
        Options_.SpecialColours[i] = P_Special[i]->Colour();
    LayoutPreview();
    if (SaveCustomColours)
        SaveCustomColours();
}

void TPrint_Dlg::B_OptionsClick()
{
    TPrintOptionsDlg dlg(Options_, Options_.MilUnit, this);
    // Apply writes into Options_ only when the dialog is confirmed.
    if (RunDialog && RunDialog(dlg)) {
        dlg.Apply(Options_);
        LayoutPreview();
    }
}

void TPrint_Dlg::KachelBtnClick()
{
    // The tile dialog is created once and refilled from Options_ before each run.
    Kachel_Dlg_->Fill(Options_);
    if (RunDialog && RunDialog(*Kachel_Dlg_)) {
        Kachel_Dlg_->Apply(Options_);
        LayoutPreview();
    }
}

void TPrint_Dlg::KorrekturBtnClick()
{
    KorrekturDlg_->Fill(Options_.CorrectionX, Options_.CorrectionY);
    if (!RunDialog || !RunDialog(*KorrekturDlg_))
        return;
    // A dialog that was confirmed by a caller of its own is checked here.
    double x = 0, y = 0;
    // When Read fails, the previous correction stays.
    if (KorrekturDlg_->Read(x, y)) {
        Options_.CorrectionX = x;
        Options_.CorrectionY = y;
    }
}

void TPrint_Dlg::B_ZentrierenClick()
{
    // Centring uses the page geometry, so its result changes with the printer or PDF page.
    CentrePrint(Options_, Board_, PageGeometry());
    LayoutPreview();
}

void TPrint_Dlg::B_ClipboardClick()
{
    const QImage image = PrintClipboardImage(Options_, Board_);
    // A null image means nothing is copied, and no message is shown.
    if (image.isNull())
        return;
    QGuiApplication::clipboard()->setImage(image);
    Say(Tr(tx::ClipboardCopied));
}

void TPrint_Dlg::SetupClick()
{
    // Without a PrinterSetup callback the caption and preview are still refreshed; a cancelled
    // setup leaves both as they are.
    if (PrinterSetup && !PrinterSetup())
        return;
    UpdateCaption();
    LayoutPreview();
}

// ---------------------------------------------------------------- printing

void TPrint_Dlg::B_PrintClick()
{
    // With a PDF printer, printing goes through the save dialog instead.
    if (Printer_.outputFormat() == QPrinter::PdfFormat) {
        B_PDFClick();
        return;
    }
    // A printer without a proper name is no usable printer.
    if (Printer_.printerName().size() <= 4)
        return;
    Printer_.setDocName(JobTitle_);
    // With fullPage false the painter's origin is the corner of the printable area, so area starts
    // at 0,0 and has the printable size in device pixels.
    Printer_.setFullPage(false);
    QPainter p;
    if (!p.begin(&Printer_)) {
        Say(Tr(tx::PrintFailed).arg(Tr(tx::PrinterNotReady)), true);
        return;
    }
    const int dpi = Printer_.resolution();
    const QRect area(QPoint(0, 0), Printer_.pageLayout().paintRectPixels(dpi).size());
    // Every copy carries the same timestamp.
    const QDateTime now = QDateTime::currentDateTime();
    // Each copy after the first starts a new page, so 3 copies make two newPage calls; if newPage
    // fails the remaining copies are skipped and end() still runs.
    for (int copy = 0; copy < SE_Kopien->value(); ++copy) {
        if (copy > 0 && !Printer_.newPage())
            break;
        PrintPageOn(p, area, dpi, dpi, Options_, Board_, now);
    }
    if (!p.end())
        Say(Tr(tx::PrintFailed).arg(Tr(tx::PrinterNotReady)), true);
}

void TPrint_Dlg::B_PDFClick()
{
    // Without a file chooser nothing happens; an empty path means the choice was cancelled.
    if (!ChooseSaveFile)
        return;
    QString path = ChooseSaveFile(Tr(tx::PdfSaveTitle), Tr(tx::PdfFilter));
    if (path.isEmpty())
        return;
    // Appends .pdf unless the name already ends with it in any letter case, so report.PDF stays as
    // it is and report becomes report.pdf.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    PrintPdfTo(path);
}

bool TPrint_Dlg::PrintPdfTo(const QString& path)
{
    TPdfPage page = PdfPageOf(Printer_);
    page.Copies = SE_Kopien->value();
    page.Title = JobTitle_;
    page.When = QDateTime::currentDateTime();
    const QByteArray pdf = PrintToPdf(Options_, Board_, page);
    // An empty PDF and a failed write give the same message.
    if (pdf.isEmpty() || !SaveBytes(path, std::string_view(pdf.constData(), size_t(pdf.size())))) {
        Say(Tr(tx::CannotWriteFile).arg(path), true);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- preview

TPageGeometry TPrint_Dlg::PageGeometry() const
{
    // A PDF printer gets the geometry of the fixed-margin PDF page, the same page PrintPdfTo
    // writes.
    if (Printer_.outputFormat() == QPrinter::PdfFormat)
        return PdfGeometry(PdfPageOf(Printer_));
    TPageGeometry g;
    const QPageLayout layout = Printer_.pageLayout();
    g.PaperMM = layout.fullRect(QPageLayout::Millimeter).size();
    g.PrintableMM = layout.paintRect(QPageLayout::Millimeter);
    return g;
}

void TPrint_Dlg::LayoutPreview()
{
    const TPageGeometry g = PageGeometry();
    const double paperW = Round(g.PaperMM.width()), paperH = Round(g.PaperMM.height());
    // Keeps 20 pixels free on each side of the panel for the rulers; with less than 20 pixels of
    // room, or an empty paper size, the previous layout stays.
    const int aw = Panel->width() - 40, ah = Panel->height() - 40;
    if (aw < 20 || ah < 20 || paperW <= 0 || paperH <= 0)
        return;
    // Millimetres per pixel: the sheet fills the height, or the width when narrower.
    float r = float(paperH / ah);
    // A4 portrait (210 x 297 mm) in 800 x 600 free pixels gives r = 297/600 = 0.495, sw = 424, sh
    // = 600, and 424 fits in 800; landscape 297 x 210 in 400 x 600 first gives sw = 848, too wide,
    // so r becomes 297/400 = 0.7425, sw = 400 and sh = 282.
    int sw = int(paperW / r), sh = int(paperH / r);
    if (aw < sw) {
        r = float(paperW / aw);
        sw = int(paperW / r);
        sh = int(paperH / r);
    }
    PixelsPerMM_ = 1.0 / r;
    // Centres the sheet in the free area plus the 20-pixel border; in the portrait example L = 400
    // - 212 + 20 = 208 and T = 20.
    const int L = aw / 2 - sw / 2 + 20, T = ah / 2 - sh / 2 + 20;
    SH_Blatt->setGeometry(L, T, sw, sh);
    // The shadow is one pixel smaller and offset by 4, so it shows only along the right and bottom
    // edges of the sheet.
    SH_Shadow->setGeometry(L + 4, T + 4, sw - 1, sh - 1);
    // The rulers sit 15 pixels above and left of the sheet, scaled in pixels per millimetre, with
    // the paper length in whole millimetres as their extent.
    PB_HRuler->setGeometry(L, T - 15, sw, 15);
    PB_VRuler->setGeometry(L - 15, T, 15, sh);
    PB_HRuler->SetScale(sw / paperW, int(paperW));
    PB_VRuler->SetScale(sh / paperH, int(paperH));
    SH_HRuler->resize(1, 15);
    SH_VRuler->resize(15, 1);
    const int U = int(g.PrintableWidthMM() / r), V = int(g.PrintableHeightMM() / r);
    // The paint box covers only the printable rectangle, scaled by the same r and offset from the
    // sheet's corner.
    PaintBox1->setGeometry(L + Round(g.PrintableMM.left() / r), T + Round(g.PrintableMM.top() / r), U, V);
    // Sets the stacking: shadow below the sheet, preview above it, ruler markers on top.
    SH_Shadow->lower();
    PaintBox1->raise();
    SH_HRuler->raise();
    SH_VRuler->raise();
    PaintBox1->update();
}

void TPrint_Dlg::PaintPreview(QPainter& p)
{
    const int U = PaintBox1->width(), V = PaintBox1->height();
    p.fillRect(PaintBox1->rect(), Qt::white);
    p.setPen(QPen(Qt::red, 0, Qt::DotLine));
    // The dotted red frame marks the printable edge.
    p.drawRect(0, 0, U - 1, V - 1);
    if (Options_.Grid) {
        p.setPen(QColor(192, 192, 192));
        // Three lines each way split the area into quarters; with U = 400 the vertical lines are
        // at 100, 200 and 300.
        for (int k = 1; k <= 3; ++k) {
            p.drawLine(U * k / 4, 0, U * k / 4, V);
            p.drawLine(0, V * k / 4, U, V * k / 4);
        }
    }
    if (Options_.InfoLine)
        DrawInfoLine(p, PaintBox1->rect(), Board_.InfoText, QDateTime::currentDateTime(), Board_.Locale);
    // The board is drawn last, over the grid and the info line, mapped with the pixels per
    // millimetre that LayoutPreview found.
    DrawPrintPage(p, Options_, Board_, PreviewMapping(Options_, Board_, PixelsPerMM_));
}

void TPrint_Dlg::PreviewMouseDown(QMouseEvent* e)
{
    // A second press during a drag, or a press of any button but the left, is ignored.
    if (Dragging_ || e->button() != Qt::LeftButton)
        return;
    Dragging_ = true;
    DragAt_ = e->position().toPoint();
}

void TPrint_Dlg::PreviewMouseMove(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    // The ruler markers follow the mouse even when nothing is dragged.
    SH_HRuler->move(PaintBox1->x() + at.x(), PB_HRuler->y());
    SH_VRuler->move(PB_VRuler->x(), PaintBox1->y() + at.y());
    // The print stops moving once the left button is no longer held, even before the release event
    // arrives.
    if (!Dragging_ || !(e->buttons() & Qt::LeftButton))
        return;
    // Passes the movement since the last event and the preview width; DragAt_ then moves on, so
    // each step is counted only once.
    DragPrint(Options_, PageGeometry(), PaintBox1->width(), at.x() - DragAt_.x(), at.y() - DragAt_.y());
    DragAt_ = at;
    LayoutPreview();
}

void TPrint_Dlg::PreviewMouseUp(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        Dragging_ = false;
}

} // namespace corvenna
