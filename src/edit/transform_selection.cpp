#include "edit/transform_selection.h"

#include "edit/transform.h"
#include "model/bounds.h"
#include "model/clipboard.h"
#include "view/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvenna {

namespace {

// ObjectBounds can fall short of the outline cells by the rounding of the
// outline's points; this margin makes it a sure outer bound.
constexpr int32_t BoundMargin = 3;

int32_t OutermostGroup(const TObjekt& o) { return o.Groups.empty() ? 0 : o.Groups.back(); }

// The union of exact boxes of n items, where building an exact box is
// costly but a cheap outer bound of each is known: for every side only the
// items whose bound reaches past the best exact edge found so far are built.
template <class BoundOf, class ExactOf>
std::optional<TRect> ExtremeBox(size_t n, BoundOf boundOf, ExactOf exactOf)
{
    std::vector<TRect> bounds(n);
    for (size_t i = 0; i < n; ++i)
        bounds[i] = boundOf(i);
    std::vector<std::optional<TRect>> exact(n);
    std::vector<uint8_t> built(n, 0);
    auto get = [&](size_t i) -> const std::optional<TRect>& {
        if (!built[i]) {
            exact[i] = exactOf(i);
            built[i] = 1;
        }
        return exact[i];
    };
    std::vector<size_t> order(n);
    TRect box{};
    // side 0 left (min), 1 top (min), 2 right (max), 3 bottom (max)
    for (int side = 0; side < 4; ++side) {
        auto key = [&](size_t i) -> int64_t {
            const TRect& b = bounds[i];
            switch (side) {
            case 0: return b.Left;
            case 1: return b.Top;
            case 2: return -int64_t(b.Right);
            default: return -int64_t(b.Bottom);
            }
        };
        for (size_t i = 0; i < n; ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
        std::optional<int64_t> best;
        for (size_t i : order) {
            if (best && key(i) >= *best)
                break;
            const auto& e = get(i);
            if (!e)
                continue;
            const int64_t v = side == 0 ? e->Left : side == 1 ? e->Top : side == 2 ? -int64_t(e->Right)
                                                                                   : -int64_t(e->Bottom);
            if (!best || v < *best)
                best = v;
        }
        if (!best)
            return std::nullopt;
        switch (side) {
        case 0: box.Left = int32_t(*best); break;
        case 1: box.Top = int32_t(*best); break;
        case 2: box.Right = int32_t(-*best); break;
        default: box.Bottom = int32_t(-*best); break;
        }
    }
    return box;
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
        return TRect{int32_t(std::floor(m.X - r)), int32_t(std::floor(m.Y - r)), int32_t(std::ceil(m.X + r)),
                     int32_t(std::ceil(m.Y + r))};
    }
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
    return TRect{int32_t(std::floor(l)) - BoundMargin, int32_t(std::floor(t)) - BoundMargin,
                 int32_t(std::ceil(r)) + BoundMargin, int32_t(std::ceil(btm)) + BoundMargin};
}

// Moves every marked object of the outermost group g (or just o when g is 0)
// and clears their marks.
void MoveMarkedGroup(ObjektList& list, TObjekt& o, int32_t g, float dx, float dy)
{
    if (g == 0) {
        MoveObjekt(o, dx, dy);
        o.Mark = 0;
        return;
    }
    for (auto& m : list)
        if (m->Mark && OutermostGroup(*m) == g) {
            MoveObjekt(*m, dx, dy);
            m->Mark = 0;
        }
}

} // namespace

std::optional<TRect> OutlineBox(const TObjekt& o)
{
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
    return TPunkt{float(b.Left + (b.Right - b.Left) / 2), float(b.Bottom - (b.Bottom - b.Top) / 2)};
}

void RotateSelection(ObjektList& list, double angle, TPunkt c)
{
    for (auto& o : list)
        if (o->Selected)
            RotateObjekt(*o, c, angle);
}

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
    bool moved = false;
    for (size_t i = 0; i < list.size(); ++i) {
        TObjekt& o = *list[i];
        if (!o.Mark)
            continue;
        const int32_t g = OutermostGroup(o);
        std::optional<TRect> a = boxes[i];
        if (g != 0)
            for (size_t j = 0; j < list.size(); ++j)
                if (list[j]->Mark && OutermostGroup(*list[j]) == g && boxes[j])
                    a = a ? a->United(*boxes[j]) : *boxes[j];
        if (!a) {
            o.Mark = 0;
            continue;
        }
        double dx = 0, dy = 0;
        switch (tag) {
        case AlignTop: dy = double(b.Bottom) - a->Bottom; break;
        case AlignBottom: dy = double(b.Top) - a->Top; break;
        case AlignLeft: dx = double(b.Left) - a->Left; break;
        case AlignRight: dx = double(b.Right) - a->Right; break;
        case AlignHCentre: dx = Round((double(b.Left) + b.Right) / 2 - (double(a->Left) + a->Right) / 2); break;
        default: dy = Round((double(b.Top) + b.Bottom) / 2 - (double(a->Top) + a->Bottom) / 2); break;
        }
        moved = moved || dx != 0 || dy != 0;
        MoveMarkedGroup(list, o, g, float(dx), float(dy));
    }
    return moved;
}

bool SnapSelectionToGrid(ObjektList& list, const std::function<TPunkt(TPunkt)>& snap)
{
    for (auto& o : list)
        o->Mark = o->Selected;
    bool moved = false;
    for (size_t i = 0; i < list.size(); ++i) {
        TObjekt& o = *list[i];
        if (!o.Mark)
            continue;
        const int32_t g = OutermostGroup(o);
        // A group is placed by its first pad, so its pads land on the grid.
        const TObjekt* ref = &o;
        bool fromPad = false;
        if (g != 0)
            for (size_t j = i; j < list.size(); ++j)
                if (list[j]->Mark && OutermostGroup(*list[j]) == g && list[j]->IsPadLike()) {
                    ref = list[j].get();
                    fromPad = true;
                    break;
                }
        TPunkt at;
        switch (ref->Kind) {
        case KindPad:
        case KindSmdPad: at = PadCentre(*ref); break;
        case KindTrack:
        case KindZone:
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
        if (g == 0 && o.Kind == KindCircle) {
            moved = moved || to.X != o.X || to.Y != o.Y;
            o.X = to.X;
            o.Y = to.Y;
            o.Mark = 0;
            continue;
        }
        if (g != 0 && !fromPad && (ref->Kind == KindCircle || ref->Kind == KindText)) {
            dx = Round(dx);
            dy = Round(dy);
        }
        moved = moved || dx != 0 || dy != 0;
        MoveMarkedGroup(list, o, g, float(dx), float(dy));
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
    const TRect board = TRect{0, -height, width, 0}.Normalised();
    return RemoveObjekte(list, [&](const TObjekt& o) { return !ObjectBounds(o).Normalised().Intersects(board); });
}

std::string FirstSelectedName(const ObjektList& list)
{
    for (const auto& o : list)
        if (o->Selected && !o->Name.empty())
            return o->Name;
    return {};
}

void NameSelection(ObjektList& list, const std::string& name)
{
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
        const uint8_t want = o->Name == name ? 1 : 0;
        if (o->Selected == want)
            continue;
        o->Selected = want;
        if (changed)
            changed->push_back(o.get());
    }
}

} // namespace corvenna
