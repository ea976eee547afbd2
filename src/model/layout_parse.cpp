/*
 * Parses layout files into temporary boards and holds the checks and conversions that every
 * version's reader shares. ParseLayout reads the 4-byte signature and takes the version from its
 * first byte. Versions below 3 go to the single-board reader. Otherwise it reads a board count,
 * the boards and a trailer, and refuses trailing bytes from version 4 on. While objects are read,
 * TRawRefs notes each one's kind and route flag. ReadReferenceBlocks then uses those notes to read
 * the index blocks, and ResolveReferences turns the indexes into pointers. FinishObject,
 * MapGroupIdsIntoRange and NormaliseList bring each board into its final shape. Every refusal
 * throws FormatError.
 */
#include "model/layout_parse.h"

#include "model/layout_file.h"
#include "model/numbers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace corvenna::layout_detail {

// The smallest number of bytes an entry can take; counts are checked against
// what is left of the file before anything is allocated for them.
constexpr size_t MinObjectBytesV5 = StoredObjektSize + 4 + 4 + 4;
// A stroke entry is its stored form plus a 4-byte point count.
constexpr size_t MinStrokeBytesV5 = StoredObjektSize + 4;
constexpr size_t MinBoardBytes = 31 + 4; // name + object count; the record is checked when taken

static void CheckFloat(float v, const char* what)
{
    // NaN and infinities are caught by isfinite first, since any comparison with NaN would be
    // false and would let them pass the bound check.
    if (!std::isfinite(v) || std::fabs(v) > MaxCoordinate)
        throw FormatError(std::string("an object holds an impossible ") + what);
}

static void CheckInt(int32_t v, const char* what)
{
    // The bound is symmetric: both -MaxCoordinate and +MaxCoordinate are still accepted.
    if (v > int32_t(MaxCoordinate) || v < -int32_t(MaxCoordinate))
        throw FormatError(std::string("an object holds an impossible ") + what);
}

// Strokes are not covered here. Each reader checks its strokes as it reads them, and
// CheckObjectForWriting checks them for the writer.
void CheckObjectValues(const TObjekt& o)
{
    CheckFloat(o.X, "position");
    CheckFloat(o.Y, "position");
    CheckFloat(o.Outer, "size");
    CheckFloat(o.Inner, "size");
    CheckInt(o.Width, "width");
    CheckInt(o.Clearance, "clearance");
    CheckInt(o.Param, "parameter");
    for (const TPunkt& p : o.Points) {
        CheckFloat(p.X, "point");
        CheckFloat(p.Y, "point");
    }
}

void CheckObjectForWriting(const TObjekt& o)
{
    CheckObjectValues(o);
    for (const auto& s : o.SubObjects)
        CheckObjectValues(*s);
    // The reader rebuilds corners from the unrounded sizes when an SMD pad lacks four points. A
    // centre and size that are each in range can still give corners beyond MaxCoordinate, so those
    // corners are built and checked here too.
    if (o.Kind == KindSmdPad && o.Points.size() != 4) {
        TObjekt corners;
        corners.Points = BuildSmdCorners(TPunkt{o.X, o.Y}, o.Outer, o.Inner);
        CheckObjectValues(corners);
    }
}

void CheckProjectForWriting(const TProject& p)
{
    if (p.Boards.empty())
        throw FormatError("the file holds no board");
    if (p.CurrentBoard < 0 || size_t(p.CurrentBoard) >= p.Boards.size())
        throw FormatError("the current board index is out of range");
    for (const auto& b : p.Boards) {
        CheckBoardSize(b->Record);
        for (const auto& o : b->Record.Objects)
            CheckObjectForWriting(*o);
    }
}

