// Walks every window and dialog of the program in each interface language
// and lists texts that are empty, in another language or cut off.
// With CORVENNA_WALK_SHOTS=DIR each window is also saved as <lang>_<window>.png.

#include "app/autorouter_window.h"
#include "app/form1.h"
#include "app/help_pages.h"
#include "app/help_window.h"
#include "app/isoprogress_dlg.h"
#include "app/photo_dlg.h"
#include "edit/txt_dlg.h"
#include "edit/tool.h"
#include "language_walk.h"

#include "app_fixture.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <set>

namespace corvenna::testing {
namespace {

const char* const LangCodes[] = {"de", "en", "fr"};

class LanguageWalk : public WindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WriteLanguage(GetParam());
        // The help window shows the pages the program ships.
        ASSERT_TRUE(QFile::link(QStringLiteral(CORVENNA_SOURCE_DIR "/help"), Path("help")));
        Audit = std::make_unique<TTextAudit>(GetParam());
        ShotDir = qEnvironmentVariable("CORVENNA_WALK_SHOTS");
    }

    void Look(QWidget* window, QString name)
    {
        if (name.isEmpty())
            name = QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1);
        if (Looked.contains(name))
            name += QString::number(Looked.count());
        Looked.push_back(name);
        Audit->CheckWindow(window, name, [&](int page) { Shot(window, QStringLiteral("%1_page%2").arg(name).arg(page)); });
        Shot(window, name);
        if (window != Window.get())
            PressF1(window, name);
    }

    // F1 in a window with a help topic shows the topic's page in the
    // language in force.
    void PressF1(QWidget* window, const QString& name)
    {
        const int topic = HelpTopicOf(*window);
        if (topic <= 0 || !HelpChecked.insert(topic).second)
            return;
        // A window shown without activation (the autorouter's) takes keys as it is.
        if (!window->testAttribute(Qt::WA_ShowWithoutActivating)) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << name.toStdString();
        }
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_F1);
        THelpWindow* help = Window->HelpWindow();
        ASSERT_TRUE(help && help->isVisible()) << name.toStdString() << " F1";
        EXPECT_EQ(QDir(Path("help")).relativeFilePath(help->Page()),
                  QStringLiteral("%1/%2.html").arg(QLatin1String(LangCodes[GetParam()])).arg(topic))
            << name.toStdString();
        help->close();
        QApplication::processEvents();
    }

    void Shot(QWidget* window, const QString& name)
    {
        if (ShotDir.isEmpty())
            return;
        QDir().mkpath(ShotDir);
        window->grab().save(
            QDir(ShotDir).filePath(QStringLiteral("%1_%2.png").arg(QLatin1String(LangCodes[GetParam()]), name)));
    }

    // A dialog the program runs: looked at as shown, its "..." buttons
    // followed into their own dialogs, then cancelled.
    bool LookAtDialog(QDialog& d)
    {
        Inside.insert(&d);
        d.show();
        QApplication::processEvents();
        Look(&d, QString());
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            const QString key = d.objectName() + QLatin1Char('/') + b->objectName();
            if (b->isVisible() && b->isEnabled() && b->text().endsWith(QStringLiteral("...")) &&
                Followed.insert(key).second) {
                b->click();
                QApplication::processEvents();
            }
        }
        d.hide();
        Inside.erase(&d);
        return false;
    }

    // Dialogs the program runs itself (Qt's file, colour and printer
    // dialogs, message boxes): looked at for their language, then closed.
    void CloseForeignDialogs()
    {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || Inside.count(d))
            return;
        const QString name = QString::fromLatin1(d->metaObject()->className()).section(QStringLiteral("::"), -1);
        Looked.push_back(name);
        for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
            Audit->CheckLanguage(name, b->text());
        d->reject();
    }

    // New top-level windows (non-modal ones the command opened).
    void LookAtNewWindows()
    {
        QApplication::processEvents();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != Window.get() && t->isVisible() && !qobject_cast<QMenu*>(t) && Windows.insert(t).second)
                Look(t, QString());
    }

    std::unique_ptr<TTextAudit> Audit;
    QString ShotDir;
    QStringList Looked;
    std::set<QDialog*> Inside;
    std::set<QString> Followed;
    std::set<QWidget*> Windows;
    std::set<int> HelpChecked;
};

