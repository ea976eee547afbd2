/*
 * Provides the basic operations on layout objects. Each object converts to and from a fixed-size
 * stored record, and constructors fill the fields each kind uses. Objects are copied deeply,
 * tested against layers and visibility, given pad and SMD outlines, moved, and resized reversibly.
 * Copying sets Copied on each source, and RemapReferences later reads those flags to point pad
 * connections and track route ends at the copies, so the copy comes first and the remap second.
 * NormaliseList drops broken objects and clears every pointer to them before they are released.
 */
#include "model/objekt.h"

#include "model/pointer_index.h"

#include "model/bytes.h"
#include "model/vecmath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvenna {

// ---------------------------------------------------------------- stored form

void WriteStoredForm(const TObjekt& o, uint8_t* b)
{
    // The record is zeroed first, so the bytes no field covers (24 to 27, 35 to 38, 45 to 48) are
    // written as zero rather than left over.
    std::memset(b, 0, StoredObjektSize);
    b[0] = o.Kind;
    PutF32(b + 1, o.X);
    PutF32(b + 5, o.Y);
    PutF32(b + 9, o.Outer);
    PutF32(b + 13, o.Inner);
    PutI32(b + 17, o.Width);
    b[21] = o.Selected;
    b[22] = o.Layer;
    b[23] = o.Shape;
    PutI16(b + 28, o.OldGroup);
    b[30] = o.Mark;
    PutI32(b + 31, o.Spokes);
    b[39] = o.Reserved39;
    b[40] = o.Filled;
    PutI32(b + 41, o.Clearance);
    b[49] = o.Autorouted;
    b[50] = o.OptionA;
    b[51] = o.OptionB;
    b[52] = o.KeepOut;
    PutI32(b + 53, o.Param);
    b[57] = o.Plated;
    b[58] = o.SolderMask;
    std::copy(o.Reserved59.begin(), o.Reserved59.end(), b + 59);
    PutU32(b + 62, o.ThermalInit);
    std::copy(o.Reserved66.begin(), o.Reserved66.end(), b + 66);
}

// Reads the same offsets that WriteStoredForm writes; Text, Name, Points, Groups and the other
// lists are not part of the record and keep whatever o held.
void ReadStoredForm(const uint8_t* b, TObjekt& o)
{
    o.Kind = b[0];
    o.X = GetF32(b + 1);
    o.Y = GetF32(b + 5);
    o.Outer = GetF32(b + 9);
    o.Inner = GetF32(b + 13);
    o.Width = GetI32(b + 17);
    o.Selected = b[21];
    o.Layer = b[22];
    o.Shape = b[23];
    o.OldGroup = GetI16(b + 28);
    o.Mark = b[30];
    o.Spokes = GetI32(b + 31);
    o.Reserved39 = b[39];
    o.Filled = b[40];
    o.Clearance = GetI32(b + 41);
    o.Autorouted = b[49];
    o.OptionA = b[50];
    o.OptionB = b[51];
    o.KeepOut = b[52];
    o.Param = GetI32(b + 53);
    o.Plated = b[57];
    o.SolderMask = b[58];
    std::copy(b + 59, b + 62, o.Reserved59.begin());
    o.ThermalInit = GetU32(b + 62);
    std::copy(b + 66, b + 77, o.Reserved66.begin());
}

// ---------------------------------------------------------------- constructors

ObjektPtr InitTrack(int32_t width, uint8_t layer)
{
    auto o = std::make_unique<TObjekt>();
    o->Kind = KindTrack;
    o->Width = width;
    o->Layer = layer;
    return o;
}

ObjektPtr InitZone(int32_t width, uint8_t layer)
{
    auto o = std::make_unique<TObjekt>();
    o->Kind = KindZone;
    o->Width = width;
    o->Layer = layer;
    // A zone starts closed, with Param equal to its width; CopyObjekt also forces Closed to 1 for
    // zones.
    o->Closed = 1;
    o->OptionA = 0;
    o->OptionB = 1;
    o->Param = width;
    return o;
}

