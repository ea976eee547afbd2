// Reading the layout files of versions 0 to 4 and bringing their data into
// the current model.

#include "model/layout_parse.h"

#include "model/layout_file.h"

#include <algorithm>
#include <map>

namespace corvenna::layout_detail {

// Fixed byte sizes of one object form: 49 for versions 0 to 2, 74 for version 3 and 75 for version
// 4. They serve both as the size taken per object and as the smallest entry size when a count is
// checked.
constexpr size_t Form49Size = 49;
constexpr size_t Form74Size = 74;
constexpr size_t Form75Size = 75;

// A short string inside a fixed-size form; a length byte beyond its capacity
// cannot run past anything, so it is only cut.
static std::string FormString(const uint8_t* p, size_t capacity)
{
    // p[0] is the length byte and the characters start at p + 1. A length of 20 with capacity 15
    // yields 15 characters, so the string never reaches past the slot. For the 49-byte form that
    // slot is bytes 14 to 29.
    return std::string(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], capacity));
}

// Defaults every object of an old file gets, after its own fields are taken over.
static void ApplyOldDefaults(TObjekt& o, int version)
{
    // This runs after a form is converted and its lists are read, but before CheckObjectValues. It
    // therefore overrides whatever the form held for these fields. For pads, the Spokes value read
    // from the file is replaced by the default.
    o.Selected = 0;
    o.Closed = 1;
    o.Highlight = 0;
    o.SolderMask = o.IsPadLike() ? 1 : 0;
    if (version <= 2) {
        o.Clearance = 40;
        o.Plated = 0;
        if (o.Kind == KindCircle) {
            o.Spokes = 0;
            o.Width = 0;
            o.Filled = 0;
        }
    }
    if (o.Kind == KindZone) {
        o.OptionA = 0;
        o.OptionB = 1;
        o.Param = 60;
    }
    if (o.Kind == KindPad) {
        o.Param = DefaultSpokeWidthPercent;
        o.Spokes = DefaultSpokes;
        o.ThermalInit = ThermalInitMagic;
    }
}

// Fields are taken from fixed offsets, and any byte not named here is ignored. The text slot is
// read only for legacy font texts; every other kind keeps an empty text.
static ObjektPtr ConvertForm49(const uint8_t* b)
{
    auto o = std::make_unique<TObjekt>();
    o->Kind = b[0];
    o->X = GetI16(b + 1);
    o->Y = GetI16(b + 3);
    o->Outer = GetI16(b + 5);
    o->Inner = GetI16(b + 7);
    o->Width = GetI16(b + 9);
    o->Selected = b[11];
    o->Layer = b[12];
    o->Shape = b[13];
    if (o->Kind == KindLegacyFontText)
        o->Text = FormString(b + 14, 15);
    o->OldGroup = GetI16(b + 34);
    o->Mark = b[36];
    o->Spokes = GetI16(b + 37);
    o->Reserved39 = b[43];
    return o;
}

// The 74- and 75-byte forms start alike: kind, four i32 coordinates, width
// and the three bytes after them.
static ObjektPtr ConvertI32Head(const uint8_t* b)
{
    // The coordinates and sizes are stored as whole i32 values and become floats. Width stays an
    // integer.
    auto o = std::make_unique<TObjekt>();
    o->Kind = b[0];
    o->X = float(GetI32(b + 1));
    o->Y = float(GetI32(b + 5));
    o->Outer = float(GetI32(b + 9));
    o->Inner = float(GetI32(b + 13));
    o->Width = GetI32(b + 17);
    o->Selected = b[21];
    o->Layer = b[22];
    o->Shape = b[23];
    return o;
}

// The inline text slot starts at 24 and spans up to 16 bytes with its length byte. The fields
// after it start at 44.
static ObjektPtr ConvertForm74(const uint8_t* b)
{
    auto o = ConvertI32Head(b);
    if (o->Kind == KindLegacyFontText)
        o->Text = FormString(b + 24, 15);
    o->OldGroup = GetI16(b + 44);
    o->Mark = b[46];
    o->Spokes = GetI32(b + 47);
    o->Reserved39 = b[55];
    o->Filled = b[56];
    o->Clearance = GetI32(b + 57);
    return o;
}

