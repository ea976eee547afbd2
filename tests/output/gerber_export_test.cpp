/*
 * Exports a sample board to every Gerber layer and checks the result in several ways. Renderings
 * by gerbv are probed at chosen points that must be drawn or left dark. The exact text of an empty
 * board is compared. Further tests check option defaults, layer membership, names, determinism,
 * that objects are left unchanged, cancellation and file writing. Board builds one object of each
 * kind, and Cases gives each layer a setup plus its probe points. Every case is exported in
 * classic and in conformant form, and the two renderings must agree.
 */
#include "output/gerber_export.h"
#include "output/gerbv_render.h"
#include "output/test_helpers.h"

#include "model/vecmath.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace corvenna;
using namespace corvenna::test;

namespace {

// A 40 x 30 mm board with one object of every kind. Positions in the comments
// are Gerber millimetres (origin at the lower left corner).
struct Board {
    TBoardSettings settings;
    ObjektList objects;
    Board()
    {
        // 4000 x 3000 units is 40 x 30 mm, 100 units a millimetre. Object y runs negative downward
        // from the top, so Gerber y = 30 + y/100: the pad at -1000 lands at 20.
        settings.BoardWidth = 4000;
        settings.BoardHeight = 3000;
        // Width 100 (1 mm) covers y 24.5..25.5. A clearance of 50 keeps the ground plane away up
        // to 26, which is why the ground-plane case expects (10, 25.75) dark.
        AddTrack(objects, 100, LayerC1, {{500, -500}, {1500, -500}}).Clearance = 50; // 5..15 / 25
        TObjekt& pad = AddPad(objects, 2500, -1000, 40, 100);                       // 25 / 20, 2 mm, drill 0.8 mm
        pad.Clearance = 50;
        // In the ground-plane case, the spokes leave (26.25, 20) and (25, 21.25) drawn, while the
        // diagonal (25.9, 20.9) stays dark.
        pad.OptionA = 1;                                                              // spokes up, right, down, left
        TObjekt& via = AddPad(objects, 3200, -1000, 25, 60, LayerC2);                 // 32 / 20
        via.Plated = 1;
        Add(objects, InitSmdPad(TPunkt{1000, -2000}, 200, LayerC1, 100));             // 10 / 10, 2 x 1 mm
        auto zone = InitZone(20, LayerC1);                                            // 20..30 / 2..8
        for (TPunkt p : {TPunkt{2000, -2800}, TPunkt{3000, -2800}, TPunkt{3000, -2200}, TPunkt{2000, -2200}})
            AddPoint(*zone, p);
        zone->Clearance = 50;
        Add(objects, std::move(zone));
        auto keepOut = InitZone(10, LayerC1);                                         // 33..38 / 2..7
        for (TPunkt p : {TPunkt{3300, -2800}, TPunkt{3800, -2800}, TPunkt{3800, -2300}, TPunkt{3300, -2300}})
            AddPoint(*keepOut, p);
        keepOut->KeepOut = 1;
        keepOut->Clearance = 80; // a keep-out area cuts exactly its own area
        Add(objects, std::move(keepOut));
        TObjekt& ring = Add(objects, InitCircle(TPunkt{500, -1200}, 150, 100, LayerC1, 1)); // 5 / 18, r 1..1.5 mm
        ring.SolderMask = 1;
        auto hatch = InitZone(20, LayerC1);                                           // 13..19 / 14..20
        for (TPunkt p : {TPunkt{1300, -1600}, TPunkt{1900, -1600}, TPunkt{1900, -1000}, TPunkt{1300, -1000}})
            AddPoint(*hatch, p);
        hatch->OptionA = 1;
        hatch->OptionB = 0;
        hatch->Param = 200; // lines of 1 mm every 2 mm: x = 14, 16, 18 and y = 16, 18
        Add(objects, std::move(hatch));
        AddPad(objects, 3750, -1800, 30, 80, LayerC1, ShapeOctagon);                  // 37.5 / 12
        AddPad(objects, 2000, -1500, 30, 50, LayerC1, ShapeRoundedV);                 // 20 / 14.5..15.5, 1 mm wide
        // Every corner is rotated about the pad's own centre. The C1 case then expects (35.8,
        // 25.45) drawn and (36, 25), outside the turned shape, dark.
        TObjekt& turned = Add(objects, InitSmdPad(TPunkt{3500, -500}, 200, LayerC1, 60)); // 35 / 25, turned by 30 degrees
        for (TPunkt& p : turned.Points)
            p = RotateAbout(p, TPunkt{3500, -500}, 30);
        AddTrack(objects, 50, LayerS1, {{500, -1500}, {1500, -1500}});                // 5..15 / 15
        AddTrack(objects, 50, LayerC2, {{500, -2600}, {1500, -2600}});                // 5..15 / 4
        AddTrack(objects, 50, LayerI1, {{500, -2900}, {1500, -2900}});                // 5..15 / 1
        // A closed loop along the board edge, 0.2 mm wide, so the outline probe at x 0.05 falls on
        // it.
        AddTrack(objects, 20, LayerO, {{0, 0}, {4000, 0}, {4000, -3000}, {0, -3000}, {0, 0}});
    }

