/*
 * Tests the design rule check. RunDRC runs each switched-on rule of TDRCOptions over the board and
 * returns entries with a kind, a layer and a marked area, plus a cancelled flag. NoRules turns
 * every rule off so that each test enables only what it checks, which keeps entry counts and order
 * exact. Further tests cover the options in the settings file, the zoom target for an entry, and
 * WidenTo.
 */
#include "check/drc.h"

#include "check_boards.h"
#include "model/ini_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

using checktest::TBoard;

TDRCOptions NoRules()
{
    TDRCOptions o;
    // Every rule switch is cleared, so only the rules a test turns on can report.
    o.Kupfer = o.Bohrungen = o.BohrMin = o.BohrMax = o.TrackMin = o.RingMin = o.BestMin = false;
    o.SilkOnPad = o.HoleOnSMD = o.PadOhneLS = o.LSFremd = false;
    return o;
}

std::vector<TDRCFehler> Check(TBoard& b, const TDRCOptions& o, std::optional<TRect> window = std::nullopt)
{
    return RunDRC(b.Objects, b.Settings, o, window).Entries;
}

TDRCOptions CopperOnly(int32_t m = 30)
{
    TDRCOptions o = NoRules();
    o.Kupfer = true;
    // WKupfer is the copper clearance in 0.01 mm units; the default of 30 is 0.30 mm.
    o.WKupfer = m;
    return o;
}

TEST(DRC, ClearanceBetweenNets)
{
    TBoard b;
    const int t1 = b.Track({{100, -500}, {900, -500}}, 30);
    // The track edges lie at y -515 and -535, 20 apart, which is below the 30 rule.
    b.Track({{100, -550}, {900, -550}}, 30);
    auto e = Check(b, CopperOnly());
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].FehlerTyp, DRCClearance);
    EXPECT_EQ(e[0].FehlerLayer, LayerC1);
    EXPECT_FALSE(e[0].Variant);
    EXPECT_EQ(DRCEntryText(e[0], 0), QStringLiteral("Abstand"));
    // The overlap band of the grown tracks (y -530 .. -520) is widened to 60.
    EXPECT_EQ(e[0].Bereich.Bottom - e[0].Bereich.Top, 60);
    EXPECT_LE(e[0].Bereich.Top, -530);
    EXPECT_GE(e[0].Bereich.Bottom, -520);

    EXPECT_TRUE(Check(b, CopperOnly(20)).empty()) << "0.20 mm apart meets a 0.20 mm rule";

    b.Track({{500, -500}, {500, -550}}, 20);
    EXPECT_TRUE(Check(b, CopperOnly()).empty()) << "joined tracks are one net";
    // The run leaves no object selected and no RegionCache2 behind.
    EXPECT_FALSE(b.Objects[size_t(t1)]->Selected);
    EXPECT_FALSE(b.Objects[size_t(t1)]->RegionCache2.has_value());
}

TEST(DRC, ClearanceLayerOfAPlatedPartner)
{
    TBoard b;
    b.Track({{100, -500}, {900, -500}}, 30, LayerC2);
    b.Pad(500, -560, 10, 30, LayerC1, true);
    b.Track({{100, -610}, {900, -610}}, 30, LayerC1);
    b.Pad(500, -1000, 10, 30, LayerS1); // silkscreen pads take no part
    b.Track({{100, -1000}, {900, -1000}}, 30, LayerS1);
    // Two entries: the plated pad against the C2 track, reported on C2, and the same pad against
    // the C1 track, on C1. The silkscreen pair adds nothing.
    const auto e = Check(b, CopperOnly());
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].FehlerLayer, LayerC2) << "B is plated: the layer of A";
    EXPECT_EQ(e[1].FehlerLayer, LayerC1);
}

TEST(DRC, BareHoleTakesNoPartInClearanceOrMask)
{
    TBoard b;
    b.Track({{100, -500}, {900, -500}}, 30);
    b.Pad(500, -560, 30, 30);
    // Inner equals outer, so the pad is a bare hole with no ring; even with its mask off, it
    // yields neither a clearance entry nor a mask entry.
    b.Objects.back()->SolderMask = 0;
    TDRCOptions o = CopperOnly();
    o.PadOhneLS = true;
    EXPECT_TRUE(Check(b, o).empty());
    // A 10-unit ring makes it a copper pad, and both rules now report it.
    b.Objects.back()->Outer = 40;
    const auto e = Check(b, o);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].FehlerTyp, DRCClearance);
    EXPECT_EQ(e[1].FehlerTyp, DRCSolderMask);
    EXPECT_EQ(DRCEntryText(e[1], 0), QStringLiteral("Pad ohne Lötstopp"));
}

