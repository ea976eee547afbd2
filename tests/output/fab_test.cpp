/*
 * Checks which files FabPackage builds for a small two-sided board and in what order, in English
 * and in German, and that an empty board yields no files. When gerbv is installed, each file is
 * written out and rendered, in both classic and conformant form. Spot pixels then check that side
 * 2 is not mirrored, that the drill file hits the via and that the SMD mask covers only the SMD
 * pad. The Board fixture gives both tests the same layers.
 */
#include "output/fab.h"
#include "output/gerbv_render.h"
#include "output/test_helpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace corvenna;
using namespace corvenna::test;

namespace {

// Two copper sides with a via, SMD pads on side 1 only, print on side 1 and an outline.
struct Board {
    TBoardSettings settings;
    ObjektList objects;
    Board()
    {
        // The board is 30 x 20 mm; the comments on each item give its position in mm from the
        // bottom left.
        settings.BoardWidth = 3000;
        settings.BoardHeight = 2000;
        AddTrack(objects, 50, LayerC1, {{500, -1000}, {1500, -1000}});    // 5..15 / 10
        AddTrack(objects, 50, LayerC2, {{500, -500}, {1500, -500}});      // 5..15 / 15
        AddPad(objects, 2000, -1000, 40, 80, LayerC2).Plated = 1;         // 20 / 10
        Add(objects, InitSmdPad(TPunkt{1000, -1500}, 200, LayerC1, 100)); // 10 / 5
        AddTrack(objects, 20, LayerS1, {{500, -1800}, {1500, -1800}});    // 5..15 / 2
        AddTrack(objects, 20, LayerO, {{0, 0}, {3000, 0}, {3000, -2000}, {0, -2000}, {0, 0}});
    }
};

std::vector<std::string> Names(const std::vector<TFabFile>& files)
{
    std::vector<std::string> n;
    for (const auto& f : files)
        n.push_back(f.Name);
    return n;
}

} // namespace

TEST(Fab, LayersInUseMasksAndDrill)
{
    Board b;
    EXPECT_EQ(Names(FabPackage(b.settings, b.objects, TFabOptions{})),
              (std::vector<std::string>{"Copper1.GBR", "Silkscreen1.GBR", "Copper2.GBR", "Outline.GBR",
                                        "Soldermask1.GBR", "Soldermask2.GBR", "SMD_Mask1.GBR", "Drill.DRL"}));
    // Inner layers come in with something drawn on them or their ground plane,
    // and then both of them: the stack has four copper layers.
    b.settings.AutoMasseOn[LayerI2 - 1] = 1;
    TFabOptions german;
    german.Sprache = 0;
    EXPECT_EQ(Names(FabPackage(b.settings, b.objects, german)),
              (std::vector<std::string>{"Kupfer1.GBR", "Bestueckung1.GBR", "Kupfer2.GBR", "Inner1.GBR", "Inner2.GBR", "Umriss.GBR",
                                        "Loetstop1.GBR", "Loetstop2.GBR", "SMD_Maske1.GBR", "Bohrdaten.DRL"}));
    ObjektList none;
    // A default board with no objects produces no files at all, not even a drill file.
    EXPECT_TRUE(FabPackage(TBoardSettings{}, none, TFabOptions{}).empty());
}

TEST(Fab, GerbvReadsEveryFileUnmirrored)
{
    if (!HaveGerbv())
        GTEST_SKIP() << "gerbv is not installed";
    QTemporaryDir dir;
    for (bool conformant : {false, true}) {
        Board b;
        TFabOptions o;
        o.Conformant = conformant;
        for (const TFabFile& f : FabPackage(b.settings, b.objects, o)) {
            const std::string what = f.Name + (conformant ? ", conformant" : "");
            const QString path = WriteTemp(dir.path(), QString::fromStdString(f.Name), f.Bytes);
            const TRendered r = RenderWithGerbv({{path}}, -2, -2, 34, 24);
            ASSERT_TRUE(r.Ok()) << what;
            // The second argument tells the check whether the file defines no apertures at all (no
            // %ADD); the drill file is one such file.
            EXPECT_FALSE(r.Complained(conformant, f.Bytes.find("%ADD") == std::string::npos))
                << what << ": " << r.Diagnostics.toStdString();
            if (f.Name == "Copper2.GBR") { // seen from the top like every other file
                // The C2 track runs from 5 to 15 mm, so it is drawn at 6. A mirrored file would
                // put it at 30 - 6 = 24.
                EXPECT_TRUE(r.Drawn(6, 15)) << what;
                EXPECT_FALSE(r.Drawn(24, 15)) << what;
            }
            if (f.Name == "Drill.DRL" || f.Name == "Drill_PTH.DRL") {
                EXPECT_TRUE(r.Drawn(20, 10)) << what;
                // The via's 0.8 mm hole ends 0.4 mm from its centre, so 20.6 must stay undrawn.
                EXPECT_FALSE(r.Drawn(20.6, 10)) << what;
            }
            if (f.Name == "SMD_Mask1.GBR") {
                EXPECT_TRUE(r.Drawn(10, 5)) << what;
                // The plated via at 20 / 10 is not an SMD pad, so the SMD mask leaves it open.
                EXPECT_FALSE(r.Drawn(20, 10)) << what;
            }
        }
    }
}
