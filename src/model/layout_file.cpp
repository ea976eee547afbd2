/*
 * Reads and writes the layout file and builds the texts the window shows about it. A read checks
 * the signature and size, parses the whole file into a TParsedLayout, and only then moves boards
 * into the project, so a parse error leaves the project untouched. A write stores the view state,
 * takes dropped objects out of the current board while keeping them in a TSaveRemoval, checks and
 * encodes the project, and restores the removal on any failure. TCursor encodes each object into
 * space sized beforehand by EncodedSize. The history and autosave helpers work on paths alone.
 */
#include "model/layout_file.h"

#include "model/bounds.h"
#include "model/bytes.h"
#include "model/groups.h"
#include "model/input_file.h"
#include "model/layout_parse.h"
#include "model/pointer_index.h"
#include "model/save_file.h"
#include "model/text_codec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace corvenna {

using namespace layout_detail;

// ------------------------------------------------------------------ texts

static QString Quoted(const QString& s) { return QStringLiteral("\"") + s + QStringLiteral("\""); }

// For "dir/board.lay" this gives "\"board.lay\" is not a Corvenna file.".
QString NotALayoutFileMessage(const QString& path)
{
    return Quoted(QFileInfo(path).fileName()) + QString::fromLatin1(kNotALayoutFileSuffix);
}

QString CanNotBeWrittenMessage(const QString& path)
{
    return QStringLiteral("The file ") + Quoted(path) + QStringLiteral(" can not be written.");
}

QString CanNotBeWrittenMessage(const QString& path, const std::string& reason)
{
    return QStringLiteral("The file ") + Quoted(path) + QStringLiteral(" can not be written: ") +
           QString::fromStdString(reason) + QStringLiteral(".");
}

// Unlike the write messages, this one shows only the file name without its folder.
QString CanNotBeReadMessage(const QString& path, const std::string& reason)
{
    return QStringLiteral("The file ") + Quoted(QFileInfo(path).fileName()) + QStringLiteral(" can not be read: ") +
           QString::fromStdString(reason) + QStringLiteral(".");
}

QString LegacyFontTextQuestion(int count)
{
    // A bare "\r" separates the lines; for 3 the text starts "There are 3 Font-Text elements on
    // the layout.".
    return QStringLiteral("There are ") + QString::number(count) + QStringLiteral(" Font-Text elements on the layout.") +
           QStringLiteral("\r") + QStringLiteral("These elements will not be supported anymore.") +
           QStringLiteral("\r\r") + QStringLiteral("Replace these elements with Layout-Text elements?");
}

QString WindowCaption(const QString& fileName)
{
    QString c = QStringLiteral("Corvenna 5.0");
    if (!fileName.isEmpty())
        c += QStringLiteral(" - [") + fileName + QStringLiteral("]");
    return c;
}

// ------------------------------------------------------------------ history

static bool IsBakFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("bak"), Qt::CaseInsensitive) == 0;
}

// Empty paths and ".bak" files are never listed, and duplicates are detected case-insensitively.
bool AddToHistory(TRecentFiles& history, const QString& path)
{
    if (path.isEmpty() || IsBakFile(path))
        return false;
    for (const QString& entry : history)
        if (entry.compare(path, Qt::CaseInsensitive) == 0)
            return false;
    // Each entry moves one place down and the last falls off: adding e to [a, b, c, d] gives [e,
    // a, b, c].
    for (size_t i = history.size() - 1; i > 0; --i)
        history[i] = history[i - 1];
    history[0] = path;
    return true;
}

// The "&" marks the digit as the menu mnemonic; index 0 with "dir/board.lay" gives "&1 board.lay".
QString HistoryCaption(int index, const QString& path)
{
    return QStringLiteral("&") + QString::number(index + 1) + QStringLiteral(" ") + QFileInfo(path).fileName();
}

QString AutosavePath(const QString& fileName)
{
    if (fileName.isEmpty() || IsBakFile(fileName))
        return {};
    const QFileInfo fi(fileName);
    const QString suffix = fi.suffix();
    // A name with no extension, or one such as ".lay" that is only an extension, gets ".bak"
    // appended: "notes" becomes "notes.bak".
    if (suffix.isEmpty() || fi.fileName() == QStringLiteral(".") + suffix)
        return fileName + QStringLiteral(".bak");
    // Only the extension is replaced, keeping its dot: "board.lay" becomes "board.bak".
    return fileName.left(fileName.size() - suffix.size()) + QStringLiteral("bak");
}

