#include "edit/mask_tool.h"

#include "edit/picking.h"
#include "edit/tool_dispatcher.h"
#include "model/project.h"
#include "model/undo.h"
#include "view/viewport.h"

namespace corvenna {

namespace {

TObjekt* ObjectAt(TToolContext& c, int index)
{
    TProject& p = c.Project();
    if (index < 0 || !p.HasBoard() || size_t(index) >= p.Objects().size())
        return nullptr;
    return p.Objects()[size_t(index)].get();
}

} // namespace

void TMaskTool::SetHover(TToolContext& c, int index)
{
    int& hover = c.State.MaskHover;
    // After an undo the same index may name an object without the highlight.
    if (index == hover && (index < 0 || (ObjectAt(c, index) && ObjectAt(c, index)->Selected)))
        return;
    if (TObjekt* old = ObjectAt(c, hover)) {
        old->Selected = 0;
        c.Host.RepaintObject(*old);
    }
    hover = index;
    if (TObjekt* now = ObjectAt(c, hover)) {
        now->Selected = 1;
        c.Host.RepaintObject(*now);
    } else {
        hover = -1;
    }
}

void TMaskTool::Activate(TToolContext& c) { c.State.MaskHover = -1; }

void TMaskTool::Deactivate(TToolContext& c) { SetHover(c, -1); }

void TMaskTool::MouseMove(TToolContext& c, const TPointerEvent& e)
{
    TProject& p = c.Project();
    if (!p.HasBoard())
        return;
    int picked = PickObject(p.Objects(), c.Tools.Index(), p.LayerState(), e.Raw, c.Host.View().Zoom, true);
    if (const TObjekt* o = ObjectAt(c, picked); !o || !(IsOnLayer(*o, LayerC1) || IsOnLayer(*o, LayerC2)))
        picked = -1;
    SetHover(c, picked);
}

void TMaskTool::MouseDown(TToolContext& c, const TPointerEvent& e)
{
    if (e.Button == TButton::Right) {
        c.Host.SelectToolButton(tmStandard);
        return;
    }
    TObjekt* o = e.Button == TButton::Left ? ObjectAt(c, c.State.MaskHover) : nullptr;
    if (!o)
        return;
    // The highlight is not part of the document: undo brings the board back
    // as it was before the press, not with a hovered object selected.
    o->Selected = 0;
    TakeSnapshot(c.Project());
    o->SolderMask = o->SolderMask ? 0 : 1;
    o->Selected = 1;
    c.Host.InvalidateObject(*o);
    c.Host.UpdateCommandStates();
}

void TMaskTool::MouseUp(TToolContext& c, const TPointerEvent&)
{
    // A press here is a click, not a gesture: the pointer goes free again.
    c.State.ActionActive = false;
}

} // namespace corvenna
