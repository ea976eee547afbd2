// Drilling and cut-out G-code, read back and walked through as a machine
// would: every hole once, at its place, with its tool; the board inside the
// cut, in depth steps, with the tabs asked for.

#include "gcode_sim.h"
#include "output/test_helpers.h"

#include "output/gcode_paths.h"
#include "output/gcode_writer.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace corvenna {
namespace {

using test::AddPad;
using test::AddTrack;

struct TVisit {
    double X, Y, Bottom;
    int Tool;
};

// Each stay of the tool at one XY that goes below the surface.
std::vector<TVisit> Visits(const test::TSimProgram& p)
{
    std::vector<TVisit> out;
    bool open = false;
    for (const auto& m : p.Moves) {
        const bool still = m.A[0] == m.B[0] && m.A[1] == m.B[1];
        if (!still || m.G >= 2) {
            open = false;
            continue;
        }
        if (m.B[2] >= 0)
            continue;
        if (!open || out.back().X != m.B[0] || out.back().Y != m.B[1]) {
            out.push_back(TVisit{m.B[0], m.B[1], m.B[2], m.Tool});
            open = true;
        }
        out.back().Bottom = std::min(out.back().Bottom, m.B[2]);
    }
    return out;
}

class GcodeDrilling : public ::testing::TestWithParam<TGcodeDialect> {};

TEST_P(GcodeDrilling, EveryHoleOnceAtItsPlaceWithItsTool)
{
    TPlatine b;
    b.BoardWidth = 4000;
    b.BoardHeight = 3000;
    ObjektList& l = b.Objects;
    AddPad(l, 1000.5f, -1000.4f, 40);         // 0.80 mm
    AddPad(l, 3000, -500, 50);                // 1.00 mm
    AddPad(l, 1200, -2500, 40);               // 0.80 mm
    AddPad(l, 500, -300, 40).Plated = 1;      // 0.80 mm, a via
    AddPad(l, 2500, -1500, 160, 250);         // 3.20 mm: wider than the end mill
    AddPad(l, 3500, -2500, 30, 30);           // 0.60 mm bare hole
    AddPad(l, 200, -200, 40, 80, LayerS1);    // not on copper: never drilled
    l.push_back(InitSmdPad(TPunkt{2000, -2000}, 100, LayerC1, 60)); // never drilled
    TGcodeSettings s;
    s.Machine.Dialect = GetParam();
    s.Drilling.EndMillDiameter = 1.0;
    s.Drilling.Peck = 0.5;
    const TToolpath path = DrillToolpath(l, b, s);
    const auto text = WriteGcode(path, s.Machine, "d.nc").front().Text;
    const test::TSimProgram p = test::ReadProgram(text);
    ASSERT_TRUE(p.Problems.empty()) << p.Problems.front();

    // tool sections: 0.6, 0.8, 1.0 drills, then the 1.0 end mill
    EXPECT_EQ(p.Diameters, (std::map<int, double>{{1, 0.6}, {2, 0.8}, {3, 1.0}, {4, 1.0}}));
    std::multiset<std::tuple<double, double, int>> got, want{
        {10.005, 19.996, 2}, {30, 25, 3}, {12, 5, 2}, {5, 27, 2}, {35, 5, 1}, {25, 15, 4}};
    for (const TVisit& v : Visits(p)) {
        got.emplace(std::round(v.X * 1000) / 1000, std::round(v.Y * 1000) / 1000, v.Tool);
        if (v.Tool != 4) {
            EXPECT_NEAR(v.Bottom, -1.8, 1e-9);
        }
    }
    // The milled hole is not one plunge: its visit is the end mill's way down the middle.
    EXPECT_EQ(got.count({25, 15, 4}), 0u);
    want.erase(want.find({25, 15, 4}));
    EXPECT_EQ(got, want);

    // The end mill's edge sweeps exactly the 3.2 mm hole down to the full depth.
    double far = 0, deepest = 0;
    for (const auto& m : p.Moves)
        if (m.Tool == 4)
            for (const auto& q : test::MovePoints(m, 0.01))
                if (q[2] < 0) {
                    far = std::max(far, std::hypot(q[0] - 25, q[1] - 15));
                    deepest = std::min(deepest, q[2]);
                }
    EXPECT_NEAR(far + 0.5, 1.6, 1e-3);
    EXPECT_NEAR(deepest, -1.8, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Dialects, GcodeDrilling, ::testing::Values(TGcodeDialect::Grbl, TGcodeDialect::LinuxCnc));

TEST(GcodeDrilling, DialectsDrillTheirOwnWay)
{
    TPlatine b;
    AddPad(b.Objects, 100, -100, 40);
    AddPad(b.Objects, 300, -100, 40);
    TGcodeSettings s;
    s.Drilling.Peck = 0.6;
    const std::string grbl = WriteGcode(DrillToolpath(b.Objects, b, s), s.Machine, "d.nc").front().Text;
    EXPECT_EQ(grbl.find("G8"), std::string::npos);
    EXPECT_NE(grbl.find("G1 Z-0.600 F60\nG0 Z2.000\nG0 Z-0.500\nG1 Z-1.200\n"), std::string::npos) << grbl;
    s.Machine.Dialect = TGcodeDialect::LinuxCnc;
    const std::string cnc = WriteGcode(DrillToolpath(b.Objects, b, s), s.Machine, "d.nc").front().Text;
    EXPECT_NE(cnc.find("T1 M6"), std::string::npos);
    EXPECT_NE(cnc.find("G98 G83 X1.000 Y99.000 Z-1.800 R2.000 Q0.600 F60\nX3.000 Y99.000\nG80\n"),
              std::string::npos)
        << cnc;
}

// The cutting moves at their depths, in order.
std::vector<test::TSimMove> Cuts(const test::TSimProgram& p)
{
    std::vector<test::TSimMove> out;
    for (const auto& m : p.Moves)
        if (m.A[2] < 0 && m.B[2] < 0)
            out.push_back(m);
    return out;
}

double DistanceToRect(double x, double y, const QRectF& r)
{
    const double dx = std::max({r.left() - x, 0.0, x - r.right()});
    const double dy = std::max({r.top() - y, 0.0, y - r.bottom()});
    if (dx == 0 && dy == 0)
        return -std::min({x - r.left(), r.right() - x, y - r.top(), r.bottom() - y});
    return std::hypot(dx, dy);
}

TEST(GcodeCutout, BoardRectangleInsideTheCutWithTabsOnTheLastSteps)
{
    TPlatine b;
    b.BoardWidth = 4000;
    b.BoardHeight = 3000;
    AddPad(b.Objects, 1000, -1000, 40);
    TGcodeSettings s;
    const TCutout& c = s.Cutout; // 2 mm tool, 1.8 mm in steps of 0.6, four tabs 2 mm wide, 0.6 mm thick
    const auto text = WriteGcode(CutoutToolpath(b.Objects, b, s), s.Machine, "c.nc").front().Text;
    const test::TSimProgram p = test::ReadProgram(text);
    ASSERT_TRUE(p.Problems.empty());
    const QRectF board(0, 0, 40, 30);
    std::set<double> levels;
    double tabRun = 0;
    std::vector<double> tabs; // lengths cut at the tab top on the last level
    for (const auto& m : Cuts(p)) {
        for (const auto& q : {m.A, m.B})
            EXPECT_NEAR(DistanceToRect(q[0], q[1], board), c.ToolDiameter / 2, 1e-3) << q[0] << "," << q[1];
        if (m.A[2] == m.B[2])
            levels.insert(std::round(m.B[2] * 1000) / 1000);
        const bool atTab = m.A[2] == -1.2 && m.B[2] == -1.2 && levels.count(-1.8);
        if (atTab)
            tabRun += std::hypot(m.B[0] - m.A[0], m.B[1] - m.A[1]);
        else if (tabRun > 0) {
            tabs.push_back(tabRun);
            tabRun = 0;
        }
    }
    EXPECT_EQ(levels, (std::set<double>{-1.8, -1.2, -0.6}));
    ASSERT_EQ(tabs.size(), 4u);
    for (double t : tabs)
        EXPECT_NEAR(t - c.ToolDiameter, c.TabWidth, 0.01); // the bridge that stays
}

TEST(GcodeCutout, OutlineLayerShapesWithAHoleAndAnOpenPiece)
{
    TPlatine b;
    b.BoardWidth = 6000;
    b.BoardHeight = 6000;
    auto ring = InitCircle(TPunkt{3000, -3000}, 2010, 1990, LayerO, ShapeRound); // centre line radius 20 mm
    ring->Spokes = ring->Width = 0;
    b.Objects.push_back(std::move(ring));
    // A square cut-out of four separate tracks, the last end a slip off the first start.
    AddTrack(b.Objects, 20, LayerO, {{2500, -2500}, {3500, -2500}});
    AddTrack(b.Objects, 20, LayerO, {{3500, -2500}, {3500, -3500}});
    AddTrack(b.Objects, 20, LayerO, {{3500, -3500}, {2500, -3500}});
    AddTrack(b.Objects, 20, LayerO, {{2500, -3500}, {2501, -2502}});
    AddTrack(b.Objects, 20, LayerO, {{500, -500}, {1500, -500}}); // a slot
    TGcodeSettings s;
    s.Cutout.ToolDiameter = 1;
    s.Cutout.Tabs = 2;
    const TToolpath path = CutoutToolpath(b.Objects, b, s);
    ASSERT_EQ(path.Notes.size(), 1u);
    const test::TSimProgram p = test::ReadProgram(WriteGcode(path, s.Machine, "c.nc").front().Text);
    int outside = 0, inside = 0, slot = 0, lifted = 0, liftedInside = 0;
    for (const auto& m : Cuts(p)) {
        const double d = std::hypot(m.B[0] - 30, m.B[1] - 30);
        if (m.B[1] > 52) {
            ++slot;
            EXPECT_NEAR(m.B[1], 55, 1e-9);
        } else if (d > 15) {
            ++outside;
            // The outline circle's chords have their corners on the centre line: the
            // tool runs outside them.
            EXPECT_NEAR(d, 20.5, 0.06);
            lifted += m.B[2] > m.A[2]; // up onto a tab
        } else {
            ++inside;
            EXPECT_NEAR(DistanceToRect(m.B[0], m.B[1], QRectF(25, 25, 10, 10)), -0.5, 0.02);
            liftedInside += m.B[2] > m.A[2]; // no tabs hold the waste
        }
    }
    EXPECT_GT(outside, 0);
    EXPECT_GT(inside, 0);
    EXPECT_GT(slot, 0);
    EXPECT_EQ(lifted, 2); // two tabs, on the last step
    EXPECT_EQ(liftedInside, 0);
}

// Climb milling with a clockwise spindle keeps the copper on the right:
// clockwise round a pad, counter-clockwise round the hole of a ring, seen
// from above in the machine's axes, mirrored or not.
TEST(GcodeIsolation, CutDirectionInTheMachinesAxes)
{
    TPlatine b;
    b.BoardWidth = 2000;
    b.BoardHeight = 2000;
    AddPad(b.Objects, 500, -500, 20, 60);
    auto ring = InitCircle(TPunkt{1400, -1400}, 300, 240, LayerC1, ShapeRound);
    ring->Spokes = ring->Width = 0;
    b.Objects.push_back(std::move(ring));
    struct TCase {
        TCutDirection Direction;
        TMirrorMode Mirror;
    };
    for (const TCase c : {TCase{TCutDirection::Climb, TMirrorMode::None}, TCase{TCutDirection::Climb, TMirrorMode::BoardCentre},
                          TCase{TCutDirection::Conventional, TMirrorMode::None},
                          TCase{TCutDirection::Conventional, TMirrorMode::AtX}}) {
        TGcodeSettings s;
        s.Isolation.Direction = c.Direction;
        s.Mirror.Mode = c.Mirror;
        s.Mirror.AxisX = 7;
        const TToolpath path = IsolationToolpath(b.Objects, b, LayerC1, s).Path;
        // Each loop: from its plunge to the way back up, with its signed area.
        std::vector<std::pair<double, QPointF>> loops; // area, a point of the loop
        std::vector<QPointF> loop;
        for (const TMove& m : path.Sections.front().Moves) {
            if (m.Kind == TMoveKind::Feed && m.Z < 0) {
                loop.emplace_back(m.X, m.Y);
            } else if (!loop.empty()) {
                loops.emplace_back(SignedArea(loop), loop.front());
                loop.clear();
            }
        }
        ASSERT_EQ(loops.size(), 3u); // round the pad, round the ring, inside the ring
        const bool climb = c.Direction == TCutDirection::Climb;
        for (const auto& [area, at] : loops) {
            const TMachineFrame frame(b, s.Mirror);
            const QPointF onBoard = frame.ToBoard(at);
            const bool insideRing = std::hypot(onBoard.x() - 1400, onBoard.y() + 1400) < 240;
            const bool clockwise = area < 0;
            EXPECT_EQ(clockwise, climb != insideRing) << int(c.Direction) << " " << int(c.Mirror);
        }
    }
}

TEST(GcodeSettingsCheck, RefusesValuesOutOfRangeAndAtOdds)
{
    struct TCase {
        void (*Change)(TGcodeSettings&);
        TGcodeField Field;
    };
    const TCase cases[] = {
        {[](TGcodeSettings& s) { s.Isolation.ToolDiameter = 0; }, TGcodeField::IsoTool},
        {[](TGcodeSettings& s) { s.Isolation.Overlap = std::nan(""); }, TGcodeField::IsoOverlap},
        {[](TGcodeSettings& s) { s.Isolation.Passes = 0; }, TGcodeField::IsoPasses},
        {[](TGcodeSettings& s) { s.Machine.ToolChangeZ = 1; }, TGcodeField::ToolChangeZ},
        {[](TGcodeSettings& s) { s.Drilling.Peck = 2; }, TGcodeField::DrillPeck},
        {[](TGcodeSettings& s) { s.Cutout.DepthStep = 2; }, TGcodeField::CutStep},
        {[](TGcodeSettings& s) { s.Cutout.TabHeight = 0; }, TGcodeField::CutTabHeight},
        {[](TGcodeSettings& s) { s.Cutout.Feed = INFINITY; }, TGcodeField::CutFeed},
    };
    EXPECT_FALSE(CheckGcodeSettings(TGcodeSettings{}));
    for (const auto& c : cases) {
        TGcodeSettings s;
        c.Change(s);
        const auto problem = CheckGcodeSettings(s);
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->Field, c.Field) << problem->Message;
    }
    TGcodeSettings noTabs;
    noTabs.Cutout.Tabs = 0;
    noTabs.Cutout.TabHeight = 0;
    EXPECT_FALSE(CheckGcodeSettings(noTabs));
}

} // namespace
} // namespace corvenna
