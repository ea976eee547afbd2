// File and board commands of the window: recent files, save as, append,
// autosave, the command line, the board tabs and undo.

#include "app_fixture.h"

#include "app/dialogs_dlg.h"
#include "app/settings.h"
#include "model/layout_builder.h"
#include "model/undo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <sys/stat.h>

using namespace corvenna;
using namespace corvenna::testing;

TEST_F(WindowTest, RecentFilesAreRememberedAndReopened)
{
    const QString file = Path("fixture.lay");
    WriteFixture(file);
    TForm1& w = Start();
    NextFile = file;
    Trigger("ffnen1");
    // The menu is refreshed before it is read, so the check does not depend on when the window
    // updates the menu on its own.
    w.RefreshHistoryMenu();
    // The entry shows "&1" (so the key 1 picks it) and the bare file name, while the INI file
    // below keeps the full path.
    EXPECT_EQ(w.Action("History1")->text(), "&1 fixture.lay");
    EXPECT_TRUE(w.Action("History1")->isVisible());
    EXPECT_FALSE(w.Action("History2")->isVisible());
    {
        // The block closes the INI file before the commands below run.
        TIniFile ini(Path("CORVENNA50.INI"));
        EXPECT_EQ(ini.value("History/D1").toString(), file);
    }
    // A new project, then the recent-file command brings the layout back.
    Trigger("Neu1");
    EXPECT_EQ(w.TabSet()->count(), 1);
    // A new project has a single board and no file name in its title.
    EXPECT_EQ(w.windowTitle(), "Corvenna 5.0");
    Trigger("History1");
    // The fixture holds two boards, so reopening it gives two tabs.
    EXPECT_EQ(w.TabSet()->count(), 2);
    EXPECT_EQ(w.Project.FileName, file);

    // A recent file that is gone.
    QFile::remove(file);
    Trigger("History1");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Datei nicht gefunden");
    EXPECT_EQ(Messages[0].Caption, "Öffnen");
    // A missing recent file only produces the message; the open project keeps its two tabs.
    EXPECT_EQ(w.TabSet()->count(), 2);
}

TEST_F(WindowTest, OpenRefusesWhatIsNotALayout)
{
    // Language 1 gives the English messages checked in this test.
    WriteLanguage(1);
    TForm1& w = Start();
    QFile f(Path("notes.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("hello, world");
    f.close();
    NextFile = Path("notes.txt");
    Trigger("ffnen1");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "\"notes.txt\" is not a Corvenna file.");
    EXPECT_EQ(Messages[0].Caption, "Open");
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
    NextFile = Path("missing.lay");
    Trigger("ffnen1");
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[1].Text, "File not found!");
    // A named pipe (from the command line, or a desktop) is refused at
    // once: opening it to read its signature would wait for a writer forever.
    const QString pipe = Path("pipe.lay");
    // Mode 0600 keeps the pipe to its owner; the call returns 0 on success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    w.OpenFromDesktop(pipe);
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_EQ(Messages[2].Text, "\"pipe.lay\" is not a Corvenna file.");
    // The project is untouched.
    EXPECT_EQ(w.TabSet()->count(), 1);
    EXPECT_EQ(w.TabSet()->tabText(0), "Board 1");
}