    // EXPECT_TRUE only records a failure, so whatever the plot left in out is still returned for
    // the next checks.
    std::string Export(const TGerberOptions& o, const QString& path = {})
    {
        std::string out;
        EXPECT_TRUE(PlotteGerberfile(settings, objects, o, path, &out));
        return out;
    }
};

struct Pt {
    double x, y;
};

// drawn holds points gerbv must paint and dark holds points it must leave empty, both in Gerber
// millimetres.
struct LayerCase {
    const char* name;
    TGerberLayer layer;
    std::function<void(TGerberOptions&, Board&)> setup;
    std::vector<Pt> drawn;
    std::vector<Pt> dark;
};

// Each setup changes only what its case is about. Example for mirroring: the SMD pad at 10/10
// moves to 30/10, so 30/10 is drawn and 10/10 is dark. For punching: the pad's 0.8 mm hole leaves
// 25.3/20 dark while 25.7/20 on the 2 mm ring stays drawn. With Koernen as well, 25.3/20 is drawn
// and only the centre stays dark.
std::vector<LayerCase> Cases()
{
    auto none = [](TGerberOptions&, Board&) {};
    return {
        {"C1", TGerberLayer::C1, none,
         {{10, 25}, {25.7, 20}, {25, 20}, {32, 20}, {10, 10}, {25, 5}, {6.25, 18}, {16, 17}, {14, 15}, {37.5, 12},
          {38.2, 12}, {20, 15.9}, {35, 25}, {35.8, 25.45}},
         {{10, 15}, {10, 4}, {35.5, 4.5}, {5, 18}, {15, 17}, {35, 15}, {10, 1}, {38.2, 12.7}, {20.6, 15}, {36, 25}}},
        {"C1 mirrored", TGerberLayer::C1, [](TGerberOptions& o, Board&) { o.Spiegeln = true; },
         {{30, 25}, {30, 10}, {8, 20}, {2.5, 12}, {1.8, 12}, {20, 15.9}, {5, 25}, {4.2, 25.45}},
         {{10, 10}, {32, 20}, {37.5, 12}, {36.5, 25}, {4.2, 24.55}}},
        {"C1 ground plane", TGerberLayer::C1, [](TGerberOptions&, Board& b) { b.settings.AutoMasseOn[0] = 1; },
         {{35, 15}, {10, 25}, {25.7, 20}, {26.25, 20}, {25, 21.25}, {38.4, 4.5}, {25, 5}, {10, 15}},
         {{10, 25.75}, {35.5, 4.5}, {25.9, 20.9}, {24.1, 19.1}, {19.6, 5}, {15, 17}}},
        {"C1 punched", TGerberLayer::C1, [](TGerberOptions& o, Board&) { o.BohrungenFrei = true; },
         {{25.7, 20}, {32.45, 20}},
         {{25, 20}, {25.3, 20}, {32, 20}}},
        {"C1 marked", TGerberLayer::C1, [](TGerberOptions& o, Board&) { o.BohrungenFrei = o.Koernen = true; },
         {{25.3, 20}, {25.7, 20}},
         {{25, 20}, {32, 20}}},
        {"C1 plane punched with outline", TGerberLayer::C1,
         [](TGerberOptions& o, Board& b) { b.settings.AutoMasseOn[0] = 1; o.BohrungenFrei = o.Umriss = true; },
         {{35, 15}, {25.7, 20}, {0.05, 15}},
         {{25, 20}, {35.5, 4.5}}},
        {"S1", TGerberLayer::S1, none, {{10, 15}}, {{10, 25}, {32, 20}, {25, 20}}},
        {"C2", TGerberLayer::C2, none, {{10, 4}, {32, 20}}, {{30, 4}, {10, 25}, {25, 20}}},
        {"I1", TGerberLayer::I1, none, {{10, 1}, {32, 20}}, {{10, 25}, {25, 20}}},
        {"O", TGerberLayer::O, none, {{0.05, 15}, {20, 29.95}}, {{20, 15}, {32, 20}}},
        {"solder mask 1", TGerberLayer::SolderMask1, none,
         {{25, 20}, {26.2, 20}, {10, 10}, {11.05, 10}, {32, 20}, {6.55, 18}},
         {{26.45, 20}, {11.2, 10}, {10, 25}, {35, 15}, {25, 5}}},
        {"solder mask 1 inverted", TGerberLayer::SolderMask1, [](TGerberOptions& o, Board&) { o.Invertieren = true; },
         {{35, 15}, {26.45, 20}, {10, 25}},
         {{25, 20}, {10, 10}, {32, 20}}},
        {"solder mask 1 without pads", TGerberLayer::SolderMask1, [](TGerberOptions& o, Board&) { o.Loetaugen = false; },
         {{10, 10}, {6.55, 18}}, {{25, 20}, {32, 20}, {37.5, 12}}},
        {"solder mask 1 without SMD pads and others", TGerberLayer::SolderMask1,
         [](TGerberOptions& o, Board&) { o.SMDPads = o.Sonstige = false; }, {{25, 20}}, {{10, 10}, {6.25, 18}}},
        {"solder mask 1 with outline", TGerberLayer::SolderMask1, [](TGerberOptions& o, Board&) { o.Umriss = true; },
         {{0.05, 15}, {25, 20}}, {{35, 15}}},
        {"solder mask 2", TGerberLayer::SolderMask2, none, {{32, 20}}, {{15, 20}, {10, 10}, {8, 20}}},
        {"SMD mask 1", TGerberLayer::SmdMask1, none, {{10, 10}, {10.85, 10}}, {{10.95, 10}, {25, 20}, {32, 20}}},
        {"SMD mask 1 grown", TGerberLayer::SmdMask1, [](TGerberOptions& o, Board&) { o.SMDOffset = 0.2; },
         {{11.15, 10}}, {{11.3, 10}, {25, 20}}},
    };
}

} // namespace

