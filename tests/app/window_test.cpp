// The main window as a person meets it: start-up, languages, settings,
// the save question, opening a layout and what the board view shows.

#include "app_fixture.h"

#include "app/ruler_widget.h"
#include "model/undo.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

QString Caption(TForm1& w, const char* name) { return w.Action(QLatin1String(name))->text(); }

} // namespace

// Nothing is written before `Start()` here, unlike the later tests, so every value checked comes
// from the window's built-in state, and closing must then write that state out to CORVENNA50.INI.
TEST_F(WindowTest, FirstStartUsesTheDefaultsAndWritesThemBack)
{
    TForm1& w = Start();
    EXPECT_EQ(w.windowTitle(), "Corvenna 5.0");
    ASSERT_EQ(w.TabSet()->count(), 1);
    EXPECT_EQ(w.TabSet()->tabText(0), "Platine 1");
    EXPECT_FALSE(w.Project.Modified);
    EXPECT_EQ(w.Project.UndoDepth, 49);
    EXPECT_EQ(w.BoardView()->View.Zoom, 0.1);
    EXPECT_EQ(w.BoardView()->View.GridPitch, 127.0);
    EXPECT_EQ(w.Project.View.ActiveLayerNumber(), LayerC2);
    // The interval is already set to 300000 ms, but the timer is not running; this matches
    // "Optionen/AutoSave" being written as "0" at close.
    EXPECT_FALSE(w.AutoSaveTimer()->isActive());
    EXPECT_EQ(w.AutoSaveTimer()->interval(), 300000);
    EXPECT_EQ(w.GridMarking, 4);
    EXPECT_TRUE(w.GridVisible);
    EXPECT_FALSE(w.ShowMil);
    // Every region is there.
    for (const char* name : {"ToolBar1", "Tool_ScrollBox", "SB_Standard", "SB_Loetstopp", "SB_Raster", "SE_Breite",
                             "SE_Aussen", "SE_Innen", "SE_SMDPad_X", "SE_SMDPad_Y", "SH_Platine", "HScalePaintBox",
                             "VScalePaintbox", "SB_Einheit", "ScrollBoxEx1", "K0_Image", "TabSet", "P_Eigenschaften",
                             "P_DRC", "Splitter1", "P_Makro", "Statuszeile", "P_Koordinaten", "P_Layer", "SB_LayerInfo",
                             "SB_AutoMasse", "SB_NurVorlage", "L_Hilfetext", "TB_Undo", "TB_Transparent"})
        EXPECT_NE(w.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    // The pattern is anchored at both ends and lists fifteen alternatives, so a count of 15
    // expects each of these names once; a renamed tool button drops the count.
    EXPECT_EQ(w.findChildren<QToolButton*>(QRegularExpression("^SB_(Standard|Zoom|Line|Circle|SMDPad|Ring|Polygon|"
                                                              "Vieleck|LineText|Connect|AutoRoute|Test|Messen|"
                                                              "RealAnsicht|Loetstopp)$"))
                  .size(),
              15);

    // The settings file is only checked after the window has closed. With nothing modified, no
    // save question can stop the close, so `CloseWindow()` must return true.
    ASSERT_TRUE(CloseWindow());
    TIniFile ini(Path("CORVENNA50.INI"));
    // Values are compared as strings, so the written form matters: switches as "1" or "0" and
    // numbers without decimals.
    const std::pair<const char*, const char*> expected[] = {
        {"Window/WindowMax", "1"},        {"Optionen/Kurzhilfe", "1"},       {"Optionen/AutoSave", "0"},
        {"Optionen/AutoSaveTime", "300000"}, {"Optionen/RasterMarkierung", "4"}, {"Optionen/RasterSichtbar", "1"},
        {"Optionen/RotWinkel", "450"},    {"Optionen/UserRotWinkel", "225"}, {"Optionen/MIL", "0"},
        {"Optionen/Undo", "49"},          {"Optionen/Hotkeys", "ZLPSRFNTCAXMVO"}, {"Settings/Track", "80"},
        {"Settings/Circle1", "180"},      {"Settings/Circle2", "60"},        {"Settings/SMDX", "90"},
        {"Settings/SMDY", "180"},         {"Optionen/Farbschema", "0"},      {"Optionen/PlatinenZoom", "1"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(ini.value(key).toString(), value) << key;
}

TEST_F(WindowTest, SettingsSurviveARestart)
{
    // A starting settings file is written first; the block below adds keys to it and closes its
    // `TIniFile` before `Start()` reads the file.
    WriteWindowSettings();
    {
        // Keys of panels and lists that this window does not change.
        TIniFile ini(Path("CORVENNA50.INI"));
        ini.setValue("Optionen/Makro", 1);
        ini.setValue("Optionen/MakroBreite", 250);
        // An underscore makes this differ from the default "ZLPSRFNTCAXMVO" seen in the first
        // test. Reading it back unchanged after close shows the stored value was kept, not
        // overwritten by the default.
        ini.setValue("Optionen/Hotkeys", "ZL_SRFNTCAXMVO");
        ini.setValue("L_POPUP/T0", 25);
    }
    {
        TForm1& w = Start();
        // The window is made normal before the move and resize, so the geometry applies to a
        // normal window and "Window/WindowMax" is written as "0".
        w.showNormal();
        w.move(100, 50);
        w.resize(800, 600);
        // Lets the move and resize take effect before the settings are changed and the window is
        // closed.
        QApplication::processEvents();
        w.Action("RM_5")->trigger();
        w.Action("Rastersichtbar1")->trigger();
        // The unit button switches from mm to mil; after the restart `ShowMil` is true and the
        // button reads "mil".
        w.findChild<QToolButton*>("SB_Einheit")->click();
        w.Action("TB_Transparent")->trigger();
        // A field value of 7.5 is expected in the file as "75", ten times the field, and is read
        // back as 7.5.
        w.Settings.RotWinkel = 7.5;
        ASSERT_TRUE(CloseWindow());
    }
    {
        TIniFile ini(Path("CORVENNA50.INI"));
        EXPECT_EQ(ini.value("Window/WindowMax").toString(), "0");
        EXPECT_EQ(ini.value("Window/WindowX").toString(), "100");
        EXPECT_EQ(ini.value("Window/WindowY").toString(), "50");
        EXPECT_EQ(ini.value("Window/WindowW").toString(), "800");
        EXPECT_EQ(ini.value("Window/WindowH").toString(), "600");
        EXPECT_EQ(ini.value("Optionen/RotWinkel").toString(), "75");
        EXPECT_EQ(ini.value("Optionen/RasterMarkierung").toString(), "5");
        EXPECT_EQ(ini.value("Optionen/Makro").toString(), "1");
        EXPECT_EQ(ini.value("Optionen/MakroBreite").toString(), "250");
        EXPECT_EQ(ini.value("Optionen/Hotkeys").toString(), "ZL_SRFNTCAXMVO");
        EXPECT_EQ(ini.value("L_POPUP/T0").toString(), "25");
    }
    // This second start reads the file written by the close above.
    TForm1& w = Start();
    EXPECT_FALSE(w.isMaximized());
    EXPECT_EQ(w.size(), QSize(800, 600));
    EXPECT_EQ(w.GridMarking, 5);
    EXPECT_TRUE(w.Action("RM_5")->isChecked());
    EXPECT_FALSE(w.GridVisible);
    EXPECT_TRUE(w.ShowMil);
    EXPECT_EQ(w.findChild<QToolButton*>("SB_Einheit")->text(), "mil");
    EXPECT_TRUE(w.Transparent);
    EXPECT_TRUE(w.Action("TB_Transparent")->isChecked());
    EXPECT_DOUBLE_EQ(w.Settings.RotWinkel, 7.5);
}

TEST_F(WindowTest, MenuCaptionsFollowTheLanguageFile)
{
    // One language number with its expected captions; -1 means no language file is written at all.
    struct Case {
        int lang;
        const char* open;
        const char* gerber;
        const char* drill;
        std::vector<const char*> layers;
        const char* onlyBoard;
    };
    // Language 7 is expected to give the same texts as having no language file at all.
    const Case cases[] = {
        {-1, "Ö&ffnen...", "&Gerber-Format...", "&Bohrdaten (Excellon)...", {"K1", "B1", "K2", "B2", "I1", "I2", "U"},
         "Ein Projekt muss mindestens eine Platine enthalten."},
        {1, "&Open...", "&Gerber export...", "&Drill data (Excellon)...", {"C1", "S1", "C2", "S2", "I1", "I2", "O"},
         "A project must at least contains one board."},
        {2, "&Ouvrir...", "Export &Gerber...", "Données de &perçage (Excellon)...",
         {"C1", "S1", "C2", "S2", "I1", "I2", "O"}, "Un projet doit contenir au moins une platine."},
        {7, "Ö&ffnen...", "&Gerber-Format...", "&Bohrdaten (Excellon)...", {"K1", "B1", "K2", "B2", "I1", "I2", "U"},
         "Ein Projekt muss mindestens eine Platine enthalten."},
    };
    for (const Case& c : cases) {
        // The file is removed each round, so a case with -1 really starts without one and no
        // earlier language leaks in.
        QFile::remove(Path("SPRACHE.INI"));
        if (c.lang >= 0)
            WriteLanguage(c.lang);
        // Cleared so the single message expected after the delete command belongs to this round
        // only.
        Messages.clear();
        TForm1& w = Start();
        EXPECT_EQ(Caption(w, "ffnen1"), QString::fromUtf8(c.open)) << c.lang;
        EXPECT_EQ(Caption(w, "GerberFormat1"), QString::fromUtf8(c.gerber)) << c.lang;
        EXPECT_EQ(Caption(w, "BohrDatenExcellon1"), QString::fromUtf8(c.drill)) << c.lang;
        // Action names in the same order as `Case::layers`; the loop runs a fixed 7 times, so
        // every case must list seven layer names.
        const char* const items[] = {"K12", "B12", "K22", "B22", "I12", "I22", "U2"};
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(Caption(w, items[i]), c.layers[i]) << c.lang;
        // Commands of later work are present but disabled.
        for (const QAction* a : w.findChildren<QAction*>()) {
            if (a->property("later").toBool()) {
                EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
            }
        }
        // The tool captions fit their buttons.
        for (QToolButton* b : w.findChildren<QToolButton*>(QRegularExpression("^SB_"))) {
            // Only buttons placed directly on ToolPanel are checked, with 2 pixels of slack
            // between the text's wanted width and the button's width.
            if (b->parentWidget()->objectName() == "ToolPanel") {
                EXPECT_LE(b->sizeHint().width(), b->width() + 2) << b->text().toStdString();
            }
        }
        // A fresh start has one board tab, so deleting a board must be refused with exactly one
        // message in the current language. The box caption stays "Corvenna" whatever the language.
        Trigger("Platinelschen1");
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, QString::fromUtf8(c.onlyBoard));
        EXPECT_EQ(Messages[0].Caption, "Corvenna");
        // Closed each round so the next `Start()` reads the next language file.
        ASSERT_TRUE(CloseWindow());
    }
}

TEST_F(WindowTest, CancellingTheSaveQuestionKeepsTheWindowAndTheProject)
{
    TForm1& w = Start();
    // The snapshot is taken before the track is added, and the test then requires `Modified` to be
    // set.
    TakeSnapshot(w.Project);
    w.Project.Objects().push_back(InitTrack(50, LayerC2));
    AddPoint(*w.Project.Objects().back(), {100, -100});
    AddPoint(*w.Project.Objects().back(), {900, -900});
    ASSERT_TRUE(w.Project.Modified);

    // `Answer` is the reply given to the next question box; with Cancel, closing must stop and the
    // project must stay as it was.
    Answer = QMessageBox::Cancel;
    EXPECT_FALSE(CloseWindow());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Möchten Sie das aktuelle Layout speichern ?");
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Question);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_EQ(Window->Project.Objects().size(), 1u);
    EXPECT_TRUE(Window->Project.Modified);

    // Yes saves through the save dialog before closing.
    Answer = QMessageBox::Yes;
    // `NextFile` is the path handed back when the save dialog is shown, so Yes writes closing.lay
    // before the window closes.
    NextFile = Path("closing.lay");
    EXPECT_TRUE(CloseWindow());
    EXPECT_TRUE(QFile::exists(Path("closing.lay")));
}

namespace {

// Saves what the window shows when CORVENNA_SCREENSHOT_DIR is set.
void Screenshot(QWidget& w, const char* name)
{
    // When the variable is unset or empty nothing is written, so normal test runs leave no files.
    // Otherwise the name is joined onto that directory.
    const QByteArray dir = qgetenv("CORVENNA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(name)));
}

} // namespace

TEST_F(WindowTest, OpeningALayoutShowsItsBoards)
{
    WriteWindowSettings();
    WriteLanguage(1);
    const QString file = Path("fixture.lay");
    WriteFixture(file);
    TForm1& w = Start();
    // Must be set before the open command is triggered, because the open dialog takes its answer
    // from `NextFile`.
    NextFile = file;
    Trigger("ffnen1");
    // The text after << is only built when the assertion fails, that is, when `Messages` is
    // non-empty, so indexing [0] is valid there.
    ASSERT_TRUE(Messages.empty()) << Messages[0].Text.toStdString();
    EXPECT_EQ(w.windowTitle(), "Corvenna 5.0 - [" + file + "]");
    ASSERT_EQ(w.TabSet()->count(), 2);
    EXPECT_EQ(w.TabSet()->tabText(0), "Alpha");
    EXPECT_EQ(w.TabSet()->tabText(1), "Beta");
    EXPECT_EQ(w.TabSet()->currentIndex(), 0);
    EXPECT_FALSE(w.Project.Modified);

    // Selecting is not stored in the file.
    w.Project.Objects()[2]->Selected = 1;
    w.RepaintBoard();
    const QImage img = Screen();
    // Maps a board coordinate to a pixel of the screen grab through `ClientOf`.
    auto at = [&](double x, double y) { return QColor(img.pixel(ClientOf(x, y))); };
    // Each hole is tested at its centre, and its copper just beside the centre: 60 units right of
    // the via, 80 right of the pad.
    EXPECT_EQ(at(1000 + 60, -1000), QColor(18, 127, 150)) << "via copper";
    EXPECT_EQ(at(2000 + 80, -1000), QColor(30, 30, 255)) << "pad copper on C1";
    EXPECT_EQ(at(2000, -1000), QColor(0, 0, 0)) << "drill hole";
    EXPECT_EQ(at(1000, -1000), QColor(0, 0, 0)) << "via hole";
    EXPECT_EQ(at(2500, -2000), QColor(255, 0, 255)) << "selected track";
    EXPECT_EQ(at(3000, -1000), QColor(30, 30, 255)) << "SMD pad";
    // Grid lines every 1.27 mm through the origin; between them the background.
    EXPECT_EQ(at(127 * 10, -1500), QColor(70, 70, 70)) << "grid line";
    EXPECT_EQ(at(127 * 10 + 60, -1500 + 60), QColor(0, 0, 0)) << "between grid lines";
    // Right of the board the view is white.
    EXPECT_EQ(at(4100, -100), QColor(255, 255, 255));
    Screenshot(w, "open_fixture.png");
}

TEST_F(WindowTest, DemoOpensThroughTheOpenCommand)
{
    // `CORVENNA_SOURCE_DIR` is joined to the path by string-literal concatenation, so it must be a
    // string macro.
    const QString demo = QStringLiteral(CORVENNA_SOURCE_DIR "/examples/demo.lay");
    ASSERT_TRUE(QFile::exists(demo));
    WriteWindowSettings(1200, 800);
    const QByteArray lang = qgetenv("CORVENNA_SCREENSHOT_LANG");
    // The screenshot language can be chosen from the environment and falls back to 1; a
    // non-numeric value gives 0 through `toInt()`.
    WriteLanguage(lang.isEmpty() ? 1 : lang.toInt());
    TForm1& w = Start();
    NextFile = demo;
    Trigger("ffnen1");
    ASSERT_TRUE(Messages.empty()) << Messages[0].Text.toStdString();
    EXPECT_EQ(w.windowTitle(), "Corvenna 5.0 - [" + demo + "]");
    EXPECT_GE(w.TabSet()->count(), 2);
    EXPECT_FALSE(w.Project.Modified);
    Trigger("ZoomPlatine1");
    Screenshot(w, "demo_fit.png");
    // Each board of the demo at fit zoom, then zoomed in.
    for (int i = 1; i < w.TabSet()->count(); ++i) {
        w.TabSet()->setCurrentIndex(i);
        Trigger("ZoomPlatine1");
        // The temporary from `toLatin1()` lives until the end of the full expression, so
        // `constData()` stays valid for the call.
        Screenshot(w, QStringLiteral("demo_board%1.png").arg(i).toLatin1().constData());
    }
    w.TabSet()->setCurrentIndex(0);
    w.SetZoom(0.5);
    Screenshot(w, "demo_zoomed.png");
}

TEST_F(WindowTest, StoredColourSchemeIsUsedAtStart)
{
    // A copy of the default scheme with entries 0 and 1 changed. The check below expects a white
    // background, the colour given to entry 0.
    TFarbschema light = DefaultScheme();
    light.Set(0, QColor(255, 255, 255));
    light.Set(1, QColor(200, 200, 200));
    // Saved as scheme number 2 in the test directory; "Optionen/Farbschema" = 2 then selects it at
    // start.
    ASSERT_TRUE(SaveScheme(Dir.path(), 2, light));
    WriteWindowSettings();
    {
        TIniFile ini(Path("CORVENNA50.INI"));
        ini.setValue("Optionen/Farbschema", 2);
        // The grid is turned off so that no grid line can colour the sampled pixel.
        ini.setValue("Optionen/RasterSichtbar", 0);
    }
    TForm1& w = Start();
    EXPECT_EQ(w.Colours.Background(), QColor(255, 255, 255));
    const QImage img = Screen();
    EXPECT_EQ(QColor(img.pixel(ClientOf(800, -800))), QColor(255, 255, 255));
    ASSERT_TRUE(CloseWindow());
    TIniFile ini(Path("CORVENNA50.INI"));
    // Both values must come back unchanged after close.
    EXPECT_EQ(ini.value("Optionen/Farbschema").toString(), "2");
    EXPECT_EQ(ini.value("Optionen/RasterSichtbar").toString(), "0");
}

TEST_F(WindowTest, HandWrittenSettingsFilesAreReadAndKept)
{
    {
        QFile f(Path("SPRACHE.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SPRACHE]\nSPRACHE=1\n");
    }
    // Written by hand with mixed-case section and key names, a leading comment line, a comma
    // inside a path and a decimal comma. Each value must be read as one string and written back as
    // it stood.
    const QByteArray settings = "; kept\n"
                                "[window]\nwindowmax=0\nWINDOWX=20\nWindowY=20\nWindowW=1000\nWindowH=720\n"
                                "[ORDNER]\nLayout=/home/u/work,dir\n"
                                "[optionen]\nSkalierung=1,5\nrastermarkierung=5\n";
    {
        QFile f(Path("CORVENNA50.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(settings);
    }
    TForm1& w = Start();
    EXPECT_EQ(Caption(w, "ffnen1"), "&Open...");
    EXPECT_FALSE(w.isMaximized());
    // "rastermarkierung" in lower case under "[optionen]" still sets the grid marking, so names
    // are matched without regard to case.
    EXPECT_EQ(w.GridMarking, 5);
    EXPECT_EQ(w.CurDirLayout, "/home/u/work,dir");
    ASSERT_TRUE(CloseWindow());

    QFile f(Path("CORVENNA50.INI"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The file must still start with the comment and with the first section spelled as the file
    // gave it.
    EXPECT_TRUE(text.startsWith("; kept\n[window]\nwindowmax=0\n")) << text.toStdString();
    for (const char* line : {"\nLayout=/home/u/work,dir\n", "\nSkalierung=1,5\n", "\nrastermarkierung=5\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    // Each section once, under the spelling the file gave it.
    for (const char* section : {"window", "ORDNER", "optionen"})
        EXPECT_EQ(text.count(QLatin1Char('[') + QLatin1String(section) + QLatin1Char(']'), Qt::CaseInsensitive), 1)
            << section;
    // The key must stay directly under its original section header.
    EXPECT_TRUE(text.contains("[optionen]\nSkalierung=1,5\n")) << text.toStdString();
}
