#include "edit/test_tool.h"

#include "check/connectivity.h"
#include "edit/picking.h"
#include "edit/tool_dispatcher.h"
#include "model/project.h"
#include "view/viewport.h"

namespace corvenna {

namespace {

// Past this many changed objects one repaint of the view is cheaper.
constexpr size_t ManyObjects = 400;

} // namespace

std::vector<uint8_t> SelectionFlags(const ObjektList& list)
{
    std::vector<uint8_t> flags;
    flags.reserve(list.size());
    for (const auto& o : list)
        flags.push_back(o->Selected);
    return flags;
}

void RepaintSelectionChange(TToolHost& host, const ObjektList& list, const std::vector<uint8_t>& before)
{
    std::vector<const TObjekt*> changed;
    for (size_t i = 0; i < list.size(); ++i)
        if (i >= before.size() || before[i] != list[i]->Selected)
            changed.push_back(list[i].get());
    if (changed.size() > ManyObjects) {
        host.InvalidateAll();
        return;
    }
    for (const TObjekt* o : changed)
        host.RepaintObject(*o);
}

void TTestTool::MouseDown(TToolContext& c, const TPointerEvent& e)
{
    if (e.Button == TButton::Right) {
        c.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left)
        return;
    TProject& p = c.Project();
    if (!p.HasBoard())
        return;
    ObjektList& list = p.Objects();
    const std::vector<uint8_t> before = SelectionFlags(list);
    const int picked = PickObject(list, c.Tools.Index(), p.LayerState(), e.Raw, c.Host.View().Zoom, true);
    // The marks of the last click go at once; the new net follows when found.
    c.Host.CancelNetSearch();
    bool later = false;
    if (picked >= 0 && IsCopperLayer(list[size_t(picked)]->Layer) && !list[size_t(picked)]->KeepOut) {
        for (auto& o : list)
            o->Selected = 0;
        later = c.Host.StartNetSearch(picked);
    }
    if (!later) {
        c.Host.Busy(true);
        TesteVerbindung(list, p.View, picked);
        c.Host.Busy(false);
    }
    RepaintSelectionChange(c.Host, list, before);
    c.Host.UpdateCommandStates();
}

void TTestTool::MouseUp(TToolContext& c, const TPointerEvent&)
{
    // A press here is a click, not a gesture: the pointer goes free again.
    c.State.ActionActive = false;
}

void TTestTool::Deactivate(TToolContext& c)
{
    // The marks end with the tool; the space-bar zoom only looks closer at them.
    if (c.State.SpaceZoom)
        return;
    c.Host.CancelNetSearch();
    if (!c.Project().HasBoard())
        return;
    ObjektList& list = c.Project().Objects();
    const std::vector<uint8_t> before = SelectionFlags(list);
    for (auto& o : list)
        o->Selected = 0;
    RepaintSelectionChange(c.Host, list, before);
}

} // namespace corvenna