TEST(GerberExport, EveryLayerAsGerbvSeesIt)
{
    // Every check here needs gerbv, so without it the whole test is skipped.
    if (!HaveGerbv())
        GTEST_SKIP() << "gerbv is not installed";
    QTemporaryDir dir;
    for (const LayerCase& c : Cases()) {
        QImage classic;
        // Classic runs first so its image is kept for the comparison with the conformant run.
        for (bool conformant : {false, true}) {
            Board b;
            TGerberOptions o = DefaultGerberOptions(c.layer);
            // Cleared before setup, so only the mirrored case mirrors, even on layers that mirror
            // by default.
            o.Spiegeln = false;
            c.setup(o, b);
            o.Conformant = conformant;
            const std::string what = std::string(c.name) + (conformant ? ", conformant" : "");
            const std::string bytes = b.Export(o);
            if (conformant) { // no deprecated forms: every flash names its point, no G54, no %LN
                EXPECT_EQ(bytes.find("\nD03*"), std::string::npos) << what;
                EXPECT_EQ(bytes.find("G54"), std::string::npos) << what;
                EXPECT_EQ(bytes.find("%LN"), std::string::npos) << what;
            }
            const QString file = WriteTemp(dir.path(), "layer.gbr", bytes);
            const TRendered r = RenderWithGerbv({{file}}, -2, -2, 44, 34);
            ASSERT_TRUE(r.Ok()) << what;
            EXPECT_FALSE(r.Complained(conformant, bytes.find("%ADD") == std::string::npos)) << what << ": " << r.Diagnostics.toStdString();
            for (Pt p : c.drawn)
                EXPECT_TRUE(r.Drawn(p.x, p.y)) << what << " at " << p.x << " / " << p.y;
            for (Pt p : c.dark)
                EXPECT_FALSE(r.Drawn(p.x, p.y)) << what << " at " << p.x << " / " << p.y;
            if (!conformant) {
                classic = r.Image;
                continue;
            }
            // The conformant file draws the same picture with other means.
            int differ = 0;
            for (int y = 0; y < classic.height(); ++y)
                for (int x = 0; x < classic.width(); ++x)
                    differ += (qGray(classic.pixel(x, y)) > 127) != (qGray(r.Image.pixel(x, y)) > 127);
            // Fewer than one pixel in 500 may fall on different sides of the half-grey threshold;
            // for a 100000-pixel image that is at most 199.
            EXPECT_LT(differ, classic.width() * classic.height() / 500) << what;
        }
    }
}

