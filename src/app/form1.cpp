// Start-up and shutdown of the main window, the settings file, the hint line
// and help requests.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/dialogs_dlg.h"
#include "app/lay_spin_edit_widget.h"
#include "app/language.h"
#include "app/overview_widget.h"
#include "app/ruler_widget.h"
#include "app/side_panel.h"
#include "app/texts.h"
#include "app/tool_host.h"
#include "app/ui_text.h"
#include "edit/tool_dispatcher.h"

#include <QPrinter>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvenna {

TForm1::TForm1(const TStartOptions& options, QWidget* parent) : QMainWindow(parent)
{
    // Without a given folder, the program folder is the executable's folder and the settings
    // folder is chosen by SettingsFolder from it and the INI file name.
    ProgramDir_ = options.ProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : options.ProgramDir;
    SettingsDir_ = options.SettingsDir.isEmpty() ? SettingsFolder(ProgramDir_, QStringLiteral("CORVENNA50.INI"))
                                                 : options.SettingsDir;
    // The language file follows the same rule on its own: it may sit beside
    // the program even where the settings cannot be written.
    SpracheDir_ = options.SettingsDir.isEmpty() ? SettingsFolder(ProgramDir_, QStringLiteral("SPRACHE.INI"))
                                                : options.SettingsDir;
    Arguments_ = options.Arguments;
    ShowSplash_ = options.ShowSplash;
    FormCreate();
}

TForm1::~TForm1()
{
    // The project goes before the widgets its hooks talk to.
    Project.BeforeSaveBoardState = nullptr;
    Project.AfterLoadBoardState = nullptr;
    Project.CommandsChanged = nullptr;
    Project.BoardSwitched = nullptr;
    // The application-wide filter installed at the end of FormCreate is removed so no event
    // reaches a window being destroyed.
    qApp->removeEventFilter(this);
}

QString TForm1::SettingsPath() const { return QDir(SettingsDir_).filePath(QStringLiteral("CORVENNA50.INI")); }

