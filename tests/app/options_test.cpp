// The settings dialog through the window: its three ways in, every page on
// OK, Cancel, the live colours, the tool letters, and hostile settings files.

#include "app_fixture.h"

#include "app/lay_spin_edit_widget.h"
#include "app/macro_panel.h"
#include "app/options_dlg.h"
#include "edit/properties_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

namespace corvenna::testing {
namespace {

// Fixture for the options dialog: Run drives the dialog through the window's DialogHook,
// ChangeEverything moves every control away from its starting value so that OK and Cancel can be
// told apart, BackgroundPixel finds a spot that shows the background colour, and NewRoot makes a
// macro folder for the folder page.
class OptionsTest : public WindowTest {
protected:
    // Runs the dialog from an action: edit is called with it open; OK when it returns true.
    void Run(const char* action, const std::function<bool(TOptionsDlg&)>& edit)
    {
        // The lambda holds edit by reference, so it may only run while Run is on the stack; that
        // is why the hook is reset to nullptr as soon as Trigger returns.
        Window->DialogHook = [&](QDialog& d) {
            auto* o = qobject_cast<TOptionsDlg*>(&d);
            // Any dialog that is not a TOptionsDlg gets false and so is closed as with Cancel.
            return o ? edit(*o) : false;
        };
        Trigger(action);
        Window->DialogHook = nullptr;
    }

    // Changes every control of every page (the macro root to root).
    void ChangeEverything(TOptionsDlg& d, const QString& root)
    {
        // Index 1 of the unit box is the one that EveryPageTakesEffectOnOk later expects as
        // ShowMil.
        d.CB_Einheit->setCurrentIndex(1);
        d.CB_Bohrung->setCurrentIndex(1);
        // Each box is inverted rather than set, so every flag differs from its old value whatever
        // that was; the OK test then expects exactly the inverted values.
        for (QCheckBox* c : d.findChildren<QCheckBox*>())
            c->setChecked(!c->isChecked());
        // The spin box counts steps one above the stored depth, so 10 here arrives as UndoDepth 9,
        // just as depth 49 is shown as 50.
        d.SE_Undo->setValue(10);
        d.DirEdits[0]->setText(Dir.path());
        // The hook stands in for the folder chooser, so the Button1 click takes root without
        // opening a dialog.
        d.FolderHook = [root](const QString&, const QString&, const QString&) { return root; };
        d.Button1->click();
        d.SE_CUWidth->setValue(70);
        d.SE_DeltaTemp->setValue(10);
        // Row 2 holds the track tool with the letter L; giving it Q turns "ZLPS…" into "ZQPS…".
        d.LB_Hotkeys->setCurrentItem(d.LB_Hotkeys->topLevelItem(2)); // tracks
        EXPECT_TRUE(d.AssignHotkey(QLatin1Char('Q')));
    }

    // A board pixel that shows the background now.
    QPoint BackgroundPixel()
    {
        const QImage img = Screen();
        const QColor bg = Window->Colours.Background();
        // The scan runs row by row from board y -2900 up to -100, over x 2500 to 3900, and returns
        // the first pixel that matches.
        for (int y = ClientOf(0, -2900).y(); y > ClientOf(0, -100).y(); --y)
            for (int x = ClientOf(2500, 0).x(); x < ClientOf(3900, 0).x(); ++x)
                if (img.pixelColor(x, y) == bg)
                    return {x, y};
        // If no pixel matches, the test is marked failed but carries on with the point (0, 0).
        ADD_FAILURE() << "no background pixel";
        return {};
    }