TEST(GerberExport, EmptyBoardAndOutlineLines)
{
    TBoardSettings s;
    ObjektList none;
    std::string out;
    ASSERT_TRUE(PlotteGerberfile(s, none, DefaultGerberOptions(TGerberLayer::C1), {}, &out));
    // A board without objects still gets the header and end, and no aperture is defined.
    EXPECT_EQ(out, "%FSLAX32Y32*%\r\n%MOMM*%\r\n%LNCOPPER1*%\r\nG71*\r\nG01*\r\n%LPD*%\r\nM02*\r\n");

    TGerberOptions o = DefaultGerberOptions(TGerberLayer::C1);
    o.Umriss = true;
    ASSERT_TRUE(PlotteGerberfile(s, none, o, {}, &out));
    // The outline is one closed path of five points drawn with aperture D10.
    const std::string rect = "G54D10*\r\nX0Y0D02*\r\nX16000Y0D01*\r\nX16000Y10000D01*\r\nX0Y10000D01*\r\nX0Y0D01*\r\n";
    EXPECT_EQ(out, "%FSLAX32Y32*%\r\n%MOMM*%\r\n%LNCOPPER1*%\r\nG71*\r\nG01*\r\n%ADD10C, 0.20*%\r\n%LPD*%\r\n" + rect +
                       "M02*\r\n");

    // A solder mask with the outline and without inverting has it twice.
    o = DefaultGerberOptions(TGerberLayer::SolderMask1);
    o.Umriss = true;
    o.Sprache = 0;
    ASSERT_TRUE(PlotteGerberfile(s, none, o, {}, &out));
    EXPECT_EQ(out, "%FSLAX32Y32*%\r\n%MOMM*%\r\n%LNLOETSTOP1*%\r\nG71*\r\nG01*\r\n%ADD10C, 0.20*%\r\n%LPD*%\r\n" + rect +
                       rect + "M02*\r\n");
}

// The plated pad on C2 appears on every copper layer, on SolderMask1 and on SmdMask2, but not on
// S1 or O. The SMD pad on C2 appears only on C2 and SmdMask2.
TEST(GerberExport, LayerMembership)
{
    ObjektList l;
    TObjekt& via = AddPad(l, 0, 0, 20, 50, LayerC2);
    via.Plated = 1;
    TObjekt& smd = Add(l, InitSmdPad(TPunkt{0, 0}, 50, LayerC2, 50));
    struct Row { TGerberLayer layer; bool via; bool smd; };
    for (const Row& r : {Row{TGerberLayer::C1, true, false}, Row{TGerberLayer::C2, true, true},
                         Row{TGerberLayer::I1, true, false}, Row{TGerberLayer::I2, true, false},
                         Row{TGerberLayer::S1, false, false}, Row{TGerberLayer::O, false, false},
                         Row{TGerberLayer::SolderMask1, true, false}, Row{TGerberLayer::SmdMask2, true, true}}) {
        EXPECT_EQ(GerberSichtbar(via, r.layer), r.via) << GerberLayerKey(r.layer);
        EXPECT_EQ(GerberSichtbar(smd, r.layer), r.smd) << GerberLayerKey(r.layer);
    }
}

