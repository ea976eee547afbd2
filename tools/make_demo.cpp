// Writes the example project examples/demo.lay: two small boards with every
// kind of object the editor draws, a group and rubberband connections.
//   make-demo OUT.lay

#include "model/groups.h"
#include "model/layout_file.h"
#include "view/stroke_font.h"

#include <QCoreApplication>

#include <cstdio>

using namespace corvenna;

namespace {

TObjekt& Push(ObjektList& l, ObjektPtr o)
{
    l.push_back(std::move(o));
    return *l.back();
}

TObjekt& Track(ObjektList& l, int32_t width, uint8_t layer, std::initializer_list<TPunkt> points)
{
    TObjekt& t = Push(l, InitTrack(width, layer));
    for (TPunkt p : points)
        AddPoint(t, p);
    return t;
}

TObjekt& Text(ObjektList& l, TPunkt at, const char* s, uint8_t layer, float height, int32_t angle = 0)
{
    TObjekt& t = Push(l, InitText(at, s, false, false, layer, 1, 1, height, angle));
    LayoutText(t, TStrokeContext{layer, 0});
    return t;
}

void Join(TObjekt& a, TObjekt& b)
{
    a.Connections.push_back(&b);
    b.Connections.push_back(&a);
}

void Outline(ObjektList& l, int32_t w, int32_t h)
{
    const float x = float(w), y = -float(h);
    Track(l, 20, LayerO, {{0, 0}, {x, 0}, {x, y}, {0, y}, {0, 0}});
}

// An 8-pin dual-in-line footprint at (x, y): pads 2.54 mm apart, rows 7.62 mm
// apart, pin 1 square, with its print outline and a notch. Returns the pads.
std::vector<TObjekt*> Dip8(ObjektList& l, float x, float y)
{
    std::vector<TObjekt*> pads;
    for (int i = 0; i < 8; ++i) {
        const bool lower = i < 4;
        const float px = x + float(lower ? i : 7 - i) * 254.0f;
        const float py = lower ? y : y + 762.0f;
        pads.push_back(&Push(l, InitPad(TPunkt{px, py}, LayerC2, i == 0 ? ShapeSquare : ShapeRoundedV, 40, 65)));
    }
    Track(l, 20, LayerS1, {{x - 150, y + 150}, {x + 912, y + 150}, {x + 912, y + 612}, {x - 150, y + 612}, {x - 150, y + 150}});
    TObjekt& notch = Push(l, InitCircle(TPunkt{x - 150, y + 381}, 70, 50, LayerS1, ShapeRound));
    notch.Spokes = 270; // a half ring opening into the body
    notch.Width = 90;
    return pads;
}

// A resistor of two SMD pads (2 mm x 1.3 mm) with its print outline.
std::vector<TObjekt*> Resistor(ObjektList& l, float x, float y)
{
    TObjekt& a = Push(l, InitSmdPad(TPunkt{x, y}, 130, LayerC1, 150));
    TObjekt& b = Push(l, InitSmdPad(TPunkt{x + 300, y}, 130, LayerC1, 150));
    Track(l, 15, LayerS1, {{x - 110, y + 120}, {x + 410, y + 120}, {x + 410, y - 120}, {x - 110, y - 120}, {x - 110, y + 120}});
    return {&a, &b};
}

void GroupLast(ObjektList& l, size_t count)
{
    DeselectAll(l);
    for (size_t i = l.size() - count; i < l.size(); ++i)
        l[i]->Selected = 1;
    GroupSelected(l);
    DeselectAll(l);
}

void AmplifierBoard(TProject& p)
{
    p.View.BoardWidth = 8000;
    p.View.BoardHeight = 5000;
    p.View.GridPitch = 127.0;
    p.View.Zoom = 0.15;
    p.View.AutoMasseOn[LayerC2 - 1] = 1;
    ObjektList& l = p.Objects();
    Outline(l, 8000, 5000);

    const size_t before = l.size();
    const auto dip = Dip8(l, 2500, -3000);
    GroupLast(l, l.size() - before); // the chip and its print stay together

    const size_t r1At = l.size();
    const auto r1 = Resistor(l, 5200, -1500);
    GroupLast(l, l.size() - r1At);
    const auto r2 = Resistor(l, 5200, -2200);

    // Connector with three square pads and a via to the top side.
    Push(l, InitPad(TPunkt{600, -1200}, LayerC2, ShapeSquare, 45, 80)).Name = "IN";
    TObjekt& gnd = Push(l, InitPad(TPunkt{600, -1454}, LayerC2, ShapeRound, 45, 80));
    TObjekt& out = Push(l, InitPad(TPunkt{600, -1708}, LayerC2, ShapeRound, 45, 80));
    gnd.OptionA = 1; // joined to the ground plane with thermal spokes
    TObjekt& via = Push(l, InitPad(TPunkt{4600, -1500}, LayerC2, ShapeRound, 15, 40));
    via.Plated = 1;
    TObjekt& via2 = Push(l, InitPad(TPunkt{4600, -2200}, LayerC2, ShapeRound, 15, 40));
    via2.Plated = 1;

    // Tracks on both sides; one was laid by the router.
    Track(l, 40, LayerC2, {{600, -1200}, {1500, -1200}, {2000, -1700}, {2500, -1700}, {2500, -2238}});
    Track(l, 30, LayerC2, {{3262, -2238}, {3262, -1500}, {4600, -1500}});
    Track(l, 30, LayerC1, {{4600, -1500}, {5200, -1500}});
    Track(l, 30, LayerC1, {{4600, -2200}, {5200, -2200}});
    TObjekt& routed = Track(l, 30, LayerC2, {{600, -1708}, {1200, -1708}, {1200, -3000}, {2500, -3000}});
    routed.Autorouted = 1;
    routed.RouteStart = &out;
    routed.RouteEnd = dip[0];

    // Still to be routed: rubberbands.
    Join(*dip[2], *r1[1]);
    Join(*dip[5], *r2[1]);
    Join(gnd, *dip[3]);
    Join(via2, *dip[6]);

    // Hatched copper area on the bottom side, kept clear of the connector.
    TObjekt& zone = Push(l, InitZone(20, LayerC2));
    for (TPunkt pt : {TPunkt{6200, -3000}, TPunkt{7700, -3000}, TPunkt{7700, -4700}, TPunkt{6200, -4700}})
        AddPoint(zone, pt);
    zone.OptionA = 1;
    zone.OptionB = 0;
    zone.Param = 60;
    TObjekt& keepOut = Push(l, InitZone(10, LayerC2));
    for (TPunkt pt : {TPunkt{300, -900}, TPunkt{950, -900}, TPunkt{950, -2000}, TPunkt{300, -2000}})
        AddPoint(keepOut, pt);
    keepOut.KeepOut = 1;

    // A mounting hole with a full ring, an arc, and the board's text.
    Push(l, InitPad(TPunkt{7600, -400}, LayerC2, ShapeRound, 160, 160));
    TObjekt& ring = Push(l, InitCircle(TPunkt{7600, -400}, 260, 230, LayerS1, ShapeRound));
    ring.Clearance = 40;
    TObjekt& arc = Push(l, InitCircle(TPunkt{4000, -4200}, 420, 380, LayerC1, ShapeRound));
    arc.Spokes = 20;
    arc.Width = 160;
    Text(l, TPunkt{400, -4500}, "Corvenna demo", LayerS1, 250);
    Text(l, TPunkt{7600, -4600}, "C2 side", LayerS2, 150, 90);
    l.back()->OptionA = 1; // mirrored: read from below
    LayoutText(*l.back(), TStrokeContext{LayerS2, 0});

    TObjekt& named = *dip[0];
    named.Name = "IC1 pin 1";
}

void SupplyBoard(TProject& p)
{
    p.View.BoardWidth = 5000;
    p.View.BoardHeight = 3000;
    p.View.ActiveLayer = LayerC1;
    ObjektList& l = p.Objects();
    Outline(l, 5000, 3000);
    TObjekt& plus = Push(l, InitPad(TPunkt{500, -800}, LayerC2, ShapeOctagon, 50, 90));
    TObjekt& minus = Push(l, InitPad(TPunkt{500, -1300}, LayerC2, ShapeOctagon, 50, 90));
    Push(l, InitPad(TPunkt{2500, -1000}, LayerC2, ShapeRectH, 40, 60));
    TObjekt& reg2 = Push(l, InitPad(TPunkt{2500, -1254}, LayerC2, ShapeRound, 40, 60));
    TObjekt& reg3 = Push(l, InitPad(TPunkt{2500, -1508}, LayerC2, ShapeRound, 40, 60));
    Track(l, 80, LayerC2, {{500, -800}, {2000, -800}, {2500, -1000}});
    Join(minus, reg2);
    Join(reg3, plus);
    const auto c = Resistor(l, 3600, -1254);
    Track(l, 50, LayerC1, {{2500, -1508}, {3600, -1508}, {3600, -1254}});
    Join(*c[1], reg2);
    TObjekt& pour = Push(l, InitZone(25, LayerC1));
    for (TPunkt pt : {TPunkt{200, -2000}, TPunkt{4800, -2000}, TPunkt{4800, -2800}, TPunkt{200, -2800}})
        AddPoint(pour, pt);
    Text(l, TPunkt{300, -300}, "5 V supply", LayerS1, 180);
}

// The ground plane keeps 0.4 mm from every object, as the drawing tools set it.
void KeepClearOfThePlane(ObjektList& l)
{
    for (auto& o : l)
        if (o->Clearance == 0)
            o->Clearance = 40;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-demo OUT.lay\n");
        return 2;
    }
    TProject p;
    p.NewProject();
    p.Current().Name = "Amplifier";
    AmplifierBoard(p);
    KeepClearOfThePlane(p.Objects());
    p.NewBoard("Power supply");
    SupplyBoard(p);
    KeepClearOfThePlane(p.Objects());
    p.SwitchBoard(0);
    p.ProjectTitle = "Corvenna demo";
    p.ProjectAuthor = "Corvenna";
    p.ProjectCompany = "Example workshop";
    p.ProjectComment = "A small amplifier and its supply on two boards: pads, vias, SMD pads, tracks, "
                       "a hatched zone, arcs, texts, a group and rubberband connections.";
    const TLayoutWriteResult r = WriteLayout(p, QString::fromLocal8Bit(argv[1]));
    if (!r.Ok) {
        std::fprintf(stderr, "make-demo: %s\n", r.Message.toLocal8Bit().constData());
        return 1;
    }
    if (r.ObjectsRemoved != 0) {
        std::fprintf(stderr, "make-demo: %d objects lay outside the board\n", r.ObjectsRemoved);
        return 1;
    }
    return 0;
}
