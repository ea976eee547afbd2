/*
 * Builds a track, or with zone set a zone, point by point before adding it to the project. Move
 * follows the cursor, with alignment and catching while shift is held. LeftPress starts the object
 * or adds the bend and cursor points. Finish, CloseZone or Cancel end it. Commit is where the
 * object enters the board's object list behind an undo snapshot. Project_.TrackInProgress is set
 * when an object starts, and Commit and Cancel clear it.
 */
#include "edit/track_drawing.h"

#include "model/project.h"
#include "model/undo.h"

#include <algorithm>
#include <cmath>

namespace corvenna {

TPunkt BendPoint(TPunkt f, TPunkt p, int bendMode)
{
    // From f=(0,0) to p=(10,4): c=4, so mode 0 gives (6,0), a straight run then a diagonal; mode 1
    // gives (4,4), diagonal then straight; mode 2 gives (0,4); mode 3 gives (10,0); any other mode
    // gives p, with no bend.
    const double a = double(p.X) - f.X, b = double(p.Y) - f.Y;
    const double c = std::min(std::abs(a), std::abs(b));
    const double sx = a >= 0 ? 1.0 : -1.0, sy = b >= 0 ? 1.0 : -1.0;
    switch (bendMode) {
    case 0:
        return TPunkt{float(p.X - sx * c), float(p.Y - sy * c)};
    case 1:
        return TPunkt{float(f.X + sx * c), float(f.Y + sy * c)};
    case 2:
        return TPunkt{f.X, p.Y};
    case 3:
        return TPunkt{p.X, f.Y};
    default:
        return p;
    }
}

TPunkt RoundedPoint(TPunkt p) { return TPunkt{float(RoundEven(p.X)), float(RoundEven(p.Y))}; }

// Two points count as one when they round to the same whole unit.
bool SameUnit(TPunkt a, TPunkt b) { return RoundedPoint(a) == RoundedPoint(b); }

TTrackDrawing::TTrackDrawing(TProject& project, bool zone) : Project_(project), Zone_(zone) {}

bool TTrackDrawing::Move(TPunkt p, bool shift)
{
    bool caught = false;
    if (shift) {
        if (Drawing() && Align)
            p = Align(p, Fix_);
        // A catch overrides the alignment.
        if (Catch)
            caught = Catch(p);
    }
    // A catch that just ended also counts as a change, so the display drops the caught mark.
    const bool changed = !(p == Cursor_) || caught || CatchHit_;
    Cursor_ = p;
    CatchHit_ = caught;
    return changed;
}

bool TTrackDrawing::LeftPress(const TDrawValues& v)
{
    if (!Drawing()) {
        if (Zone_) {
            uint8_t layer = v.Layer;
            // A keep-out zone drawn on LayerS1 or LayerS2 goes onto LayerC1 or LayerC2.
            if (v.KeepOut && layer == LayerS1)
                layer = LayerC1;
            else if (v.KeepOut && layer == LayerS2)
                layer = LayerC2;
            Object_ = InitZone(v.Width, layer);
            Object_->KeepOut = v.KeepOut ? 1 : 0;
            AddPoint(*Object_, RoundedPoint(Cursor_));
            // A zone stays open until Commit closes it.
            Object_->Closed = 0;
        } else {
            Object_ = InitTrack(v.Width, v.Layer);
            AddPoint(*Object_, Cursor_);
        }
        Object_->Clearance = v.Clearance;
        Fix_ = Cursor_;
        // The board is remembered so that Commit drops the object if the user switched boards
        // meanwhile.
        Board_ = Project_.CurrentBoard;
        Project_.TrackInProgress = true;
        return false;
    }

    const TPunkt bend = Bend();
    // The bend is added only when it differs, in whole units, from both the cursor and the last
    // point, so straight or axis-aligned segments get no duplicate corner.
    if (!SameUnit(bend, Cursor_) && !SameUnit(bend, Object_->Points.back()))
        AddPoint(*Object_, bend);
    AddPoint(*Object_, Zone_ ? RoundedPoint(Cursor_) : Cursor_);
    Fix_ = Cursor_;
    // A click that rounds to the first corner closes the zone; the copy just added is removed
    // first.
    if (Zone_ && SameUnit(Object_->Points.front(), Cursor_)) {
        // The user clicked the start corner: that closes the zone.
        Object_->Points.pop_back();
        CloseZone();
        return true;
    }
    return false;
}

bool TTrackDrawing::Commit(ObjektPtr o, size_t minPoints)
{
    Project_.TrackInProgress = false;
    // Every path clears TrackInProgress, even when the object is rejected; a track needs 2 points
    // and a zone 3.
    if (!o || o->Points.size() < minPoints || Project_.CurrentBoard != Board_ || !Project_.HasBoard())
        return false;
    if (Zone_)
        o->Closed = 1;
    // The undo step shows the board as it was before the object was begun.
    TakeSnapshot(Project_);
    // The list takes ownership; the object is now part of the board.
    Project_.Objects().push_back(std::move(o));
    return true;
}

bool TTrackDrawing::CloseZone() { return Commit(std::move(Object_), 3); }

bool TTrackDrawing::Finish()
{
    if (!Drawing())
        return false;
    return Commit(std::move(Object_), Zone_ ? 3 : 2);
}

void TTrackDrawing::Cancel()
{
    Object_.reset();
    Project_.TrackInProgress = false;
}

bool TTrackDrawing::NextBendMode()
{
    if (!Drawing())
        return false;
    // Cycles 0..BendModeCount-1, wrapping back to 0.
    BendMode = (BendMode + 1) % BendModeCount;
    return true;
}

bool TTrackDrawing::RemoveLastPoint()
{
    // At least one point always stays; Fix_ moves back to the new last point so the next segment
    // starts there.
    if (!Drawing() || Object_->Points.size() < 2)
        return false;
    Object_->Points.pop_back();
    Fix_ = Object_->Points.back();
    return true;
}

int32_t TTrackDrawing::SetWidth(int32_t width)
{
    // The width is clamped to 0..MaxTrackWidth, so -5 becomes 0; a zone also keeps the width in
    // Param.
    width = std::clamp(width, 0, MaxTrackWidth);
    if (Object_) {
        Object_->Width = width;
        if (Zone_)
            Object_->Param = width;
    }
    return width;
}

} // namespace corvenna
