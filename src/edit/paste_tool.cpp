/*
 * Carries the clipboard as a preview. Activate stores the united bounds of the clipboard objects
 * and their centre. MouseMove turns the pointer into an offset from that centre, in grid steps and
 * kept on the board, and repaints when the offset changes by a whole unit. A left press pastes at
 * the offset for the press point and returns to the Standard tool; a right press returns without
 * pasting.
 */
#include "edit/paste_tool.h"

#include "edit/previews.h"
#include "model/bounds.h"
#include "model/project.h"
#include "view/render.h"
#include "view/viewport.h"

namespace corvenna {

void TPasteTool::Activate(TToolContext& ctx)
{
    // Carrying is on only while the clipboard holds something.
    Carrying_ = !Clip_.Empty();
    Shown_ = false;
    Offset_ = TPunkt{};
    bool any = false;
    for (const auto& o : Clip_.Objects) {
        const TRect b = ObjectBounds(*o);
        Box_ = any ? Box_.United(b) : b;
        any = true;
    }
    // The middle of the carried objects is the point that follows the pointer.
    Anchor_ = TPunkt{float((double(Box_.Left) + Box_.Right) / 2), float((double(Box_.Top) + Box_.Bottom) / 2)};
    ctx.Host.UpdatePreviews();
}

void TPasteTool::Deactivate(TToolContext& ctx)
{
    Carrying_ = false;
    Shown_ = false;
    ctx.Host.UpdatePreviews();
}

TPunkt TPasteTool::OffsetFor(const TToolContext& ctx, TPunkt p, bool freely) const
{
    const TViewport& v = ctx.Host.View();
    TPunkt d{p.X - Anchor_.X, p.Y - Anchor_.Y};
    if (!freely)
        d = GridOffset(d, v.GridPitch);
    return ClampToBoard(Box_, d, v.BoardWidth, v.BoardHeight);
}

bool TPasteTool::Follow(TToolContext& ctx, TPunkt p, bool freely)
{
    // The first call after Activate always reports a change, since Shown_ is still false.
    const TPunkt d = OffsetFor(ctx, p, freely);
    // Previews follow whole units only.
    if (Shown_ && Round(d.X) == Round(Offset_.X) && Round(d.Y) == Round(Offset_.Y))
        return false;
    Offset_ = d;
    Shown_ = true;
    return true;
}

void TPasteTool::MouseMove(TToolContext& ctx, const TPointerEvent& e)
{
    if (Carrying_ && Follow(ctx, e.Raw, e.Mods.Ctrl))
        ctx.Host.UpdatePreviews();
    // Auto-scrolling runs on every move, carrying or not.
    ctx.Host.AutoScroll(e.Client);
}

void TPasteTool::MouseDown(TToolContext& ctx, const TPointerEvent& e)
{
    if (e.Button == TButton::Right) {
        ctx.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left || !Carrying_)
        return;
    // The offset is computed anew for the press point, not taken from the last preview.
    const TPunkt d = OffsetFor(ctx, e.Raw, e.Mods.Ctrl);
    Carrying_ = false;
    TProject& p = ctx.Project();
    const TPasteResult r = PasteClipboard(p, Clip_, d.X, d.Y);
    const ObjektList& list = p.Objects();
    // Only the pasted objects are repainted, bounded by the list size.
    for (size_t i = r.First; i < r.First + r.Count && i < list.size(); ++i)
        ctx.Host.InvalidateObject(*list[i]);
    ctx.Host.SelectToolButton(tmStandard);
    ctx.Host.UpdateCommandStates();
}

void TPasteTool::PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient)
{
    if (!Carrying_ || !Shown_)
        return;
    // The clipboard keeps ownership; the painter gets plain pointers.
    std::vector<TObjekt*> objects;
    objects.reserve(Clip_.Objects.size());
    for (auto& o : Clip_.Objects)
        objects.push_back(o.get());
    PaintMovedObjects(p, ctx.Host.RenderState(), boardToClient, objects, Offset_);
}

} // namespace corvenna
