#pragma once
// The paste mode: the clipboard follows the pointer like a moved selection
// (in whole grid steps from where it was copied unless Ctrl is held, kept on
// the board); the left button places it, the right button drops it.

#include "edit/tool.h"
#include "model/clipboard.h"

namespace corvenna {

class TPasteTool : public TTool {
public:
    explicit TPasteTool(TClipboard& clipboard) : Clip_(clipboard) {}

    void Activate(TToolContext& ctx) override;
    void Deactivate(TToolContext& ctx) override;
    void MouseDown(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseMove(TToolContext& ctx, const TPointerEvent& e) override;
    void PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient) override;
    THelpId Help(const TToolContext&) const override { return THelpId::Paste; }

    // Where the carried objects would go for the pointer at p.
    TPunkt OffsetFor(const TToolContext& ctx, TPunkt p, bool freely) const;
    bool Carrying() const { return Carrying_; }
    TPunkt Offset() const { return Offset_; }

private:
    // The pointer at p: true when the carried objects moved (in whole units).
    bool Follow(TToolContext& ctx, TPunkt p, bool freely);

    TClipboard& Clip_;
    bool Carrying_ = false;
    bool Shown_ = false;
    TRect Box_{};
    TPunkt Anchor_{};
    TPunkt Offset_{};
};

} // namespace corvenna
