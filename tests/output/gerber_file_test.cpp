/*
 * Tests the Gerber writer by driving TGerberFile directly, or through PlotObject for one object at
 * a time, and comparing the text it produces line by line. The helpers keep the writer in memory
 * (Path cleared, output read from Result()), and Body cuts the header and the final "M02*" so a
 * test can compare only drawing commands. Each test pins one behaviour: aperture numbering and
 * reuse, mirroring of arcs, locale independence, the drawn form of each pad, track, zone, text and
 * thermal, and the attribute-carrying conformant form with its different header, aperture syntax
 * and coordinate scale.
 */
#include "output/gerber_file.h"
#include "output/test_helpers.h"

#include "view/geometry.h"
#include "view/stroke_font.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace corvenna;
using namespace corvenna::test;

namespace {

// The body lines between the header's "%LPD*%" and "M02*".
std::vector<std::string> Body(const std::string& file)
{
    // Only the first "%LPD*%" counts as the end of the header, so later polarity switches stay in
    // the body; the last line is dropped as the closing "M02*".
    auto lines = Lines(file);
    auto first = std::find(lines.begin(), lines.end(), "%LPD*%");
    return {first + 1, lines.end() - 1};
}

// Y offset and conformant mode are set before Open, since the tests expect them to shape the whole
// file; PlotObject then draws the single object grown by offset.
std::string Plot(TObjekt& o, int32_t offset, bool clearance = false, int32_t yOffset = 0, bool conformant = false)
{
    TGerberFile w;
    w.Path.clear();
    w.YOffset = yOffset;
    w.Conformant = conformant;
    w.Open("T");
    w.PlotObject(o, offset, clearance);
    w.Close();
    return w.Result();
}

} // namespace

TEST(GerberFile, HeaderAperturesAndBody)
{
    TGerberFile w;
    w.Path.clear();
    ASSERT_TRUE(w.Open("COPPER1"));
    w.SetPenwidth(20);
    w.MoveTo(0, 0);
    w.LineTo(-120, 35);
    w.SetPenwidth(20);
    w.SetPenwidth(50);
    w.FlashPad(40, 80);
    w.FlashPad(30, 80); // same size, other drill: an aperture of its own
    w.FlashPad(40, 80);
    w.SetPenwidth(20);
    w.BeginRegion();
    w.EndRegion();
    w.ClearPolarity();
    w.DarkPolarity();
    // Starts a separate named layer ("%LN...*%") drawn in clear polarity, so the following flash
    // removes material.
    w.BeginHoleClearing();
    w.Flash();
    ASSERT_TRUE(w.Close());
    EXPECT_EQ(w.Result(),
              "%FSLAX32Y32*%\r\n%MOMM*%\r\n%LNCOPPER1*%\r\nG71*\r\nG01*\r\n"
              "%ADD10C, 0.20*%\r\n%ADD11C, 0.50*%\r\n%ADD12C, 1.60*%\r\n%ADD13C, 1.60*%\r\n"
              "%LPD*%\r\nG54D10*\r\nX0Y0D02*\r\nX-120Y35D01*\r\nG54D10*\r\nG54D11*\r\nG54D12*\r\nD03*\r\n"
              "G54D13*\r\nD03*\r\nG54D12*\r\nD03*\r\nG54D10*\r\nG36*\r\nG37*\r\n%LPC*%\r\n%LPD*%\r\n"
              "%LNAUGENFREISTANZEN*%\r\n%LPC*%\r\nD03*\r\nM02*\r\n");

    // Every file numbers its apertures afresh.
    ASSERT_TRUE(w.Open("X"));
    // After reopening, the first pen is D10 again, not D14.
    w.SetPenwidth(33);
    w.Close();
    EXPECT_NE(w.Result().find("%ADD10C, 0.33*%"), std::string::npos);
}

TEST(GerberFile, MirroringTurnsArcsAround)
{
    TGerberFile w;
    w.Path.clear();
    // Mirroring maps x to MirrorWidth - x: 2500 becomes 7500.
    w.Mirror = true;
    w.MirrorWidth = 10000;
    w.Open("M");
    w.MoveTo(2500, 100);
    // Mirrored, the arc's start (1100, 0) lands at x 8900 and its end at 9000; to keep the
    // counter-clockwise G03 the writer moves to the mirrored end (9000, 100) and draws to the
    // mirrored start, with I0 J-100 pointing at the mirrored centre (9000, 0).
    w.ArcCCW(QPoint(1000, 0), QPoint(1100, 0), QPoint(1000, 100)); // quarter from 0 to 90 degrees
    w.Close();
    EXPECT_EQ(Body(w.Result()), (std::vector<std::string>{"X7500Y100D02*", "G75*", "G01X9000Y100D02*",
                                                           "G03X8900Y0I0J-100D01*", "G01*"}));
}

