#pragma once
// The connection test: a left press on copper marks, with the selection flag,
// every object of the board electrically joined to it. The marks stay until
// the next press or until another tool is chosen.

#include "edit/tool.h"

namespace corvenna {

class TTestTool : public TTool {
public:
    void MouseDown(TToolContext&, const TPointerEvent&) override;
    void MouseUp(TToolContext&, const TPointerEvent&) override;
    void Deactivate(TToolContext&) override;
    TCursorShape Cursor(const TToolContext&) const override { return TCursorShape::Test; }
    THelpId Help(const TToolContext&) const override { return THelpId::Test; }
    bool SnapsReadout() const override { return false; }
};

// Repaints the objects of list whose selection flag differs from before (one
// flag per object, in list order), or the whole view when there are many.
void RepaintSelectionChange(TToolHost& host, const ObjektList& list, const std::vector<uint8_t>& before);
// The selection flags of a list, in list order.
std::vector<uint8_t> SelectionFlags(const ObjektList& list);

} // namespace corvenna
