#include "model/groups.h"

#include "model/project.h"
#include "model/undo.h"

#include <algorithm>
#include <unordered_set>

namespace corvenna {

void CompactGroupIds(ObjektList& list)
{
    const int32_t m = NextGroupId(list);
    std::unordered_set<int32_t> used;
    auto collect = [&] {
        used.clear();
        for (auto& o : list)
            used.insert(o->Groups.begin(), o->Groups.end());
    };
    collect();
    int32_t g = 0, a = 0;
    for (int32_t j = 1; j <= m; ++j) {
        if (!used.count(j)) {
            if (g == 0)
                a = j;
            ++g;
        } else if (g > 0) {
            for (auto& o : list)
                for (auto& id : o->Groups)
                    if (id > a)
                        id -= g;
            collect();
            g = 0;
        }
    }
}

bool NeedsGrouping(const ObjektList& list)
{
    const TObjekt* first = nullptr;
    for (const auto& o : list) {
        if (!o->Selected)
            continue;
        if (!first) {
            first = o.get();
            continue;
        }
        if (o->Groups.empty() && first->Groups.empty())
            return true;
        if (o->Groups.empty() != first->Groups.empty() || o->Groups.back() != first->Groups.back())
            return true;
    }
    return false;
}

bool GroupSelected(ObjektList& list)
{
    if (!NeedsGrouping(list))
        return false;
    const int32_t g = NextGroupId(list);
    for (auto& o : list)
        if (o->Selected)
            AddGroupId(*o, g);
    return true;
}

bool UngroupSelected(ObjektList& list)
{
    bool changed = false;
    for (auto& o : list)
        if (o->Selected && !o->Groups.empty()) {
            o->Groups.pop_back();
            changed = true;
        }
    return changed;
}

void SetSelected(ObjektList& list, size_t index, bool value, bool altHeld, std::vector<TObjekt*>* changed)
{
    if (index >= list.size())
        return;
    TObjekt& o = *list[index];
    const uint8_t v = value ? 1 : 0;
    if (o.Selected == v)
        return;
    o.Selected = v;
    if (changed)
        changed->push_back(&o);
    if (altHeld || o.Groups.empty())
        return;
    const int32_t outer = o.Groups.back();
    for (auto& other : list) {
        if (other.get() == &o || other->Groups.empty() || other->Groups.back() != outer)
            continue;
        if (other->Selected != v) {
            other->Selected = v;
            if (changed)
                changed->push_back(other.get());
        }
    }
}

void DeselectAll(ObjektList& list)
{
    for (auto& o : list)
        o->Selected = 0;
}

int SelectedCount(const ObjektList& list)
{
    return int(std::count_if(list.begin(), list.end(), [](const ObjektPtr& o) { return o->Selected != 0; }));
}

bool GroupCommand(TProject& p)
{
    if (!p.HasBoard() || !NeedsGrouping(p.Objects()))
        return false;
    TakeSnapshot(p);
    GroupSelected(p.Objects());
    p.NotifyCommands();
    return true;
}

bool UngroupCommand(TProject& p)
{
    if (!p.HasBoard())
        return false;
    const auto& list = p.Objects();
    const bool any = std::any_of(list.begin(), list.end(),
                                 [](const ObjektPtr& o) { return o->Selected && !o->Groups.empty(); });
    if (!any)
        return false;
    TakeSnapshot(p);
    UngroupSelected(p.Objects());
    p.NotifyCommands();
    return true;
}

} // namespace corvenna
