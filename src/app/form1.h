#pragma once
// The main window. One class for the whole window, split across files by
// concern: start-up and shutdown (form1.cpp), menus and tool bar
// (form1_menus.cpp), tool panel (form1_toolpanel.cpp), status line and layers
// (form1_statusline.cpp), view commands (form1_view.cpp), board commands
// (form1_board.cpp) and file commands (form1_file.cpp).

#include "app/settings.h"
#include "app/value_lists.h"
#include "edit/tool.h"
#include "edit/tool_values.h"
#include "model/clipboard.h"
#include "model/ini_file.h"
#include "model/project.h"
#include "view/colours.h"
#include "view/plane_cache.h"
#include "view/template_image.h"
#include "view/viewport.h"

#include <QHash>
#include <QMainWindow>
#include <QMessageBox>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QCursor;
class QKeyEvent;
class QButtonGroup;
class QLabel;
class QMenu;
class QMimeData;
class QProgressDialog;
class QPrinter;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QTabBar;
class QTimer;
class QToolButton;
class QTransform;

namespace corvenna {

class TBoardView;
class TLaySpinEdit;
class TLayerButton;
class TOverviewWidget;
class TRuler;
class TSidePanel;
class TInfoDlg;
class TToolDispatcher;
class TWindowToolHost;
struct TPointerInput;
struct TRenderState;
class TEigenschaftenDlg;
class TLinienText_Dlg;
class TVielEckDlg;
class TDRC_Dlg;
class TDRCJob;
struct TDRCResult;
struct TTextValues;
struct TBoardValues;

struct TStartOptions {
    QString ProgramDir;      // the executable's folder: help, title picture, default work folders
    QString SettingsDir;     // where the INI files live; empty: the usual rule
    QStringList Arguments;   // command-line parameters, joined with blanks into one path
    bool ShowSplash = true;
};

enum class TMsgIcon { Information, Question, Warning, Error };

// What the coordinate read-out shows: the pointer relative to the origin, the
// offset of a selection being moved, or the angles of an arc being edited.
enum class TReadoutMode { Normal, Relative, ArcAngles };

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const TStartOptions& options, QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- program-wide state ----
    TProject Project;
    TSettings Settings;
    TSchemeSet Schemes;
    TFarbschema Colours;          // the current colours; drawing reads only these
    int ToolMode = tmStandard; // mirrors Tools().State.ToolMode after every tool change and pointer event
    bool ShowMil = false;
    int GridMarking = 4;
    bool GridVisible = true;
    bool Transparent = false;
    bool PhotoView = false;
    bool PhotoFromBelow = false;
    bool PhotoSilkscreen = true;
    bool PhotoXRay = false;
    int32_t DefaultClearance = 40;
    // Current directories of the file dialogs (the stored ones are in Settings).
    QString CurDirLayout;

    // ---- test hooks ----
    // Replaces the file dialogs: returns the chosen path or an empty string.
    std::function<QString(const QString& title, const QString& dir, const QString& filter, bool save)>
        FileDialogHook;
    // Replaces the message boxes: returns the button pressed.
    std::function<QMessageBox::StandardButton(const QString& caption, const QString& text, TMsgIcon icon,
                                              QMessageBox::StandardButtons buttons)>
        MessageHook;
    // Runs on the autorouter's search thread before each search (tests hold the search there).
    std::function<void()> RouteSearchHook;
    // Replaces the dialogs that edit values (autosave, project info):
    // called with the dialog after it is filled; returns whether it was accepted.
    std::function<bool(QDialog&)> DialogHook;

    // ---- access for tests and benchmarks ----
    QAction* Action(const QString& name) const { return Actions_.value(name); }
    TBoardView* BoardView() const { return BoardView_; }
    QTabBar* TabSet() const { return TabSet_; }
    QLabel* HintLabel() const { return L_Hilfetext_; }
    QString SettingsPath() const;
    QString SettingsDir() const { return SettingsDir_; }
    QString ProgramDir() const { return ProgramDir_; }
    QTimer* AutoSaveTimer() const { return AutoSaveTimer_; }
    QLabel* XPosLabel() const { return L_XPos_; }
    QLabel* YPosLabel() const { return L_YPos_; }
    TRuler* HRuler() const { return HRuler_; }
    TRuler* VRuler() const { return VRuler_; }
    QToolButton* ToolButton(int mode) const;

