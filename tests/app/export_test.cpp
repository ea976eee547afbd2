// The Gerber and drill exports and the drill list through the window: the
// dialogs driven as a user drives them, the files compared byte for byte
// with what corvenna-cli writes for the same choices, and the failures.

#include "app_fixture.h"
#include "export_fixture.h"

#include "app/bohrinfo_dlg.h"
#include "app/gerber_dlg.h"
#include "app/lay_spin_edit_widget.h"
#include "app/loch_dlg.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

// Types a value into a value box as the user does: select all, type, leave.
void TypeValue(TLaySpinEdit* box, const QString& text)
{
    // The focus comes first so that the Tab at the end moves it out of the field, which is how a
    // user leaves the box; the double click plus selectAll replaces the whole old value rather
    // than appending to it.
    QLineEdit* e = box->Edit();
    e->setFocus();
    QTest::mouseDClick(e, Qt::LeftButton);
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

} // namespace

using GerberExport = ExportTest;

TEST_F(GerberExport, WindowWritesTheBytesOfTheCommandLine)
{
    // Each case pairs clicks in the dialog with the command-line flags that should give the same
    // file, and the file name the save dialog should propose.
    struct Case {
        const char* name;
        std::function<void(TGerberDlg&)> choose;
        QStringList cli;
    };
    const Case cases[] = {
        {"Kupfer1.GBR", [](TGerberDlg&) {}, {"--layer", "C1"}},
        {"Kupfer2.GBR", [](TGerberDlg& d) { Click(d.LayerButtons[2]); }, {"--layer", "C2"}},
        {"Kupfer1.GBR",
         [](TGerberDlg& d) {
             Click(d.Umriss);
             Click(d.BohrungenFrei);
             Click(d.Koernen);
         },
         {"--layer", "C1", "--outline", "--mark"}},
        {"Loetstop1.GBR",
         [](TGerberDlg& d) {
             Click(d.LayerButtons[7]);
             Click(d.Invertieren);
             // The box takes the decimal comma a German user types, while the matching
             // command-line option gets "0.25".
             TypeValue(d.SE_LAOffset, "0,25");
             Click(d.CB_Sonstige);
         },
         {"--layer", "MASK1", "--invert", "--pad-offset", "0.25", "--no-others"}},
        {"SMD_Maske2.GBR", [](TGerberDlg& d) { Click(d.LayerButtons[10]); }, {"--layer", "PASTE2"}},
    };
    // Per case, the window's file must equal corvenna-cli's output byte for byte.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cli.join(' ').toStdString());
        // A fresh window each time: the dialog keeps its settings for the run.
        Window.reset();
        // Clearing here and again before the trigger keeps messages from opening the fixture out
        // of the count checked below.
        Messages.clear();
        TForm1& w = OpenFixture();
        int shown = 0;
        w.DialogHook = [&](QDialog& d) {
            auto& dlg = dynamic_cast<TGerberDlg&>(d);
            // The first showing applies the case's clicks and returns true so the export goes on;
            // after the file is written the dialog appears again and returning false ends the
            // command, so shown ends at 2.
            if (shown++ > 0)
                return false;
            Shown(dlg, [&] { c.choose(dlg); });
            return true;
        };
        QString proposed;
        // The dir argument carries the proposed path, which depends on the chosen layer (C2
        // proposes Kupfer2.GBR, paste 2 proposes SMD_Maske2.GBR).
        w.FileDialogHook = [&](const QString&, const QString& dir, const QString&, bool save) {
            EXPECT_TRUE(save);
            proposed = dir;
            return Path("out.gbr");
        };
        // Removing an earlier output means a missing write shows up as "<missing ...>" instead of
        // stale bytes passing.
        QFile::remove(Path("out.gbr"));
        Messages.clear();
        Trigger("GerberFormat1");
        EXPECT_EQ(shown, 2); // the dialog comes back after the file
        EXPECT_EQ(proposed, Path(c.name));
        ASSERT_EQ(Messages.size(), 1u);
        EXPECT_EQ(Messages[0].Text, "Datei erfolgreich erzeugt.");
        EXPECT_EQ(Messages[0].Caption, "Gerber-Datei (RS274X-Format)");
        EXPECT_EQ(Messages[0].Icon, TMsgIcon::Information);
        // "--lang de" makes the command line use the German the window runs in, so both outputs
        // can match byte for byte.
        EXPECT_EQ(ReadAll(Path("out.gbr")), CliOutput(QStringList{"gerber"} + c.cli + QStringList{"--lang", "de"}));
    }
}