// This form has no inline text. Version 4 stores the text as a long string right after the form,
// which ReadObjectV3V4 reads.
static ObjektPtr ConvertForm75(const uint8_t* b)
{
    auto o = ConvertI32Head(b);
    o->OldGroup = GetI16(b + 28);
    o->Mark = b[30];
    o->Spokes = GetI32(b + 31);
    o->Reserved39 = b[39];
    o->Filled = b[40];
    o->Clearance = GetI32(b + 41);
    o->Autorouted = b[53];
    if (o->Kind == KindText) {
        o->OptionA = b[54];
        o->OptionB = b[55];
        // The angle was kept as a number of quarter turns.
        o->Param = (o->Spokes >= 0 && o->Spokes <= 3) ? o->Spokes * 90 : 0;
    }
    // The angle is derived from Spokes, which keeps its own value. Spokes 2 gives Param 180, and
    // anything outside 0 to 3 gives 0.
    o->KeepOut = b[56];
    return o;
}

// Objects that are neither kind 3 nor a text have no use for a text.
static void KeepTextOnlyWhereMeaningful(TObjekt& o)
{
    // Version 4 reads a long string for every kind, so a stray text on any other kind is dropped
    // here.
    if (o.Kind != KindLegacyFontText && o.Kind != KindText)
        o.Text.clear();
}

// This exchanges the two copper layers and leaves every other layer as it is. It is applied once
// per board; a second call would undo it.
static void SwapCopperLayers(ObjektList& objects)
{
    for (auto& o : objects) {
        if (o->Layer == LayerC1)
            o->Layer = LayerC2;
        else if (o->Layer == LayerC2)
            o->Layer = LayerC1;
    }
}

// This runs after SwapCopperLayers, so a segment's new track gets the swapped layer. SMD corners
// come from the rounded sizes, so an Outer of 10.6 gives a width of 11. Pads get a fresh outline
// from their shape.
static void RebuildDerivedGeometry(ObjektList& objects)
{
    for (auto& p : objects) {
        TObjekt& o = *p;
        const TPunkt centre{o.X, o.Y};
        if (o.Kind == KindSmdPad) {
            o.Points = BuildSmdCorners(centre, float(Round(o.Outer)), float(Round(o.Inner)));
        } else if (o.Kind == KindPad) {
            o.Points.clear();
            BuildPadOutline(centre, 0, o.Shape, o.Outer, o.Points);
        } else if (o.Kind == KindLegacySegment) {
            ConvertLegacySegment(o);
        }
    }
}

// Version 1 kept one group number per object. Every number shared by two or
// more objects becomes a group of its own, in the order the numbers first
// appear, exactly as selecting them and grouping the selection would do.
static void ConvertGroupNumbers(ObjektList& objects)
{
    // Worked example: old numbers 5, 7, 5, 0, 9 give the order [5, 7, 9]. Only 5 has two members,
    // so only 5 becomes a group, taking the id NextGroupId reports. Numbers 7 and 9 become
    // nothing.
    std::vector<int16_t> order;
    std::map<int16_t, std::vector<TObjekt*>> members;
    for (auto& o : objects) {
        if (o->OldGroup == 0)
            continue;
        // The map creates an empty member list the first time a number is seen, so an empty list
        // marks a number's first appearance.
        auto& m = members[o->OldGroup];
        if (m.empty())
            order.push_back(o->OldGroup);
        m.push_back(o.get());
    }
    int32_t next = NextGroupId(objects);
    for (int16_t number : order) {
        auto& m = members[number];
        if (m.size() >= 2) {
            for (TObjekt* o : m)
                AddGroupId(*o, next);
            ++next;
        }
        // Every nonzero old number is cleared, whether or not it became a group.
        for (TObjekt* o : m)
            o->OldGroup = 0;
    }
}