void MapGroupIdsIntoRange(ObjektList& objects)
{
    // In-range ids are never changed. Only ids outside 1 to MaxGroupId are given new values.
    auto inRange = [](int32_t id) { return id >= 1 && id <= MaxGroupId; };
    std::vector<int32_t> used;
    std::vector<int32_t> foreign; // in the order of first appearance
    std::unordered_map<int32_t, int32_t> mapped;
    for (const auto& o : objects)
        for (int32_t id : o->Groups) {
            if (inRange(id))
                used.push_back(id);
            else if (mapped.emplace(id, 0).second)
                foreign.push_back(id);
        }
    if (foreign.empty())
        return;
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // Above the ids in use where they fit, so new groups stay outermost;
    // otherwise the lowest unused ids.
    int64_t next = used.empty() ? 1 : int64_t(used.back()) + 1;
    const bool above = next + int64_t(foreign.size()) - 1 <= MaxGroupId;
    if (!above)
        next = 1;
    size_t k = 0;
    for (int32_t id : foreign) {
        if (!above) {
            // k persists across ids because next only grows and used is sorted, so each used id is
            // passed once over the whole loop.
            for (; k < used.size() && used[k] <= next; ++k)
                if (used[k] == next)
                    ++next;
        }
        if (next > MaxGroupId)
            throw FormatError("a board holds too many groups");
        mapped[id] = int32_t(next++);
    }
    // The second pass replaces every foreign id using the table filled above.
    for (auto& o : objects)
        for (int32_t& id : o->Groups)
            if (!inRange(id))
                id = mapped[id];
}

void CheckBoardSize(const TBoardSettings& s)
{
    // A bad board size throws. It is not reset like the view values below.
    if (s.BoardWidth < 0 || s.BoardHeight < 0 || s.BoardWidth > int32_t(MaxCoordinate) ||
        s.BoardHeight > int32_t(MaxCoordinate))
        throw FormatError("a board has an impossible size");
}

void SanitiseSettings(TBoardSettings& s)
{
    CheckBoardSize(s);
    // View values only steer the display; a damaged one falls back to the default.
    const TBoardSettings defaults;
    if (!WithinRange(s.GridPitch, {MinGridPitch, MaxGridPitch}))
        s.GridPitch = defaults.GridPitch;
    if (!WithinRange(s.Zoom, {MinZoom, MaxZoom}))
        s.Zoom = defaults.Zoom;
    // Scrolled no further than the board reaches at that zoom.
    const double zoom = s.Zoom;
    // The allowed scroll runs from 0 to the board extent at that zoom plus one, rounded. A width
    // of 1000 at zoom 0.5 allows 0 to 501, so a ScrollX of 600 falls back to the default.
    auto scroll = [zoom](int32_t& v, int32_t extent, int32_t def) {
        if (!WithinRange(v, {0, std::nearbyint(extent * zoom + 1)}))
            v = def;
    };
    scroll(s.ScrollX, s.BoardWidth, defaults.ScrollX);
    scroll(s.ScrollY, s.BoardHeight, defaults.ScrollY);
    const int active = s.ActiveLayerNumber();
    // A layer number outside 1 to LayerCount is replaced by the default active layer.
    if (active < 1 || active > LayerCount)
        s.ActiveLayer = defaults.ActiveLayer;
}

