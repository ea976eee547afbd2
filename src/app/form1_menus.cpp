// The menu bar, the popup menus and the tool bar of the main window, and the
// refresh of the commands' enabled states.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/language.h"
#include "app/page_scroller_widget.h"
#include "app/side_panel.h"
#include "app/texts.h"
#include "model/groups.h"
#include "model/undo.h"

#include <QActionGroup>
#include <QGuiApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace corvenna {

namespace {
// Builds the resource path of an SVG icon from its name, so "undo" becomes ":/icons/undo.svg".
QIcon Icon(const char* name) { return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name))); }
} // namespace

// Every action of the window is made here: owned by the window, named, and stored in Actions_
// under that name, which is how Action() and the other Build functions find it later. A null
// handler leaves the action unconnected for a later Build function to connect.
QAction* TForm1::Act(const QString& name, const QString& text, std::function<void()> handler, bool enabled)
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setEnabled(enabled);
    if (handler)
        connect(a, &QAction::triggered, this, [h = std::move(handler)] { h(); });
    Actions_.insert(name, a);
    return a;
}

// An item whose command is built later: present, named, disabled.
QAction* TForm1::Later(const QString& name, const QString& text)
{
    // The "later" property marks placeholders; the Build functions that connect them set it back
    // to false and enable them.
    QAction* a = Act(name, text, nullptr, false);
    a->setProperty("later", true);
    return a;
}