static void ReadPointsI16(ByteReader& r, TObjekt& o)
{
    // The count is checked against what is left of the file, at 4 bytes per point, before the list
    // is sized. Each point is a pair of i16 values.
    const size_t n = r.Count(r.I16("a point count"), 4, "a point count");
    o.Points.resize(n);
    for (TPunkt& pt : o.Points) {
        const uint8_t* b = r.Take(4, "a point list");
        pt.X = GetI16(b);
        pt.Y = GetI16(b + 2);
    }
}

// Each point is a pair of i32 values, 8 bytes per point, converted to float.
static void ReadPointsI32(ByteReader& r, TObjekt& o)
{
    const size_t n = r.Count(r.I32("a point count"), 8, "a point count");
    o.Points.resize(n);
    for (TPunkt& pt : o.Points) {
        const uint8_t* b = r.Take(8, "a point list");
        pt.X = float(GetI32(b));
        pt.Y = float(GetI32(b + 4));
    }
}

// The group ids are i32 values. Ids outside the valid range are remapped later, when FinishBoard
// runs MapGroupIdsIntoRange.
static void ReadGroupsI32(ByteReader& r, TObjekt& o)
{
    const size_t g = r.Count(r.I32("a group count"), 4, "a group count");
    o.Groups.resize(g);
    for (int32_t& id : o.Groups)
        id = r.I32("a group list");
}

// ------------------------------------------------------------ versions 0 to 2

TParsedLayout ParseOldSingleBoard(ByteReader& r, int version)
{
    // These versions hold one unnamed board that stores only its width and height. The settings
    // are checked before the objects are read, so a bad size is refused early.
    TParsedLayout f;
    f.Version = version;
    TParsedBoard b;
    b.Name = "Board 1";
    b.Settings.BoardWidth = r.I32("the board size");
    b.Settings.BoardHeight = r.I32("the board size");
    SanitiseSettings(b.Settings);
    ParseOldObjects(r, version, b);
    f.Boards.push_back(std::move(b));
    f.Current = 0;
    return f;
}

// The order matters. Each object is read, given its defaults and checked. Then the whole list has
// its layers swapped, its geometry rebuilt and is finished. Version 1 group numbers are converted
// last.
void ParseOldObjects(ByteReader& r, int version, TParsedBoard& b)
{
    const size_t n = r.Count(r.I16("the object count"), Form49Size, "the object count");
    b.Objects.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        ObjektPtr o = ConvertForm49(r.Take(Form49Size, "an object"));
        if (version == 2) {
            // Version 2 group ids are i16 values widened to int32, so stored negatives stay
            // negative. MapGroupIdsIntoRange gives them free ids.
            const size_t g = r.Count(r.I16("a group count"), 2, "a group count");
            o->Groups.resize(g);
            for (int32_t& id : o->Groups)
                id = r.I16("a group list");
        }
        if (o->Kind == KindZone || o->Kind == KindTrack)
            ReadPointsI16(r, *o);
        ApplyOldDefaults(*o, version);
        CheckObjectValues(*o);
        b.Objects.push_back(std::move(o));
    }
    SwapCopperLayers(b.Objects);
    RebuildDerivedGeometry(b.Objects);
    b.LegacyFontTexts = FinishBoard(b.Objects);
    // This runs after FinishBoard, so the ids it adds come from NextGroupId over the finished list
    // and are never passed through MapGroupIdsIntoRange.
    if (version == 1)
        ConvertGroupNumbers(b.Objects);
}

// ------------------------------------------------------------ versions 3 and 4