// The blocks follow the noted objects in order. Each pad, and each SMD pad when smdPadsToo,
// carries an i32 count and that many i32 indexes. Each noted routed track then carries a start and
// an end index.
void ReadReferenceBlocks(ByteReader& r, bool smdPadsToo, bool withRoutes, TRawRefs& refs)
{
    const int64_t n = int64_t(refs.Kinds.size());
    auto checkIndex = [&](int32_t idx, const char* what) {
        // Indexes at or above the object count are refused. Negative values are judged by each
        // caller, since a connection may not be negative but a route end may.
        if (idx >= n)
            throw FormatError(std::string(what) + " refers to object " + std::to_string(idx) + " of " +
                              std::to_string(n));
    };
    for (size_t i = 0; i < refs.Kinds.size(); ++i) {
        const uint8_t kind = refs.Kinds[i];
        if (kind != KindPad && !(smdPadsToo && kind == KindSmdPad))
            continue;
        const size_t c = r.Count(r.I32("a connection count"), 4, "a connection count");
        // An empty list is not stored, so Connections only holds non-empty lists.
        if (c == 0)
            continue;
        std::vector<int32_t> list(c);
        for (int32_t& idx : list) {
            idx = r.I32("a connection list");
            if (idx < 0)
                throw FormatError("a connection refers to a negative object index");
            checkIndex(idx, "a connection");
        }
        refs.Connections.emplace_back(int32_t(i), std::move(list));
    }
    if (!withRoutes)
        return;
    for (size_t i = 0; i < refs.Kinds.size(); ++i) {
        if (refs.Kinds[i] != KindTrack || !refs.Routed[i])
            continue;
        const int32_t s = r.I32("the route block");
        const int32_t e = r.I32("the route block");
        checkIndex(s, "a route end");
        checkIndex(e, "a route end");
        // A negative route end is stored as -1. A route with both ends negative is not stored at
        // all.
        if (s >= 0 || e >= 0)
            refs.Routes.push_back({int32_t(i), s < 0 ? -1 : s, e < 0 ? -1 : e});
    }
}

void ResolveReferences(ObjektList& objects, const TRawRefs& refs, const std::vector<int32_t>& survivor)
{
    // Precondition: objects is still in file order and as long as the noted list, so every checked
    // index and every survivor entry names a valid object.
    auto standIn = [&](int32_t i) { return survivor.empty() ? i : survivor[size_t(i)]; };
    // Only pads and SMD pads can be joined; anything else in a list of a
    // damaged file is dropped rather than handed to code that expects a pad.
    auto target = [&](int32_t idx, int32_t self) -> TObjekt* {
        if (idx < 0)
            return nullptr;
        const int32_t s = standIn(idx);
        // A reference to itself, possibly through the survivor map, or to anything that is not a
        // pad, becomes no reference.
        if (s == self || !objects[size_t(s)]->IsPadLike())
            return nullptr;
        return objects[size_t(s)].get();
    };
    for (const auto& [i, list] : refs.Connections) {
        // A removed partner's list is added to its surviving pad. If pad 5 merged into 2 with the
        // list [7, 2], pad 2 gains 7, and 2 is dropped as a self-reference. The find check
        // prevents duplicate entries.
        const int32_t owner = standIn(i);
        TObjekt& o = *objects[size_t(owner)];
        if (!o.IsPadLike())
            continue;
        for (int32_t idx : list) {
            TObjekt* t = target(idx, owner);
            if (t && std::find(o.Connections.begin(), o.Connections.end(), t) == o.Connections.end())
                o.Connections.push_back(t);
        }
    }
    for (const auto& route : refs.Routes) {
        // Route objects are not mapped through survivor, since via merging only removes pads. The
        // route is kept only if the object is still an autorouted track after conversion.
        TObjekt& o = *objects[size_t(route.Object)];
        if (o.Kind != KindTrack || !o.Autorouted)
            continue;
        o.RouteStart = target(route.Start, route.Object);
        o.RouteEnd = target(route.End, route.Object);
    }
}

void ConvertLegacySegment(TObjekt& o)
{
    // The segment's end point comes from Outer and Inner, so the track runs from (X, Y) to (Outer,
    // Inner). Only width, layer, clearance, OldGroup and groups are carried over; every other
    // field takes the new track's value.
    ObjektPtr t = InitTrack(o.Width, o.Layer);
    t->Clearance = o.Clearance;
    t->OldGroup = o.OldGroup;
    AddPoint(*t, TPunkt{o.X, o.Y});
    AddPoint(*t, TPunkt{o.Outer, o.Inner});
    t->Groups = std::move(o.Groups);
    o = std::move(*t);
}