void TForm1::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // ---- Datei ----
    DateiMenu_ = bar->addMenu(Tr(tx::Datei1));
    // The menu's own action is registered too, so it can be looked up by name like any command.
    DateiMenu_->setObjectName(QStringLiteral("Datei1"));
    DateiMenu_->menuAction()->setObjectName(QStringLiteral("Datei1"));
    Actions_.insert(QStringLiteral("Datei1"), DateiMenu_->menuAction());
    QMenu* m = DateiMenu_;
    // The usual desktop keys for the file commands; the board keys above
    // leave Ctrl+N, O, S, P and Q free.
    QAction* neu = Act("Neu1", Tr(tx::Neu1), [this] { NewProjectCommand(); });
    neu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m->addAction(neu);
    QAction* open = Act("ffnen1", Tr(tx::ffnen1), [this] { OpenCommand(); });
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m->addAction(open);
    QAction* save = Act("Speichern1", Tr(tx::Speichern1), [this] { SaveCommand(); });
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m->addAction(save);
    m->addAction(Act("Speichernals1", Tr(tx::Speichernals1), [this] { SaveAsCommand(); }));
    m->addSeparator();
    // Placeholder for the macro save command; BuildMacroPanel enables it and connects it to
    // SaveMacroCommand.
    m->addAction(Later("Makrospeichern1", Tr(tx::Makrospeichern1)));
    m->addSeparator();
    m->addAction(Act("Autospeichern1", Tr(tx::Autospeichern1), [this] { AutosaveSettingsCommand(); }));
    m->addSeparator();
    QMenu* exp = m->addMenu(Tr(tx::Exportieren1));
    exp->setObjectName(QStringLiteral("Exportieren1"));
    exp->menuAction()->setObjectName(QStringLiteral("Exportieren1"));
    Actions_.insert(QStringLiteral("Exportieren1"), exp->menuAction());
    exp->addAction(Later("GerberFormat1", Tr(tx::GerberFormat1)));
    exp->addAction(Later("BohrDatenExcellon1", Tr(tx::BohrDatenExcellon1)));
    exp->addSeparator();
    // These four raster placeholders are connected by BuildImageExport. That function inserts PNG,
    // SVG and PDF directly after EMFExport1, which puts them before the separator that follows.
    exp->addAction(Later("N1", Tr(tx::N1)));
    exp->addAction(Later("JPGjpg1", Tr(tx::JPGjpg1)));
    exp->addAction(Later("GIFExport1", Tr(tx::GIFExport1)));
    exp->addAction(Later("EMFExport1", Tr(tx::EMFExport1)));
    exp->addSeparator();
    // The two milling exports are placeholders until BuildIsolationCommands connects them.
    QMenu* mill = exp->addMenu(Tr(tx::Frsdateien1));
    mill->menuAction()->setObjectName(QStringLiteral("Frsdateien1"));
    Actions_.insert(QStringLiteral("Frsdateien1"), mill->menuAction());
    mill->addAction(Later("UmrissHPGLplt1", Tr(tx::UmrissHPGLplt1)));
    mill->addAction(Later("PlatinenkonturHPGLplt1", Tr(tx::PlatinenkonturHPGLplt1)));
    m->addSeparator();
    m->addAction(Later("Arbeitsverzeichnisse1", Tr(tx::Arbeitsverzeichnisse1)));
    m->addSeparator();
    m->addAction(Later("Druckereinrichten1", Tr(tx::Druckereinrichten1)));
    QAction* print = Later("Drucken1", Tr(tx::Drucken1));
    print->setIcon(Icon("print"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m->addAction(print);
    // The separator above the recent files is named so RefreshHistoryMenu can hide it when no
    // recent file exists.
    QAction* sep = m->addSeparator();
    sep->setObjectName(QStringLiteral("HistoryTrenner"));
    Actions_.insert(QStringLiteral("HistoryTrenner"), sep);
    // Four recent-file slots, History1 to History4, are made with empty text. Each one opens the
    // file at its index, and RefreshHistoryMenu labels them each time the menu opens.
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("History%1").arg(i + 1);
        m->addAction(Act(name, QString(), [this, i] { OpenRecentCommand(i); }));
    }
    m->addSeparator();
    QAction* quit = Act("Beenden1", Tr(tx::Beenden1), [this] { close(); });
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m->addAction(quit);
    // Showing the file menu refreshes the recent-file items first.
    connect(m, &QMenu::aboutToShow, this, [this] { RefreshHistoryMenu(); });

    // ---- Bearbeiten ----
    m = bar->addMenu(Tr(tx::Bearbeiten1));
    m->menuAction()->setObjectName(QStringLiteral("Bearbeiten1"));
    Actions_.insert(QStringLiteral("Bearbeiten1"), m->menuAction());
    // Undo and redo start disabled; RefreshCommands enables them from the project's undo state.
    QAction* undo = Act("Undo", Tr(tx::Undo), [this] { UndoCommand(); }, false);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    undo->setIcon(Icon("undo"));
    m->addAction(undo);
    QAction* redo = Act("Redo", Tr(tx::Redo), [this] { RedoCommand(); }, false);
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    redo->setIcon(Icon("redo"));
    m->addAction(redo);
    m->addSeparator();
    // One placeholder item: its action name, text, shortcut and icon name. An empty key sequence
    // sets no shortcut, and a null icon leaves the item without a picture.
    struct LaterItem {
        const char* name;
        const TText& text;
        QKeySequence key;
        const char* icon;
    };
    const LaterItem edit[] = {
        {"Kopieren1", tx::Kopieren1, QKeySequence(Qt::CTRL | Qt::Key_C), "copy"},
        {"Ausschneiden1", tx::Ausschneiden1, QKeySequence(Qt::CTRL | Qt::Key_X), "cut"},
        {"Einfgen1", tx::Einfgen1, QKeySequence(Qt::CTRL | Qt::Key_V), "paste"},
        {"Duplizieren1", tx::Duplizieren1, QKeySequence(Qt::CTRL | Qt::Key_D), "duplicate"},
        {"Kacheln2", tx::Kacheln2, QKeySequence(), nullptr},
        {"Lschen1", tx::Lschen1, QKeySequence(), "delete"},
    };
    // The same actions are reused by BuildPopups and BuildToolBar, so shortcuts and enabled states
    // hold in all three places.
    for (const LaterItem& it : edit) {
        QAction* a = Later(it.name, Tr(it.text));
        a->setShortcut(it.key);
        if (it.icon)
            a->setIcon(Icon(it.icon));
        m->addAction(a);
    }
    m->addSeparator();
    QAction* all = Later("Allesmarkieren1", Tr(tx::Allesmarkieren1));
    all->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m->addAction(all);

    // ---- Platine ----
    m = bar->addMenu(Tr(tx::Platine1));
    m->menuAction()->setObjectName(QStringLiteral("Platine1"));
    Actions_.insert(QStringLiteral("Platine1"), m->menuAction());
    m->addAction(Act("NeuePlatine1", Tr(tx::NeuePlatine1), [this] { NewBoardCommand(); }));
    m->addAction(Act("Platinengrsse1", Tr(tx::Platinengrsse1), [this] { BoardSetupCommand(); }));
    m->addAction(Act("Platinekopieren1", Tr(tx::Platinekopieren1), [this] { CopyBoardCommand(); }));
    m->addAction(Act("Platinelschen1", Tr(tx::Platinelschen1), [this] { DeleteBoardCommand(); }));
    m->addSeparator();
    // Arguments 0 and 1 go with the items RefreshCommands enables only when the current board is
    // not the last; 2 and 3 go with those enabled only when it is not the first.
    m->addAction(Act("Platinenachrechts1", Tr(tx::Platinenachrechts1), [this] { MoveBoardCommand(0); }));
    m->addAction(Act("Platinenachlinks1", Tr(tx::Platinenachlinks1), [this] { MoveBoardCommand(2); }));
    m->addAction(Act("Platineeinsnachrechts1", Tr(tx::Platineeinsnachrechts1), [this] { MoveBoardCommand(1); }));
    m->addAction(Act("Platineeinsnachlinks1", Tr(tx::Platineeinsnachlinks1), [this] { MoveBoardCommand(3); }));
    m->addSeparator();
    m->addAction(Act("Platinennachladen1", Tr(tx::Platinennachladen1), [this] { AppendBoardsCommand(); }));

    // ---- Funktionen ----
    m = bar->addMenu(Tr(tx::Funktionen1));
    m->menuAction()->setObjectName(QStringLiteral("Funktionen1"));
    Actions_.insert(QStringLiteral("Funktionen1"), m->menuAction());
    const LaterItem func[] = {
        {"Rotieren1", tx::Rotieren1, QKeySequence(Qt::CTRL | Qt::Key_R), "rotate"},
        {"Horizontalspiegeln2", tx::Horizontalspiegeln2, QKeySequence(Qt::CTRL | Qt::Key_H), "hmirror"},
        {"Vertikalspiegeln2", tx::Vertikalspiegeln2, QKeySequence(Qt::CTRL | Qt::Key_T), "vmirror"},
        {"Gruppieren1", tx::Gruppieren1, QKeySequence(Qt::CTRL | Qt::Key_G), "group"},
        {"Gruppierungaufheben1", tx::Gruppierungaufheben1, QKeySequence(Qt::CTRL | Qt::Key_U), "ungroup"},
        {"Layerwechseln1", tx::Layerwechseln1, QKeySequence(Qt::CTRL | Qt::Key_W), nullptr},
    };
    for (const LaterItem& it : func) {
        QAction* a = Later(it.name, Tr(it.text));
        a->setShortcut(it.key);
        if (it.icon)
            a->setIcon(Icon(it.icon));
        m->addAction(a);
    }
    QMenu* setLayer = m->addMenu(Tr(tx::SetzeaufLayer1));
    setLayer->menuAction()->setObjectName(QStringLiteral("SetzeaufLayer1"));
    Actions_.insert(QStringLiteral("SetzeaufLayer1"), setLayer->menuAction());
    const char* const setLayerNames[] = {"K12", "B12", "K22", "B22", "I12", "I22", "U2"};
    // Seven layer placeholders carry their layer number, 1 to 7, as data, taken from the same
    // index as LayerName.
    for (int l = 1; l <= 7; ++l) {
        QAction* a = Later(QLatin1String(setLayerNames[l - 1]), LayerName(l));
        a->setData(l);
        setLayer->addAction(a);
    }
    m->addSeparator();
    QAction* grid = Later("amRasterausrichten1", Tr(tx::amRasterausrichten1));
    grid->setIcon(Icon("aligngrid"));
    m->addAction(grid);
    QAction* conn = Later("Luftlinienentfernen1", Tr(tx::Luftlinienentfernen1));
    conn->setIcon(Icon("clearconn"));
    m->addAction(conn);
    m->addAction(Later("LscheElementeausserhalb1", Tr(tx::LscheElementeausserhalb1)));
    m->addAction(Later("LS_Reset", Tr(tx::LS_Reset)));

    // ---- Optionen ----
    OptionenMenu_ = bar->addMenu(Tr(tx::Optionen1));
    m = OptionenMenu_;
    m->menuAction()->setObjectName(QStringLiteral("Optionen1"));
    Actions_.insert(QStringLiteral("Optionen1"), m->menuAction());
    m->addAction(Later("Grundeinstellungen1", Tr(tx::Grundeinstellungen1)));
    m->addSeparator();
    // The lambda captures the address of the panel member, not the panel, so it finds the panel
    // that exists when the item is triggered. A panel without content is never toggled; the check
    // mark is set when the menu opens.
    auto panelAction = [this](const char* name, const TText& text, TSidePanel** panel, const char* icon) {
        QAction* a = Act(QLatin1String(name), Tr(text), [this, panel] {
            if ((*panel)->HasContent())
                (*panel)->setVisible(!(*panel)->isVisible());
        });
        a->setCheckable(true);
        a->setIcon(Icon(icon));
        return a;
    };
    m->addAction(panelAction("Eigenschaften2", tx::Eigenschaften2, &P_Eigenschaften_, "properties"));
    m->addAction(panelAction("DRCCheck1", tx::DRCCheck1, &P_DRC_, "drc"));
    m->addAction(panelAction("Makrofenster1", tx::Makrofenster1, &P_Makro_, "macro"));
    m->addSeparator();
    QAction* tmpl = Later("Vorlage1", Tr(tx::Vorlage1));
    tmpl->setIcon(Icon("template"));
    m->addAction(tmpl);
    QAction* plane = Act("M_AutoMasse", Tr(tx::M_AutoMasse), [this] {
        // Toggles the plane of C1 from C1 or S1, otherwise the plane of C2.
        const int a = Project.View.ActiveLayerNumber();
        const int target = (a == LayerC1 || a == LayerS1) ? LayerC1 : LayerC2;
        // AutoMasseOn is indexed from zero, so layer C1 uses index LayerC1 - 1, and the XOR flips
        // that flag. The project is marked modified, and the layer panel and board are redrawn so
        // the change shows at once.
        Project.View.AutoMasseOn[size_t(target - 1)] ^= 1;
        Project.Modified = true;
        RefreshLayerPanel();
        RepaintBoard();
    });
    plane->setCheckable(true);
    m->addAction(plane);
    LayerMenu_ = m->addMenu(Tr(tx::L1));
    LayerMenu_->menuAction()->setObjectName(QStringLiteral("L1"));
    Actions_.insert(QStringLiteral("L1"), LayerMenu_->menuAction());
    QMenu* active = LayerMenu_->addMenu(Tr(tx::AktiverLayer));
    QMenu* visible = LayerMenu_->addMenu(Tr(tx::SichtbareLayer));
    const char* const activeNames[] = {"K1", "B1", "K2", "B2"};
    const char* const visibleNames[] = {"SK1", "SB1", "SK2", "SB2"};
    // Layers 1 to 4 each get an item in both submenus: one makes the layer active and repaints,
    // the other toggles its visibility.
    for (int l = 1; l <= 4; ++l) {
        QAction* a = Act(QLatin1String(activeNames[l - 1]), LayerName(l), [this, l] {
            SetActiveLayer(l);
            RepaintBoard();
        });
        a->setCheckable(true);
        active->addAction(a);
        QAction* v = Act(QLatin1String(visibleNames[l - 1]), LayerName(l), [this, l] { ToggleLayerVisible(l, true); });
        v->setCheckable(true);
        visible->addAction(v);
    }
    // The checks are taken from the view every time the menu opens, because the active and visible
    // layers can also change outside this menu.
    connect(LayerMenu_, &QMenu::aboutToShow, this, [this] {
        const char* const activeNames[] = {"K1", "B1", "K2", "B2"};
        const char* const visibleNames[] = {"SK1", "SB1", "SK2", "SB2"};
        for (int l = 1; l <= 4; ++l) {
            Action(QLatin1String(activeNames[l - 1]))->setChecked(Project.View.ActiveLayerNumber() == l);
            Action(QLatin1String(visibleNames[l - 1]))->setChecked(Project.View.ShowsLayer(l));
        }
    });
    m->addSeparator();
    m->addAction(Act("ZoomPlatine1", Tr(tx::ZoomPlatine1), [this] { ZoomToBoard(); }));
    m->addAction(Act("ZoomObjekte1", Tr(tx::ZoomObjekte1), [this] { ZoomToObjects(); }));
    m->addAction(Act("ZoomMarkierung1", Tr(tx::ZoomMarkierung1), [this] { ZoomToSelection(); }));
    m->addAction(Act("Zoomvorher1", Tr(tx::Zoomvorher1), [this] { PopView(); }));
    QAction* redraw = Act("Neuzeichnen1", Tr(tx::Neuzeichnen1), [this] { RepaintBoard(); });
    redraw->setIcon(Icon("redraw"));
    m->addAction(redraw);
    m->addSeparator();
    QAction* info = Act("Projektinfo1", Tr(tx::Projektinfo1), [this] { ProjectInfoCommand(); });
    info->setIcon(Icon("info"));
    m->addAction(info);
    m->addAction(Later("BohrungenAuflisten1", Tr(tx::BohrungenAuflisten1)));
    m->addAction(Later("BauteilAssistent1", Tr(tx::BauteilAssistent1)));
    // Opening the menu brings the three panel checks and the ground-plane check in line with the
    // window.
    connect(m, &QMenu::aboutToShow, this, [this] {
        Action(QStringLiteral("Eigenschaften2"))->setChecked(P_Eigenschaften_->isVisible());
        Action(QStringLiteral("DRCCheck1"))->setChecked(P_DRC_->isVisible());
        Action(QStringLiteral("Makrofenster1"))->setChecked(P_Makro_->isVisible());
        const int a = Project.View.ActiveLayerNumber();
        // The same choice of layer as the ground-plane command, so the check shows the plane that
        // command would toggle.
        const int target = (a == LayerC1 || a == LayerS1) ? LayerC1 : LayerC2;
        Action(QStringLiteral("M_AutoMasse"))->setChecked(Project.View.GroundPlaneOn(target));
    });

    // ---- ? ----
    m = bar->addMenu(Tr(tx::Info1));
    m->menuAction()->setObjectName(QStringLiteral("Info1"));
    Actions_.insert(QStringLiteral("Info1"), m->menuAction());
    // The help entry uses the platform's standard help key and asks for topic 0.
    QAction* help = Act("Index1", Tr(tx::Index1), [this] { HelpRequest(0); });
    help->setShortcut(QKeySequence::HelpContents);
    m->addAction(help);
    m->addAction(Act("InternetUpdate1", Tr(tx::InternetUpdate1),
                     [this] { Message(Tr(tx::UpdateNotBuilt), TMsgIcon::Information); }));
    m->addSeparator();
    m->addAction(Act("Info2", Tr(tx::Info2), [this] { ShowInfoDialog(); }));
}

} // namespace corvenna

