/*
 * An editor tool for routing by pointer. Hovering over a rubberband between two connected pads
 * selects both pads, and hovering over an autorouted track selects that track. A left click then
 * passes the pair to the Route hook or unroutes the track. The hover kind lives in
 * ctx.State.RouteHover (0 none, 1 rubberband, 2 track), and MouseDown reads it after running Hover
 * again. All selection changes go through SelectOnly, which repaints only what flipped, and a
 * window set by ShowSearchWindow is drawn in blue by PaintPreviews.
 */
#include "edit/autoroute_tool.h"

#include "check/rubberbands.h"
#include "edit/connect_tool.h"
#include "edit/picking.h"
#include "edit/tool_dispatcher.h"
#include "model/project.h"
#include "view/viewport.h"

#include <QPainter>

#include <algorithm>

namespace corvenna {

namespace {

// Past this many changed objects one repaint of the view is cheaper.
constexpr size_t ManyObjects = 400;

} // namespace

void TAutoRouteTool::Activate(TToolContext& ctx)
{
    // Both the hover kind and the search window are cleared, so nothing from an earlier use shows.
    ctx.State.RouteHover = 0;
    Searching_.reset();
    if (Hooks_.Status)
        Hooks_.Status(TRouteStatus::Ready);
}

void TAutoRouteTool::Deactivate(TToolContext& ctx)
{
    ctx.State.RouteHover = 0;
    Searching_.reset();
}

// Every object of the project ends up selected exactly when it is in objects, so passing {}
// deselects everything. Only objects whose state flipped are collected for repainting.
void TAutoRouteTool::SelectOnly(TToolContext& ctx, const std::vector<TObjekt*>& objects)
{
    TProject& p = ctx.Project();
    std::vector<TObjekt*> changed;
    for (auto& o : p.Objects()) {
        const bool want = std::find(objects.begin(), objects.end(), o.get()) != objects.end();
        if (bool(o->Selected) != want) {
            o->Selected = want ? 1 : 0;
            changed.push_back(o.get());
        }
    }
    // When more than 400 objects flipped, the whole view is invalidated instead of repainting each
    // one.
    if (changed.size() > ManyObjects) {
        ctx.Host.InvalidateAll();
        return;
    }
    // A pad's rubberbands change colour with it.
    for (TObjekt* o : changed)
        if (o->IsPadLike())
            RepaintWithRubberbands(ctx.Host, *o);
        else
            ctx.Host.RepaintObject(*o);
}

void TAutoRouteTool::Hover(TToolContext& ctx, const TPointerEvent& e)
{
    TProject& p = ctx.Project();
    int& hover = ctx.State.RouteHover;
    hover = 0;
    if (!p.HasBoard())
        return;
    const TViewport& view = ctx.Host.View();
    const QTransform toClient = view.BoardToClient();
    // The rubberband test compares points in client coordinates, so t applies in that space.
    const int t = RubberbandTolerance(view.Zoom);
    const QPointF pointer(e.Client);
    auto client = [&](const TObjekt& pad) {
        const TPunkt c = ConnectionPoint(pad);
        return toClient.map(QPointF(c.X, c.Y));
    };
    // Rubberbands are tested before objects, so a rubberband lying over a track wins; the first
    // hit in object order is taken.
    for (const auto& pad : p.Objects()) {
        if (!pad->IsPadLike() || pad->Connections.empty())
            continue;
        const QPointF a = client(*pad);
        for (TObjekt* other : pad->Connections) {
            if (!PointerOnRubberband(a, client(*other), pointer, t))
                continue;
            // When both ends are already selected, the selection is left as it is.
            if (!pad->Selected || !other->Selected)
                SelectOnly(ctx, {pad.get(), other});
            hover = 1;
            return;
        }
    }
    const int i = PickObject(p.Objects(), ctx.Tools.Index(), p.LayerState(), e.Raw, view.Zoom, false);
    if (i >= 0) {
        TObjekt& o = *p.Objects()[size_t(i)];
        // Only autorouted tracks count; any other picked object falls through to clearing the
        // selection.
        if (o.Kind == KindTrack && o.Autorouted) {
            SelectOnly(ctx, {&o});
            hover = 2;
            return;
        }
    }
    // Nothing to pick: the highlight of the last rubberband goes.
    SelectOnly(ctx, {});
}

void TAutoRouteTool::MouseMove(TToolContext& ctx, const TPointerEvent& e)
{
    Hover(ctx, e);
}

void TAutoRouteTool::MouseDown(TToolContext& ctx, const TPointerEvent& e)
{
    if (e.Button == TButton::Right) {
        ctx.Host.SelectToolButton(tmStandard);
        return;
    }
    if (e.Button != TButton::Left)
        return;
    // Running Hover again lets a click act on what is under the pointer even without a preceding
    // move.
    Hover(ctx, e);
    TProject& p = ctx.Project();
    if (ctx.State.RouteHover == 1) {
        const auto [a, b] = SelectedRubberband(p.Objects());
        // Nothing is routed when a is negative or no Route hook is set.
        if (a >= 0 && Hooks_.Route)
            Hooks_.Route(a, b);
    } else if (ctx.State.RouteHover == 2) {
        ObjektList& list = p.Objects();
        const auto it = std::find_if(list.begin(), list.end(), [](const ObjektPtr& o) {
            return o->Selected && o->Kind == KindTrack && o->Autorouted;
        });
        if (it == list.end())
            return;
        TObjekt* track = it->get();
        // The end pads and the track's area are taken before UnrouteTrack changes the list.
        // Afterwards only the end pads still found in the list are repainted with their
        // rubberbands.
        const TObjekt* ends[2] = {track->RouteStart, track->RouteEnd};
        ctx.Host.InvalidateObject(*track);
        if (UnrouteTrack(p, int(it - list.begin()))) {
            for (const TObjekt* pad : ends)
                if (pad && IndexOf(list, pad) >= 0)
                    RepaintWithRubberbands(ctx.Host, *pad);
            ctx.State.RouteHover = 0;
            ctx.Tools.DocumentChanged();
            if (Hooks_.Status)
                Hooks_.Status(TRouteStatus::Unrouted);
            ctx.Host.UpdateCommandStates();
        }
    }
}

void TAutoRouteTool::MouseUp(TToolContext& ctx, const TPointerEvent&)
{
    // A click is a whole gesture here: no drag follows the press.
    ctx.State.ActionActive = false;
}

void TAutoRouteTool::ShowSearchWindow(TToolContext& ctx, std::optional<TRect> window)
{
    Searching_ = window;
    ctx.Host.UpdatePreviews();
}

void TAutoRouteTool::PaintPreviews(TToolContext&, QPainter& p, const QTransform& boardToClient)
{
    if (!Searching_)
        return;
    const TRect& r = *Searching_;
    // normalized() lets corners given in either order draw the same rectangle. The -1 adjustment
    // keeps the outline inside the aligned rectangle, since QPainter draws a QRect's right and
    // bottom edges one pixel past its size.
    const QRectF shown = boardToClient.mapRect(QRectF(QPointF(r.Left, r.Top), QPointF(r.Right, r.Bottom)).normalized());
    p.save();
    p.setPen(QPen(Qt::blue, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(shown.toAlignedRect().adjusted(0, 0, -1, -1));
    p.restore();
}

} // namespace corvenna
