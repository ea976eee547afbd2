#include "edit/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

int Mod360(int64_t a)
{
    const int64_t r = a % 360;
    return int(r < 0 ? r + 360 : r);
}

// cos and sin of a clockwise turn; quarter turns give exact 0 and 1 so that
// objects on a grid stay on it.
struct TTurn {
    double Cos = 1;
    double Sin = 0;
    explicit TTurn(double angle)
    {
        const double r = std::fmod(angle, 360.0);
        const double q = r < 0 ? r + 360.0 : r;
        if (q == 0.0) {
            Cos = 1, Sin = 0;
        } else if (q == 90.0) {
            Cos = 0, Sin = 1;
        } else if (q == 180.0) {
            Cos = -1, Sin = 0;
        } else if (q == 270.0) {
            Cos = 0, Sin = -1;
        } else {
            const double a = q * std::numbers::pi / 180.0;
            Cos = std::cos(a);
            Sin = std::sin(a);
        }
    }
    // Clockwise on the screen is clockwise in board axes too: y points up
    // on both.
    TPunkt Apply(TPunkt p, TPunkt c) const
    {
        const double dx = double(p.X) - c.X, dy = double(p.Y) - c.Y;
        return TPunkt{float(c.X + dx * Cos + dy * Sin), float(c.Y - dx * Sin + dy * Cos)};
    }
};

void TurnPoints(std::vector<TPunkt>& pts, TPunkt c, const TTurn& t)
{
    for (auto& p : pts)
        p = t.Apply(p, c);
}

bool Elongated(uint8_t shape) { return shape >= ShapeRoundedH && shape <= ShapeRectV; }
bool Octagonal(uint8_t shape) { return shape == ShapeOctagon || shape == ShapeOctagonH || shape == ShapeOctagonV; }

// An elongated pad whose reference edge stands upright takes the label of
// the other orientation; its outline list is shifted so that the reference
// edge of the new label lies where the label expects it.
void Relabel(TObjekt& pad)
{
    if (!Elongated(pad.Shape))
        return;
    const int dir = Round(PadAngle(pad));
    if (!((dir >= 45 && dir <= 135) || (dir >= 225 && dir <= 315)))
        return;
    pad.Shape = uint8_t(pad.Shape <= ShapeRectH ? pad.Shape + 3 : pad.Shape - 3);
    const size_t shift = Octagonal(pad.Shape) ? 2 : 1;
    if (pad.Points.size() > shift)
        std::rotate(pad.Points.begin(), pad.Points.begin() + std::ptrdiff_t(shift), pad.Points.end());
}

void RotateWith(TObjekt& o, TPunkt c, double angle, const TTurn& t)
{
    switch (o.Kind) {
    case KindTrack:
    case KindZone:
    case KindSmdPad:
        TurnPoints(o.Points, c, t);
        break;
    case KindCircle: {
        const TPunkt m = t.Apply(TPunkt{o.X, o.Y}, c);
        o.X = m.X;
        o.Y = m.Y;
        // Arc angles run counter-clockwise: a clockwise turn lowers them.
        const int64_t a = Round64(angle);
        o.Spokes = Mod360(int64_t(o.Spokes) - a);
        o.Width = Mod360(int64_t(o.Width) - a);
        break;
    }
    case KindText: {
        o.Param = Mod360(int64_t(o.Param) + Round64(angle));
        const TPunkt m = t.Apply(TPunkt{o.X, o.Y}, c);
        o.X = m.X;
        o.Y = m.Y;
        for (auto& s : o.SubObjects)
            RotateWith(*s, c, angle, t);
        break;
    }
    case KindLegacyFontText: {
        // System-font texts only know four orientations.
        const TTurn quarter(90.0);
        const TPunkt a = quarter.Apply(TPunkt{o.X, o.Y}, c);
        const TPunkt b = quarter.Apply(TPunkt{o.Outer, o.Inner}, c);
        o.X = a.X;
        o.Y = a.Y;
        o.Outer = b.X;
        o.Inner = b.Y;
        o.Spokes = Mod360(int64_t(o.Spokes) + 90);
        break;
    }
    case KindPad: {
        Relabel(o);
        const TPunkt m = t.Apply(TPunkt{o.X, o.Y}, c);
        o.X = m.X;
        o.Y = m.Y;
        TurnPoints(o.Points, c, t);
        break;
    }
    default:
        break;
    }
}

float Reflect(float v, double m) { return float(2.0 * m - v); }

void Mirror(TObjekt& o, double m, bool horizontal)
{
    auto flip = [&](float& x, float& y) {
        if (horizontal)
            x = Reflect(x, m);
        else
            y = Reflect(y, m);
    };
    switch (o.Kind) {
    case KindPad:
        flip(o.X, o.Y);
        for (auto& p : o.Points)
            flip(p.X, p.Y);
        break;
    case KindTrack:
    case KindZone:
    case KindSmdPad:
        for (auto& p : o.Points)
            flip(p.X, p.Y);
        break;
    case KindCircle: {
        // The centre moves by a whole number of units, as the arc handles do.
        if (horizontal)
            o.X += float(Round((m - o.X) * 2.0));
        else
            o.Y += float(Round((m - o.Y) * 2.0));
        const int s = Mod360(o.Spokes), e = Mod360(o.Width);
        const int ms = horizontal ? Mod360(180 - s) : Mod360(360 - s);
        const int me = horizontal ? Mod360(180 - e) : Mod360(360 - e);
        // Exchanged, so that the arc still runs counter-clockwise from start to end.
        o.Spokes = me;
        o.Width = ms;
        break;
    }
    case KindText:
        if (horizontal)
            o.OptionA = o.OptionA ? 0 : 1;
        else
            o.OptionB = o.OptionB ? 0 : 1;
        flip(o.X, o.Y);
        for (auto& s : o.SubObjects)
            Mirror(*s, m, horizontal);
        o.Param = Mod360(360 - int64_t(o.Param));
        break;
    case KindLegacyFontText:
        flip(o.X, o.Y);
        flip(o.Outer, o.Inner);
        break;
    default:
        break;
    }
}

} // namespace

TPunkt TurnPoint(TPunkt p, TPunkt c, double angle) { return TTurn(angle).Apply(p, c); }

void RotateObjekt(TObjekt& o, TPunkt c, double angle) { RotateWith(o, c, angle, TTurn(angle)); }

void MirrorObjektH(TObjekt& o, double cx) { Mirror(o, cx, true); }
void MirrorObjektV(TObjekt& o, double cy) { Mirror(o, cy, false); }

uint8_t OtherSideLayer(uint8_t layer)
{
    switch (layer) {
    case LayerC1: return LayerC2;
    case LayerC2: return LayerC1;
    case LayerS1: return LayerS2;
    case LayerS2: return LayerS1;
    default: return layer;
    }
}

void ChangeSide(TObjekt& o) { o.Layer = OtherSideLayer(o.Layer); }

void PutOnLayer(TObjekt& o, uint8_t layer)
{
    o.Layer = layer;
    if (!IsCopperLayer(layer))
        o.KeepOut = 0;
}

} // namespace corvenna
