/*
 * Implements the placing tools as TTool handlers that the dispatcher drives through a shared
 * TToolContext. Each tool reads the panel values afresh through PlaceValuesOf. It either feeds
 * pointer points to a placing state machine or builds a pad directly. After a placement it
 * invalidates the new objects, reports the document change and refreshes command states. Previews
 * are painted from objects outside the board's list. A right click returns to the standard tool.
 */
#include "edit/place_tools.h"

#include "edit/draw_previews.h"
#include "edit/picking.h"
#include "edit/previews.h"
#include "edit/tool_dispatcher.h"
#include "edit/track_tool.h"
#include "model/project.h"
#include "view/render.h"
#include "view/viewport.h"

#include <algorithm>

namespace corvenna {

namespace {

TPlaceValues PlaceValuesOf(TToolContext& ctx, const TDrawingHooks& hooks)
{
    const TToolValues& t = ctx.Host.Values();
    TPlaceValues v;
    v.Layer = uint8_t(ctx.Project().View.ActiveLayerNumber());
    // Without a clearance hook the clearance is 40.
    v.Clearance = hooks.Clearance ? hooks.Clearance() : 40;
    v.PadOuterRadius = t.PadOuter;
    v.PadDrillRadius = t.PadDrill;
    v.PadShape = uint8_t(t.PadShape);
    v.Via = t.Via;
    v.SmdWidth = float(t.SmdWidth);
    v.SmdHeight = float(t.SmdHeight);
    v.TrackWidth = t.TrackWidth;
    return v;
}

// Objects that are not on the board yet, drawn inverted, displaced by offset.
void PaintFloating(TToolContext& ctx, QPainter& p, const QTransform& boardToClient,
                   const std::vector<TObjekt*>& objects, TPunkt offset = {})
{
    PaintMovedObjects(p, ctx.Host.RenderState(), boardToClient, objects, offset);
}

// A new object went onto the board.
void Placed(TToolContext& ctx, const TObjekt& o)
{
    // Repaints the object's area, marks the document changed and updates command states; the form
    // tool repeats these steps itself because it places several objects.
    ctx.Host.InvalidateObject(o);
    ctx.Tools.DocumentChanged();
    ctx.Host.UpdateCommandStates();
}

// The placing tools have no gesture between presses: the press point the
// dispatcher keeps ends with the release, and with it the pointer grab.
void EndPress(TToolContext& ctx) { ctx.State.ActionActive = false; }

} // namespace

// ---------------------------------------------------------------- pads

void TPadTool::Activate(TToolContext& ctx)
{
    // After activation there is no preview or catch marker until the pointer moves.
    Shown_ = false;
    ctx.State.CatchHit = false;
}

bool TPadTool::Follow(TToolContext& ctx, const TPointerEvent& e)
{
    TPunkt p = e.Point();
    bool caught = false;
    TProject& pr = ctx.Project();
    // Shift counts whether it comes from the event or from the keyboard state.
    const bool shift = e.Mods.Shift || ctx.Host.KeyboardModifiers().Shift;
    if (pr.HasBoard())
        caught = CatchPoint(pr.Objects(), ctx.Tools.Index(), pr.LayerState(), p, shift, false, nullptr);
    // Changed is also true when only the catch state flipped, so the catch marker is repainted or
    // erased.
    const bool changed = !(p == ctx.State.CursorPoint) || caught != ctx.State.CatchHit;
    ctx.State.CursorPoint = p;
    ctx.State.CatchHit = caught;
    return changed;
}

ObjektPtr TPadTool::Make(TToolContext& ctx) const
{
    const TPlaceValues v = PlaceValuesOf(ctx, Hooks_);
    // Built anew from the current panel values on each call, so the preview follows edited values.
    return Smd_ ? MakeSmdPad(ctx.State.CursorPoint, v) : MakePad(ctx.State.CursorPoint, v);
}

void TPadTool::MouseMove(TToolContext& ctx, const TPointerEvent& e)
{
    if (Follow(ctx, e) || !Shown_) {
        Shown_ = true;
        ctx.Host.UpdatePreviews();
    }
}

void TPadTool::MouseDown(TToolContext& ctx, const TPointerEvent& e)
{
    if (e.Button == TButton::Right) {
        ctx.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left || !ctx.Project().HasBoard())
        return;
    // Catches the press point itself, so the pad lands where the marker shows even with no move
    // before the click.
    Follow(ctx, e);
    Placed(ctx, PlaceObject(ctx.Project(), Make(ctx)));
    ctx.Host.UpdatePreviews();
}

void TPadTool::MouseUp(TToolContext& ctx, const TPointerEvent&) { EndPress(ctx); }

TKeyResult TPadTool::KeyDown(TToolContext& ctx, const TKeyEvent& k)
{
    const bool arrow = k.Key == TKey::Left || k.Key == TKey::Right || k.Key == TKey::Up || k.Key == TKey::Down;
    if (!arrow)
        return TKeyResult::NotHandled;
    // Ctrl makes the step 10 units instead of 1; Left and Down shrink.
    const int step = k.Mods.Ctrl ? 10 : 1;
    const int sign = k.Key == TKey::Left || k.Key == TKey::Down ? -1 : 1;
    TToolValues& v = ctx.Host.Values();
    if (Smd_) {
        // SMD pads: Left and Right change the width, Up and Down the height, each kept within 0 to
        // 9998.
        int32_t& side = k.Key == TKey::Left || k.Key == TKey::Right ? v.SmdWidth : v.SmdHeight;
        side = std::clamp(side + sign * step, 0, 9998);
    } else if (k.Key == TKey::Up || k.Key == TKey::Down) {
        // Diameters in whole units: the outer one stays below 9999 and not below the drill.
        const double outer = std::clamp(double(v.PadOuter) * 2 + sign * step, double(v.PadDrill) * 2, 9998.0);
        // The outer radius is edited as a diameter: radius 90 is diameter 180, Ctrl+Up makes 190,
        // so the radius becomes 95.
        v.PadOuter = float(outer / 2);
    } else {
        // Left and Right edit the drill the same way, between 0 and the outer diameter.
        const double drill = std::clamp(double(v.PadDrill) * 2 + sign * step, 0.0, double(v.PadOuter) * 2);
        v.PadDrill = float(drill / 2);
    }
    if (Hooks_.ValuesChanged)
        Hooks_.ValuesChanged();
    ctx.Host.UpdatePreviews();
    return TKeyResult::Handled;
}

void TPadTool::PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient)
{
    if (!Shown_ || !ctx.Project().HasBoard())
        return;
    ObjektPtr o = Make(ctx);
    PaintFloating(ctx, p, boardToClient, {o.get()});
    if (ctx.State.CatchHit)
        PaintCatchMarker(p, boardToClient, ctx.State.CursorPoint, ctx.Host.View().Zoom);
}