TEST(DRC, GroundPlaneClearance)
{
    struct Case {
        int32_t clearance;
        bool plane;
        bool keepOut;
        size_t entries;
    } cases[] = {{0, true, false, 0}, {10, true, false, 1}, {10, false, false, 0}, {10, true, true, 0},
                 {30, true, false, 0}};
    // Clearance 0 leaves the pad in the plane. 10 is below the 30 rule, which is reported only
    // with the plane on and outside a keep-out area. 30 meets the rule.
    for (const auto& c : cases) {
        TBoard b;
        b.Plane(LayerC1, c.plane);
        b.Pad(1000, -1000, 20, 50, LayerC1, false, c.clearance);
        if (c.keepOut)
            b.Zone({{700, -700}, {1300, -700}, {1300, -1300}, {700, -1300}}, 10, LayerC1, true);
        const auto e = Check(b, CopperOnly());
        ASSERT_EQ(e.size(), c.entries) << c.clearance << " " << c.plane << " " << c.keepOut;
        if (c.entries) {
            // Variant marks the entry as a clearance against the ground plane.
            EXPECT_TRUE(e[0].Variant);
            EXPECT_EQ(DRCEntryText(e[0], 0), QStringLiteral("Distance to ground plane"));
            EXPECT_EQ(e[0].FehlerLayer, LayerC1);
        }
    }
}

TEST(DRC, HolesAndRings)
{
    TBoard b;
    // Pad sizes are radii in 0.01 mm, so 12.5 is a 25 drill, and the ring is outer minus inner.
    // Pads 2 and 3 are 85 apart: less two 30 radii, that leaves 25.
    b.Pad(300, -300, 12.5f, 60);   // 0: drill 0.25 mm: too small
    b.Pad(1000, -300, 450, 470);   // 1: drill 9.00 mm: too large, ring 20 ok
    b.Pad(300, -1000, 30, 45);     // 2: ring 15: too small
    b.Pad(385, -1000, 30, 45);     // 3: 25 from pad 2's hole: too close
    b.Pad(1500, -1500, 30, 45, LayerS1); // silkscreen pads are no drill candidates
    TDRCOptions o = NoRules();
    o.Bohrungen = o.BohrMin = o.BohrMax = o.RingMin = true;
    const auto e = Check(b, o);
    // The silkscreen pad adds no entry, so the five are: holes too close, too small, too large,
    // and the rings of pads 2 and 3.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].FehlerTyp, DRCHolesTooClose);
    // From the left edge of pad 2's hole (300 - 30) to the right edge of pad 3's (385 + 30).
    EXPECT_EQ(e[0].Bereich, (TRect{270, -1030, 415, -970}));
    EXPECT_EQ(e[1].FehlerTyp, DRCHoleTooSmall);
    // The hole square (rounded to even) grown by round(37.5) div 2 = 19.
    EXPECT_EQ(e[1].Bereich, (TRect{288 - 19, -312 - 19, 312 + 19, -288 + 19}));
    EXPECT_EQ(e[2].FehlerTyp, DRCHoleTooLarge);
    EXPECT_EQ(e[3].FehlerTyp, DRCRingTooSmall);
    // Pad 2's outer square: 300 ± 45 by -1000 ± 45.
    EXPECT_EQ(e[3].Bereich, (TRect{255, -1045, 345, -955}));
    EXPECT_EQ(e[4].FehlerTyp, DRCRingTooSmall);
}

TEST(DRC, LineWidths)
{
    TBoard b;
    b.Track({{100, -100}, {500, -100}, {500, -400}}, 15);
    b.Circle(1000, -1000, 100, 90);
    b.Track({{100, -1500}, {900, -1500}}, 10, LayerS2);
    b.Track({{100, -1700}, {900, -1700}}, 30);
    TDRCOptions o = NoRules();
    o.TrackMin = o.BestMin = true;
    // The 30-wide copper track passes, so the three entries are the 15-wide track, the circle and
    // the 10-wide silkscreen line, in that order.
    const auto e = Check(b, o);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].FehlerTyp, DRCTrackTooThin);
    ASSERT_TRUE(e[0].Konturen.has_value());
    ASSERT_EQ(e[0].Konturen->size(), 2u);
    EXPECT_EQ((*e[0].Konturen)[0].size(), 17);
    EXPECT_EQ(e[1].FehlerTyp, DRCTrackTooThin);
    EXPECT_FALSE(e[1].Konturen.has_value());
    EXPECT_EQ(e[2].FehlerTyp, DRCSilkTooThin);
    EXPECT_EQ(e[2].FehlerLayer, LayerS2);
    // A 10 wide silkscreen line: its height is widened to 0.5 mm.
    EXPECT_EQ(e[2].Bereich.Bottom - e[2].Bereich.Top, 50);
}

