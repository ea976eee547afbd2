#pragma once
// Parsing of layout files into temporary boards, before anything of the
// project is touched. Used by the layout and macro file readers; not meant
// for other callers.

#include "model/bytes.h"
#include "model/platine.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvenna {
class TProject;
}

namespace corvenna::layout_detail {

struct TParsedBoard {
    int LegacyFontTexts = 0;
    std::string Name;
    TBoardSettings Settings;
    ObjektList Objects;
};

struct TParsedLayout {
    int Version = -1;
    std::vector<TParsedBoard> Boards;
    int32_t Current = 0;
    bool HasInfo = false; // versions 4 and 5 carry the project information
    std::string Title, Author, Company, Comment;
};

// Parses and converts a whole file of any version. Throws FormatError with a
// one-line reason when the file is damaged. Versions 4 and 5 end with the
// project comment, whose length they state: bytes after it mean the file is
// damaged. The older versions end with their last board, and nothing after
// it is read.
TParsedLayout ParseLayout(ByteReader& r);
TParsedLayout ParseLayout(const uint8_t* data, size_t size);
// Refuses data after the end of what a version 4 or 5 file holds.
void CheckNothingFollows(const ByteReader& r, int version);

// ---- shared between the readers of the different versions ----

// Connection and route indexes of one board as found in the file. The kinds
// and route flags are noted as each object is read (the blocks follow the
// file's kinds, whatever the conversions make of them), so that reading the
// blocks does not walk the objects again.
struct TRawRefs {
    std::vector<uint8_t> Kinds;
    std::vector<uint8_t> Routed;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> Connections; // object, indexes; non-empty lists only
    struct TRoute {
        int32_t Object, Start, End; // -1 = none
    };
    std::vector<TRoute> Routes;

    explicit TRawRefs(size_t n)
    {
        Kinds.reserve(n);
        Routed.reserve(n);
    }
    void Note(const TObjekt& o)
    {
        Kinds.push_back(o.Kind);
        Routed.push_back(o.Autorouted);
    }
};

// Refuses an object holding a value or point beyond what a file may hold.
// Applied to what an object holds once read and converted, points rebuilt
// from its reference point included, so that whatever is accepted can be
// written and read again.
void CheckObjectValues(const TObjekt& o);
// A board larger than a file may hold ("a board has an impossible size").
void CheckBoardSize(const TBoardSettings& s);
// What a writer checks of an object before it writes it, so that it never
// writes what the reader refuses: CheckObjectValues on the object and its
// strokes, and on the corners the reader rebuilds for an SMD pad that does
// not carry four. Throws FormatError with the reader's reason.
void CheckObjectForWriting(const TObjekt& o);
// Everything the layout reader checks of a whole project, for its writer.
void CheckProjectForWriting(const TProject& p);
// Ids outside 1..MaxGroupId (old files stored sign-extended 16-bit ids, and
// any file may hold larger ones) get free ids of the board: the same old id
// the same new id, in the order they first appear, innermost first.
void MapGroupIdsIntoRange(ObjektList& objects);
void SanitiseSettings(TBoardSettings& s);
// Reads the connection block (pads, and SMD pads when smdPadsToo) and, when
// withRoutes, the route block of a board whose objects were noted in refs.
void ReadReferenceBlocks(ByteReader& r, bool smdPadsToo, bool withRoutes, TRawRefs& refs);
// Turns indexes into pointers. survivor[i] names the object that stands in
// for object i (itself unless i was merged into a via), so references to a
// removed via partner go to the pad that remains; empty: every object stands
// for itself.
void ResolveReferences(ObjektList& objects, const TRawRefs& refs, const std::vector<int32_t>& survivor);
// What every object goes through once its version's conversions are done,
// ending with CheckObjectValues. Returns true for a legacy font text that
// stays in the list.
bool FinishObject(TObjekt& o);
// FinishObject on every object, MapGroupIdsIntoRange, then NormaliseList;
// returns the legacy font texts.
int FinishBoard(ObjektList& objects);
// Replaces a legacy segment by a track in place (the record keeps its address).
void ConvertLegacySegment(TObjekt& o);

// Old versions.
TParsedLayout ParseOldSingleBoard(ByteReader& r, int version);       // versions 0 to 2
TParsedBoard ParseBoardV3V4(ByteReader& r, int version);             // versions 3 and 4

// The object list of one board as a file of the given version stores it
// (object count, objects, and the reference blocks of that version), read
// into b.Objects with every conversion of that version. The route block of
// version 5 is read only when routeBlockV5 is set. The macro file stores
// exactly these lists.
void ParseObjectList(ByteReader& r, int version, bool routeBlockV5, TParsedBoard& b);
void ParseOldObjects(ByteReader& r, int version, TParsedBoard& b);  // versions 0 to 2
void ParseObjectsV3V4(ByteReader& r, int version, TParsedBoard& b); // versions 3 and 4

// One version 5 object entry.
void WriteObjectEntry(ByteWriter& w, const TObjekt& o);

} // namespace corvenna::layout_detail
