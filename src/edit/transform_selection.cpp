/*
 * Works on the selected objects of an object list: it finds their outline box as it is now or
 * after a turn, turns, mirrors, aligns, snaps, moves to another side or layer, deletes what lies
 * off the board, and names or selects by name. The box functions pass a cheap outer bound and a
 * costly exact box per object to ExtremeBox, which builds exact boxes only where they can change
 * an edge. Aligning and snapping first copy Selected into Mark, then move each outermost group as
 * one piece. They clear Mark on every member that moves, so a later member of the same group is
 * skipped.
 */
#include "edit/transform_selection.h"

#include "edit/transform.h"
#include "model/bounds.h"
#include "model/clipboard.h"
#include "view/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace corvenna {

namespace {

// ObjectBounds can fall short of the outline cells by the rounding of the
// outline's points; this margin makes it a sure outer bound.
constexpr int32_t BoundMargin = 3;

// A board coordinate as a whole unit, far-off values held within range.
int32_t FloorUnit(double v) { return int32_t(std::clamp(std::floor(v), -1e9, 1e9)); }
int32_t CeilUnit(double v) { return int32_t(std::clamp(std::ceil(v), -1e9, 1e9)); }

// Group 0 means no group: With and SnapSelectionToGrid treat such an object as moving alone.
int32_t OutermostGroup(const TObjekt& o) { return o.Groups.empty() ? 0 : o.Groups.back(); }

// The union of exact boxes of n items, where building an exact box is
// costly but a cheap outer bound of each is known: for every side only the
// items whose bound reaches past the best exact edge found so far are built,
// starting with the item whose bound reaches furthest.
template <class BoundOf, class ExactOf>
std::optional<TRect> ExtremeBox(size_t n, BoundOf boundOf, ExactOf exactOf)
{
    std::vector<TRect> bounds(n);
    for (size_t i = 0; i < n; ++i)
        bounds[i] = boundOf(i);
    // Exact boxes are cached across all four sides, so each item is built at most once.
    std::vector<std::optional<TRect>> exact(n);
    std::vector<uint8_t> built(n, 0);
    auto get = [&](size_t i) -> const std::optional<TRect>& {
        if (!built[i]) {
            exact[i] = exactOf(i);
            built[i] = 1;
        }
        return exact[i];
    };
    // Every side as a minimum: left, top, -right, -bottom.
    auto key = [](const TRect& b, int side) -> int64_t {
        switch (side) {
        case 0: return b.Left;
        case 1: return b.Top;
        case 2: return -int64_t(b.Right);
        default: return -int64_t(b.Bottom);
        }
    };
    int64_t result[4] = {};
    for (int side = 0; side < 4; ++side) {
        // best stays empty until an item with an exact box is considered; items whose exact box is
        // empty never count.
        std::optional<int64_t> best;
        auto consider = [&](size_t i) {
            if (const auto& e = get(i)) {
                const int64_t v = key(*e, side);
                if (!best || v < *best)
                    best = v;
            }
        };
        // Starting with the furthest-reaching bound makes best tight early. Example for the left
        // side, with bound lefts 10, 50 and 12: the first item is built and gives an exact left of
        // 14. The 50 is not below 14 and is skipped; the 12 is, so that item is built.
        size_t first = 0;
        for (size_t i = 1; i < n; ++i)
            if (key(bounds[i], side) < key(bounds[first], side))
                first = i;
        if (n > 0)
            consider(first);
        // A bound is an outer bound, so its key never exceeds the exact key; an item whose bound
        // key is not below best cannot improve it.
        for (size_t i = 0; i < n; ++i)
            if (!best || key(bounds[i], side) < *best)
                consider(i);
        // No selection, or no item with an exact box, gives no box at all.
        if (!best)
            return std::nullopt;
        result[side] = *best;
    }
    // The right and bottom keys were negated to be minimised; negating again restores the edges.
    return TRect{int32_t(result[0]), int32_t(result[1]), int32_t(-result[2]), int32_t(-result[3])};
}

std::vector<TObjekt*> Selected(const ObjektList& list)
{
    std::vector<TObjekt*> out;
    for (const auto& o : list)
        if (o->Selected)
            out.push_back(o.get());
    return out;
}

// An outer bound of the object's outline after turning it by angle about c.
TRect RotatedBound(const TObjekt& o, double angle, TPunkt c)
{
    if (o.Kind == KindCircle) {
        // The arc's angles turn by whole degrees while its centre turns
        // exactly, so only the full circle bounds it safely.
        const TPunkt m = TurnPoint(TPunkt{o.X, o.Y}, c, angle);
        const double r = std::max(double(o.Outer), double(o.Inner)) + BoundMargin;
        return TRect{FloorUnit(m.X - r), FloorUnit(m.Y - r), CeilUnit(m.X + r), CeilUnit(m.Y + r)};
    }
    // Matches RotateObjekt, which turns such texts by a quarter whatever the angle.
    if (o.Kind == KindLegacyFontText)
        angle = 90.0;
    const TRect b = ObjectBounds(o).Grown(BoundMargin);
    double l = std::numeric_limits<double>::max(), t = l, r = -l, btm = -l;
    for (const TPunkt p : {TPunkt{float(b.Left), float(b.Top)}, TPunkt{float(b.Right), float(b.Top)},
                           TPunkt{float(b.Right), float(b.Bottom)}, TPunkt{float(b.Left), float(b.Bottom)}}) {
        const TPunkt q = TurnPoint(p, c, angle);
        l = std::min(l, double(q.X));
        r = std::max(r, double(q.X));
        t = std::min(t, double(q.Y));
        btm = std::max(btm, double(q.Y));
    }
    // The margin is added again after turning, since the turned float corners are rounded outward
    // to whole units.
    return TRect{FloorUnit(l) - BoundMargin, FloorUnit(t) - BoundMargin, CeilUnit(r) + BoundMargin,
                 CeilUnit(btm) + BoundMargin};
}

// The marked objects of each outermost group, in list order; a group moves
// as one piece, once.
class TMarkedGroups {
public:
    // Only marked, grouped objects are recorded, as list indices in list order; Members_ is fixed
    // here and does not follow later Mark changes.
    explicit TMarkedGroups(const ObjektList& list)
    {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->Mark && !list[i]->Groups.empty())
                Members_[OutermostGroup(*list[i])].push_back(i);
    }
    // The objects that move with object i: its group's marked members, or i alone.
    std::vector<size_t> With(const ObjektList& list, size_t i) const
    {
        const int32_t g = OutermostGroup(*list[i]);
        // A grouped object must have been marked at construction, or at() throws because its group
        // is not in the map.
        if (g == 0)
            return {i};
        return Members_.at(g);
    }

private:
    std::unordered_map<int32_t, std::vector<size_t>> Members_;
};