    QString NewRoot()
    {
        const QString root = Path("newroot");
        // The single subfolder is what gives the macro tree exactly one top-level item after OK.
        QDir().mkpath(root + "/Resistors");
        return root;
    }
};

TEST_F(OptionsTest, EachPlaceOpensItsPage)
{
    TForm1& w = OpenFixture();
    std::vector<int> pages;
    // Returning false closes each opening like Cancel; the check confirms that the heading shows
    // the title of the selected tree item.
    auto note = [&](TOptionsDlg& d) {
        pages.push_back(d.Page());
        EXPECT_EQ(d.Panel1->text(), d.TV_Tabs->currentItem()->text(0));
        return false;
    };
    Run("Grundeinstellungen1", note);
    Run("Arbeitsverzeichnisse1", note);
    // The Imax button on the properties panel opens the dialog without an action, so the hook is
    // set here by hand; the three ways in give pages 0, 2 and 5.
    w.DialogHook = [&](QDialog& d) { return note(static_cast<TOptionsDlg&>(d)); };
    w.Eigenschaften()->findChild<QToolButton*>("SB_Imax")->click();
    EXPECT_EQ(pages, (std::vector<int>{0, 2, 5}));
}

TEST_F(OptionsTest, CancelChangesNothing)
{
    TForm1& w = OpenFixture();
    const TSettings before = w.Settings;
    const TFarbschema colours = w.Colours;
    const int undo = w.Project.UndoDepth;
    const int topItems = w.MakroPanel()->Tree()->topLevelItemCount();
    const QString root = NewRoot();
    Run("Grundeinstellungen1", [&](TOptionsDlg& d) {
        ChangeEverything(d, root);
        // setCurrentIndex does not emit activated, so the signal is emitted directly to make the
        // scheme change apply at once.
        d.CB_Farben->setCurrentIndex(2);
        d.CB_Farben->activated(2);
        return false;
    });
    EXPECT_FALSE(w.ShowMil);
    EXPECT_EQ(w.Project.UndoDepth, undo);
    EXPECT_EQ(w.Colours, colours);
    EXPECT_EQ(w.Settings.Farbschema, before.Farbschema);
    EXPECT_EQ(w.Settings.Hotkeys, before.Hotkeys);
    EXPECT_EQ(w.Settings.DirMakro, before.DirMakro);
    EXPECT_EQ(w.Settings.Fadenkreuz, before.Fadenkreuz);
    EXPECT_EQ(w.Settings.Imax_CU, before.Imax_CU);
    EXPECT_EQ(w.MakroPanel()->Tree()->topLevelItemCount(), topItems);
    // The next opening shows the program's values again, not the cancelled ones.
    Run("Grundeinstellungen1", [&](TOptionsDlg& d) {
        EXPECT_EQ(d.SE_Undo->value(), 50);
        EXPECT_EQ(d.CB_Einheit->currentIndex(), 0);
        EXPECT_EQ(d.LB_Hotkeys->topLevelItem(2)->text(1), "L");
        return false;
    });
}

TEST_F(OptionsTest, EveryPageTakesEffectOnOk)
{
    TForm1& w = OpenFixture();
    const QString root = NewRoot();
    Run("Grundeinstellungen1", [&](TOptionsDlg& d) {
        EXPECT_EQ(d.SE_Undo->value(), 50); // the depth 49 is shown as 50 steps
        ChangeEverything(d, root);
        return true;
    });
    EXPECT_TRUE(w.ShowMil);
    EXPECT_TRUE(w.findChild<TLaySpinEdit*>("SE_Breite")->Mil());
    EXPECT_TRUE(w.Settings.BohrungenWeiss);
    EXPECT_FALSE(w.Settings.VirtuelleKnoten);
    EXPECT_FALSE(w.Settings.Fadenkreuz);
    EXPECT_FALSE(w.Settings.AutoSpiegeln);
    EXPECT_FALSE(w.Settings.PlatinenZoom);
    EXPECT_FALSE(w.Settings.Kurzhilfe);
    EXPECT_FALSE(w.Settings.SchrifthoeheBegrenzen);
    EXPECT_FALSE(w.Settings.StrgZumFangen);
    EXPECT_TRUE(w.Settings.HPGLSonderFaktor);
    // The spin box value 10 set in ChangeEverything, stored one lower.
    EXPECT_EQ(w.Project.UndoDepth, 9);
    EXPECT_EQ(w.Settings.DirLayout, Dir.path());
    EXPECT_EQ(w.CurDirLayout, Dir.path());
    EXPECT_EQ(w.Settings.DirMakro, root);
    EXPECT_EQ(w.MakroPanel()->Tree()->topLevelItemCount(), 1);
    EXPECT_EQ(w.Settings.Imax_CU, 70);
    Trigger("Eigenschaften2");
    // The track is selected directly and the command states refreshed, so the properties panel
    // shows its button with the new 70 and 10.
    w.Project.Objects()[2]->Selected = 1; // the track: its page shows the estimate's settings
    w.UpdateCommandStates();
    EXPECT_EQ(w.Eigenschaften()->findChild<QToolButton*>("SB_Imax")->text(), "*(70µ /10°)");
    EXPECT_EQ(w.Settings.Hotkeys, "ZQPSRFNTCAXMVO");

    // The new letter chooses the track tool at once; the old one no longer does.
    TBoardView* v = w.BoardView();
    v->setFocus();
    // The old letter L now does nothing, while Q picks the line tool; Escape then leaves that
    // tool.
    QTest::keyClick(v, Qt::Key_L);
    EXPECT_EQ(w.ToolMode, tmStandard);
    QTest::keyClick(v, Qt::Key_Q);
    EXPECT_EQ(w.ToolMode, tmLine);
    QTest::keyClick(v, Qt::Key_Escape);

    // Undo depth and the rest reach the file at shutdown.
    ASSERT_TRUE(CloseWindow());
    TIniFile ini(Path("CORVENNA50.INI"));
    EXPECT_EQ(ini.value("Optionen/Undo").toString(), "9");
    EXPECT_EQ(ini.value("Optionen/Hotkeys").toString(), "ZQPSRFNTCAXMVO");
    EXPECT_EQ(ini.value("Optionen/MIL").toString(), "1");
    EXPECT_EQ(ini.value("Optionen/VirtuelleKnoten").toString(), "0");
    EXPECT_EQ(ini.value("Ordner/Makro").toString(), root);
}

TEST_F(OptionsTest, ALetterInUseIsRefused)
{
    TForm1& w = OpenFixture();
    Run("Grundeinstellungen1", [&](TOptionsDlg& d) {
        EXPECT_EQ(d.SB_Hotkey->text(), "Z"); // the first row with a letter
        EXPECT_FALSE(d.LB_Hotkeys->topLevelItem(0)->text(1).isEmpty());
        d.LB_Hotkeys->setCurrentItem(d.LB_Hotkeys->topLevelItem(0));
        EXPECT_FALSE(d.SB_Hotkey->isEnabled());
        d.LB_Hotkeys->setCurrentItem(d.LB_Hotkeys->topLevelItem(3)); // pads
        // Z already belongs to row 0, so the assignment is refused, the pads row keeps P, and
        // exactly one message is shown.
        EXPECT_FALSE(d.AssignHotkey(QLatin1Char('Z')));
        EXPECT_EQ(d.LB_Hotkeys->topLevelItem(3)->text(1), "P");
        return true;
    });
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Der Hotkey \"Z\" ist bereits vergeben.");
    EXPECT_EQ(w.Settings.Hotkeys, "ZLPSRFNTCAXMVO");
}

TEST_F(OptionsTest, ColoursShowLiveAndAreStoredInTheScheme)
{
    TForm1& w = OpenFixture();
    // Found before the dialog opens, while the default scheme is still painted.
    const QPoint at = BackgroundPixel();
    const QColor before = Screen().pixelColor(at);
    // Scheme 1 is chosen and field 0 set to red through ColourHook; the board must repaint while
    // the dialog is still open.
    auto pick = [&](TOptionsDlg& d) {
        d.CB_Farben->setCurrentIndex(1);
        d.CB_Farben->activated(1);
        d.ColourHook = [](QColor) { return QColor(200, 0, 0); };
        d.ColourFields[0]->click();
        EXPECT_EQ(Screen().pixelColor(at), QColor(200, 0, 0));
    };
    Run("Grundeinstellungen1", [&](TOptionsDlg& d) {
        pick(d);
        return false;
    });
    EXPECT_EQ(Screen().pixelColor(at), before);
    // After Cancel no user scheme file exists and the scheme index is still 0.
    EXPECT_FALSE(QFile::exists(Path("C_USER1.DAT")));
    EXPECT_EQ(w.Settings.Farbschema, 0);

    Run("Grundeinstellungen1", [&](TOptionsDlg& d) {
        pick(d);
        return true;
    });
    EXPECT_EQ(w.Settings.Farbschema, 1);
    EXPECT_EQ(Screen().pixelColor(at), QColor(200, 0, 0));
    QFile f(Path("C_USER1.DAT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // OK writes scheme 1 to C_USER1.DAT; its first four bytes are compared.
    EXPECT_EQ(f.readAll().left(4), QByteArray("\xC8\x00\x00\x00", 4));

    // Leaving an edited scheme asks whether to keep the edit; No drops it.
    Answer = QMessageBox::No;
    // Field 0 is changed to blue and scheme 0 then chosen, which asks whether to keep the edit; No
    // drops the blue, so the stored scheme 1 stays red, and B_Default returns the live colours to
    // the default scheme.
    Run("Grundeinstellungen1", [&](TOptionsDlg& d) {
        d.ColourHook = [](QColor) { return QColor(0, 0, 90); };
        d.ColourFields[0]->click();
        d.CB_Farben->setCurrentIndex(0);
        d.CB_Farben->activated(0);
        EXPECT_FALSE(d.ColourFields[0]->isEnabled());
        d.B_Default->click();
        return true;
    });
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(LoadSchemes(Dir.path()).Schemes[1].Background(), QColor(200, 0, 0));
    EXPECT_EQ(w.Colours, DefaultScheme());
}

TEST_F(OptionsTest, HostileSettingsStartWithDefaultsForTheBadEntries)
{
    // Valid settings are written first, and then single entries are overwritten with values that
    // are out of range, malformed or too large.
    WriteWindowSettings();
    {
        TIniFile ini(Path("CORVENNA50.INI"));
        const std::pair<const char*, const char*> keys[] = {
            {"Window/WindowW", "-5"},         {"Optionen/Undo", "1000000"},
            {"Optionen/Imax_CU", "-3"},       {"Optionen/Imax_DT", "55"},
            {"Optionen/Hotkeys", "LL%sq"},    {"Optionen/Farbschema", "9"},
            {"Optionen/RotWinkel", "99999"},  {"Optionen/Fadenkreuz", "banana"},
            {"Optionen/AutoSaveTime", "-1"},  {"Settings/Track", "-80"},
            {"Settings/Circle1", "100"},      {"Settings/Circle2", "150"},
            {"Settings/SMDX", "120"},         {"L_POPUP/T0", "99999999999"},
            {"L_POPUP/T1", "45"},             {"Optionen/MakroBreite", "-400"},
        };
        for (const auto& [k, v] : keys)
            ini.setValue(k, v);
    }
    QFile scheme(Path("C_USER1.DAT"));
    ASSERT_TRUE(scheme.open(QIODevice::WriteOnly));
    // Three bytes are too few for a scheme, so scheme 1 loads as the default.
    scheme.write("\xFF\xFF\xFF", 3); // truncated
    scheme.close();

    TForm1& w = Start();
    // Each bad entry falls back on its own: WindowW -5 gives 600, Undo 1000000 gives 49, Imax_CU
    // -3 gives 35, while Imax_DT 55 and SMDX 120 are valid and stay.
    EXPECT_EQ(w.Settings.WindowW, 600);
    EXPECT_EQ(w.Project.UndoDepth, 49);
    EXPECT_EQ(w.Settings.Imax_CU, 35);
    EXPECT_EQ(w.Settings.Imax_DT, 55);
    EXPECT_EQ(w.Settings.Hotkeys, "L_PSQ_________");
    EXPECT_EQ(w.Settings.Farbschema, 0);
    EXPECT_DOUBLE_EQ(w.Settings.RotWinkel, 45.0);
    EXPECT_TRUE(w.Settings.Fadenkreuz);
    EXPECT_EQ(w.Settings.AutoSaveTime, 300000);
    EXPECT_EQ(w.Tool.TrackWidth, 80);
    EXPECT_EQ(w.Settings.Circle1, 180);
    EXPECT_EQ(w.Settings.Circle2, 60);
    EXPECT_EQ(w.Settings.SMDX, 120);
    // The value list keeps only 45; the too-long T0 is dropped, and on close the list is written
    // again, so T0 becomes 45 and T1 is empty.
    EXPECT_EQ(w.ValueLists[TValueList::Widths], std::vector<int>{45});
    EXPECT_EQ(LoadSchemes(Dir.path()).Schemes[1], DefaultScheme());
    ASSERT_TRUE(CloseWindow());
    TIniFile ini(Path("CORVENNA50.INI"));
    EXPECT_EQ(ini.value("Optionen/Hotkeys").toString(), "L_PSQ_________");
    EXPECT_EQ(ini.value("L_POPUP/T0").toString(), "45");
    EXPECT_EQ(ini.value("L_POPUP/T1").toString(), "");
}

} // namespace
} // namespace corvenna::testing
