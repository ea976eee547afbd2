// Isolation and outline milling through the window: the dialogs driven as a
// user drives them, the files compared with corvenna-cli's, the outlines over
// the board, cancelling, and the messages for nothing to mill.

#include "app_fixture.h"
#include "export_fixture.h"

#include "app/isoprogress_dlg.h"
#include "app/language.h"
#include "app/lay_spin_edit_widget.h"
#include "app/refholes_widget.h"
#include "app/umriss_dlg.h"
#include "output/isolation_hpgl.h"
#include "view/stroke_font.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

// Types text the way a user does: focus the spin edit's line edit, select all so the typed text
// replaces the old value, then press Tab to leave the field.
void TypeValue(TLaySpinEdit* box, const QString& text)
{
    QLineEdit* e = box->Edit();
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

} // namespace

// Export fixture with a helper that runs isolation milling through its dialog, plus a lookup for
// the button that deletes the outlines shown over the board.
class IsolationTest : public ExportTest {
protected:
    // Runs isolation milling with the dialog set by choose; the file goes to out.
    void Isolate(const std::function<void(TUmrissDlg&)>& choose, const QString& out)
    {
        // The hook receives the dialog the command opens; the reference dynamic_cast throws
        // std::bad_cast if it is not the isolation dialog. Returning true accepts it, as the
        // outline test's accept flag shows.
        Window->DialogHook = [&](QDialog& d) {
            auto& dlg = dynamic_cast<TUmrissDlg&>(d);
            Shown(dlg, [&] { choose(dlg); });
            return true;
        };
        // Set before Trigger, so the save prompt the command raises is answered with this path.
        NextFile = out;
        Trigger("UmrissHPGLplt1");
    }

    // Looked up by object name; the tests show it visible only while outlines are kept.
    QPushButton* DeleteButton() { return Window->findChild<QPushButton*>("B_UmrisseEntfernen"); }
};

TEST_F(IsolationTest, WindowWritesTheFilesOfTheCommandLineAndShowsTheOutlines)
{
    TForm1& w = OpenFixture();
    ASSERT_TRUE(QDir(Dir.path()).mkpath("win"));
    ASSERT_TRUE(QDir(Dir.path()).mkpath("cli"));
    std::vector<QString> stages;
    // Collects the caption of every stage label of the progress dialog, so the stages shown can be
    // compared in order afterwards.
    w.ProgressHook = [&](QDialog& d) {
        for (QLabel* l : dynamic_cast<TIsoProgressDlg&>(d).Stages)
            stages.push_back(l->text());
    };
    Isolate(
        [](TUmrissDlg& d) {
            // These clicks and the command-line arguments below describe the same run, so the two
            // sets of files must be byte-identical.
            Click(d.CB_ISO);
            TypeValue(d.SE_Staerke, "0.2");
            Click(d.RB_Spiegel_X);
            Click(d.Holes->SB_Nullpunkt_OL);
            Click(d.RB_Bohrungen_Extra);
            Click(d.CB_BohrLayer);
            Click(d.CB_Zentrierung);
        },
        Path("win/iso"));
    EXPECT_TRUE(Messages.empty());
    // German stage texts, because the fixture runs in German, matching --lang de on the command
    // line.
    EXPECT_EQ(stages, (std::vector<QString>{"Segmente erzeugen", "Vektoren berechnen", "Vektorliste erzeugen",
                                            "Umrisse erzeugen", "Umrisse optimieren"}));
    const TCliRun cli = RunCli({"isolate", Path("fixture.lay"), "--layer", "C1", "--width", "0.2", "--mirror", "x",
                                "--holes", "tl,bl", "--drill", "one", "--own-layers", "--center-marks", "--lang", "de",
                                "-o", Path("cli/iso.PLT")});
    ASSERT_EQ(cli.Code, 0) << cli.Err;
    // Both runs write the drill data beside the output as BOHRUNG.PLT, so each file is compared
    // folder against folder.
    for (const char* name : {"iso.PLT", "BOHRUNG.PLT"})
        EXPECT_EQ(ReadAll(Path("win/") + name), ReadAll(Path("cli/") + name)) << name;
    // The window remembers the folder of the last written plot file.
    EXPECT_EQ(w.CurDirPLT, Path("win"));

    // The outlines are drawn white over the board until they are deleted.
    ASSERT_FALSE(w.Umrisse.empty());
    ASSERT_TRUE(DeleteButton()->isVisible());
    // The first point of the first outline, mapped to a pixel of the view: white while the
    // outlines are drawn, another colour once they are deleted.
    const QPoint on = w.Umrisse[0][0];
    const QPoint at = ClientOf(on.x(), on.y());
    EXPECT_EQ(Screen().pixelColor(at), QColor(Qt::white));
    Click(DeleteButton());
    EXPECT_TRUE(w.Umrisse.empty());
    EXPECT_FALSE(DeleteButton()->isVisible());
    EXPECT_NE(Screen().pixelColor(at), QColor(Qt::white));
}