void MoveAndUnmark(ObjektList& list, const std::vector<size_t>& members, float dx, float dy)
{
    // Members already unmarked are left in place; clearing Mark stops the outer loops from moving
    // the group again from another member.
    for (size_t m : members)
        if (list[m]->Mark) {
            MoveObjekt(*list[m], dx, dy);
            list[m]->Mark = 0;
        }
}

} // namespace

std::optional<TRect> OutlineBox(const TObjekt& o)
{
    // The QRect's right and bottom are inclusive, so one is added to make them exclusive. Example:
    // left 2, width 3 gives right() 4 and Right 5.
    const QRect b = ObjectOutlineBox(o);
    if (b.isEmpty())
        return std::nullopt;
    return TRect{b.left(), b.top(), b.right() + 1, b.bottom() + 1};
}

std::optional<TRect> SelectionBox(const ObjektList& list)
{
    const std::vector<TObjekt*> sel = Selected(list);
    return ExtremeBox(
        sel.size(), [&](size_t i) { return ObjectBounds(*sel[i]).Grown(BoundMargin); },
        [&](size_t i) { return OutlineBox(*sel[i]); });
}

TPunkt BoxCentre(const TRect& b)
{
    // Integer halving measured from Left and from Bottom. Example: Left 0, Right 5, Top 0, Bottom
    // 5 gives the point (2, 3).
    return TPunkt{float(b.Left + (b.Right - b.Left) / 2), float(b.Bottom - (b.Bottom - b.Top) / 2)};
}

