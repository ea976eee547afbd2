// The attributes of conformant output as a board house reads them: one
// copper stack through every file of an export, a function on every
// aperture, and drill files split by plating.

#include "output/excellon.h"
#include "output/fab.h"
#include "output/gerber_export.h"
#include "output/gerbv_render.h"
#include "output/test_helpers.h"
#include "output/x2_reader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <set>

using namespace corvenna;
using namespace corvenna::test;

namespace {

// 30 x 20 mm, positions in Gerber mm in the comments. Side 2 has its ground
// plane on, with the via as a thermal pad in it.
struct Board {
    // Units are 0.01 mm, with y negative downward from the top edge, so a Gerber position is x/100
    // and 20 + y/100: the track at y = -1000 lies at 10 mm and the pads at y = -500 at 15 mm.
    TBoardSettings settings;
    ObjektList objects;
    Board()
    {
        settings.BoardWidth = 3000;
        settings.BoardHeight = 2000;
        // The ground plane is on C2 only, which is why Copper2.GBR expects AntiPad and no
        // component or SMD pads.
        settings.AutoMasseOn[LayerC2 - 1] = 1;
        AddTrack(objects, 50, LayerC1, {{500, -1000}, {1500, -1000}});  // 5..15 / 10
        // Unplated, like the octagon below: drill radii 40 and 30 give Drill_NPTH.DRL its two
        // tools.
        AddPad(objects, 500, -500, 40, 80, LayerC1);                     // 5 / 15: component pad
        AddPad(objects, 1500, -500, 30, 70, LayerC1, ShapeOctagon);      // 15 / 15: component pad
        // The only plated hole, so the only tool in Drill_PTH.DRL. With OptionA and Clearance 40
        // it is a thermal pad in the C2 plane. It still shows up as ViaPad in Copper1 and
        // Soldermask1 although its layer is C2.
        TObjekt& via = AddPad(objects, 2000, -1000, 25, 60, LayerC2);    // 20 / 10
        via.Plated = 1;
        via.OptionA = 1;
        via.Clearance = 40;
        // The only SMD pad; it supplies SMDPad,CuDef to Copper1, Soldermask1 and SMD_Mask1.
        Add(objects, InitSmdPad(TPunkt{1000, -1500}, 200, LayerC1, 100)); // 10 / 5
        auto zone = InitZone(20, LayerC1);                                // 22..28 / 2..6
        for (TPunkt p : {TPunkt{2200, -1800}, TPunkt{2800, -1800}, TPunkt{2800, -1400}, TPunkt{2200, -1400}})
            AddPoint(*zone, p);
        Add(objects, std::move(zone));
        // The legend line and the closed board edge below give Silkscreen1 and Outline their
        // single functions, Other,Legend and Profile.
        AddTrack(objects, 20, LayerS1, {{500, -1800}, {1500, -1800}});
        AddTrack(objects, 20, LayerO, {{0, 0}, {3000, 0}, {3000, -2000}, {0, -2000}, {0, 0}});
    }
    // Conformant is the form that carries X2 attributes; with it off the export writes no %T line,
    // as FunctionsFollowTheOptions checks.
    std::vector<TFabFile> Fab()
    {
        TFabOptions o;
        o.Conformant = true;
        return FabPackage(settings, objects, o);
    }
};

// Null when no file has that name; the drill test relies on this to show that no combined
// Drill.DRL is made.
const TFabFile* Find(const std::vector<TFabFile>& files, const std::string& name)
{
    for (const auto& f : files)
        if (f.Name == name)
            return &f;
    return nullptr;
}

// Drops the order-of-first-use from ReadX2, so expected functions are compared as sets.
std::set<std::string> Used(const std::string& bytes)
{
    const auto u = ReadX2(bytes).Used();
    return {u.begin(), u.end()};
}

} // namespace

