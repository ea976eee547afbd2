#pragma once
// Drawing tracks and zones point by point, with a rubber line that bends in
// one of five ways between the last fixed point and the pointer.
//
// The object being drawn is held here, not in the board's list, until the
// gesture ends: the board, the files written meanwhile and the undo list
// never see a half-built track or zone, and a gesture that is given up leaves
// no undo step behind. Finishing appends the object with one undo step.

#include "model/objekt.h"

#include <functional>

namespace corvenna {

class TProject;

enum class TBendMode : int {
    AxisThenDiagonal = 0,
    DiagonalThenAxis = 1,
    VerticalThenHorizontal = 2,
    HorizontalThenVertical = 3,
    Straight = 4,
};
constexpr int BendModeCount = 5;

// The corner between the fixed point f and the pointer p for a bend mode.
TPunkt BendPoint(TPunkt f, TPunkt p, int bendMode);

// True when two points fall on the same whole internal unit.
bool SameUnit(TPunkt a, TPunkt b);
TPunkt RoundedPoint(TPunkt p);

// The values a new track or zone takes.
struct TDrawValues {
    int32_t Width = 80;
    uint8_t Layer = LayerC2;
    int32_t Clearance = 40;
    bool KeepOut = false; // zones only: draw a keep-out area
};

constexpr int32_t MaxTrackWidth = 9998;

class TTrackDrawing {
public:
    // zone: draw zones instead of tracks.
    TTrackDrawing(TProject& project, bool zone);

    // Shift aids, set by the owner: catch p to a nearby object's point (true
    // when caught) and align p with a neighbour.
    std::function<bool(TPunkt& p)> Catch;
    std::function<TPunkt(TPunkt p, TPunkt neighbour)> Align;

    bool IsZone() const { return Zone_; }
    bool Drawing() const { return Object_ != nullptr; }
    // The object being drawn, or nullptr.
    const TObjekt* Object() const { return Object_.get(); }
    TObjekt* Object() { return Object_.get(); }
    TPunkt FixPoint() const { return Fix_; }
    TPunkt CursorPoint() const { return Cursor_; }
    bool CatchHit() const { return CatchHit_; }
    // The corner of the rubber line now.
    TPunkt Bend() const { return BendPoint(Fix_, Cursor_, BendMode); }
    // The bend mode lives as long as the tool: it is not reset between tracks.
    int BendMode = 0;

    // The pointer moved to p (already snapped unless Ctrl); shift: the Shift
    // key is down. True when the preview must be redrawn.
    bool Move(TPunkt p, bool shift);
    // A left press at the current cursor point: starts the object or adds a
    // point. Returns true when the press closed a zone on its first corner.
    bool LeftPress(const TDrawValues& values);
    // Ends the gesture: the object goes to the board when it is complete (a
    // track with two points, a zone with three corners), else it is dropped;
    // it is dropped as well when another board has become current meanwhile.
    // True when an object was added.
    bool Finish();
    // Drops the object being drawn without adding it.
    void Cancel();
    // Space: the next bend mode. False when not drawing.
    bool NextBendMode();
    // Delete: takes back the last point. False when nothing was removed.
    bool RemoveLastPoint();
    // The width of the object being drawn (kept within 0..MaxTrackWidth);
    // returns the width taken.
    int32_t SetWidth(int32_t width);

private:
    bool CloseZone();
    // Hands the finished object to the board as one undo step.
    bool Commit(ObjektPtr o, size_t minPoints);

    TProject& Project_;
    bool Zone_;
    ObjektPtr Object_;
    TPunkt Fix_;
    TPunkt Cursor_;
    bool CatchHit_ = false;
    int Board_ = -1;
};

} // namespace corvenna