// ---------------------------------------------------------------- circles

TPlaceValues TRingTool::Values(TToolContext& ctx) const { return PlaceValuesOf(ctx, Hooks_); }

void TRingTool::Activate(TToolContext&)
{
    // A drag left over from an earlier activation is dropped.
    Drag_.Cancel();
    Shown_ = false;
}

void TRingTool::MouseDown(TToolContext& ctx, const TPointerEvent& e)
{
    if (e.Button == TButton::Right) {
        ctx.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left)
        return;
    Drag_.Press(e.Point());
    Pointer_ = e.Point();
    ctx.State.FixPoint = ctx.State.CursorPoint = e.Point();
    // The press point is the ring's centre, and ActionActive holds the press until MouseUp clears
    // it.
    ctx.State.ActionActive = true;
    ctx.Host.UpdatePreviews();
}

void TRingTool::MouseMove(TToolContext& ctx, const TPointerEvent& e)
{
    const TPunkt p = e.Point();
    const bool changed = !(p == Pointer_);
    // Pointer_ is tracked outside a drag too, for the dot preview.
    Pointer_ = p;
    if (Drag_.Active()) {
        Drag_.Move(p);
        ctx.State.CursorPoint = p;
    }
    if (changed || !Shown_) {
        Shown_ = true;
        ctx.Host.UpdatePreviews();
    }
}