TEST(DRC, SilkOnPadsHolesInSmdAndMask)
{
    TBoard b;
    b.Smd(500, -500, 200, 100, LayerC1);
    b.Track({{300, -500}, {700, -500}}, 10, LayerS1); // over the SMD pad
    b.Track({{300, -520}, {700, -520}}, 10, LayerS2); // other side: fine
    b.Pad(1200, -500, 20, 50, LayerC2, true);
    b.Track({{1000, -500}, {1400, -500}}, 10, LayerS2); // plated pads count on both sides
    b.Pad(580, -500, 10, 10, LayerC2);                   // a hole in the SMD pad
    b.Track({{100, -1500}, {900, -1500}}, 30, LayerC1);
    b.Objects.back()->SolderMask = 1;
    b.Smd(1500, -1500, 100, 100, LayerC2);
    b.Objects.back()->SolderMask = 0;
    TDRCOptions o = NoRules();
    o.SilkOnPad = o.HoleOnSMD = o.PadOhneLS = o.LSFremd = true;
    const auto e = Check(b, o);
    // In order: silk on the SMD pad (S1), silk on the plated pad (S2), the bare hole inside the
    // SMD pad, the C1 track with mask on, and the C2 SMD pad with mask off.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].FehlerTyp, DRCSilkOnPad);
    EXPECT_EQ(e[0].FehlerLayer, LayerS1);
    EXPECT_EQ(e[1].FehlerTyp, DRCSilkOnPad);
    EXPECT_EQ(e[1].FehlerLayer, LayerS2);
    EXPECT_EQ(e[2].FehlerTyp, DRCHoleInSmd);
    EXPECT_EQ(e[3].FehlerTyp, DRCSolderMask);
    EXPECT_TRUE(e[3].Variant);
    EXPECT_TRUE(e[3].Konturen.has_value());
    EXPECT_EQ(DRCEntryText(e[3], 1), QStringLiteral("Non-pad with soldermask"));
    EXPECT_EQ(e[4].FehlerTyp, DRCSolderMask);
    EXPECT_FALSE(e[4].Variant);
}

TEST(DRC, WindowLimitsTheReport)
{
    TBoard b;
    b.Track({{100, -500}, {400, -500}}, 30);
    b.Track({{100, -550}, {400, -550}}, 30);
    b.Track({{1500, -500}, {1900, -500}}, 30);
    b.Track({{1500, -550}, {1900, -550}}, 30);
    // Each pair of tracks 50 apart gives one clearance entry.
    EXPECT_EQ(Check(b, CopperOnly()).size(), 2u);
    // The window covers only the right pair, at x 1500 to 1900.
    const auto e = Check(b, CopperOnly(), TRect{1000, -1000, 2000, 0});
    ASSERT_EQ(e.size(), 1u);
    EXPECT_GT(e[0].Bereich.Left, 1000);
    // Objects off the board are outside a complete check.
    TBoard off;
    off.Track({{-900, -500}, {-100, -500}}, 30);
    off.Track({{-900, -550}, {-100, -550}}, 30);
    EXPECT_TRUE(Check(off, CopperOnly()).empty());
}

TEST(DRC, CancelKeepsWhatWasFound)
{
    TBoard b;
    b.Pad(300, -300, 12.5f, 60);
    b.Track({{100, -500}, {900, -500}}, 30);
    b.Track({{100, -550}, {900, -550}}, 30);
    TDRCOptions o = NoRules();
    o.BohrMin = o.Kupfer = true;
    o.WKupfer = 30;
    std::vector<TDRCRule> seen;
    // The callback sees each rule in turn and returns whether to go on. Refusing Clearance cancels
    // the run after the hole rule has already reported.
    const auto r = RunDRC(b.Objects, b.Settings, o, std::nullopt, [&](TDRCRule rule, int) {
        seen.push_back(rule);
        return rule != TDRCRule::Clearance;
    });
    EXPECT_TRUE(r.Cancelled);
    ASSERT_EQ(r.Entries.size(), 1u);
    EXPECT_EQ(r.Entries[0].FehlerTyp, DRCHoleTooSmall);
    EXPECT_EQ(seen.back(), TDRCRule::Clearance);
    // A cancelled run still clears the RegionCache2 of every object.
    for (const auto& obj : b.Objects)
        EXPECT_FALSE(obj->RegionCache2.has_value());
}

