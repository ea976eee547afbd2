// The settings dialog in the main window: its three ways in, handing the
// options over as copies, and taking them back on OK in a fixed order.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/macro_folders.h"
#include "app/macro_panel.h"
#include "app/options_dlg.h"
#include "app/overview_widget.h"
#include "edit/properties_panel.h"

#include <QAction>

#include <algorithm>

namespace corvenna {

// Creates the one settings dialog that every way in reuses. The dialog reaches back into the
// window only through these callbacks. ColourChange and SchemeChange apply colours to the board
// while the dialog is still open, so ShowOptions has to undo them on Cancel.
void TForm1::BuildOptions()
{
    OptionsDlg_ = new TOptionsDlg(DefaultMacroRoot(ProgramDir_), SettingsDir_, this);
    OptionsDlg_->HelpRequested = [this](int topic) { HelpRequest(topic); };
    OptionsDlg_->AskYesNo = [this](const QString& q) {
        return Message(q, TMsgIcon::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    OptionsDlg_->Warn = [this](const QString& t) { Message(t, TMsgIcon::Warning); };
    OptionsDlg_->ColourChange = [this](const TFarbschema& c) { ApplyColors(c); };
    // The dialog gets back the colours that SelectScheme left in Colours, so it can show the
    // chosen scheme's colours at once.
    OptionsDlg_->SchemeChange = [this](int scheme) {
        SelectScheme(scheme);
        return Colours;
    };
    OptionsDlg_->SaveScheme = [this](int scheme, const TFarbschema& c) { SaveScheme(SettingsDir_, scheme, c); };

    const std::pair<const char*, int> items[] = {{"Grundeinstellungen1", TOptionsDlg::PageBasic},
                                                 {"Arbeitsverzeichnisse1", TOptionsDlg::PageDirs}};
    for (const auto& [name, page] : items) {
        QAction* a = Action(QLatin1String(name));
        // Setting an invalid QVariant removes the dynamic property "later" from the action, where
        // the print commands set it to false.
        a->setProperty("later", QVariant());
        a->setEnabled(true);
        connect(a, &QAction::triggered, this, [this, page] { ShowOptions(page); });
    }
    // The Imax control of the properties panel opens the same dialog, straight on its Imax page.
    Eigenschaften_->OnSetImax = [this] { ShowOptions(TOptionsDlg::PageImax); };
    Eigenschaften_->SetSizeMenus(ValueListMenu(TValueList::Pads), ValueListMenu(TValueList::Smds));
    RefreshProperties();
}

// Copies the settings into a TOptionsValues, runs the dialog modally, and on OK writes every value
// back. On Cancel it restores only the scheme and colours, because those are the only things the
// dialog changed while it was open.
void TForm1::ShowOptions(int page)
{
    TOptionsDlg& d = *OptionsDlg_;
    d.SetPage(page);
    TOptionsValues v;
    v.Mil = ShowMil;
    v.WhiteHoles = Settings.BohrungenWeiss;
    v.VirtualNodes = Settings.VirtuelleKnoten;
    v.CrossHair = Settings.Fadenkreuz;
    v.AutoMirror = Settings.AutoSpiegeln;
    v.Overview = !Overview_->isHidden();
    v.Hints = Settings.Kurzhilfe;
    v.LimitTextSize = Settings.SchrifthoeheBegrenzen;
    v.CtrlToCapture = Settings.StrgZumFangen;
    v.HpglFactor = Settings.HPGLSonderFaktor;
    // The dialog counts steps as UndoDepth + 1, held between 1 and 50. Depth 9 shows 10, and depth
    // 60 shows 50. OK stores UndoSteps - 1, so a depth above 49 comes back as 49.
    v.UndoSteps = std::clamp(Project.UndoDepth + 1, 1, 50);
    // The order here (layout, Gerber, bitmap, PLT, template) must match the write-back below.
    // Indices 0, 1 and 3 there feed the current layout, Gerber and PLT folders.
    v.Dirs = {Settings.DirLayout, Settings.DirGerber, Settings.DirBitmap, Settings.DirPLT, Settings.DirVorlage};
    v.MacroRoot = Settings.DirMakro;
    v.ImaxCu = Settings.Imax_CU;
    v.ImaxDt = Settings.Imax_DT;
    v.Hotkeys = Settings.Hotkeys;
    d.Fill(v);
    // These values are taken before StartColours, so Cancel can restore them and OK can tell
    // whether the macro root changed.
    const QString oldRoot = Settings.DirMakro;
    const TFarbschema oldColours = Colours;
    const int oldScheme = Settings.Farbschema;
    d.StartColours(Colours, Settings.Farbschema);

    if (RunDialog(d)) {
        const TOptionsValues n = d.Values();
        if (n.Mil != ShowMil)
            SetUnitMil(n.Mil);
        Settings.BohrungenWeiss = n.WhiteHoles;
        Settings.VirtuelleKnoten = n.VirtualNodes;
        Settings.Fadenkreuz = n.CrossHair;
        Settings.AutoSpiegeln = n.AutoMirror;
        Settings.SchrifthoeheBegrenzen = n.LimitTextSize;
        Settings.StrgZumFangen = n.CtrlToCapture;
        Settings.HPGLSonderFaktor = n.HpglFactor;
        // The overview's visibility is stored in PlatinenZoom.
        Overview_->setVisible(n.Overview);
        Settings.PlatinenZoom = n.Overview;
        Settings.Kurzhilfe = n.Hints;
        Project.UndoDepth = n.UndoSteps - 1;
        QString* stored[5] = {&Settings.DirLayout, &Settings.DirGerber, &Settings.DirBitmap, &Settings.DirPLT,
                              &Settings.DirVorlage};
        for (size_t i = 0; i < 5; ++i)
            *stored[i] = n.Dirs[i];
        // An empty field leaves the file dialogs where they were last used.
        for (auto [cur, value] : {std::pair{&CurDirLayout, n.Dirs[0]}, std::pair{&CurDirGerber, n.Dirs[1]},
                                  std::pair{&CurDirPLT, n.Dirs[3]}})
            if (!value.isEmpty())
                *cur = value;
        Settings.DirMakro = n.MacroRoot;
        // The macro library is rebuilt only when its root folder actually changed.
        if (n.MacroRoot != oldRoot)
            FillMacroLibrary();
        Settings.Farbschema = d.Scheme();
        ApplyColors(d.Colours());
        // Only a scheme number above 0 is written to the settings folder. The list is then
        // reloaded in either case.
        if (d.Scheme() > 0)
            SaveScheme(SettingsDir_, d.Scheme(), d.Colours());
        Schemes = LoadSchemes(SettingsDir_);
        Settings.Imax_CU = n.ImaxCu;
        Settings.Imax_DT = n.ImaxDt;
        Settings.Hotkeys = n.Hotkeys;
        // The panel's options include Imax and the text height limit, which may just have changed.
        RefreshProperties();
    } else {
        Settings.Farbschema = oldScheme;
        ApplyColors(oldColours);
    }
    // Both OK and Cancel end with a full repaint and, if the macro panel exists, a fresh macro
    // preview.
    RepaintBoard();
    if (MakroPanel_)
        MakroPanel_->RefreshPreview();
}

} // namespace corvenna