void TForm1::FormCreate()
{
    // 1. The language, before any text is set.
    SetSprache(ReadSprache(SpracheDir_));
    InstallQtTranslations(Sprache());
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/corvenna.svg")));

    // 2. The regions of the window, with the texts of the language.
    BoardView_ = new TBoardView;
    BuildMenus();
    BuildPopups();
    BuildToolBar();
    BuildToolPanel();
    QWidget* area = BuildBoardArea();
    BuildTools();
    BuildClipboardCommands();
    BuildExportCommands();
    BuildTransformCommands();
    BuildValueLists();

    P_Eigenschaften_ = new TSidePanel(QStringLiteral("P_Eigenschaften"), Tr(tx::Panel7));
    P_DRC_ = new TSidePanel(QStringLiteral("P_DRC"), Tr(tx::PanelDRC));
    P_Makro_ = new TSidePanel(QStringLiteral("P_Makro"), Tr(tx::Panel6));
    P_Makro_->setMinimumWidth(120);
    BuildPropertiesPanel();
    BuildPlacing();
    BuildNodeEditing();
    BuildLegacyTextEditing();
    BuildMacroPanel();
    BuildRouting();
    BuildWizardCommands();
    BuildPhotoView();
    // The board area takes all spare width beside the properties and check panels; the splitter
    // adds the macro panel, and only the left side stretches when the window grows.
    auto* left = new QWidget;
    auto* leftRow = new QHBoxLayout(left);
    leftRow->setContentsMargins(0, 0, 0, 0);
    leftRow->setSpacing(0);
    leftRow->addWidget(area, 1);
    leftRow->addWidget(P_Eigenschaften_);
    leftRow->addWidget(P_DRC_);
    Splitter1_ = new QSplitter(Qt::Horizontal);
    Splitter1_->setObjectName(QStringLiteral("Splitter1"));
    // Neither side can be dragged down to zero width.
    Splitter1_->setChildrenCollapsible(false);
    Splitter1_->addWidget(left);
    Splitter1_->addWidget(P_Makro_);
    Splitter1_->setStretchFactor(0, 1);
    // Each panel gets its own lambda holding its pointer: hiding it is followed by
    // RefreshCommands.
    for (TSidePanel* panel : {P_Eigenschaften_, P_DRC_, P_Makro_})
        panel->HideRequested = [this, panel] {
            panel->hide();
            RefreshCommands();
        };

    // Tool bar on top, then the tool panel beside the splitter taking all spare height, then the
    // status line.
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PageScroller1_);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(ToolScroll_);
    row->addWidget(Splitter1_, 1);
    column->addLayout(row, 1);
    column->addWidget(BuildStatusLine());
    ConnectKeepOutToggle();
    BuildPlaneControls();
    // template image: binds the status-bar buttons built above
    BuildTemplateCommands();
    setCentralWidget(central);

    // 4. The splash screen.
    if (ShowSplash_) {
        Splash_ = new TInfoDlg(ProgramDir_, true, this);
        Splash_->show();
    }

    // 5. Caption.
    UpdateCaption();

    // 6. Colour schemes: the default first; the setting picks one below.
    Schemes = LoadSchemes(SettingsDir_);
    // Index 0 is read without a check, so LoadSchemes has to yield at least one scheme;
    // ApplyStartSettings later selects the stored one.
    Colours = Schemes.Schemes[0];

    BuildDesktopIntegration();
    BuildHelp();

    // Timers.
    AutoSaveTimer_ = new QTimer(this);
    AutoSaveTimer_->setObjectName(QStringLiteral("AutoSaveTimer"));
    // 300 000 ms is five minutes; ApplyStartSettings replaces the interval and decides whether the
    // timer runs.
    AutoSaveTimer_->setInterval(300000);
    connect(AutoSaveTimer_, &QTimer::timeout, this, [this] { AutosaveTimerFired(); });
    SplashTimer_ = new QTimer(this);
    SplashTimer_->setObjectName(QStringLiteral("SplashTimer"));
    SplashTimer_->setSingleShot(true);
    // Started at the end of FormCreate, so SplashTimerTimer runs once, 100 ms after the event loop
    // is running.
    SplashTimer_->setInterval(100);
    connect(SplashTimer_, &QTimer::timeout, this, [this] { SplashTimerTimer(); });
    SetStandardTimer_ = new QTimer(this);
    SetStandardTimer_->setObjectName(QStringLiteral("SetStandardTimer"));
    SetStandardTimer_->setSingleShot(true);
    SetStandardTimer_->setInterval(200);
    // Each time it is started, the standard tool is chosen 200 ms later.
    connect(SetStandardTimer_, &QTimer::timeout, this, [this] { SelectTool(tmStandard); });

    // 7. The project with one board.
    Project.UndoDepth = 49;
    // No board is current until NewBoard adds the first one.
    Project.CurrentBoard = -1;
    // The project calls these hooks around board changes: the view's state goes into the project
    // before a board state is saved and comes back after one is loaded.
    Project.BeforeSaveBoardState = [this](TProject&) { PullViewIntoProject(); };
    Project.AfterLoadBoardState = [this](TProject&) { PushProjectIntoView(); };
    Project.CommandsChanged = [this](TProject&) { UpdateCommandStates(); };
    Project.BoardSwitched = [this](TProject&) {
        RefreshOverview();
        RefreshRulers();
        BoardView_->InvalidateAll();
    };
    Project.NewBoard(FromUi(Tr(tx::BoardN).arg(1)));
    RebuildTabs();

    // 13. The settings file.
    ReadSettingsFile();
    ApplyStartSettings();
    // The check panel reads its rules from the settings.
    BuildDRC();
    // printing and image export: their dialogs read their own settings
    BuildPrinting();
    BuildImageExport();
    BuildOptions();

    // 14. Current directories and the ground-plane defaults.
    CurDirLayout = Settings.DirLayout;
    CurDirGerber = Settings.DirGerber;
    CurDirPLT = Settings.DirPLT;
    DefaultClearance = 40;
    SE_FreistanzOffset_->SetValueMm(0.4);

    // 17.
    qApp->installEventFilter(this);
    // The untouched start board must not trigger the save question.
    Project.Modified = false;
    RefreshCommands();
    RefreshLayerPanel();
    L_Hilfetext_->clear();
    SplashTimer_->start();
}

void TForm1::ReadSettingsFile()
{
    // Ini_ stays open for the window's lifetime; FormClose writes back through it.
    Ini_ = std::make_unique<TIniFile>(SettingsPath());
    ReadSettings(*Ini_, ProgramDir_, Settings);
    ReadValueLists();
}

