/*
 * Tests the stroke font in two layers: the glyph table, read token by token through GlyphPoint
 * together with HasGlyph and GlyphWidth, and LayoutText, which turns a text object into track
 * sub-objects placed by height, style, thickness, mirroring and rotation. Glyph coordinates are
 * laid out for height 90, so most expected numbers are multiples of height / 90 and of the style's
 * horizontal factor.
 */
#include "view/stroke_font.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvenna;

namespace {

// Joins GlyphPoint tokens from index 0 up to and including the first "ZZZZZZ"; the loop only ends
// because GlyphPoint returns that terminator past the end of a glyph, as the out-of-range indices
// checked below show.
std::string GlyphString(uint8_t c)
{
    std::string s;
    for (int i = 0;; ++i) {
        const std::string_view t = GlyphPoint(c, i);
        s += t;
        if (t == "ZZZZZZ")
            return s;
    }
}

// Lays the text out at once, so its strokes carry LayerS1 and clearance 7 from the stroke context;
// rotation is 0.
ObjektPtr Text(const std::string& s, float height, int style = 1, int thickness = 1, TPunkt at = {0, 0})
{
    auto t = InitText(at, s, false, false, LayerS1, style, thickness, height, 0);
    LayoutText(*t, TStrokeContext{LayerS1, 7});
    return t;
}

float FirstX(const TObjekt& stroke) { return stroke.Points.front().X; }

} // namespace

TEST(StrokeFont, GlyphTable)
{
    int count = 0;
    for (int c = 0; c < 256; ++c) {
        if (!HasGlyph(uint8_t(c)))
            continue;
        ++count;
        // The width of a glyph is the largest x of its points (the space has 1).
        const std::string g = GlyphString(uint8_t(c));
        int maxX = -1;
        // Tokens are six characters: "XXXXXX" starts a stroke, "ZZZZZZ" ends the glyph, and every
        // other token is a signed three-character x followed by a signed three-character y;
        // std::stoi accepts the sign, so "+50" gives 50.
        for (size_t i = 0; i + 6 <= g.size(); i += 6) {
            const std::string t = g.substr(i, 6);
            if (t == "XXXXXX" || t == "ZZZZZZ")
                continue;
            ASSERT_TRUE((t[0] == '+' || t[0] == '-') && (t[3] == '+' || t[3] == '-')) << c << " " << t;
            maxX = std::max(maxX, std::stoi(t.substr(0, 3)));
        }
        EXPECT_EQ(GlyphWidth(uint8_t(c)), c == ' ' ? 1 : maxX) << "code " << c;
    }
    EXPECT_EQ(count, 91);

    // Look-alike characters share one drawing, so each pair must give identical token strings.
    EXPECT_EQ(GlyphString('O'), GlyphString('0'));
    EXPECT_EQ(GlyphString('l'), GlyphString('I'));
    EXPECT_EQ(GlyphString(' '), "ZZZZZZ");
    EXPECT_EQ(GlyphString('&'), "XXXXXX+50+10+10+50+05+60+05+70+15+80+25+80+35+70+35+60+30+50+05+35+00+25+00+15+05+05+"
                                "15+00+25+00+35+05+45+25ZZZZZZ");
    EXPECT_EQ(GlyphString(223), "XXXXXX+00+00+00+70+10+75+20+70+25+60+25+50+15+40XXXXXX+15+40+25+40+30+35+35+25+35+15+"
                                "30+05+25+00+15+00+10+05ZZZZZZ");
    EXPECT_EQ(GlyphString('g'), "XXXXXX+00-15+10-20+17-20+27-15+30-05+30+45XXXXXX+30+32+25+42+15+45+05+42+00+32+00+12+"
                                "05+02+15+00+25+02+30+12ZZZZZZ");
    // Index 0 is the first stroke marker; indices outside the glyph, past the end or negative,
    // give the terminator.
    EXPECT_EQ(GlyphPoint('A', 0), "XXXXXX");
    EXPECT_EQ(GlyphPoint('A', 3), "+50+00");
    EXPECT_EQ(GlyphPoint('A', 4), "XXXXXX");
    EXPECT_EQ(GlyphPoint('A', 99), "ZZZZZZ");
    EXPECT_EQ(GlyphPoint('A', -1), "ZZZZZZ");

    // Characters without a glyph are drawn as the full stop, with width 0.
    const int noGlyph[] = {'$', '\'', ';', '@', '[', ']', '{', '}', '^', '`', '|', '~', 0, 9, 128, 255};
    // These codes borrow the full stop's drawing but report width 0, so in layout they add no
    // advance of their own.
    for (const int c : noGlyph) {
        EXPECT_FALSE(HasGlyph(uint8_t(c))) << c;
        EXPECT_EQ(GlyphString(uint8_t(c)), GlyphString('.')) << c;
        EXPECT_EQ(GlyphWidth(uint8_t(c)), 0) << c;
    }
    for (const int c : {181, 196, 214, 220, 223, 228, 246, 252})
        EXPECT_TRUE(HasGlyph(uint8_t(c))) << c;
}