namespace corvenna {

namespace {
// One grid choice: the action name, the pitch as a tag, and the labels for millimetres and mil.
struct TStandardGrid {
    const char* Name;
    int Tag;
    const char* Mm;
    const char* Mil;
};
// Pitches in 1/10000 internal unit.
constexpr TStandardGrid StandardGrids[] = {
    {"N0079375mm132RM1", 79375, "0.079375 mm (1/32 RM)", "3.125 mil (1/320 \")"},
    {"N015875mm116RM1", 158750, "  0.15875 mm (1/16 RM)", "  6.25 mil (1/160 \")"},
    {"N03175mm18RM1", 317500, "    0.3175 mm (1/8 RM)", "  12.5 mil (1/80 \")"},
    {"N0635mm1401", 635000, "      0.635 mm (1/4 RM)", "      25 mil (1/40 \")"},
    {"r127", 1270000, "        1.27 mm (1/2 RM)", "      50 mil (1/20 \")"},
    {"R254", 2540000, "        2.54 mm (RM)", "    100 mil (1/10 \")"},
    {"R635", 5080000, "        5.08 mm (2 RM)", "    200 mil (2/20 \")"},
};
} // namespace

void TForm1::RefreshGridMenu()
{
    for (const TStandardGrid& g : StandardGrids) {
        QAction* a = Action(QLatin1String(g.Name));
        a->setText(QString::fromUtf8(ShowMil ? g.Mil : g.Mm));
        // The entry whose tag divided by 10000 matches the view's pitch within 1e-6 is checked.
        // For example, tag 1270000 gives 127.0 and is checked when GridPitch is 127. A pitch that
        // matches no entry leaves every item unchecked here.
        a->setChecked(std::abs(g.Tag / 10000.0 - BoardView_->View.GridPitch) < 1e-6);
    }
}

void TForm1::BuildPopups()
{
    // Popups share the main menu's actions instead of copying them, so handlers, shortcuts and
    // enabled states are the same in both.
    auto share = [this](QMenu* m, const char* name) { m->addAction(Action(QLatin1String(name))); };

    // ---- board popup ----
    PopupMenu_ = new QMenu(this);
    PopupMenu_->setObjectName(QStringLiteral("PopupMenu"));
    // The popup item triggers the options menu's item, so both paths toggle the panel in one
    // place.
    QAction* props = Act("Eigenschaften1", Tr(tx::Eigenschaften1), [this] { Action("Eigenschaften2")->trigger(); });
    props->setCheckable(true);
    PopupMenu_->addAction(props);
    PopupMenu_->addSeparator();
    for (const char* n : {"Kopieren1", "Ausschneiden1", "Einfgen1", "Duplizieren1", "Kacheln2", "Lschen1"})
        share(PopupMenu_, n);
    PopupMenu_->addSeparator();
    PopupMenu_->addAction(Later("Name1", Tr(tx::Name1)));
    PopupMenu_->addAction(Later("NachNamenMarkieren1", Tr(tx::NachNamenMarkieren1)));
    PopupMenu_->addSeparator();
    // A separate rotate action of the popup, made disabled.
    QAction* rotate2 = Act("Rotieren2", Tr(tx::Rotieren1), [this] { RotateCommand(); }, false);
    rotate2->setIcon(Icon("rotate"));
    PopupMenu_->addAction(rotate2);
    QMenu* mirror = PopupMenu_->addMenu(Tr(tx::Spiegeln1));
    share(mirror, "Horizontalspiegeln2");
    share(mirror, "Vertikalspiegeln2");
    PopupMenu_->addAction(Act("Layerwechseln2", Tr(tx::Layerwechseln1), [this] { OtherSideCommand(); }, false));
    QMenu* onLayer = PopupMenu_->addMenu(Tr(tx::SetzeaufLayer1));
    onLayer->setObjectName(QStringLiteral("AufLayer1"));
    onLayer->menuAction()->setObjectName(QStringLiteral("AufLayer1"));
    Actions_.insert(QStringLiteral("AufLayer1"), onLayer->menuAction());
    const char* const onLayerNames[] = {"K13", "B13", "K23", "B23", "I13", "I23", "U3"};
    for (int l = 1; l <= 7; ++l) {
        // Unlike the main menu's placeholders, these items call SetOnLayerCommand directly with
        // their layer number.
        QAction* a = Act(QLatin1String(onLayerNames[l - 1]), LayerName(l), [this, l] { SetOnLayerCommand(l); });
        a->setData(l);
        onLayer->addAction(a);
    }
    PopupMenu_->addSeparator();
    share(PopupMenu_, "Gruppieren1");
    share(PopupMenu_, "Gruppierungaufheben1");
    PopupMenu_->addSeparator();
    QMenu* origin = PopupMenu_->addMenu(Tr(tx::Ursprung1));
    origin->menuAction()->setObjectName(QStringLiteral("Ursprung1"));
    origin->addAction(Act("SetzeaufKlickposition1", Tr(tx::SetzeaufKlickposition1), [this] {
        // The click point is turned into board coordinates. Unless Ctrl is held or the pitch is
        // zero, each coordinate is divided by the pitch, rounded and multiplied back, which puts
        // it on a multiple of the pitch. It is then scaled by 1000 for SetOrigin.
        TPunkt p = BoardView_->View.PixelToBoard(PopupPoint_, false);
        double x = Round(p.X);
        double y = Round(p.Y);
        const double g = BoardView_->View.GridPitch;
        if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier) && g > 0) {
            x = Round(x / g) * g;
            y = Round(y / g) * g;
        }
        SetOrigin(Round(x * 1000), Round(y * 1000));
    }));
    origin->addAction(Act("UrsprungZuruecksetzen1", Tr(tx::UrsprungZuruecksetzen1), [this] { SetOrigin(0, 0); }));
    // The properties item is checked when the properties panel is visible as the popup opens.
    connect(PopupMenu_, &QMenu::aboutToShow, this,
            [this] { Action("Eigenschaften1")->setChecked(P_Eigenschaften_->isVisible()); });

    // ---- board tab popup ----
    PlatinenPopup_ = new QMenu(this);
    PlatinenPopup_->setObjectName(QStringLiteral("PlatinenPopup"));
    PlatinenPopup_->addAction(Act("NeuePlatine2", Tr(tx::NeuePlatine1), [this] { NewBoardCommand(); }));
    PlatinenPopup_->addAction(Act("Platineeinrichten1", Tr(tx::Platinengrsse1), [this] { BoardSetupCommand(); }));
    PlatinenPopup_->addAction(Act("Platinekopieren2", Tr(tx::Platinekopieren1), [this] { CopyBoardCommand(); }));
    PlatinenPopup_->addAction(Act("Platinelschen2", Tr(tx::Platinelschen1), [this] { DeleteBoardCommand(); }));
    PlatinenPopup_->addSeparator();
    PlatinenPopup_->addAction(Act("Platinenachrechts2", Tr(tx::Platinenachrechts1), [this] { MoveBoardCommand(0); }));
    PlatinenPopup_->addAction(Act("Platinenachlinks2", Tr(tx::Platinenachlinks1), [this] { MoveBoardCommand(2); }));
    PlatinenPopup_->addAction(
        Act("platineeinsnachrechts2", Tr(tx::Platineeinsnachrechts1), [this] { MoveBoardCommand(1); }));
    PlatinenPopup_->addAction(
        Act("Platineeinsnachlinks2", Tr(tx::Platineeinsnachlinks1), [this] { MoveBoardCommand(3); }));

    // ---- zoom popup ----
    ZoomPopup_ = new QMenu(this);
    ZoomPopup_->setObjectName(QStringLiteral("Zoom_Popup"));
    ZoomPopup_->addAction(Act("Zoomalles1", Tr(tx::ZoomPlatine1), [this] { ZoomToBoard(); }));
    ZoomPopup_->addAction(Act("ZoomalleObjekte1", Tr(tx::ZoomObjekte1), [this] { ZoomToObjects(); }));
    ZoomPopup_->addAction(Act("ZoomaufMarkierung1", Tr(tx::ZoomMarkierung1), [this] { ZoomToSelection(); }));
    ZoomPopup_->addAction(Act("Zoomvorher2", Tr(tx::Zoomvorher1), [this] { PopView(); }));

    // ---- grid popup ----
    RasterPopup_ = new QMenu(this);
    RasterPopup_->setObjectName(QStringLiteral("RasterPopup"));
    // The grid items share one action group, so choosing one clears the check of the previous one.
    GridGroup_ = new QActionGroup(this);
    for (const TStandardGrid& g : StandardGrids) {
        const double pitch = g.Tag / 10000.0;
        // Items start with the millimetre label; RefreshGridMenu relabels them for mil each time
        // the popup opens.
        QAction* a = Act(QLatin1String(g.Name), QString::fromUtf8(g.Mm), [this, pitch] { SetGridPitch(pitch); });
        a->setCheckable(true);
        a->setData(g.Tag);
        GridGroup_->addAction(a);
        RasterPopup_->addAction(a);
    }
    RasterPopup_->addSeparator()->setObjectName(QStringLiteral("N17"));
    RasterPopup_->addSeparator()->setObjectName(QStringLiteral("R_Trenner"));
    RasterPopup_->addAction(Later("R_Hinzufuegen", Tr(tx::R_Hinzufuegen)));
    RasterPopup_->addAction(Later("R_Entfernen", Tr(tx::R_Entfernen)));
    RasterPopup_->addSeparator();
    QMenu* marking = RasterPopup_->addMenu(Tr(tx::Rastermarkierung1));
    marking->menuAction()->setObjectName(QStringLiteral("Rastermarkierung1"));
    MarkingGroup_ = new QActionGroup(this);
    // Names, texts and tags pair up by index; the tag is passed to SetGridMarking and stored as
    // the item's data. Tag 0 goes with RM_Aus.
    const std::pair<const char*, const TText*> marks[] = {
        {"RM_Aus", &tx::RM_Aus}, {"RM_2", &tx::RM_2}, {"RM_4", &tx::RM_4}, {"RM_5", &tx::RM_5}, {"RM_10", &tx::RM_10}};
    const int tags[] = {0, 2, 4, 5, 10};
    for (size_t i = 0; i < 5; ++i) {
        const int tag = tags[i];
        QAction* a = Act(QLatin1String(marks[i].first), Tr(*marks[i].second), [this, tag] { SetGridMarking(tag); });
        a->setCheckable(true);
        a->setData(tag);
        MarkingGroup_->addAction(a);
        marking->addAction(a);
    }
    // The item toggles by inverting GridVisible and starts checked.
    QAction* gridVisible = Act("Rastersichtbar1", Tr(tx::Rastersichtbar1), [this] { SetGridVisible(!GridVisible); });
    gridVisible->setCheckable(true);
    gridVisible->setChecked(true);
    RasterPopup_->addAction(gridVisible);
    connect(RasterPopup_, &QMenu::aboutToShow, this, [this] { RefreshGridMenu(); });

    // ---- pad shapes and the value lists (their commands come later) ----
    auto* shapes = new QMenu(this);
    shapes->setObjectName(QStringLiteral("LAForm_Popup"));
    const TText* shapeTexts[] = {&tx::ShapeRound,   &tx::ShapeOctagon,  &tx::ShapeSquare,
                                 &tx::ShapeRoundedH, &tx::ShapeOctagonH, &tx::ShapeRectH,
                                 &tx::ShapeRoundedV, &tx::ShapeOctagonV, &tx::ShapeRectV};
    // Their commands, pictures and the via flag: form1_place.cpp.
    const char* shapeNames[] = {"rund1",         "Octagon1",     "Quadrat1",        "Abegrundetquer1", "Octagonquer1",
                                "Rechteckquer1", "Abgerundethoch1", "Octagonhoch1", "Rechteckhoch1"};
    // Nine shape items with data 1 to 9 (index + 1) and no handler yet. Via gets F12.
    for (int i = 0; i < 9; ++i) {
        QAction* a = Act(QLatin1String(shapeNames[i]), Tr(*shapeTexts[i]), nullptr);
        a->setData(i + 1);
        shapes->addAction(a);
    }
    shapes->addSeparator();
    QAction* via = Act("Durchkontaktierung1", Tr(tx::Durchkontaktierung1), nullptr);
    via->setShortcut(QKeySequence(Qt::Key_F12));
    shapes->addAction(via);
    // Each value list gets a separator named after the prefix and two placeholders, for example
    // L_Trenner, L_Hinzufuegen and L_Entfernen for "L".
    auto valueList = [this](const char* menuName, const char* prefix) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QLatin1String(menuName));
        menu->addSeparator()->setObjectName(QLatin1String(prefix) + QStringLiteral("_Trenner"));
        menu->addAction(Later(QLatin1String(prefix) + QStringLiteral("_Hinzufuegen"), Tr(tx::Hinzufuegen)));
        menu->addAction(Later(QLatin1String(prefix) + QStringLiteral("_Entfernen"), Tr(tx::Entfernen)));
        return menu;
    };
    valueList("LinienPopup", "L");
    valueList("LA_Popup", "LA");
    valueList("SMD_Popup", "SMD");

    // ---- rotation and alignment (their items: form1_transform.cpp) ----
    auto* angles = new QMenu(this);
    angles->setObjectName(QStringLiteral("WinkelPopup"));
    auto* align = new QMenu(this);
    align->setObjectName(QStringLiteral("AusrichtenPopup"));
}

