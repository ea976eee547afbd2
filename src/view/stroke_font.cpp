/*
 * Turns a text object into track strokes with a built-in stroke font. Each glyph is a string of
 * six-character tokens: stroke starts, points and an end marker. GlyphPoint cuts out one token by
 * its index, and AddGlyph walks those tokens, opening a new sub-object at each stroke token and
 * adding scaled points to it. LayoutText clears a text's sub-objects, derives scale, style factor,
 * stroke width and letter gap from the text's fields, and places glyphs left to right from (X, Y).
 * It then mirrors and rotates every point about (X, Y). A compile-time index turns each code
 * lookup into one array read.
 */
#include "view/stroke_font.h"

#include "model/vecmath.h"

#include <algorithm>
#include <array>
#include <string>

namespace corvenna {

namespace {

struct TGlyph {
    uint8_t Code;
    // Advance width in font units; the gap between letters is added to it separately.
    int Width;
    const char* Tokens;
};

// Points are a sign and two digits for x, then for y, in font units from the
// left end of the baseline; "XXXXXX" starts a stroke, "ZZZZZZ" ends the glyph.
// Codes are Windows-1252.
constexpr TGlyph Glyphs[] = {
    {' ', 1, "ZZZZZZ"},
    {'!', 0, "XXXXXX+00+80+00+20XXXXXX+00+00+00+00ZZZZZZ"},
    {'"', 15, "XXXXXX+00+80+00+60XXXXXX+15+80+15+60ZZZZZZ"},
    {'#', 50, "XXXXXX+05+50+50+50XXXXXX+00+25+45+25XXXXXX+10+10+20+65XXXXXX+30+10+40+65ZZZZZZ"},
    {'%', 60, "XXXXXX+10+00+50+80XXXXXX+55+25+45+25+40+20+40+10+45+05+55+05+60+10+60+20+55+25XXXXXX+15+75+05+75+00+70+00+60+05+55+15+55+20+60+20+70+15+75ZZZZZZ"},
    {'&', 50, "XXXXXX+50+10+10+50+05+60+05+70+15+80+25+80+35+70+35+60+30+50+05+35+00+25+00+15+05+05+15+00+25+00+35+05+45+25ZZZZZZ"},
    {'(', 15, "XXXXXX+15+80+05+75+00+65+00+15+05+05+15+00ZZZZZZ"},
    {')', 15, "XXXXXX+00+80+10+75+15+65+15+15+10+05+00+00ZZZZZZ"},
    {'*', 40, "XXXXXX+00+35+40+35XXXXXX+20+55+20+15XXXXXX+05+50+35+20XXXXXX+05+20+35+50ZZZZZZ"},
    {'+', 40, "XXXXXX+00+35+40+35XXXXXX+20+55+20+15ZZZZZZ"},
    {',', 10, "XXXXXX+10+00+10-10+05-20+00-20ZZZZZZ"},
    {'-', 40, "XXXXXX+00+35+40+35ZZZZZZ"},
    {'.', 0, "XXXXXX+00+00+00+00ZZZZZZ"},
    {'/', 40, "XXXXXX+00+00+40+80ZZZZZZ"},
    {'0', 40, "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {'1', 25, "XXXXXX+00+50+25+80+25+00ZZZZZZ"},
    {'2', 40, "XXXXXX+40+00+00+00+00+05+05+15+35+45+40+55+40+65+35+75+25+80+15+80+05+75+00+65ZZZZZZ"},
    {'3', 40, "XXXXXX+00+65+05+75+15+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+15+00+05+05+00+15ZZZZZZ"},
    {'4', 40, "XXXXXX+30+00+30+80+00+30+00+20+40+20ZZZZZZ"},
    {'5', 40, "XXXXXX+40+80+00+80+00+45+05+45+15+50+25+50+35+45+40+35+40+15+35+05+25+00+15+00+05+05+00+15ZZZZZZ"},
    {'6', 40, "XXXXXX+40+65+35+75+25+80+15+80+05+75+00+65+00+40+00+35+15+45+25+45+35+40+40+30+40+15+35+05+25+00+15+00+05+05+00+15+00+40ZZZZZZ"},
    {'7', 40, "XXXXXX+00+80+40+80+35+70+25+55+15+35+10+20+10+00ZZZZZZ"},
    {'8', 40, "XXXXXX+25+40+15+40+05+45+00+55+00+65+05+75+15+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+15+00+05+05+00+15+00+25+05+35+15+40ZZZZZZ"},
    {'9', 40, "XXXXXX+00+15+05+05+15+00+25+00+35+05+40+15+40+40+40+45+25+35+15+35+05+40+00+50+00+65+05+75+15+80+25+80+35+75+40+65+40+40ZZZZZZ"},
    {':', 0, "XXXXXX+00+00+00+00XXXXXX+00+45+00+45ZZZZZZ"},
    {'<', 40, "XXXXXX+00+35+40+55XXXXXX+00+35+40+15ZZZZZZ"},
    {'=', 40, "XXXXXX+00+45+40+45XXXXXX+00+25+40+25ZZZZZZ"},
    {'>', 40, "XXXXXX+00+55+40+35XXXXXX+00+15+40+35ZZZZZZ"},
    {'?', 40, "XXXXXX+20+20+20+35+25+40+35+45+40+55+40+65+35+75+25+80+15+80+05+75+00+65XXXXXX+20+00+20+00ZZZZZZ"},
    {'A', 50, "XXXXXX+00+00+25+80+50+00XXXXXX+10+30+40+30ZZZZZZ"},
    {'B', 40, "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+35+35+40+25+40+15+35+05+25+00+00+00XXXXXX+00+40+25+40ZZZZZZ"},
    {'C', 40, "XXXXXX+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {'D', 40, "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+15+35+05+25+00+00+00ZZZZZZ"},
    {'E', 35, "XXXXXX+35+00+00+00+00+80+35+80XXXXXX+00+40+35+40ZZZZZZ"},
    {'F', 35, "XXXXXX+00+00+00+80+35+80XXXXXX+00+40+35+40ZZZZZZ"},
    {'G', 40, "XXXXXX+20+40+40+40+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {'H', 40, "XXXXXX+00+00+00+80XXXXXX+40+00+40+80XXXXXX+00+40+40+40ZZZZZZ"},
    {'I', 0, "XXXXXX+00+00+00+80ZZZZZZ"},
    {'J', 40, "XXXXXX+40+80+40+15+35+05+25+00+15+00+05+05+00+15ZZZZZZ"},
    {'K', 40, "XXXXXX+00+00+00+80XXXXXX+00+25+40+80XXXXXX+15+40+40+00ZZZZZZ"},
    {'L', 35, "XXXXXX+00+80+00+00+35+00ZZZZZZ"},
    {'M', 50, "XXXXXX+00+00+00+80+25+30+50+80+50+00ZZZZZZ"},
    {'N', 40, "XXXXXX+00+00+00+80+40+00+40+80ZZZZZZ"},
    {'O', 40, "XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {'P', 40, "XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+00+40ZZZZZZ"},
    {'Q', 45, "XXXXXX+20+15+45+00XXXXXX+40+65+40+15+35+05+25+00+15+00+05+05+00+15+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {'R', 40, "XXXXXX+20+40+35+30+40+20+40+00XXXXXX+00+00+00+80+25+80+35+75+40+65+40+55+35+45+25+40+00+40ZZZZZZ"},
    {'S', 40, "XXXXXX+00+15+05+05+15+00+25+00+35+05+40+15+40+25+35+35+25+40+15+40+05+45+00+55+00+65+05+75+15+80+25+80+35+75+40+65ZZZZZZ"},
    {'T', 40, "XXXXXX+20+00+20+80XXXXXX+00+80+40+80ZZZZZZ"},
    {'U', 40, "XXXXXX+00+80+00+15+05+05+15+00+25+00+35+05+40+15+40+80ZZZZZZ"},
    {'V', 50, "XXXXXX+00+80+25+00+50+80ZZZZZZ"},
    {'W', 50, "XXXXXX+00+80+00+00+25+50+50+00+50+80ZZZZZZ"},
    {'X', 50, "XXXXXX+00+80+50+00XXXXXX+00+00+50+80ZZZZZZ"},
    {'Y', 50, "XXXXXX+00+80+25+40+25+00XXXXXX+25+40+50+80ZZZZZZ"},
    {'Z', 40, "XXXXXX+00+80+40+80+00+00+40+00ZZZZZZ"},
    {'\\', 40, "XXXXXX+40+00+00+80ZZZZZZ"},
    {'_', 50, "XXXXXX+00+00+50+00ZZZZZZ"},
    {'a', 30, "XXXXXX+00+40+10+45+22+45+30+35+30+00XXXXXX+30+15+25+25+15+27+05+25+00+15+02+05+10+00+15+00+17+00+25+05+30+15ZZZZZZ"},
    {'b', 30, "XXXXXX+00+00+00+80XXXXXX+00+32+05+42+15+45+25+42+30+32+30+12+25+02+15+00+05+02+00+12ZZZZZZ"},
    {'c', 25, "XXXXXX+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02ZZZZZZ"},
    {'d', 30, "XXXXXX+30+00+30+80XXXXXX+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {'e', 30, "XXXXXX+30+05+22+00+12+00+02+05+00+15+00+32+05+42+15+45+25+42+30+35+30+25+00+25ZZZZZZ"},
    {'f', 20, "XXXXXX+10+00+10+75+15+80+20+77XXXXXX+00+45+20+45ZZZZZZ"},
    {'g', 30, "XXXXXX+00-15+10-20+17-20+27-15+30-05+30+45XXXXXX+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {'h', 30, "XXXXXX+00+00+00+80XXXXXX+00+32+05+42+15+45+25+42+30+32+30+00ZZZZZZ"},
    {'i', 0, "XXXXXX+00+00+00+45XXXXXX+00+60+00+60ZZZZZZ"},
    {'j', 10, "XXXXXX+10+60+10+60XXXXXX+00-20+05-20+10-12+10+45ZZZZZZ"},
    {'k', 30, "XXXXXX+00+00+00+80XXXXXX+15+30+30+00XXXXXX+00+20+30+45ZZZZZZ"},
    {'l', 0, "XXXXXX+00+00+00+80ZZZZZZ"},
    {'m', 50, "XXXXXX+00+00+00+45XXXXXX+00+37+10+45+20+42+25+35+25+00XXXXXX+25+37+35+45+45+42+50+35+50+00ZZZZZZ"},
    {'n', 30, "XXXXXX+00+00+00+45XXXXXX+00+35+05+42+15+45+25+42+30+35+30+00ZZZZZZ"},
    {'o', 30, "XXXXXX+30+12+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {'p', 30, "XXXXXX+00+45+00-20XXXXXX+00+15+05+02+15+00+25+02+30+12+30+32+25+42+15+45+05+42+00+30ZZZZZZ"},
    {'q', 30, "XXXXXX+30+45+30-20XXXXXX+30+12+25+02+15+00+05+02+00+12+00+32+05+42+15+45+25+42+30+32ZZZZZZ"},
    {'r', 20, "XXXXXX+00+00+00+45XXXXXX+00+35+10+45+20+45ZZZZZZ"},
    {'s', 30, "XXXXXX+00+05+10+00+20+00+30+05+30+15+25+20+05+25+00+30+00+40+10+45+20+45+30+40ZZZZZZ"},
    {'t', 20, "XXXXXX+10+80+10+05+15+00+20+02XXXXXX+00+45+20+45ZZZZZZ"},
    {'u', 30, "XXXXXX+30+45+30+00XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45ZZZZZZ"},
    {'v', 40, "XXXXXX+00+45+20+00+40+45ZZZZZZ"},
    {'w', 55, "XXXXXX+00+45+15+00+30+45+45+00+55+45ZZZZZZ"},
    {'x', 40, "XXXXXX+00+45+40+00XXXXXX+00+00+40+45ZZZZZZ"},
    {'y', 40, "XXXXXX+00+45+20+00+40+45XXXXXX+20+00+15-15+10-20+05-20ZZZZZZ"},
    {'z', 30, "XXXXXX+00+45+30+45+00+00+30+00ZZZZZZ"},
    {181, 30, "XXXXXX+00+45+00-20XXXXXX+30+45+30+00XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45ZZZZZZ"},
    {196, 50, "XXXXXX+00+00+25+80+50+00XXXXXX+10+30+40+30XXXXXX+05+85+05+85XXXXXX+45+85+45+85ZZZZZZ"},
    {214, 40, "XXXXXX+40+60+40+15+35+05+25+00+15+00+05+05+00+15+00+60+05+70+15+75+25+75+35+70+40+60XXXXXX+00+85+00+85XXXXXX+40+85+40+85ZZZZZZ"},
    {220, 40, "XXXXXX+00+70+00+15+05+05+15+00+25+00+35+05+40+15+40+70XXXXXX+00+85+00+85XXXXXX+40+85+40+85ZZZZZZ"},
    {223, 35, "XXXXXX+00+00+00+70+10+75+20+70+25+60+25+50+15+40XXXXXX+15+40+25+40+30+35+35+25+35+15+30+05+25+00+15+00+10+05ZZZZZZ"},
    {228, 30, "XXXXXX+05+60+05+60XXXXXX+25+60+25+60XXXXXX+00+40+10+45+22+45+30+35+30+00XXXXXX+30+15+25+25+15+27+05+25+00+15+02+05+10+00+15+00+17+00+25+05+30+15ZZZZZZ"},
    {246, 30, "XXXXXX+05+60+05+60XXXXXX+25+60+25+60XXXXXX+30+12+30+32+25+42+15+45+05+42+00+32+00+12+05+02+15+00+25+02+30+12ZZZZZZ"},
    {252, 30, "XXXXXX+00+60+00+60XXXXXX+30+60+30+60XXXXXX+30+45+30+00XXXXXX+30+10+25+02+15+00+05+02+00+10+00+45ZZZZZZ"},
};

constexpr std::string_view EndToken = "ZZZZZZ";
constexpr std::string_view StrokeToken = "XXXXXX";

// Maps each 8-bit code to its glyph, or to null where there is none. If two entries shared a code,
// the later one would win.
struct TGlyphIndex {
    std::array<const TGlyph*, 256> ByCode{};
    constexpr TGlyphIndex()
    {
        for (const TGlyph& g : Glyphs)
            ByCode[g.Code] = &g;
    }
};

constexpr TGlyphIndex Index;

const TGlyph& GlyphOf(uint8_t c)
{
    const TGlyph* g = Index.ByCode[c];
    // Codes without a glyph are drawn with the full stop's strokes.
    return g ? *g : *Index.ByCode[uint8_t('.')];
}

int TokenValue(std::string_view t)
{
    // Expects exactly three characters, a sign and two digits: "+25" gives 25 and "-10" gives -10.
    // Any sign other than '-' counts as positive.
    const int v = (t[1] - '0') * 10 + (t[2] - '0');
    return t[0] == '-' ? -v : v;
}

// Casting to unsigned keeps bytes of 128 and above from reading as negative, which would wrongly
// count them as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

} // namespace

// Unlike GlyphOf, this has no fallback, so codes drawn with the full stop's glyph still report
// false.
bool HasGlyph(uint8_t c) { return Index.ByCode[c] != nullptr; }

std::string_view GlyphPoint(uint8_t c, int index)
{
    const std::string_view tokens = GlyphOf(c).Tokens;
    // Token i occupies bytes 6i to 6i + 5, so index 2 is bytes 12 to 17. A negative index, or one
    // past the string, yields the end token, so any walk over the tokens stops.
    if (index < 0 || size_t(index) * 6 + 6 > tokens.size())
        return EndToken;
    return tokens.substr(size_t(index) * 6, 6);
}

int GlyphWidth(uint8_t c)
{
    const TGlyph* g = Index.ByCode[c];
    // A code without a glyph advances by 0 font units even though it draws the full stop, so only
    // the letter gap separates it from the next one.
    return g ? g->Width : 0;
}

// Only x is multiplied by styleFactor, so the style widens or narrows letters but never changes
// their height. With scale 2 and style 1.2, the token "+25+80" at (100, 50) becomes (160, 210).
void AddGlyph(TPunkt pos, uint8_t c, ObjektList& strokes, double styleFactor, double scale, int32_t strokeWidth,
              const TStrokeContext& ctx)
{
    TObjekt* stroke = nullptr;
    for (int i = 0;; ++i) {
        const std::string_view t = GlyphPoint(c, i);
        if (t == EndToken)
            break;
        if (t == StrokeToken) {
            // Each stroke token opens a new sub-object with the caller's stroke width, layer and
            // clearance, and later points go to it.
            auto s = InitTrack(strokeWidth, ctx.Layer);
            s->Clearance = ctx.Clearance;
            stroke = s.get();
            strokes.push_back(std::move(s));
            continue;
        }
        // Points that come before the first stroke token have no stroke to join and are dropped.
        if (!stroke)
            continue;
        const double fx = TokenValue(t.substr(0, 3)), fy = TokenValue(t.substr(3, 3));
        AddPoint(*stroke, TPunkt{float(pos.X + fx * scale * styleFactor), float(pos.Y + fy * scale)});
    }
}

void LayoutText(TObjekt& text, const TStrokeContext& ctx)
{
    // The old strokes are freed before the list is cleared, so a layout run again never keeps
    // stale strokes.
    for (auto& s : text.SubObjects)
        FreeObjekt(*s);
    text.SubObjects.clear();

    // A Width of 0 gives 0.8, a Width of 2 gives 1.6, and any other value gives 1.2.
    const double f = text.Width == 0 ? 0.8 : text.Width == 2 ? 1.6 : 1.2;

    // A blank text still needs a stroke to be seen and picked.
    const bool blank = std::all_of(text.Text.begin(), text.Text.end(), IsBlank);
    // An empty or all-blank text is laid out as a single full stop.
    const std::string_view str = blank ? std::string_view(".") : std::string_view(text.Text);

    // Converts font units to board units: an Outer of 180 gives k = 2.
    const double k = double(text.Outer) / 90.0;
    const int thickness = Round(text.Inner);
    int32_t strokeWidth;
    int gap;
    // Thickness 2 gives a wider pen and a wider gap, thickness 0 a narrower one of each, and any
    // other value takes the middle case. With k = 2, the pen widths before rounding are about
    // 28.6, 11.1 and 20.
    if (thickness == 2) {
        strokeWidth = Round(k / 0.7 * 10);
        gap = 28;
    } else if (thickness == 0) {
        strokeWidth = Round(k / 1.8 * 10);
        gap = 16;
    } else {
        strokeWidth = Round(k * 10);
        gap = 22;
    }

    // The gap is in font units scaled by k without the style factor: 22 with k = 2 gives 44.
    const double gapUnits = Round(gap * k);
    double x = text.X;
    for (const char ch : str) {
        const uint8_t c = static_cast<uint8_t>(ch);
        AddGlyph(TPunkt{float(x), text.Y}, c, text.SubObjects, f, k, strokeWidth, ctx);
        // A glyph of width 40 with k = 2 and f = 1.2 advances Round(96), and then the gap is
        // added.
        x += Round(GlyphWidth(c) * k * f) + gapUnits;
    }

    // Mirroring turns the text over about its reference point, so the mirrored
    // text reads from the reference point towards the other side. Laying out
    // the same text again then gives the same strokes, and a text mirrored by
    // the mirror command (which moves the reference point with it) keeps its
    // place when it is laid out anew.
    const double rx = text.X, ry = text.Y;
    // Mirroring happens before rotation, and both act about the same reference point, so that
    // point never moves.
    if (text.OptionB)
        for (auto& s : text.SubObjects)
            for (TPunkt& p : s->Points)
                p.Y = float(2 * ry - p.Y);
    if (text.OptionA)
        for (auto& s : text.SubObjects)
            for (TPunkt& p : s->Points)
                p.X = float(2 * rx - p.X);

    // Multiples of 360, including 0, skip the turn. Otherwise every point is turned about (X, Y)
    // by the negated Param.
    if (text.Param % 360 != 0) {
        const TPunkt c{text.X, text.Y};
        for (auto& s : text.SubObjects)
            for (TPunkt& p : s->Points)
                p = RotateAbout(p, c, -double(text.Param));
    }
}

} // namespace corvenna