    // ---- messages ----
    QMessageBox::StandardButton Message(const QString& text, TMsgIcon icon,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        const QString& caption = QString());

    // ---- file commands ----
    void NewProjectCommand();
    void OpenCommand();
    bool SaveCommand();
    bool SaveAsCommand();
    void AppendBoardsCommand();
    void OpenRecentCommand(int index);
    void AutosaveSettingsCommand();
    void AutosaveTimerFired();
    // Opens a layout file: signature check, save question, read. True on success.
    bool OpenLayout(const QString& path, bool append);
    bool WriteLayoutTo(const QString& path);
    // The save question (saving on Yes); false when cancelled or the save failed.
    bool AskSaveQuestion();
    // The save question and clearing of the project; false when cancelled.
    bool ClearProject();
    void UpdateCaption();
    void RefreshHistoryMenu();

    // ---- board commands ----
    void NewBoardCommand();
    void DeleteBoardCommand();
    void CopyBoardCommand();
    void BoardSetupCommand();
    void ProjectInfoCommand();
    void MoveBoardCommand(int how); // 0 far right, 1 one right, 2 far left, 3 one left
    void SwitchBoard(int index);
    void RebuildTabs();

    // ---- undo ----
    void UndoCommand();
    void RedoCommand();

    // ---- view ----
    void SetZoom(double z);
    void ZoomToBoard();
    void ZoomToObjects();
    void ZoomToSelection();
    void PushView();
    void PopView();
    void SetGridPitch(double pitch);
    void SetGridMarking(int n);
    void SetGridVisible(bool on);
    void SetUnitMil(bool mil);
    void SetTransparent(bool on);
    void SetOrigin(int32_t x, int32_t y);
    void RepaintBoard();
    void ShowCursorPosition(TPunkt board, QPoint client);
    // The read-out in another mode: Relative shows (x, y) as an offset,
    // ArcAngles shows x and y as start and end angle in degrees.
    void ShowReadout(TReadoutMode mode, double x, double y);
    // Marks an object's screen area for repainting: its bounds with the
    // clearance and, where the plane shows them, its thermal spokes, grown by
    // 5 pixels. Call it before and after changing an object. The ground
    // plane follows changed objects by itself.
    void InvalidateObject(const TObjekt& o);
    // Previews of the active tool, painted in client pixels over the cached
    // board after every pointer move (the tools set this).
    std::function<void(QPainter&)> ToolPreviews;

    // ---- layers and colours ----
    void SetActiveLayer(int layer);
    void ToggleLayerVisible(int layer, bool deselectAll = false);
    void SetMultilayer(bool on);
    void ApplyColors(const TFarbschema& colours);
    void SelectScheme(int index);
    void RefreshLayerPanel();

    // ---- tools ----
    // SB_*Click: the tool of a button id (a TToolMode or tbRealAnsicht).
    void SelectTool(int buttonId);
    // SelectToolButton: as a click on the button, with the pointer released.
    void SelectToolButton(int buttonId);
    void RefreshCommands();

    // ---- clipboard, groups and tiles (form1_clipboard.cpp) ----
    TClipboard Clipboard;
    void CopyCommand();
    void CutCommand();
    // Enters the paste mode with the clipboard (or another window's copy).
    void PasteCommand();
    void DuplicateCommand();
    void SelectAllCommand();
    void TilesCommand();
    void GroupCommand();
    void UngroupCommand();
    // Enables paste while this window's or another window's clipboard holds objects.
    void RefreshClipboardCommands();
    void BuildClipboardCommands();

    // ---- selection and transformations (form1_transform.cpp) ----
    // Each changes the selected objects as one undo step and does nothing
    // without a selection.
    void RotateCommand();
    void MirrorCommand(bool horizontal);
    void AlignCommand(int tag); // 1 top, 2 bottom, 3 left, 4 right, 5 and 6 centres
    void SnapToGridCommand();
    void OtherSideCommand();
    void SetOnLayerCommand(int layer);
    void DeleteOutsideCommand();
    void NameCommand();
    // Selects exactly the objects of the name the board popup offered.
    void SelectByNameCommand();
    // The angle of the rotate command: a fixed angle, or 0 for the user angle dialog.
    void ChooseRotationAngle(int tag);
    class TWertEingabeDlg& ValueDialog();