bool FinishObject(TObjekt& o)
{
    // Kinds and layers beyond the tables would index past the per-layer
    // arrays of the drawing code; such objects go the way of kind 0.
    if (o.Kind > KindSmdPad || o.Layer > LayerCount)
        o.Kind = KindNone;
    if (o.Kind == KindLegacySegment)
        ConvertLegacySegment(o);
    // Corners are rebuilt after the segment conversion and only when the pad lacks exactly four
    // points, so stored corners are kept.
    if (o.Kind == KindSmdPad && o.Points.size() != 4)
        o.Points = BuildSmdCorners(TPunkt{o.X, o.Y}, o.Outer, o.Inner);
    if (o.Kind == KindZone)
        o.Closed = 1;
    o.Selected = 0;
    o.Highlight = 0;
    for (auto& s : o.SubObjects) {
        // Strokes are tracks drawn on the text's layer, whatever a file says.
        s->Kind = KindTrack;
        if (s->Layer < 1 || s->Layer > LayerCount)
            s->Layer = o.Layer;
        s->Selected = 0;
        s->Highlight = 0;
        s->Autorouted = 0;
    }
    // This check comes last, so it sees the converted track, the rebuilt corners and the adjusted
    // strokes.
    CheckObjectValues(o);
    // NormaliseList removes a legacy font text only for its layer.
    return o.Kind == KindLegacyFontText && o.Layer != LayerNone;
}

// Each object is finished before the group ids are mapped and the list is normalised. The result
// counts the legacy font texts that FinishObject reports.
int FinishBoard(ObjektList& objects)
{
    int legacy = 0;
    for (auto& o : objects)
        legacy += FinishObject(*o) ? 1 : 0;
    MapGroupIdsIntoRange(objects);
    NormaliseList(objects);
    return legacy;
}

// ------------------------------------------------------------------ version 5

static void ReadPointsF32(ByteReader& r, TObjekt& o)
{
    // Points are raw floats here. NaN and out-of-range values are refused later by
    // CheckObjectValues.
    const size_t n = r.Count(r.I32("a point count"), 8, "a point count");
    o.Points.resize(n);
    for (TPunkt& pt : o.Points) {
        const uint8_t* b = r.Take(8, "a point list");
        pt.X = GetF32(b);
        pt.Y = GetF32(b + 4);
    }
}

static ObjektPtr ReadObjectV5(ByteReader& r, TRawRefs& refs, int& legacy)
{
    auto o = std::make_unique<TObjekt>();
    // The entry order is: stored form, text, name, groups, an optional point list, and strokes for
    // texts only.
    ReadStoredForm(r.Take(StoredObjektSize, "an object"), *o);
    o->Text = r.LongString(MaxObjectStringBytes, "an object text");
    o->Name = r.LongString(MaxObjectStringBytes, "an object name");
    const size_t g = r.Count(r.I32("a group count"), 4, "a group count");
    o->Groups.resize(g);
    for (int32_t& id : o->Groups)
        id = r.I32("a group list");
    if (o->HasPointList())
        ReadPointsF32(r, *o);
    if (o->Kind == KindText) {
        const size_t s = r.Count(r.I32("a stroke count"), MinStrokeBytesV5, "a stroke count");
        o->SubObjects.reserve(s);
        for (size_t k = 0; k < s; ++k) {
            auto stroke = std::make_unique<TObjekt>();
            ReadStoredForm(r.Take(StoredObjektSize, "a stroke"), *stroke);
            ReadPointsF32(r, *stroke);
            CheckObjectValues(*stroke);
            o->SubObjects.push_back(std::move(stroke));
        }
    }
    // Everything that looks at this object alone is done while it is at hand.
    refs.Note(*o);
    if (o->Kind == KindPad)
        ApplyThermalDefaults(*o);
    legacy += FinishObject(*o) ? 1 : 0;
    return o;
}

