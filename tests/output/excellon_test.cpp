/*
 * Checks the Excellon drill writer and the drill list against exact expected text. The checks
 * cover the header, tool table, units, number forms, hole filters, mirrored side-2 output, the
 * conformant self-describing header and the hole order. The nearest-neighbour ordering is compared
 * with a plain quadratic search. When gerbv is installed, gerbv renders the written files to show
 * that holes land where the board puts them. DrillBoard gives a shared fixture in which the holes
 * and the pads that must never be drilled sit side by side.
 */
#include "output/drill_holes.h"
#include "output/excellon.h"
#include "output/gerbv_render.h"
#include "output/test_helpers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

using namespace corvenna;
using namespace corvenna::test;

namespace {

// Board 100 x 50 mm: two 0.8 mm holes, a 1.0 mm via, and pads that are never drilled.
struct DrillBoard {
    TBoardSettings board;
    ObjektList objects;
    DrillBoard()
    {
        // The board is 100 x 50 mm, so one unit is 0.01 mm; a pad's Y is negative downwards from
        // the top edge.
        board.BoardWidth = 10000;
        board.BoardHeight = 5000;
        // Y -4365 lies 635 units above the bottom edge of the 5000-unit board, which gives 6.35 mm
        // in the output.
        AddPad(objects, 1270, -5000 + 635, 40);             // A: 12.70 / 6.35 mm from the lower left corner
        AddPad(objects, 2000, -1000, 50).Plated = 1;         // B: via
        AddPad(objects, 500, -4500, 40);                     // C: nearer to the corner than A
        AddPad(objects, 3000, -3000, 40, 80, LayerS1);       // silkscreen: never drilled
        AddPad(objects, 3000, -2000, 0.2f);                  // diameter rounds to 0
        Add(objects, InitSmdPad(TPunkt{4000, -2000}, 100, LayerC1, 50));
    }
};

} // namespace

// With no holes the file has no tool lines and no hole lines, only the fixed header and M30; the
// inch 2.4 form is what TDrillOptions gives by default.
TEST(Excellon, BoardWithoutHolesHasHeaderOnly)
{
    TBoardSettings board;
    ObjektList none;
    EXPECT_EQ(ExcellonText(board, none, TDrillOptions{}),
              "; Drill file\r\n; Format: 2.4 (00.0000)\r\nM48\r\nINCH\r\n%\r\nG05\r\nG90\r\nM30\r\n");
}

// Sorted output drills C (5 / 5) before A (12.70 / 6.35), since C lies nearer the lower left
// corner. In inch, 5 mm = 0.19685 in is written to 0.001 in as 001970, and the via at 20 / 40 mm
// becomes 0.787 / 1.575 in, written as 007870 / 015750.
TEST(Excellon, ToolsHolesUnitsAndOrder)
{
    DrillBoard b;
    TDrillOptions mm;
    mm.Millimetres = true;
    EXPECT_EQ(ExcellonText(b.board, b.objects, mm),
              "; Drill file\r\n; Format: 3.3 (000.000)\r\nM48\r\nMETRIC\r\nT01C0.8\r\nT02C1\r\n%\r\nG05\r\nG90\r\n"
              "T01\r\nX005000Y005000\r\nX012700Y006350\r\nT02\r\nX020000Y040000\r\nM30\r\n");

    TDrillOptions inch;
    EXPECT_EQ(ExcellonText(b.board, b.objects, inch),
              "; Drill file\r\n; Format: 2.4 (00.0000)\r\nM48\r\nINCH\r\nT01C0.031\r\nT02C0.039\r\n%\r\nG05\r\nG90\r\n"
              "T01\r\nX001970Y001970\r\nX005000Y002500\r\nT02\r\nX007870Y015750\r\nM30\r\n");

    // Unsorted: list order; without leading zeros: unpadded.
    mm.Sortieren = false;
    mm.DeleteLeadingZeros = true;
    const auto lines = Lines(ExcellonText(b.board, b.objects, mm));
    EXPECT_EQ(lines[10], "X12700Y6350");
    EXPECT_EQ(lines[11], "X5000Y5000");
}