    // ---- repainting what an edit touched (form1_repaint.cpp) ----
    // Every selected object (or every object) marked for repainting.
    void InvalidateSelected();
    // A board rectangle (internal units) marked for repainting, grown by the
    // usual 5 pixels.
    void InvalidateBoardRect(const TRect& r);
    // Undo (true) or redo that repaints only what the step changes, or the
    // whole view when that is cheaper.
    void StepHistory(bool undo);

    // ---- tools: pointer state machine, selection, command states ----
    TToolDispatcher& Tools();
    const TInteraction& Interaction() const;
    TRenderState BoardRenderState() const;
    // After every change of the selection: enables the commands that depend
    // on it, then runs the hooks (properties panel, value boxes, clipboard).
    void UpdateCommandStates();
    std::vector<std::function<void()>> CommandStateHooks;
    // Double-click on a text: edits it; true when it was edited.
    std::function<bool(int index)> EditTextHook;
    // The solder-mask view on or off with the tool.
    std::function<void(bool on)> SolderMaskViewHook;
    // Replaces the keyboard state read at the moment of use (tests).
    std::function<Qt::KeyboardModifiers()> KeyboardModifiersHook;
    void DeleteCommand();
    // Only the look of an object changed (selection): repaint its area.
    void RepaintObject(const TObjekt& o);
    void ShowBoardPopup(QPoint client);
    void ShowNodePopup(QPoint client, int object, int node);
    void ShowToolHelp(THelpId id);
    void SetBoardCursor(TCursorShape s);
    TCursorShape BoardCursor() const { return CursorShape_; }
    void ShowNameTip(QPoint client, const std::string& name);
    QLabel* NameTip() const { return NameTip_; }
    void GrabBoardPointer(bool on);
    void AutoScroll(QPoint client);
    void ZoomCentred(double zoom, int cx, int cy);
    void RefreshBoardPointer();
    void SetOriginAtPoint(TPunkt p);
    // ---- tool values, value boxes and the properties panel ----
    TToolValues Tool;        // current values for new objects (pad shape and via flag too)
    TToolValues Remembered;  // what the boxes return to when nothing is selected
    // The boxes take the values the selection shares (after a Standard press);
    // with Ctrl held they are also remembered.
    void TakeSelectionValues(bool ctrlHeld);
    // Writes one current value into the selected objects.
    void ApplyToolValue(TToolCategory c);
    // Highlights the boxes that act on the selection; with none, the boxes return to the remembered values.
    void RefreshValueBoxes();
    void RefreshProperties();
    // Everything that follows a change of the selection: value boxes and panel.
    void SelectionChanged();
    TEigenschaftenDlg* Eigenschaften() const { return Eigenschaften_; }

    // ---- drawing and placing (form1_place.cpp) ----
    void ChoosePadShape(int shape);
    // The through-plated flag for new pads and the selected ones (F12).
    void ToggleVia();
    void RefreshPadShapePictures();

    // ---- node editing and measuring (form1_nodes.cpp) ----
    void BuildNodeEditing();
    // The measuring read-out box beside the pointer (values: dX, dY, distance, angle).
    void ShowMeasureReadout(QPoint topLeft, const std::array<QString, 4>& values);
    void HideMeasureReadout();
    QWidget* MeasureReadout() const;

    // ---- system-font texts of old layouts (form1_legacy_text.cpp) ----
    void BuildLegacyTextEditing();
    // Double-click on such a text: its dialog; true when it was changed.
    bool EditLegacyText(int index);
    class TTXT_Dlg* TxtDlg() const;

    // ---- macro library (form1_macro.cpp) ----
    class TMakroPanel* MakroPanel() const { return MakroPanel_; }
    // Fills the tree from the macro root and chooses the folder stored last.
    void FillMacroLibrary();
    void SaveMacroCommand();
    void DeleteMacroCommand();
    // A drag over the board view (client pixels): true when the macro may be
    // dropped; the outline of the macro follows the pointer.
    bool MacroDragOver(const QMimeData* data, QPoint client);
    void MacroDragLeave();
    // Places the macro where it is dropped; true when it was placed.
    bool MacroDrop(const QMimeData* data, QPoint client);
    // Places a macro's objects at a board view point as one undo step; true when placed.
    bool PlaceMacroObjects(ObjektList& macro, QPoint client);