TEST_F(GerberExport, LayerRuleSetsTheOptions)
{
    TForm1& w = OpenFixture();
    // The checks run in a single showing, and returning false cancels, so no file is written and
    // no message appears.
    w.DialogHook = [](QDialog& d) {
        auto& g = dynamic_cast<TGerberDlg&>(d);
        Shown(g, [&] {
            EXPECT_TRUE(g.LayerButtons[0]->isChecked());
            EXPECT_FALSE(g.Spiegeln->isChecked());
            EXPECT_FALSE(g.Koernen->isEnabled());
            EXPECT_FALSE(g.Invertieren->isEnabled());
            Click(g.LayerButtons[2]); // C2 mirrors
            EXPECT_TRUE(g.Spiegeln->isChecked());
            // Mark is disabled until punching (BohrungenFrei) is on, so punching has to be checked
            // first.
            Click(g.BohrungenFrei);
            Click(g.Koernen);
            EXPECT_TRUE(g.Koernen->isChecked());
            Click(g.BohrungenFrei); // clearing the punch clears the mark
            EXPECT_FALSE(g.Koernen->isChecked());
            EXPECT_FALSE(g.Koernen->isEnabled());
            Click(g.LayerButtons[1]); // S1: no punching, no mirror
            EXPECT_FALSE(g.BohrungenFrei->isEnabled());
            EXPECT_FALSE(g.Spiegeln->isChecked());
            // Index 9 is the C1 paste mask: the pad ring option and its offset are disabled, SMD
            // pads are on, and the SMD offset becomes -0.10, which shrinks the openings; the C2
            // solder mask below sets +0.10 instead.
            Click(g.LayerButtons[9]); // C1 paste mask: SMD pads only, shrunk
            EXPECT_FALSE(g.CB_Loetaugen->isEnabled());
            EXPECT_FALSE(g.SE_LAOffset->isEnabled());
            EXPECT_TRUE(g.CB_SMDPads->isChecked());
            EXPECT_DOUBLE_EQ(g.SE_SMDOffset->Value(), -0.10);
            EXPECT_TRUE(g.Invertieren->isEnabled());
            Click(g.LayerButtons[8]); // C2 solder mask
            EXPECT_TRUE(g.Spiegeln->isChecked());
            EXPECT_TRUE(g.CB_Loetaugen->isChecked());
            EXPECT_DOUBLE_EQ(g.SE_SMDOffset->Value(), 0.10);
            // The user may overrule the mirror.
            Click(g.Spiegeln);
            // Options(1) reads what the dialog would export, so the cleared mirror must win over
            // the mirroring the layer rule set.
            EXPECT_FALSE(g.Options(1).Spiegeln);
            EXPECT_EQ(g.Options(1).Layer, TGerberLayer::SolderMask2);
        });
        return false;
    };
    Trigger("GerberFormat1");
    EXPECT_TRUE(Messages.empty());
}