// The tool bar holds no actions of its own except three; its buttons reuse the named menu actions,
// so clicks, shortcuts and enabled states stay shared.
void TForm1::BuildToolBar()
{
    auto* tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("ToolBar1"));
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setIconSize(QSize(20, 20));
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Scrolled sideways on narrow windows rather than folded into an overflow menu.
    PageScroller1_ = new TPageScroller(tb, this);

    // One text gives both the tool tip and the status-bar help.
    auto hint = [](QAction* a, const TText& t) {
        a->setToolTip(HintTip(t));
        a->setStatusTip(HintHelp(t));
    };
    // The action is looked up by name, so it must have been made by BuildMenus or BuildPopups
    // before this runs. Every plain button gets the same fixed size of 27 by 26.
    auto button = [&](const char* tbName, const char* action, const TText& t, const char* icon) {
        QAction* a = Action(QLatin1String(action));
        if (icon)
            a->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        hint(a, t);
        tb->addAction(a);
        QWidget* w = tb->widgetForAction(a);
        w->setObjectName(QLatin1String(tbName));
        w->setFixedSize(27, 26);
        return a;
    };
    // The menu is found among the window's children by object name, so BuildPopups must run first.
    // MenuButtonPopup buttons are made wider, 39 against 33, to leave room for the separate arrow.
    auto dropButton = [&](const char* tbName, QAction* a, const char* menuName, const TText& t, const char* icon,
                          QToolButton::ToolButtonPopupMode mode) {
        a->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
        hint(a, t);
        a->setMenu(findChild<QMenu*>(QLatin1String(menuName)));
        tb->addAction(a);
        auto* w = qobject_cast<QToolButton*>(tb->widgetForAction(a));
        w->setObjectName(QLatin1String(tbName));
        w->setPopupMode(mode);
        w->setFixedSize(mode == QToolButton::MenuButtonPopup ? 39 : 33, 26);
    };

    button("TB_Neu", "Neu1", tx::TB_Neu, "new");
    button("TB_Open", "ffnen1", tx::TB_Open, "open");
    button("TB_Save", "Speichern1", tx::TB_Save, "save");
    button("TB_Print", "Drucken1", tx::TB_Print, "print");
    tb->addSeparator();
    button("TB_Undo", "Undo", tx::TB_Undo, "undo");
    button("TB_Redo", "Redo", tx::TB_Redo, "redo");
    tb->addSeparator();
    button("TB_Cut", "Ausschneiden1", tx::TB_Cut, "cut");
    button("TB_Copy", "Kopieren1", tx::TB_Copy, "copy");
    button("TB_Paste", "Einfgen1", tx::TB_Paste, "paste");
    button("TB_Delete", "Lschen1", tx::TB_Delete, "delete");
    tb->addSeparator();
    button("TB_Duplizieren", "Duplizieren1", tx::TB_Duplizieren, "duplicate");
    // The button turns at once; only its arrow opens the angle menu (the
    // menu items turn at once and have no menu).
    dropButton("TB_Rotieren", Act("TB_RotierenAction", HintTip(tx::TB_Rotieren), [this] { RotateCommand(); }, false),
               "WinkelPopup", tx::TB_Rotieren, "rotate", QToolButton::MenuButtonPopup);
    button("TB_HSpiegeln", "Horizontalspiegeln2", tx::TB_HSpiegeln, "hmirror");
    button("TB_VSpiegeln", "Vertikalspiegeln2", tx::TB_VSpiegeln, "vmirror");
    dropButton("TB_Ausrichten", Later("TB_AusrichtenAction", HintTip(tx::TB_Ausrichten)), "AusrichtenPopup",
               tx::TB_Ausrichten, "align", QToolButton::InstantPopup);
    button("TB_AmRasterAusrichten", "amRasterausrichten1", tx::TB_AmRasterAusrichten, "aligngrid");
    tb->addSeparator();
    button("TB_ClearConnections", "Luftlinienentfernen1", tx::TB_ClearConnections, "clearconn");
    tb->addSeparator();
    button("TB_Gruppieren", "Gruppieren1", tx::TB_Gruppieren, "group");
    button("TB_GruppeAufloesen", "Gruppierungaufheben1", tx::TB_GruppeAufloesen, "ungroup");
    tb->addSeparator();
    dropButton("TB_Zoom", Act("TB_ZoomAction", HintTip(tx::TB_Zoom), nullptr), "Zoom_Popup", tx::TB_Zoom, "zoom",
               QToolButton::InstantPopup);
    tb->addSeparator();
    button("TB_Neuzeichnen", "Neuzeichnen1", tx::TB_Neuzeichnen, "redraw");
    tb->addSeparator();
    button("TB_Vorlage", "Vorlage1", tx::TB_Vorlage, "template");
    tb->addSeparator();
    button("TB_Eigenschaften", "Eigenschaften2", tx::TB_Eigenschaften, "properties");
    button("TB_DRC", "DRCCheck1", tx::TB_DRC, "drc");
    button("TB_Makro", "Makrofenster1", tx::TB_Makro, "macro");
    tb->addSeparator();
    button("TB_Info", "Projektinfo1", tx::TB_Info, "info");
    // The transparent button reacts to toggled, so SetTransparent gets the new state. Besides its
    // own name, it is also registered under "TB_Transparent".
    QAction* transparent = Act("TB_TransparentAction", HintTip(tx::TB_Transparent), nullptr);
    transparent->setCheckable(true);
    connect(transparent, &QAction::toggled, this, [this](bool on) { SetTransparent(on); });
    Actions_.insert(QStringLiteral("TB_Transparent"), transparent);
    hint(transparent, tx::TB_Transparent);
    transparent->setIcon(QIcon(QStringLiteral(":/icons/transparent.svg")));
    tb->addAction(transparent);
    tb->widgetForAction(transparent)->setObjectName(QStringLiteral("TB_Transparent"));
    tb->widgetForAction(transparent)->setFixedSize(27, 26);
}

