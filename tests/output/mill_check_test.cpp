// The millability check: where the isolation cutter can not pass between
// two nets, and that it agrees with the isolation paths themselves.

#include "output/test_helpers.h"

#include "output/gcode_paths.h"
#include "output/mill_check.h"

#include <gtest/gtest.h>

namespace corvenna {
namespace {

using test::AddPad;
using test::AddTrack;

// Two 0.30 mm tracks on layer, their facing edges gap (internal units) apart.
TPlatine TwoTracks(int32_t gap, uint8_t layer = LayerC1)
{
    TPlatine b;
    b.BoardWidth = 3000;
    b.BoardHeight = 2000;
    AddTrack(b.Objects, 30, layer, {{1000, -1000}, {2000, -1000}});
    AddTrack(b.Objects, 30, layer, {{1000, -1000 - 30 - float(gap)}, {2000, -1000 - 30 - float(gap)}});
    return b;
}

TEST(MillCheck, TwoNetsFifteenHundredthsApart)
{
    TPlatine b = TwoTracks(15);
    const TMillCheckResult wide = MillCheck(b.Objects, b, 0.2);
    ASSERT_EQ(wide.Entries.size(), 1u);
    const TDRCFehler& e = wide.Entries[0];
    EXPECT_EQ(e.FehlerTyp, DRCMillTooClose);
    EXPECT_EQ(e.FehlerLayer, LayerC1);
    EXPECT_EQ(DRCEntryText(e, 1), QStringLiteral("No room for the cutter"));
    // The strip the cutter can not enter: between the tracks, along their whole length.
    EXPECT_LE(e.Bereich.Top, -1030);
    EXPECT_GE(e.Bereich.Bottom, -1015);
    EXPECT_LT(e.Bereich.Left, 1000);
    EXPECT_GT(e.Bereich.Right, 2000);
    ASSERT_TRUE(e.Konturen);
    EXPECT_TRUE(e.Konturen->front().containsPoint(QPoint(1500, -1022), Qt::OddEvenFill));
    EXPECT_TRUE(MillCheck(b.Objects, b, 0.1).Entries.empty());
}

TEST(MillCheck, OneNetOrOtherLayersOrOutsideTheWindowGiveNothing)
{
    TPlatine joined = TwoTracks(15);
    AddTrack(joined.Objects, 30, LayerC1, {{2000, -1000}, {2000, -1045}});
    EXPECT_TRUE(MillCheck(joined.Objects, joined, 0.2).Entries.empty());

    TPlatine sides = TwoTracks(15);
    sides.Objects[1]->Layer = LayerC2;
    EXPECT_TRUE(MillCheck(sides.Objects, sides, 0.2).Entries.empty());

    TPlatine bottom = TwoTracks(15, LayerC2);
    const auto onC2 = MillCheck(bottom.Objects, bottom, 0.2).Entries;
    ASSERT_EQ(onC2.size(), 1u);
    EXPECT_EQ(onC2[0].FehlerLayer, LayerC2);
    EXPECT_TRUE(MillCheck(bottom.Objects, bottom, 0.2, TRect{0, -500, 500, 0}).Entries.empty());

    // A through-plated pad is on every copper layer: close to a track on C2 it counts there.
    TPlatine via;
    AddPad(via.Objects, 1000, -1000, 20, 40).Plated = 1;
    AddTrack(via.Objects, 20, LayerC2, {{1050, -900}, {1050, -1100}});
    const auto viaEntries = MillCheck(via.Objects, via, 0.2).Entries;
    ASSERT_EQ(viaEntries.size(), 1u);
    EXPECT_EQ(viaEntries[0].FehlerLayer, LayerC2);
    // Marks are as they were.
    for (const auto& o : via.Objects)
        EXPECT_EQ(o->Selected, 0);
}

// Where the check finds no entry the isolation paths part the two nets (a
// loop round each); where it finds one they run into a single loop.
TEST(MillCheck, AgreesWithTheIsolationPaths)
{
    const double tool = 0.2;
    const int32_t needed = Round(MillGapNeeded(tool) * 100);
    for (int32_t gap : {needed - 3, needed - 1, needed + 1, needed + 3}) {
        TPlatine b = TwoTracks(gap);
        const bool entry = !MillCheck(b.Objects, b, tool).Entries.empty();
        TGcodeSettings s;
        s.Isolation.ToolDiameter = tool;
        const TToolpath path = IsolationToolpath(b.Objects, b, LayerC1, s).Path;
        int loops = 0;
        for (const TMove& m : path.Sections.front().Moves)
            loops += m.Kind == TMoveKind::Feed && m.Z < 0 && m.Feed == s.Isolation.PlungeFeed;
        EXPECT_EQ(entry, gap < needed) << "gap " << gap;
        EXPECT_EQ(loops, entry ? 1 : 2) << "gap " << gap;
    }
}

} // namespace
} // namespace corvenna