TEST_F(GerberExport, FailuresAreReportedAndTheDialogComesBack)
{
    TForm1& w = OpenFixture();
    // A folder that is a file, a full disk, then an existing file kept on No
    // and replaced on Yes.
    QFile blocker(Path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WriteAll(Path("old.gbr"), "old");
    // The choices are used in order: blocker/x.gbr fails because blocker is a file, /dev/full
    // fails on write, the first old.gbr is kept on No, and the next old.gbr is replaced on Yes.
    QStringList choices = {Path("blocker/x.gbr"), "/dev/full", Path("old.gbr"), Path("old.gbr"), Path("old.gbr")};
    // One answer per message, in order: two error acknowledgements, No, Yes, and Ok on the success
    // notice.
    std::vector<QMessageBox::StandardButton> answers = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::No,
                                                        QMessageBox::Yes, QMessageBox::Ok};
    w.FileDialogHook = [&](const QString&, const QString&, const QString&, bool) {
        return choices.isEmpty() ? QString() : choices.takeFirst();
    };
    w.MessageHook = [&](const QString& caption, const QString& text, TMsgIcon icon, QMessageBox::StandardButtons) {
        Messages.push_back({caption, text, icon});
        const auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    int shown = 0;
    // Shown counts 1 at the start, 2 and 3 after the two failures, and 4 after the success, where
    // returning false ends the command; the No answer leads straight to another file choice
    // without showing the dialog.
    w.DialogHook = [&](QDialog&) { return ++shown <= 3; };
    Trigger("GerberFormat1");
    EXPECT_EQ(shown, 4);
    ASSERT_EQ(Messages.size(), 5u);
    for (int i : {0, 1}) {
        EXPECT_EQ(Messages[size_t(i)].Text, "Datei kann nicht erzeugt werden!");
        EXPECT_EQ(Messages[size_t(i)].Caption, "Gerber-Datei (RS274X-Format)");
        EXPECT_EQ(Messages[size_t(i)].Icon, TMsgIcon::Error);
    }
    EXPECT_EQ(Messages[2].Text, "\"old.gbr\" existiert bereits.\nSoll die Datei ersetzt werden?");
    EXPECT_EQ(Messages[3].Icon, TMsgIcon::Question);
    EXPECT_EQ(Messages[4].Text, "Datei erfolgreich erzeugt.");
    // The old contents were replaced with the default C1 export.
    EXPECT_EQ(ReadAll(Path("old.gbr")), CliOutput({"gerber", "--layer", "C1", "--lang", "de"}));
    // The export folder follows the last file written, and only then.
    EXPECT_EQ(w.CurDirGerber, Dir.path());
}

TEST_F(GerberExport, BusyWindowCancelWritesNothingAndTheDialogComesBack)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "waited for");
        Window.reset();
        Messages.clear();
        TForm1& w = OpenFixture();
        // The busy window shows however quick the export is.
        w.BusyWindowDelayMs = 0;
        // The encoded layout taken before the export lets the test prove that neither branch
        // changes the project.
        const std::vector<uint8_t> before = EncodeLayout(w.Project);
        int shown = 0, busy = 0;
        w.DialogHook = [&](QDialog&) { return ++shown == 1; };
        w.FileDialogHook = [&](const QString&, const QString&, const QString&, bool) { return Path("busy.gbr"); };
        w.ProgressHook = [&](QDialog& d) {
            ++busy;
            EXPECT_EQ(d.objectName(), "TExportProgress");
            EXPECT_TRUE(d.isVisible());
            if (cancel)
                Click(d.findChild<QPushButton*>());
        };
        QFile::remove(Path("busy.gbr"));
        Trigger("GerberFormat1");
        EXPECT_EQ(busy, 1);
        EXPECT_EQ(shown, 2);
        EXPECT_EQ(EncodeLayout(w.Project), before);
        EXPECT_FALSE(w.Project.Modified);
        if (cancel) {
            // After a cancel no partial file may remain and there is no success or error message.
            EXPECT_FALSE(QFile::exists(Path("busy.gbr")));
            EXPECT_TRUE(Messages.empty());
        } else {
            EXPECT_EQ(ReadAll(Path("busy.gbr")), CliOutput({"gerber", "--layer", "C1", "--lang", "de"}));
            ASSERT_EQ(Messages.size(), 1u);
            EXPECT_EQ(Messages[0].Text, "Datei erfolgreich erzeugt.");
        }
    }
}

TEST_F(GerberExport, LegacyFontTextsAreOfferedFirst)
{
    WriteWindowSettings();
    TProject p;
    p.NewBoard("Alt");
    // The object uses the legacy font kind, the kind the Gerber command offers to convert before
    // exporting.
    auto legacy = std::make_unique<TObjekt>();
    legacy->Kind = KindLegacyFontText;
    legacy->X = 500;
    legacy->Y = -500;
    legacy->Outer = 900;
    legacy->Inner = -300;
    legacy->Width = -20;
    legacy->Layer = LayerC1;
    legacy->Text = "OLD";
    p.Objects().push_back(std::move(legacy));
    ASSERT_TRUE(WriteLayout(p, Path("old.lay"), {}).Ok);
    TForm1& w = Start();
    // Answering No when the file opens declines the first conversion offer, so the Gerber command
    // asks again.
    Answer = QMessageBox::No;
    NextFile = Path("old.lay");
    Trigger("ffnen1");
    ASSERT_EQ(Messages.size(), 1u);
    Answer = QMessageBox::Yes;
    w.DialogHook = [](QDialog&) { return false; };
    Trigger("GerberFormat1");
    // There are three messages: the offer made on opening, the offer made by the Gerber command
    // (answered Yes), and the notice that the texts were converted.
    ASSERT_EQ(Messages.size(), 3u);
    EXPECT_EQ(Messages[1].Icon, TMsgIcon::Question);
    EXPECT_EQ(Messages[2].Text, "Text-Elemente konvertiert.");
    ASSERT_EQ(w.Project.Objects().size(), 1u);
    EXPECT_EQ(w.Project.Objects()[0]->Kind, KindText);
    // The conversion is one undo step.
    Trigger("Undo");
    // A single Undo brings back the legacy kind, so the conversion is one undo step.
    EXPECT_EQ(w.Project.Objects()[0]->Kind, KindLegacyFontText);
}

