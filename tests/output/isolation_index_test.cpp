// The R-tree in front of the loop and outline scans changes no outline.
#include "output/isolation_outlines.h"

#include "check/check_boards.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

TEST(IsolationIndex, OutlinesAreTheSameWithAndWithoutTheIndex)
{
    for (unsigned seed : {11u, 12u}) {
        checktest::TBoard b = checktest::RandomBoard(seed, 500, 10000);
        TOutlineOptions o;
        o.Layer = LayerC1;
        o.ChannelWidth = seed == 12 ? 20 : 0;
        const auto fast = ComputeOutlines(b.Objects, o, {}, IndexMode::RTree);
        const auto plain = ComputeOutlines(b.Objects, o, {}, IndexMode::PlainScan);
        EXPECT_GT(fast.Umrisse.size(), 50u);
        EXPECT_TRUE(fast.Umrisse == plain.Umrisse) << "seed " << seed;
    }
}

} // namespace
} // namespace corvenna