TEST_F(IsolationTest, SelectedTextsAreMilledAsChosen)
{
    TForm1& w = OpenFixture();
    // The two words sit 2000 apart (x 500 and 2500). After the fixture's objects they land at
    // indices 4 ("AB") and 5 ("CD").
    int x = 500;
    for (const char* word : {"AB", "CD"}) {
        auto text = InitText({float(x), -2600}, word, false, false, LayerC1, 1, 1, 200, 0);
        LayoutText(*text, TStrokeContext{LayerC1, 0});
        w.Project.Objects().push_back(std::move(text));
        x += 2000;
    }
    // Written before anything is selected; the command line marks the same object through --select
    // 5.
    ASSERT_TRUE(w.WriteLayoutTo(Path("texts.lay")));
    w.Project.Objects()[5]->Selected = 1; // "CD"
    Isolate([](TUmrissDlg& d) { Click(d.RB_MText_Single); }, Path("win.plt"));
    EXPECT_TRUE(Messages.empty());
    const TCliRun cli = RunCli({"isolate", Path("texts.lay"), "--layer", "C1", "--marked-text", "single", "--select",
                                "5", "--lang", "de", "-o", Path("cli.plt")});
    ASSERT_EQ(cli.Code, 0) << cli.Err;
    EXPECT_EQ(ReadAll(Path("win.plt")), ReadAll(Path("cli.plt")));
    // Milled along its strokes, the selected text leaves no outline of its own.
    const TCliRun all = RunCli({"isolate", Path("texts.lay"), "--layer", "C1", "--lang", "de", "-o", Path("all.plt")});
    // A run without --marked-text must give a different file, otherwise the comparison above would
    // not show that the option took effect.
    EXPECT_NE(ReadAll(Path("all.plt")), ReadAll(Path("cli.plt")));
}

TEST_F(IsolationTest, CancelledRunChangesNothing)
{
    TForm1& w = OpenFixture();
    // The first run leaves outlines; their copy and object 1's Outer are compared after the
    // cancelled second run.
    Isolate([](TUmrissDlg&) {}, Path("first.plt"));
    ASSERT_FALSE(w.Umrisse.empty());
    const auto before = w.Umrisse;
    const float outer = w.Project.Objects()[1]->Outer;

    int asked = 0;
    // Counts save prompts. Zero after cancelling shows the file name is only asked for after
    // milling finishes.
    w.FileDialogHook = [&](const QString&, const QString&, const QString&, bool) {
        ++asked;
        return Path("second.plt");
    };
    w.ProgressHook = [](QDialog& d) { Click(dynamic_cast<TIsoProgressDlg&>(d).B_Abbrechen); };
    w.DialogHook = [](QDialog& d) {
        auto& dlg = dynamic_cast<TUmrissDlg&>(d);
        Shown(dlg, [&] {
            Click(dlg.CB_ISO);
            // Width 1 makes the second run differ from the first, so outlines left unchanged show
            // that nothing from it was kept.
            TypeValue(dlg.SE_Staerke, "1");
        });
        return true;
    };
    Trigger("UmrissHPGLplt1");
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(Path("second.plt")));
    EXPECT_EQ(w.Umrisse, before);
    EXPECT_TRUE(DeleteButton()->isVisible());
    EXPECT_EQ(w.Project.Objects()[1]->Outer, outer);
    EXPECT_FALSE(w.Project.Modified);
}

