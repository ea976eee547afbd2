#pragma once
// The connect tool: a click on a first pad and one on a second pad adds the
// rubberband between them, or removes it when they already have one. The
// pad under the pointer is shown highlighted, and a dotted line runs from
// the first pad to the pointer while the second is chosen.

#include "edit/tool.h"

namespace corvenna {

// Repaints a pad together with every rubberband it holds (they run across
// the board to the other pads).
void RepaintWithRubberbands(TToolHost& host, const TObjekt& pad);

class TConnectTool : public TTool {
public:
    void Activate(TToolContext& ctx) override;
    void Deactivate(TToolContext& ctx) override;
    void MouseDown(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseMove(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseUp(TToolContext& ctx, const TPointerEvent& e) override;
    void PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient) override;
    TCursorShape Cursor(const TToolContext&) const override { return TCursorShape::Connect; }
    THelpId Help(const TToolContext& ctx) const override;
    bool SnapsReadout() const override { return false; }

private:
    // The pad under the pointer becomes the hover pad (highlighted).
    void Hover(TToolContext& ctx, const TPointerEvent& e);
    void SetHover(TToolContext& ctx, int index);
    void DropFirst(TToolContext& ctx);
};

} // namespace corvenna