ObjektPtr InitPad(TPunkt centre, uint8_t layer, uint8_t shape, float drillRadius, float outerRadius)
{
    auto o = std::make_unique<TObjekt>();
    o->Kind = KindPad;
    o->X = centre.X;
    o->Y = centre.Y;
    o->Inner = drillRadius;
    o->Outer = outerRadius;
    o->Shape = shape;
    o->Layer = layer;
    // The outline is built unrotated from the outer radius. ThermalInit set to ThermalInitMagic
    // marks the spoke values as already applied, so ApplyThermalDefaults leaves this pad alone.
    BuildPadOutline(centre, 0, shape, outerRadius, o->Points);
    o->SolderMask = 1;
    o->Spokes = DefaultSpokes;
    o->Param = DefaultSpokeWidthPercent;
    o->ThermalInit = ThermalInitMagic;
    return o;
}

ObjektPtr InitSmdPad(TPunkt centre, float firstSide, uint8_t layer, float secondSide)
{
    auto o = std::make_unique<TObjekt>();
    o->Kind = KindSmdPad;
    o->X = centre.X;
    o->Y = centre.Y;
    o->Outer = firstSide;
    // For an SMD pad, Outer and Inner hold the two side lengths, not radii; the first side runs
    // along x in BuildSmdCorners.
    o->Inner = secondSide;
    o->Layer = layer;
    o->Points = BuildSmdCorners(centre, firstSide, secondSide);
    o->SolderMask = 1;
    return o;
}

ObjektPtr InitCircle(TPunkt centre, float outer, float inner, uint8_t layer, uint8_t shape)
{
    auto o = std::make_unique<TObjekt>();
    o->Kind = KindCircle;
    o->X = centre.X;
    o->Y = centre.Y;
    o->Outer = outer;
    o->Inner = inner;
    o->Layer = layer;
    o->Shape = shape;
    return o;
}

ObjektPtr InitText(TPunkt at, const std::string& text, bool mirrorV, bool mirrorH, uint8_t layer,
                   int32_t style, int32_t thickness, float height, int32_t angle)
{
    auto o = std::make_unique<TObjekt>();
    o->Kind = KindText;
    o->X = at.X;
    o->Y = at.Y;
    o->Text = text;
    // The mirror flags cross over: mirrorV goes to OptionB and mirrorH to OptionA. Width holds the
    // style, Inner the stroke thickness, Outer the height and Param the angle.
    o->OptionB = mirrorV ? 1 : 0;
    o->OptionA = mirrorH ? 1 : 0;
    o->Layer = layer;
    o->Width = style;
    o->Inner = float(thickness);
    o->Outer = height;
    o->Param = angle;
    return o;
}

// ---------------------------------------------------------------- inner lists

void AddPoint(TObjekt& o, TPunkt p) { o.Points.push_back(p); }
void AddGroupId(TObjekt& o, int32_t id) { o.Groups.push_back(id); }

void FreeObjekt(TObjekt& o)
{
    // Empties every list and cache but keeps the stored-form fields, Text and Name; shrink_to_fit
    // asks for the memory of Groups and Points back.
    o.Groups.clear();
    o.Groups.shrink_to_fit();
    o.Points.clear();
    o.Points.shrink_to_fit();
    o.SubObjects.clear();
    o.Connections.clear();
    o.RegionCache.reset();
    o.RegionCache2.reset();
    o.TestList.clear();
    o.GrowStack.clear();
}

// ---------------------------------------------------------------- copying

