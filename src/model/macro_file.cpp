#include "model/macro_file.h"

#include "model/bounds.h"
#include "model/bytes.h"
#include "model/input_file.h"
#include "model/layout_file.h"
#include "model/layout_parse.h"
#include "model/project.h"
#include "model/save_file.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>


namespace corvenna {

using namespace layout_detail;

namespace {

void MoveOldInnerLayers(ObjektList& objects)
{
    // Before version 5 these layer numbers meant the bottom copper and the top print.
    auto convert = [](uint8_t& layer) {
        if (layer == LayerI1)
            layer = LayerC2;
        else if (layer == LayerI2)
            layer = LayerS1;
    };
    for (auto& o : objects) {
        convert(o->Layer);
        for (auto& s : o->SubObjects)
            convert(s->Layer);
    }
}

// Every group id becomes its rank among the macro's ids (order and nesting
// kept): dropping adds the board's next free id to each, and small ids keep
// that in range.
void RankGroupIds(ObjektList& objects)
{
    std::vector<int32_t> ids;
    for (const auto& o : objects)
        ids.insert(ids.end(), o->Groups.begin(), o->Groups.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (auto& o : objects)
        for (int32_t& id : o->Groups)
            id = int32_t(std::lower_bound(ids.begin(), ids.end(), id) - ids.begin()) + 1;
}

// Objects are stored relative to a point inside the macro; one spanning more
// than half the coordinate range could not be written back relative to any
// such point (nor laid onto a board) and still be read.
void CheckExtent(const ObjektList& objects)
{
    if (objects.empty())
        return;
    TRect all = ObjectBounds(*objects.front());
    for (const auto& o : objects)
        all = all.United(ObjectBounds(*o));
    if (int64_t(all.Right) - all.Left > MaxMacroExtent || int64_t(all.Bottom) - all.Top > MaxMacroExtent)
        throw FormatError("the macro is larger than any board");
}

TMacroReadResult Failed(const QString& path, const std::string& reason, bool signatureOk)
{
    TMacroReadResult res;
    res.Reason = reason;
    res.Message = signatureOk ? CanNotBeReadMessage(path, reason) : NotALayoutFileMessage(path);
    return res;
}

} // namespace

bool IsMacroPath(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("lmk"), Qt::CaseInsensitive) == 0;
}

namespace {

// Parses the macro behind r, whose first four bytes are head (as many as it has).
TMacroReadResult ReadMacroFrom(ByteReader& r, const uint8_t* head, size_t headSize, const QString& path,
                               TMacro& macro)
{
    const bool signatureOk = IsLayoutSignature(head, headSize);
    TMacro m;
    try {
        if (r.AtEnd())
            throw FormatError("the file is empty");
        if (!signatureOk)
            throw FormatError("the file does not start with a macro file signature");
        m.Version = r.U8("the signature");
        r.Take(3, "the signature");
        TParsedBoard b;
        // Macros carry no routes: version 5 has no route block (version 4 has one).
        ParseObjectList(r, m.Version, false, b);
        m.Objects = std::move(b.Objects);
        if (m.Version >= 4) {
            m.Line1 = r.ShortString(MacroLineBytes, "the first description line");
            m.Line2 = r.ShortString(MacroLineBytes, "the second description line");
        }
        CheckNothingFollows(r, m.Version);
        CheckExtent(m.Objects);
    } catch (const FormatError& e) {
        return Failed(path, e.what(), signatureOk);
    }
    if (m.Version < 5)
        MoveOldInnerLayers(m.Objects);
    NormaliseList(m.Objects);
    RankGroupIds(m.Objects);
    for (const auto& o : m.Objects)
        m.LegacyFontTexts += o->Kind == KindLegacyFontText ? 1 : 0;
    macro = std::move(m);
    TMacroReadResult res;
    res.Ok = true;
    return res;
}

} // namespace

TMacroReadResult ReadMacroData(const uint8_t* data, size_t size, const QString& path, TMacro& macro)
{
    ByteReader r(data, size);
    return ReadMacroFrom(r, data, size, path, macro);
}

TMacroReadResult ReadMacro(const QString& path, TMacro& macro)
{
    // Only a regular file (a pipe or a device named like a macro would block,
    // or never end), its signature and size checked before the rest is read.
    TInputFile file;
    std::string why;
    if (!file.Open(path, why))
        return Failed(path, why, true);
    uint8_t head[4] = {};
    const size_t headSize = file.Size() < 4 ? size_t(file.Size()) : 4;
    if (file.Read(head, headSize) != headSize || !file.Rewind())
        return Failed(path, "the file cannot be read", true);
    if (IsLayoutSignature(head, headSize) && file.Size() > MaxMacroFileBytes)
        return Failed(path, "the file is too large for a macro", true);
    ByteReader r([&file](uint8_t* into, size_t n) { return file.Read(into, n); }, file.Size());
    return ReadMacroFrom(r, head, headSize, path, macro);
}

// ------------------------------------------------------------------ writing

namespace {

bool Written(const TObjekt& o, const TMacroWriteOptions& options) { return !options.SelectedOnly || o.Selected; }

TPunkt ReferencePointOf(const ObjektList& objects, const TMacroWriteOptions& options)
{
    bool any = false;
    TRect bounds;
    for (const auto& o : objects) {
        if (!Written(*o, options))
            continue;
        if (o->IsPadLike())
            return PadCentre(*o);
        const TRect r = ObjectBounds(*o);
        bounds = any ? bounds.United(r) : r;
        any = true;
    }
    if (!any)
        return TPunkt{};
    // Top left on the screen: the smallest x and the largest y.
    const TPunkt corner{float(bounds.Left), float(bounds.Bottom)};
    return options.Snap ? options.Snap(corner) : corner;
}

} // namespace

TPunkt MacroReferencePoint(const ObjektList& list, const TMacroWriteOptions& options)
{
    return ReferencePointOf(list, options);
}

namespace {

// The objects as the macro holds them: copies of the (selected) objects,
// normalised on their own, moved so that the reference point lies at (0, 0),
// without selection, autorouting or connections. Saving a macro is no edit
// of the board it comes from.
ObjektList MacroObjects(const ObjektList& list, const TMacroWriteOptions& options)
{
    ObjektList copies;
    for (const auto& o : list) {
        if (!Written(*o, options))
            continue;
        auto c = std::make_unique<TObjekt>();
        const uint8_t copied = o->Copied;
        CopyObjekt(*o, *c);
        o->Copied = copied;
        c->Selected = 1;
        c->Connections.clear();
        c->RouteStart = nullptr;
        c->RouteEnd = nullptr;
        copies.push_back(std::move(c));
    }
    NormaliseList(copies);
    TMacroWriteOptions all = options;
    all.SelectedOnly = false;
    const TPunkt ref = options.KeepPosition ? TPunkt{} : ReferencePointOf(copies, all);
    for (auto& c : copies) {
        MoveObjekt(*c, -ref.X, -ref.Y);
        c->Selected = 0;
        c->Autorouted = 0;
        for (auto& s : c->SubObjects) {
            s->Selected = 0;
            s->Autorouted = 0;
        }
    }
    return copies;
}

std::vector<uint8_t> EncodeMacroObjects(const std::string& line1, const ObjektList& copies, const std::string& line2)
{
    ByteWriter w;
    w.Reserve(64 + copies.size() * 160);
    w.U32(LayoutSignatureBase + uint32_t(MacroFileVersion));
    w.I32(int32_t(copies.size()));
    for (const auto& c : copies)
        WriteObjectEntry(w, *c);
    for (const auto& c : copies)
        if (c->IsPadLike())
            w.I32(0);
    w.ShortString(line1, MacroLineBytes);
    w.ShortString(line2, MacroLineBytes);
    return std::move(w.Data());
}

} // namespace

std::vector<uint8_t> EncodeMacro(const std::string& line1, const ObjektList& list, const std::string& line2,
                                 const TMacroWriteOptions& options)
{
    return EncodeMacroObjects(line1, MacroObjects(list, options), line2);
}

bool EncodeMacroChecked(const std::string& line1, const ObjektList& list, const std::string& line2,
                        const TMacroWriteOptions& options, std::vector<uint8_t>& bytes, std::string& reason)
{
    const ObjektList copies = MacroObjects(list, options);
    // The reader's own checks, on the objects exactly as they are written.
    try {
        for (const auto& c : copies)
            CheckObjectForWriting(*c);
        CheckExtent(copies);
    } catch (const FormatError& e) {
        reason = e.what();
        return false;
    }
    bytes = EncodeMacroObjects(line1, copies, line2);
    if (bytes.size() > MaxMacroFileBytes) {
        reason = "the macro is larger than a macro file may be";
        return false;
    }
    return true;
}

bool WriteMacro(const QString& path, const std::string& line1, const ObjektList& list, const std::string& line2,
                const TMacroWriteOptions& options, QString* message)
{
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!EncodeMacroChecked(line1, list, line2, options, bytes, reason)) {
        if (message)
            *message = CanNotBeWrittenMessage(path, reason);
        return false;
    }
    if (SaveBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return true;
    if (message)
        *message = CanNotBeWrittenMessage(path);
    return false;
}

// ------------------------------------------------------------------ as a project

void MacroToProject(TMacro& macro, TProject& p, const std::string& boardName)
{
    TRect bounds{0, 0, 1, 1};
    bool first = true;
    bool inner = false;
    for (const auto& o : macro.Objects) {
        const TRect r = ObjectBounds(*o);
        bounds = first ? r : bounds.United(r);
        first = false;
        inner = inner || o->Layer == LayerI1 || o->Layer == LayerI2;
    }
    const float dx = float(-double(bounds.Left));
    const float dy = float(-double(bounds.Bottom));
    for (auto& o : macro.Objects)
        MoveObjekt(*o, dx, dy);

    p.ClearProject();
    auto b = std::make_unique<TBoard>();
    b->Name = boardName;
    b->Record.BoardWidth = std::max(1, bounds.Right - bounds.Left);
    b->Record.BoardHeight = std::max(1, bounds.Bottom - bounds.Top);
    b->Record.Multilayer = inner ? 1 : 0;
    b->Record.Objects = std::move(macro.Objects);
    macro.Objects.clear();
    p.Boards.push_back(std::move(b));
    p.CurrentBoard = -1;
    p.SwitchBoard(0);
    p.Modified = false;
}

} // namespace corvenna
