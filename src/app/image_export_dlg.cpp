/*
 * Lets the user pick the resolution and colour depth of a bitmap export, and shows the resulting
 * pixel size and memory. Setup must run before showing: it stores the board size, picks the
 * caption and help topic for the format and puts the slider in range. Each slider move or colour
 * change then runs Recompute. accept asks ConfirmLarge before closing on a large bitmap.
 */
#include "app/image_export_dlg.h"

#include "app/texts_print.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace corvenna {

TExportDlg::TExportDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportDlg"));
    TrackBar = new QSlider(Qt::Horizontal);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    TrackBar->setAccessibleName(Tr(tx::ExportResolution));
    // The slider moves in 20 dpi steps between MinExportDpi and MaxExportDpi.
    TrackBar->setRange(MinExportDpi, MaxExportDpi);
    TrackBar->setTickInterval(20);
    TrackBar->setSingleStep(20);
    TrackBar->setPageStep(20);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    auto label = [](const char* name, const TText& caption) {
        auto* l = new QLabel;
        l->setObjectName(QLatin1String(name));
        l->setAccessibleName(Tr(caption));
        return l;
    };
    L_Original = label("L_Original", tx::ExportOriginal);
    L_dpi = label("L_dpi", tx::ExportResolution);
    L_Pixel = label("L_Pixel", tx::ExportPixels);
    L_Speicher = label("L_Speicher", tx::ExportMemory);
    RB_SW = new QRadioButton(Tr(tx::RB_SW));
    RB_SW->setObjectName(QStringLiteral("RB_SW"));
    RB_SW->setAccessibleName(Tr(tx::RB_SW));
    RB_Farbe = new QRadioButton(Tr(tx::RB_Farbe));
    RB_Farbe->setObjectName(QStringLiteral("RB_Farbe"));
    RB_Farbe->setAccessibleName(Tr(tx::RB_Farbe));
    RB_SW->setChecked(true);

    auto* form = new QFormLayout;
    form->addRow(Tr(tx::ExportOriginal), L_Original);
    form->addRow(Tr(tx::ExportResolution), L_dpi);
    form->addRow(TrackBar);
    form->addRow(Tr(tx::ExportPixels), L_Pixel);
    form->addRow(Tr(tx::ExportMemory), L_Speicher);
    auto* colours = new QHBoxLayout;
    colours->addWidget(RB_SW);
    colours->addWidget(RB_Farbe);
    form->addRow(colours);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    box->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKBtn"));
    box->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    box->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("HelpBtn"));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sends the topic Setup chose for the format, which is 32000 until Setup runs.
    connect(box, &QDialogButtonBox::helpRequested, this, [this] {
        if (HelpRequested)
            HelpRequested(HelpTopic_);
    });
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(box);

    connect(TrackBar, &QSlider::valueChanged, this, [this] { Recompute(); });
    // Only RB_SW is watched, because selecting either radio button toggles it, and the memory
    // figure depends on black-and-white.
    connect(RB_SW, &QRadioButton::toggled, this, [this] { Recompute(); });
    setMinimumWidth(340);
}

void TExportDlg::Setup(TImageFormat format, int32_t boardWidth, int32_t boardHeight, int dpi)
{
    BoardWidth_ = boardWidth;
    BoardHeight_ = boardHeight;
    switch (format) {
    case TImageFormat::Gif:
        setWindowTitle(Tr(tx::ExportGifCaption));
        HelpTopic_ = 32100;
        break;
    case TImageFormat::Jpeg:
        setWindowTitle(Tr(tx::ExportJpgCaption));
        HelpTopic_ = 32150;
        break;
    case TImageFormat::Png:
        setWindowTitle(Tr(tx::ExportPngCaption));
        HelpTopic_ = 32000;
        break;
    default:
        setWindowTitle(Tr(tx::ExportBitmapCaption));
        HelpTopic_ = 32000;
        break;
    }
    // A format without black-and-white disables RB_SW and selects colour.
    const bool bw = FormatAllowsBlackWhite(format);
    RB_SW->setEnabled(bw);
    if (!bw)
        RB_Farbe->setChecked(true);
    // dpi is clamped into the slider range. Recompute is called explicitly because setValue emits
    // nothing when the value is unchanged, while the board size may have changed.
    TrackBar->setValue(std::clamp(dpi, MinExportDpi, MaxExportDpi));
    Recompute();
}

int TExportDlg::Dpi() const { return TrackBar->value(); }
// Black-and-white only when its button is both checked and enabled.
bool TExportDlg::BlackWhite() const { return RB_SW->isChecked() && RB_SW->isEnabled(); }

int64_t TExportDlg::MemoryKb() const
{
    // Memory follows from the pixel size at the current dpi and from the colour choice.
    return ExportMemoryKb(ExportPixelSize(BoardWidth_, BoardHeight_, Dpi()), BlackWhite());
}

void TExportDlg::Recompute()
{
    const QLocale c;
    // Board sizes are divided by 100 for millimetres, so 16000 by 10000 shows as 160.0 mm x 100.0
    // mm in the user's locale.
    L_Original->setText(c.toString(BoardWidth_ / 100.0, 'f', 1) + QStringLiteral(" mm x ") +
                        c.toString(BoardHeight_ / 100.0, 'f', 1) + QStringLiteral(" mm"));
    L_dpi->setText(QStringLiteral("%1 dpi").arg(Dpi()));
    const QSize px = ExportPixelSize(BoardWidth_, BoardHeight_, Dpi());
    L_Pixel->setText(QStringLiteral("%1 x %2").arg(px.width()).arg(px.height()));
    L_Speicher->setText(QStringLiteral("%1 kB").arg(MemoryKb()));
}

void TExportDlg::accept()
{
    // Only a bitmap above LargeBitmapKb consults ConfirmLarge. Without a callback, or when it
    // returns true, the dialog closes.
    if (MemoryKb() > LargeBitmapKb && ConfirmLarge && !ConfirmLarge())
        return;
    QDialog::accept();
}

} // namespace corvenna