// Copies the fields of the stored form, reserved bytes included.
static void CopyStoredFields(const TObjekt& s, TObjekt& t)
{
    t.Kind = s.Kind;
    t.X = s.X;
    t.Y = s.Y;
    t.Outer = s.Outer;
    t.Inner = s.Inner;
    t.Width = s.Width;
    t.Selected = s.Selected;
    t.Layer = s.Layer;
    t.Shape = s.Shape;
    t.OldGroup = s.OldGroup;
    t.Mark = s.Mark;
    t.Spokes = s.Spokes;
    t.Reserved39 = s.Reserved39;
    t.Filled = s.Filled;
    t.Clearance = s.Clearance;
    t.Autorouted = s.Autorouted;
    t.OptionA = s.OptionA;
    t.OptionB = s.OptionB;
    t.KeepOut = s.KeepOut;
    t.Param = s.Param;
    t.Plated = s.Plated;
    t.SolderMask = s.SolderMask;
    t.Reserved59 = s.Reserved59;
    t.ThermalInit = s.ThermalInit;
    t.Reserved66 = s.Reserved66;
}

void CopyObjekt(TObjekt& s, TObjekt& t)
{
    // t is emptied first, so any list the source's kind does not use (points of a circle, strokes
    // of a non-text) ends up empty instead of keeping t's old content.
    FreeObjekt(t);
    CopyStoredFields(s, t);
    t.Text = s.Text;
    t.Name = s.Name;
    if (s.HasPointList())
        t.Points = s.Points;
    if (s.Kind == KindText) {
        t.SubObjects.reserve(s.SubObjects.size());
        for (auto& stroke : s.SubObjects)
            t.SubObjects.push_back(CopyObjekt(*stroke));
    }
    t.Groups = s.Groups;
    // Connections and route ends still point into the source list here; RemapReferences redirects
    // them to the copies.
    if (s.IsPadLike())
        t.Connections = s.Connections;
    t.RouteStart = s.RouteStart;
    t.RouteEnd = s.RouteEnd;
    t.Highlight = 0;
    t.Closed = s.Kind == KindZone ? 1 : s.Closed;
    // This write modifies the source object, which is why s is not const; a caller that must leave
    // the source unchanged has to restore the flag itself.
    s.Copied = 1;
}

ObjektPtr CopyObjekt(TObjekt& source)
{
    auto t = std::make_unique<TObjekt>();
    CopyObjekt(source, *t);
    return t;
}

void CopyObjektList(ObjektList& source, ObjektList& target)
{
    target.clear();
    target.reserve(source.size());
    for (auto& o : source) {
        auto c = CopyObjekt(*o);
        c->Selected = 0;
        target.push_back(std::move(c));
    }
    // Every source object was just copied and flagged, so the k-th flagged source is target[k].
    RemapReferences(source, target, 0);
}

void RemapReferences(const ObjektList& source, ObjektList& target, size_t firstIndex)
{
    bool anyReference = false;
    // A quick scan first: when no new copy holds a connection or a route end, the index is never
    // built.
    for (size_t i = firstIndex; i < target.size() && !anyReference; ++i) {
        const TObjekt& t = *target[i];
        anyReference = (t.IsPadLike() && !t.Connections.empty()) ||
                       (t.Kind == KindTrack && (t.RouteStart || t.RouteEnd));
    }
    if (!anyReference)
        return;
    // For each copied source object, its position among the copies.
    TPointerIndex copyIndex(source.size());
    // The k-th source object with Copied set is matched with target[firstIndex + k]. The flags
    // must therefore mark exactly the copied objects, in list order, or references land on the
    // wrong copies.
    int32_t k = 0;
    for (const auto& o : source)
        if (o->Copied)
            copyIndex.Insert(o.get(), k++);
    auto remap = [&](TObjekt* r) -> TObjekt* {
        const int32_t at = copyIndex.Find(r);
        // A reference to an object that was not copied is dropped: it is removed from a pad's
        // connections, or a track's route end becomes null.
        if (at < 0)
            return nullptr;
        // Example: with firstIndex 10, a reference to the third flagged source (at = 2) maps to
        // target[12]; if target holds only 12 entries, it becomes null.
        const size_t idx = firstIndex + size_t(at);
        return idx < target.size() ? target[idx].get() : nullptr;
    };
    for (size_t i = firstIndex; i < target.size(); ++i) {
        TObjekt& t = *target[i];
        if (t.IsPadLike() && !t.Connections.empty()) {
            // Kept connections are packed to the front in their original order, then the vector is
            // cut to that count.
            size_t kept = 0;
            for (TObjekt* r : t.Connections)
                if (TObjekt* n = remap(r))
                    t.Connections[kept++] = n;
            t.Connections.resize(kept);
        }
        if (t.Kind == KindTrack) {
            t.RouteStart = remap(t.RouteStart);
            t.RouteEnd = remap(t.RouteEnd);
        }
    }
}

