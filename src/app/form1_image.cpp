// The image export commands: the board as a bitmap, GIF, JPEG, PNG (with the
// resolution dialog), as an enhanced metafile at screen scale, and as SVG or
// PDF drawings.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/image_export_dlg.h"
#include "app/texts.h"
#include "app/texts_print.h"
#include "model/ini_file.h"
#include "model/save_file.h"
#include "view/image_export.h"
#include "view/image_writers.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

namespace corvenna {

namespace {

struct TExportItem {
    const char* Action;
    TImageFormat Format;
    const TText* Filter;
    const char* Extension;
};

// One entry per export command: the menu action's object name, the format, the save filter text
// and the extension added when the chosen name has none. BuildImageExport connects each action to
// ExportImageCommand, which finds its entry again by format.
constexpr TExportItem ExportItems[] = {
    {"N1", TImageFormat::Bmp, &tx::FilterBmp, "bmp"},
    {"JPGjpg1", TImageFormat::Jpeg, &tx::FilterJpg, "jpg"},
    {"GIFExport1", TImageFormat::Gif, &tx::FilterGif, "gif"},
    {"EMFExport1", TImageFormat::Emf, &tx::FilterEmf, "emf"},
    {"PNGExport1", TImageFormat::Png, &tx::FilterPng, "png"},
    {"SVGExport1", TImageFormat::Svg, &tx::FilterSvg, "svg"},
    {"PDFExport1", TImageFormat::Pdf, &tx::PdfFilter, "pdf"},
};

// Only the four raster formats go through the resolution dialog. EMF, SVG and PDF are written
// without it, keep the stored resolution and never write it back to the settings.
bool HasDialog(TImageFormat f)
{
    return f == TImageFormat::Bmp || f == TImageFormat::Jpeg || f == TImageFormat::Gif || f == TImageFormat::Png;
}

} // namespace

// The resolution is read once from the settings, bounded by MinExportDpi and MaxExportDpi, with
// DefaultExportDpi as the fallback.
void TForm1::BuildImageExport()
{
    Ini_->beginGroup(QStringLiteral("Optionen"));
    ExportDpi_ = ReadIniInt(*Ini_, "ExportBitmapDPI", DefaultExportDpi, MinExportDpi, MaxExportDpi);
    Ini_->endGroup();

    // The formats Linux programs read best follow the four of the menu.
    QAction* emf = Action(QStringLiteral("EMFExport1"));
    if (auto* menu = findChild<QMenu*>(QStringLiteral("Exportieren1"))) {
        QAction* after = nullptr;
        const QList<QAction*> items = menu->actions();
        // indexOf gives -1 when EMF is not in this menu. Then, as when EMF is the last item, after
        // stays null and insertAction appends the new items at the end.
        const qsizetype at = items.indexOf(emf);
        if (at >= 0 && at + 1 < items.size())
            after = items[at + 1];
        const std::pair<const char*, const TText*> extra[] = {
            {"PNGExport1", &tx::ExportPng1}, {"SVGExport1", &tx::ExportSvg1}, {"PDFExport1", &tx::ExportPdf1}};
        // Each item is inserted before the same neighbour, so PNG, SVG and PDF keep this order
        // directly after EMF.
        for (const auto& [name, text] : extra) {
            QAction* a = Act(QLatin1String(name), Tr(*text), nullptr);
            menu->insertAction(after, a);
        }
    }
    // The actions were made as disabled placeholders marked "later". Here they are switched on and
    // given their handler, with the format captured as an int.
    for (const TExportItem& item : ExportItems) {
        QAction* a = Action(QLatin1String(item.Action));
        a->setProperty("later", false);
        a->setEnabled(true);
        const int format = int(item.Format);
        connect(a, &QAction::triggered, this, [this, format] { ExportImageCommand(format); });
    }
}

void TForm1::ExportImageCommand(int formatIndex)
{
    if (!Project.HasBoard())
        return;
    const auto format = TImageFormat(formatIndex);
    const TExportItem* item = nullptr;
    // Each format occurs once in ExportItems, so at most one entry matches. An unknown index
    // leaves item null and the command does nothing.
    for (const TExportItem& i : ExportItems)
        if (i.Format == format)
            item = &i;
    if (!item)
        return;
    // The board size is handed to the dialog so it can work out the bitmap size for a resolution.
    const int32_t w = BoardView_->View.BoardWidth, h = BoardView_->View.BoardHeight;

    TImageRequest rq;
    rq.Format = format;
    rq.Dpi = ExportDpi_;
    if (HasDialog(format)) {
        TExportDlg dlg(this);
        dlg.Setup(format, w, h, ExportDpi_);
        dlg.ConfirmLarge = [this] {
            return Message(Tr(tx::LargeBitmap).replace(u'\r', u'\n'), TMsgIcon::Question,
                           QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
        };
        dlg.HelpRequested = [this](int topic) { HelpRequest(topic); };
        const bool accepted = RunDialog(dlg);
        // The resolution is kept however the dialog was closed, unless the JPEG fails.
        ExportDpi_ = dlg.Dpi();
        // A cancelled dialog stores its resolution at once. An accepted one stores it only after
        // the image was built (see the HasDialog check further down).
        if (!accepted) {
            Ini_->setValue(QStringLiteral("Optionen/ExportBitmapDPI"), ExportDpi_);
            return;
        }
        rq.Dpi = dlg.Dpi();
        rq.BlackWhite = dlg.BlackWhite();
    }

    // A remembered folder that no longer exists is replaced by an empty start folder.
    const QString start = QDir(Settings.DirBitmap).exists() ? Settings.DirBitmap : QString();
    QString path = ChooseFile(Tr(*item->Filter), start, Tr(*item->Filter), true);
    if (path.isEmpty())
        return;
    // A name typed without a suffix gets the format's own extension, so "board" with PNG becomes
    // "board.png".
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + QLatin1String(item->Extension);

    rq.State = BoardRenderState();
    rq.ScreenZoom = BoardView_->View.Zoom;
    // The wait cursor covers only the building of the image, not the file dialog or the writing.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const TImageResult image = BuildBoardImage(Project.Objects(), rq);
    QGuiApplication::restoreOverrideCursor();
    if (!image.Ok) {
        // The JPEG writer's own failure text gets its dedicated message. Every other error text is
        // shown inside the general export message.
        if (format == TImageFormat::Jpeg && image.Error == QLatin1String(JpegFailedText))
            Message(Tr(tx::JpegFailed), TMsgIcon::Error);
        else
            Message(Tr(tx::ExportFailed).arg(image.Error), TMsgIcon::Error);
        return;
    }
    if (HasDialog(format))
        Ini_->setValue(QStringLiteral("Optionen/ExportBitmapDPI"), ExportDpi_);
    QString error;
    // A non-empty error from SaveBytes goes on its own line under the file name.
    if (!SaveBytes(path, image.Bytes, &error)) {
        Message(Tr(tx::CannotWriteFile).arg(path) + (error.isEmpty() ? QString() : u'\n' + error), TMsgIcon::Error);
        return;
    }
    // Only a file that was written moves the folder the next export starts in.
    Settings.DirBitmap = QFileInfo(path).absolutePath();
    if (format == TImageFormat::Emf) {
        // The metafile also goes to the clipboard, for programs that read it.
        auto* mime = new QMimeData;
        // The same bytes are offered under both MIME names. The clipboard takes ownership of the
        // QMimeData, so it is not deleted here.
        const QByteArray bytes(image.Bytes.data(), qsizetype(image.Bytes.size()));
        mime->setData(QStringLiteral("image/emf"), bytes);
        mime->setData(QStringLiteral("image/x-emf"), bytes);
        QGuiApplication::clipboard()->setMimeData(mime);
    }
}

} // namespace corvenna