void RotateSelection(ObjektList& list, double angle, TPunkt c)
{
    for (auto& o : list)
        if (o->Selected)
            RotateObjekt(*o, c, angle);
}

// A horizontal mirror reflects about x = c.X, a vertical one about y = c.Y.
void MirrorSelection(ObjektList& list, bool horizontal, TPunkt c)
{
    for (auto& o : list) {
        if (!o->Selected)
            continue;
        if (horizontal)
            MirrorObjektH(*o, c.X);
        else
            MirrorObjektV(*o, c.Y);
    }
}

std::optional<TRect> RotatedSelectionBox(const ObjektList& list, double angle, TPunkt c)
{
    const std::vector<TObjekt*> sel = Selected(list);
    return ExtremeBox(
        sel.size(), [&](size_t i) { return RotatedBound(*sel[i], angle, c); },
        [&](size_t i) {
            // The original's Copied field is kept as it was before the copy, whatever CopyObjekt
            // does with it; only the turned copy is measured.
            TObjekt& o = *sel[i];
            const uint8_t copied = o.Copied;
            ObjektPtr turned = CopyObjekt(o);
            o.Copied = copied;
            RotateObjekt(*turned, c, angle);
            return OutlineBox(*turned);
        });
}

bool AlignSelection(ObjektList& list, int tag)
{
    if (tag < AlignTop || tag > AlignVCentre)
        return false;
    std::vector<std::optional<TRect>> boxes(list.size());
    std::optional<TRect> all;
    for (size_t i = 0; i < list.size(); ++i) {
        TObjekt& o = *list[i];
        // Every object's Mark is rewritten, so marks left over from earlier operations do not move
        // anything.
        o.Mark = o.Selected;
        if (!o.Selected)
            continue;
        boxes[i] = OutlineBox(o);
        if (boxes[i])
            all = all ? all->United(*boxes[i]) : *boxes[i];
    }
    if (!all)
        return false;
    const TRect b = *all;
    // Built after the marks are set, so groups contain exactly the selected members.
    const TMarkedGroups groups(list);
    bool moved = false;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]->Mark)
            continue;
        const std::vector<size_t> members = groups.With(list, i);
        std::optional<TRect> a;
        for (size_t m : members)
            if (boxes[m])
                a = a ? a->United(*boxes[m]) : *boxes[m];
        // A group with no outline box stays in place; its other members meet the same empty union
        // on their own turn.
        if (!a) {
            list[i]->Mark = 0;
            continue;
        }
        double dx = 0, dy = 0;
        switch (tag) {
        // AlignTop matches the Bottom fields and AlignBottom the Top fields. The edge cases shift
        // by a difference of whole coordinates.
        case AlignTop: dy = double(b.Bottom) - a->Bottom; break;
        case AlignBottom: dy = double(b.Top) - a->Top; break;
        case AlignLeft: dx = double(b.Left) - a->Left; break;
        case AlignRight: dx = double(b.Right) - a->Right; break;
        // The centre cases round the difference of centres. Example: b from 0 to 10 and a from 2
        // to 6 give centres 5 and 4, so dx is 1.
        case AlignHCentre: dx = Round((double(b.Left) + b.Right) / 2 - (double(a->Left) + a->Right) / 2); break;
        default: dy = Round((double(b.Top) + b.Bottom) / 2 - (double(a->Top) + a->Bottom) / 2); break;
        }
        // True as soon as any group shifts by a nonzero amount.
        moved = moved || dx != 0 || dy != 0;
        MoveAndUnmark(list, members, float(dx), float(dy));
    }
    return moved;
}

