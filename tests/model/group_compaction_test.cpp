// Group-id compaction agrees with the literal rule on random lists, including
// sparse and huge ids that the literal rule would take ages to scan.

#include "model/groups.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace corvenna {
namespace {

// The rule as written: scan j = 1..m and shift every id above the start of a
// gap when the next used id is met.
void CompactLiterally(ObjektList& list)
{
    const int32_t m = NextGroupId(list);
    auto used = [&](int32_t j) {
        for (auto& o : list)
            for (int32_t id : o->Groups)
                if (id == j)
                    return true;
        return false;
    };
    int32_t g = 0, a = 0;
    for (int32_t j = 1; j <= m; ++j) {
        if (!used(j)) {
            if (g == 0)
                a = j;
            ++g;
        } else if (g > 0) {
            for (auto& o : list)
                for (auto& id : o->Groups)
                    if (id > a)
                        id -= g;
            g = 0;
        }
    }
}

TEST(GroupCompaction, MatchesTheLiteralRuleOnRandomLists)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        ObjektList a, b;
        const int objects = int(rng() % 8);
        const int32_t range = 1 + int32_t(rng() % 30);
        for (int i = 0; i < objects; ++i) {
            std::vector<int32_t> ids;
            const int depth = int(rng() % 4);
            for (int d = 0; d < depth; ++d)
                ids.push_back(1 + int32_t(rng() % uint32_t(range)));
            for (ObjektList* l : {&a, &b}) {
                l->push_back(InitTrack(10, LayerC1));
                l->back()->Groups = ids;
            }
        }
        CompactGroupIds(a);
        CompactLiterally(b);
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_EQ(a[i]->Groups, b[i]->Groups) << "round " << round << " object " << i;
    }
}

TEST(GroupCompaction, HugeSparseIdsCloseTheLeadingGapOnly)
{
    ObjektList l;
    for (int32_t i = 0; i < 20000; ++i) {
        l.push_back(InitTrack(10, LayerC1));
        l.back()->Groups = {100000000 - 2 * i};
    }
    CompactGroupIds(l);
    std::set<int32_t> ids;
    for (auto& o : l)
        ids.insert(o->Groups[0]);
    // The first used id ends a gap of almost 10^8 ids; the gaps between the
    // shifted ids lie behind the scan and stay.
    EXPECT_EQ(ids.size(), 20000u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 39999);
}

} // namespace
} // namespace corvenna
