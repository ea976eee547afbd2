#include "check/connectivity.h"
#include "check/shape_test.h"
#include "check_boards.h"
#include "model/bounds.h"
#include "view/geometry.h"

#include <gtest/gtest.h>

#include <random>

namespace corvenna {
namespace {

// Objects of every kind the net search compares, placed so that most pairs
// are near calls: touching, a cell apart or just overlapping.
class TPairMaker {
public:
    explicit TPairMaker(unsigned seed) : rng_(seed) {}

    float Coord(float around, float spread)
    {
        // Off-grid points exercise the rounding of polygon vertices.
        return around + std::uniform_real_distribution<float>(-spread, spread)(rng_);
    }
    int Pick(int n) { return int(rng_() % unsigned(n)); }

    // One object near (x, y), its kind chosen at random.
    void Add(checktest::TBoard& b, float x, float y)
    {
        switch (Pick(6)) {
        case 0:
            b.Pad(x, y, float(10 + Pick(20)), float(30 + Pick(40)), LayerC1, Pick(2) == 0, 0,
                  uint8_t(1 + Pick(9)));
            break;
        case 1:
            b.Track({TPunkt{x, y}, TPunkt{Coord(x, 150), Coord(y, 150)}, TPunkt{Coord(x, 200), Coord(y, 200)}},
                    1 + Pick(40));
            break;
        case 2:
            b.Smd(x, y, float(20 + Pick(60)), float(20 + Pick(60)));
            break;
        case 3: {
            const int c = b.Circle(x, y, float(60 + Pick(80)), float(30 + Pick(25)));
            // An arc of a random span from a random start.
            b.Objects[size_t(c)]->Spokes = Pick(360);
            b.Objects[size_t(c)]->Width = Pick(360);
            break;
        }
        case 4:
            b.Zone({TPunkt{x, y}, TPunkt{Coord(x + 80, 30), Coord(y, 30)}, TPunkt{Coord(x + 60, 30), Coord(y - 90, 30)}},
                   1 + Pick(20));
            break;
        default:
            b.Track({TPunkt{x, y}, TPunkt{Coord(x, 100), Coord(y, 100)}}, 1 + Pick(40));
            break;
        }
    }

private:
    std::mt19937 rng_;
};

// Building only the parts of the regions inside a small window must give the
// same answer as intersecting the two whole regions, on many close pairs.
TEST(RegionPair, WindowedDecisionEqualsWholeRegions)
{
    TPairMaker make(41);
    int meet = 0, apart = 0, nearCalls = 0;
    for (int round = 0; round < 400; ++round) {
        checktest::TBoard b;
        make.Add(b, 1000, -1000);
        const TRect box = ObjectBounds(*b.Objects[0]);
        // A few partners near the first object's outline, where the geometry cannot decide.
        for (int k = 0; k < 8; ++k) {
            const bool side = make.Pick(2) == 0;
            const float x = side ? float(make.Pick(2) ? box.Left : box.Right) : make.Coord(float(box.Left + box.Right) / 2, 80);
            const float y = side ? make.Coord(float(box.Top + box.Bottom) / 2, 80) : float(make.Pick(2) ? box.Top : box.Bottom);
            make.Add(b, make.Coord(x, 40), make.Coord(y, 40));
        }
        const QRegion ra = ObjectRegion(*b.Objects[0]);
        const TShape sa = ShapeOf(*b.Objects[0]);
        for (size_t j = 1; j < b.Objects.size(); ++j) {
            const TObjekt& o = *b.Objects[j];
            const QRegion rb = ObjectRegion(o);
            const bool whole = ra.intersects(rb);
            ASSERT_EQ(RegionsMeet(ra, o), whole) << "round " << round << " object " << j;
            ASSERT_EQ(RegionsMeet(rb, *b.Objects[0]), whole) << "round " << round << " object " << j;
            ASSERT_EQ(ObjectRegionsMeet(*b.Objects[0], o), whole) << "round " << round << " object " << j;
            ASSERT_EQ(ObjectRegionsMeet(o, *b.Objects[0]), whole) << "round " << round << " object " << j;
            (whole ? meet : apart)++;
            if (ShapesOverlap(sa, ShapeOf(o)) == TOverlap::Unknown)
                ++nearCalls;
        }
    }
    // The cases must really be mixed and mostly near calls.
    EXPECT_GT(meet, 400);
    EXPECT_GT(apart, 400);
    EXPECT_GT(nearCalls, 300);
}

// The windowed region holds exactly the cells (its bands may be merged
// differently, so the cells are compared, not the rectangles) of the whole region inside the
// window, for windows cutting through the outline, inside it and beside it.
TEST(RegionPair, WindowedRegionIsTheWholeRegionCut)
{
    TPairMaker make(42);
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        checktest::TBoard b;
        make.Add(b, 500, -500);
        const TObjekt& o = *b.Objects[0];
        const QRegion whole = ObjectRegion(o);
        const QRect box = whole.boundingRect().adjusted(-30, -30, 30, 30);
        for (int k = 0; k < 10; ++k) {
            const int l = box.left() + int(rng() % unsigned(box.width()));
            const int t = box.top() + int(rng() % unsigned(box.height()));
            const QRect w(l, t, 1 + int(rng() % 60), 1 + int(rng() % 60));
            ASSERT_TRUE(ObjectRegionWithin(o, w).xored(whole.intersected(w)).isEmpty()) << "round " << round << " window " << l << ","
                                                                      << t << " " << w.width() << "x" << w.height();
        }
        ASSERT_TRUE(ObjectRegionWithin(o, box).xored(whole).isEmpty());
        ASSERT_TRUE(ObjectRegionWithin(o, QRect()).isEmpty());
    }
}

} // namespace
} // namespace corvenna