// ---------------------------------------------------------------- layer tests

static bool IsPlatedKind(const TObjekt& o) { return o.Kind == KindPad && o.Plated; }

bool IsOnLayer(const TObjekt& o, int layer)
{
    // A plated pad counts as lying on every copper layer, whatever its own Layer byte holds.
    if (IsPlatedKind(o))
        return IsCopperLayer(layer);
    return o.Layer == layer;
}

bool SharesLayer(const TObjekt& a, const TObjekt& b)
{
    const bool pa = IsPlatedKind(a), pb = IsPlatedKind(b);
    // Two plated pads always share a layer; a single plated pad shares one with anything whose
    // layer is copper.
    if (pa && pb)
        return true;
    if (pa)
        return IsCopperLayer(b.Layer);
    if (pb)
        return IsCopperLayer(a.Layer);
    return a.Layer == b.Layer;
}

bool LayerVisible(const TLayerState& s, int layer)
{
    // Layer 0 is always visible. Numbers outside 1..LayerCount never are, which also keeps the
    // ShowLayer index in range.
    if (layer == 0)
        return true;
    if (layer < 1 || layer > LayerCount)
        return false;
    return s.ShowLayer[size_t(layer)] != 0;
}

bool OnVisibleLayer(const TLayerState& s, const TObjekt& o, int layer)
{
    if (o.Layer == layer && LayerVisible(s, o.Layer))
        return true;
    return IsPlatedKind(o) && IsCopperLayer(layer) && LayerVisible(s, layer);
}

bool ObjektVisible(const TLayerState& s, const TObjekt& o)
{
    // A keep-out object shows only while its layer's AutoMasseOn flag is set, that layer is the
    // active one and it is visible; an out-of-range layer hides it.
    if (o.KeepOut) {
        if (o.Layer < 1 || o.Layer > LayerCount)
            return false;
        return s.AutoMasseOn[o.Layer] && s.ActiveLayer == o.Layer && LayerVisible(s, o.Layer);
    }
    if (LayerVisible(s, o.Layer))
        return true;
    if (IsPlatedKind(o)) {
        for (int l : {1, 3, 5, 6})
            if (LayerVisible(s, l))
                return true;
    }
    return false;
}

bool IsPlatedPad(const TObjekt& o) { return o.Kind == KindPad && o.Plated && IsCopperLayer(o.Layer); }
bool IsHoleOnly(const TObjekt& o) { return o.Kind == KindPad && o.Outer <= o.Inner; }

bool MaskOpening(const TObjekt& o)
{
    return o.SolderMask && (o.Layer == LayerC1 || o.Layer == LayerC2 || IsPlatedPad(o)) && !IsHoleOnly(o);
}

// ---------------------------------------------------------------- geometry

