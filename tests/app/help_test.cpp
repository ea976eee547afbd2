// Help: the pages shipped, the page a topic opens, and F1 and the help
// buttons of the dialogs.

#include "app_fixture.h"

#include "app/help_pages.h"
#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QDirIterator>
#include <QAbstractButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>

namespace corvenna::testing {
namespace {

const QString SourceHelp = QStringLiteral(CORVENNA_SOURCE_DIR "/help");

struct THelpSource {
    QString Path;
    QString Text;
};

// Every page of the help sources with its text.
std::vector<THelpSource> HelpSources()
{
    std::vector<THelpSource> out;
    for (QDirIterator it(SourceHelp, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString page = it.next();
        QFile f(page);
        out.push_back({page, f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString()});
    }
    return out;
}

// Every topic a dialog sends has its page in German and English (French
// where written), and every link and picture name of every page leads to a
// page that exists or to a screenshot the shot tool takes.
TEST(HelpPages, EveryTopicHasItsPageAndEveryLinkResolves)
{
    const int topics[] = {4000,  5000,  5500,  10000, 12000, 13000, 19100, 19300, 25000, 29000, 30000,
                          32000, 32100, 32150, 33000, 34000, 35100, 35500, 36000, 36300};
    for (const char* lang : {"de", "en", "fr"})
        for (int t : topics)
            EXPECT_TRUE(QFileInfo::exists(SourceHelp + QStringLiteral("/%1/%2.html").arg(QLatin1String(lang)).arg(t)))
                << lang << " " << t;
    const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)\""));
    int pages = 0;
    for (const auto& [page, text] : HelpSources()) {
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page.toStdString();
        for (auto m = link.globalMatch(text); m.hasNext();) {
            const QString target = QFileInfo(page).dir().filePath(m.next().captured(1));
            EXPECT_TRUE(QFileInfo::exists(target)) << page.toStdString() << " -> " << target.toStdString();
        }
        ++pages;
    }
    EXPECT_GE(pages, 3 * 21);
}

// Every picture a page shows is one the shot tool took (checked where the
// build has taken them).
TEST(HelpPages, EveryPictureIsTaken)
{
    const QDir built(QStringLiteral(CORVENNA_BIN_DIR "/../share/corvenna/help/images"));
    if (!built.exists())
        GTEST_SKIP() << "the help pictures are not built";
    const QRegularExpression img(QStringLiteral("<img src=\"\\.\\./images/([^\"]+)\""));
    int pictures = 0;
    for (const auto& [page, text] : HelpSources()) {
        for (auto m = img.globalMatch(text); m.hasNext(); ++pictures) {
            const QString name = m.next().captured(1);
            EXPECT_TRUE(built.exists(name)) << page.toStdString() << " -> " << name.toStdString();
        }
    }
    EXPECT_GE(pictures, 3 * 20);
}