    // ---- printing and image export (form1_print.cpp, form1_image.cpp) ----
    void PrintCommand();
    void PrinterSetupCommand();
    // The export of the current board as an image file (dialog, file choice, writing).
    void ExportImageCommand(int format);
    class TPrint_Dlg* PrintDlg() const { return PrintDlg_; }
    QPrinter* Printer() const { return Printer_.get(); }
    // Run after a layout file has been opened.
    std::vector<std::function<void()>> LayoutOpenedHooks;

    // ---- photo view (form1_photo.cpp) ----
    class TRealAnsichtDlg* RealAnsichtDlg() const { return RealAnsichtDlg_; }

    // ---- template image (form1_vorlage.cpp) ----
    void TemplateCommand();
    class TVorlageDlg* VorlageDlg() const { return VorlageDlg_; }
    // The template of side 1 or 2 of the current board as the screen shows
    // it; printing draws it with DrawTemplate.
    TTemplateImage TemplateImage(int side) const;
    // Replaces the colour dialog (tests): returns the chosen colour or an invalid one.
    std::function<QColor(QColor)> ColourDialogHook;

    // ---- manufacturing output (form1_export.cpp) ----
    void BuildExportCommands();
    void GerberCommand();
    void DrillCommand();
    void DrillListCommand();
    void ResetSolderMaskCommand();
    void IsolationCommand();
    void ContourCommand();
    // Removes the isolation outlines from the board and hides their button.
    void DeleteOutlines();
    // The outlines of the last isolation run (board units) and the board they belong to.
    std::vector<std::vector<QPoint>> Umrisse;
    const void* UmrisseBoard = nullptr;
    // Current directories of the Gerber/drill and the HPGL save dialogs.
    QString CurDirGerber;
    QString CurDirPLT;
    // Called with a progress window once it is shown, before its work starts (tests).
    std::function<void(QDialog&)> ProgressHook;
    // How long an export runs beside the window's thread before its busy
    // window shows (0: the window always shows, so tests can cancel).
    int BusyWindowDelayMs = 250;
    // Painted over the board, after the objects, in client pixels (outlines of a run).
    std::vector<std::function<void(QPainter&, const QTransform& boardToClient)>> BoardOverlays;
    // The offer to convert the system-font texts of old files; with undoable
    // the current board's state is recorded first.
    void OfferFontTextConversion(int count, bool undoable);
    // ---- rubberbands, autorouter, ground plane (form1_route.cpp, form1_plane.cpp) ----
    void ClearConnectionsCommand();
    class TAutoRouter* AutoRouterWindow() const;
    // A route is being searched (the window takes no input but cancel meanwhile).
    bool Routing() const;
    void CancelRoute();
    // Waits for the search under way and lays its result on the board.
    void FinishRoute();

    // ---- help (form1_help.cpp) ----
    // Shows the help page of a topic (0: the contents) in the help window;
    // does nothing when the help pages are not installed.
    void HelpRequest(int topic);
    void ShowInfoDialog();
    class THelpWindow* HelpWindow() const { return HelpWindow_; }

    // ---- desktop integration (form1_desktop.cpp) ----
    // A file from the command line: a layout opens, a macro shows in the library.
    void OpenFromDesktop(const QString& path);
    // A macro file dropped on the board view is placed there; true when placed.
    bool PlaceMacroFile(const QString& path, QPoint client);

    // ---- design rule check, connection test and solder-mask tools (form1_drc.cpp) ----
    TDRC_Dlg* DRCPanel() const { return Drc_; }
    // A check of the whole board, or of the part of it the view shows.
    void DRCCommand(bool visibleWindow);
    void CancelDRC();
    bool DRCRunning() const;
    void ZoomToViolation(int row);
    // The connection test's net search beside the window's thread: the marks
    // come when it ends; another click, another tool or an edit drops it.
    bool StartNetSearch(int picked);
    void CancelNetSearch();
    bool NetSearchRunning() const;

    // ---- component wizard (form1_wizard.cpp) ----
    void BauteilAssistent1Click();
    class TBTWizardDlg* BTWizardDlg() const { return BTWizardDlg_; }