TEST(GerberFile, FullCircleIsOneArc)
{
    // Outer 100 and inner 80 give a pen of 20 (0.20 mm) along the middle radius 90, drawn as one
    // G03 that starts and ends at (90, 0).
    auto c = InitCircle(TPunkt{0, 0}, 100, 80, LayerC1, 1);
    const std::string out = Plot(*c, 0);
    EXPECT_NE(out.find("%ADD10C, 0.20*%"), std::string::npos);
    EXPECT_EQ(Body(out), (std::vector<std::string>{"G54D10*", "G75*", "G01X90Y0D02*", "G03X90Y0I-90J0D01*", "G01*"}));

    // A quarter arc, grown by 10 on each side: pen 40 on the same path radius.
    c->Spokes = 0;
    // With these settings the arc runs from (90, 0) to (0, 90), shifted by the Y offset of 1000;
    // growing by 10 makes outer 110 and inner 70, still centred on radius 90.
    c->Width = 90;
    EXPECT_EQ(Body(Plot(*c, 10, false, 1000)),
              (std::vector<std::string>{"G54D10*", "G75*", "G01X90Y1000D02*", "G03X0Y1090I-90J0D01*", "G01*"}));
    // Plotting grows the circle only for the duration of the call; Outer and Inner come back
    // unchanged.
    EXPECT_EQ(c->Outer, 100);
    EXPECT_EQ(c->Inner, 80);
}

TEST(GerberFile, SameBytesUnderADecimalCommaLocale)
{
    auto pad = InitPad(TPunkt{1234.5f, -987.25f}, LayerC1, ShapeRound, 40, 75);
    auto zone = InitZone(25, LayerC1);
    for (TPunkt p : {TPunkt{0, 0}, TPunkt{1000, 0}, TPunkt{1000, -777}})
        AddPoint(*zone, p);
    // The pad sits on fractional coordinates and the zone has a negative corner, so both number
    // formatting and rounding are exercised.
    auto plotBoth = [&] { return Plot(*pad, 15) + Plot(*zone, 5); };
    const std::string plain = plotBoth();
    std::string comma;
    {
        // Inside this scope the process locale uses a decimal comma; the output must not depend on
        // it.
        TCommaLocale locale;
        comma = plotBoth();
    }
    EXPECT_EQ(plain, comma);
    // Outer 75 grown by 15 is radius 90, diameter 180 units, written as 1.80.
    EXPECT_NE(plain.find("%ADD10C, 1.80*%"), std::string::npos);
}

TEST(GerberFile, ObjectsByKind)
{
    // Round pad: flash of the outer diameter, grown by the offset.
    auto round = InitPad(TPunkt{1000, -500}, LayerC1, ShapeRound, 30, 80);
    // With Y offset 1000 the centre (1000, -500) is written as X1000Y500; the move comes before
    // the aperture select and the flash.
    std::string out = Plot(*round, 0, false, 1000);
    EXPECT_NE(out.find("%ADD10C, 1.60*%"), std::string::npos);
    EXPECT_EQ(Body(out), (std::vector<std::string>{"X1000Y500D02*", "G54D10*", "D03*"}));

    // Oblong pad: a stroke between the end-cap centres with the grown width.
    auto oblong = InitPad(TPunkt{1000, -500}, LayerC1, ShapeRoundedH, 30, 50);
    // Outer 50 grown by 5 gives a 110-unit pen (1.10); the cap centres stay at 1000 +- 50, so only
    // the pen width grows.
    out = Plot(*oblong, 5, false, 1000);
    EXPECT_NE(out.find("%ADD10C, 1.10*%"), std::string::npos);
    EXPECT_EQ(Body(out), (std::vector<std::string>{"G54D10*", "X950Y500D02*", "X1050Y500D01*"}));

    // Square pad: its own outline, or the outline built for the grown radius.
    auto square = InitPad(TPunkt{0, 0}, LayerC1, ShapeSquare, 30, 50);
    // Square pads are drawn as a closed region, starting at the upper-left corner and returning to
    // it; offset 10 moves each corner from 50 to 60.
    EXPECT_EQ(Body(Plot(*square, 0)), (std::vector<std::string>{"G36*", "X-50Y50D02*", "X50Y50D01*", "X50Y-50D01*",
                                                                 "X-50Y-50D01*", "X-50Y50D01*", "G37*"}));
    EXPECT_EQ(Body(Plot(*square, 10)), (std::vector<std::string>{"G36*", "X-60Y60D02*", "X60Y60D01*", "X60Y-60D01*",
                                                                  "X-60Y-60D01*", "X-60Y60D01*", "G37*"}));

    // SMD pad: the rectangle grown on every side, the pad restored exactly afterwards.
    auto smd = InitSmdPad(TPunkt{0, 0}, 150, LayerC1, 60);
    const std::vector<TPunkt> before = smd->Points;
    EXPECT_EQ(Body(Plot(*smd, 10)), (std::vector<std::string>{"G36*", "X-85Y40D02*", "X85Y40D01*", "X85Y-40D01*",
                                                               "X-85Y-40D01*", "X-85Y40D01*", "G37*"}));
    // Growing works on the pad's own points and pushes onto GrowStack; after the plot the points,
    // both sizes and the empty stack show it was undone.
    EXPECT_EQ(smd->Points, before);
    EXPECT_EQ(smd->Outer, 150);
    EXPECT_EQ(smd->Inner, 60);
    EXPECT_TRUE(smd->GrowStack.empty());

    // Track: an open polyline with the grown width.
    auto track = InitTrack(30, LayerC1);
    // Fractional points are cut to whole units: x 0.5 gives X0, and y -1.5 with the offset of 100
    // gives Y98.
    for (TPunkt p : {TPunkt{0.5f, 0}, TPunkt{100, -1.5f}, TPunkt{200, 0}})
        AddPoint(*track, p);
    out = Plot(*track, 5, false, 100);
    // Width 30 plus 5 on each side is a 40-unit pen (0.40); Width is left at 30 afterwards.
    EXPECT_NE(out.find("%ADD10C, 0.40*%"), std::string::npos);
    EXPECT_EQ(Body(out), (std::vector<std::string>{"G54D10*", "X0Y100D02*", "X100Y98D01*", "X200Y100D01*"}));
    EXPECT_EQ(track->Width, 30);
}

