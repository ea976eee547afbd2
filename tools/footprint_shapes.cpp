#include "footprint_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace corvenna::footprints {

namespace {

constexpr double Silk = 0.2;      // print line width
constexpr double SilkClear = 0.2; // print kept this far from copper
constexpr double Deg = std::numbers::pi / 180;

float U(double mm) { return float(std::round(mm * 100 * 1000) / 1000); } // mm -> units, no float noise

struct TBox {
    double L, B, R, T; // mm
    bool Contains(double x, double y, double grow) const
    {
        return x > L - grow && x < R + grow && y > B - grow && y < T + grow;
    }
};

// Collects the objects of one footprint. Print lines and arcs are cut where
// they would come closer than SilkClear to a pad, so every outline may be
// drawn at the part's true size.
class TBuilder {
public:
    explicit TBuilder(const TFootprintRow& row) : Row(row) {}

    const TFootprintRow& Row;
    ObjektList List;

    void Pad(double x, double y, double diameter, double drill, bool square)
    {
        CheckHole(diameter, drill);
        List.push_back(InitPad(TPunkt{U(x), U(y)}, LayerC2, square ? ShapeSquare : ShapeRound, U(drill / 2),
                               U(diameter / 2)));
        List.back()->Clearance = 40;
        Pads_.push_back(TBox{x - diameter / 2, y - diameter / 2, x + diameter / 2, y + diameter / 2});
    }
    // An SMD pad of w along x and h along y.
    void Smd(double x, double y, double w, double h)
    {
        if (!(w > 0 && h > 0))
            throw std::runtime_error(Row.Name + ": SMD pad without size");
        List.push_back(InitSmdPad(TPunkt{U(x), U(y)}, U(w), LayerC1, U(h)));
        List.back()->Clearance = 40;
        Pads_.push_back(TBox{x - w / 2, y - h / 2, x + w / 2, y + h / 2});
    }

    void Line(double x1, double y1, double x2, double y2, double width = Silk)
    {
        const double len = std::hypot(x2 - x1, y2 - y1);
        if (len <= 0)
            return;
        // Walk the line in small steps and keep the runs clear of the pads.
        const int steps = std::max(1, int(std::ceil(len / 0.01)));
        int start = -1;
        auto flush = [&](int end) {
            if (start < 0)
                return;
            const double a = double(start) / steps, b = double(end) / steps;
            if ((b - a) * len >= 0.3) {
                auto t = InitTrack(U(width), SilkLayer());
                AddPoint(*t, TPunkt{U(x1 + (x2 - x1) * a), U(y1 + (y2 - y1) * a)});
                AddPoint(*t, TPunkt{U(x1 + (x2 - x1) * b), U(y1 + (y2 - y1) * b)});
                List.push_back(std::move(t));
            }
            start = -1;
        };
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const bool free = Free(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, width / 2);
            if (free && start < 0)
                start = i;
            if (!free)
                flush(i - 1);
        }
        flush(steps);
    }
    void Rect(double l, double b, double r, double t)
    {
        Line(l, b, r, b);
        Line(r, b, r, t);
        Line(r, t, l, t);
        Line(l, t, l, b);
    }
    // An arc of radius r counter-clockwise from `from` to `to` degrees (whole
    // degrees; from == to: the full circle), cut where it meets pads.
    void Arc(double cx, double cy, double r, int from, int to)
    {
        if (to <= from)
            to += 360;
        std::vector<int> free;
        for (int a = from; a <= to; ++a)
            if (Free(cx + r * std::cos(a * Deg), cy + r * std::sin(a * Deg), Silk / 2 + 0.02))
                free.push_back(a);
        if (int(free.size()) == to - from + 1) {
            AddArc(cx, cy, r, from, to);
            return;
        }
        // Runs of free degrees, each pulled in by a degree at a cut end.
        size_t i = 0;
        while (i < free.size()) {
            size_t j = i;
            while (j + 1 < free.size() && free[j + 1] == free[j] + 1)
                ++j;
            int a = free[i], b = free[j];
            if (a != from)
                ++a;
            if (b != to)
                --b;
            if ((b - a) * Deg * r >= 0.3)
                AddArc(cx, cy, r, a, b);
            i = j + 1;
        }
    }
    void Circle(double cx, double cy, double r) { Arc(cx, cy, r, 0, 360); }
    // A filled print dot; the pin-1 mark where the pad shape does not say it.
    void Dot(double x, double y)
    {
        if (!Free(x, y, 0.25))
            throw std::runtime_error(Row.Name + ": the pin-1 mark lies on a pad");
        auto c = InitCircle(TPunkt{U(x), U(y)}, U(0.25), 0, SilkLayer(), 0);
        c->Filled = 1;
        List.push_back(std::move(c));
    }
    void Plus(double x, double y, double half)
    {
        Line(x - half, y, x + half, y);
        Line(x, y - half, x, y + half);
    }

private:
    uint8_t SilkLayer() const { return LayerS1; }
    bool Free(double x, double y, double halfWidth) const
    {
        for (const TBox& b : Pads_)
            if (b.Contains(x, y, SilkClear + halfWidth))
                return false;
        return true;
    }
    void AddArc(double cx, double cy, double r, int from, int to)
    {
        auto c = InitCircle(TPunkt{U(cx), U(cy)}, U(r + Silk / 2), U(r - Silk / 2), SilkLayer(), 0);
        if (to - from < 360) {
            c->Spokes = ((from % 360) + 360) % 360;
            c->Width = ((to % 360) + 360) % 360;
        }
        List.push_back(std::move(c));
    }
    void CheckHole(double diameter, double drill) const
    {
        if (!(drill > 0 && diameter >= drill + 0.4))
            throw std::runtime_error(Row.Name + ": a pad needs a drill and a ring of at least 0.2 mm");
    }

