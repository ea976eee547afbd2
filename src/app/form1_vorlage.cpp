// The scanned template under the board: its dialog, loading the images of
// the current board again when a board is loaded, and the two status-bar
// buttons. The board renderer draws it from the render state.

#include "app/board_view_widget.h"
#include "app/form1.h"
#include "app/texts_picture.h"
#include "app/vorlage_dlg.h"
#include "model/text_codec.h"

#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>

namespace corvenna {

void TForm1::BuildTemplateCommands()
{
    VorlageDlg_ = new TVorlageDlg(this);
    VorlageDlg_->ChooseFile = [this] {
        return ChooseFile(Tr(tx::TVorlageDlg), Settings.DirVorlage, Tr(tx::VorlageFilter), false);
    };
    VorlageDlg_->ChooseColour = [this](QColor c) {
        // A set ColourDialogHook takes the place of the standard colour dialog.
        return ColourDialogHook ? ColourDialogHook(c) : QColorDialog::getColor(c, VorlageDlg_);
    };
    // Loads from the dialog pass tell as true, so the file's settings are taken over and a failure
    // is reported.
    VorlageDlg_->Load = [this](int side, const QString& path) { return LoadTemplate(side, path, true); };
    VorlageDlg_->Changed = [this](int side) {
        // Dialog sides count from 0 and TemplateSide from 1. The board is repainted only when the
        // changed side is the one of the active layer.
        if (side + 1 == TemplateSide(Project.View.ActiveLayerNumber()))
            RepaintBoard();
    };
    VorlageDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
    if (QAction* a = Action(QStringLiteral("Vorlage1"))) {
        a->setProperty("later", false);
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this] { TemplateCommand(); });
    }
    // Both buttons act only while held down.
    auto hold = [this](const char* name, bool* flag) {
        auto* b = P_Vorlage_ ? P_Vorlage_->findChild<QToolButton*>(QLatin1String(name)) : nullptr;
        if (!b)
            return;
        // The buttons are not checkable, so each flag is true only between press and release, and
        // every change repaints the board.
        b->setCheckable(false);
        b->setEnabled(true);
        connect(b, &QToolButton::pressed, this, [this, flag] {
            *flag = true;
            RepaintBoard();
        });
        connect(b, &QToolButton::released, this, [this, flag] {
            *flag = false;
            RepaintBoard();
        });
    };
    hold("SB_HideVorlage", &TemplateHidden_);
    hold("SB_NurVorlage", &TemplateOnly_);
    RefreshTemplateButtons();
}

void TForm1::TemplateCommand()
{
    VorlageDlg_->View = &Project.View;
    VorlageDlg_->Images = &TemplateImages_;
    VorlageDlg_->Fill();
    // Side 1 opens the first page; any other side opens the second.
    VorlageDlg_->PageControl->setCurrentIndex(TemplateSide(Project.View.ActiveLayerNumber()) == 1 ? 0 : 1);
    RunDialog(*VorlageDlg_);
    RefreshTemplateButtons();
    // The project is marked modified after the dialog, whatever was done in it.
    Project.Modified = true;
    UpdateCaption();
}

bool TForm1::LoadTemplate(int side, const QString& path, bool tell)
{
    const TLoadedTemplate t = LoadTemplateFile(path);
    // A file that gives no image fails. The message appears only when tell is set.
    if (t.Image.isNull()) {
        if (tell)
            Message(Tr(tx::VorlageLadefehler) + path, TMsgIcon::Error);
        return false;
    }
    TBoardSettings& v = Project.View;
    // The image is kept even when tell is false; only a new choice changes the stored settings.
    TemplateImages_[size_t(side)] = t.Image;
    if (tell) {
        // A newly chosen file: shown, at its own resolution, its folder remembered.
        (side == 0 ? v.TemplateShown1 : v.TemplateShown2) = 1;
        // The resolution is taken over only when the file supplies one.
        if (t.Dpi)
            (side == 0 ? v.TemplateDpi1 : v.TemplateDpi2) = *t.Dpi;
        (side == 0 ? v.TemplateFile1 : v.TemplateFile2) = ToCp1252(path);
        Settings.DirVorlage = QFileInfo(path).absolutePath();
    }
    return true;
}

void TForm1::ReloadTemplates()
{
    TBoardSettings& v = Project.View;
    for (int side = 0; side < 2; ++side) {
        std::string& file = side == 0 ? v.TemplateFile1 : v.TemplateFile2;
        // Both images are cleared first, so a failed load leaves no stale picture.
        TemplateImages_[size_t(side)] = QImage();
        // A name without a folder is looked for beside the layout file.
        const QString path = Project.FileName.isEmpty()
                                 ? FromCp1252(file)
                                 : QFileInfo(Project.FileName).dir().absoluteFilePath(FromCp1252(file));
        if (file.empty() || !LoadTemplate(side, path, false)) {
            // A template that can not be found any more is forgotten with its name.
            file.clear();
            (side == 0 ? v.TemplateShown1 : v.TemplateShown2) = 0;
        }
    }
}

TTemplateImage TForm1::TemplateImage(int side) const
{
    // Sides 1 and 2 map to images 0 and 1. Any other side gets an empty image.
    return BoardTemplate(Project.View, side, side == 1 || side == 2 ? TemplateImages_[size_t(side - 1)] : QImage());
}

void TForm1::RefreshTemplateButtons()
{
    if (!P_Vorlage_)
        return;
    const TTemplateImage t = TemplateImage(TemplateSide(Project.View.ActiveLayerNumber()));
    const bool has = !t.Image.isNull();
    // The panel is 58 pixels wide and visible only while the active layer's side has an image;
    // otherwise it has zero width.
    P_Vorlage_->setFixedWidth(has ? 58 : 0);
    P_Vorlage_->setVisible(has);
    // The buttons take the board background as their colour and the template colour for their
    // text.
    const QString style = QStringLiteral("QToolButton { background-color: %1; color: %2; }")
                              .arg(Colours.Background().name(), t.Colour.name());
    for (auto* b : P_Vorlage_->findChildren<QToolButton*>())
        b->setStyleSheet(style);
}

} // namespace corvenna