TEST(GerberFile, ZonesSolidHatchedAndInClearanceMode)
{
    auto zone = InitZone(20, LayerC1);
    for (TPunkt p : {TPunkt{0, 0}, TPunkt{400, 0}, TPunkt{400, -400}, TPunkt{0, -400}})
        AddPoint(*zone, p);
    const std::vector<std::string> outline{"G54D10*", "X0Y0D02*", "X400Y0D01*", "X400Y-400D01*", "X0Y-400D01*",
                                           "X0Y0D01*"};
    // A solid zone is a filled region followed by its outline stroked with the zone's width as
    // pen.
    std::vector<std::string> solid{"G36*", "X0Y0D02*", "X400Y0D01*", "X400Y-400D01*", "X0Y-400D01*", "X0Y0D01*",
                                   "G37*"};
    solid.insert(solid.end(), outline.begin(), outline.end());
    EXPECT_EQ(Body(Plot(*zone, 0)), solid);

    // Hatched with pitch 2 x width: a pen of half the pitch along the hatch
    // segments, then the outline.
    zone->OptionA = 1;
    const std::string out = Plot(*zone, 0);
    EXPECT_NE(out.find("%ADD10C, 0.20*%"), std::string::npos); // s = 40, pen 20 = outline pen
    auto body = Body(out);
    const auto segments = HatchSegments(*zone, 40);
    ASSERT_FALSE(segments.empty());
    // One aperture select, a move and a draw per hatch segment, then the outline including its own
    // "G54D10*".
    ASSERT_EQ(body.size(), 1 + 2 * segments.size() + outline.size());
    EXPECT_EQ(body[1], "X" + std::to_string(segments[0].first.x()) + "Y" + std::to_string(segments[0].first.y()) + "D02*");
    EXPECT_EQ(std::vector<std::string>(body.end() - long(outline.size()), body.end()), outline);

    // Clearance mode and keep-out areas fill the zone even when it is hatched.
    EXPECT_EQ(Body(Plot(*zone, 0, true)).front(), "G36*");
    zone->KeepOut = 1;
    EXPECT_EQ(Body(Plot(*zone, 0)).front(), "G36*");
}