TEST(Excellon, HoleFiltersAndSide2)
{
    DrillBoard b;
    TDrillOptions o;
    o.Millimetres = true;
    // Without the unplated holes only the via is left, so it becomes T01 and the tool table ends
    // after one entry.
    o.Bohrungen = false;
    auto lines = Lines(ExcellonText(b.board, b.objects, o));
    EXPECT_EQ(lines[4], "T01C1");
    EXPECT_EQ(lines[5], "%");

    o = TDrillOptions{};
    o.Millimetres = true;
    // Without vias only the two 0.8 mm holes are left, again as a single tool.
    o.Vias = false;
    lines = Lines(ExcellonText(b.board, b.objects, o));
    EXPECT_EQ(lines[4], "T01C0.8");
    EXPECT_EQ(lines[5], "%");

    // A hole on the left edge is drilled at the board width from side 2.
    ObjektList edge;
    AddPad(edge, 0, -2500, 40);
    o = TDrillOptions{};
    o.Millimetres = true;
    o.Side2 = true;
    lines = Lines(ExcellonText(b.board, edge, o));
    // From side 2, X becomes the board width minus X (10000 - 0 = 100 mm). Y is still measured
    // from the bottom edge: -2500 + 5000 = 25 mm.
    EXPECT_EQ(lines[9], "X100000Y025000");
}

TEST(Excellon, ToolNumbersGrowPastTwoDigits)
{
    TBoardSettings board;
    ObjektList objects;
    // Each pad gets its own size, so the loop makes 100 distinct tools. Numbers are padded to two
    // digits and grow to three at T100, both in the table and in the tool-change line.
    for (int i = 1; i <= 100; ++i)
        AddPad(objects, float(10 * i), -100, float(i));
    const auto text = ExcellonText(board, objects, TDrillOptions{});
    EXPECT_NE(text.find("\r\nT09C"), std::string::npos);
    EXPECT_NE(text.find("\r\nT10C"), std::string::npos);
    EXPECT_NE(text.find("\r\nT100C"), std::string::npos);
    EXPECT_NE(text.find("\r\nT100\r\n"), std::string::npos);
}

TEST(Excellon, NumberForms)
{
    struct Size { int32_t d; bool mm; const char* text; };
    // Units are 0.01 mm. 80 is 0.8 mm = 0.0315 in, written as 0.031; 127 is 1.27 mm = 0.05 in;
    // 12345 mm is 123.45, written as 123.5; 3000 is 30 mm = 1.1811 in, written as 1.181. Trailing
    // zeros are dropped, as in "1".
    for (const Size& c : {Size{80, false, "0.031"}, Size{80, true, "0.8"}, Size{100, true, "1"}, Size{127, false, "0.05"},
                          Size{12345, true, "123.5"}, Size{30, true, "0.3"}, Size{3000, false, "1.181"}})
        EXPECT_EQ(ExcellonToolSize(c.d, c.mm), c.text) << c.d << (c.mm ? " mm" : " inch");

    struct Coord { int32_t v; bool mm; bool noZeros; const char* text; };
    // Metric is 3.3 and inch is 2.4. 1270 gives 012700; 635 is 0.25 in, giving 002500. Without
    // leading zeros, 12700 is left, and zero in inch keeps "00". The sign goes before the padding.
    // 1234.56 mm needs seven digits and gets them.
    for (const Coord& c : {Coord{1270, true, false, "012700"}, Coord{635, false, false, "002500"},
                           Coord{1270, true, true, "12700"}, Coord{0, true, false, "000000"},
                           Coord{0, false, true, "00"}, Coord{-120, true, false, "-001200"},
                           Coord{123456, true, false, "1234560"}})
        EXPECT_EQ(ExcellonCoordinate(c.v, c.mm, c.noZeros), c.text) << c.v;

    // In inch the fourth decimal is always 0 (resolution 0.001 inch).
    for (int v = 0; v < 3000; v += 7)
        EXPECT_EQ(ExcellonCoordinate(v, false, true).back(), '0');
}

