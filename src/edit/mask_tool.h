#pragma once
// The solder-mask tool: the copper object of an outer side under the pointer
// is highlighted, and a left press opens or closes its solder mask.

#include "edit/tool.h"

namespace corvenna {

class TMaskTool : public TTool {
public:
    void Activate(TToolContext&) override;
    void Deactivate(TToolContext&) override;
    void MouseDown(TToolContext&, const TPointerEvent&) override;
    void MouseMove(TToolContext&, const TPointerEvent&) override;
    void MouseUp(TToolContext&, const TPointerEvent&) override;
    TCursorShape Cursor(const TToolContext&) const override { return TCursorShape::Connect; }
    THelpId Help(const TToolContext&) const override { return THelpId::SolderMask; }

private:
    void SetHover(TToolContext&, int index);
};

} // namespace corvenna