TEST(GerberFile, TextStrokesAndThermals)
{
    auto text = InitText(TPunkt{0, 0}, "L", false, false, LayerC1, 1, 1, 200, 0);
    // Layout turns the text into stroke sub-objects; KeepOut is set on the text only after that.
    LayoutText(*text, TStrokeContext{LayerC1, 0});
    ASSERT_FALSE(text->SubObjects.empty());
    text->KeepOut = 1;
    const std::string out = Plot(*text, 0);
    size_t strokes = 0;
    for (const auto& line : Body(out))
        strokes += line.ends_with("D02*");
    EXPECT_EQ(strokes, text->SubObjects.size());
    // The first stroke reports KeepOut 1 after plotting, although only the text itself was set
    // after layout.
    EXPECT_EQ(text->SubObjects[0]->KeepOut, 1);

    // Spoke width two thirds of the radius at 100 %, one line per mask bit.
    auto pad = InitPad(TPunkt{1000, -1000}, LayerC1, ShapeRound, 30, 60);
    pad->Clearance = 30;
    // Bit 1 draws the spoke upwards and bit 4 the one to the right.
    pad->Spokes = 1 | 4; // up and right
    TGerberFile w;
    w.Path.clear();
    w.YOffset = 2000;
    w.Open("T");
    // Pen 40 is two thirds of radius 60; each spoke starts at radius plus clearance, 60 + 30 = 90
    // from the centre, and is drawn inwards to the centre (1000, 1000 after the Y offset).
    w.PlotThermal(*pad);
    w.Close();
    EXPECT_NE(w.Result().find("%ADD10C, 0.40*%"), std::string::npos);
    EXPECT_EQ(Body(w.Result()), (std::vector<std::string>{"G54D10*", "X1000Y1090D02*", "X1000Y1000D01*",
                                                           "X1090Y1000D02*", "X1000Y1000D01*"}));
}

TEST(GerberFile, ConformantForm)
{
    TGerberFile w;
    w.Path.clear();
    w.Conformant = true;
    w.FileFunction = TGerberFileFunction{"Copper,L1,Top", false};
    w.YOffset = 1000;
    w.Open("COPPER1");
    w.SetPenwidth(20);
    // The conformant form writes the aperture select only once for a repeated pen.
    w.SetPenwidth(20);
    // Raw MoveTo and ArcCCW coordinates are written without the Y offset (-2 stays -20000), while
    // plotted objects below are shifted by it.
    w.MoveTo(1, -2);
    // Start and end coincide, so the arc is a full circle; here G03 stands on a line of its own
    // before the arc.
    w.ArcCCW(QPoint(0, 0), QPoint(90, 0), QPoint(90, 0));
    auto round = InitPad(TPunkt{100, -100}, LayerC1, ShapeRound, 30, 80);
    auto square = InitPad(TPunkt{100, -100}, LayerC1, ShapeSquare, 30, 50);
    auto oblong = InitPad(TPunkt{100, -100}, LayerC1, ShapeRoundedV, 30, 50);
    auto octagon = InitPad(TPunkt{100, -100}, LayerC1, ShapeOctagon, 30, 50);
    auto smd = InitSmdPad(TPunkt{0, 0}, 100, LayerC1, 40);
    w.PlotObject(*round, 0, false);
    w.PlotObject(*square, 0, false);
    w.PlotObject(*oblong, 0, false);
    w.PlotObject(*octagon, 0, false);
    w.PlotObject(*smd, 0, false);
    ASSERT_TRUE(w.Close());
    const auto lines = Lines(w.Result());
    const std::vector<std::string> head{"%TF.GenerationSoftware,Corvenna,Corvenna,5.0*%", "%TF.FileFunction,Copper,L1,Top*%",
                                        "%TF.FilePolarity,Positive*%", "%FSLAX46Y46*%", "%MOMM*%", "G75*", "G01*"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), head);
    const std::vector<std::string> rest(lines.begin() + 7, lines.end());
    // All apertures, including the octagon macro, are defined before "%LPD*%" although they are
    // used later, so the body is only written out at Close; the square, oblong and SMD pads get
    // rectangle and obround apertures, and the octagon is flashed at (500000, 9210000), away from
    // its centre, because its macro outline is placed relative to that point.
    const std::vector<std::string> expected{
        "%AMPAD14*4,1,8,0.00,0.00,0.29,0.29,0.71,0.29,1.00,0.00,1.00,-0.42,0.71,-0.71,0.29,-0.71,0.00,-0.42,0.00,0.00,0*%",
        "%ADD10C,0.20*%", "%ADD11C,1.60*%", "%ADD12R,1.00X1.00*%", "%ADD13O,1.00X2.00*%", "%ADD14PAD14*%",
        "%ADD15R,1.00X0.40*%", "%LPD*%", "D10*", "X10000Y-20000D02*", "X900000Y0D02*", "G03*",
        "X900000Y0I-900000J0D01*", "G01*", "D11*", "X1000000Y9000000D03*", "D12*", "X1000000Y9000000D03*", "D13*",
        "X1000000Y9000000D03*", "D14*", "X500000Y9210000D03*", "D15*", "X0Y10000000D03*", "M02*"};
    EXPECT_EQ(rest, expected);
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("G54"), std::string::npos);
        EXPECT_EQ(l.find("%LN"), std::string::npos);
    }
}