TEST_F(IsolationTest, NothingToMillAndTheGroundPlaneAreReported)
{
    TForm1& w = OpenFixture();
    bool progress = false;
    w.ProgressHook = [&](QDialog&) { progress = true; };
    // A board without copper.
    w.SwitchBoard(1);
    Isolate([](TUmrissDlg&) {}, Path("never.plt"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, IsolationNothingToMill(LangGerman));
    EXPECT_EQ(Messages[0].Caption, "Isolationsfräsen");
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Warning);
    EXPECT_FALSE(progress);
    EXPECT_FALSE(QFile::exists(Path("never.plt")));

    // With the plane on, a warning comes first and the copper is still milled.
    w.SwitchBoard(0);
    // The per-layer flags are indexed from zero while layer numbers start at one, hence LayerC1 -
    // 1. Clearance 40 on every object gives the plane something to keep clear.
    w.Project.View.AutoMasseOn[LayerC1 - 1] = 1;
    for (auto& o : w.Project.Objects())
        o->Clearance = 40;
    Messages.clear();
    Isolate([](TUmrissDlg&) {}, Path("plane.plt"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, IsolationPlaneWarning(LangGerman));
    // Set by the progress hook of this second run, since the first part left it false.
    EXPECT_TRUE(progress);
    EXPECT_TRUE(QFile::exists(Path("plane.plt")));
}

TEST_F(IsolationTest, OutlineMillingMatchesTheCommandLineAndSharesTheReferenceHoles)
{
    TForm1& w = OpenFixture();
    // Without anything on the outline layer.
    Trigger("PlatinenkonturHPGLplt1");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, "Keine Elemente für die Platinenkontur vorhanden.");
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Warning);

    TProject p;
    p.NewBoard("Kontur");
    p.View.BoardWidth = 5000;
    p.View.BoardHeight = 4000;
    // A closed 5000 by 4000 rectangle (five points, the last back at the start) plus a ring at its
    // centre. As object 1, the ring is the one selected, which enables the marked-only option.
    auto edge = InitTrack(20, LayerO);
    for (TPunkt q : {TPunkt{0, 0}, TPunkt{5000, 0}, TPunkt{5000, -4000}, TPunkt{0, -4000}, TPunkt{0, 0}})
        AddPoint(*edge, q);
    p.Objects().push_back(std::move(edge));
    auto ring = InitCircle({2500, -2000}, 1000, 800, LayerO, 0);
    ring->Spokes = 270;
    ring->Width = 90;
    p.Objects().push_back(std::move(ring));
    ASSERT_TRUE(WriteLayout(p, Path("kontur.lay"), {}).Ok);
    NextFile = Path("kontur.lay");
    Trigger("ffnen1");
    w.Project.Objects()[1]->Selected = 1;

    // Cancel leaves the isolation dialog's holes alone; OK hands them over.
    auto* iso = w.findChild<TUmrissDlg*>();
    // First cancelled, then accepted: the top-right hole reaches the isolation dialog only on OK.
    for (bool accept : {false, true}) {
        w.DialogHook = [&](QDialog& d) {
            auto& dlg = dynamic_cast<TKonturFraesenDlg&>(d);
            Shown(dlg, [&] {
                EXPECT_TRUE(dlg.Holes->SB_Nullpunkt_UL->isChecked());
                EXPECT_TRUE(dlg.RB_NurMarkierte->isEnabled());
                Click(dlg.RB_NurMarkierte);
                Click(dlg.RB_Spiegel_Y);
                // Top-right is added to the default bottom-left, giving --holes bl,tr for the
                // command line.
                Click(dlg.Holes->SB_Nullpunkt_OR);
                EXPECT_TRUE(dlg.Holes->L_OR->isEnabled());
            });
            return accept;
        };
        NextFile = Path("kontur.plt");
        Trigger("PlatinenkonturHPGLplt1");
        EXPECT_EQ(iso->Holes->SB_Nullpunkt_OR->isChecked(), accept);
    }
    EXPECT_EQ(ReadAll(Path("kontur.plt")),
              CliOutput({"contour", "--selected", "--select", "1", "--mirror", "y", "--holes", "bl,tr"},
                        Path("kontur.lay")));
}
