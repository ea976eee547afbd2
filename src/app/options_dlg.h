#pragma once
// The settings dialog: seven pages chosen from a tree on the left. It works
// on copies of the program's options; only the colours show on the board
// while it is open.

#include "view/colours.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace corvenna {

// What the dialog edits, as the window hands it over and takes it back.
struct TOptionsValues {
    bool Mil = false;
    bool WhiteHoles = false;
    bool VirtualNodes = true;
    bool CrossHair = true;
    bool AutoMirror = true;
    bool Overview = true;
    bool Hints = true;
    bool LimitTextSize = true;
    bool CtrlToCapture = true;
    bool HpglFactor = false;
    int UndoSteps = 50; // the undo depth + 1
    // Work directories in the order Layout, Gerber, Bitmap, PLT, Vorlage.
    std::array<QString, 5> Dirs;
    QString MacroRoot;
    int ImaxCu = 35;
    int ImaxDt = 20;
    QString Hotkeys;
};

class TOptionsDlg : public QDialog {
    Q_OBJECT
public:
    // defaultMacroRoot: what Reset shows; colourDir: where the custom colours are kept.
    TOptionsDlg(const QString& defaultMacroRoot, const QString& colourDir, QWidget* parent = nullptr);

    enum { PageBasic, PageColours, PageDirs, PageMacro, PageUndo, PageImax, PageHotkeys, PageCount };
    void SetPage(int page);
    int Page() const;
    void Fill(const TOptionsValues& v);
    // The controls' values; a tool row without a letter keeps the letter it was filled with.
    TOptionsValues Values() const;

    // ---- colour page: works on its own copy and reports every change ----
    void StartColours(const TFarbschema& colours, int scheme);
    const TFarbschema& Colours() const { return Colours_; }
    int Scheme() const;
    // A colour field or the reset button changed the colours since StartColours.
    bool ColoursChanged() const { return EverChanged_; }
    // Picks a colour for field i (0 background, 1 grid, 2..8 layers, 10 connections).
    void EditColour(size_t entry);
    std::function<void(const TFarbschema&)> ColourChange;   // show these colours on the board
    std::function<TFarbschema(int scheme)> SchemeChange;    // make a scheme current; its colours
    std::function<void(int scheme, const TFarbschema&)> SaveScheme;

    // ---- hotkey page ----
    // Gives the selected row the letter; false (and a message) when another row has it.
    bool AssignHotkey(QChar letter);

    // ---- services of the window ----
    std::function<void(int topic)> HelpRequested;
    std::function<bool(const QString& question)> AskYesNo;
    std::function<void(const QString& text)> Warn;
    // Replace the system dialogs (tests): a colour (invalid when cancelled), a folder (empty when cancelled).
    std::function<QColor(QColor initial)> ColourHook;
    std::function<QString(const QString& title, const QString& text, const QString& start)> FolderHook;

    // ---- controls ----
    QTreeWidget* TV_Tabs = nullptr;
    QLabel* Panel1 = nullptr;
    QStackedWidget* PageControl1 = nullptr;
    QPushButton* Button2 = nullptr; // OK
    QPushButton* Button3 = nullptr; // Cancel
    QComboBox* CB_Einheit = nullptr;
    QComboBox* CB_Bohrung = nullptr;
    QCheckBox* CB_VirtuelleKnoten = nullptr;
    QCheckBox* CB_Fadenkreuz = nullptr;
    QCheckBox* CB_AutoSpiegeln = nullptr;
    QCheckBox* CB_Zoomfenster = nullptr;
    QCheckBox* CB_Hint = nullptr;
    QCheckBox* CB_SchrifthoeheBegrenzen = nullptr;
    QCheckBox* CB_StrgZumFangen = nullptr;
    QCheckBox* CB_HPGLSonderFaktor = nullptr;
    QComboBox* CB_Farben = nullptr;
    QPushButton* B_Default = nullptr;
    std::array<QToolButton*, 12> ColourFields{}; // by scheme entry; 9 and 11 stay empty
    std::array<QLineEdit*, 5> DirEdits{};        // Edit1, Edit2, Edit3, Edit5, Edit4
    QLabel* L_MakroDir = nullptr;
    QPushButton* Button1 = nullptr; // change the macro root
    QPushButton* Button4 = nullptr; // reset it
    QSpinBox* SE_Undo = nullptr;
    QSpinBox* SE_CUWidth = nullptr;
    QSpinBox* SE_DeltaTemp = nullptr;
    QTreeWidget* LB_Hotkeys = nullptr;
    QLabel* L_Hotkey = nullptr;
    QToolButton* SB_Hotkey = nullptr;
    QMenu* POPUP_AZ = nullptr;

private:
    QWidget* BuildBasicPage();
    QWidget* BuildColourPage();
    QWidget* BuildDirPage();
    QWidget* BuildMacroPage();
    QWidget* BuildUndoPage();
    QWidget* BuildImaxPage();
    QWidget* BuildHotkeyPage();
    void ShowColours();
    void SchemeSelected(int index);
    void HotkeyRowSelected();
    void FillHotkeys(const QString& hotkeys);
    QString Folder(const QString& title, const QString& text, const QString& start);

    QString DefaultMacroRoot_;
    QString ColourDir_;
    TFarbschema Colours_;
    int ShownScheme_ = 0;
    bool Changed_ = false;     // since the last scheme was chosen (asked before leaving it)
    bool EverChanged_ = false; // since the dialog opened
    QString FilledHotkeys_;
};

} // namespace corvenna