    // ---- value lists and settings dialog (form1_value_lists.cpp, form1_options.cpp) ----
    TValueLists ValueLists;
    // An entry's click: the value becomes current and goes to the selection (one undo step).
    void ChooseListValue(TValueList k, int value);
    void AddListValue(TValueList k);
    void RemoveListValue(TValueList k);
    // Check marks, separator and the enabled add/remove items of a list's menu.
    void RefreshValueListMenu(TValueList k);
    QMenu* ValueListMenu(TValueList k) const;
    // Opens the settings dialog on a page (0 basic settings .. 6 hotkeys).
    void ShowOptions(int page);
    class TOptionsDlg* OptionsDlg() const { return OptionsDlg_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // start-up pieces
    void FormCreate();
    void FormShow();
    void FormClose();
    void SplashTimerTimer();
    void ReadSettingsFile();
    void ApplyStartSettings();
    void BuildDesktopIntegration();
    void BuildHelp();
    class THelpWindow* HelpWindow_ = nullptr;

    // building the window
    void BuildMenus();
    void BuildPopups();
    void BuildToolBar();
    void BuildToolPanel();
    QWidget* BuildBoardArea();
    QWidget* BuildStatusLine();
    QAction* Act(const QString& name, const QString& text, std::function<void()> handler, bool enabled = true);
    QAction* Later(const QString& name, const QString& text);
    void LayoutStatusLine();

    // view helpers
    void PaintBoardInto(QPainter& p, const QRect& client);
    void PaintPreviews(QPainter& p);
    void BoardMouseDown(QMouseEvent* e);
    void BoardMouseMove(QMouseEvent* e);
    void BoardMouseUp(QMouseEvent* e);
    void BoardPointerLeft();
    void ViewChanged();
    void RefreshRulers();
    void RefreshOverview();
    void PlaceOriginMarker();
    void RefreshGridCaption();
    void RefreshGridMenu();
    void FitRect(const TRect& r);
    bool OriginMarkerEvent(QEvent* e);
    void SetCrossHair(bool shown, QPoint at);
    bool ToolShowsCrossHair() const;

    // board-state hooks of the project
    void PullViewIntoProject();
    void PushProjectIntoView();

    // tool values and properties
    void ConnectValueBoxes();
    void ValueBoxChanged(TLaySpinEdit* box, TToolCategory c);
    void ShowToolValues(bool evenWhileTyping = false);
    void ReadToolValuesFromBoxes();
    void ToolValuesFollowUnit();
    void BuildPropertiesPanel();
    void ApplyBoardValues(const TBoardValues& b);
    void FlashPropertiesPanel(int step);
    void RestorePadDrills();
    bool FillingBoxes_ = false;
    float OuterPeriodDrill_ = -1;  // the drill when typing in the outer box began
    size_t OuterPeriodUndo_ = 0;   // the undo depth right after that edit's snapshot

    // macro library
    void BuildMacroPanel();
    void StoreMacroLibrary();
    // The drop offset the macro follows while dragged over the board.
    TPunkt MacroDropOffset(QPoint client) const;
    class TMakroPanel* MakroPanel_ = nullptr;
    bool MacroDragShown_ = false;
    TPunkt MacroDragAt_{};
    std::function<void(QPainter&)> PreviewsBeforeDrag_;

    // drawing and placing
    void BuildPlacing();
    void ConnectKeepOutToggle();
    bool AskText(TTextValues& v, bool choosing);
    // Edits a text object with the text dialog (double-click); true when changed.
    bool EditText(int index);
    TLinienText_Dlg* TextDlg_ = nullptr;
    TVielEckDlg* FormDlg_ = nullptr;
    TEigenschaftenDlg* Eigenschaften_ = nullptr;

    QString ChooseFile(const QString& title, const QString& dir, const QString& filter, bool save);
    bool RunDialog(QDialog& dlg);

    QString ProgramDir_;
    QString SettingsDir_;
    QString SpracheDir_;
    QStringList Arguments_;
    bool ShowSplash_ = true;
    std::unique_ptr<TIniFile> Ini_;
    bool FirstShow_ = true;
    bool Closing_ = false;
    bool Loading_ = false;
    bool SaveSucceeded_ = false;
    QHash<QString, QAction*> Actions_;