static void ParseObjectsV5(ByteReader& r, TParsedBoard& b, bool withRoutes)
{
    // Each object entry is at least its stored form plus three 4-byte fields.
    const size_t n = r.Count(r.I32("an object count"), MinObjectBytesV5, "an object count");
    b.Objects.reserve(n);
    TRawRefs refs(n);
    for (size_t i = 0; i < n; ++i)
        b.Objects.push_back(ReadObjectV5(r, refs, b.LegacyFontTexts));
    // Version 5 always stores connection lists for SMD pads. Nothing is merged, so an empty
    // survivor list lets each object stand for itself.
    ReadReferenceBlocks(r, true, withRoutes, refs);
    ResolveReferences(b.Objects, refs, {});
    // FinishObject already ran per object inside ReadObjectV5, so only the list-wide steps of
    // FinishBoard remain here.
    MapGroupIdsIntoRange(b.Objects);
    NormaliseList(b.Objects);
}

static TParsedBoard ParseBoardV5(ByteReader& r)
{
    TParsedBoard b;
    b.Name = r.ShortString(MaxBoardNameBytes, "a board name");
    ReadPlatineRecord(r.Take(PlatineRecordSize, "a board record"), b.Settings);
    SanitiseSettings(b.Settings);
    ParseObjectsV5(r, b, true);
    return b;
}

void ParseObjectList(ByteReader& r, int version, bool routeBlockV5, TParsedBoard& b)
{
    // Versions below 3 use the old reader, versions 3 and 4 the legacy reader, and anything from 5
    // on the version 5 reader.
    if (version < 3)
        ParseOldObjects(r, version, b);
    else if (version < 5)
        ParseObjectsV3V4(r, version, b);
    else
        ParseObjectsV5(r, b, routeBlockV5);
}

// ------------------------------------------------------------------ whole file

static void ReadTrailer(ByteReader& r, TParsedLayout& f, bool withInfo)
{
    f.Current = r.I32("the current board index");
    // The current index must name one of the boards just read.
    if (f.Current < 0 || size_t(f.Current) >= f.Boards.size())
        throw FormatError("the current board index is out of range");
    if (!withInfo) {
        // Version 3 ends with 8 bytes that are taken but not read.
        r.Take(8, "the trailer");
        return;
    }
    f.HasInfo = true;
    f.Title = r.ShortString(MaxProjectInfoBytes, "the project title");
    f.Author = r.ShortString(MaxProjectInfoBytes, "the project author");
    f.Company = r.ShortString(MaxProjectInfoBytes, "the project company");
    f.Comment = r.LongString(MaxCommentBytes, "the project comment");
}

void CheckNothingFollows(const ByteReader& r, int version)
{
    // Versions below 4 may be followed by any data, which is simply left unread.
    if (version >= 4 && !r.AtEnd())
        throw FormatError("the file holds data after its end");
}

TParsedLayout ParseLayout(const uint8_t* data, size_t size)
{
    ByteReader r(data, size);
    return ParseLayout(r);
}

TParsedLayout ParseLayout(ByteReader& r)
{
    // An empty file is refused separately, so it gets its own message rather than the signature
    // one.
    if (r.AtEnd())
        throw FormatError("the file is empty");
    const uint8_t* signature = r.Remaining() < 4 ? nullptr : r.Take(4, "the signature");
    if (!signature || !IsLayoutSignature(signature, 4))
        throw FormatError("the file does not start with a layout file signature");
    const int version = signature[0];
    if (version < 3)
        return ParseOldSingleBoard(r, version);

    TParsedLayout f;
    f.Version = version;
    const size_t recordSize = version == 3 ? 482 : version == 4 ? 490 : PlatineRecordSize;
    // Every board needs at least its name, its object count and its record. A version 4 board
    // needs 35 + 490 = 525 bytes, and the count is checked against what remains.
    const size_t boards = r.Count(r.I32("the board count"), MinBoardBytes + recordSize, "the board count");
    // A file with zero boards would leave no valid current index, so it is refused.
    if (boards == 0)
        throw FormatError("the file holds no board");
    f.Boards.reserve(boards);
    for (size_t i = 0; i < boards; ++i)
        f.Boards.push_back(version == 5 ? ParseBoardV5(r) : ParseBoardV3V4(r, version));
    ReadTrailer(r, f, version >= 4);
    CheckNothingFollows(r, version);
    return f;
}

} // namespace corvenna::layout_detail
