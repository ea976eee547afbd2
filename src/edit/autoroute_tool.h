#pragma once
// The autoroute tool: the pointer picks a rubberband (its two pads light up)
// or an autorouted track; a left press routes the rubberband or turns the
// track back into its rubberband. The search itself is the window's: it may
// run for a while, so the tool only asks for it through its hooks.

#include "check/autorouter.h"
#include "edit/tool.h"

#include <functional>
#include <optional>
#include <vector>

namespace corvenna {

struct TRouteHooks {
    // Route the rubberband between pads a and b of the current board.
    std::function<void(int a, int b)> Route;
    // The status line of the autorouter window.
    std::function<void(TRouteStatus)> Status;
};

class TAutoRouteTool : public TTool {
public:
    explicit TAutoRouteTool(TRouteHooks hooks) : Hooks_(std::move(hooks)) {}

    void Activate(TToolContext& ctx) override;
    void Deactivate(TToolContext& ctx) override;
    void MouseDown(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseMove(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseUp(TToolContext& ctx, const TPointerEvent& e) override;
    void PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient) override;
    TCursorShape Cursor(const TToolContext&) const override { return TCursorShape::AutoRoute; }
    THelpId Help(const TToolContext&) const override { return THelpId::AutoRoute; }
    bool SnapsReadout() const override { return false; }

    // The search window the router is trying (board units), drawn as a blue
    // frame; none once the search is over.
    void ShowSearchWindow(TToolContext& ctx, std::optional<TRect> window);

private:
    // RouteHover for a pointer position, with the highlight that goes with it.
    void Hover(TToolContext& ctx, const TPointerEvent& e);
    // Selects exactly these objects, repainting what changed.
    void SelectOnly(TToolContext& ctx, const std::vector<TObjekt*>& objects);

    TRouteHooks Hooks_;
    std::optional<TRect> Searching_;
};

} // namespace corvenna