void TForm1::ApplyStartSettings()
{
    if (Settings.WindowMax) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        move(Settings.WindowX, Settings.WindowY);
        // A stored size below 200 x 150 is raised to it: a width of 0 becomes 200.
        resize(std::max(200, Settings.WindowW), std::max(150, Settings.WindowH));
    }
    Project.UndoDepth = Settings.Undo;
    AutoSaveTimer_->setInterval(Settings.AutoSaveTime);
    if (Settings.AutoSave)
        AutoSaveTimer_->start();
    else
        AutoSaveTimer_->stop();
    SelectScheme(Settings.Farbschema);
    Overview_->setVisible(Settings.PlatinenZoom);
    Transparent = Settings.Transparent;
    {
        QAction* t = Action(QStringLiteral("TB_Transparent"));
        // Signals are blocked while the check mark is set, so nothing connected to the action
        // runs; the earlier blocking state is then restored.
        const bool b = t->blockSignals(true);
        t->setChecked(Transparent);
        t->blockSignals(b);
    }
    SetGridMarking(Settings.RasterMarkierung);
    SetGridVisible(Settings.RasterSichtbar);
    // The settings hold these sizes in hundredths of a millimetre: Track 150 shows as 1.5 mm.
    SE_Breite_->SetValueMm(Settings.Track / 100.0);
    SE_Aussen_->SetValueMm(Settings.Circle1 / 100.0);
    SE_Innen_->SetValueMm(Settings.Circle2 / 100.0);
    SE_SMDPad_X_->SetValueMm(Settings.SMDX / 100.0);
    SE_SMDPad_Y_->SetValueMm(Settings.SMDY / 100.0);
    ReadToolValuesFromBoxes();
    // The values just read from the boxes become the ones the boxes return to when nothing is
    // selected.
    Remembered = Tool;
    if (Settings.MIL)
        SetUnitMil(true);
    RefreshHistoryMenu();
}

void TForm1::SplashTimerTimer()
{
    SplashTimer_->stop();
    if (Settings.Makro && P_Makro_->HasContent()) {
        P_Makro_->show();
        const int total = Splitter1_->width();
        // The macro panel gets its stored width: a 1000-pixel splitter and width 250 give sizes
        // 750 and 250; max keeps the left side from going negative when the stored width is
        // larger.
        Splitter1_->setSizes({std::max(0, total - Settings.MakroBreite), Settings.MakroBreite});
    }
    if (Settings.DRC && P_DRC_->HasContent())
        P_DRC_->show();
    if (Settings.Eigenschaften && P_Eigenschaften_->HasContent())
        P_Eigenschaften_->show();
    FillMacroLibrary();
    RefreshOverview();
    if (Splash_)
        QTimer::singleShot(500, this, [this] {
            if (Splash_) {
                Splash_->close();
                Splash_->deleteLater();
                Splash_ = nullptr;
            }
        });
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // FirstShow_ limits FormShow to the first show, not later ones after hiding or minimising.
    if (FirstShow_) {
        FirstShow_ = false;
        FormShow();
    }
}

void TForm1::FormShow()
{
    BoardView_->SyncScrollBars();
    SetZoom(0.1);
    // The parameters form one path: a path with blanks may come in pieces.
    const QString path = Arguments_.join(QLatin1Char(' '));
    if (!path.isEmpty() && QFileInfo(path).isFile())
        OpenFromDesktop(path);
    BoardView_->setFocus();
    // Without a window manager nobody acts on the maximised state: the window
    // stays at its first size. Fill the screen then, once a manager would
    // have answered.
    if (isMaximized())
        QTimer::singleShot(300, this, [this] {
            const QScreen* s = screen();
            if (!isMaximized() || !s)
                return;
            const QRect avail = s->availableGeometry();
            // With 1920 x 1040 available, a frame narrower than 1728 or lower than 936 counts as
            // not maximised and gets the whole available area.
            if (frameGeometry().width() < avail.width() * 9 / 10 || frameGeometry().height() < avail.height() * 9 / 10)
            {
                setGeometry(avail);
                setWindowState(windowState() | Qt::WindowMaximized);
            }
        });
}

void TForm1::closeEvent(QCloseEvent* e)
{
    // Once FormClose has run, a further close event is accepted without asking again or storing
    // the settings twice.
    if (Closing_) {
        e->accept();
        return;
    }
    // Closing is allowed only when the project could be cleared (save question).
    if (!ClearProject()) {
        e->ignore();
        return;
    }
    Closing_ = true;
    FormClose();
    e->accept();
}