// ------------------------------------------------------------------ signature

bool IsLayoutSignature(const uint8_t* data, size_t size)
{
    if (size < 4)
        return false;
    // The subtraction is unsigned, so any value below the base wraps to a huge number and fails
    // the comparison; only the base plus 0 to 5 passes.
    const uint32_t v = GetU32(data) - LayoutSignatureBase;
    return v <= uint32_t(LayoutFileVersion);
}

bool IsLayoutFile(const QString& path, QString* message)
{
    TInputFile f;
    std::string why;
    uint8_t head[4] = {};
    // Only the first four bytes are examined; a file with a valid signature and a damaged body
    // still counts as a layout file here.
    const bool ok = f.Open(path, why) && f.Size() >= 4 && f.Read(head, 4) == 4 && IsLayoutSignature(head, 4);
    if (!ok && message)
        *message = NotALayoutFileMessage(path);
    return ok;
}

// ------------------------------------------------------------------ reading

static int CountLegacyTexts(const TProject& p)
{
    int n = 0;
    for (const auto& b : p.Boards)
        for (const auto& o : b->Record.Objects)
            if (o->Kind == KindLegacyFontText)
                ++n;
    return n;
}

// The parser has already counted legacy font texts per board, so no object list is walked here.
static int CountLegacyTexts(const TParsedLayout& f)
{
    int n = 0;
    for (const auto& b : f.Boards)
        n += b.LegacyFontTexts;
    return n;
}

// Parses the file behind r, whose first four bytes are head (as many as it
// has), into the project.
static TLayoutReadResult ReadLayoutFrom(TProject& p, ByteReader& r, const uint8_t* head, size_t headSize,
                                        const QString& path, const TLayoutReadOptions& options)
{
    TLayoutReadResult res;
    const bool signatureOk = IsLayoutSignature(head, headSize);
    // The version is taken from the head before parsing, so a parse failure still reports it.
    if (signatureOk)
        res.Version = head[0];
    TParsedLayout f;
    try {
        f = ParseLayout(r);
    } catch (const FormatError& e) {
        res.Reason = e.what();
        // A parse error on a file without the signature is reported as a foreign file; with the
        // signature it is a damaged layout file and the reason is shown.
        res.Message = signatureOk ? CanNotBeReadMessage(path, res.Reason) : NotALayoutFileMessage(path);
        return res;
    }

    // Nothing below can fail: the project changes only now.
    const size_t firstNew = options.Append ? p.Boards.size() : 0;
    // When appending, legacy texts already in the project are counted too, since the question
    // covers all boards.
    res.LegacyFontTexts = CountLegacyTexts(f) + (options.Append ? CountLegacyTexts(p) : 0);
    if (options.Append) {
        // The board that was current keeps the view it had.
        p.SaveBoardState();
    } else {
        p.ClearProject();
        if (f.HasInfo) {
            p.ProjectTitle = std::move(f.Title);
            p.ProjectAuthor = std::move(f.Author);
            p.ProjectCompany = std::move(f.Company);
            p.ProjectComment = std::move(f.Comment);
        }
    }
    for (auto& pb : f.Boards) {
        auto b = std::make_unique<TBoard>();
        b->Name = std::move(pb.Name);
        // Only the TBoardSettings part of the record is copied over; its object list is moved in
        // separately.
        static_cast<TBoardSettings&>(b->Record) = pb.Settings;
        b->Record.Objects = std::move(pb.Objects);
        p.Boards.push_back(std::move(b));
    }
    // Appending makes the last board current; replacing makes the file's own current board
    // current. With three existing boards and f.Current 1, a replace gives index 0 + 1 = 1.
    const size_t current = options.Append ? p.Boards.size() - 1 : firstNew + size_t(f.Current);
    // Group ids are compacted only on the board about to become current.
    CompactGroupIds(p.Boards[current]->Record.Objects);
    // CurrentBoard is reset before the switch so that the switch starts from no current board.
    p.CurrentBoard = -1;
    p.SwitchBoard(int(current));
    if (!options.Append)
        p.FileName = path;
    // An append leaves the project differing from its file, so it is marked modified; a replace
    // matches the file just read.
    p.Modified = options.Append;
    if (options.History)
        AddToHistory(*options.History, path);

    res.Ok = true;
    res.Version = f.Version;
    res.BoardsRead = int(f.Boards.size());
    // Versions 0 to 3 ask for kOldVersionWarning.
    res.OldVersionWarning = f.Version < 4;
    return res;
}