TEST(HelpPages, PageOfATopicFallsBackToEnglishThenToTheContents)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name) {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_TRUE(HelpRoot(dir.path()).isEmpty());
    for (const char* name : {"help/en/index.html", "help/en/33000.html", "help/de/index.html", "help/fr/34000.html"})
        write(QLatin1String(name));
    const QString root = HelpRoot(dir.path());
    ASSERT_FALSE(root.isEmpty());
    struct Case {
        int Lang, Topic;
        const char* Page;
    } cases[] = {
        {2, 34000, "fr/34000.html"}, {2, 33000, "en/33000.html"}, {0, 33000, "en/33000.html"},
        {0, 0, "de/index.html"},     {2, 0, "en/index.html"},     {1, 99999, "en/index.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HelpPage(root, c.Lang, c.Topic), QDir(root).filePath(QLatin1String(c.Page))) << c.Lang << " " << c.Topic;
    // Installed beside share/ as well as beside the program.
    QTemporaryDir prefix;
    QDir().mkpath(prefix.filePath("share/corvenna/help/en"));
    QDir().mkpath(prefix.filePath("bin"));
    QFile index(prefix.filePath("share/corvenna/help/en/index.html"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.close();
    EXPECT_EQ(HelpRoot(prefix.filePath("bin")), QDir::cleanPath(prefix.filePath("share/corvenna/help")));
}

class HelpTest : public WindowTest {
protected:
    // The shipped pages beside the test's program folder.
    void InstallPages()
    {
        for (QDirIterator it(SourceHelp, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString from = it.next();
            const QString to = Path(QStringLiteral("help/") + QDir(SourceHelp).relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).path());
            ASSERT_TRUE(QFile::copy(from, to));
        }
    }

    QString Shown() const
    {
        THelpWindow* h = Window->HelpWindow();
        if (!h || !h->isVisible())
            return {};
        return QDir(Path("help")).relativeFilePath(h->Page());
    }

    // F1 in the dialog, shown and active as the user has it.
    static void PressF1(QDialog& d)
    {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QWidget* focus = d.focusWidget() ? d.focusWidget() : &d;
        QTest::keyClick(focus, Qt::Key_F1);
        d.hide();
    }
};

TEST_F(HelpTest, WithoutPagesHelpDoesNothing)
{
    WriteWindowSettings();
    TForm1& w = Start();
    Trigger("Index1");
    w.HelpRequest(33000);
    EXPECT_EQ(w.HelpWindow(), nullptr);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(HelpTest, MenuOpensTheContentsInTheWindowsLanguage)
{
    WriteWindowSettings();
    WriteLanguage(0);
    InstallPages();
    TForm1& w = Start();
    Trigger("Index1");
    EXPECT_EQ(Shown(), QStringLiteral("de/index.html"));
    // A link leads to its page; Back returns; Contents is the start page.
    QTextBrowser* b = w.HelpWindow()->Browser();
    b->setSource(b->source().resolved(QUrl(QStringLiteral("33000.html"))));
    EXPECT_EQ(Shown(), QStringLiteral("de/33000.html"));
    EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("Gerber")));
    w.HelpWindow()->findChild<QToolButton*>(QStringLiteral("HelpBack"))->click();
    EXPECT_EQ(Shown(), QStringLiteral("de/index.html"));
    // F1 in the main window stays the layer key.
    w.HelpWindow()->close();
    w.BoardView()->setFocus();
    QTest::keyClick(w.BoardView(), Qt::Key_F1);
    EXPECT_FALSE(w.HelpWindow()->isVisible());
    EXPECT_EQ(w.Project.View.ActiveLayerNumber(), LayerC1);
}

TEST_F(HelpTest, F1AndTheHelpButtonOfADialogOpenItsTopic)
{
    WriteWindowSettings();
    WriteLanguage(1);
    InstallPages();
    TForm1& w = Start();
    // The dialog's help, asked for while it is open, shows over it.
    struct Case {
        const char* Command;
        const char* Page;
    } cases[] = {
        {"Autospeichern1", "en/25000.html"}, {"GerberFormat1", "en/33000.html"},
        {"BohrDatenExcellon1", "en/34000.html"}, {"GIFExport1", "en/32100.html"},
        {"Projektinfo1", "en/35100.html"},   {"Grundeinstellungen1", "en/36000.html"},
        {"Vorlage1", "en/29000.html"},
    };
    for (const Case& c : cases) {
        QString byKey, byButton;
        w.DialogHook = [&](QDialog& d) {
            PressF1(d);
            byKey = Shown();
            w.HelpWindow()->close();
            for (QDialogButtonBox* box : d.findChildren<QDialogButtonBox*>())
                for (QAbstractButton* b : box->buttons())
                    if (box->buttonRole(b) == QDialogButtonBox::HelpRole)
                        b->click();
            byButton = Shown();
            if (w.HelpWindow())
                w.HelpWindow()->close();
            return false;
        };
        Trigger(c.Command);
        EXPECT_EQ(byKey.toStdString(), c.Page) << c.Command;
        EXPECT_EQ(byButton.toStdString(), c.Page) << c.Command;
    }
    EXPECT_TRUE(Messages.empty());
}

} // namespace
} // namespace corvenna::testing