TEST_P(LanguageWalk, EveryWindowShowsWholeTextsOfItsLanguage)
{
    TForm1& w = OpenFixture();
    NextFile.clear();
    w.MessageHook = [this](const QString& caption, const QString& text, TMsgIcon, QMessageBox::StandardButtons b) {
        Audit->CheckLanguage(QStringLiteral("message ") + caption, text);
        return b & QMessageBox::Cancel ? QMessageBox::Cancel : b & QMessageBox::No ? QMessageBox::No : QMessageBox::Ok;
    };
    w.DialogHook = [this](QDialog& d) { return LookAtDialog(d); };
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [this] { CloseForeignDialogs(); });
    watchdog.start(20);

    // Every command that opens a dialog ("..." by convention), with the
    // fixture's track selected and a board outline to mill; the commands
    // that add a board or start a new project last.
    auto outline = InitTrack(20, LayerO);
    AddPoint(*outline, {0, 0});
    AddPoint(*outline, {4000, 0});
    w.Project.Objects().push_back(std::move(outline));
    QList<QAction*> commands;
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->menu() && a->text().contains(QStringLiteral("...")))
            (a->objectName().startsWith(QLatin1String("Neu")) ? commands.append(a) : commands.prepend(a));
    for (QAction* a : commands) {
        if (w.Project.Objects().size() > 2) {
            w.Project.Objects()[2]->Selected = 1;
            w.UpdateCommandStates();
        }
        if (a->isEnabled()) {
            a->trigger();
            LookAtNewWindows();
        }
    }
    // Dialogs of the tools and the status line.
    for (int tool : {tmLineText, tmVieleck}) {
        QTest::mouseClick(w.ToolButton(tool), Qt::LeftButton);
        QTest::mouseClick(w.BoardView()->viewport(), Qt::LeftButton, Qt::NoModifier, ClientOf(1500, -2500));
        QTest::keyClick(w.BoardView()->viewport(), Qt::Key_Escape);
    }
    QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("SB_LayerInfo")), Qt::LeftButton);
    // Dialogs that need a particular board: as their commands construct them.
    LookAtDialog(*w.TxtDlg());
    {
        TIsoProgressDlg progress(&w);
        LookAtDialog(progress);
    }

    // The non-modal windows and panels, opened as the user does.
    const std::pair<const char*, const char*> panels[] = {
        {"P_DRC", "TB_DRC"}, {"P_Eigenschaften", "TB_Eigenschaften"}, {"P_Makro", "TB_Makro"}};
    for (const auto& [panel, button] : panels) {
        if (!w.findChild<QWidget*>(QLatin1String(panel))->isVisible())
            QTest::mouseClick(w.findChild<QWidget*>(QLatin1String(button)), Qt::LeftButton);
        Look(&w, QStringLiteral("TForm1_") + QLatin1String(panel));
    }
    Trigger("Index1");
    LookAtNewWindows();
    QTest::mouseClick(w.ToolButton(tbRealAnsicht), Qt::LeftButton);
    Look(w.RealAnsichtDlg(), QString());
    QTest::mouseClick(w.ToolButton(tmAutoRoute), Qt::LeftButton);
    ASSERT_NE(w.AutoRouterWindow(), nullptr);
    Look(w.AutoRouterWindow(), QString());
    QTest::mouseClick(w.ToolButton(tmStandard), Qt::LeftButton);

    for (QMenu* m : w.findChildren<QMenu*>())
        Audit->CheckMenu(m, m->objectName());
    watchdog.stop();

    for (const char* expected : {"TForm1_P_Makro", "THelpWindow", "TRealAnsichtDlg", "TAutoRouter", "TGerberDlg",
                                 "TOptionsDlg", "TPrint_Dlg", "TBTWizardDlg", "TVorlageDlg",
                                 "TUmrissDlg", "TKonturFraesenDlg", "TKachel2Dlg", "TLinienText_Dlg", "TVielEckDlg",
                                 "TLayerInfo", "TKachel_Dlg", "TKorrekturDlg", "TExportDlg"})
        EXPECT_TRUE(Looked.contains(QLatin1String(expected))) << expected << " was not reached; reached: "
                                                             << Looked.join(QStringLiteral(", ")).toStdString();
    // The dialogs with a help topic each answered F1 (checked as they were shown).
    EXPECT_GE(HelpChecked.size(), 18u);
    EXPECT_TRUE(Audit->Findings.empty()) << Audit->Findings.size() << " findings:\n"
                                         << QStringList(Audit->Findings.begin(), Audit->Findings.end())
                                                .join(QLatin1Char('\n'))
                                                .toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWalk, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return std::string(LangCodes[i.param]); });

// Qt's own buttons and dialogs, and dates, follow the language in force.
class QtTexts : public WindowTest {};

TEST_F(QtTexts, StandardButtonsSpeakTheLanguage)
{
    const struct {
        int Lang;
        const char* Cancel;
        const char* FileName;
        const char* Date; // English follows the system's regional format
    } cases[] = {{0, "Abbrechen", "Dateiname:", "17.12.26"},
                 {1, "Cancel", "File name:", nullptr},
                 {2, "Annuler", "Nom de fichier :", "17/12/2026"}};
    // A build machine without Debian's Qt translations builds without them.
    if (!QFile::exists(QStringLiteral(":/i18n/qtbase_de.qm")) || !QFile::exists(QStringLiteral(":/i18n/qtbase_fr.qm")))
        GTEST_SKIP() << "built without qtbase_de.qm/qtbase_fr.qm (package qt6-translations-l10n)";
    for (const auto& c : cases) {
        WriteLanguage(c.Lang);
        WriteWindowSettings();
        Start();
        {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Corvenna"), QStringLiteral("?"),
                            QMessageBox::Ok | QMessageBox::Cancel, Window.get());
            EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QLatin1String(c.Cancel))
                << c.Lang;
            QFileDialog files(Window.get());
            files.setOption(QFileDialog::DontUseNativeDialog);
            files.setAcceptMode(QFileDialog::AcceptSave);
            EXPECT_EQ(files.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text().remove(QLatin1Char('&')),
                      QLatin1String(c.FileName))
                << c.Lang;
            // Dates (the printed info line) in the language's form.
            if (c.Date) {
                EXPECT_EQ(UiLocale().toString(QDate(2026, 12, 17), QLocale::ShortFormat), QLatin1String(c.Date));
            }
            QDialogButtonBox buttons(QDialogButtonBox::Cancel);
            EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
                      QLatin1String(c.Cancel))
                << c.Lang;
        }
        ASSERT_TRUE(CloseWindow());
    }
}

} // namespace
} // namespace corvenna::testing
