#include "edit/track_tool.h"

#include "edit/draw_previews.h"
#include "edit/picking.h"
#include "edit/previews.h"
#include "edit/tool_dispatcher.h"
#include "model/project.h"
#include "view/render.h"
#include "view/viewport.h"

#include <algorithm>

namespace corvenna {

TTrackDrawing& TTrackTool::Machine(TToolContext& ctx)
{
    if (!D_) {
        D_ = std::make_unique<TTrackDrawing>(ctx.Project(), Zone_);
        D_->BendMode = ctx.State.BendMode;
    }
    return *D_;
}

void TTrackTool::SyncState(TToolContext& ctx)
{
    TTrackDrawing& d = Machine(ctx);
    ctx.State.ActionActive = d.Drawing();
    ctx.State.FixPoint = d.FixPoint();
    ctx.State.CursorPoint = d.CursorPoint();
    ctx.State.BendPoint = d.Bend();
    ctx.State.BendMode = d.BendMode;
    ctx.State.CatchHit = d.CatchHit();
}

void TTrackTool::Activate(TToolContext& ctx)
{
    // The bend mode is shared by the track and the zone tool.
    Machine(ctx).BendMode = ctx.State.BendMode;
    Shown_ = false;
}

void TTrackTool::Deactivate(TToolContext& ctx)
{
    // A tool change ends the gesture as the right button does: a complete
    // object stays, an incomplete one goes.
    Finish(ctx);
    Shown_ = false;
}

bool TTrackTool::Follow(TToolContext& ctx, const TPointerEvent& e)
{
    TTrackDrawing& d = Machine(ctx);
    const bool shift = e.Mods.Shift || ctx.Host.KeyboardModifiers().Shift;
    TProject& p = ctx.Project();
    if (p.HasBoard()) {
        const TLayerState layers = p.LayerState();
        d.Catch = [&ctx, &p, layers, shift](TPunkt& q) {
            return CatchPoint(p.Objects(), ctx.Tools.Index(), layers, q, shift, false, nullptr);
        };
    } else {
        d.Catch = nullptr;
    }
    d.Align = [shift](TPunkt q, TPunkt n) { return AlignPoint(q, n, TPunkt{-1, -1}, shift); };
    const bool changed = d.Move(e.Point(), shift);
    SyncState(ctx);
    return changed;
}

void TTrackTool::MouseMove(TToolContext& ctx, const TPointerEvent& e)
{
    if (Drawing(ctx))
        ctx.Host.AutoScroll(e.Client);
    if (Follow(ctx, e) || !Shown_) {
        Shown_ = true;
        ctx.Host.UpdatePreviews();
        ShowInPanel();
    }
}

void TTrackTool::ShowInPanel()
{
    TObjekt* o = D_ ? D_->Object() : nullptr;
    if (!o) {
        if (InPanel_ && Hooks_.ShowDrawn)
            Hooks_.ShowDrawn(nullptr);
        InPanel_ = false;
        return;
    }
    // The panel counts the rubber segments as part of the object: over the
    // bend when it is a corner of its own, then to the pointer.
    TObjekt shown;
    CopyObjekt(*o, shown);
    const TPunkt last = shown.Points.empty() ? D_->FixPoint() : shown.Points.back();
    const TPunkt bend = D_->Bend(), cursor = D_->CursorPoint();
    if (D_->BendMode < 4 && !(bend == cursor) && !(bend == last))
        shown.Points.push_back(bend);
    if (shown.Points.empty() || !(cursor == shown.Points.back()))
        shown.Points.push_back(cursor);
    if (Hooks_.ShowDrawn)
        Hooks_.ShowDrawn(&shown);
    InPanel_ = true;
}

void TTrackTool::MouseDown(TToolContext& ctx, const TPointerEvent& e)
{
    TTrackDrawing& d = Machine(ctx);
    if (e.Button == TButton::Right) {
        if (d.Drawing())
            Finish(ctx);
        else
            ctx.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left)
        return;
    Follow(ctx, e);
    TDrawValues v;
    v.Width = ctx.Host.Values().TrackWidth;
    v.Layer = uint8_t(ctx.Project().View.ActiveLayerNumber());
    v.Clearance = Hooks_.Clearance ? Hooks_.Clearance() : 40;
    v.KeepOut = Zone_ && Hooks_.KeepOut && Hooks_.KeepOut();
    const size_t before = ctx.Project().HasBoard() ? ctx.Project().Objects().size() : 0;
    const bool starting = !d.Drawing();
    d.LeftPress(v);
    if (starting)
        ctx.Host.UpdateCommandStates(); // undo waits while the object is drawn
    if (ctx.Project().HasBoard() && ctx.Project().Objects().size() != before) {
        // The press closed a zone on its first corner.
        ctx.Host.InvalidateObject(*ctx.Project().Objects().back());
        ctx.Tools.DocumentChanged();
        ctx.Host.UpdateCommandStates();
    }
    SyncState(ctx);
    Shown_ = true;
    ctx.Host.UpdatePreviews();
    ShowInPanel();
}

void TTrackTool::Finish(TToolContext& ctx)
{
    if (!D_ || !D_->Drawing())
        return;
    TProject& p = ctx.Project();
    if (D_->Finish()) {
        ctx.Host.InvalidateObject(*p.Objects().back());
        ctx.Tools.DocumentChanged();
    }
    SyncState(ctx);
    ctx.Host.UpdateCommandStates(); // the panel shows the selection again
    InPanel_ = false;
    ctx.Host.UpdatePreviews();
}

TKeyResult TTrackTool::KeyDown(TToolContext& ctx, const TKeyEvent& k)
{
    TTrackDrawing& d = Machine(ctx);
    switch (k.Key) {
    case TKey::Space:
        if (!d.NextBendMode())
            return TKeyResult::NotHandled;
        break;
    case TKey::Delete:
        d.RemoveLastPoint();
        break;
    case TKey::Left:
    case TKey::Right:
    case TKey::Up:
    case TKey::Down: {
        // The width changes only while drawing; otherwise the arrows do nothing here.
        if (!d.Drawing())
            return TKeyResult::Handled;
        const int step = (k.Mods.Ctrl ? 10 : 1) * (k.Key == TKey::Left || k.Key == TKey::Down ? -1 : 1);
        int32_t& width = ctx.Host.Values().TrackWidth;
        width = d.SetWidth(width + step);
        if (Hooks_.ValuesChanged)
            Hooks_.ValuesChanged();
        break;
    }
    default:
        return TKeyResult::NotHandled;
    }
    SyncState(ctx);
    ctx.Host.UpdatePreviews();
    ShowInPanel();
    return TKeyResult::Handled;
}

void TTrackTool::ErasePreviews(TToolContext&)
{
    // The object being drawn stays; its previews come back with the next move.
    Shown_ = false;
}

void TTrackTool::PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient)
{
    if (!D_ || !Shown_ || !ctx.Project().HasBoard())
        return;
    const double zoom = ctx.Host.View().Zoom;
    const int layer = ctx.Project().View.ActiveLayerNumber();
    if (TObjekt* o = D_->Object()) {
        // The object being drawn is not on the board yet: it is drawn here as it will look.
        const TRenderState st = ctx.Host.RenderState();
        p.save();
        TBoardRenderer r(p, st, boardToClient, boardToClient.inverted().mapRect(QRectF(p.window())));
        r.DrawObject(*o);
        p.restore();
        TPreviewPainter(p, boardToClient, zoom, layer).TrackRubber(*D_, o->Width);
    } else {
        TPreviewPainter(p, boardToClient, zoom, layer).Dot(D_->CursorPoint(), ctx.Host.Values().TrackWidth);
        if (D_->CatchHit())
            PaintCatchMarker(p, boardToClient, D_->CursorPoint(), zoom);
    }
}

THelpId TTrackTool::Help(const TToolContext& ctx) const
{
    if (Zone_)
        return Drawing(ctx) ? THelpId::ZoneDrawing : THelpId::ZoneIdle;
    return Drawing(ctx) ? THelpId::TrackDrawing : THelpId::TrackIdle;
}

} // namespace corvenna