    std::vector<TBox> Pads_;
};

int Pins(const TFootprintRow& r, double fallback = -1)
{
    const double n = fallback < 0 ? r.Need("pins") : r.Get("pins", fallback);
    if (n < 1 || n != std::floor(n))
        throw std::runtime_error(r.Name + ": pins must be a whole number of at least 1");
    return int(n);
}

// How far an outline must stay from a row of round pads of diameter d.
double Around(double d) { return d / 2 + SilkClear + Silk / 2 + 0.05; }

void Dil(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const int n = Pins(r);
    if (n % 2)
        throw std::runtime_error(r.Name + ": a dual-in-line part has an even number of pins");
    const double p = r.Need("pitch"), rows = r.Need("rows"), d = r.Need("pad"), drill = r.Need("drill");
    const int half = n / 2;
    for (int i = 0; i < half; ++i)
        b.Pad(i * p, 0, d, drill, i == 0);
    for (int i = 0; i < half; ++i)
        b.Pad((half - 1 - i) * p, rows, d, drill, false);
    // The body is drawn between the rows; its notch marks the pin-1 end.
    const double yb = std::max((rows - r.Need("body")) / 2, Around(d));
    const double yt = rows - yb;
    const double xl = -p / 2 - 0.25, xr = (half - 1) * p + p / 2 + 0.25;
    const double notch = std::min(0.8, (yt - yb) / 3);
    b.Line(xl, yb, xr, yb);
    b.Line(xr, yb, xr, yt);
    b.Line(xr, yt, xl, yt);
    b.Line(xl, yt, xl, rows / 2 + notch);
    b.Line(xl, rows / 2 - notch, xl, yb);
    b.Arc(xl, rows / 2, notch, 270, 90);
}

void Sil(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const int n = Pins(r);
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill");
    for (int i = 0; i < n; ++i)
        b.Pad(i * p, 0, d, drill, i == 0);
    const double mid = (n - 1) * p / 2;
    const double hx = std::max(r.Get("length", 0) / 2, mid + p / 2);
    const double hy = std::max(r.Need("body") / 2, Around(d));
    b.Rect(mid - hx, -hy, mid + hx, hy);
    b.Dot(0, -hy - 0.55);
}