int BuildPadOutline(TPunkt centre, float extra, int shape, float radius, std::vector<TPunkt>& pts)
{
    pts.clear();
    const double x = centre.X, y = centre.Y;
    // e is the half size (extra plus radius), m the long half of the stretched shapes (extra plus
    // twice the radius), and c the corner cut of octagons. Example: radius 10 and extra 0 give e =
    // 10 and m = 20, so ShapeRectH spans x-20..x+20 and y-10..y+10.
    const double e = double(extra) + double(radius);
    const double m = double(extra) + 2.0 * double(radius);
    const double c = RoundEven(0.585 * e);
    auto add = [&](double px, double py) { pts.push_back(TPunkt{float(px), float(py)}); };
    switch (shape) {
    // Round and rounded shapes store only the two ends of their axis, horizontal except for
    // ShapeRoundedV; PadAngle reads the rotation back from these points.
    case ShapeRound:
    case ShapeRoundedH:
        add(x - e, y); add(x + e, y);
        break;
    case ShapeRoundedV:
        add(x, y + e); add(x, y - e);
        break;
    case ShapeSquare:
        add(x - e, y + e); add(x + e, y + e); add(x + e, y - e); add(x - e, y - e);
        break;
    case ShapeRectH:
        add(x - m, y + e); add(x + m, y + e); add(x + m, y - e); add(x - m, y - e);
        break;
    case ShapeRectV:
        add(x - e, y + m); add(x + e, y + m); add(x + e, y - m); add(x - e, y - m);
        break;
    case ShapeOctagon:
    case ShapeOctagonH:
    case ShapeOctagonV: {
        const double ex = shape == ShapeOctagonH ? m : e;
        const double ey = shape == ShapeOctagonV ? m : e;
        add(x - ex, y + ey - c); add(x - ex + c, y + ey); add(x + ex - c, y + ey); add(x + ex, y + ey - c);
        add(x + ex, y - ey + c); add(x + ex - c, y - ey); add(x - ex + c, y - ey); add(x - ex, y - ey + c);
        break;
    }
    // An unknown shape leaves pts empty and returns 0.
    default:
        break;
    }
    return int(pts.size());
}

double PadAngle(const TObjekt& pad)
{
    if (pad.Kind != KindPad)
        return 0.0;
    const bool octagon = pad.Shape == ShapeOctagon || pad.Shape == ShapeOctagonH || pad.Shape == ShapeOctagonV;
    // For octagons point 0 opens the first corner cut, so the edge from point 1 to point 2 gives
    // the direction; every other shape uses points 0 and 1.
    const size_t a = octagon ? 1 : 0;
    if (pad.Points.size() < a + 2)
        return 0.0;
    double deg = VectorAngle(pad.Points[a], pad.Points[a + 1]) * 180.0 / std::numbers::pi;
    // A rounded-V pad's axis runs along y, so a quarter turn is taken off, and a negative result
    // is wrapped back into 0..360.
    if (pad.Shape == ShapeRoundedV) {
        deg -= 90.0;
        if (deg < 0)
            deg += 360.0;
    }
    return deg;
}

void RebuildPadOutline(TObjekt& pad, int newShape)
{
    // The angle is read from the old points before Shape changes, because PadAngle picks which
    // points to use according to the shape.
    const double angle = PadAngle(pad);
    // A negative newShape keeps the current shape.
    if (newShape >= 0)
        pad.Shape = uint8_t(newShape);
    const TPunkt c{pad.X, pad.Y};
    std::vector<TPunkt> pts;
    BuildPadOutline(c, 0, pad.Shape, pad.Outer, pts);
    if (angle != 0.0)
        for (auto& p : pts)
            p = RotateAbout(p, c, -angle);
    pad.Points = std::move(pts);
}

void MoveObjekt(TObjekt& o, float dx, float dy)
{
    // Each kind moves only the fields it treats as coordinates: SMD pads, tracks and zones their
    // points, circles X and Y, pads both. Unknown kinds stay where they are.
    switch (o.Kind) {
    case KindPad:
        o.X += dx;
        o.Y += dy;
        for (auto& p : o.Points) { p.X += dx; p.Y += dy; }
        break;
    case KindLegacyFontText:
        o.X += dx;
        o.Y += dy;
        // For legacy-font text, Outer and Inner are shifted like X and Y, so in that kind they
        // hold a second point.
        o.Outer += dx;
        o.Inner += dy;
        break;
    case KindZone:
    case KindTrack:
    case KindSmdPad:
        for (auto& p : o.Points) { p.X += dx; p.Y += dy; }
        break;
    case KindCircle:
        o.X += dx;
        o.Y += dy;
        break;
    case KindText:
        o.X += dx;
        o.Y += dy;
        for (auto& s : o.SubObjects)
            MoveObjekt(*s, dx, dy);
        break;
    default:
        break;
    }
}