void TRingTool::MouseUp(TToolContext& ctx, const TPointerEvent& e)
{
    if (e.Button != TButton::Left || !Drag_.Active())
        return;
    Drag_.Move(e.Point());
    // Without a board nothing is placed, but the drag still ends below.
    if (ctx.Project().HasBoard()) {
        if (TObjekt* ring = Drag_.Release(ctx.Project(), Values(ctx)))
            Placed(ctx, *ring);
    }
    Drag_.Cancel();
    EndPress(ctx);
    ctx.Host.UpdatePreviews();
}

void TRingTool::PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient)
{
    if (!Shown_ || !ctx.Project().HasBoard())
        return;
    const TPlaceValues v = Values(ctx);
    if (Drag_.Active()) {
        // No ring is drawn while the radius is at most MinRingRadius.
        if (ObjektPtr ring = Drag_.Preview(v))
            PaintFloating(ctx, p, boardToClient, {ring.get()});
        return;
    }
    // Outside a drag, a dot of the track width on the active layer marks the pointer.
    TPreviewPainter(p, boardToClient, ctx.Host.View().Zoom, v.Layer).Dot(Pointer_, v.TrackWidth);
}

// ---------------------------------------------------------------- texts

bool TTextTool::Ask(TToolContext& ctx, bool choosing)
{
    TTextValues v;
    if (!Hooks_.AskText || !Hooks_.AskText(v, choosing))
        return false;
    const TPlaceValues pv = PlaceValuesOf(ctx, Hooks_);
    // Start fails when the text gives no strokes; the hook reports it.
    if (!Carry_.Start(v, pv.Layer, pv.Clearance)) {
        if (Hooks_.TextNotGenerated)
            Hooks_.TextNotGenerated();
        return false;
    }
    // Moves the new text to the last cursor point so it appears under the pointer at once.
    Carry_.Move(ctx.State.CursorPoint, ctx.Host.View().BoardWidth);
    return true;
}

bool TTextTool::Enter(TToolContext& ctx)
{
    // A pending ask from an earlier use is dropped; this dialog opens with choosing set, unlike
    // the asks after each placement.
    AskOnRelease_ = false;
    Shown_ = false;
    return Ask(ctx, true);
}

void TTextTool::MouseMove(TToolContext& ctx, const TPointerEvent& e)
{
    ctx.State.CursorPoint = e.Point();
    const bool moved = Carry_.Move(e.Point(), ctx.Host.View().BoardWidth);
    ctx.State.MoveDelta = Carry_.Offset();
    if (moved || !Shown_) {
        Shown_ = true;
        ctx.Host.UpdatePreviews();
    }
}

void TTextTool::MouseDown(TToolContext& ctx, const TPointerEvent& e)
{
    if (e.Button == TButton::Right) {
        // The carried text is discarded, so nothing remains when the tool changes.
        Carry_.Discard();
        ctx.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left || !Carry_.Carrying() || !ctx.Project().HasBoard())
        return;
    Carry_.Move(e.Point(), ctx.Host.View().BoardWidth);
    const bool next = Carry_.Place(ctx.Project());
    // PlaceObject appends, so the placed text is the list's last object.
    Placed(ctx, *ctx.Project().Objects().back());
    // Without numbering the dialog asks for the next text once the button is up.
    AskOnRelease_ = !next;
    ctx.Host.UpdatePreviews();
}

