// Printing: the print window with its preview, the printer set-up, and the
// printer itself (or a PDF file when the system has no printer).

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/print_dlg.h"
#include "app/texts.h"
#include "edit/tool_dispatcher.h"
#include "model/text_codec.h"
#include "view/colours.h"

#include <QAction>
#include <QColorDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace corvenna {

void TForm1::BuildPrinting()
{
    // One high-resolution printer serves both the print window and the set-up dialog, so a choice
    // made in set-up carries over to printing.
    Printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a printer the page goes into a PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty())
        Printer_->setOutputFormat(QPrinter::PdfFormat);
    PrintDlg_ = new TPrint_Dlg(*Printer_, this);
    // The print window's settings are read once here. Closed writes them back and syncs the ini
    // file each time the window closes.
    PrintDlg_->ReadSettings(*Ini_);
    PrintDlg_->RunDialog = [this](QDialog& d) { return RunDialog(d); };
    PrintDlg_->ChooseSaveFile = [this](const QString& title, const QString& filter) {
        const QString dir = QFileInfo(Project.FileName).absolutePath();
        // A project that has never been saved has an empty file name, so the save dialog opens in
        // the current layout folder.
        return ChooseFile(title, Project.FileName.isEmpty() ? CurDirLayout : dir, filter, true);
    };
    PrintDlg_->Message = [this](const QString& text, bool error) {
        Message(text, error ? TMsgIcon::Error : TMsgIcon::Information);
    };
    PrintDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
    PrintDlg_->PrinterSetup = [this] {
        QPrintDialog dlg(Printer_.get(), PrintDlg_);
        dlg.setObjectName(QStringLiteral("PrinterSetupDlg"));
        return RunDialog(dlg);
    };
    // The custom colours are those of the colour schemes' dialog.
    PrintDlg_->LoadCustomColours = [this] {
        const auto colours = corvenna::LoadCustomColours(ProgramDir_);
        // QColorDialog keeps 16 custom colour slots, and all of them are loaded from and saved to
        // the program folder.
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, colours[size_t(i)]);
    };
    PrintDlg_->SaveCustomColours = [this] {
        std::array<QColor, 16> colours;
        for (int i = 0; i < 16; ++i)
            colours[size_t(i)] = QColorDialog::customColor(i);
        corvenna::SaveCustomColours(ProgramDir_, colours);
    };
    PrintDlg_->Closed = [this] {
        PrintDlg_->WriteSettings(*Ini_);
        Ini_->sync();
    };
    // Opening a layout resets the print offset.
    LayoutOpenedHooks.push_back([this] { PrintDlg_->ResetOffset(); });

    const std::pair<const char*, void (TForm1::*)()> commands[] = {
        {"Drucken1", &TForm1::PrintCommand},
        {"Druckereinrichten1", &TForm1::PrinterSetupCommand},
    };
    for (const auto& [name, command] : commands) {
        QAction* a = Action(QLatin1String(name));
        a->setProperty("later", false);
        a->setEnabled(true);
        // The member pointer is copied into the capture because a C++17 lambda cannot capture a
        // structured binding.
        connect(a, &QAction::triggered, this, [this, command = command] { (this->*command)(); });
    }
}

void TForm1::PrintCommand()
{
    if (!Project.HasBoard())
        return;
    const bool pdf = Printer_->outputFormat() == QPrinter::PdfFormat;
    // When output goes to a real printer, a printer name of four characters or fewer cancels the
    // command. An empty name, for example, returns here.
    if (!pdf && Printer_->printerName().size() <= 4)
        return;
    if (ToolMode != tmStandard)
        SelectToolButton(tmStandard);
    TPrintBoard b;
    b.Objects = &Project.Objects();
    b.BoardWidth = BoardView_->View.BoardWidth;
    b.BoardHeight = BoardView_->View.BoardHeight;
    b.AutoMasseOn = Project.LayerState().AutoMasseOn;
    b.Templates = {TemplateImage(1), TemplateImage(2)};
    const QString file = Project.FileName.isEmpty() ? QString() : QFileInfo(Project.FileName).fileName();
    // For a project saved as board.lay with the current board named Main, the info text is
    // "board.lay [Main]". An unsaved project gives " [Main]". The board name is converted from
    // CP1252.
    b.InfoText = file + QStringLiteral(" [") + FromCp1252(Project.Current().Name) + u']';
    b.Locale = UiLocale();
    const QString title = QStringLiteral("Corvenna 5.0 - [") + Project.FileName + u']';
    // Open receives a TPrintBoard that points at the live object list, not a copy, and then the
    // print window runs modally.
    PrintDlg_->Open(b, ShowMil, title);
    RunDialog(*PrintDlg_);
}

void TForm1::PrinterSetupCommand()
{
    // A gesture of the tool in hand ends first.
    Tools().EraseAllPreviews();
    SelectToolButton(ToolMode);
    QPrintDialog dlg(Printer_.get(), this);
    dlg.setObjectName(QStringLiteral("PrinterSetupDlg"));
    RunDialog(dlg);
}

} // namespace corvenna
