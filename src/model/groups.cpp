#include "model/groups.h"

#include "model/project.h"
#include "model/undo.h"

#include <algorithm>

namespace corvenna {

void CompactGroupIds(ObjektList& list)
{
    // The rule: scan j = 1..m (m = NextGroupId at the start); a run of g
    // unused ids starting at a ends at the next used j, where every id above a
    // drops by g. Ids that drop behind the scan are never looked at again,
    // and every id still ahead of the scan has dropped by the same total, so
    // the scan runs over the sorted distinct ids with one pending shift
    // instead of rewriting the whole list at every gap.
    const int64_t m = NextGroupId(list);
    std::vector<int32_t> ids;
    for (auto& o : list)
        for (int32_t id : o->Groups)
            if (id > 0)
                ids.push_back(id);
    if (ids.empty())
        return;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    std::vector<int32_t> renamed(ids.size());
    size_t k = 0;      // first id not yet behind the scan
    int64_t shift = 0; // what every id from k on has dropped by so far
    int64_t g = 0;
    int64_t j = 1;
    while (j <= m) {
        while (k < ids.size() && ids[k] - shift < j) {
            renamed[k] = int32_t(ids[k] - shift);
            ++k;
        }
        const int64_t next = k < ids.size() ? ids[k] - shift : m + 1;
        if (next != j) {
            const int64_t last = std::min(next - 1, m);
            g += last - j + 1;
            j = last + 1;
            continue;
        }
        if (g > 0) {
            shift += g;
            g = 0;
        }
        ++j;
    }
    for (; k < ids.size(); ++k)
        renamed[k] = int32_t(ids[k] - shift);

    for (auto& o : list)
        for (int32_t& id : o->Groups)
            if (id > 0)
                id = renamed[size_t(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin())];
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
