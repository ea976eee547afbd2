/*
 * Turns the wizard dialog's values into pad patterns: per-family defaults, the pad count, single
 * pads, the whole pattern in a clipboard, and the mapping that fits a pattern into the preview.
 * Lengths arrive in mm and become internal units by a factor of 100. Counts are rounded to whole
 * numbers first. Every pad of a pattern comes from MakeWizardPad, so pad kind, size and clearance
 * are decided in one place.
 */
#include "edit/bt_wizard.h"

#include "edit/transform.h"
#include "model/clipboard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace corvenna {

void ApplyWizardDefaults(TWizardValues& v)
{
    // The pad sizes are reset whatever the family.
    v.XPad = 1.6;
    v.YPad = 0.8;
    v.SMDX = 0.8;
    v.SMDY = 1.6;
    switch (v.Typ) {
    case WizardSingleRow:
        v.HAnz = 8;
        v.D = 2.54;
        break;
    case WizardDoubleRow:
        v.HAnz = 8;
        v.D = 2.54;
        v.Y = 2.54;
        break;
    case WizardQuad:
        v.HAnz = 8;
        v.VAnz = 8;
        v.D = 2.54;
        v.Y = 25.4;
        v.X = 25.4;
        break;
    case WizardRing:
        v.HAnz = 16;
        v.D = 25.4;
        break;
    case WizardTwoRings:
        v.HAnz = 16;
        v.D = 25.4;
        v.Y = 2.54;
        break;
    default:
        break;
    }
}

bool WizardUsesVAnz(int typ) { return typ == WizardQuad; }
bool WizardUsesY(int typ) { return typ == WizardDoubleRow || typ == WizardQuad || typ == WizardTwoRings; }
bool WizardUsesX(int typ) { return typ == WizardQuad; }

int WizardPadCount(const TWizardValues& v)
{
    // Counts are rounded and kept from going negative; a quad with HAnz 8 and VAnz 8 gives 2*8 +
    // 2*8 = 32 pads.
    const int n = std::max(0, Round(v.HAnz));
    const int m = std::max(0, Round(v.VAnz));
    switch (v.Typ) {
    case WizardSingleRow:
    case WizardRing:
        return n;
    case WizardDoubleRow:
    case WizardTwoRings:
        return 2 * n;
    case WizardQuad:
        return 2 * n + 2 * m;
    default:
        return 0;
    }
}

ObjektPtr MakeWizardPad(const TWizardValues& v, TPunkt p, double angle, uint8_t layer)
{
    ObjektPtr o;
    if (!v.Smd) {
        // Through-hole sizes go in as half their hundredfold mm value, so XPad 1.6 becomes 80; the
        // angle is not used here.
        o = InitPad(p, layer, ShapeRound, float(v.YPad * 50), float(v.XPad * 50));
    } else {
        // SMD sides are rounded to whole internal units, so 0.8 mm becomes 80.
        o = InitSmdPad(p, float(Round(v.SMDX * 100)), layer, float(Round(v.SMDY * 100)));
        // As the rotate command turns an SMD pad: about its own centre.
        RotateObjekt(*o, PadCentre(*o), angle);
    }
    o->Clearance = 40;
    return o;
}

void GenerateWizardPads(const TWizardValues& v, uint8_t layer, TClipboard& clip)
{
    clip.Objects.clear();
    clip.Layer = layer;
    const int n = Round(v.HAnz);
    const int m = Round(v.VAnz);
    // Distances in internal units: a 2.54 mm pitch becomes 254.
    const double d = v.D * 100, Y = v.Y * 100, X = v.X * 100;
    auto add = [&](double x, double y, double angle) {
        clip.Objects.push_back(MakeWizardPad(v, TPunkt{float(x), float(y)}, angle, layer));
    };
    switch (v.Typ) {
    case WizardSingleRow:
        for (int i = 0; i < n; ++i)
            add(i * d, 0, 0);
        break;
    case WizardDoubleRow:
        for (int i = 0; i < n; ++i) {
            add(i * d, 0, 0);
            add(i * d, Y, 0);
        }
        break;
    case WizardQuad: {
        // The rectangle spans 0..X by 0..Y, with each row centred on its side. With n = 8, d = 254
        // and X = 2540, the row is 1778 wide and runs from x = 381 to 2159.
        const double cx = X / 2, cy = Y / 2;
        const double w = (n - 1) * d, h = (m - 1) * d;
        for (int i = 0; i < n; ++i) {
            const double px = cx - w / 2 + i * d;
            add(px, cy - Y / 2, 0);
            add(px, cy + Y / 2, 0);
        }
        for (int j = 0; j < m; ++j) {
            const double py = cy - h / 2 + j * d;
            // The side rows are turned 90 degrees, which only SMD pads show.
            add(cx - X / 2, py, 90);
            add(cx + X / 2, py, 90);
        }
        break;
    }
    case WizardRing:
    case WizardTwoRings: {
        // The HAnz test keeps the step below from dividing by zero.
        if (n <= 0 || v.HAnz <= 0)
            break;
        // D is the ring's diameter, so the radius is D * 50. D = 25.4 and Y = 2.54 give radii of
        // 1270 and 1524.
        const double r1 = v.D * 50;
        const double r2 = r1 + Y;
        // Pads are spread evenly, starting on the positive x axis; 16 pads lie 22.5 degrees apart.
        const double step = 360.0 / v.HAnz;
        for (int i = 0; i < n; ++i) {
            const double t = i * step;
            const double c = std::cos(t * std::numbers::pi / 180), s = std::sin(t * std::numbers::pi / 180);
            add(r1 * c, r1 * s, 180 - t);
            if (v.Typ == WizardTwoRings)
                add(r2 * c, r2 * s, 180 - t);
        }
        break;
    }
    default:
        break;
    }
}

TWizardPreviewMapping WizardPreviewMapping(const TRect& box, int w, int h)
{
    const double bw = double(box.Right) - box.Left;
    const double bh = double(box.Bottom) - box.Top;
    // A box without width or height (every pad on one point, of no size)
    // leaves only the other side to scale by; without either, one unit is
    // one pixel.
    const double inf = std::numeric_limits<double>::infinity();
    // A box 1000 wide and 500 high in a 190 x 190 preview gives sx = 0.18 and sy = 0.36. So s =
    // 0.18, and the width fills 180 pixels.
    const double sx = bw > 0 ? std::abs((w - 10) / bw) : inf;
    const double sy = bh > 0 ? std::abs((h - 10) / bh) : inf;
    double s = std::min(sx, sy);
    if (s == inf)
        s = 1;
    s = std::max(s, 0.01);
    TWizardPreviewMapping m;
    m.Scale = s;
    const double cx = (double(box.Left) + box.Right) / 2, cy = (double(box.Top) + box.Bottom) / 2;
    // The negative y scale makes y point up, and the translation puts the box centre at the
    // preview centre.
    m.BoardToDevice = QTransform(s, 0, 0, -s, w / 2.0 - s * cx, h / 2.0 + s * cy);
    return m;
}

} // namespace corvenna
