#pragma once
// Small boards for the editing tests: pads, rubberbands, routed tracks, and a
// description of a list by indexes so two lists can be compared exactly.

#include "model/objekt.h"
#include "model/project.h"

#include <string>
#include <vector>

namespace corvenna::testing {

inline TObjekt& AddPad(ObjektList& list, float x, float y, std::vector<int32_t> groups = {})
{
    list.push_back(InitPad(TPunkt{x, y}, LayerC1, ShapeRound, 40.0f, 80.0f));
    list.back()->Groups = std::move(groups);
    return *list.back();
}

inline TObjekt& AddRoutedTrack(ObjektList& list, TObjekt* from, TObjekt* to)
{
    list.push_back(InitTrack(50, LayerC1));
    TObjekt& t = *list.back();
    AddPoint(t, PadCentre(*from));
    AddPoint(t, PadCentre(*to));
    t.Autorouted = 1;
    t.RouteStart = from;
    t.RouteEnd = to;
    return t;
}

inline void Connect(TObjekt& a, TObjekt& b)
{
    a.Connections.push_back(&b);
    b.Connections.push_back(&a);
}

// Index of a reference in list: -1 for none, -2 for an object outside the list.
inline int RefIndex(const ObjektList& list, const TObjekt* r)
{
    if (!r)
        return -1;
    const int i = IndexOf(list, r);
    return i < 0 ? -2 : i;
}

// Everything undo and paste must reproduce, with references as list indexes.
struct TObjektShape {
    int Kind;
    float X, Y;
    std::vector<TPunkt> Points;
    std::vector<int32_t> Groups;
    std::vector<int> Connections;
    int RouteStart, RouteEnd;
    friend bool operator==(const TObjektShape&, const TObjektShape&) = default;
};

inline std::vector<TObjektShape> Describe(const ObjektList& list)
{
    std::vector<TObjektShape> out;
    for (const auto& o : list) {
        TObjektShape s{o->Kind, o->X, o->Y, o->Points, o->Groups, {}, RefIndex(list, o->RouteStart),
                       RefIndex(list, o->RouteEnd)};
        for (const TObjekt* c : o->Connections)
            s.Connections.push_back(RefIndex(list, c));
        out.push_back(std::move(s));
    }
    return out;
}

// The connections of o as indexes into list (-2 for an object outside it).
inline std::vector<int> ConnectionIndexes(const ObjektList& list, const TObjekt& o)
{
    std::vector<int> out;
    for (const TObjekt* c : o.Connections)
        out.push_back(RefIndex(list, c));
    return out;
}

inline std::vector<int> SelectedIndexes(const ObjektList& list)
{
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->Selected)
            out.push_back(int(i));
    return out;
}

} // namespace corvenna::testing