TEST(DRC, SettingsKeysAndDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CORVENNA50.INI"));
    {
        TIniFile s(path);
        s.setValue(QStringLiteral("DRC/WKupfer"), 25);
        s.setValue(QStringLiteral("DRC/LSFremd"), 0);
        // Measures no rule box takes read as the defaults.
        s.setValue(QStringLiteral("DRC/WBohrMin"), -30);
        s.setValue(QStringLiteral("DRC/WRingMin"), 2000000000);
        s.setValue(QStringLiteral("DRC/WTrackMin"), QStringLiteral("nan"));
    }
    TIniFile s(path);
    TDRCOptions o = ReadDRCOptions(s);
    // Written keys win; keys never written come back as the defaults checked below.
    EXPECT_EQ(o.WKupfer, 25);
    EXPECT_FALSE(o.LSFremd);
    EXPECT_TRUE(o.Kupfer);
    EXPECT_EQ(o.WBohrungen, 50);
    EXPECT_EQ(o.WBohrMax, 800);
    EXPECT_EQ(o.WBestMin, 15);
    const TDRCOptions defaults;
    EXPECT_EQ(o.WBohrMin, defaults.WBohrMin);
    EXPECT_EQ(o.WRingMin, defaults.WRingMin);
    EXPECT_EQ(o.WTrackMin, defaults.WTrackMin);
    o.WTrackMin = 12;
    o.HoleOnSMD = false;
    WriteDRCOptions(s, o);
    s.sync();
    TIniFile again(path);
    // A switched-off rule is stored as the text 0.
    EXPECT_EQ(again.value(QStringLiteral("DRC/HoleOnSMD")).toString(), QStringLiteral("0"));
    const TDRCOptions back = ReadDRCOptions(again);
    EXPECT_EQ(back.WTrackMin, 12);
    EXPECT_FALSE(back.HoleOnSMD);
    EXPECT_EQ(DRCPanelDefaults().WBohrMax, 800);
    EXPECT_FALSE(DRCPanelDefaults().PadOhneLS);
}

TEST(DRC, ZoomToAnEntry)
{
    TBoardSettings board;
    board.BoardWidth = 10000;
    board.BoardHeight = 8000;
    TDRCFehler e;
    e.Bereich = TRect{1000, -3000, 1100, -2950};
    const auto z = DRCZoomTarget(e, board, 520, 420);
    ASSERT_TRUE(z.has_value());
    // Area 800 .. 1300 by -3100 .. -2850: 500 x 250.
    EXPECT_DOUBLE_EQ(z->Zoom, std::min(500.0 / 500, 400.0 / 250));
    // 1050 is the middle of 1000 .. 1100, and y is negated: 2975 is the middle of -3000 .. -2950.
    // Both are offset by 10.
    EXPECT_EQ(z->CenterX, 1050 - 10);
    EXPECT_EQ(z->CenterY, 2975 - 10);
    // Mirrored, x is taken from the right edge: 10000 - 1050.
    EXPECT_EQ(DRCZoomTarget(e, board, 520, 420, true)->CenterX, 10000 - 1050 - 10);
    e.Bereich = TRect{-500, -100, -400, -50}; // off the board
    // An entry wholly off the board gives no target.
    EXPECT_FALSE(DRCZoomTarget(e, board, 520, 420).has_value());
}

TEST(DRC, WidenTo)
{
    // The 10-wide rect is 40 short of 50, so 20 goes to each side; the height of 100 is left
    // alone.
    EXPECT_EQ(WidenTo(TRect{0, 0, 10, 100}, 50), (TRect{-20, 0, 30, 100}));
    // An odd shortfall of 39 puts 19 on the left and 20 on the right, and the height of 49 is not
    // widened.
    EXPECT_EQ(WidenTo(TRect{0, 0, 11, 49}, 50), (TRect{-19, 0, 30, 49}));
}

} // namespace
} // namespace corvenna