TLayoutReadResult ReadLayoutData(TProject& p, const uint8_t* data, size_t size, const QString& path,
                                 const TLayoutReadOptions& options)
{
    ByteReader r(data, size);
    return ReadLayoutFrom(p, r, data, size, path, options);
}

TLayoutReadResult ReadLayout(TProject& p, const QString& path, const TLayoutReadOptions& options)
{
    TLayoutReadResult res;
    auto fail = [&](const std::string& reason, bool foreign) {
        res.Reason = reason;
        res.Message = foreign ? NotALayoutFileMessage(path) : CanNotBeReadMessage(path, reason);
        return res;
    };
    TInputFile file;
    std::string why;
    if (!file.Open(path, why))
        return fail(why, false);
    // The signature first, then the size, then the file piece by piece: a
    // file that is none, or far too large to be one, is refused before any
    // of it is held, and every count is checked against the size before
    // anything is allocated for it.
    uint8_t head[4] = {};
    // A file shorter than four bytes reads only what it has; the signature check then refuses it
    // because its size is below 4.
    const size_t headSize = file.Size() < 4 ? size_t(file.Size()) : 4;
    if (file.Read(head, headSize) != headSize)
        return fail("the file cannot be read", false);
    if (!IsLayoutSignature(head, headSize))
        return fail(file.Size() == 0 ? "the file is empty" : "the file does not start with a layout file signature",
                    true);
    res.Version = head[0];
    // The size limit is checked only after the signature, so a large foreign file is still
    // reported as not a layout file.
    if (file.Size() > MaxLayoutFileBytes)
        return fail("the file is too large for a layout file", false);
    // The parser reads from the first byte, signature included, so the four bytes already consumed
    // must be read again.
    if (!file.Rewind())
        return fail("the file cannot be read", false);
    // The reader pulls bytes on demand through file.Read and knows the total size, so counts can
    // be checked against it before allocating.
    ByteReader r([&file](uint8_t* into, size_t n) { return file.Read(into, n); }, file.Size());
    return ReadLayoutFrom(p, r, head, headSize, path, options);
}

// ------------------------------------------------------------------ writing

// Objects are encoded straight into space made for each of them at once:
// appending field by field costs more than the encoding itself.
class TCursor {
public:
    // No bounds are checked: the caller must provide exactly the space EncodedSize computes.
    explicit TCursor(uint8_t* p) : p_(p) {}
    void I32(int32_t v) { PutI32(p_, v), p_ += 4; }
    void F32(float v) { PutF32(p_, v), p_ += 4; }
    void Bytes(const void* b, size_t n)
    {
        if (n)
            std::memcpy(p_, b, n);
        p_ += n;
    }
    void Stored(const TObjekt& o) { WriteStoredForm(o, p_), p_ += StoredObjektSize; }
    void String(const std::string& s)
    {
        // Strings longer than MaxObjectStringBytes are cut, and the length prefix states the cut
        // length.
        const size_t n = std::min(s.size(), MaxObjectStringBytes);
        I32(int32_t(n));
        Bytes(s.data(), n);
    }
    void Points(const std::vector<TPunkt>& points)
    {
        I32(int32_t(points.size()));
        for (const TPunkt& pt : points) {
            F32(pt.X);
            F32(pt.Y);
        }
    }

private:
    uint8_t* p_;
};

// This must count exactly the bytes WriteObjectEntry writes, field for field; a plain object with
// empty text and name, no groups and no point list takes StoredObjektSize + 12.
static size_t EncodedSize(const TObjekt& o)
{
    size_t n = StoredObjektSize + 4 + std::min(o.Text.size(), MaxObjectStringBytes) + 4 +
               std::min(o.Name.size(), MaxObjectStringBytes) + 4 + 4 * o.Groups.size();
    if (o.HasPointList())
        n += 4 + 8 * o.Points.size();
    if (o.Kind == KindText) {
        n += 4;
        for (const auto& s : o.SubObjects)
            n += StoredObjektSize + 4 + 8 * s->Points.size();
    }
    return n;
}