TEST(X2, EveryApertureAndRegionCarriesItsFunction)
{
    Board b;
    const auto files = b.Fab();
    using S = std::set<std::string>;
    const std::map<std::string, S> expected{
        {"Copper1.GBR", S{"Conductor", "ComponentPad", "ViaPad", "SMDPad,CuDef"}},
        // the plane: the board region, the via's clearance and its spokes
        {"Copper2.GBR", S{"Conductor", "AntiPad", "ViaPad"}},
        {"Silkscreen1.GBR", S{"Other,Legend"}},
        {"Outline.GBR", S{"Profile"}},
        {"Soldermask1.GBR", S{"ComponentPad", "ViaPad", "SMDPad,CuDef"}},
        {"Soldermask2.GBR", S{"ViaPad"}},
        {"SMD_Mask1.GBR", S{"SMDPad,CuDef"}},
    };
    // Each Gerber must be a key of expected (the ASSERT below), so an equal count means no
    // expected file is missing from the package.
    size_t gerbers = 0;
    for (const TFabFile& f : files) {
        const TX2File x2 = ReadX2(f.Bytes);
        // These two file attributes are required of drill files as well, which is why they come
        // before the .GBR filter.
        EXPECT_TRUE(x2.File.count("SameCoordinates")) << f.Name;
        EXPECT_TRUE(x2.File.count("FileFunction")) << f.Name;
        if (!f.Name.ends_with(".GBR"))
            continue;
        ++gerbers;
        // gtest streams the message only on failure, so front() is read only when Errors has an
        // entry.
        EXPECT_TRUE(x2.Errors.empty()) << f.Name << ": " << x2.Errors.front();
        EXPECT_FALSE(x2.Apertures.empty() && x2.Regions.empty()) << f.Name;
        for (const auto& [d, function] : x2.Apertures)
            EXPECT_FALSE(function.empty()) << f.Name << ": D" << d;
        for (const auto& function : x2.Regions)
            EXPECT_FALSE(function.empty()) << f.Name << ": a region";
        const auto it = expected.find(f.Name);
        ASSERT_NE(it, expected.end()) << f.Name;
        EXPECT_EQ(Used(f.Bytes), it->second) << f.Name;
    }
    EXPECT_EQ(gerbers, expected.size());
}

TEST(X2, FunctionsFollowTheOptions)
{
    Board b;
    struct Case {
        TGerberLayer layer;
        std::function<void(TGerberOptions&)> set;
        std::set<std::string> used;
    };
    const std::vector<Case> cases{
        // a shrunk SMD opening leaves the mask to define the pad
        {TGerberLayer::SolderMask1, [](TGerberOptions& o) { o.SMDOffset = -0.05; o.Loetaugen = false; },
         {"SMDPad,SMDef"}},
        // paste shrinks by default, onto the pad its copper defines
        {TGerberLayer::SmdMask1, [](TGerberOptions&) {}, {"SMDPad,CuDef"}},
        {TGerberLayer::SolderMask1, [](TGerberOptions& o) { o.Invertieren = true; o.SMDPads = false; },
         {"Other,MaskBoard", "ComponentPad", "ViaPad"}},
        {TGerberLayer::C1, [](TGerberOptions& o) { o.Umriss = true; o.BohrungenFrei = true; },
         {"Profile", "Conductor", "ComponentPad", "ViaPad", "SMDPad,CuDef", "Other,DrillHole"}},
    };
    for (const Case& c : cases) {
        // Each case starts from the layer's defaults and changes only what its lambda sets, so the
        // expected functions follow from that one change.
        TGerberOptions o = DefaultGerberOptions(c.layer);
        o.Conformant = true;
        c.set(o);
        std::string out;
        PlotteGerberfile(b.settings, b.objects, o, {}, &out);
        EXPECT_EQ(Used(out), c.used) << GerberLayerKey(c.layer);
        // the classic form has no attributes at all
        o.Conformant = false;
        PlotteGerberfile(b.settings, b.objects, o, {}, &out);
        EXPECT_EQ(out.find("%T"), std::string::npos) << GerberLayerKey(c.layer);
    }
}

