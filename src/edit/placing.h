#pragma once
// The placing gestures as state machines over board points: one object per
// click (pads, SMD pads), a ring opened by dragging, a text carried with the
// pointer, and a special form that follows the pointer. Every placement is
// one undo step; what is carried or previewed stays out of the board's list
// until it is placed, so giving it up leaves nothing behind.

#include "edit/place_objects.h"
#include "edit/text_place.h"

namespace corvenna {

class TProject;

// Appends an object to the current board as one undo step; returns it.
TObjekt& PlaceObject(TProject& p, ObjektPtr o);

// Opening a ring: press at the centre, drag to the size, release.
class TRingDrag {
public:
    bool Active() const { return Active_; }
    TPunkt Centre() const { return Fix_; }
    TPunkt Cursor() const { return Cursor_; }
    void Press(TPunkt p);
    // True when the pointer point changed.
    bool Move(TPunkt p);
    // Ends the drag; the ring is placed when it is large enough. Returns it or nullptr.
    TObjekt* Release(TProject& project, const TPlaceValues& v);
    void Cancel() { Active_ = false; }
    // The ring as it would be placed now (nullptr when too small).
    ObjektPtr Preview(const TPlaceValues& v) const;

private:
    bool Active_ = false;
    TPunkt Fix_;
    TPunkt Cursor_;
};

// A text that follows the pointer until it is placed.
class TTextCarry {
public:
    bool Carrying() const { return Text_ != nullptr; }
    const TObjekt* Text() const { return Text_.get(); }
    TPunkt Offset() const { return MoveDelta_; }
    int Counter() const { return Counter_; }

    // Takes the dialog's values: the counter starts at the start number and
    // the first text is made. False when the font gives no strokes.
    bool Start(const TTextValues& v, uint8_t layer, int32_t clearance);
    // The pointer moved to p; true when the text moved.
    bool Move(TPunkt p, int32_t boardWidth);
    // Puts the text where it is shown (one undo step). With automatic
    // numbering the next text is made at once; returns true when one is
    // carried again, false when the dialog must be asked again.
    bool Place(TProject& project);
    void Discard() { Text_.reset(); }

private:
    bool MakeNext();

    TTextValues Values_;
    uint8_t Layer_ = LayerC2;
    int32_t Clearance_ = 0;
    int Counter_ = 0;
    ObjektPtr Text_;
    TPunkt Pointer_;
    int32_t BoardWidth_ = 0;
    TPunkt MoveDelta_;
};

// A polygon or a spiral that follows the pointer.
class TFormPlacer {
public:
    void SetPolygon(const TPolygonForm& f);
    void SetSpiral(const TSpiralForm& f);
    bool Spiral() const { return Spiral_; }
    // Rebuilds the form at p; true when it moved.
    bool Move(TPunkt p, const TPlaceValues& v);
    // The form as shown now.
    const ObjektList& Preview() const { return Scratch_; }
    // Places the form at the last pointer point (one undo step); the arcs of
    // a spiral become one group.
    void Place(TProject& project, const TPlaceValues& v);
    void Discard() { Scratch_.clear(); }

private:
    void Build(const TPlaceValues& v);

    bool Spiral_ = false;
    TPolygonForm Polygon_;
    TSpiralForm SpiralForm_;
    TPunkt At_;
    bool Built_ = false;
    ObjektList Scratch_;
};

} // namespace corvenna