void Header(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const int n = Pins(r);
    if (n % 2)
        throw std::runtime_error(r.Name + ": a two-row header has an even number of pins");
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill");
    for (int k = 0; k < n / 2; ++k) {
        b.Pad(k * p, 0, d, drill, k == 0);
        b.Pad(k * p, p, d, drill, false);
    }
    const double m = std::max(p / 2, Around(d));
    b.Rect(-m, -m, (n / 2 - 1) * p + m, p + m);
    b.Dot(0, -m - 0.55);
}

void To92(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill");
    for (int i = 0; i < 3; ++i)
        b.Pad(i * p, 0, d, drill, i == 0);
    // The round back and the flat front of the body about the middle lead.
    const double rad = r.Need("body") / 2 + Silk / 2;
    const double front = std::max(rad * 0.65, Around(d));
    const int a = int(std::ceil(std::asin(front / rad) / Deg));
    b.Arc(p, 0, rad, -a, 180 + a);
    const double fx = rad * std::cos(a * Deg);
    b.Line(p - fx, -rad * std::sin(a * Deg), p + fx, -rad * std::sin(a * Deg));
    b.Dot(0, -front - 0.6);
}

// TO-126, TO-220: leads in a row, the body standing behind them.
void To(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const int n = Pins(r, 3);
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill");
    for (int i = 0; i < n; ++i)
        b.Pad(i * p, 0, d, drill, i == 0);
    const double body = r.Need("body"), mid = (n - 1) * p / 2, hx = r.Need("length") / 2;
    const double front = std::max(r.Get("front", body * 0.4), Around(d));
    const double back = std::max(body - front, Around(d));
    b.Rect(mid - hx, -front, mid + hx, back);
    if (const double tab = r.Get("tab", 0); tab > 0 && back - tab > Around(d))
        b.Line(mid - hx, back - tab, mid + hx, back - tab);
    b.Dot(mid - hx - 0.55, -front);
}

void Radial(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill");
    b.Pad(0, 0, d, drill, true);
    b.Pad(p, 0, d, drill, false);
    const double rad = std::max(r.Need("body") / 2, p / 2 + Around(d));
    b.Circle(p / 2, 0, rad);
    // "+" beside pin 1, outside the body.
    const double k = (rad + 0.9) / std::sqrt(2.0);
    b.Plus(p / 2 - k, k, 0.45);
}

// Two pads in a rectangular body: ceramic and film capacitors.
void Box(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill");
    b.Pad(0, 0, d, drill, true);
    b.Pad(p, 0, d, drill, false);
    const double hx = std::max(r.Need("length") / 2, p / 2 + Around(d));
    const double hy = std::max(r.Need("body") / 2, Around(d));
    b.Rect(p / 2 - hx, -hy, p / 2 + hx, hy);
    b.Dot(0, -hy - 0.55);
}

// Axial parts lying between their pads; a diode's band marks its cathode, pin 1.
void Axial(TBuilder& b, bool band)
{
    const TFootprintRow& r = b.Row;
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill");
    b.Pad(0, 0, d, drill, true);
    b.Pad(p, 0, d, drill, false);
    const double hx = std::min(r.Need("length") / 2, p / 2 - Around(d));
    if (hx < 0.5)
        throw std::runtime_error(r.Name + ": the body does not fit between the pads");
    const double hy = r.Need("body") / 2;
    b.Rect(p / 2 - hx, -hy, p / 2 + hx, hy);
    b.Line(0, 0, p / 2 - hx, 0);
    b.Line(p / 2 + hx, 0, p, 0);
    if (band) {
        const double x = p / 2 - hx + std::max(0.4, hx * 0.25);
        b.Line(x, -hy, x, hy, 0.4);
    } else {
        b.Dot(0, -std::max(hy, Around(d)) - 0.55);
    }
}

void Led(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill");
    b.Pad(0, 0, d, drill, true);
    b.Pad(p, 0, d, drill, false);
    // The rim stays round beside the pads so that its flat side shows.
    const double rad = std::max(r.Need("body") / 2, p / 2 + d / 2 + 0.8);
    // The flat side of the rim is the cathode's.
    b.Arc(p / 2, 0, rad, 210, 150);
    const double fx = p / 2 + rad * std::cos(150 * Deg), fy = rad * std::sin(150 * Deg);
    b.Line(fx, -fy, fx, fy);
}