// An inner layer, whether an enabled plane or a track on I2, renumbers the whole stack to four
// layers, with Inr for the inner files and a PTH span of 1,4. The Multilayer switch alone keeps
// two layers.
TEST(X2, OneCopperStackPerExport)
{
    struct Case {
        const char* what;
        std::function<void(Board&)> set;
        std::map<std::string, std::string> copper; // file -> file function
        const char* plated;                         // the drill file's function
    };
    const std::vector<Case> cases{
        {"inner plane on a two-layer board",
         [](Board& b) { b.settings.AutoMasseOn[LayerI1 - 1] = 1; },
         {{"Copper1.GBR", "Copper,L1,Top"}, {"Inner1.GBR", "Copper,L2,Inr"}, {"Inner2.GBR", "Copper,L3,Inr"},
          {"Copper2.GBR", "Copper,L4,Bot"}},
         "Plated,1,4,PTH"},
        {"multilayer switch, nothing inside",
         [](Board& b) { b.settings.Multilayer = 1; },
         {{"Copper1.GBR", "Copper,L1,Top"}, {"Copper2.GBR", "Copper,L2,Bot"}},
         "Plated,1,2,PTH"},
        {"a track on I2",
         [](Board& b) { AddTrack(b.objects, 30, LayerI2, {{500, -200}, {900, -200}}); },
         {{"Copper1.GBR", "Copper,L1,Top"}, {"Inner1.GBR", "Copper,L2,Inr"}, {"Inner2.GBR", "Copper,L3,Inr"},
          {"Copper2.GBR", "Copper,L4,Bot"}},
         "Plated,1,4,PTH"},
    };
    for (const Case& c : cases) {
        Board b;
        c.set(b);
        std::map<std::string, std::string> copper;
        for (const TFabFile& f : b.Fab()) {
            // operator[] yields an empty string for a file without FileFunction, so such a file
            // counts neither as copper nor as the drill function.
            const std::string function = ReadX2(f.Bytes).File["FileFunction"];
            if (function.starts_with("Copper"))
                copper[f.Name] = function;
            if (f.Name == "Drill_PTH.DRL") {
                EXPECT_EQ(function, c.plated) << c.what;
            }
        }
        EXPECT_EQ(copper, c.copper) << c.what;
        // the single-layer export numbers the same stack
        for (const auto& [name, function] : c.copper) {
            // Finds the Gerber layer whose single-file name equals the package's file name, then
            // exports that layer alone.
            for (int l = 0; l < GerberLayerCount; ++l) {
                if (GerberFileName(TGerberLayer(l), 1) != name)
                    continue;
                TGerberOptions o = DefaultGerberOptions(TGerberLayer(l));
                o.Conformant = true;
                std::string out;
                PlotteGerberfile(b.settings, b.objects, o, {}, &out);
                EXPECT_EQ(ReadX2(out).File["FileFunction"], function) << c.what << ", " << name;
                // A file exported alone shares coordinates with nothing, so SameCoordinates must
                // be absent.
                EXPECT_FALSE(ReadX2(out).File.count("SameCoordinates")) << "a file on its own";
            }
        }
    }
}

