/*
 * Implements the placing state machines and PlaceObject, the snapshot-then-append step that the
 * ring and text use. The ring is built from the press point and the latest pointer point. The text
 * carry keeps the last pointer point and board width, so a new numbered text appears where the
 * previous one was. The form placer rebuilds on each new point and again right after placing.
 */
#include "edit/placing.h"

#include "model/project.h"
#include "model/undo.h"

namespace corvenna {

TObjekt& PlaceObject(TProject& p, ObjektPtr o)
{
    // The snapshot comes first, so undoing it restores the list without the object.
    TakeSnapshot(p);
    p.Objects().push_back(std::move(o));
    return *p.Objects().back();
}

// ---- ring ----

void TRingDrag::Press(TPunkt p)
{
    Active_ = true;
    // Centre and pointer coincide, so the preview right after the press is too small and yields
    // nullptr.
    Fix_ = Cursor_ = p;
}

bool TRingDrag::Move(TPunkt p)
{
    const bool changed = !(p == Cursor_);
    Cursor_ = p;
    return changed;
}

ObjektPtr TRingDrag::Preview(const TPlaceValues& v) const { return MakeRing(Fix_, RingRadius(Fix_, Cursor_), v); }

TObjekt* TRingDrag::Release(TProject& project, const TPlaceValues& v)
{
    if (!Active_)
        return nullptr;
    // Cleared before building, so the drag ends even when the ring is too small.
    Active_ = false;
    ObjektPtr ring = Preview(v);
    return ring ? &PlaceObject(project, std::move(ring)) : nullptr;
}

// ---- text ----

bool TTextCarry::Start(const TTextValues& v, uint8_t layer, int32_t clearance)
{
    Values_ = v;
    Layer_ = layer;
    Clearance_ = clearance;
    Counter_ = v.StartNumber;
    return MakeNext();
}

bool TTextCarry::MakeNext()
{
    // -1 means no number; the counter advances only after a text was made.
    Text_ = MakeText(Values_, Values_.AutoNumber ? Counter_ : -1, Layer_, Clearance_);
    if (!Text_)
        return false;
    if (Values_.AutoNumber)
        ++Counter_;
    MoveDelta_ = CarryOffset(*Text_, Pointer_, BoardWidth_);
    return true;
}

bool TTextCarry::Move(TPunkt p, int32_t boardWidth)
{
    // Stored even with nothing carried, so MakeNext places the next text at the same pointer
    // point.
    Pointer_ = p;
    BoardWidth_ = boardWidth;
    if (!Text_)
        return false;
    const TPunkt d = CarryOffset(*Text_, p, boardWidth);
    const bool changed = !(d == MoveDelta_);
    MoveDelta_ = d;
    return changed;
}

bool TTextCarry::Place(TProject& project)
{
    if (!Text_)
        return false;
    ObjektPtr t = std::move(Text_);
    MoveObjekt(*t, MoveDelta_.X, MoveDelta_.Y);
    t->Selected = 0;
    PlaceObject(project, std::move(t));
    if (!Values_.AutoNumber)
        return false;
    return MakeNext();
}

// ---- special forms ----

void TFormPlacer::SetPolygon(const TPolygonForm& f)
{
    Spiral_ = false;
    Polygon_ = f;
    Built_ = false;
}

void TFormPlacer::SetSpiral(const TSpiralForm& f)
{
    Spiral_ = true;
    SpiralForm_ = f;
    Built_ = false;
}

void TFormPlacer::Build(const TPlaceValues& v)
{
    Scratch_.clear();
    if (Spiral_) {
        Scratch_ = MakeSpiral(At_, SpiralForm_, v);
    } else {
        Scratch_.push_back(MakePolygonForm(At_, Polygon_, v));
    }
    Built_ = true;
}

bool TFormPlacer::Move(TPunkt p, const TPlaceValues& v)
{
    if (Built_ && p == At_ && !Scratch_.empty())
        return false;
    At_ = p;
    Build(v);
    return true;
}

void TFormPlacer::Place(TProject& project, const TPlaceValues& v)
{
    // Builds first if nothing is built, as after Discard.
    if (!Built_ || Scratch_.empty())
        Build(v);
    // One snapshot covers all the objects, so a spiral is a single undo step.
    TakeSnapshot(project);
    ObjektList& list = project.Objects();
    const int32_t group = Spiral_ ? NextGroupId(list) : 0;
    for (ObjektPtr& o : Scratch_) {
        if (Spiral_)
            AddGroupId(*o, group);
        list.push_back(std::move(o));
    }
    Scratch_.clear();
    // The next preview builds a new set where the pointer is.
    Build(v);
}

} // namespace corvenna
