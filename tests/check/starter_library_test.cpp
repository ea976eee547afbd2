// The starter footprint library as built into the build tree: every macro
// reads back and passes the design rule check on a board of its own, also
// with all its pads through-plated (the print then meets pads of both sides).

#include "check/drc.h"
#include "model/macro_file.h"
#include "model/project.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

namespace corvenna {
namespace {

QString LibraryRoot() { return QDir::cleanPath(QStringLiteral(CORVENNA_BIN_DIR "/../share/corvenna/macros")); }

std::string Violations(const TDRCResult& r)
{
    std::string s;
    for (const TDRCFehler& e : r.Entries)
        s += DRCEntryText(e, 1).toStdString() + " on layer " + std::to_string(e.FehlerLayer) + "; ";
    return s;
}

TEST(StarterLibraryTest, EveryMacroReadsBackAndPassesTheDesignRuleCheck)
{
    ASSERT_TRUE(QFileInfo(LibraryRoot()).isDir()) << LibraryRoot().toStdString();
    QDirIterator it(LibraryRoot(), {QStringLiteral("*.lmk")}, QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    std::set<QString> folders;
    while (it.hasNext()) {
        const QString path = it.next();
        SCOPED_TRACE(path.toStdString());
        ++count;
        folders.insert(QFileInfo(path).dir().dirName());
        TMacro m;
        const TMacroReadResult read = ReadMacro(path, m);
        ASSERT_TRUE(read.Ok) << read.Reason;
        EXPECT_EQ(m.Version, MacroFileVersion);
        EXPECT_FALSE(m.Line1.empty());
        ASSERT_FALSE(m.Objects.empty());
        // Pads first, pin 1 at the reference point; a print outline and mark.
        const TObjekt& pin1 = *m.Objects.front();
        ASSERT_TRUE(pin1.IsPadLike());
        EXPECT_NEAR(PadCentre(pin1).X, 0, 0.01);
        EXPECT_NEAR(PadCentre(pin1).Y, 0, 0.01);
        int pads = 0, print = 0;
        for (const auto& o : m.Objects) {
            pads += o->IsPadLike();
            print += o->Layer == LayerS1;
            EXPECT_EQ(o->Layer, o->IsPadLike() ? (o->Kind == KindPad ? LayerC2 : LayerC1) : LayerS1);
        }
        EXPECT_GE(pads, 2);
        EXPECT_GE(print, 2);

        TProject p;
        MacroToProject(m, p, "footprint");
        const TDRCResult alone = RunDRC(p.Objects(), p.View, TDRCOptions{});
        EXPECT_TRUE(alone.Entries.empty()) << Violations(alone);
        for (auto& o : p.Objects())
            if (o->Kind == KindPad)
                o->Plated = 1;
        const TDRCResult plated = RunDRC(p.Objects(), p.View, TDRCOptions{});
        EXPECT_TRUE(plated.Entries.empty()) << Violations(plated);
    }
    EXPECT_GE(count, 60);
    EXPECT_GE(folders.size(), 15u);
}

} // namespace
} // namespace corvenna