TEST(GerberExport, LayerRuleAndNames)
{
    EXPECT_FALSE(DefaultGerberOptions(TGerberLayer::C1).Spiegeln);
    // Layers of the second side default to mirrored output.
    for (TGerberLayer l : {TGerberLayer::C2, TGerberLayer::S2, TGerberLayer::SolderMask2, TGerberLayer::SmdMask2})
        EXPECT_TRUE(DefaultGerberOptions(l).Spiegeln) << GerberLayerKey(l);

    TGerberOptions o = DefaultGerberOptions(TGerberLayer::C1);
    EXPECT_FALSE(o.Loetaugen || o.Sonstige || o.SMDPads);
    EXPECT_DOUBLE_EQ(o.SMDOffset, 0.10);
    o.BohrungenFrei = o.Koernen = true;
    // ApplyLayerRule resets the options to what the new layer allows and expects, whatever they
    // were before.
    ApplyLayerRule(o, TGerberLayer::S1); // punching is not offered there
    EXPECT_FALSE(o.BohrungenFrei || o.Koernen);
    ApplyLayerRule(o, TGerberLayer::SmdMask1);
    EXPECT_TRUE(o.SMDPads);
    EXPECT_FALSE(o.Loetaugen || o.Sonstige);
    // The SMD mask shrinks openings by default, while the solder mask grows them by the same
    // amount.
    EXPECT_DOUBLE_EQ(o.SMDOffset, -0.10);
    ApplyLayerRule(o, TGerberLayer::SolderMask1);
    EXPECT_TRUE(o.Loetaugen && o.Sonstige && o.SMDPads);
    EXPECT_DOUBLE_EQ(o.SMDOffset, 0.10);

    EXPECT_EQ(GerberFileName(TGerberLayer::C1, 0), "Kupfer1.GBR");
    EXPECT_EQ(GerberLayerName(TGerberLayer::C1, 0), "KUPFERSEITE1");
    EXPECT_EQ(GerberFileName(TGerberLayer::S2, 2), "Serigraphie2.GBR");
    EXPECT_EQ(GerberFileName(TGerberLayer::O, 0), "Umriss.GBR");
    EXPECT_EQ(GerberLayerName(TGerberLayer::O, 2), "OUTLINE");
    EXPECT_EQ(GerberFileName(TGerberLayer::SmdMask2, 1), "SMD_Mask2.GBR");
    EXPECT_EQ(GerberLayerName(TGerberLayer::SmdMask1, 0), "SMD_Maske1");
    EXPECT_EQ(GerberFileName(TGerberLayer::I2, 2), "Inner2.GBR");
    // Every layer index survives the round trip through its key, and an unknown key gives no
    // layer.
    for (int i = 0; i < GerberLayerCount; ++i)
        EXPECT_EQ(GerberLayerFromKey(GerberLayerKey(TGerberLayer(i))), TGerberLayer(i));
    EXPECT_FALSE(GerberLayerFromKey("C3"));
}

TEST(GerberExport, ShrunkSmdOpeningKeepsAMinimumWidth)
{
    TBoardSettings s;
    s.BoardHeight = 2000;
    ObjektList l;
    // The pad is centred at x 0, so the shrunk outline is symmetric and its edges show up as
    // matching X-n and Xn values.
    Add(l, InitSmdPad(TPunkt{0, -1000}, 100, LayerC1, 15)); // 0.15 mm wide
    std::string out;
    ASSERT_TRUE(PlotteGerberfile(s, l, DefaultGerberOptions(TGerberLayer::SmdMask1), {}, &out)); // offset -0.10 mm
    // Shrunk by 0.05 mm per side instead of 0.10: about 0.05 mm are left.
    EXPECT_NE(out.find("G36*\r\nX-45Y"), std::string::npos) << out;
    EXPECT_NE(out.find("X45Y"), std::string::npos);
}

// Every object's stored form and points, to see the export left them as they were.
std::string Snapshot(const ObjektList& objects)
{
    std::string s;
    for (const auto& o : objects) {
        uint8_t bytes[StoredObjektSize];
        WriteStoredForm(*o, bytes);
        s.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
        for (TPunkt p : o->Points)
            s.append(reinterpret_cast<const char*>(&p), sizeof p);
    }
    return s;
}

// Each layer is exported three times: twice in a row, then again while a TCommaLocale is alive.
// All three must give identical bytes, so the output depends on neither earlier runs nor the
// locale.
TEST(GerberExport, DeterministicAndObjectsUntouched)
{
    Board b;
    // The ground plane is switched on, so the clearance path that grows objects for a moment runs
    // on copper layers.
    b.settings.AutoMasseOn[0] = 1;
    auto snapshot = [&] { return Snapshot(b.objects); };
    const std::string before = snapshot();
    for (int i = 0; i < GerberLayerCount; ++i) {
        TGerberOptions o = DefaultGerberOptions(TGerberLayer(i));
        o.BohrungenFrei = PunchEnabled(o.Layer);
        const std::string first = b.Export(o);
        EXPECT_EQ(first, b.Export(o)) << GerberLayerKey(o.Layer);
        TCommaLocale comma;
        EXPECT_EQ(first, b.Export(o)) << GerberLayerKey(o.Layer);
    }
    EXPECT_EQ(snapshot(), before);
}

