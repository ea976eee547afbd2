/*
 * Runs the connect tool's click-by-click state, kept in ctx.State as object indices, where -1
 * means none. Pointer moves pick the pad under the pointer and mark it highlighted through
 * Selected. A first left press fixes ConnectFirst. A second press on another pad toggles the
 * rubberband and repaints both pads with their lines. A right press drops a pending first pad, or
 * otherwise goes back to the standard tool.
 */
#include "edit/connect_tool.h"

#include "check/rubberbands.h"
#include "edit/picking.h"
#include "edit/tool_dispatcher.h"
#include "model/project.h"
#include "view/viewport.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvenna {

namespace {

TObjekt* ObjectAt(TToolContext& ctx, int index)
{
    TProject& p = ctx.Project();
    // Gives null for -1, for any index past the objects, and when there is no board.
    if (!p.HasBoard() || index < 0 || size_t(index) >= p.Objects().size())
        return nullptr;
    return p.Objects()[size_t(index)].get();
}

TRect Span(TPunkt a, TPunkt b)
{
    // floor and ceil widen the span so it covers both fractional end points.
    return TRect{int32_t(std::floor(std::min(a.X, b.X))), int32_t(std::floor(std::min(a.Y, b.Y))),
                 int32_t(std::ceil(std::max(a.X, b.X))), int32_t(std::ceil(std::max(a.Y, b.Y)))};
}

} // namespace

void RepaintWithRubberbands(TToolHost& host, const TObjekt& pad)
{
    host.RepaintObject(pad);
    const TPunkt a = ConnectionPoint(pad);
    // Each rubberband's line area is invalidated, and the pad at its far end is repainted.
    for (const TObjekt* other : pad.Connections) {
        host.InvalidateArea(Span(a, ConnectionPoint(*other)));
        host.RepaintObject(*other);
    }
}

void TConnectTool::Activate(TToolContext& ctx)
{
    // Only the indices are reset here; a pad highlighted earlier is cleared by Deactivate through
    // SetHover.
    ctx.State.ConnectFirst = -1;
    ctx.State.ConnectHover = -1;
}

void TConnectTool::Deactivate(TToolContext& ctx)
{
    // The highlight only showed what lay under the pointer.
    SetHover(ctx, -1);
    ctx.State.ConnectFirst = -1;
}

void TConnectTool::SetHover(TToolContext& ctx, int index)
{
    int& hover = ctx.State.ConnectHover;
    // Picking the same pad again causes no repaint.
    if (index == hover)
        return;
    // The old pad is unhighlighted before the new one is marked, so at most one pad is highlighted
    // at a time.
    if (TObjekt* old = ObjectAt(ctx, hover)) {
        old->Selected = 0;
        ctx.Host.RepaintObject(*old);
    }
    hover = index;
    if (TObjekt* now = ObjectAt(ctx, hover)) {
        now->Selected = 1;
        ctx.Host.RepaintObject(*now);
    }
}

void TConnectTool::Hover(TToolContext& ctx, const TPointerEvent& e)
{
    TProject& p = ctx.Project();
    if (!p.HasBoard())
        return;
    const int i = PickObject(p.Objects(), ctx.Tools.Index(), p.LayerState(), e.Raw, ctx.Host.View().Zoom, true);
    const TObjekt* o = ObjectAt(ctx, i);
    // Only pad-like objects on copper layers can be hovered; anything else, or nothing, clears the
    // highlight.
    SetHover(ctx, o && o->IsPadLike() && IsCopperLayer(o->Layer) ? i : -1);
}

void TConnectTool::MouseMove(TToolContext& ctx, const TPointerEvent& e)
{
    Hover(ctx, e);
    // The dotted line follows the raw pointer only while a first pad is held.
    if (ctx.State.ConnectFirst >= 0) {
        ctx.State.CursorPoint = e.Raw;
        ctx.Host.UpdatePreviews();
    }
}

void TConnectTool::MouseDown(TToolContext& ctx, const TPointerEvent& e)
{
    TInteraction& s = ctx.State;
    if (e.Button == TButton::Right) {
        if (s.ConnectFirst >= 0)
            DropFirst(ctx);
        else
            ctx.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left)
        return;
    Hover(ctx, e);
    // A first press on empty space leaves the tool waiting for a first pad.
    if (s.ConnectFirst < 0) {
        if (s.ConnectHover >= 0) {
            s.ConnectFirst = s.ConnectHover;
            s.CursorPoint = e.Raw;
            ctx.Host.UpdatePreviews();
        }
        return;
    }
    // A press off any pad, or on the first pad itself, keeps the first pad and changes nothing.
    if (s.ConnectHover < 0 || s.ConnectHover == s.ConnectFirst)
        return;
    TObjekt* first = ObjectAt(ctx, s.ConnectFirst);
    TObjekt* second = ObjectAt(ctx, s.ConnectHover);
    if (!first || !second)
        return;
    // Before the change, so that a removed line is painted over too.
    RepaintWithRubberbands(ctx.Host, *first);
    // Repaints come after the change only when the toggle reports one, so added lines are drawn
    // for both pads.
    if (ToggleRubberband(ctx.Project(), s.ConnectFirst, s.ConnectHover)) {
        RepaintWithRubberbands(ctx.Host, *first);
        RepaintWithRubberbands(ctx.Host, *second);
    }
    // The first pad is dropped after every toggle; the hover stays, so the pad under the pointer
    // remains highlighted.
    s.ConnectFirst = -1;
    ctx.Host.UpdatePreviews();
    ctx.Host.UpdateCommandStates();
}

void TConnectTool::DropFirst(TToolContext& ctx)
{
    ctx.State.ConnectFirst = -1;
    ctx.Host.UpdatePreviews();
}

void TConnectTool::MouseUp(TToolContext& ctx, const TPointerEvent&)
{
    // A click is a whole gesture here: no drag follows the press.
    ctx.State.ActionActive = false;
}

void TConnectTool::PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient)
{
    // No first pad means no dotted line.
    const TObjekt* first = ObjectAt(ctx, ctx.State.ConnectFirst);
    if (!first)
        return;
    const TPunkt a = ConnectionPoint(*first);
    const TPunkt b = ctx.State.CursorPoint;
    p.save();
    // A pen width of 0 is cosmetic in Qt: it stays one pixel wide at any zoom.
    p.setPen(QPen(Qt::blue, 0, Qt::DotLine));
    p.drawLine(boardToClient.map(QPointF(a.X, a.Y)), boardToClient.map(QPointF(b.X, b.Y)));
    p.restore();
}

THelpId TConnectTool::Help(const TToolContext& ctx) const
{
    // The help text follows the stage: choosing the first pad, or the second.
    return ctx.State.ConnectFirst < 0 ? THelpId::ConnectFirst : THelpId::ConnectNext;
}

} // namespace corvenna
