/*
 * Edits and prunes the rubberbands kept in the Connections lists of pad-like objects. The
 * single-band helpers keep both lists in step, and ToggleRubberband wraps them as an undoable
 * command. ClearConnections walks the pads, marks the net of each with TNetSearch, and drops every
 * band whose far pad lies in the same net, counting each band from both of its ends.
 * ClearConnectionsMessage turns the two counts into the report text.
 */
#include "check/rubberbands.h"

#include "check/connectivity.h"
#include "model/undo.h"

#include <algorithm>
#include <unordered_map>

namespace corvenna {

TPunkt ConnectionPoint(const TObjekt& pad) { return PadCentre(pad); }

bool HasRubberbands(const ObjektList& objects)
{
    return std::any_of(objects.begin(), objects.end(),
                       [](const ObjektPtr& o) { return o->IsPadLike() && !o->Connections.empty(); });
}

static bool Holds(const TObjekt& a, const TObjekt* b)
{
    return std::find(a.Connections.begin(), a.Connections.end(), b) != a.Connections.end();
}

bool HasRubberband(const TObjekt& a, const TObjekt& b) { return Holds(a, &b) && Holds(b, &a); }

void AddRubberband(TObjekt& a, TObjekt& b)
{
    // Each side is checked on its own, so a band held by only one pad is completed and none is
    // added twice.
    if (!Holds(a, &b))
        a.Connections.push_back(&b);
    if (!Holds(b, &a))
        b.Connections.push_back(&a);
}

void RemoveRubberband(TObjekt& a, TObjekt& b)
{
    std::erase(a.Connections, &b);
    std::erase(b.Connections, &a);
}

bool ToggleRubberband(TProject& p, int a, int b)
{
    if (!p.HasBoard() || a == b)
        return false;
    ObjektList& list = p.Objects();
    if (a < 0 || b < 0 || size_t(a) >= list.size() || size_t(b) >= list.size())
        return false;
    TObjekt& pa = *list[size_t(a)];
    TObjekt& pb = *list[size_t(b)];
    if (!pa.IsPadLike() || !pb.IsPadLike())
        return false;
    // The undo state is taken only after every check has passed, so a refused toggle leaves no
    // undo step.
    TakeSnapshot(p);
    // A band held by only one of the two pads counts as absent and is completed.
    if (HasRubberband(pa, pb))
        RemoveRubberband(pa, pb);
    else
        AddRubberband(pa, pb);
    p.Modified = true;
    return true;
}

TClearConnectionsResult ClearConnections(ObjektList& objects, const TBoardSettings& board)
{
    for (auto& o : objects) {
        o->Selected = 0;
        o->RegionCache.reset();
        o->RegionCache2.reset();
    }
    int removed = 0, remaining = 0;
    {
        // Copper does not change while rubberbands go, so every net is marked
        // once and its members are not searched again for a later pad.
        TNetSearch search(objects, board);
        // net[i] is 0 until object i's net has been marked, then its net id, counted from 1; the
        // skip rule passes over objects already placed in a net.
        std::vector<int32_t> net(objects.size(), 0);
        int32_t nets = 0;
        search.SetSkip([&](int b) { return net[size_t(b)] != 0; });
        std::vector<const TObjekt*> members;
        std::unordered_map<const TObjekt*, size_t> indexOf;
        for (size_t i = 0; i < objects.size(); ++i)
            indexOf.emplace(objects[i].get(), i);
        for (size_t i = 0; i < objects.size(); ++i) {
            TObjekt& pad = *objects[i];
            if (!pad.IsPadLike() || pad.Connections.empty())
                continue;
            int32_t id = net[i];
            // A pad that is not keep-out and already lies in a marked net reuses that net id
            // without a new search.
            if (id == 0 || pad.KeepOut) {
                // A keep-out pad reaches copper that does not reach back: search it on its own.
                if (pad.KeepOut) {
                    search.SetSkip({});
                    for (auto& o : objects)
                        o->Selected = 0;
                }
                search.MarkiereNetz(int(i));
                id = ++nets;
                for (int m : search.LastMarked()) {
                    // A keep-out pad's reach is not written into net, so it never serves later
                    // pads; its members are gathered into members instead.
                    if (!pad.KeepOut)
                        net[size_t(m)] = id;
                    objects[size_t(m)]->Selected = 0;
                }
                if (pad.KeepOut) {
                    members.clear();
                    for (int m : search.LastMarked())
                        members.push_back(objects[size_t(m)].get());
                    search.SetSkip([&](int b) { return net[size_t(b)] != 0; });
                }
            }
            const size_t before = pad.Connections.size();
            if (pad.KeepOut)
                std::erase_if(pad.Connections, [&](const TObjekt* q) {
                    return std::find(members.begin(), members.end(), q) != members.end();
                });
            else
                std::erase_if(pad.Connections, [&](const TObjekt* q) {
                    const auto k = indexOf.find(q);
                    // A band goes when its far pad has this pad's net id; pointers not found among
                    // the objects stay.
                    return k != indexOf.end() && net[k->second] == id;
                });
            removed += int(before - pad.Connections.size());
            remaining += int(pad.Connections.size());
        }
        search.ClearRegionCaches();
    }
    for (auto& o : objects)
        o->Selected = 0;
    // Each band is held by both its pads and counted at each: with pads A and B joined by copper
    // and one band between them, A removes B and B removes A, so removed is 2 and the result is 1.
    return TClearConnectionsResult{removed / 2, remaining / 2};
}

TClearConnectionsResult ClearConnections(TProject& p)
{
    // Without a board nothing changes and no undo state is taken; both counts are 0.
    if (!p.HasBoard())
        return {};
    TakeSnapshot(p);
    const auto r = ClearConnections(p.Objects(), p.View);
    p.NotifyCommands();
    return r;
}

std::string ClearConnectionsMessage(const TClearConnectionsResult& r, int language)
{
    const std::string removed = std::to_string(r.Removed);
    const std::string remaining = std::to_string(r.Remaining);
    // Any value other than 1 or 2 gives the German text; the two sentences are separated by a
    // carriage return.
    switch (language) {
    case 1:
        return removed + " rubberbands could be removed." + "\r" + remaining + " rubberbands remain";
    case 2:
        return std::string("Suppression de ") + removed + " lignes de liaison." + "\r" + "Il reste encore " +
               remaining + " lignes de liaison";
    default:
        return "Es konnten " + removed + " Luftlinien entfernt werden." + "\r" + "Es verbleiben noch " + remaining +
               " Luftlinien";
    }
}

} // namespace corvenna