    // regions
    QWidget* PageScroller1_ = nullptr; // holds the tool bar
    TBoardView* BoardView_ = nullptr;
    TRuler* HRuler_ = nullptr;
    TRuler* VRuler_ = nullptr;
    QToolButton* SB_Einheit_ = nullptr;
    QWidget* K0_Image_ = nullptr;
    QTabBar* TabSet_ = nullptr;
    QPushButton* B_UmrisseEntfernen_ = nullptr;
    TOverviewWidget* Overview_ = nullptr;
    QScrollArea* ToolScroll_ = nullptr;
    QButtonGroup* ToolGroup_ = nullptr;
    QToolButton* SB_Raster_ = nullptr;
    TLaySpinEdit* SE_Breite_ = nullptr;
    TLaySpinEdit* SE_Aussen_ = nullptr;
    TLaySpinEdit* SE_Innen_ = nullptr;
    TLaySpinEdit* SE_SMDPad_X_ = nullptr;
    TLaySpinEdit* SE_SMDPad_Y_ = nullptr;
    TLaySpinEdit* SE_FreistanzOffset_ = nullptr;
    QSplitter* Splitter1_ = nullptr;
    TSidePanel* P_Eigenschaften_ = nullptr;
    TSidePanel* P_DRC_ = nullptr;
    TSidePanel* P_Makro_ = nullptr;

    // status line
    QWidget* Statuszeile_ = nullptr;
    QWidget* P_Koordinaten_ = nullptr;
    QLabel* L_X_ = nullptr;
    QLabel* L_Y_ = nullptr;
    QLabel* L_XPos_ = nullptr;
    QLabel* L_YPos_ = nullptr;
    QWidget* P_Layer_ = nullptr;
    QWidget* P_LayerBK_ = nullptr;
    std::array<TLayerButton*, 8> LayerButtons_{};
    std::array<QRadioButton*, 8> LayerRadios_{};
    QWidget* P_Masse_ = nullptr;
    QToolButton* SB_AutoMasse_ = nullptr;
    QToolButton* SB_Sperrflaeche_ = nullptr;
    QWidget* P_Vorlage_ = nullptr;
    QWidget* P_Hint_ = nullptr;
    QLabel* L_Hilfetext_ = nullptr;

    // popups
    QMenu* PopupMenu_ = nullptr;
    QMenu* KnotenPopup_ = nullptr;
    QMenu* PlatinenPopup_ = nullptr;
    QMenu* ZoomPopup_ = nullptr;
    QMenu* RasterPopup_ = nullptr;
    QActionGroup* GridGroup_ = nullptr;
    QActionGroup* MarkingGroup_ = nullptr;
    QMenu* DateiMenu_ = nullptr;
    QMenu* OptionenMenu_ = nullptr;
    QMenu* LayerMenu_ = nullptr;
    QPoint PopupPoint_;

    // timers
    QTimer* AutoSaveTimer_ = nullptr;
    QTimer* SplashTimer_ = nullptr;
    QTimer* SetStandardTimer_ = nullptr;
    TInfoDlg* Splash_ = nullptr;

    // origin dragging
    bool OriginDrag_ = false;
    QPoint OriginCandidate_;
    QPoint OriginDragAt_;
    bool CrossHair_ = false;
    QPoint CrossHairAt_;
    QPoint MousePos_{-1, -1};

    // manufacturing output
    // The save dialog of an export: starts with name in dir (when dir
    // exists), adds the extension when none is typed and asks before an
    // existing file is replaced. Empty when cancelled.
    QString ChooseExportFile(const QString& title, const QString& dir, const QString& name, const QString& filter,
                             const QString& extension);
    // Writes a finished export in one piece; on failure says why (caption)
    // and returns false, leaving any old file as it was.
    bool WriteExportFile(const QString& path, const std::string& bytes, const QString& caption,
                         const QString& failure = QString());
    void BuildIsolationCommands();
    // Runs work on a worker thread; the window keeps painting, takes no
    // input, and shows a progress window with a cancel button once the work
    // takes longer than a moment. False when cancelled (work then sees
    // cancel set and should stop).
    bool RunOffThread(const QString& title, const std::function<void(const std::atomic<bool>& cancel)>& work);
    class TGerberDlg* GerberDlg_ = nullptr;
    class TLochDlg* LochDlg_ = nullptr;
    class TUmrissDlg* UmrissDlg_ = nullptr;
    class TKonturFraesenDlg* KonturDlg_ = nullptr;

