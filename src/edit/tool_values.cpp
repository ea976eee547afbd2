/*
 * Writes one tool-panel value into the selected objects and reads back which values the selection
 * shares. Applies decides which object kinds a category reaches, and Write changes one object,
 * reporting whether anything changed. ApplyToolValue runs both over the selected objects on
 * visible layers and calls touched around each write. SelectionTakes uses the same filter to tell
 * whether applying would reach any object. CollectSelectionValues feeds each selected object's
 * values into the TShared fields, where Agree turns false on the first differing value.
 */
#include "edit/tool_values.h"

#include "model/vecmath.h"

#include <algorithm>

namespace corvenna {

namespace {

bool Applies(const TObjekt& o, TToolCategory c)
{
    switch (c) {
    case TToolCategory::TrackWidth:
        return o.Kind == KindTrack || o.Kind == KindZone || o.Kind == KindCircle;
    case TToolCategory::PadOuter:
    case TToolCategory::PadDrill:
    case TToolCategory::PadShape:
    case TToolCategory::Via:
        return o.Kind == KindPad;
    case TToolCategory::SmdWidth:
    case TToolCategory::SmdHeight:
        // Only four-point SMD pads qualify, since the side lengths come from points 0-1 and 1-2.
        return o.Kind == KindSmdPad && o.Points.size() == 4;
    }
    return false;
}

// Writes the value; false when the object already had it.
bool Write(TObjekt& o, TToolCategory c, const TToolValues& v)
{
    switch (c) {
    case TToolCategory::TrackWidth:
        if (o.Kind == KindCircle) {
            // The ring keeps its middle radius.
            const double m = double(o.Outer) - (double(o.Outer) - o.Inner) / 2;
            const float outer = float(m + v.TrackWidth / 2.0);
            const float inner = float(m - v.TrackWidth / 2);
            // Exact float comparison: only bitwise-equal radii count as unchanged.
            if (outer == o.Outer && inner == o.Inner)
                return false;
            o.Outer = outer;
            o.Inner = inner;
            return true;
        }
        if (o.Width == v.TrackWidth)
            return false;
        o.Width = v.TrackWidth;
        return true;
    case TToolCategory::PadOuter: {
        // The drill may not exceed the new outer radius; Outer 20 with Inner 30 ends with Inner
        // 20.
        const float inner = std::min(o.Inner, v.PadOuter);
        if (o.Outer == v.PadOuter && o.Inner == inner)
            return false;
        o.Outer = v.PadOuter;
        o.Inner = inner;
        RebuildPadOutline(o);
        return true;
    }
    case TToolCategory::PadDrill: {
        // The requested drill is clamped to the pad's current outer radius.
        const float inner = std::min(v.PadDrill, o.Outer);
        if (o.Inner == inner)
            return false;
        o.Inner = inner;
        RebuildPadOutline(o);
        return true;
    }
    case TToolCategory::PadShape:
        if (o.Shape == v.PadShape)
            return false;
        RebuildPadOutline(o, v.PadShape);
        return true;
    case TToolCategory::Via: {
        // Only a copper-layer pad can be plated; on any other layer the flag ends as 0 even with
        // Via set.
        const uint8_t plated = v.Via && IsCopperLayer(o.Layer) ? 1 : 0;
        if (o.Plated == plated)
            return false;
        o.Plated = plated;
        return true;
    }
    case TToolCategory::SmdWidth:
        // The rounded side length is compared with the panel value, so sub-unit differences count
        // as unchanged.
        if (SmdSideA(o) == v.SmdWidth)
            return false;
        SetSmdSize(o, float(v.SmdWidth), -1);
        return true;
    case TToolCategory::SmdHeight:
        if (SmdSideB(o) == v.SmdHeight)
            return false;
        SetSmdSize(o, -1, float(v.SmdHeight));
        return true;
    }
    return false;
}

} // namespace

int32_t SmdSideA(const TObjekt& smd)
{
    // Fewer than two points give 0 rather than reading past the list.
    return smd.Points.size() >= 2 ? Round(PointDistance(smd.Points[0], smd.Points[1])) : 0;
}

int32_t SmdSideB(const TObjekt& smd)
{
    return smd.Points.size() >= 3 ? Round(PointDistance(smd.Points[1], smd.Points[2])) : 0;
}

std::vector<TObjekt*> ApplyToolValue(ObjektList& list, const TLayerState& layers, TToolCategory category,
                                     const TToolValues& values, const std::function<void(const TObjekt&)>& touched)
{
    std::vector<TObjekt*> changed;
    for (auto& p : list) {
        TObjekt& o = *p;
        if (!o.Selected || !Applies(o, category) || !ObjektVisible(layers, o))
            continue;
        // touched runs before and after Write for every object that passes the filter, whether or
        // not Write changed it.
        if (touched)
            touched(o);
        if (Write(o, category, values))
            changed.push_back(&o);
        if (touched)
            touched(o);
    }
    return changed;
}

bool SelectionTakes(const ObjektList& list, const TLayerState& layers, TToolCategory category)
{
    // Stops at the first match, so the result says nothing about how many objects would change.
    return std::any_of(list.begin(), list.end(), [&](const ObjektPtr& o) {
        return o->Selected && Applies(*o, category) && ObjektVisible(layers, *o);
    });
}

TSelectionValues CollectSelectionValues(const ObjektList& list)
{
    TSelectionValues s;
    for (const auto& p : list) {
        const TObjekt& o = *p;
        if (!o.Selected)
            continue;
        // Clearance is gathered from every selected object, whatever its kind.
        s.Clearance.Add(o.Clearance);
        switch (o.Kind) {
        case KindTrack:
        case KindZone:
            s.TrackWidth.Add(o.Width);
            break;
        case KindCircle:
            // The ring width is the rounded difference of the radii; Outer 95 and Inner 65 give
            // 30.
            s.TrackWidth.Add(Round(double(o.Outer) - o.Inner));
            break;
        case KindPad:
            s.PadOuter.Add(o.Outer);
            s.PadDrill.Add(o.Inner);
            s.PadShape.Add(o.Shape);
            s.AnyPad = true;
            // Each pad overwrites this, so the last selected pad in list order decides.
            s.LastPadVia = o.Plated != 0;
            break;
        case KindSmdPad:
            if (o.Points.size() == 4) {
                s.SmdWidth.Add(SmdSideA(o));
                s.SmdHeight.Add(SmdSideB(o));
            }
            break;
        default:
            break;
        }
    }
    return s;
}

} // namespace corvenna
