// The macro root on a first start and the folder new macros go to.

#include "app/macro_folders.h"

#include "app_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

// Each test gets its own temporary root holding bin/, which stands in for the program folder;
// share/corvenna/macros sits beside bin as an installed library would.
class MacroFoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(QDir().mkpath(Bin()));
    }
    QString Path(const QString& p) const { return QDir(Dir.path()).filePath(p); }
    QString Bin() const { return Path("bin"); }
    QString Library() const { return Path("share/corvenna/macros"); }
    QString User() const { return Path("config/Makros"); }
    // Passed as the writability check: answering false makes every folder count as not writable.
    static bool ReadOnly(const QString&) { return false; }
    QTemporaryDir Dir;
};

// The order tested: bin/Makros if it exists, else an installed library, else bin/Makros as the
// fallback.
TEST_F(MacroFoldersTest, RootIsMakrosBesideTheProgramThenTheLibrary)
{
    // Nothing installed: the folder beside the program, as always.
    EXPECT_EQ(DefaultMacroRoot(Bin(), User()), QDir(Bin()).filePath("Makros"));
    ASSERT_TRUE(QDir().mkpath(Library() + "/DIL"));
    EXPECT_EQ(InstalledMacroLibrary(Bin()), Library());
    EXPECT_EQ(DefaultMacroRoot(Bin(), User()), Library());
    EXPECT_FALSE(QFileInfo::exists(User())) << "a writable library needs no folder of the user's";
    // Once bin/Makros exists, it wins over the installed library.
    ASSERT_TRUE(QDir().mkpath(Bin() + "/Makros"));
    EXPECT_EQ(DefaultMacroRoot(Bin(), User()), QDir(Bin()).filePath("Makros"));
}

TEST_F(MacroFoldersTest, ReadOnlyLibraryShowsInsideTheUsersFolder)
{
    ASSERT_TRUE(QDir().mkpath(Library() + "/DIL"));
    EXPECT_EQ(DefaultMacroRoot(Bin(), User(), ReadOnly), User());
    // The user's folder holds a symbolic link named LibraryLinkName through which the library's
    // DIL folder is reached.
    const QFileInfo link(QDir(User()).filePath(LibraryLinkName));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_TRUE(QFileInfo(link.filePath() + "/DIL").isDir());
    // A second start finds it in place.
    EXPECT_EQ(DefaultMacroRoot(Bin(), User(), ReadOnly), User());
}

TEST_F(MacroFoldersTest, NewMacrosGoWhereTheyCanBeWritten)
{
    ASSERT_TRUE(QDir().mkpath(Library()));
    EXPECT_EQ(WritableMacroFolder(Library(), User()), Library());
    EXPECT_EQ(WritableMacroFolder(Library(), User(), ReadOnly), User());
    EXPECT_TRUE(QFileInfo(User()).isDir());
    // A folder that does not exist falls back to the user's folder.
    EXPECT_EQ(WritableMacroFolder(Path("missing"), User()), User());
}

TEST_F(MacroFoldersTest, FirstStartOfTheEditorTakesTheStarterLibrary)
{
    // An application object must exist before a TForm1 can be built.
    testing::App();
    ASSERT_TRUE(QDir().mkpath(Library() + "/DIL"));
    TStartOptions o;
    o.ProgramDir = Bin();
    o.SettingsDir = Path("settings");
    o.ShowSplash = false;
    ASSERT_TRUE(QDir().mkpath(o.SettingsDir));
    TForm1 w(o);
    // Canonical paths are compared so that a ".." or a link in the stored path does not matter.
    EXPECT_EQ(QDir(w.Settings.DirMakro).canonicalPath(), QDir(Library()).canonicalPath());
}

} // namespace
} // namespace corvenna