void Crystal(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill");
    b.Pad(0, 0, d, drill, true);
    b.Pad(p, 0, d, drill, false);
    const double hy = std::max(r.Need("body") / 2, Around(d));
    const double hx = std::max(r.Need("length") / 2, p / 2 + Around(d) + hy);
    const double e = hx - hy; // centres of the round ends from the middle
    b.Line(p / 2 - e, -hy, p / 2 + e, -hy);
    b.Line(p / 2 - e, hy, p / 2 + e, hy);
    b.Arc(p / 2 - e, 0, hy, 90, 270);
    b.Arc(p / 2 + e, 0, hy, 270, 90);
    b.Dot(0, -hy - 0.55);
}

// Lying trimmer: the end pins in a row, the wiper behind their middle.
void Trimmer(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const double a = r.Need("pitch"), w = r.Need("rows"), d = r.Need("pad"), drill = r.Need("drill");
    b.Pad(0, 0, d, drill, true);
    b.Pad(a, w, d, drill, false);
    b.Pad(2 * a, 0, d, drill, false);
    const double hx = std::max(r.Need("length") / 2, a + Around(d));
    const double lo = std::min(w / 2 - r.Need("body") / 2, -Around(d));
    const double hi = std::max(w / 2 + r.Need("body") / 2, w + Around(d));
    b.Rect(a - hx, lo, a + hx, hi);
    b.Circle(a, w / 2, std::min(hx, (hi - lo) / 2) * 0.7);
    b.Dot(a - hx - 0.55, lo);
}

void Terminal(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const int n = Pins(r);
    const double p = r.Need("pitch"), d = r.Need("pad"), drill = r.Need("drill"), body = r.Need("body");
    for (int i = 0; i < n; ++i)
        b.Pad(i * p, 0, d, drill, i == 0);
    const double lo = std::min(-body * 0.45, -Around(d) - 0.8);
    const double hi = std::max(body * 0.55, Around(d));
    b.Rect(-p / 2, lo, (n - 1) * p + p / 2, hi);
    // The wire entries are on the front.
    b.Line(-p / 2, lo + 0.8, (n - 1) * p + p / 2, lo + 0.8);
    b.Dot(-p / 2 - 0.55, lo);
}

// Two SMD pads; the diodes get a cathode band, the others a dot at pin 1.
void Chip(TBuilder& b, bool band)
{
    const TFootprintRow& r = b.Row;
    const double s = r.Need("span"), w = r.Need("padw"), l = r.Need("padl");
    if (s - l < 0.2)
        throw std::runtime_error(r.Name + ": the pads overlap");
    b.Smd(-s / 2, 0, l, w);
    b.Smd(s / 2, 0, l, w);
    const double hx = std::max(r.Need("length") / 2, s / 2 + l / 2);
    const double hy = std::max(r.Need("body") / 2, w / 2 + SilkClear + Silk);
    b.Line(-hx, hy, hx, hy);
    b.Line(-hx, -hy, hx, -hy);
    if (band) {
        const double x = -s / 2 + l / 2 + SilkClear + 0.25;
        b.Line(x, -hy, x, hy, 0.3);
    } else {
        b.Dot(-s / 2 - l / 2 - 0.6, 0);
    }
}

// Small outline transistors: a lower row and an upper row of pads across
// the body, the upper row counted from the right.
void Sot(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const int n = Pins(r);
    const int up = int(r.Need("upper"));
    const int low = n - up;
    if (up < 1 || low < 1)
        throw std::runtime_error(r.Name + ": a SOT needs pins in both rows");
    const double p = r.Need("pitch"), s = r.Need("span"), w = r.Need("padw"), l = r.Need("padl");
    for (int i = 0; i < low; ++i)
        b.Smd((i - (low - 1) / 2.0) * p, -s / 2, w, l);
    const double upPitch = up > 1 ? (low - 1) * p / (up - 1) : 0;
    for (int j = 0; j < up; ++j) {
        const double tw = up == 1 ? r.Get("tabw", w) : w;
        b.Smd(((up - 1) / 2.0 - j) * upPitch, s / 2, tw, l);
    }
    const double hx = r.Need("length") / 2, hy = r.Need("body") / 2;
    b.Rect(-hx, -hy, hx, hy);
    b.Dot(-hx - 0.6, -s / 2);
}