void TForm1::RefreshCommands()
{
    // Before the board view exists there is nothing to refresh.
    if (!BoardView_)
        return;
    // Undo and redo stay disabled while a track is being drawn, even when history exists.
    const bool undo = CanUndo(Project) && !Project.TrackInProgress;
    const bool redo = CanRedo(Project) && !Project.TrackInProgress;
    Action(QStringLiteral("Undo"))->setEnabled(undo);
    Action(QStringLiteral("Redo"))->setEnabled(redo);
    // For example, with 3 boards and board 2 current, the items that move right are disabled (2 <
    // 2 fails) and those that move left are enabled.
    const bool several = Project.BoardCount() > 1;
    const int cur = Project.CurrentBoard;
    for (const char* n : {"Platinenachrechts1", "Platinenachrechts2", "Platineeinsnachrechts1", "platineeinsnachrechts2"})
        Action(QLatin1String(n))->setEnabled(several && cur < Project.BoardCount() - 1);
    for (const char* n : {"Platinenachlinks1", "Platinenachlinks2", "Platineeinsnachlinks1", "Platineeinsnachlinks2"})
        Action(QLatin1String(n))->setEnabled(several && cur > 0);
    const bool hasSelection = Project.HasBoard() && SelectedCount(Project.Objects()) > 0;
    for (const char* n : {"ZoomMarkierung1", "ZoomaufMarkierung1"})
        Action(QLatin1String(n))->setEnabled(hasSelection);
    // The panel items are enabled only for panels that have content, the same test the toggle
    // itself makes.
    for (const char* n : {"Eigenschaften2", "Eigenschaften1"})
        Action(QLatin1String(n))->setEnabled(P_Eigenschaften_->HasContent());
    Action(QStringLiteral("DRCCheck1"))->setEnabled(P_DRC_->HasContent());
    Action(QStringLiteral("Makrofenster1"))->setEnabled(P_Makro_->HasContent());
    RefreshClipboardCommands();
}

void TForm1::RefreshHistoryMenu()
{
    bool first = false;
    for (int i = 0; i < 4; ++i) {
        QAction* a = Action(QStringLiteral("History%1").arg(i + 1));
        const QString& path = Settings.History[size_t(i)];
        // A slot counts as filled only when its path is longer than one character. Its label puts
        // the slot number behind & as the keyboard mnemonic, and its status tip shows the full
        // path.
        const bool shown = path.size() > 1;
        a->setVisible(shown);
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        a->setStatusTip(path);
        if (i == 0)
            first = shown;
    }
    // The separator follows the first slot alone, so it shows only when History1 is filled.
    Action(QStringLiteral("HistoryTrenner"))->setVisible(first);
}

} // namespace corvenna