TEST(LayoutText, LetterHAtHeight200)
{
    auto t = Text("H", 200, 1, 1, {1000, -500});
    ASSERT_EQ(t->SubObjects.size(), 3u);
    // The scale is 200 / 90: the stem top at glyph y 80 lands 177.78 above the reference point,
    // the right stem at 40 × 1.2 = 48 lands 106.67 to the right, and the crossbar at y 40 lands
    // 88.89 up.
    const double k = 200.0 / 90.0;
    for (const auto& s : t->SubObjects) {
        EXPECT_EQ(s->Kind, KindTrack);
        EXPECT_EQ(s->Width, 22);
        EXPECT_EQ(s->Layer, LayerS1);
        EXPECT_EQ(s->Clearance, 7);
        ASSERT_EQ(s->Points.size(), 2u);
    }
    const auto& left = t->SubObjects[0]->Points;
    EXPECT_FLOAT_EQ(left[0].X, 1000);
    EXPECT_FLOAT_EQ(left[0].Y, -500);
    EXPECT_FLOAT_EQ(left[1].Y, float(-500 + 80 * k));
    EXPECT_NEAR(left[1].Y + 500, 177.78, 0.01);
    EXPECT_NEAR(t->SubObjects[1]->Points[0].X - 1000, 106.67, 0.01);
    EXPECT_NEAR(t->SubObjects[2]->Points[0].Y + 500, 88.89, 0.01);
    // Laying out again replaces the strokes.
    LayoutText(*t, TStrokeContext{LayerS1, 7});
    // Layout replaces the strokes rather than appending, so the count stays 3 instead of doubling.
    EXPECT_EQ(t->SubObjects.size(), 3u);
}

TEST(LayoutText, AdvanceStyleAndThickness)
{
    struct Case {
        const char* name;
        std::string text;
        int style, thickness;
        int32_t strokeWidth;
        float secondX; // x of the first point of the last character's first stroke
    };
    // Each secondX is the first character's rounded glyph width times the style factor plus a gap
    // that grows with thickness; at height 90 no height scaling applies.
    const Case cases[] = {
        {"AB normal", "AB", 1, 1, 10, 82},        // Round(50 x 1.2) + 22
        {"HH narrow thin", "HH", 0, 0, 6, 48},     // Round(40 x 0.8) + 16: the gap is not narrowed
        {"HH wide thick", "HH", 2, 2, 14, 92},     // Round(40 x 1.6) + 28
        {"leading space", " H", 1, 1, 10, 23},     // Round(1 x 1.2) + 22
        {"no glyph has no width", "$H", 1, 1, 10, 22},
        {"full stop", ".H", 1, 1, 10, 22},
    };
    for (const Case& c : cases) {
        auto t = Text(c.text, 90, c.style, c.thickness);
        ASSERT_FALSE(t->SubObjects.empty()) << c.name;
        EXPECT_EQ(t->SubObjects.front()->Width, c.strokeWidth) << c.name;
        // 'H' draws its left stem first; 'B' starts at its lower left corner.
        const size_t lastFirst = c.text.back() == 'H' ? t->SubObjects.size() - 3 : t->SubObjects.size() - 2;
        EXPECT_FLOAT_EQ(FirstX(*t->SubObjects[lastFirst]), c.secondX) << c.name;
    }
    // A narrow glyph is 0.8 / 1.2 of the normal one.
    auto narrow = Text("H", 90, 0, 1);
    auto normal = Text("H", 90, 1, 1);
    EXPECT_FLOAT_EQ(narrow->SubObjects[1]->Points[0].X, 32);
    EXPECT_FLOAT_EQ(normal->SubObjects[1]->Points[0].X, 48);
}