TPunkt PadCentre(const TObjekt& o)
{
    // An SMD pad's centre is the midpoint of corners 0 and 2, computed in double; for example,
    // corners (0,10) and (20,0) give (10,5). Other kinds, or fewer than three points, use X and Y.
    if (o.Kind == KindSmdPad && o.Points.size() >= 3)
        return TPunkt{float((double(o.Points[0].X) + o.Points[2].X) / 2), float((double(o.Points[0].Y) + o.Points[2].Y) / 2)};
    return TPunkt{o.X, o.Y};
}

std::vector<TPunkt> BuildSmdCorners(TPunkt c, float a, float b)
{
    // Example: centre (0,0), a = 20 and b = 10 give (-10,5), (10,5), (10,-5), (-10,-5); a spans x
    // and b spans y.
    const double x = c.X, y = c.Y, ha = double(a) / 2, hb = double(b) / 2;
    return {TPunkt{float(x - ha), float(y + hb)}, TPunkt{float(x + ha), float(y + hb)},
            TPunkt{float(x + ha), float(y - hb)}, TPunkt{float(x - ha), float(y - hb)}};
}

void SetSmdSize(TObjekt& smd, float firstSide, float secondSide)
{
    // Only a four-corner pad is resized. A negative side keeps its current length, measured as the
    // distance from corner 0 to 1 or from corner 1 to 2.
    if (smd.Points.size() != 4)
        return;
    std::array<TPunkt, 4> c{smd.Points[0], smd.Points[1], smd.Points[2], smd.Points[3]};
    const double a = firstSide < 0 ? PointDistance(c[0], c[1]) : double(firstSide);
    const double b = secondSide < 0 ? PointDistance(c[1], c[2]) : double(secondSide);
    auto n = RebuildRect(c, a, b);
    smd.Points.assign(n.begin(), n.end());
    smd.Outer = float(a);
    smd.Inner = float(b);
}

static void ResizeObjekt(TObjekt& o, int32_t d)
{
    // Zero does nothing and pushes no backup.
    if (d == 0)
        return;
    // The opposite of the last change: restore what it replaced, exactly.
    if (!o.GrowStack.empty() && o.GrowStack.back().Delta == -d) {
        // Example: growing by 4 pushes a backup with Delta 4; shrinking by 4 then meets Delta ==
        // -(-4) and restores the saved values, so repeated resizing cannot drift through float
        // rounding.
        TGrowBackup& b = o.GrowStack.back();
        o.Outer = b.Outer;
        o.Inner = b.Inner;
        o.Width = b.Width;
        if (o.Kind == KindPad || o.Kind == KindSmdPad)
            o.Points = std::move(b.Points);
        if (o.Kind == KindText)
            for (size_t i = 0; i < o.SubObjects.size() && i < b.StrokeWidths.size(); ++i)
                o.SubObjects[i]->Width = b.StrokeWidths[i];
        o.GrowStack.pop_back();
        return;
    }
    TGrowBackup b;
    b.Delta = d;
    b.Outer = o.Outer;
    b.Inner = o.Inner;
    b.Width = o.Width;
    if (o.Kind == KindPad || o.Kind == KindSmdPad)
        b.Points = o.Points;
    if (o.Kind == KindText)
        for (auto& s : o.SubObjects)
            b.StrokeWidths.push_back(s->Width);
    // Radii change by half of d, so a pad's diameter grows by d; d = 4 adds 2 to Outer, and a
    // circle's ring gets 4 wider.
    const float h = float(d) / 2.0f;
    switch (o.Kind) {
    case KindPad:
        o.Outer += h;
        RebuildPadOutline(o);
        break;
    case KindZone:
    case KindTrack:
        o.Width += d;
        break;
    case KindCircle:
        o.Outer += h;
        o.Inner -= h;
        break;
    case KindText:
        for (auto& s : o.SubObjects)
            s->Width += d;
        break;
    case KindSmdPad: {
        if (o.Points.size() == 4) {
            // An SMD pad's sides grow by the full d, measured from its current corners rather than
            // from Outer and Inner.
            const double a = PointDistance(o.Points[0], o.Points[1]) + d;
            const double bb = PointDistance(o.Points[1], o.Points[2]) + d;
            SetSmdSize(o, float(a), float(bb));
        }
        break;
    }
    default:
        // An unknown kind returns before the backup is pushed, so it leaves nothing to undo.
        return;
    }
    o.GrowStack.push_back(std::move(b));
}