TEST_F(GerberExport, SolderMaskResetRestoresTheDefault)
{
    TForm1& w = OpenFixture();
    ObjektList& list = w.Project.Objects();
    list[1]->SolderMask = 0; // a pad loses its opening
    list[2]->SolderMask = 1; // a track gets one
    Trigger("LS_Reset");
    // The question is answered with the fixture's default answer, then the reset confirms it with
    // a notice.
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Question);
    EXPECT_EQ(Messages[1].Text, "Die Lötstoppmaske wurde zurückgesetzt.");
    // The reset sets the opening by object kind: the pad gets it back and the track loses it,
    // whatever the user had set.
    EXPECT_EQ(list[1]->SolderMask, 1);
    EXPECT_EQ(list[2]->SolderMask, 0);
    Trigger("Undo");
    // Undo restores the pad's user-set value of 0.
    EXPECT_EQ(w.Project.Objects()[1]->SolderMask, 0);
    // Cancel changes nothing.
    Answer = QMessageBox::Cancel;
    Trigger("LS_Reset");
    EXPECT_EQ(w.Project.Objects()[1]->SolderMask, 0);
}

using DrillExport = ExportTest;

TEST_F(DrillExport, WindowWritesTheBytesOfTheCommandLine)
{
    struct Case {
        std::function<void(TLochDlg&)> choose;
        QStringList cli;
    };
    const Case cases[] = {
        {[](TLochDlg&) {}, {}},
        {[](TLochDlg& d) {
             // The five clicks map one to one, in order, onto the five flags of the second case.
             Click(d.RB_MM);
             Click(d.RB_Kupfer);
             Click(d.CB_Sortieren);
             Click(d.CB_LeadingZero);
             Click(d.CB_Vias);
         },
         {"--mm", "--side2", "--no-sort", "--no-leading-zeros", "--no-plated"}},
    };
    TForm1& w = OpenFixture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cli.join(' ').toStdString());
        w.DialogHook = [&](QDialog& d) {
            auto& dlg = dynamic_cast<TLochDlg&>(d);
            Shown(dlg, [&] { c.choose(dlg); });
            return true;
        };
        // "holes" becomes holes.DRL; the uppercase extension is the one read back below.
        NextFile = Path("holes"); // the extension is added
        Trigger("BohrDatenExcellon1");
        // A successful drill export shows no message at all, unlike the Gerber one.
        EXPECT_TRUE(Messages.empty());
        EXPECT_EQ(ReadAll(Path("holes.DRL")), CliOutput(QStringList{"drill"} + c.cli));
        // Removing the file keeps the second case from reading the first case's output.
        QFile::remove(Path("holes.DRL"));
    }
    // Cancelled in the dialog: nothing is asked or written.
    w.DialogHook = [](QDialog&) { return false; };
    NextFile = Path("never.drl");
    Trigger("BohrDatenExcellon1");
    EXPECT_FALSE(QFile::exists(Path("never.drl")));
}

TEST_F(DrillExport, FullDiskIsReportedAndTheSaveDialogComesBack)
{
    TForm1& w = OpenFixture();
    w.DialogHook = [](QDialog&) { return true; };
    // The first choice fails, then the save dialog is asked again and ok.drl is written.
    QStringList choices = {"/dev/full", Path("ok.drl")};
    w.FileDialogHook = [&](const QString&, const QString&, const QString&, bool) {
        return choices.isEmpty() ? QString() : choices.takeFirst();
    };
    Trigger("BohrDatenExcellon1");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
    // The drill error names the file it could not write.
    EXPECT_TRUE(Messages[0].Text.contains("/dev/full")) << Messages[0].Text.toStdString();
    EXPECT_EQ(ReadAll(Path("ok.drl")), CliOutput({"drill"}));
}

TEST_F(DrillExport, DrillListFollowsItsFiltersAndCopies)
{
    TForm1& w = OpenFixture();
    w.DialogHook = [this](QDialog& d) {
        auto& dlg = dynamic_cast<TBohrInfoDlg&>(d);
        Shown(dlg, [&] {
            // The list's text must equal corvenna-cli's "drills" output for the same layout.
            EXPECT_EQ(dlg.Memo->toPlainText().toStdString(), RunCli({"drills", Path("fixture.lay")}).Out);
            // Turning plated holes off filters the list the same way "--no-plated" does.
            Click(dlg.CB_Vias);
            EXPECT_EQ(dlg.Memo->toPlainText().toStdString(),
                      RunCli({"drills", Path("fixture.lay"), "--no-plated"}).Out);
            Click(dlg.B_Zwischenablage);
            EXPECT_EQ(QGuiApplication::clipboard()->text(), dlg.Memo->toPlainText());
        });
        return true;
    };
    Trigger("BohrungenAuflisten1");
    ASSERT_EQ(Messages.size(), 1u);
    // Only the copy produces a message; showing and filtering the list do not.
    EXPECT_EQ(Messages[0].Text, "Der Text ist jetzt in der Zwischenablage");
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Information);
    // In mil the sizes follow the unit.
    w.SetUnitMil(true);
    w.DialogHook = [](QDialog& d) {
        EXPECT_TRUE(dynamic_cast<TBohrInfoDlg&>(d).Memo->toPlainText().contains(" mil"));
        return true;
    };
    Trigger("BohrungenAuflisten1");
}