    // clipboard and repainting
    TPlaneCache Plane_;
    // Draws the kept ground-plane picture into area; what it leaves stale
    // for later is repainted slice by slice from the event loop.
    void PaintPlane(QPainter& p, const QRect& area, const TRenderState& st, const QTransform& t);
    bool PlaneSliceDue_ = false;
    class TKachel2Dlg* Kachel2Dlg_ = nullptr;
    int64_t ClipboardStamp_ = 0; // when Clipboard was filled here (ms since the epoch)
    int64_t SystemStamp_ = -1;   // the stamp of the objects on the system clipboard, -1 for none
    bool TakeSystemClipboard();
    void PutOnSystemClipboard();
    void AfterEdit();
    // rubberbands, autorouter, ground plane
    friend class TRouteSession;
    void BuildRouting();
    void BuildPlaneControls();
    void RouteUnitChanged(bool mil);
    class TRouteSession* Route_ = nullptr;
    // selection and transformations
    void BuildTransformCommands();
    // Snapshot, invalidation before and after, the change, command refresh;
    // false (and nothing done) without a selection.
    bool ChangeSelection(const std::function<void(ObjektList&)>& change);
    void RefreshAngleMenu();
    void RefreshPopupName();
    void RefreshTransformCommands();
    class TWertEingabeDlg* WertEingabeDlg_ = nullptr;
    std::string PopupName_; // the name the select-by-name item of the popup offers

    // photo view
    void BuildPhotoView();
    // A tool button was chosen: the photo view's window follows.
    void PhotoToolSelected(int buttonId);
    // The window's side, silkscreen and see-through choices take effect;
    // showingOrHiding while the window appears or goes away.
    void PhotoChange(bool showingOrHiding);
    class TRealAnsichtDlg* RealAnsichtDlg_ = nullptr;

    // template image
    void BuildTemplateCommands();
    // Loads side 0 or 1 from a file; tell: chosen in the dialog (message on
    // failure, shown, resolution and folder taken over).
    bool LoadTemplate(int side, const QString& path, bool tell);
    void ReloadTemplates();
    void PaintTemplate(class TBoardRenderer& r);
    void RefreshTemplateButtons();
    class TVorlageDlg* VorlageDlg_ = nullptr;
    std::array<QImage, 2> TemplateImages_;
    bool TemplateHidden_ = false; // SB_HideVorlage held
    bool TemplateOnly_ = false;   // SB_NurVorlage held

    // tools
    void BuildTools();
    void ShowToolButton(int buttonId);
    TPointerInput PointerInput(QMouseEvent* e) const;
    static TKeyEvent KeyOf(QKeyEvent* e);
    QCursor CursorFor(TCursorShape s);
    // design rule check (form1_drc.cpp)
    void BuildDRC();
    void DRCFinished(TDRCResult r);
    void PaintViolations(QPainter& p);
    void SaveDRCSettings();
    bool SolderMaskView() const;
    TDRC_Dlg* Drc_ = nullptr;
    TDRCJob* DrcJob_ = nullptr;
    QProgressDialog* DrcProgress_ = nullptr;
    QTimer* DrcPoll_ = nullptr;
    class TSlicedCopy* DrcCopy_ = nullptr;
    class TNetJob* NetJob_ = nullptr;
    void NetSearchFinished(const std::vector<int>& marked);
    std::unique_ptr<TWindowToolHost> ToolHost_;
    std::unique_ptr<TToolDispatcher> Tools_;
    std::array<std::unique_ptr<QCursor>, 7> Cursors_;
    TCursorShape CursorShape_ = TCursorShape::Arrow;
    bool CursorSet_ = false;
    QLabel* NameTip_ = nullptr;
    bool PointerGrabbed_ = false;
    bool NodeMenuRemovable_ = false;
    class TMeasureReadoutBox* MeasureBox_ = nullptr;
    class TTXT_Dlg* TxtDlg_ = nullptr;
    bool NodeMenuSplittable_ = false;

    // printing and image export
    void BuildPrinting();
    void BuildImageExport();
    std::unique_ptr<QPrinter> Printer_;
    class TPrint_Dlg* PrintDlg_ = nullptr;
    int ExportDpi_ = 300;

    // value lists and settings dialog
    void BuildValueLists();
    void ReadValueLists();
    void WriteValueLists();
    // Writes one list into the settings file at once.
    void StoreValueList(TValueList k);
    void RebuildValueListMenu(TValueList k);
    void RefreshValueListCaptions();
    // The listed value the menu marks as current, or -1.
    int CheckedListValue(TValueList k) const;
    void BuildOptions();
    class TOptionsDlg* OptionsDlg_ = nullptr;

    // component wizard
    void BuildWizardCommands();
    void GenerateWizardPads(QPainter& p, QSize size);
    class TBTWizardDlg* BTWizardDlg_ = nullptr;
};

} // namespace corvenna