void TTextTool::MouseUp(TToolContext& ctx, const TPointerEvent&)
{
    EndPress(ctx);
    if (!AskOnRelease_)
        return;
    AskOnRelease_ = false;
    ctx.Host.GrabPointer(false);
    // Cancel, or a text without strokes, ends the tool.
    if (!Ask(ctx, false)) {
        ctx.Host.SelectToolButton(tmStandard);
        return;
    }
    ctx.Host.UpdatePreviews();
}

void TTextTool::PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient)
{
    if (!Shown_ || !Carry_.Carrying())
        return;
    // The text is drawn at its carry offset because it is moved only when placed; the cast fits
    // PaintFloating's non-const list.
    PaintFloating(ctx, p, boardToClient, {const_cast<TObjekt*>(Carry_.Text())}, Carry_.Offset());
}

// ---------------------------------------------------------------- special forms

TPlaceValues TFormTool::Values(TToolContext& ctx) const { return PlaceValuesOf(ctx, Hooks_); }

bool TFormTool::Enter(TToolContext&)
{
    TFormChoice c;
    // A missing hook counts as Cancel; the chosen form replaces the previous one and is rebuilt at
    // the next move.
    if (!Hooks_.AskForm || !Hooks_.AskForm(c))
        return false;
    if (c.Spiral)
        Form_.SetSpiral(c.SpiralForm);
    else
        Form_.SetPolygon(c.Polygon);
    Shown_ = false;
    return true;
}

void TFormTool::MouseMove(TToolContext& ctx, const TPointerEvent& e)
{
    ctx.State.CursorPoint = e.Point();
    // The values are read on each move, but Move rebuilds only when the point changed or nothing
    // is built.
    if (Form_.Move(e.Point(), Values(ctx)) || !Shown_) {
        Shown_ = true;
        ctx.Host.UpdatePreviews();
    }
}

void TFormTool::MouseDown(TToolContext& ctx, const TPointerEvent& e)
{
    if (e.Button == TButton::Right) {
        Form_.Discard();
        ctx.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left || !ctx.Project().HasBoard())
        return;
    const TPlaceValues v = Values(ctx);
    Form_.Move(e.Point(), v);
    // Everything appended from here on is new (one polygon or all the spiral's arcs), and each
    // object is invalidated.
    const size_t before = ctx.Project().Objects().size();
    Form_.Place(ctx.Project(), v);
    for (size_t i = before; i < ctx.Project().Objects().size(); ++i)
        ctx.Host.InvalidateObject(*ctx.Project().Objects()[i]);
    ctx.Tools.DocumentChanged();
    ctx.Host.UpdateCommandStates();
    ctx.Host.UpdatePreviews();
}

void TFormTool::MouseUp(TToolContext& ctx, const TPointerEvent&) { EndPress(ctx); }

void TFormTool::PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient)
{
    if (!Shown_)
        return;
    std::vector<TObjekt*> objects;
    for (const ObjektPtr& o : Form_.Preview())
        objects.push_back(o.get());
    PaintFloating(ctx, p, boardToClient, objects);
}

// ---------------------------------------------------------------- registry

void InstallDrawingTools(TToolDispatcher& d, const TDrawingHooks& hooks)
{
    // tmCircle gets the plain pad tool and tmRing the dragged circle; each tool keeps its own copy
    // of the hooks.
    d.Register(tmLine, std::make_unique<TTrackTool>(false, hooks));
    d.Register(tmPolygon, std::make_unique<TTrackTool>(true, hooks));
    d.Register(tmCircle, std::make_unique<TPadTool>(false, hooks));
    d.Register(tmSMDPad, std::make_unique<TPadTool>(true, hooks));
    d.Register(tmRing, std::make_unique<TRingTool>(hooks));
    d.Register(tmLineText, std::make_unique<TTextTool>(hooks));
    d.Register(tmVieleck, std::make_unique<TFormTool>(hooks));
}

} // namespace corvenna