// Two rows of gull-wing leads, counted counter-clockwise from the lower left.
void So(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const int n = Pins(r);
    if (n % 2)
        throw std::runtime_error(r.Name + ": an SO package has an even number of pins");
    const double p = r.Need("pitch"), s = r.Need("span"), w = r.Need("padw"), l = r.Need("padl");
    const int half = n / 2;
    const double x0 = -(half - 1) * p / 2;
    for (int i = 0; i < half; ++i)
        b.Smd(x0 + i * p, -s / 2, w, l);
    for (int i = 0; i < half; ++i)
        b.Smd(-x0 - i * p, s / 2, w, l);
    // The body as far as it shows between the pad rows.
    const double hx = r.Need("length") / 2;
    const double hy = std::min(r.Need("body") / 2, s / 2 - l / 2 - SilkClear - Silk);
    b.Rect(-hx, -hy, hx, hy);
    b.Line(-hx, -hy + 0.6, -hx + 0.6, -hy);
    b.Dot(x0 - w / 2 - 0.6, -s / 2);
}

// Four rows; pin 1 at the top of the left row, counted counter-clockwise.
void Qfp(TBuilder& b)
{
    const TFootprintRow& r = b.Row;
    const int n = Pins(r);
    if (n % 4)
        throw std::runtime_error(r.Name + ": a QFP has a multiple of four pins");
    const double p = r.Need("pitch"), s = r.Need("span"), w = r.Need("padw"), l = r.Need("padl");
    const int k = n / 4;
    const double e = (k - 1) * p / 2;
    for (int i = 0; i < k; ++i)
        b.Smd(-s / 2, e - i * p, l, w);
    for (int i = 0; i < k; ++i)
        b.Smd(-e + i * p, -s / 2, w, l);
    for (int i = 0; i < k; ++i)
        b.Smd(s / 2, -e + i * p, l, w);
    for (int i = 0; i < k; ++i)
        b.Smd(e - i * p, s / 2, w, l);
    const double h = r.Need("body") / 2;
    b.Rect(-h, -h, h, h);
    b.Dot(-h + 1.0, h - 1.0);
}

struct TKind {
    const char* Name;
    std::function<void(TBuilder&)> Build;
};

const std::vector<TKind>& Kinds()
{
    static const std::vector<TKind> kinds = {
        {"dil", Dil},
        {"sil", Sil},
        {"header", Header},
        {"to92", To92},
        {"to", To},
        {"radial", Radial},
        {"box", Box},
        {"axial", [](TBuilder& b) { Axial(b, false); }},
        {"diode", [](TBuilder& b) { Axial(b, true); }},
        {"led", Led},
        {"crystal", Crystal},
        {"trimmer", Trimmer},
        {"terminal", Terminal},
        {"chip", [](TBuilder& b) { Chip(b, false); }},
        {"smddiode", [](TBuilder& b) { Chip(b, true); }},
        {"sot", Sot},
        {"so", So},
        {"qfp", Qfp},
    };
    return kinds;
}

} // namespace

const std::vector<std::string>& FootprintKinds()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const TKind& k : Kinds())
            v.emplace_back(k.Name);
        return v;
    }();
    return names;
}

ObjektList BuildFootprint(const TFootprintRow& row)
{
    for (const TKind& k : Kinds())
        if (row.Kind == k.Name) {
            TBuilder b(row);
            k.Build(b);
            return std::move(b.List);
        }
    throw std::runtime_error("footprints table, line " + std::to_string(row.Line) + ": unknown kind \"" + row.Kind +
                             "\"");
}

} // namespace corvenna::footprints