TEST_F(WindowTest, SaveAsWritesTheFileAndTheCaption)
{
    TForm1& w = Start();
    TakeSnapshot(w.Project);
    w.Project.Objects().push_back(InitPad({500, -500}, LayerC2, ShapeRound, 30, 90));
    // "saved" gets .lay added, and the title then shows the full path.
    NextFile = Path("saved"); // the extension is added
    Trigger("Speichernals1");
    ASSERT_TRUE(QFile::exists(Path("saved.lay")));
    EXPECT_EQ(w.windowTitle(), "Corvenna 5.0 - [" + Path("saved.lay") + "]");
    EXPECT_FALSE(w.Project.Modified);
    EXPECT_TRUE(IsLayoutFile(Path("saved.lay")));

    // A file that cannot be written keeps the project modified.
    TakeSnapshot(w.Project);
    // The folder does not exist, so the write fails and neither the file name nor the modified
    // state changes.
    NextFile = Path("no/such/folder/x.lay");
    Trigger("Speichernals1");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Die Datei \"" + Path("no/such/folder/x.lay") + "\" kann nicht geschrieben werden.");
    EXPECT_TRUE(w.Project.Modified);
    EXPECT_EQ(w.Project.FileName, Path("saved.lay"));

    // A project holding what the reader refuses (a pad whose ring reaches past
    // the kilometre a file may hold) is not written: the saved file stays.
    const QByteArray before = [&] {
        QFile f(Path("saved.lay"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The ring of 2e8f is the value the comment above describes as reaching past the kilometre a
    // file may hold; Speichern1 then saves to saved.lay without asking for a name.
    w.Project.Objects().push_back(InitPad({500, -500}, LayerC2, ShapeRound, 30, 2e8f));
    Trigger("Speichern1");
    ASSERT_EQ(Messages.size(), 2u);
    // This message ends with a colon and a line break, followed by the reason, whereas the failed
    // save as above has a plain message.
    EXPECT_TRUE(Messages[1].Text.startsWith("Die Datei \"" + Path("saved.lay") + "\" kann nicht geschrieben werden:\n"))
        << Messages[1].Text.toStdString();
    QFile f(Path("saved.lay"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_TRUE(w.Project.Modified);
}

TEST_F(WindowTest, FileKeysSaveAndWorkDirectoriesStartWritable)
{
    TForm1& w = Start();
    NextFile = Path("keys");
    Trigger("Speichernals1");
    ASSERT_TRUE(QFile::exists(Path("keys.lay")));
    const qint64 before = QFileInfo(Path("keys.lay")).size();
    TakeSnapshot(w.Project);
    w.Project.Objects().push_back(InitPad({500, -500}, LayerC2, ShapeRound, 30, 90));
    // The file must grow: Ctrl+S saved the added pad, shown by the cleared modified flag and the
    // larger size.
    w.Project.Modified = true;
    w.activateWindow();
    // The shortcut reaches the board view only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(w.BoardView(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_FALSE(w.Project.Modified);
    EXPECT_GT(QFileInfo(Path("keys.lay")).size(), before);
    for (const char* name : {"Neu1", "ffnen1", "Drucken1", "Beenden1"})
        EXPECT_FALSE(w.Action(QLatin1String(name))->shortcut().isEmpty()) << name;

    // A program folder the user cannot write (an installed program) sends
    // the file dialogs home; a writable one is used as it is.
    EXPECT_EQ(DefaultWorkDir(Dir.path()), Dir.path());
    // A folder that does not exist counts as not writable and gives the home folder.
    EXPECT_EQ(DefaultWorkDir(Path("no/such/folder")), QDir::homePath());
}

TEST_F(WindowTest, AppendAddsTheBoardsBehind)
{
    const QString file = Path("fixture.lay");
    WriteFixture(file);
    TForm1& w = Start();
    w.Project.ProjectTitle = "Mine";
    NextFile = file;
    Trigger("Platinennachladen1");
    // The fixture's two boards come after the start board, making three tabs, and the last
    // appended one becomes current.
    ASSERT_EQ(w.TabSet()->count(), 3);
    EXPECT_EQ(w.TabSet()->tabText(2), "Beta");
    EXPECT_EQ(w.TabSet()->currentIndex(), 2);
    EXPECT_EQ(w.Project.CurrentBoard, 2);
    EXPECT_TRUE(w.Project.Modified);
    EXPECT_EQ(w.Project.ProjectTitle, "Mine");
    // Appending leaves the project without a file name and keeps its title, so the next save asks
    // where to write.
    EXPECT_TRUE(w.Project.FileName.isEmpty());
}

TEST_F(WindowTest, AutosaveWritesTheBackupOnly)
{
    const QString file = Path("fixture.lay");
    WriteFixture(file);
    TForm1& w = Start();
    NextFile = file;
    Trigger("ffnen1");
    TakeSnapshot(w.Project);
    w.Project.Objects().clear();
    w.DialogHook = [](QDialog& d) {
        auto& dlg = dynamic_cast<TAutoSaveDlg&>(d);
        // The interval box is enabled only while autosave is selected.
        EXPECT_FALSE(dlg.SE_Zyklus->isEnabled());
        dlg.RB_AutoSave->setChecked(true);
        EXPECT_TRUE(dlg.SE_Zyklus->isEnabled());
        dlg.SE_Zyklus->setValue(2);
        return true;
    };
    Trigger("Autospeichern1");
    EXPECT_TRUE(w.AutoSaveTimer()->isActive());
    // A value of 2 in the box gives 120000 ms, so the box counts minutes: 2 × 60000.
    EXPECT_EQ(w.AutoSaveTimer()->interval(), 120000);
    // Firing the timer directly saves waiting two minutes.
    w.AutosaveTimerFired();
    EXPECT_TRUE(QFile::exists(Path("fixture.bak")));
    // A backup does not count as a save, so the project stays modified.
    EXPECT_TRUE(w.Project.Modified);
    // The layout itself is untouched.
    TProject check;
    ASSERT_TRUE(ReadLayout(check, file).Ok);
    // The layout file still holds the fixture's four objects while the backup holds none, the
    // cleared state.
    EXPECT_EQ(check.Objects().size(), 4u);
    TProject backup;
    ASSERT_TRUE(ReadLayout(backup, Path("fixture.bak")).Ok);
    EXPECT_EQ(backup.Objects().size(), 0u);
}

TEST_F(WindowTest, CommandLinePathWithBlanksInPieces)
{
    const QString file = Path("my board.lay");
    WriteFixture(file);
    // Splitting at the blank passes the path as separate arguments, and the window must join them
    // back into one path.
    TForm1& w = Start(file.split(' '));
    EXPECT_EQ(w.Project.FileName, file);
    EXPECT_EQ(w.TabSet()->count(), 2);
}

TEST_F(WindowTest, CommandLinePathIsKeptAbsolute)
{
    const QString file = Path("relative.lay");
    WriteFixture(file);
    const QString before = QDir::currentPath();
    // A relative argument is resolved against the current folder at start, so the folder is
    // restored right after Start to keep the rest of the run unaffected.
    QDir::setCurrent(QFileInfo(file).absolutePath());
    TForm1& w = Start({QStringLiteral("relative.lay")});
    QDir::setCurrent(before);
    EXPECT_EQ(w.Project.FileName, QFileInfo(file).absoluteFilePath());
}

TEST_F(WindowTest, BoardCommandsAndTabs)
{
    TForm1& w = Start();
    Trigger("NeuePlatine1");
    ASSERT_EQ(Messages.size(), 1u);
    // A new board is named by its tab position, becomes current and is announced.
    EXPECT_EQ(Messages[0].Text, "Es wurde eine neue Platine namens \"Platine 2\" hinzugefügt.");
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Information);
    ASSERT_EQ(w.TabSet()->count(), 2);
    EXPECT_EQ(w.TabSet()->currentIndex(), 1);
    Trigger("Platinekopieren1");
    EXPECT_EQ(w.TabSet()->tabText(2), "Kopie von Platine 2");
    // A, B, C with B current: one to the right gives A, C, B; far left then B, A, C.
    w.TabSet()->setCurrentIndex(1);
    Trigger("Platineeinsnachrechts1");
    EXPECT_EQ(w.TabSet()->tabText(1), "Kopie von Platine 2");
    EXPECT_EQ(w.TabSet()->tabText(2), "Platine 2");
    EXPECT_EQ(w.TabSet()->currentIndex(), 2);
    // Moving right stops at the last tab, so the command is disabled there, just as the move left
    // is disabled at the first tab.
    EXPECT_FALSE(w.Action("Platineeinsnachrechts1")->isEnabled());
    Trigger("Platinenachlinks1");
    EXPECT_EQ(w.TabSet()->tabText(0), "Platine 2");
    EXPECT_EQ(w.TabSet()->currentIndex(), 0);
    EXPECT_FALSE(w.Action("Platinenachlinks1")->isEnabled());

    // Deleting asks first; Cancel keeps the board.
    Answer = QMessageBox::Cancel;
    Trigger("Platinelschen1");
    // Cancel keeps the board, but the question still names it.
    EXPECT_EQ(Messages.back().Text, "Möchten Sie die Platine \"Platine 2\" wirklich löschen?");
    EXPECT_EQ(w.TabSet()->count(), 3);
    Answer = QMessageBox::Ok;
    Trigger("Platinelschen1");
    EXPECT_EQ(w.TabSet()->count(), 2);
    // Deleting the first tab leaves Platine 1 first again.
    EXPECT_EQ(w.TabSet()->tabText(0), "Platine 1");
}

TEST_F(WindowTest, UndoAndRedoFollowTheLists)
{
    TForm1& w = Start();
    auto* undoButton = w.findChild<QWidget*>("TB_Undo");
    auto* redoButton = w.findChild<QWidget*>("TB_Redo");
    // A board that became current has its first snapshot.
    EXPECT_TRUE(undoButton->isEnabled());
    EXPECT_FALSE(redoButton->isEnabled());
    TakeSnapshot(w.Project);
    w.Project.Objects().push_back(InitPad({500, -500}, LayerC2, ShapeRound, 30, 90));
    w.RepaintBoard();
    const QPoint pad = ClientOf(540, -470);
    // The colour is read at a board point within the new pad: green while the pad exists, black
    // once Undo removes it.
    EXPECT_EQ(QColor(Screen().pixel(pad)), QColor(0, 186, 0));
    Trigger("Undo");
    EXPECT_TRUE(w.Project.Objects().empty());
    EXPECT_TRUE(redoButton->isEnabled());
    EXPECT_EQ(QColor(Screen().pixel(pad)), QColor(0, 0, 0));
    Trigger("Redo");
    EXPECT_EQ(w.Project.Objects().size(), 1u);
    EXPECT_FALSE(redoButton->isEnabled());
    EXPECT_EQ(QColor(Screen().pixel(pad)), QColor(0, 186, 0));
}

TEST_F(WindowTest, ProjectInformationIsEdited)
{
    TForm1& w = Start();
    w.DialogHook = [](QDialog& d) {
        auto& dlg = dynamic_cast<TProjektInfoDlg&>(d);
        dlg.E_Titel->setText("Amplifier");
        dlg.Memo1->setPlainText(QString(2000, 'x'));
        return true;
    };
    Trigger("Projektinfo1");
    EXPECT_EQ(w.Project.ProjectTitle, "Amplifier");
    // The 2000 typed characters are cut to 1900 when stored.
    EXPECT_EQ(w.Project.ProjectComment.size(), 1900u);
    EXPECT_TRUE(w.Project.Modified);
}

TEST_F(WindowTest, HintsGoToTheHintLine)
{
    WriteLanguage(1);
    TForm1& w = Start();
    QWidget* b = w.findChild<QWidget*>("SB_Line");
    EXPECT_EQ(b->toolTip(), "Track");
    // Hovering a control sends its help text up to the window.
    QStatusTipEvent tip(b->statusTip());
    QApplication::sendEvent(b, &tip);
    EXPECT_EQ(w.HintLabel()->text(), "Draw tracks");
}

TEST_F(WindowTest, OldFilesAskAboutFontTextsThenWarn)
{
    WriteLanguage(1);
    const auto bytes = SampleV3();
    QFile f(Path("old.lay"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    f.close();
    TForm1& w = Start();
    Answer = QMessageBox::Yes;
    NextFile = Path("old.lay");
    Trigger("ffnen1");
    ASSERT_EQ(Messages.size(), 3u);
    // "1 Font-Text elements" is the wording the window produces for a count of 1.
    EXPECT_EQ(Messages[0].Text, "There are 1 Font-Text elements on the layout.\nThese elements will not be supported "
                                "anymore.\n\nReplace these elements with Layout-Text elements?");
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Question);
    EXPECT_EQ(Messages[1].Text, "Text-elements converted.");
    EXPECT_EQ(Messages[2].Icon, TMsgIcon::Warning);
    EXPECT_TRUE(Messages[2].Text.startsWith("This layout was create with an older version."));
    // Converting on open marks the project modified even though nothing was saved.
    EXPECT_TRUE(w.Project.Modified);
    // No board of the project keeps a legacy font text after the conversion.
    for (const auto& b : w.Project.Boards)
        for (const auto& o : b->Record.Objects)
            EXPECT_NE(o->Kind, KindLegacyFontText);
}