// A cancel stops the plot between two objects (the plane's clearances grow
// each object for a moment): no file, no result, every object whole.
TEST(GerberExport, CancelStopsBetweenObjectsAndWritesNothing)
{
    Board b;
    b.settings.AutoMasseOn[0] = 1;
    // 300 tracks make a plot with many objects, giving the cancel many points to stop between.
    for (int i = 0; i < 300; ++i)
        AddTrack(b.objects, 20, LayerC1, {{100.f + 10 * i, -100}, {100.f + 10 * i, -300}}).Clearance = 40;
    const std::string before = Snapshot(b.objects);
    QTemporaryDir dir;
    const QString path = dir.filePath("Copper1.GBR");
    // The flag is already set before the call, so every export below must stop.
    std::atomic<bool> cancel{true};
    TGerberOptions punched = DefaultGerberOptions(TGerberLayer::C1);
    punched.BohrungenFrei = true;
    for (const TGerberOptions& o : {DefaultGerberOptions(TGerberLayer::C1), punched,
                                    DefaultGerberOptions(TGerberLayer::SolderMask1)}) {
        SCOPED_TRACE(GerberLayerKey(o.Layer));
        // A marker value shows that a cancelled export leaves out untouched.
        std::string out = "kept";
        EXPECT_FALSE(PlotteGerberfile(b.settings, b.objects, o, path, &out, &cancel));
        EXPECT_EQ(out, "kept");
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(Snapshot(b.objects), before);
    }
    // Not cancelled: the same file as without a cancel flag.
    cancel = false;
    std::string out;
    // With the flag present but clear, the bytes match an export made without any flag.
    EXPECT_TRUE(PlotteGerberfile(b.settings, b.objects, punched, path, &out, &cancel));
    EXPECT_EQ(out, b.Export(punched));
    EXPECT_TRUE(QFile::exists(path));
}

TEST(GerberExport, WritesFilesAndReportsFailure)
{
    Board b;
    QTemporaryDir dir;
    const QString path = dir.filePath("Copper1.GBR");
    const std::string bytes = b.Export(DefaultGerberOptions(TGerberLayer::C1), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), bytes);
    // Nothing else is left in the folder (no body file of a fixed name).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Copper1.GBR"});

    std::string out;
    // A path inside a folder that does not exist must make the export report failure.
    EXPECT_FALSE(PlotteGerberfile(b.settings, b.objects, TGerberOptions{}, dir.filePath("missing/x.gbr"), &out));
}

TEST(GerberExport, SolderMaskReset)
{
    Board b;
    for (auto& o : b.objects)
        o->SolderMask = o->Kind == KindTrack ? 1 : 0;
    // A pad on S1 shows that the reset depends on the layer, not only on the kind.
    AddPad(b.objects, 0, 0, 10, 30, LayerS1).SolderMask = 0;
    // Afterwards SolderMask is 1 exactly for pads and SMD pads on copper layers, and 0 for
    // everything else.
    ResetSolderMask(b.objects);
    for (const auto& o : b.objects)
        EXPECT_EQ(o->SolderMask, (o->Kind == KindPad || o->Kind == KindSmdPad) && IsCopperLayer(o->Layer) ? 1 : 0);
}

TEST(GerberExport, ConformantFileFunctions)
{
    Board b;
    struct Row { TGerberLayer layer; bool invert; const char* function; const char* polarity; };
    // The solder mask is negative unless inverted, and the inverted SolderMask2 row checks the
    // switch to positive.
    for (const Row& r : {Row{TGerberLayer::C1, false, "Copper,L1,Top", "Positive"},
                         Row{TGerberLayer::C2, false, "Copper,L4,Bot", "Positive"}, // the board uses I1
                         Row{TGerberLayer::I2, false, "Copper,L3,Inr", "Positive"},
                         Row{TGerberLayer::S2, false, "Legend,Bot", "Positive"},
                         Row{TGerberLayer::O, false, "Profile,NP", "Positive"},
                         Row{TGerberLayer::SolderMask1, false, "Soldermask,Top", "Negative"},
                         Row{TGerberLayer::SolderMask2, true, "Soldermask,Bot", "Positive"},
                         Row{TGerberLayer::SmdMask1, false, "Paste,Top", "Positive"}}) {
        TGerberOptions o = DefaultGerberOptions(r.layer);
        o.Conformant = true;
        o.Invertieren = r.invert;
        const std::string out = b.Export(o);
        EXPECT_NE(out.find(std::string("%TF.FileFunction,") + r.function + "*%"), std::string::npos) << r.function;
        EXPECT_NE(out.find(std::string("%TF.FilePolarity,") + r.polarity + "*%"), std::string::npos) << r.function;
        // Conformant files never carry the deprecated layer-name command.
        EXPECT_EQ(out.find("%LN"), std::string::npos);
    }
}
