/*
 * Checks the quick shape test against exact QRegion geometry. ShapesOverlap answers Yes, No or
 * Unknown. Every Yes or No must match whether the two regions intersect, and more than three
 * quarters of the candidate pairs must get such an answer. Anchors and SurelyOutside must agree
 * with region containment, and the last test shows which near cases are left as Unknown.
 */
#include "check/shape_test.h"

#include "check/spatial_index.h"
#include "check_boards.h"
#include "model/bounds.h"
#include "view/geometry.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

// Every certain answer must agree with the regions themselves, on every pair
// of objects whose rectangles meet, as drawn and grown like the clearance rule grows them.
TEST(ShapeTest, CertainAnswersAgreeWithTheRegions)
{
    // Each object is grown before its region, shape and bounds are taken and shrunk right after,
    // so all three describe the same grown outline.
    for (int32_t grow : {0, 30}) {
        checktest::TBoard b = checktest::RandomBoard(21, 700, 9000);
        // Add small objects of every shape near each other, as footprints have them.
        for (int i = 0; i < 60; ++i) {
            const float x = 300 + 140 * float(i % 10), y = -300 - 150 * float(i / 10);
            b.Pad(x, y, 15, 35 + float(i % 3) * 5, LayerC1, i % 4 == 0, 0, uint8_t(1 + i % 9));
            b.Track({{x + 20, y}, {x + 90, y - float(i % 5) * 20}}, 15 + (i % 4) * 5);
            b.Smd(x + 60, y - 60, 50, 30);
        }
        std::vector<QRegion> regions;
        std::vector<TShape> shapes;
        std::vector<TRect> rects;
        for (auto& o : b.Objects) {
            GrowObjekt(*o, grow);
            regions.push_back(ObjectRegion(*o));
            shapes.push_back(ShapeOf(*o));
            rects.push_back(ObjectBounds(*o));
            ShrinkObjekt(*o, grow);
        }
        TRectIndex index;
        index.Build(rects);
        int decided = 0, pairs = 0;
        // The index yields only pairs whose rectangles meet. Skipping j <= i drops self-pairs and
        // mirrored pairs, so each pair is counted once.
        for (size_t i = 0; i < rects.size(); ++i)
            for (int j : index.Query(rects[i])) {
                if (j <= int(i))
                    continue;
                ++pairs;
                const bool meet = regions[i].intersects(regions[size_t(j)]);
                const TOverlap t = ShapesOverlap(shapes[i], shapes[size_t(j)]);
                if (t == TOverlap::Unknown)
                    continue;
                ++decided;
                ASSERT_EQ(t == TOverlap::Yes, meet) << "objects " << i << " and " << j << " grown by " << grow;
            }
        // For example, 400 pairs need more than 300 decided answers.
        EXPECT_GT(decided, pairs * 3 / 4) << "grown by " << grow;
    }
}

TEST(ShapeTest, SurelyOutsideAndAnchorsAgreeWithTheRegions)
{
    checktest::TBoard b = checktest::RandomBoard(22, 300, 6000);
    std::mt19937 rng(5);
    for (const auto& o : b.Objects) {
        const QRegion r = ObjectRegion(*o);
        const TShape s = ShapeOf(*o);
        for (const auto& an : s.Anchors)
            if (an.Depth >= 2.0) {
                ASSERT_TRUE(r.contains(QPoint(Round(an.P.X), Round(an.P.Y))));
            }
        // Points are drawn from the region's box widened by 20 on each side. SurelyOutside may
        // answer false for an outside point, but a true answer must never land on a region cell.
        const QRect box = r.boundingRect().adjusted(-20, -20, 20, 20);
        for (int k = 0; k < 50; ++k) {
            const QPoint p(box.left() + int(rng() % unsigned(box.width())), box.top() + int(rng() % unsigned(box.height())));
            if (SurelyOutside(s, TShapePoint{double(p.x()), double(p.y())})) {
                ASSERT_FALSE(r.contains(p)) << p.x() << "," << p.y();
            }
        }
    }
}

TEST(ShapeTest, NearCallsAreLeftToTheRegions)
{
    ObjektList l;
    l.push_back(InitSmdPad({100, -100}, 100, LayerC1, 100));
    l.push_back(InitSmdPad({200, -100}, 100, LayerC1, 100)); // touching along an edge
    l.push_back(InitSmdPad({350, -100}, 100, LayerC1, 100)); // 50 apart
    l.push_back(InitSmdPad({180, -100}, 100, LayerC1, 100)); // 20 deep
    // Only the clear cases are decided: touching along an edge is Unknown, 50 apart is No and 20
    // deep is Yes.
    EXPECT_EQ(ShapesOverlap(ShapeOf(*l[0]), ShapeOf(*l[1])), TOverlap::Unknown);
    EXPECT_EQ(ShapesOverlap(ShapeOf(*l[0]), ShapeOf(*l[2])), TOverlap::No);
    EXPECT_EQ(ShapesOverlap(ShapeOf(*l[0]), ShapeOf(*l[3])), TOverlap::Yes);
    auto filled = InitCircle({100, -100}, 50, 40, LayerC1, ShapeRound);
    filled->Filled = 1;
    // Against pad 2, which pad 0 is decided against as No, the filled circle is left undecided.
    EXPECT_EQ(ShapesOverlap(ShapeOf(*filled), ShapeOf(*l[2])), TOverlap::Unknown);
}

} // namespace
} // namespace corvenna
