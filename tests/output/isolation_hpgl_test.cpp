/*
 * Tests the HPGL files for isolation milling. Files computes the copper outlines with the options'
 * outline settings and hands them to IsolationFiles, which returns the main milling file first,
 * followed by any drill files. The tests compare plotter commands line by line: reference holes,
 * outline points, mirroring, drill ordering, pen selection and milled holes, the file names that
 * the language index selects, and the check for anything to mill; when hp2xx is installed, every
 * file must also be read without ignored commands or unexpected events.
 */
#include "output/isolation_hpgl.h"

#include "output/hp2xx_read.h"
#include "test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace corvenna {
namespace {

using test::AddPad;
using test::AddTrack;
using test::Lines;

TBoardSettings Board(int32_t w = 8000, int32_t h = 5000)
{
    TBoardSettings b;
    b.BoardWidth = w;
    b.BoardHeight = h;
    return b;
}

std::vector<TOutputFile> Files(ObjektList& l, const TBoardSettings& b, const TIsolationOptions& o, int lang = 1)
{
    const auto outlines = ComputeOutlines(l, OutlineOptionsFor(o)).Umrisse;
    return IsolationFiles(l, b, outlines, o, lang, "OUT.PLT");
}

TEST(IsolationHpgl, MainFileLinesAndUnits)
{
    const TBoardSettings b = Board();
    ObjektList l;
    // Board units are 0.01 mm and plotter units 0.025 mm (40 per mm); plotter y is measured from
    // the lower board edge, so the centre (1000, -4000) becomes (400, 400).
    AddPad(l, 1000, -5000 + 1000, 30, 80); // 10 mm right of and above the lower-left corner
    TIsolationOptions o;
    // Only the third reference hole is on; it sits at the extent's lower-left, the pad centre
    // minus its outer radius 80: (920, -4080), which is plotter (368, 368).
    o.ReferenceHoles = TReferenceHoles{false, false, true, false};
    auto files = Files(l, b, o);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].Name, "OUT.PLT");
    const auto lines = Lines(files[0].Text);
    // Header, one reference hole at the extent's lower-left (920, -4080), one outline of 15 points.
    ASSERT_EQ(lines.size(), 3u + 3u + 1u + 1u + 14u + 1u + 1u);
    EXPECT_EQ(lines[0], "IN;");
    EXPECT_EQ(lines[1], "PT0;");
    EXPECT_EQ(lines[2], "PU;");
    EXPECT_EQ(lines[3], "PA368,368;");
    EXPECT_EQ(lines[4], "PD;");
    EXPECT_EQ(lines[5], "PU;");
    EXPECT_EQ(lines[7], "PD;");
    // The outline ends on its first point, which closes it.
    EXPECT_EQ(lines[lines.size() - 2], lines[6]) << "closed";
    // The chord points lie 0.8 mm = 32 plotter units around the pad centre at (400, 400).
    for (size_t i = 6; i < lines.size() - 1; ++i) {
        if (lines[i] == "PD;")
            continue;
        int x = 0, y = 0;
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "PA%d,%d;", &x, &y), 2) << lines[i];
        // The tolerance of 0.8 allows for rounding each point to whole plotter units.
        EXPECT_NEAR(std::hypot(x - 400, y - 400), 32, 0.8) << lines[i];
    }
    EXPECT_EQ(lines.back(), "PU;");
    EXPECT_NE(files[0].Text.find("\r\n"), std::string::npos);

    o.SonderFaktor = true;
    // With SonderFaktor the same reference hole is written at 362 instead of 368.
    EXPECT_EQ(Lines(Files(l, b, o)[0].Text)[3], "PA362,362;");
}

TEST(IsolationHpgl, MirroringLeavesTheReferenceHolesAtTheCorners)
{
    const TBoardSettings b = Board();
    ObjektList l;
    AddTrack(l, 40, LayerC1, {{1000, -1000}, {3000, -1000}});
    AddPad(l, 3000, -1000, 30, 30); // a bare hole: not milled, but centre-marked
    TIsolationOptions o;
    o.CenterMarks = true;
    o.ReferenceHoles = TReferenceHoles{true, true, true, true};
    const auto plain = Lines(Files(l, b, o)[0].Text);
    o.Mirror = THpglMirror::Horizontal;
    const auto mirrored = Lines(Files(l, b, o)[0].Text);
    ASSERT_EQ(plain.size(), mirrored.size());
    // Four reference holes take three lines each after the header; mirroring does not move them.
    for (size_t i = 3; i < 3 + 12; ++i)
        EXPECT_EQ(plain[i], mirrored[i]) << "reference holes stay";
    // Extent x 980 .. 3030: the centre mark at x 3000 moves to 1010.
    EXPECT_EQ(plain[plain.size() - 4], "PA1200,1600;");
    // The track reaches x 980 (1000 - 20) and the pad x 3030 (3000 + 30); mirroring maps x to 980
    // + 3030 - x, so 3000 becomes 1010, which is plotter x 404.
    EXPECT_EQ(mirrored[mirrored.size() - 4], "PA404,1600;");
    // The first milling line after the reference holes is mirrored.
    EXPECT_NE(plain[15], mirrored[15]);
}