void GrowObjekt(TObjekt& o, int32_t d) { ResizeObjekt(o, d); }
void ShrinkObjekt(TObjekt& o, int32_t d) { ResizeObjekt(o, -d); }

// ---------------------------------------------------------------- lists

int32_t NextGroupId(const ObjektList& list)
{
    int32_t best = 0;
    for (const auto& o : list)
        if (!o->Groups.empty())
            best = std::max(best, o->Groups.back());
    return best < 1 ? 1 : best + 1;
}

void ApplyThermalDefaults(TObjekt& pad)
{
    // A pad whose ThermalInit is not ThermalInitMagic gets the default spoke count and width once;
    // the magic value then stops any later call from overwriting them.
    if (pad.Kind == KindPad && pad.ThermalInit != ThermalInitMagic) {
        pad.Param = DefaultSpokeWidthPercent;
        pad.Spokes = DefaultSpokes;
        pad.ThermalInit = ThermalInitMagic;
    }
}

int IndexOf(const ObjektList& list, const TObjekt* obj)
{
    // Searches by address; returns -1 when obj is not in the list.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == obj)
            return int(i);
    return -1;
}

bool NormaliseList(ObjektList& list)
{
    std::vector<TObjekt*> removed;
    for (auto& p : list) {
        TObjekt& o = *p;
        bool remove = false;
        // Removed: tracks and zones with fewer than two points, objects whose layer or kind is 0,
        // and texts without strokes.
        if ((o.Kind == KindTrack || o.Kind == KindZone) && o.Points.size() < 2)
            remove = true;
        if (o.Layer == 0 || o.Kind == 0)
            remove = true;
        if (o.Kind == KindText && o.SubObjects.empty())
            remove = true;
        if (remove) {
            removed.push_back(&o);
            continue;
        }
        if (o.Kind == KindPad && o.Plated && (o.Layer == LayerS1 || o.Layer == LayerS2))
            o.Plated = 0;
        // A circle whose inner radius exceeds the outer becomes a ring 2 wide around their mean;
        // outer 5 and inner 9 give outer 8 and inner 6.
        if (o.Kind == KindCircle && o.Inner > o.Outer) {
            const float r = (o.Outer + o.Inner) / 2.0f;
            o.Outer = r + 1.0f;
            o.Inner = r - 1.0f;
        }
    }
    // Returns false when nothing was removed, even if pads or circles were corrected above.
    if (removed.empty())
        return false;
    // Drop references to the removed objects before they are released.
    std::sort(removed.begin(), removed.end());
    auto gone = [&](const TObjekt* r) { return r && std::binary_search(removed.begin(), removed.end(), r); };
    // Every object's references are cleared, the removed ones included, before any object is
    // released.
    for (auto& p : list) {
        auto& c = p->Connections;
        c.erase(std::remove_if(c.begin(), c.end(), gone), c.end());
        if (gone(p->RouteStart))
            p->RouteStart = nullptr;
        if (gone(p->RouteEnd))
            p->RouteEnd = nullptr;
    }
    // Erasing the owning pointers releases the removed objects.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const ObjektPtr& p) { return gone(p.get()); }), list.end());
    return true;
}

} // namespace corvenna
