/*
 * Converts between the dialog's TTextValues and the fields of a text object. Outer holds the
 * height times 100, Inner the stroke class, Width the style, Param the angle in 0..359, and
 * OptionA and OptionB the horizontal and vertical mirroring. MakeText and ApplyTextValues lay out
 * the strokes through LayoutText using the text's layer and clearance. CarryOffset works from the
 * laid-out bounding rectangle.
 */
#include "edit/text_place.h"

#include "model/bounds.h"
#include "view/stroke_font.h"

#include <algorithm>

namespace corvenna {

double MinHeightForThickness(int thickness)
{
    switch (thickness) {
    // Thin needs the largest minimum and thick the smallest; any value other than 0 or 2 gets the
    // normal minimum.
    case 0: return 2.5;
    case 2: return 1.0;
    default: return 1.5;
    }
}

namespace {

void LayOut(TObjekt& text)
{
    TStrokeContext ctx;
    ctx.Layer = text.Layer;
    ctx.Clearance = text.Clearance;
    LayoutText(text, ctx);
}

} // namespace

ObjektPtr MakeText(const TTextValues& v, int number, uint8_t layer, int32_t clearance)
{
    std::string s = v.Text;
    // The number is appended as decimal digits, so "R" with number 3 becomes "R3".
    if (number >= 0)
        s += std::to_string(number);
    // The angle is wrapped into 0..359 (for example, -90 becomes 270), and 5.0 mm is stored as
    // 500.
    ObjektPtr o = InitText(TextParking, s, v.MirrorV, v.MirrorH, layer, std::clamp(v.Style, 0, 2),
                           std::clamp(v.Thickness, 0, 2), float(Round(v.HeightMm * 100)),
                           ((v.Angle % 360) + 360) % 360);
    o->Clearance = clearance;
    LayOut(*o);
    if (o->SubObjects.empty())
        return nullptr;
    return o;
}

TTextValues TextValuesOf(const TObjekt& text)
{
    TTextValues v;
    v.Text = text.Text;
    v.HeightMm = text.Outer / 100.0;
    // Any Inner value other than 0 or 2 reads back as normal.
    v.Thickness = text.Inner == 0 ? 0 : text.Inner == 2 ? 2 : 1;
    v.Style = std::clamp(text.Width, 0, 2);
    v.Angle = text.Param;
    v.MirrorH = text.OptionA != 0;
    v.MirrorV = text.OptionB != 0;
    v.AutoNumber = false;
    return v;
}

void ApplyTextValues(TObjekt& text, const TTextValues& v)
{
    text.Text = v.Text;
    text.Outer = float(Round(v.HeightMm * 100));
    text.Inner = float(std::clamp(v.Thickness, 0, 2));
    text.Width = std::clamp(v.Style, 0, 2);
    text.Param = ((v.Angle % 360) + 360) % 360;
    text.OptionA = v.MirrorH ? 1 : 0;
    text.OptionB = v.MirrorV ? 1 : 0;
    LayOut(text);
}

TPunkt CarryOffset(const TObjekt& text, TPunkt pointer, int32_t boardWidth)
{
    // TRect's Top is the smaller y, which is the lower edge on the board.
    const TRect r = ObjectBounds(text);
    const float w = float(r.Right - r.Left), h = float(r.Bottom - r.Top);
    TPunkt at = pointer;
    // The X limit keeps the right edge inside the board: with a board width of 1000, a text width
    // of 200 and the pointer at 900, the corner goes to 800.
    at.X = std::min(at.X, float(boardWidth) - w);
    at.Y = std::min(at.Y, -h);
    // The offset moves the rectangle's current corner (Left, Top) onto the chosen point.
    return TPunkt{at.X - float(r.Left), at.Y - float(r.Top)};
}

} // namespace corvenna