TEST(IsolationHpgl, DrillFilesAndTheirNames)
{
    const TBoardSettings b = Board();
    ObjektList l;
    AddPad(l, 1000, -1000, 40, 80);
    AddPad(l, 2000, -1000, 50, 80);
    AddPad(l, 1500, -1000, 40, 80, LayerC2);
    AddPad(l, 2500, -1000, 40, 80, LayerS1); // not drilled
    TIsolationOptions o;
    o.ReferenceHoles = {};
    o.ReferenceHoles.BottomLeft = false;

    o.Drillings = TIsoDrillings::OneFile;
    auto f = Files(l, b, o, 0);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[1].Name, "BOHRUNG.PLT");
    // Holes come out sorted by x (400, 600, 800), not in list order, each as a move, pen down, a
    // point on the spot and pen up; the pad on LayerS1 is missing.
    EXPECT_EQ(Lines(f[1].Text),
              (std::vector<std::string>{"IN;", "PT0;", "PU;", "PA400,1600;", "PD;", "PA400,1600;", "PU;",
                                        "PA600,1600;", "PD;", "PA600,1600;", "PU;", "PA800,1600;", "PD;",
                                        "PA800,1600;", "PU;"}));
    o.DrillOwnLayers = true;
    const auto grouped = Lines(Files(l, b, o, 1)[1].Text);
    // With DrillOwnLayers the holes are grouped by diameter: pen 2 for the two 40-radius holes,
    // pen 3 for the 50-radius one.
    EXPECT_EQ(grouped[3], "SP2;");
    EXPECT_EQ(grouped[4], "PA400,1600;");
    EXPECT_EQ(grouped[8], "PA600,1600;");
    EXPECT_EQ(grouped[12], "SP3;");
    EXPECT_EQ(Files(l, b, o, 2)[1].Name, "PERCAGES.PLT");

    o.Drillings = TIsoDrillings::EachDiameter;
    f = Files(l, b, o, 1);
    ASSERT_EQ(f.size(), 3u);
    // File names carry the hole diameter in 0.01 mm: radius 40 gives 80 and radius 50 gives 100;
    // language 0 uses another prefix.
    EXPECT_EQ(f[1].Name, "DRIL_80.PLT");
    EXPECT_EQ(f[2].Name, "DRIL_100.PLT");
    EXPECT_EQ(Files(l, b, o, 0)[2].Name, "BOHR_100.PLT");
    // The file for the single 100 hole has three header lines and four for its hole.
    EXPECT_EQ(Lines(f[2].Text).size(), 3u + 4u);

    o.Drillings = TIsoDrillings::Milling;
    o.DrillMillingWidthMm = 0.5;
    o.MillingOnLayer2 = true;
    f = Files(l, b, o, 0);
    EXPECT_EQ(f[1].Name, "BOHR_FRS.PLT");
    const auto mill = Lines(f[1].Text);
    EXPECT_EQ(mill[1], "SP2;");
    // t = 25: radius 40 - 25 = 15 -> CI6; radius 50 - 25 -> CI10.
    EXPECT_EQ(mill[6], "CI6;");
    EXPECT_EQ(mill[14], "CI10;");
    o.DrillMillingWidthMm = 0.8;
    // At 0.8 mm, t is 40 and leaves no radius for a circle, so the hole is plunged at its centre
    // instead.
    EXPECT_EQ(Lines(Files(l, b, o, 1)[1].Text)[6], "PA400,1600;") << "tool wider than the hole: a plunge";
    EXPECT_EQ(Files(l, b, o, 2)[1].Name, "DRIL_MIL.PLT");
}

TEST(IsolationHpgl, SomethingToMill)
{
    TBoardSettings b = Board();
    ObjektList l;
    AddPad(l, 1000, -1000, 30, 30);
    TIsolationOptions o;
    // A pad whose outer radius equals its drill is a bare hole and leaves no copper to mill.
    EXPECT_FALSE(CheckIsolationMaterial(l, b, o).AnyMaterial) << "a bare hole";
    AddTrack(l, 40, LayerC1, {{0, 0}, {100, 0}});
    EXPECT_TRUE(CheckIsolationMaterial(l, b, o).AnyMaterial);
    b.AutoMasseOn[0] = 1;
    const auto c = CheckIsolationMaterial(l, b, o);
    EXPECT_TRUE(c.PlaneOn);
    // With the automatic plane on for the first layer, the track lies inside the plane and needs a
    // clearance before anything is milled around it.
    EXPECT_FALSE(c.AnyMaterial) << "in the plane without a clearance";
    l.back()->Clearance = 20;
    EXPECT_TRUE(CheckIsolationMaterial(l, b, o).AnyMaterial);
    o.Layer = LayerC2;
    // The track is on LayerC1, so LayerC2 has nothing to mill.
    EXPECT_FALSE(CheckIsolationMaterial(l, b, o).AnyMaterial);
    EXPECT_EQ(IsolationNothingToMill(1), QStringLiteral("There are no milling-elements on the selected layer."));
}

TEST(IsolationHpgl, Hp2xxReadsTheFiles)
{
    if (!test::HaveHp2xx())
        GTEST_SKIP() << "hp2xx is not installed";
    const TBoardSettings b = Board();
    ObjektList l;
    AddTrack(l, 40, LayerC1, {{1000, -1000}, {3000, -1000}, {3000, -3000}});
    AddPad(l, 3000, -3000, 40, 90);
    AddPad(l, 5000, -2000, 40, 90, LayerC1, ShapeOctagon);
    TIsolationOptions o;
    o.Include = true;
    o.MillingWidthMm = 0.2;
    o.CenterMarks = true;
    o.Drillings = TIsoDrillings::Milling;
    o.DrillMillingWidthMm = 0.3;
    // Every file the options produce, main and drill, must pass through hp2xx.
    for (const auto& f : Files(l, b, o)) {
        const test::THp2xxReport r = test::ReadWithHp2xx(f.Text);
        ASSERT_TRUE(r.Ran) << r.Log.toStdString();
        EXPECT_TRUE(r.Clean()) << f.Name << "\n" << r.Log.toStdString();
        EXPECT_GT(r.CommandsRead, 10) << f.Name;
    }
}

} // namespace
} // namespace corvenna
