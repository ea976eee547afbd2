/*
 * Declares the placing tools that the dispatcher runs through TTool's virtual calls. Each tool
 * holds a copy of the drawing hooks and a Shown_ flag. ErasePreviews clears that flag so the next
 * move repaints. The ring, text and form tools each wrap a placing state machine that Deactivate
 * gives up, so nothing half-made stays behind.
 */
#pragma once
// The placing tools: pads and SMD pads at each click, circles by dragging,
// texts carried with the pointer, and the special forms.

#include "edit/drawing_hooks.h"
#include "edit/placing.h"
#include "edit/tool.h"

namespace corvenna {

// Pads (smd false) and SMD pads (smd true).
class TPadTool : public TTool {
public:
    // smd picks the pad builder and what the arrow keys edit: width and height, or the outer and
    // drill diameters.
    TPadTool(bool smd, const TDrawingHooks& hooks) : Smd_(smd), Hooks_(hooks) {}
    void Activate(TToolContext& ctx) override;
    void MouseDown(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseMove(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseUp(TToolContext& ctx, const TPointerEvent& e) override;
    TKeyResult KeyDown(TToolContext& ctx, const TKeyEvent& k) override;
    void ErasePreviews(TToolContext&) override { Shown_ = false; }
    void PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient) override;
    THelpId Help(const TToolContext&) const override { return THelpId::Place; }

private:
    // Moves the cursor point to the pointer, caught with Shift; true when the point or the catch
    // state changed.
    bool Follow(TToolContext& ctx, const TPointerEvent& e);
    // A new unplaced pad at the cursor point, built from the current values.
    ObjektPtr Make(TToolContext& ctx) const;

    bool Smd_;
    TDrawingHooks Hooks_;
    bool Shown_ = false;
};

class TRingTool : public TTool {
public:
    explicit TRingTool(const TDrawingHooks& hooks) : Hooks_(hooks) {}
    void Activate(TToolContext& ctx) override;
    // A drag cut short by a tool change places no ring.
    void Deactivate(TToolContext&) override { Drag_.Cancel(); }
    void MouseDown(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseMove(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseUp(TToolContext& ctx, const TPointerEvent& e) override;
    void ErasePreviews(TToolContext&) override { Shown_ = false; }
    void PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient) override;
    TCursorShape Cursor(const TToolContext&) const override { return TCursorShape::Ring; }
    THelpId Help(const TToolContext&) const override { return THelpId::Circle; }

private:
    // The panel values, read afresh on each call.
    TPlaceValues Values(TToolContext& ctx) const;

    TDrawingHooks Hooks_;
    TRingDrag Drag_;
    // The last pointer point, kept even without a drag for the dot preview.
    TPunkt Pointer_;
    bool Shown_ = false;
};

class TTextTool : public TTool {
public:
    explicit TTextTool(const TDrawingHooks& hooks) : Hooks_(hooks) {}
    // Opens the text dialog; Cancel keeps the tool from being chosen.
    bool Enter(TToolContext& ctx) override;
    // A text still carried when the tool changes is dropped.
    void Deactivate(TToolContext&) override { Carry_.Discard(); }
    void MouseDown(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseMove(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseUp(TToolContext& ctx, const TPointerEvent& e) override;
    void ErasePreviews(TToolContext&) override { Shown_ = false; }
    void PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient) override;
    THelpId Help(const TToolContext&) const override { return THelpId::Place; }

    // Read-only view of the carried text and its counter.
    const TTextCarry& Carry() const { return Carry_; }

private:
    // Asks for a text; false on Cancel or when no strokes came out.
    bool Ask(TToolContext& ctx, bool choosing);

    TDrawingHooks Hooks_;
    TTextCarry Carry_;
    // Set by a press that leaves nothing carried; the release then opens the dialog again.
    bool AskOnRelease_ = false;
    bool Shown_ = false;
};

class TFormTool : public TTool {
public:
    explicit TFormTool(const TDrawingHooks& hooks) : Hooks_(hooks) {}
    // Opens the special-form dialog; Cancel keeps the tool from being chosen.
    bool Enter(TToolContext& ctx) override;
    // An unplaced form preview is dropped when the tool changes.
    void Deactivate(TToolContext&) override { Form_.Discard(); }
    void MouseDown(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseMove(TToolContext& ctx, const TPointerEvent& e) override;
    void MouseUp(TToolContext& ctx, const TPointerEvent& e) override;
    void ErasePreviews(TToolContext&) override { Shown_ = false; }
    void PaintPreviews(TToolContext& ctx, QPainter& p, const QTransform& boardToClient) override;
    THelpId Help(const TToolContext&) const override { return THelpId::Place; }

private:
    TPlaceValues Values(TToolContext& ctx) const;

    TDrawingHooks Hooks_;
    // Owns the preview objects until a press moves them into the board's list.
    TFormPlacer Form_;
    bool Shown_ = false;
};

} // namespace corvenna
