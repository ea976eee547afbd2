#pragma once
// The Standard tool: selecting by click, Shift-click and frame, moving the
// selection in grid steps with catching and clamping to the board, the name
// tip, the double-click on a text and the right-button menus.

#include "edit/tool.h"

#include <memory>
#include <vector>

namespace corvenna {

// Dragging a node of a selected, ungrouped track, zone or arc. Node editing
// installs one; without it a press on a node moves the selection.
class TNodeDrag {
public:
    virtual ~TNodeDrag() = default;
    // The press hit node `node` of object `object`; State.NodeDrag and
    // NodeGrabPending are set, NodeObject and NodeIndex recorded.
    virtual void Grab(TToolContext&, const TPointerEvent&) = 0;
    virtual void Move(TToolContext&, const TPointerEvent&) = 0;
    virtual void Release(TToolContext&, const TPointerEvent&) = 0;
    virtual void Erase(TToolContext&) {}
    virtual void Paint(TToolContext&, QPainter&, const QTransform&) {}
    // Fills the coordinate read-out while dragging (arc angles); false leaves it to the pointer.
    virtual bool ShowReadout(TToolContext&) { return false; }
};

class TStandardTool : public TTool {
public:
    void SetNodeDrag(std::unique_ptr<TNodeDrag> d) { NodeDrag_ = std::move(d); }

    void MouseDown(TToolContext&, const TPointerEvent&) override;
    void MouseMove(TToolContext&, const TPointerEvent&) override;
    void MouseUp(TToolContext&, const TPointerEvent&) override;
    void DoubleClick(TToolContext&, const TPointerEvent&) override;
    void ErasePreviews(TToolContext&) override;
    void PaintPreviews(TToolContext&, QPainter&, const QTransform&) override;
    TCursorShape Cursor(const TToolContext&) const override { return Shape_; }
    THelpId Help(const TToolContext&) const override;
    bool SnapsReadout() const override { return false; }
    bool OwnReadout(TToolContext& c) override { return c.State.NodeDrag && NodeDrag_ && NodeDrag_->ShowReadout(c); }

    bool FrameShown() const { return FrameShown_; }
    bool MoveShown() const { return MoveShown_; }

private:
    void LeftDown(TToolContext&, const TPointerEvent&);
    void RightDown(TToolContext&, const TPointerEvent&);
    void Hover(TToolContext&, const TPointerEvent&);
    void DragSelection(TToolContext&, const TPointerEvent&);
    void ApplyMove(TToolContext&);
    void EndGesture(TToolContext&);
    void RepaintChanged(TToolContext&, const std::vector<TObjekt*>& changed);

    std::unique_ptr<TNodeDrag> NodeDrag_;
    bool FrameShown_ = false;
    bool MoveShown_ = false;
    TCursorShape Shape_ = TCursorShape::Arrow;
    std::vector<TObjekt*> Moving_;       // the selection being dragged
    std::vector<TPunkt> MovingCatch_;    // its catch points
    bool MovingCatchKnown_ = false;
    TPunkt LastOffset_;
    bool LastCaught_ = false;
    QPoint TipAt_{-1, -1};
};

// Zoom tool: a click zooms in about the point, a frame zooms onto the
// framed area, the right button zooms out.
class TZoomTool : public TTool {
public:
    void MouseDown(TToolContext&, const TPointerEvent&) override;
    void MouseMove(TToolContext&, const TPointerEvent&) override;
    void MouseUp(TToolContext&, const TPointerEvent&) override;
    void ErasePreviews(TToolContext&) override;
    void PaintPreviews(TToolContext&, QPainter&, const QTransform&) override;
    TCursorShape Cursor(const TToolContext&) const override { return TCursorShape::Lupe; }
    THelpId Help(const TToolContext& c) const override
    {
        return c.State.ActionActive ? THelpId::ZoomFrame : THelpId::ZoomIdle;
    }
    bool SnapsReadout() const override { return false; }

private:
    bool FrameShown_ = false;
};

// Registers the Standard and zoom tools.
void InstallStandardTools(TToolDispatcher& d);

} // namespace corvenna