bool SnapSelectionToGrid(ObjektList& list, const std::function<TPunkt(TPunkt)>& snap)
{
    for (auto& o : list)
        o->Mark = o->Selected;
    const TMarkedGroups groups(list);
    bool moved = false;
    for (size_t i = 0; i < list.size(); ++i) {
        TObjekt& o = *list[i];
        if (!o.Mark)
            continue;
        const int32_t g = OutermostGroup(o);
        const std::vector<size_t> members = groups.With(list, i);
        // A group is placed by its first pad, so its pads land on the grid.
        const TObjekt* ref = &o;
        bool fromPad = false;
        for (size_t m : members)
            if (list[m]->Mark && list[m]->IsPadLike()) {
                ref = list[m].get();
                fromPad = true;
                break;
            }
        TPunkt at;
        switch (ref->Kind) {
        case KindPad:
        case KindSmdPad: at = PadCentre(*ref); break;
        case KindTrack:
        case KindZone:
            // An empty track or zone, or a text without sub-objects, has no anchor point, so the
            // object is unmarked and skipped.
            if (ref->Points.empty()) {
                o.Mark = 0;
                continue;
            }
            at = ref->Points.front();
            break;
        case KindText:
            if (ref->SubObjects.empty()) {
                o.Mark = 0;
                continue;
            }
            at = TPunkt{ref->X, ref->Y};
            break;
        case KindCircle:
        case KindLegacyFontText: at = TPunkt{ref->X, ref->Y}; break;
        default: o.Mark = 0; continue;
        }
        const TPunkt to = snap(at);
        double dx = double(to.X) - at.X, dy = double(to.Y) - at.Y;
        // An ungrouped circle takes the snapped point as its centre directly instead of being
        // moved by the difference.
        if (g == 0 && o.Kind == KindCircle) {
            moved = moved || to.X != o.X || to.Y != o.Y;
            o.X = to.X;
            o.Y = to.Y;
            o.Mark = 0;
            continue;
        }
        // A group placed by a circle or text moves by whole units, so its members stay on whole
        // positions.
        if (g != 0 && !fromPad && (ref->Kind == KindCircle || ref->Kind == KindText)) {
            dx = Round(dx);
            dy = Round(dy);
        }
        moved = moved || dx != 0 || dy != 0;
        MoveAndUnmark(list, members, float(dx), float(dy));
    }
    return moved;
}

void ChangeSideOfSelection(ObjektList& list)
{
    for (auto& o : list)
        if (o->Selected)
            ChangeSide(*o);
}

void PutSelectionOnLayer(ObjektList& list, uint8_t layer)
{
    for (auto& o : list)
        if (o->Selected)
            PutOnLayer(*o, layer);
}

size_t DeleteOutsideBoard(ObjektList& list, int32_t width, int32_t height)
{
    // The board spans x from 0 to width and y from -height to 0. Objects whose bounds miss it are
    // removed; the count comes from RemoveObjekte.
    const TRect board = TRect{0, -height, width, 0}.Normalised();
    return RemoveObjekte(list, [&](const TObjekt& o) { return !ObjectBounds(o).Normalised().Intersects(board); });
}

std::string FirstSelectedName(const ObjektList& list)
{
    // The first selected object in list order that has a name; an empty string when none has.
    for (const auto& o : list)
        if (o->Selected && !o->Name.empty())
            return o->Name;
    return {};
}

void NameSelection(ObjektList& list, const std::string& name)
{
    // Leading and trailing blanks are cut, so "  R1\t" becomes "R1", and a name made only of
    // blanks becomes empty.
    const char* blanks = " \t\r\n";
    const size_t first = name.find_first_not_of(blanks);
    const std::string trimmed =
        first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(blanks) - first + 1);
    for (auto& o : list)
        if (o->Selected)
            o->Name = trimmed;
}

void SelectByName(ObjektList& list, const std::string& name, std::vector<TObjekt*>* changed)
{
    for (auto& o : list) {
        // Every object ends up selected exactly when its name is equal; only objects whose flag
        // flipped are reported in changed.
        const uint8_t want = o->Name == name ? 1 : 0;
        if (o->Selected == want)
            continue;
        o->Selected = want;
        if (changed)
            changed->push_back(o.get());
    }
}

} // namespace corvenna