TEST(LayoutText, BlankTextAndUnknownCharacterAreDots)
{
    // Empty text, only spaces, and a lone character without a glyph each yield one zero-length
    // stroke at the reference point.
    for (const std::string s : {"", "   ", "$"}) {
        auto t = Text(s, 90, 1, 1, {10, 20});
        ASSERT_EQ(t->SubObjects.size(), 1u) << '"' << s << '"';
        const auto& pts = t->SubObjects[0]->Points;
        ASSERT_EQ(pts.size(), 2u);
        EXPECT_EQ(pts[0], (TPunkt{10, 20}));
        EXPECT_EQ(pts[1], (TPunkt{10, 20}));
    }
    // Spaces around a character count.
    auto t = Text(" . ", 90, 1, 1, {0, 0});
    ASSERT_EQ(t->SubObjects.size(), 1u);
    // The leading space advances Round(1 × 1.2) + 22 = 23; the trailing space adds no stroke.
    EXPECT_FLOAT_EQ(FirstX(*t->SubObjects[0]), 23);
}

TEST(LayoutText, MirrorAndRotation)
{
    // "L" at height 90: stem x 0, foot to x 42 (35 x 1.2).
    auto plain = Text("L", 90, 1, 1, {100, -100});
    const auto& p = plain->SubObjects[0]->Points;
    ASSERT_EQ(p.size(), 3u);
    EXPECT_FLOAT_EQ(p[2].X, 142);

    // The second flag mirrors about the reference x: the foot goes to 100 − 42 = 58, the stem top
    // stays 80 above the base at y −20, X stays 100 and OptionA becomes 1.
    auto h = InitText({100, -100}, "L", false, true, LayerS2, 1, 1, 90, 0);
    LayoutText(*h, {});
    const auto& m = h->SubObjects[0]->Points;
    EXPECT_FLOAT_EQ(m[0].X, 100);
    EXPECT_FLOAT_EQ(m[0].Y, -20);
    EXPECT_FLOAT_EQ(m[2].X, 58);
    EXPECT_FLOAT_EQ(m[2].Y, -100);
    EXPECT_EQ(h->X, 100);
    EXPECT_EQ(h->OptionA, 1);
    // Laying the mirrored text out again leaves it where it is.
    const auto before = m;
    // A second layout must not mirror again, so the points stay equal.
    LayoutText(*h, {});
    EXPECT_EQ(h->SubObjects[0]->Points, before);

    // The first flag flips about the reference y: the stem now reaches 80 below, to −180, while
    // the foot stays at x 142.
    auto v = InitText({100, -100}, "L", true, false, LayerS2, 1, 1, 90, 0);
    LayoutText(*v, {});
    const auto& vm = v->SubObjects[0]->Points;
    EXPECT_FLOAT_EQ(vm[0].Y, -180);
    EXPECT_FLOAT_EQ(vm[2].X, 142);
    EXPECT_FLOAT_EQ(vm[2].Y, -100);

    // 90 degrees turns clockwise on the screen about the reference point.
    auto r = InitText({0, 0}, "I", false, false, LayerS1, 1, 1, 90, 90);
    // The stem top (0, 80) maps to (80, 0), a clockwise turn with y pointing up; Param keeps the
    // 90.
    LayoutText(*r, {});
    const auto& rp = r->SubObjects[0]->Points;
    EXPECT_NEAR(rp[0].X, 0, 1e-4);
    EXPECT_NEAR(rp[0].Y, 0, 1e-4);
    EXPECT_NEAR(rp[1].X, 80, 1e-4);
    EXPECT_NEAR(rp[1].Y, 0, 1e-4);
    EXPECT_EQ(r->Param, 90);
}
