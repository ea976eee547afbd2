#pragma once
// Dragging a node of a selected, ungrouped track or zone (a virtual node in
// the middle of a segment becomes a real one), or an end handle of an arc,
// in the Standard tool. The object keeps its shape until the release; the
// preview shows the segments (or the arc) as they will be.

#include "edit/standard_tool.h"

namespace corvenna {

class TNodeDragger : public TNodeDrag {
public:
    void Grab(TToolContext&, const TPointerEvent&) override;
    void Move(TToolContext&, const TPointerEvent&) override;
    void Release(TToolContext&, const TPointerEvent&) override;
    void Erase(TToolContext&) override;
    void Paint(TToolContext&, QPainter&, const QTransform&) override;
    bool ShowReadout(TToolContext&) override;

    bool PreviewShown() const { return Shown_; }

private:
    TObjekt* Object(TToolContext&) const;
    void MoveNode(TToolContext&, TObjekt&, const TPointerEvent&);
    void MoveHandle(TToolContext&, TObjekt&, const TPointerEvent&);
    // The first change of a gesture: one undo state, and a virtual node becomes real.
    void BeginChange(TToolContext&, TObjekt&);
    void Finish(TToolContext&);
    // The neighbours of the dragged node; x < 0 where there is none.
    void Neighbours(const TObjekt&, int node, TPunkt& prev, TPunkt& next) const;

    bool Circle_ = false;
    bool Shown_ = false;
};

// Gives the Standard tool of the dispatcher node editing.
void InstallNodeEditing(TToolDispatcher& d);

} // namespace corvenna