TEST(Excellon, NearestNeighbourOrderMatchesPlainSearch)
{
    // The fixed seed makes every run use the same point sets.
    std::mt19937 rng(7);
    for (int round = 0; round < 6; ++round) {
        std::vector<TPunkt> pts;
        const int n = 300 + 400 * round;
        // Odd rounds draw 0..40 and scale X by 50, which gives a coarse grid with many ties. The
        // reference search keeps the lowest index on a tie because its test is a strict <, so
        // NearestNeighbourOrder must break ties the same way.
        std::uniform_int_distribution<int> coord(0, round % 2 ? 40 : 20000); // dense grids give many equal distances
        for (int i = 0; i < n; ++i)
            pts.push_back(TPunkt{float(coord(rng) * (round % 2 ? 50 : 1)), float(-coord(rng))});
        // Round 4 adds 200 points far to the right at only three distinct X values, so most of
        // them are exact duplicates at distance zero from one another.
        if (round == 4)
            for (int i = 0; i < 200; ++i) // a far cluster and duplicates
                pts.push_back(TPunkt{float(900000 + i % 3), -5.0f});
        const TPunkt from{0, -30000};

        std::vector<size_t> expected;
        std::vector<bool> used(pts.size());
        TPunkt at = from;
        for (size_t k = 0; k < pts.size(); ++k) {
            size_t best = SIZE_MAX;
            double bestD = 0;
            for (size_t i = 0; i < pts.size(); ++i) {
                if (used[i])
                    continue;
                // Squared distances are taken in double so that float coordinates near 900000 keep
                // their differences exact.
                const double dx = double(pts[i].X) - at.X, dy = double(pts[i].Y) - at.Y;
                const double d = dx * dx + dy * dy;
                if (best == SIZE_MAX || d < bestD) {
                    best = i;
                    bestD = d;
                }
            }
            used[best] = true;
            expected.push_back(best);
            at = pts[best];
        }
        EXPECT_EQ(NearestNeighbourOrder(pts, from), expected) << "set " << round;
    }
}

TEST(DrillList, CountsPerDiameterAndTotal)
{
    DrillBoard b;
    // The ten extra 0.8 mm pads join A and C: 12 holes of 0.80 mm plus the 1.00 mm via make 13.
    for (int i = 0; i < 10; ++i)
        AddPad(b.objects, float(100 * i), -100, 40);
    EXPECT_EQ(DrillListText(b.objects, THoleFilter{}, false),
              "  12 x  0.80 mm\n   1 x  1.00 mm\n----------------\n  13 Bohrungen\n");
    // This filter leaves out the via, and 0.8 mm is shown as 31 mil (31.5 mil, with the fraction
    // dropped).
    EXPECT_EQ(DrillListText(b.objects, THoleFilter{true, false}, true),
              "  12 x   31 mil\n----------------\n  12 Bohrungen\n");
    // An empty list still prints the separator and a total of 0.
    EXPECT_EQ(DrillListText(ObjektList{}, THoleFilter{}, false), "----------------\n   0 Bohrungen\n");
}

