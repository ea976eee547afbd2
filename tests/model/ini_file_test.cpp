// Settings files as people write them by hand, read and rewritten.

#include "model/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

// Each test gets its own temporary directory. Path, Write and Contents default to one file name,
// so they and TIniFile all refer to the same file unless a name is given.
class IniFileTest : public ::testing::Test {
protected:
    QString Path(const QString& name = QStringLiteral("CORVENNA50.INI")) const { return Dir.filePath(name); }
    void Write(const QByteArray& bytes, const QString& name = QStringLiteral("CORVENNA50.INI"))
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Contents(const QString& name = QStringLiteral("CORVENNA50.INI")) const
    {
        QFile f(Path(name));
        // A file that cannot be opened yields a visible marker instead of empty bytes, so a
        // comparison fails with a readable value.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTemporaryDir Dir;
};

// The sample covers comments starting with ';' and '#', and spaces around key and value. It also
// has an empty value, a line without '=', a value containing ';', and two sections whose names
// differ only in case.
const QByteArray HandWritten = "; written by hand\n"
                               "[ordner]\n"
                               "Layout=/home/u/work,dir\n"
                               "  Gerber =  /home/u/out dir  \n"
                               "Makro=\n"
                               "\n"
                               "[OPTIONEN]\n"
                               "Skalierung=1,5\n"
                               "Hotkeys=\"ZL\" ; not a comment\n"
                               "a line without a value\n"
                               "# another comment\n"
                               "\n"
                               "[Sprache]\n"
                               "SPRACHE=1\n"
                               "[sprache]\n"
                               "Sprache=2\n";

TEST_F(IniFileTest, ValuesAreTheRestOfTheLineUnderAnySpelling)
{
    // Lookups ignore case in both section and key. Spaces around the key and the value are
    // trimmed, while spaces inside are kept. For example, "  Gerber =  /home/u/out dir  " gives
    // "/home/u/out dir". A ';' after the '=' belongs to the value. A line without '=', or a key
    // given without a section, is not found.
    Write(HandWritten);
    const TIniFile ini(Path());
    struct Case {
        const char* key;
        QVariant expected;
    } const cases[] = {
        {"Ordner/Layout", "/home/u/work,dir"},
        {"ORDNER/layout", "/home/u/work,dir"},
        {"Ordner/Gerber", "/home/u/out dir"},
        {"Ordner/Makro", ""},
        {"Optionen/Skalierung", "1,5"},
        {"Optionen/Hotkeys", "\"ZL\" ; not a comment"},
        // The first of two sections of one name counts, as for Windows programs.
        {"sprache/sprache", "1"},
        {"Optionen/a line without a value", QVariant()},
        {"Optionen/Missing", QVariant()},
        {"Missing/Layout", QVariant()},
        {"Layout", QVariant()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.value(QLatin1String(c.key)), c.expected) << c.key;
    EXPECT_EQ(ini.value("Optionen/Missing", 7).toInt(), 7);
    EXPECT_TRUE(ini.contains("OPTIONEN/SKALIERUNG"));
    // Each section is listed once, in the spelling and order of its first appearance, so the later
    // "[sprache]" adds nothing.
    EXPECT_EQ(ini.childGroups(), (QStringList{"ordner", "OPTIONEN", "Sprache"}));
}

TEST_F(IniFileTest, RewritingChangesOnlyWhatWasSet)
{
    Write(HandWritten);
    {
        TIniFile ini(Path());
        ini.beginGroup("Ordner");
        // Setting an existing key rewrites only the value. The line keeps the file's spelling
        // "Layout", and untouched lines, odd spacing included, stay byte for byte.
        ini.setValue("LAYOUT", "/home/u/other,place");
        ini.setValue("PLT", "/mill");
        // Keys come in file order, with their file spelling, followed by keys set but not yet
        // written. The line without '=' is not a key.
        EXPECT_EQ(ini.childKeys(), (QStringList{"Layout", "Gerber", "Makro", "PLT"}));
        ini.endGroup();
        // A new key goes at the end of its section, before the section's trailing blank line, and
        // true is written as 1. A new section goes at the end of the file after a blank line.
        ini.setValue("Optionen/MIL", true);
        ini.setValue("Window/WindowW", 800);
        // Only the key in the first "[Sprache]" section is removed. Both headers and the second
        // section's key stay.
        ini.remove("Sprache/Sprache");
        EXPECT_TRUE(ini.sync());
    }
    EXPECT_EQ(Contents(), QByteArray("; written by hand\n"
                                     "[ordner]\n"
                                     "Layout=/home/u/other,place\n"
                                     "  Gerber =  /home/u/out dir  \n"
                                     "Makro=\n"
                                     "PLT=/mill\n"
                                     "\n"
                                     "[OPTIONEN]\n"
                                     "Skalierung=1,5\n"
                                     "Hotkeys=\"ZL\" ; not a comment\n"
                                     "a line without a value\n"
                                     "# another comment\n"
                                     "MIL=1\n"
                                     "\n"
                                     "[Sprache]\n"
                                     "[sprache]\n"
                                     "Sprache=2\n"
                                     "\n"
                                     "[Window]\n"
                                     "WindowW=800\n"));
    TIniFile again(Path());
    EXPECT_EQ(again.value("Ordner/Layout").toString(), "/home/u/other,place");
    // With the first section's key gone, the first section still counts.
    EXPECT_FALSE(again.contains("Sprache/Sprache"));
    // Removing a bare section name removes every section of that name, in any case, along with all
    // their keys.
    again.remove("SPRACHE");
    ASSERT_TRUE(again.sync());
    EXPECT_FALSE(Contents().contains("prache"));
}

TEST_F(IniFileTest, NewFilesHaveWindowsLineEndsAndOldOnesKeepTheirs)
{
    {
        // The settings are written when the object is destroyed at the end of the scope, without
        // an explicit sync.
        TIniFile fresh(Path());
        fresh.setValue("Window/WindowMax", false);
        fresh.setValue("Window/WindowX", -3);
    }
    EXPECT_EQ(Contents(), QByteArray("[Window]\r\nWindowMax=0\r\nWindowX=-3\r\n"));

    // Windows-1252 from an old installation, with its line ends.
    Write("[Ordner]\r\nLayout=C:\\M\xFCller\r\n", "OLD.INI");
    TIniFile old(Path("OLD.INI"));
    EXPECT_EQ(old.value("Ordner/Layout").toString(), QString::fromUtf8("C:\\Müller"));
    old.setValue("Ordner/Gerber", QString::fromUtf8("/tmp/Ã¼"));
    ASSERT_TRUE(old.sync());
    // Old line ends are kept, but the whole file comes back in UTF-8, including the Layout line
    // that was not set.
    EXPECT_EQ(Contents("OLD.INI"), QByteArray("[Ordner]\r\nLayout=C:\\M\xC3\xBCller\r\nGerber=/tmp/\xC3\x83\xC2\xBC\r\n"));
}

TEST_F(IniFileTest, AValueCannotAddLinesOfItsOwn)
{
    {
        TIniFile ini(Path());
        // Each CR and each LF in a value is written as one space. So "\n" becomes one space and
        // "\r\n" becomes two, and no new section or key can appear.
        ini.setValue("Ordner/Layout", "/a\n[Sprache]\r\nSprache=2");
    }
    const TIniFile back(Path());
    EXPECT_EQ(back.value("Ordner/Layout").toString(), "/a [Sprache]  Sprache=2");
    EXPECT_FALSE(back.contains("Sprache/Sprache"));
}

TEST_F(IniFileTest, SyncMergesIntoTheFileOnDiskAndWritesNothingUnchanged)
{
    Write("[History]\nD1=/a.lay\n");
    // Both objects read the file before either writes.
    TIniFile first(Path());
    TIniFile second(Path());
    first.setValue("History/D1", "/b.lay");
    ASSERT_TRUE(first.sync());
    second.setValue("Optionen/MIL", 1);
    // The second object's sync merges its own change into the file as it is now. The first
    // object's D1 survives instead of being replaced by the stale value the second object had
    // read, and the second object then sees the merged value.
    ASSERT_TRUE(second.sync());
    EXPECT_EQ(Contents(), QByteArray("[History]\nD1=/b.lay\n\n[Optionen]\nMIL=1\n"));
    EXPECT_EQ(second.value("History/D1").toString(), "/b.lay");

    // Nothing pending: the file is not touched (here: not recreated).
    QFile::remove(Path());
    // With nothing pending, sync succeeds without writing.
    EXPECT_TRUE(second.sync());
    EXPECT_FALSE(QFileInfo::exists(Path()));
}

TEST_F(IniFileTest, WritingThroughALinkKeepsTheLink)
{
    Write("[Window]\nWindowX=1\n", "real.ini");
    ASSERT_TRUE(QFile::link(Path("real.ini"), Path()));
    {
        TIniFile ini(Path());
        ini.setValue("Window/WindowX", 2);
    }
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    // The value is written into the link's target, and the link itself is not replaced by a plain
    // file.
    EXPECT_EQ(Contents("real.ini"), QByteArray("[Window]\nWindowX=2\n"));

    // A folder nothing can be written into: the change stays pending and false is returned.
    TIniFile lost(QDir(Path("no such folder")).filePath("X.INI"));
    lost.setValue("A/B", 1);
    EXPECT_FALSE(lost.sync());
    // The value stays readable from memory even though it could not be saved.
    EXPECT_EQ(lost.value("A/B").toString(), "1");
}

} // namespace
} // namespace corvenna
