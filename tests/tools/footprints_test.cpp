// The starter library's generator: the table's checks and the pin order of
// the footprints (the design rule test cannot see a wrong pin order).

#include "footprint_shapes.h"
#include "footprint_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace corvenna::footprints {
namespace {

TFootprintRow Row(const std::string& line)
{
    auto rows = ParseFootprintTable(line + "\n");
    EXPECT_EQ(rows.size(), 1u);
    return rows.at(0);
}

// Pad centres in pin order, in mm.
std::vector<std::pair<double, double>> Pins(const ObjektList& list)
{
    std::vector<std::pair<double, double>> v;
    for (const auto& o : list)
        if (o->IsPadLike()) {
            const TPunkt c = PadCentre(*o);
            v.emplace_back(std::round(c.X) / 100, std::round(c.Y) / 100);
        }
    return v;
}

TEST(FootprintsTest, MalformedRowsNameTheirLine)
{
    const char* bad[] = {
        "A | B | dil | pins=8",                                  // columns missing
        "A | B | dil | pins=eight | x | y",                      // not a number
        "A | B | dil | pins=8 pins=8 | x | y",                   // key twice
        "A | B | dil | pins | x | y",                            // no value
        "A/.. | B | dil | pins=8 | x | y",                       // a path in the folder
        "A | B | dil | pins=8 | 012345678901234567890123456789012345678901234567890 | y", // 51 characters
        "A | B | dil | pins=8 | x | y\nA | B | sil | pins=2 | x | y", // twice: the second line
    };
    for (const char* text : bad) {
        const std::string line = std::string(text).find('\n') == std::string::npos ? "line 3:" : "line 4:";
        try {
            ParseFootprintTable(std::string("# comment\n\n") + text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(line), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(BuildFootprint(Row("A | B | nosuch | pins=2 | x | y")), std::runtime_error);
    EXPECT_THROW(BuildFootprint(Row("A | B | dil | pins=8 pitch=2.54 | x | y")), std::runtime_error);
    EXPECT_THROW(BuildFootprint(Row("A | B | dil | pins=7 pitch=2.54 rows=7.62 pad=1.6 drill=0.8 body=6 | x | y")),
                 std::runtime_error);
}

TEST(FootprintsTest, PinsRunCounterClockwiseFromPinOne)
{
    struct {
        const char* Line;
        std::vector<std::pair<double, double>> First; // the first pins
        size_t Count;
        std::pair<double, double> Last;
    } const cases[] = {
        // DIL: lower row left to right, then the upper row back.
        {"D | D | dil | pins=8 pitch=2.54 rows=7.62 pad=1.6 drill=0.8 body=6.35 | x | y",
         {{0, 0}, {2.54, 0}, {5.08, 0}, {7.62, 0}, {7.62, 7.62}}, 8, {0, 7.62}},
        // Headers: odd pins below, even pins above.
        {"H | H | header | pins=6 pitch=2.54 pad=1.7 drill=1.0 | x | y", {{0, 0}, {0, 2.54}, {2.54, 0}}, 6,
         {5.08, 2.54}},
        // SO: the same turn from the lower left.
        {"S | S | so | pins=8 pitch=1.27 span=5.4 padw=0.6 padl=1.55 body=3.9 length=4.9 | x | y",
         {{-1.905, -2.7}, {-0.635, -2.7}}, 8, {-1.905, 2.7}},
        // QFP: pin 1 at the top of the left row, then down and round.
        {"Q | Q | qfp | pins=44 pitch=0.8 span=11.4 padw=0.5 padl=1.5 body=10 | x | y",
         {{-5.7, 4}, {-5.7, 3.2}}, 44, {-4, 5.7}},
        // SOT-23-5: the upper row counted from the right.
        {"T | T | sot | pins=5 upper=2 pitch=0.95 span=2.6 padw=0.55 padl=1.1 body=1.6 length=2.9 | x | y",
         {{-0.95, -1.3}, {0, -1.3}, {0.95, -1.3}, {0.95, 1.3}}, 5, {-0.95, 1.3}},
    };
    for (const auto& c : cases) {
        const auto pins = Pins(BuildFootprint(Row(c.Line)));
        ASSERT_EQ(pins.size(), c.Count) << c.Line;
        for (size_t i = 0; i < c.First.size(); ++i) {
            EXPECT_NEAR(pins[i].first, c.First[i].first, 0.006) << c.Line << " pin " << i + 1;
            EXPECT_NEAR(pins[i].second, c.First[i].second, 0.006) << c.Line << " pin " << i + 1;
        }
        EXPECT_NEAR(pins.back().first, c.Last.first, 0.006) << c.Line;
        EXPECT_NEAR(pins.back().second, c.Last.second, 0.006) << c.Line;
    }
}

TEST(FootprintsTest, ThroughHolePinOneIsSquareAndPrintKeepsOffThePads)
{
    // A 6.3 mm body between pads 7.62 mm apart would touch them.
    const ObjektList l =
        BuildFootprint(Row("R | R | axial | pitch=7.62 pad=1.6 drill=0.8 body=2.5 length=6.3 | x | y"));
    ASSERT_EQ(Pins(l).size(), 2u);
    EXPECT_EQ(l[0]->Shape, ShapeSquare);
    EXPECT_EQ(l[1]->Shape, ShapeRound);
    int body = 0;
    for (const auto& o : l) {
        if (o->Kind != KindTrack)
            continue;
        EXPECT_EQ(o->Layer, LayerS1);
        body += std::abs(o->Points[0].Y) == 125.0f;
        // Every print point 0.2 mm and half the line width beyond the pads' squares.
        for (TPunkt p : o->Points)
            for (float cx : {0.0f, 762.0f})
                EXPECT_GE(std::max(std::abs(p.X - cx), std::abs(p.Y)), 80 + 20 + 10 - 0.5f) << p.X << "," << p.Y;
    }
    EXPECT_GE(body, 2) << "the body's long sides";
}

} // namespace
} // namespace corvenna::footprints