TEST(X2, DrillFilesSplitByPlating)
{
    Board b;
    const auto files = b.Fab();
    const TFabFile* pth = Find(files, "Drill_PTH.DRL");
    const TFabFile* npth = Find(files, "Drill_NPTH.DRL");
    ASSERT_TRUE(pth && npth);
    EXPECT_FALSE(Find(files, "Drill.DRL"));
    const TX2File p = ReadX2(pth->Bytes), n = ReadX2(npth->Bytes);
    EXPECT_EQ(p.File.at("FileFunction"), "Plated,1,2,PTH");
    EXPECT_EQ(n.File.at("FileFunction"), "NonPlated,1,2,NPTH");
    // Tool numbers restart at 1 in each file: one via drill size in the plated file, two pad drill
    // sizes in the unplated one.
    EXPECT_EQ(p.Apertures, (std::map<int, std::string>{{1, "Plated,PTH,ViaDrill"}}));
    EXPECT_EQ(n.Apertures, (std::map<int, std::string>{{1, "NonPlated,NPTH,ComponentDrill"},
                                                        {2, "NonPlated,NPTH,ComponentDrill"}}));
    // a file of both kinds says so and gives its tools no function
    TDrillOptions mixed;
    mixed.Conformant = true;
    // Default drill options put every hole in one file, giving three tools, one per drill size
    // across both plating kinds.
    const TX2File m = ReadX2(ExcellonText(b.settings, b.objects, mixed));
    EXPECT_EQ(m.File.at("FileFunction"), "MixedPlating,1,2");
    EXPECT_EQ(m.Apertures.size(), 3u);
    for (const auto& [t, function] : m.Apertures)
        EXPECT_EQ(function, "") << "T" << t;

    if (!HaveGerbv())
        GTEST_SKIP() << "gerbv is not installed";
    QTemporaryDir dir;
    for (const TFabFile* f : {pth, npth}) {
        // The window starts 2 mm left of and below the board origin and spans 34 x 24 mm, so 2 mm
        // of margin surrounds the 30 x 20 mm board.
        const TRendered r =
            RenderWithGerbv({{WriteTemp(dir.path(), QString::fromStdString(f->Name), f->Bytes)}}, -2, -2, 34, 24);
        ASSERT_TRUE(r.Ok()) << f->Name;
        EXPECT_FALSE(r.Complained()) << f->Name << ": " << r.Diagnostics.toStdString();
        // Each hole must appear only in the file for its own plating.
        const bool plated = f == pth;
        EXPECT_EQ(r.Drawn(20, 10), plated) << f->Name;  // the via
        EXPECT_EQ(r.Drawn(5, 15), !plated) << f->Name;  // the component pads
        EXPECT_EQ(r.Drawn(15, 15), !plated) << f->Name;
    }
}

TEST(X2, GerbvDrawsTheAttributedFiles)
{
    if (!HaveGerbv())
        GTEST_SKIP() << "gerbv is not installed";
    Board b;
    QTemporaryDir dir;
    for (const TFabFile& f : b.Fab()) {
        if (!f.Name.ends_with(".GBR"))
            continue;
        const TRendered r =
            RenderWithGerbv({{WriteTemp(dir.path(), QString::fromStdString(f.Name), f.Bytes)}}, -2, -2, 34, 24);
        ASSERT_TRUE(r.Ok()) << f.Name;
        EXPECT_FALSE(r.Complained(true)) << f.Name << ": " << r.Diagnostics.toStdString();
        if (f.Name == "Copper1.GBR") {
            EXPECT_TRUE(r.Drawn(10, 10));  // track
            EXPECT_TRUE(r.Drawn(10, 5));   // SMD pad
            EXPECT_TRUE(r.Drawn(25, 4));   // zone
            // 2 mm above the track's centre line and away from every other C1 object, so any ink
            // here is stray copper.
            EXPECT_FALSE(r.Drawn(10, 12)); // nothing
        }
        if (f.Name == "Copper2.GBR") {
            EXPECT_TRUE(r.Drawn(5, 5));       // plane
            // (20.55, 10.55) lies about 0.78 mm from the via's centre. That is beyond its 0.6 mm
            // outer radius and inside the 0.4 mm clearance, on a diagonal the spokes do not take.
            EXPECT_FALSE(r.Drawn(20.55, 10.55)); // the via's clearance, between spokes
            EXPECT_TRUE(r.Drawn(20, 10));     // the via
        }
    }
}