void layout_detail::WriteObjectEntry(ByteWriter& w, const TObjekt& o)
{
    std::vector<uint8_t>& buf = w.Data();
    const size_t at = buf.size();
    // The buffer grows once per object, and the cursor then fills that space in place.
    buf.resize(at + EncodedSize(o));
    TCursor c(buf.data() + at);
    c.Stored(o);
    c.String(o.Text);
    c.String(o.Name);
    c.I32(int32_t(o.Groups.size()));
    for (int32_t id : o.Groups)
        c.I32(id);
    if (o.HasPointList())
        c.Points(o.Points);
    if (o.Kind == KindText) {
        c.I32(int32_t(o.SubObjects.size()));
        for (const auto& s : o.SubObjects) {
            c.Stored(*s);
            c.Points(s->Points);
        }
    }
}

static void WriteBoard(ByteWriter& w, const TBoard& b)
{
    // The order here is the file order: name, record, object count, objects, pad connections, then
    // autorouted track ends.
    w.ShortString(b.Name, MaxBoardNameBytes);
    uint8_t record[PlatineRecordSize];
    WritePlatineRecord(b.Record, record);
    w.Raw(record, PlatineRecordSize);
    const ObjektList& objects = b.Record.Objects;
    w.I32(int32_t(objects.size()));
    for (const auto& o : objects)
        WriteObjectEntry(w, *o);
    // Objects are written by position, so references are stored as indices into this list.
    TPointerIndex positions(objects.size());
    for (size_t i = 0; i < objects.size(); ++i)
        positions.Insert(objects[i].get(), int32_t(i));
    // -1 for none, and for an object outside the list: it cannot be written as an index.
    auto index = [&](const TObjekt* t) { return positions.Find(t); };
    std::vector<int32_t> conn;
    for (const auto& o : objects) {
        // Only pad-like objects carry a connection list; connections to objects outside the list
        // are skipped, and the count written is that of the kept ones.
        if (!o->IsPadLike())
            continue;
        conn.clear();
        for (const TObjekt* t : o->Connections)
            if (const int32_t i = index(t); i >= 0)
                conn.push_back(i);
        w.I32(int32_t(conn.size()));
        for (int32_t i : conn)
            w.I32(i);
    }
    for (const auto& o : objects) {
        if (o->Kind != KindTrack || !o->Autorouted)
            continue;
        // A missing start or end is written as -1.
        w.I32(index(o->RouteStart));
        w.I32(index(o->RouteEnd));
    }
}

static size_t EstimateSize(const TProject& p)
{
    // A reservation only: one board with 100 objects reserves 1024 + 600 + 16000 = 17624 bytes.
    size_t n = 1024;
    for (const auto& b : p.Boards)
        n += 600 + b->Record.Objects.size() * 160;
    return n;
}

std::vector<uint8_t> EncodeLayout(const TProject& p)
{
    ByteWriter w;
    w.Reserve(EstimateSize(p));
    // The signature is the base plus the version written, as IsLayoutSignature expects.
    w.U32(LayoutSignatureBase + uint32_t(LayoutFileVersion));
    w.I32(int32_t(p.Boards.size()));
    for (const auto& b : p.Boards)
        WriteBoard(w, *b);
    w.I32(p.CurrentBoard);
    w.ShortString(p.ProjectTitle, MaxProjectInfoBytes);
    w.ShortString(p.ProjectAuthor, MaxProjectInfoBytes);
    w.ShortString(p.ProjectCompany, MaxProjectInfoBytes);
    w.LongString(p.ProjectComment, MaxCommentBytes);
    return std::move(w.Data());
}

// Objects a normal save drops: those lying completely outside the board and
// those NormaliseList would remove.
static bool DroppedOnSave(const TObjekt& o, const TRect& board)
{
    if ((o.Kind == KindTrack || o.Kind == KindZone) && o.Points.size() < 2)
        return true;
    if (o.Layer == 0 || o.Kind == 0 || (o.Kind == KindText && o.SubObjects.empty()))
        return true;
    // The board rectangle is passed in; an object that touches it even partly is kept.
    return !ObjectBounds(o).Intersects(board);
}

// What a normal save took out of the current board, kept until the file is
// written so that a failed save can put everything back.
struct TSaveRemoval {
    // The entries are in ascending index order, which Restore relies on.
    std::vector<std::pair<size_t, ObjektPtr>> Removed; // original index, object
    struct TRefs {
        TObjekt* Owner;
        std::vector<TObjekt*> Connections;
        TObjekt* RouteStart;
        TObjekt* RouteEnd;
    };
    std::vector<TRefs> ChangedRefs;

