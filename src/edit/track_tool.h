#pragma once
// The track and zone tools: drawing point by point with the rubber line.

#include "edit/drawing_hooks.h"
#include "edit/tool.h"
#include "edit/track_drawing.h"

#include <memory>

namespace corvenna {

class TTrackTool : public TTool {
public:
    TTrackTool(bool zone, const TDrawingHooks& hooks) : Zone_(zone), Hooks_(hooks) {}

    void Activate(TToolContext& ctx) override;
    void Deactivate(TToolContext& ctx) override;
    void MouseDown(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseMove(TToolContext& ctx, const TPointerEvent& e) override;
    TKeyResult KeyDown(TToolContext& ctx, const TKeyEvent& k) override;
    bool Drawing(const TToolContext&) const override { return D_ && D_->Drawing(); }
    void ErasePreviews(TToolContext& ctx) override;
    void PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient) override;
    THelpId Help(const TToolContext& ctx) const override;

    // The bend mode is kept from one track to the next.
    int BendMode() const { return D_ ? D_->BendMode : 0; }
    const TTrackDrawing* Machine() const { return D_.get(); }

private:
    TTrackDrawing& Machine(TToolContext& ctx);
    // Moves the cursor point to the pointer (snapped, aligned and caught with Shift).
    bool Follow(TToolContext& ctx, const TPointerEvent& e);
    void Finish(TToolContext& ctx);
    void SyncState(TToolContext& ctx);

    bool Zone_;
    TDrawingHooks Hooks_;
    std::unique_ptr<TTrackDrawing> D_;
    bool Shown_ = false; // the previews are on the screen
    // Shows the object being drawn, with its rubber segments, in the
    // properties panel, or hands the panel back when the gesture ended.
    void ShowInPanel();
    bool InPanel_ = false;
};

} // namespace corvenna