void TForm1::FormClose()
{
    // No repainting while the window is being torn down.
    BoardView_->PaintSuspended = true;
    TSettings& s = Settings;
    // The timer's state is read before it is stopped, or autosave would always be stored as off.
    s.AutoSave = AutoSaveTimer_->isActive();
    AutoSaveTimer_->stop();
    s.WindowMax = isMaximized();
    // A maximised window stores its restore geometry, so the next start without maximising gets a
    // sensible size.
    const QRect g = isMaximized() ? normalGeometry() : QRect(pos(), size());
    s.WindowX = g.x();
    s.WindowY = g.y();
    s.WindowW = g.width();
    s.WindowH = g.height();
    // A panel without content cannot be shown, and before the start-up timer has
    // run no panel has been shown yet: either way its stored state stays as it was.
    const bool panelsPlaced = !SplashTimer_->isActive();
    if (panelsPlaced && P_Makro_->HasContent()) {
        s.Makro = !P_Makro_->isHidden();
        if (s.Makro)
            s.MakroBreite = P_Makro_->width();
    }
    if (panelsPlaced && P_DRC_->HasContent())
        s.DRC = !P_DRC_->isHidden();
    StoreMacroLibrary();
    if (P_Eigenschaften_->HasContent())
        s.Eigenschaften = !P_Eigenschaften_->isHidden();
    s.AutoSaveTime = AutoSaveTimer_->interval();
    s.RasterMarkierung = GridMarking;
    s.RasterSichtbar = GridVisible;
    s.PlatinenZoom = !Overview_->isHidden();
    s.Undo = Project.UndoDepth;
    s.MIL = ShowMil;
    s.Transparent = Transparent;
    // The tool values, not what a selected object shows in the boxes.
    s.Track = Remembered.TrackWidth;
    // Both pad values are doubled and rounded before storing: 37.5 becomes 75.
    s.Circle1 = Round(Remembered.PadOuter * 2.0);
    s.Circle2 = Round(Remembered.PadDrill * 2.0);
    s.SMDX = Remembered.SmdWidth;
    s.SMDY = Remembered.SmdHeight;
    WriteSettings(*Ini_, s);
    WriteValueLists();
    SaveDRCSettings();
    // The sync follows all three writers of the settings file.
    Ini_->sync();
}

bool TForm1::event(QEvent* e)
{
    // Hints of hovered actions and widgets are consumed here, so they show in the hint line and
    // not in a status bar.
    if (e->type() == QEvent::StatusTip) {
        // The help part of a hint goes to the hint line.
        if (L_Hilfetext_)
            L_Hilfetext_->setText(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    // With short help switched off, tooltips are swallowed for the whole application.
    if (e->type() == QEvent::ToolTip && !Settings.Kurzhilfe)
        return true;
    // Every event of the origin marker goes to OriginMarkerEvent, whose answer decides whether it
    // is consumed.
    if (watched == K0_Image_)
        return OriginMarkerEvent(e);
    return QMainWindow::eventFilter(watched, e);
}

QMessageBox::StandardButton TForm1::Message(const QString& text, TMsgIcon icon, QMessageBox::StandardButtons buttons,
                                            const QString& caption)
{
    QString t = text;
    // Carriage returns become line feeds, so texts built with '\r' still break lines.
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString cap = caption.isEmpty() ? Tr(tx::MsgCaption) : caption;
    // The hook takes over completely: no box is shown and its answer is returned.
    if (MessageHook)
        return MessageHook(cap, t, icon, buttons);
    QMessageBox::Icon i = QMessageBox::Information;
    switch (icon) {
    case TMsgIcon::Question:
        i = QMessageBox::Question;
        break;
    case TMsgIcon::Warning:
        i = QMessageBox::Warning;
        break;
    case TMsgIcon::Error:
        i = QMessageBox::Critical;
        break;
    default:
        break;
    }
    QMessageBox box(i, cap, t, buttons, this);
    box.setWindowModality(Qt::ApplicationModal);
    // The Yes and No texts follow the interface language, German and French by hand, every other
    // language getting the English text.
    if (buttons & QMessageBox::Yes)
        box.button(QMessageBox::Yes)->setText(Sprache() == LangGerman   ? QStringLiteral("&Ja")
                                              : Sprache() == LangFrench ? QStringLiteral("&Oui")
                                                                        : QStringLiteral("&Yes"));
    if (buttons & QMessageBox::No)
        box.button(QMessageBox::No)->setText(Sprache() == LangGerman   ? QStringLiteral("&Nein")
                                             : Sprache() == LangFrench ? QStringLiteral("&Non")
                                                                       : QStringLiteral("&No"));
    if (buttons & QMessageBox::Cancel)
        box.button(QMessageBox::Cancel)->setText(Tr(tx::Cancel));
    // exec returns the StandardButton value of the button pressed.
    return QMessageBox::StandardButton(box.exec());
}

QString TForm1::ChooseFile(const QString& title, const QString& dir, const QString& filter, bool save)
{
    if (FileDialogHook)
        return FileDialogHook(title, dir, filter, save);
    // The save flag picks the save dialog over the open dialog.
    if (save)
        return QFileDialog::getSaveFileName(this, title, dir, filter);
    return QFileDialog::getOpenFileName(this, title, dir, filter);
}

bool TForm1::RunDialog(QDialog& dlg)
{
    if (DialogHook)
        return DialogHook(dlg);
    // True only when the dialog was accepted.
    return dlg.exec() == QDialog::Accepted;
}

void TForm1::ShowInfoDialog()
{
    // The same dialog as the splash, built with false; RunDialog lets DialogHook replace its modal
    // run.
    TInfoDlg dlg(ProgramDir_, false, this);
    RunDialog(dlg);
}

} // namespace corvenna
