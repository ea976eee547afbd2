/*
 * Builds small boards in code for the checking engines' tests. TBoard holds board settings and an
 * object list. Each adder makes one object through the model's Init functions, sets the extra
 * fields the tests need, appends it and returns its index. RandomBoard fills a square board from a
 * seeded generator with mixed objects on C1 and C2, so two ways of computing one result can be
 * compared on crowded layouts.
 */
#pragma once
// Small boards built in code for the checking engines' tests.

#include "model/platine.h"

#include <initializer_list>
#include <random>
#include <vector>

namespace corvenna::checktest {

struct TBoard {
    TBoardSettings Settings;
    ObjektList Objects;

    TBoard(int32_t w = 2000, int32_t h = 2000)
    {
        Settings.BoardWidth = w;
        Settings.BoardHeight = h;
    }
    // Layers are numbered from 1, so layer L switches entry L - 1 of AutoMasseOn.
    void Plane(int layer, bool on = true) { Settings.AutoMasseOn[size_t(layer - 1)] = on ? 1 : 0; }

    // Returns the object now held by the list, so callers can set more fields after adding it.
    TObjekt& Add(ObjektPtr o)
    {
        Objects.push_back(std::move(o));
        return *Objects.back();
    }
    // Index of the newest object, or -1 on an empty board; every adder returns it so tests can
    // address objects by index.
    int Last() const { return int(Objects.size()) - 1; }

    int Track(std::initializer_list<TPunkt> pts, int32_t width, uint8_t layer = LayerC1, int32_t clearance = 0)
    {
        auto t = InitTrack(width, layer);
        for (auto p : pts)
            AddPoint(*t, p);
        t->Clearance = clearance;
        Add(std::move(t));
        return Last();
    }
    int Pad(float x, float y, float inner, float outer, uint8_t layer = LayerC1, bool plated = false,
            int32_t clearance = 0, uint8_t shape = ShapeRound)
    {
        auto p = InitPad(TPunkt{x, y}, layer, shape, inner, outer);
        p->Plated = plated ? 1 : 0;
        p->Clearance = clearance;
        Add(std::move(p));
        return Last();
    }
    int Smd(float x, float y, float a, float b, uint8_t layer = LayerC1, int32_t clearance = 0)
    {
        auto s = InitSmdPad(TPunkt{x, y}, a, layer, b);
        s->Clearance = clearance;
        Add(std::move(s));
        return Last();
    }
    int Zone(std::initializer_list<TPunkt> pts, int32_t width, uint8_t layer = LayerC1, bool keepOut = false,
             int32_t clearance = 0)
    {
        auto z = InitZone(width, layer);
        for (auto p : pts)
            AddPoint(*z, p);
        z->KeepOut = keepOut ? 1 : 0;
        z->Clearance = clearance;
        Add(std::move(z));
        return Last();
    }
    int Circle(float x, float y, float outer, float inner, uint8_t layer = LayerC1, bool filled = false)
    {
        auto c = InitCircle(TPunkt{x, y}, outer, inner, layer, ShapeRound);
        c->Filled = filled ? 1 : 0;
        Add(std::move(c));
        return Last();
    }
};

// A random board of tracks, pads, vias, SMD pads, zones and circles on two
// layers, dense enough that many objects touch.
inline TBoard RandomBoard(unsigned seed, int count, int32_t size = 20000)
{
    TBoard b(size, size);
    std::mt19937 rng(seed);
    // Coordinates stay at least 100 units inside each edge; y is negated at the call below, as the
    // board lies at negative y.
    auto coord = [&] { return float(std::uniform_int_distribution<int>(100, size - 100)(rng)); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int i = 0; i < count; ++i) {
        const uint8_t layer = pick(2) ? LayerC1 : LayerC2;
        const float x = coord(), y = -coord();
        // One object in three has no clearance; the rest get 20, 30, 40 or 50.
        const int32_t clearance = pick(3) == 0 ? 0 : 20 + 10 * pick(4);
        switch (pick(6)) {
        case 0:
        case 1: {
            // An L-shaped track: a horizontal leg of dx, then a vertical leg of dy, each from -600
            // to 599.
            const float dx = float(pick(1200) - 600), dy = float(pick(1200) - 600);
            b.Track({TPunkt{x, y}, TPunkt{x + dx, y}, TPunkt{x + dx, y + dy}}, 20 + 10 * pick(5), layer, clearance);
            break;
        }
        case 2:
            b.Pad(x, y, float(20 + 5 * pick(6)), float(50 + 10 * pick(5)), layer, pick(3) == 0, clearance,
                  uint8_t(1 + pick(9)));
            // OptionA is set on about half the pads; the plane tests treat it as the thermal
            // switch.
            b.Objects.back()->OptionA = pick(2);
            break;
        case 3:
            b.Smd(x, y, float(60 + 20 * pick(5)), float(40 + 20 * pick(3)), layer, clearance);
            break;
        case 4: {
            // A rectangle hanging down from (x, y), 200 to 799 units on each side; one zone in
            // eight is a keep-out area.
            const float w = float(200 + pick(600)), h = float(200 + pick(600));
            b.Zone({TPunkt{x, y}, TPunkt{x + w, y}, TPunkt{x + w, y - h}, TPunkt{x, y - h}}, 20, layer,
                   pick(8) == 0, clearance);
            break;
        }
        default: {
            const int c = b.Circle(x, y, float(100 + pick(200)), float(60 + pick(30)), layer, pick(4) == 0);
            // Spokes and Width each take a multiple of 45 from 0 to 315.
            b.Objects[size_t(c)]->Spokes = 45 * pick(8);
            b.Objects[size_t(c)]->Width = 45 * pick(8);
            b.Objects[size_t(c)]->Clearance = clearance;
            break;
        }
        }
    }
    return b;
}

} // namespace corvenna::checktest
