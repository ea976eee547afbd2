#include "output/contour.h"
#include "output/hp2xx_read.h"
#include "output/test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace corvenna;
using namespace corvenna::test;

namespace {

TObjekt& AddArc(ObjektList& l, float x, float y, float outer, float inner, int start, int stop)
{
    TObjekt& c = Add(l, InitCircle(TPunkt{x, y}, outer, inner, LayerO, 1));
    c.Spokes = start;
    c.Width = stop;
    return c;
}

// The "PA" lines of one path: from the line after the first "PD;" up to its "PU;", with the first point.
std::vector<std::pair<int, int>> PathPoints(const std::string& text, int path)
{
    const auto lines = Lines(text);
    std::vector<std::pair<int, int>> pts;
    int seen = -1;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i + 1] != "PD;" || !lines[i].starts_with("PA"))
            continue;
        if (++seen != path)
            continue;
        for (size_t k = i; k < lines.size() && lines[k] != "PU;"; ++k) {
            int x = 0, y = 0;
            if (std::sscanf(lines[k].c_str(), "PA%d,%d;", &x, &y) == 2)
                pts.emplace_back(x, y);
        }
        break;
    }
    return pts;
}

} // namespace

TEST(Contour, TrackLinesAndReferenceHole)
{
    TBoardSettings board;
    board.BoardHeight = 1000;
    ObjektList l;
    AddTrack(l, 20, LayerO, {{0, -1000}, {1000, -1000}, {1000, 0}});
    AddTrack(l, 20, LayerO, {{0, 0}}); // a single point mills nothing
    Add(l, InitZone(20, LayerO));      // zones on the outline layer are not milled
    AddTrack(l, 20, LayerC1, {{0, 0}, {500, 0}});
    EXPECT_EQ(ContourHpgl(board, l, TContourOptions{}),
              "IN;\r\nPT0;\r\nPU;\r\nPA-4,-4;\r\nPD;\r\nPU;\r\nPA0,0;\r\nPD;\r\nPA400,0;\r\nPA400,400;\r\nPU;\r\n");

    // 10 mm right of the corner is 400 plotter units, or 394 with the inch factor.
    TContourOptions inch;
    inch.SonderFaktor = true;
    inch.ReferenceHoles = TReferenceHoles{false, false, false, false};
    EXPECT_EQ(ContourHpgl(board, l, inch), "IN;\r\nPT0;\r\nPU;\r\nPA0,0;\r\nPD;\r\nPA394,0;\r\nPA394,394;\r\nPU;\r\n");
}

TEST(Contour, CirclesAndArcs)
{
    TBoardSettings board;
    board.BoardHeight = 0;
    ObjektList l;
    AddArc(l, 0, 0, 2100, 1900, 0, 0);     // full circle on radius 2000: 50 chords
    AddArc(l, 0, 0, 1000, 800, 0, 90);     // quarter on radius 900
    AddArc(l, 0, 0, 1000, 800, 270, 90);   // half through 0 degrees
    TContourOptions o;
    o.ReferenceHoles = TReferenceHoles{false, false, false, false};
    const std::string text = ContourHpgl(board, l, o);

    const auto full = PathPoints(text, 0);
    ASSERT_EQ(full.size(), 51u);
    EXPECT_EQ(full.front(), std::make_pair(800, 0));
    EXPECT_EQ(full.back(), full.front());

    const auto quarter = PathPoints(text, 1);
    ASSERT_EQ(quarter.size(), 900 / 100 + 31u);
    EXPECT_EQ(quarter.front(), std::make_pair(360, 0));
    EXPECT_EQ(quarter.back(), std::make_pair(0, 360));
    EXPECT_GT(quarter[1].second, 0); // counter-clockwise from 0 degrees

    const auto half = PathPoints(text, 2);
    EXPECT_EQ(half.front(), std::make_pair(0, -360));
    int maxX = 0;
    for (auto [x, y] : half) { // through 0 degrees, on the right-hand side only
        EXPECT_GE(x, 0);
        maxX = std::max(maxX, x);
    }
    EXPECT_EQ(maxX, 360);
    EXPECT_EQ(half.back(), std::make_pair(0, 360));
}

TEST(Contour, MirroringSelectionAndMaterial)
{
    TBoardSettings board;
    board.BoardHeight = 1000;
    ObjektList l;
    AddTrack(l, 0, LayerO, {{0, -500}, {0, -100}});          // left edge of the extent
    AddTrack(l, 0, LayerC1, {{1000, -1000}, {1000, 0}});     // widens the extent only
    TContourOptions o;
    o.Mirror = THpglMirror::Horizontal;
    const TLayoutExtent e = LayoutExtent(l);
    const auto lines = Lines(ContourHpgl(board, l, o));
    // The reference hole stays at the bottom left of the output ...
    EXPECT_EQ(lines[3], "PA" + std::to_string(Round(e.MinX * 0.4)) + "," + std::to_string(Round((e.MinY + 1000) * 0.4)) + ";");
    // ... while the track moves to the right edge.
    EXPECT_EQ(lines[6], "PA" + std::to_string(Round((e.MinX + e.MaxX) * 0.4)) + ",200;");

    // "Selected elements" writes only the selected ones, and all of them when none is.
    AddTrack(l, 0, LayerO, {{200, -500}, {200, -100}}).Selected = 1;
    o = TContourOptions{};
    o.NurMarkierte = true;
    o.ReferenceHoles = TReferenceHoles{false, false, false, false};
    EXPECT_EQ(ContourHpgl(board, l, o), "IN;\r\nPT0;\r\nPU;\r\nPA80,200;\r\nPD;\r\nPA80,360;\r\nPU;\r\n");
    EXPECT_TRUE(ContourMaterial(l).AnySelected);
    l.back()->Selected = 0;
    EXPECT_EQ(Lines(ContourHpgl(board, l, o)).size(), 3u + 4u + 4u);

    ObjektList zoneOnly;
    Add(zoneOnly, InitZone(20, LayerO));
    EXPECT_FALSE(ContourMaterial(zoneOnly).Any);
}

TEST(Contour, Hp2xxReadsEveryCommand)
{
    if (!HaveHp2xx())
        GTEST_SKIP() << "hp2xx is not installed";
    TBoardSettings board;
    board.BoardHeight = 5000;
    ObjektList l;
    AddTrack(l, 20, LayerO, {{0, -5000}, {8000, -5000}, {8000, 0}, {0, 0}, {0, -5000}});
    AddArc(l, 4000, -2500, 1050, 950, 0, 0);
    TContourOptions o;
    o.ReferenceHoles = TReferenceHoles{true, true, true, true};
    const THp2xxReport r = ReadWithHp2xx(ContourHpgl(board, l, o));
    ASSERT_TRUE(r.Ran) << r.Log.toStdString();
    EXPECT_TRUE(r.Clean()) << r.Log.toStdString();
    EXPECT_GT(r.CommandsRead, 60);
    // hp2xx sees the drawn lines where they belong: the board edge, 80 x 50 mm.
    EXPECT_DOUBLE_EQ(r.MinX, 0);
    EXPECT_DOUBLE_EQ(r.MinY, 0);
    EXPECT_DOUBLE_EQ(r.MaxX, 3200);
    EXPECT_DOUBLE_EQ(r.MaxY, 2000);
}
