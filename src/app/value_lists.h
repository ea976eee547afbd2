#pragma once
// The four lists of preferred values behind the tool panel's drop-down
// buttons (track widths, user grids, pad sizes, SMD sizes): how they are kept
// in the settings file, how entries are ordered and how they are captioned.

#include <QString>

#include <array>
#include <vector>

namespace corvenna {

class TIniFile;

enum class TValueList { Widths = 0, Grids = 1, Pads = 2, Smds = 3 };

// Pad and SMD entries pack two lengths into one number: first x 10000 + second.
constexpr int PackPair(int first, int second) { return first * 10000 + second; }
constexpr int PairFirst(int v) { return v / 10000; }
constexpr int PairSecond(int v) { return v % 10000; }

struct TValueLists {
    std::array<std::vector<int>, 4> Lists;

    std::vector<int>& operator[](TValueList k) { return Lists[size_t(k)]; }
    const std::vector<int>& operator[](TValueList k) const { return Lists[size_t(k)]; }
};

// A list holds no more entries than this; a longer list in the file is cut.
constexpr size_t MaxValueListEntries = 200;

// Whether a stored value is one the program could have made (lengths in range,
// a drill no larger than its pad).
bool ValidListValue(TValueList k, int value);

// Reads a list from its section; entries the program cannot have written
// (out of range, not a number, repeated) are left out, the rest kept.
std::vector<int> ReadValueList(TIniFile& ini, TValueList k);
// Replaces the list's section by the entries.
void WriteValueList(TIniFile& ini, TValueList k, const std::vector<int>& entries);

// Inserts before the first greater entry; returns its position. A value that
// is already there is not inserted again (its position is returned).
size_t InsertListValue(std::vector<int>& entries, int value);

// Captions of the entries, in mm or in mil, aligned with leading blanks.
QString LinienPopupGetString(int width, bool mil);
QString RasterPopupGetString(int pitch, bool mil);
QString SizePopupGetString(int value, bool mil);
QString ValueListCaption(TValueList k, int value, bool mil);

// A length in internal units as whole mil (the value lists' rounding).
int ListMil(int units);

} // namespace corvenna