static void ConvertOldRecord(const uint8_t* b, int version, TBoardSettings& s)
{
    // Bytes 0 to 3 of the record are not read. The ground-plane switches are indexed by layer
    // minus one. Every layer is shown unless version 4 supplies four visibility bytes.
    s = TBoardSettings{};
    s.BoardWidth = GetI32(b + 4);
    s.BoardHeight = GetI32(b + 8);
    s.AutoMasseOn.fill(0);
    s.AutoMasseOn[LayerC1 - 1] = b[12];
    s.AutoMasseOn[LayerC2 - 1] = b[13];
    s.GridPitch = GetF64(b + 14);
    s.Zoom = GetF64(b + 22);
    s.ScrollX = GetI32(b + 30);
    s.ScrollY = GetI32(b + 34);
    s.ActiveLayer = GetI32(b + 38);
    s.ShowLayer.fill(1);
    if (version == 4)
        std::copy(b + 42, b + 46, s.ShowLayer.begin());
    s.TemplateShown1 = b[46];
    s.TemplateShown2 = b[47];
    // Each template name takes a length byte plus 200 characters, so the second name starts at 48
    // + 201 = 249. The numbers after it start at 249 + 201 = 450.
    s.TemplateFile1 = FormString(b + 48, 200);
    s.TemplateFile2 = FormString(b + 249, 200);
    s.TemplateDpi1 = GetI32(b + 450);
    s.TemplateDpi2 = GetI32(b + 454);
    s.TemplateOffsetX1 = GetI32(b + 458);
    s.TemplateOffsetX2 = GetI32(b + 462);
    s.TemplateOffsetY1 = GetI32(b + 466);
    s.TemplateOffsetY2 = GetI32(b + 470);
    s.TemplateColour1 = GetI32(b + 474);
    s.TemplateColour2 = GetI32(b + 478);
    s.OriginX = 0;
    s.OriginY = 0;
    if (version == 4) {
        // Stored in internal units; the record keeps thousandths of them.
        const int64_t ox = int64_t(GetI32(b + 482)) * 1000;
        const int64_t oy = int64_t(GetI32(b + 486)) * 1000;
        // The multiplication is done in 64 bits so it cannot wrap. A stored 3000000 becomes
        // 3000000000, which is beyond INT32_MAX, so the file is refused rather than given a
        // wrapped origin.
        if (ox < INT32_MIN || ox > INT32_MAX || oy < INT32_MIN || oy > INT32_MAX)
            throw FormatError("a board origin is out of range");
        s.OriginX = int32_t(ox);
        s.OriginY = int32_t(oy);
    }
    s.Multilayer = 0;
}

// A via of these versions was a pair of pads pointing at each other; the
// first of the pair stays as one plated pad, the other is removed. Returns,
// per object, the object that stands in for it.
static std::vector<int32_t> MergeViaPairs(ObjektList& objects)
{
    // Mark is cleared on every object first, because a Mark of 1 later means the object is
    // removed, and a Mark byte from the file must not cause that.
    const size_t n = objects.size();
    std::vector<int32_t> survivor(n);
    for (size_t i = 0; i < n; ++i) {
        survivor[i] = int32_t(i);
        objects[i]->Mark = 0;
    }
    for (size_t i = 0; i < n; ++i) {
        TObjekt& pad = *objects[i];
        if (pad.Kind != KindPad)
            continue;
        // Every pad starts unplated. Only the first of a mutual pair becomes plated.
        pad.Plated = 0;
        const int32_t p = pad.PartnerIndex;
        // A pad naming itself, or a partner that is no pad, is no pair: taking
        // either literally would delete a pad or an unrelated object.
        if (p < 0 || size_t(p) >= n || size_t(p) == i || pad.Mark != 0)
            continue;
        TObjekt& partner = *objects[size_t(p)];
        if (partner.Kind != KindPad || partner.PartnerIndex != int32_t(i))
            continue;
        pad.Plated = 1;
        partner.Mark = 1;
        survivor[size_t(p)] = int32_t(i);
    }
    return survivor;
}