    // Inserting in ascending order puts each object back at its old index: removing 1 and 3 from
    // [a,b,c,d,e] leaves [a,c,e]; b at 1 gives [a,b,c,e], and d at 3 gives [a,b,c,d,e].
    void Restore(ObjektList& objects)
    {
        for (auto& [index, obj] : Removed)
            objects.insert(objects.begin() + std::ptrdiff_t(index), std::move(obj));
        // The references are restored after the objects are back, and point to the same objects,
        // which were moved and not destroyed.
        for (auto& r : ChangedRefs) {
            r.Owner->Connections = std::move(r.Connections);
            r.Owner->RouteStart = r.RouteStart;
            r.Owner->RouteEnd = r.RouteEnd;
        }
    }
};

static TSaveRemoval RemoveForSave(ObjektList& objects, const TRect& board)
{
    TSaveRemoval removal;
    std::vector<TObjekt*> drop;
    for (auto& o : objects)
        if (DroppedOnSave(*o, board))
            drop.push_back(o.get());
    if (drop.empty())
        return removal;
    // Sorted pointers allow the binary search in gone; gone treats null as not dropped.
    std::sort(drop.begin(), drop.end());
    auto gone = [&](const TObjekt* t) { return t && std::binary_search(drop.begin(), drop.end(), t); };
    for (auto& o : objects) {
        if (gone(o.get()))
            continue;
        const bool touches = gone(o->RouteStart) || gone(o->RouteEnd) ||
                             std::any_of(o->Connections.begin(), o->Connections.end(), gone);
        if (!touches)
            continue;
        // The old references are saved before any of them is cleared.
        removal.ChangedRefs.push_back({o.get(), o->Connections, o->RouteStart, o->RouteEnd});
        std::erase_if(o->Connections, gone);
        if (gone(o->RouteStart))
            o->RouteStart = nullptr;
        if (gone(o->RouteEnd))
            o->RouteEnd = nullptr;
    }
    ObjektList kept;
    kept.reserve(objects.size() - drop.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        if (gone(objects[i].get()))
            removal.Removed.emplace_back(i, std::move(objects[i]));
        else
            kept.push_back(std::move(objects[i]));
    }
    objects = std::move(kept);
    return removal;
}

TLayoutWriteResult WriteLayout(TProject& p, const QString& path, const TLayoutWriteOptions& options)
{
    TLayoutWriteResult res;
    // The working view values decide the board size, so they go into the record first.
    p.SaveBoardState();
    TSaveRemoval removal;
    if (!options.Autosave && p.HasBoard()) {
        const TPlatine& r = p.Current().Record;
        // The board spans x from 0 to its width and y from minus its height up to 0.
        removal = RemoveForSave(p.Objects(), TRect{0, -r.BoardHeight, r.BoardWidth, 0});
        NormaliseList(p.Objects());
        res.ObjectsRemoved = int(removal.Removed.size());
    }
    if (p.HasBoard())
        CompactGroupIds(p.Objects());
    // Nothing is written that the reader would refuse: the old file stays.
    try {
        // A failed check restores the removed objects before returning, as do the two failures
        // below.
        CheckProjectForWriting(p);
    } catch (const FormatError& e) {
        if (p.HasBoard())
            removal.Restore(p.Objects());
        res.Reason = e.what();
        res.Message = CanNotBeWrittenMessage(path, res.Reason);
        return res;
    }

    const std::vector<uint8_t> bytes = EncodeLayout(p);
    if (bytes.size() > MaxLayoutFileBytes) {
        if (p.HasBoard())
            removal.Restore(p.Objects());
        res.Reason = "the layout is larger than a layout file may be";
        res.Message = CanNotBeWrittenMessage(path, res.Reason);
        return res;
    }
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A Sink, when given, replaces SaveBytes, and its false result is treated as a failed write.
    if (!(options.Sink ? options.Sink(view) : SaveBytes(path, view))) {
        if (p.HasBoard())
            removal.Restore(p.Objects());
        res.ObjectsRemoved = 0;
        res.Message = CanNotBeWrittenMessage(path);
        return res;
    }
    // An autosave leaves Modified as it was, since the project file itself was not written.
    if (!options.Autosave)
        p.Modified = false;
    if (options.History)
        AddToHistory(*options.History, path);
    res.Ok = true;
    return res;
}

} // namespace corvenna
