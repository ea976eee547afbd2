#pragma once
// What the layout and macro files may hold. The readers refuse anything
// beyond these limits and the writers refuse to write it, so a file we write
// is always a file we read: both take the limits from here.

#include <cstddef>
#include <cstdint>

namespace corvenna {

// Object strings are cut to 255 bytes on writing, so a longer one in a file
// means the file is damaged.
constexpr size_t MaxObjectStringBytes = 255;
constexpr size_t MaxBoardNameBytes = 30;
constexpr size_t MaxProjectInfoBytes = 100; // title, author, company
constexpr size_t MaxCommentBytes = 1900;
// Coordinates, radii, widths and clearances beyond a kilometre only occur in
// damaged files; refusing them keeps every later integer conversion defined.
constexpr float MaxCoordinate = 1.0e8f;
constexpr int32_t MaxGroupId = 100000000;
// A macro is stored relative to a point inside it, and must still fit on a
// board wherever that point is dropped: it spans at most half the range.
constexpr int64_t MaxMacroExtent = int64_t(MaxCoordinate / 2);
// Whole files. A layout of this size holds millions of objects, a macro is
// a footprint or a piece of a board: anything larger is no such file, and
// holding its objects would only exhaust memory.
constexpr uint64_t MaxLayoutFileBytes = uint64_t(1) << 30;
constexpr uint64_t MaxMacroFileBytes = uint64_t(256) << 20;

} // namespace corvenna