static ObjektPtr ReadObjectV3V4(ByteReader& r, int version)
{
    // Version 3 keeps its text inside the 74-byte form. Version 4 follows its form with a long
    // string.
    ObjektPtr o;
    if (version == 3) {
        o = ConvertForm74(r.Take(Form74Size, "an object"));
    } else {
        o = ConvertForm75(r.Take(Form75Size, "an object"));
        o->Text = r.LongString(MaxObjectStringBytes, "an object text");
    }
    KeepTextOnlyWhereMeaningful(*o);
    ReadGroupsI32(r, *o);
    if (o->Kind == KindZone || o->Kind == KindTrack)
        ReadPointsI32(r, *o);
    if (version == 4 && o->Kind == KindText) {
        // Each stroke needs at least its form plus a 4-byte point count. Strokes are always given
        // a point list, whatever their kind.
        const size_t s = r.Count(r.I32("a stroke count"), Form75Size + 4, "a stroke count");
        o->SubObjects.reserve(s);
        for (size_t k = 0; k < s; ++k) {
            ObjektPtr stroke = ConvertForm75(r.Take(Form75Size, "a stroke"));
            ReadPointsI32(r, *stroke);
            ApplyOldDefaults(*stroke, version);
            CheckObjectValues(*stroke);
            o->SubObjects.push_back(std::move(stroke));
        }
    }
    // Non-pads get -1, so MergeViaPairs skips them at its p < 0 test.
    o->PartnerIndex = -1;
    if (o->Kind == KindPad)
        o->PartnerIndex = r.I32("a via partner index");
    ApplyOldDefaults(*o, version);
    CheckObjectValues(*o);
    return o;
}

TParsedBoard ParseBoardV3V4(ByteReader& r, int version)
{
    TParsedBoard b;
    b.Name = r.ShortString(MaxBoardNameBytes, "a board name");
    // The version 4 record is 8 bytes longer, and those bytes hold the origin.
    const size_t recordSize = version == 3 ? 482 : 490;
    ConvertOldRecord(r.Take(recordSize, "a board record"), version, b.Settings);
    SanitiseSettings(b.Settings);
    ParseObjectsV3V4(r, version, b);
    // This runs after ParseObjectsV3V4 has swapped the object layers of version 3. It only acts
    // when the switches differ, where 1 and 0 become 0 and 1.
    if (version == 3 && b.Settings.AutoMasseOn[LayerC1 - 1] != b.Settings.AutoMasseOn[LayerC2 - 1]) {
        // The ground-plane switches follow the swapped copper layers.
        b.Settings.AutoMasseOn[LayerC1 - 1] = b.Settings.AutoMasseOn[LayerC1 - 1] ? 0 : 1;
        b.Settings.AutoMasseOn[LayerC2 - 1] = b.Settings.AutoMasseOn[LayerC2 - 1] ? 0 : 1;
    }
    return b;
}

void ParseObjectsV3V4(ByteReader& r, int version, TParsedBoard& b)
{
    // These are the smallest sizes one object entry takes: 74 + 4 = 78 for version 3 and 75 + 4 +
    // 4 = 83 for version 4.
    const size_t minObject = (version == 3 ? Form74Size : Form75Size + 4) + 4;
    const size_t n = r.Count(r.I32("an object count"), minObject, "an object count");
    b.Objects.reserve(n);
    TRawRefs refs(n);
    for (size_t i = 0; i < n; ++i) {
        b.Objects.push_back(ReadObjectV3V4(r, version));
        // Kinds are noted as read, before any merging or conversion, because the reference blocks
        // follow the kinds the file states.
        refs.Note(*b.Objects.back());
    }
    // Version 3 has connection lists for pads only and no route block. Version 4 also has lists
    // for SMD pads and a route block.
    ReadReferenceBlocks(r, version == 4, version == 4, refs);
    // Via pairs are merged only after the blocks are read, since their indexes count objects in
    // file order. ResolveReferences then sends references to a removed partner to its surviving
    // pad.
    const std::vector<int32_t> survivor = MergeViaPairs(b.Objects);
    ResolveReferences(b.Objects, refs, survivor);
    if (version == 3)
        SwapCopperLayers(b.Objects);
    // Marked partners are erased only after references are resolved, because erasing earlier would
    // shift the indexes the blocks refer to.
    b.Objects.erase(std::remove_if(b.Objects.begin(), b.Objects.end(), [](const ObjektPtr& o) { return o->Mark == 1; }),
                    b.Objects.end());
    RebuildDerivedGeometry(b.Objects);
    b.LegacyFontTexts = FinishBoard(b.Objects);
}

} // namespace corvenna::layout_detail
