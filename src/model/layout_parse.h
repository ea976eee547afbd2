#pragma once
// Parsing of layout files into temporary boards, before anything of the
// project is touched. Used by ReadLayout; not meant for other callers.

#include "model/bytes.h"
#include "model/platine.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvenna::layout_detail {

struct TParsedBoard {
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
// one-line reason when the file is damaged.
TParsedLayout ParseLayout(const uint8_t* data, size_t size);

// ---- shared between the readers of the different versions ----

// Connection and route indexes of one board as found in the file.
struct TRawRefs {
    std::vector<std::vector<int32_t>> Connections; // per object index
    std::vector<std::pair<int32_t, int32_t>> Routes; // per object index; -1 = none
    explicit TRawRefs(size_t n) : Connections(n), Routes(n, {-1, -1}) {}
};

void CheckObjectValues(const TObjekt& o);
void CheckGroupId(int64_t id);
void SanitiseSettings(TBoardSettings& s);
// Reads the connection block (for the kinds given) and, when withRoutes, the
// route block of a board whose objects are read.
void ReadReferenceBlocks(ByteReader& r, const ObjektList& objects, bool smdPadsToo, bool withRoutes,
                         TRawRefs& refs);
// Turns indexes into pointers. survivor[i] names the object that stands in
// for object i (itself unless i was merged into a via), so references to a
// removed via partner go to the pad that remains.
void ResolveReferences(ObjektList& objects, const TRawRefs& refs, const std::vector<int32_t>& survivor);
// What every board goes through after its objects are read, whatever the version.
void FinishBoard(ObjektList& objects);
// Replaces a legacy segment by a track in place (the record keeps its address).
void ConvertLegacySegment(TObjekt& o);

// Old versions.
TParsedLayout ParseOldSingleBoard(ByteReader& r, int version);       // versions 0 to 2
TParsedBoard ParseBoardV3V4(ByteReader& r, int version);             // versions 3 and 4

} // namespace corvenna::layout_detail