TEST(Excellon, ConformantHeaderDescribesItself)
{
    DrillBoard b;
    TDrillOptions o;
    o.Millimetres = true;
    o.Conformant = true;
    auto lines = Lines(ExcellonText(b.board, b.objects, o));
    lines.resize(9);
    // The conformant form adds FILE_FORMAT, the attribute lines and an explicit zero mode (LZ).
    // Tool sizes there keep one decimal, so the via reads C1.0. MixedPlating reflects a file that
    // holds both plated and unplated holes.
    EXPECT_EQ(lines, (std::vector<std::string>{"; Drill file", "; Format: 3.3 (000.000)", ";FILE_FORMAT=3:3", "M48",
                                               "; #@! TF.GenerationSoftware,Corvenna,Corvenna,5.0",
                                               "; #@! TF.FileFunction,MixedPlating,1,2", "METRIC,LZ", "T01C0.8",
                                               "T02C1.0"}));
    o.Millimetres = false;
    o.DeleteLeadingZeros = true;
    o.Bohrungen = false; // through-plated holes only: each tool says what it drills
    o.CopperLayers = 4;
    o.SameCoordinates = true;
    // With leading zeros deleted, the zero mode becomes TZ. The file function carries the copper
    // layer count (1 to 4), and the tool attribute is written in place of the eighth line.
    lines = Lines(ExcellonText(b.board, b.objects, o));
    lines.resize(9);
    EXPECT_EQ(lines[2], ";FILE_FORMAT=2:4");
    EXPECT_EQ(lines[5], "; #@! TF.SameCoordinates");
    EXPECT_EQ(lines[6], "; #@! TF.FileFunction,Plated,1,4,PTH");
    EXPECT_EQ(lines[7], "INCH,TZ");
    EXPECT_EQ(lines[8], "; #@! TA.AperFunction,Plated,PTH,ViaDrill");
}

// gerbv guesses the number format of a drill file. Inch files and the
// self-describing form read as they are; the classic metric form is read with
// the format its header comment states.
TEST(Excellon, GerbvDrillsWhereTheHolesAre)
{
    if (!HaveGerbv())
        GTEST_SKIP() << "gerbv is not installed";
    TBoardSettings board;
    board.BoardWidth = 10000;
    board.BoardHeight = 5000;
    ObjektList objects;
    AddPad(objects, 1270, -5000 + 635, 40);      // 0.8 mm at 12.70 / 6.35
    AddPad(objects, 500, -4500, 40);             // 0.8 mm at 5 / 5
    AddPad(objects, 2000, -1000, 60).Plated = 1; // 1.2 mm at 20 / 40
    QTemporaryDir dir;
    struct Case { bool mm; bool noZeros; bool conformant; };
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                         Case{true, true, false}, Case{true, false, true}, Case{true, true, true},
                         Case{false, false, true}}) {
        TDrillOptions o;
        o.Millimetres = c.mm;
        o.DeleteLeadingZeros = c.noZeros;
        o.Conformant = c.conformant;
        TRenderLayer layer{WriteTemp(dir.path(), "holes.drl", ExcellonText(board, objects, o))};
        // Only the classic metric form needs the reader told its digits and zero mode; the header
        // comment states them, and gerbv's guess is not used.
        if (c.mm && !c.conformant) {
            layer.DrillDigits = 3;
            layer.DrillLeadingZerosDeleted = c.noZeros;
        }
        // The render window starts 2 mm left of and below the origin.
        const TRendered r = RenderWithGerbv({layer}, -2, -2, 30, 50);
        const std::string what = std::string(c.mm ? "mm" : "inch") + (c.noZeros ? ", no zeros" : "") +
                                 (c.conformant ? ", conformant" : "");
        ASSERT_TRUE(r.Ok()) << what << r.Diagnostics.toStdString();
        EXPECT_FALSE(r.Complained()) << what << r.Diagnostics.toStdString();
        EXPECT_TRUE(r.Drawn(12.70, 6.35)) << what;
        EXPECT_TRUE(r.Drawn(5.0, 5.0)) << what;
        EXPECT_TRUE(r.Drawn(20.0, 40.0)) << what;
        // The 1.2 mm hole has a radius of 0.6 mm, so 20.5 lies inside it and 20.9 outside.
        // Likewise, 0.6 mm right of the 0.8 mm hole at 12.70 lies outside its 0.4 mm radius.
        EXPECT_TRUE(r.Drawn(20.5, 40.0)) << what;  // inside the 1.2 mm hole
        EXPECT_FALSE(r.Drawn(20.9, 40.0)) << what; // outside it
        EXPECT_FALSE(r.Drawn(12.70 + 0.6, 6.35)) << what;
        EXPECT_FALSE(r.Drawn(25.0, 25.0)) << what;
    }
}
