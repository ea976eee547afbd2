// The R-tree in front of the pairwise scans must not change a single result.
#include "check/connectivity.h"
#include "check/drc.h"
#include "check/spatial_index.h"

#include "check_boards.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

using checktest::TBoard;

// Fixture that puts the shared default index mode back to RTree after each test, because
// NetsAreTheSame ends with the default set to PlainScan and later tests would inherit it.
class IndexModes : public ::testing::Test {
protected:
    void TearDown() override { SetDefaultIndexMode(IndexMode::RTree); }
};

TEST_F(IndexModes, RectIndexAnswersLikeTheScan)
{
    // A fixed seed keeps the 2000 rectangles and 500 queries the same on every run. Sides range
    // from 0 to 80, so some rectangles are lines or single points.
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> c(-500, 500), s(0, 80);
    std::vector<TRect> rects;
    for (int i = 0; i < 2000; ++i) {
        const int x = c(rng), y = c(rng);
        rects.push_back(TRect{x, y, x + s(rng), y + s(rng)});
    }
    // Both structures are built from the same rectangles, and each query result is compared whole
    // with ==, so the two modes must return equal results.
    TRectIndex tree(IndexMode::RTree), scan(IndexMode::PlainScan);
    tree.Build(rects);
    scan.Build(rects);
    for (int q = 0; q < 500; ++q) {
        const int x = c(rng), y = c(rng);
        const TRect r{x, y, x + s(rng), y + s(rng)};
        ASSERT_EQ(tree.Query(r), scan.Query(r));
    }
    // Touching edges count in both.
    EXPECT_EQ(tree.Query(TRect{rects[0].Right, rects[0].Bottom, rects[0].Right, rects[0].Bottom}),
              scan.Query(TRect{rects[0].Right, rects[0].Bottom, rects[0].Right, rects[0].Bottom}));
}

TEST_F(IndexModes, NetsAreTheSame)
{
    // Plane gets seed == 2 as its second argument, so the two seeds cover both settings of the C2
    // plane.
    for (unsigned seed : {1u, 2u}) {
        TBoard b = checktest::RandomBoard(seed, 600, 10000);
        b.Plane(LayerC2, seed == 2);
        // Every 37th object is used as a start, which samples nets across the board instead of
        // searching from every object.
        for (int start = 0; start < int(b.Objects.size()); start += 37) {
            // NetOf takes no mode argument, so the mode is switched through the default before
            // each of the two calls.
            SetDefaultIndexMode(IndexMode::RTree);
            const auto fast = NetOf(b.Objects, b.Settings, start);
            SetDefaultIndexMode(IndexMode::PlainScan);
            const auto plain = NetOf(b.Objects, b.Settings, start);
            ASSERT_EQ(fast, plain) << "seed " << seed << " start " << start;
        }
    }
}

// Entries must match position by position, so both modes must also report violations in the same
// order. Konturen contents are compared only after both sides agree on whether it is present.
bool SameEntries(const std::vector<TDRCFehler>& a, const std::vector<TDRCFehler>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Bereich != b[i].Bereich || a[i].FehlerTyp != b[i].FehlerTyp ||
            a[i].FehlerLayer != b[i].FehlerLayer || a[i].Variant != b[i].Variant ||
            a[i].Konturen.has_value() != b[i].Konturen.has_value())
            return false;
        if (a[i].Konturen && *a[i].Konturen != *b[i].Konturen)
            return false;
    }
    return true;
}

TEST_F(IndexModes, DesignRuleCheckIsTheSame)
{
    TDRCOptions o;
    o.WKupfer = 40;
    o.WBohrungen = 200;
    for (unsigned seed : {4u, 5u}) {
        TBoard b = checktest::RandomBoard(seed, 800, 12000);
        b.Plane(LayerC1, seed == 5);
        const auto fast = RunDRC(b.Objects, b.Settings, o, std::nullopt, {}, IndexMode::RTree);
        const auto plain = RunDRC(b.Objects, b.Settings, o, std::nullopt, {}, IndexMode::PlainScan);
        // Requiring more than 50 entries keeps the comparison from passing on two empty lists.
        EXPECT_GT(fast.Entries.size(), 50u);
        EXPECT_TRUE(SameEntries(fast.Entries, plain.Entries)) << "seed " << seed;
        // The same comparison restricted to a window checks that the optional window argument is
        // handled alike in both modes.
        const TRect window{2000, -8000, 7000, -3000};
        EXPECT_TRUE(SameEntries(RunDRC(b.Objects, b.Settings, o, window, {}, IndexMode::RTree).Entries,
                                RunDRC(b.Objects, b.Settings, o, window, {}, IndexMode::PlainScan).Entries));
    }
}

} // namespace
} // namespace corvenna
