/*
 * Reads, writes, validates, inserts into and formats the user value lists (track widths, grids,
 * pad sizes and SMD sizes) kept in INI sections. Values are integers in hundredths of a
 * millimetre; pad and SMD entries pack two sizes that PairFirst and PairSecond unpack. Defs is
 * indexed by size_t(k), so its order must follow TValueList's values. The caption functions turn
 * an entry into a menu text in mm or mil, padded with blanks.
 */
#include "app/value_lists.h"

#include "model/ini_file.h"
#include "model/numbers.h"
#include "model/types.h"

#include <algorithm>
#include <cmath>

namespace corvenna {

namespace {

// Section is the INI group, Prefix plus a running number forms each key, and FirstKey is the
// number of the first key.
struct TListDef {
    const char* Section;
    const char* Prefix;
    int FirstKey;
};

// Grid keys count menu positions, and the user grids start at position 8.
constexpr TListDef Defs[4] = {
    {"L_POPUP", "T", 0}, {"R_POPUP", "T", 8}, {"LA_POPUP", "S", 0}, {"SMD_POPUP", "S", 0}};

constexpr int MaxLength = 9999; // 99.99 mm, the largest value a tool box takes

// Fixed with two decimals, at most four significant digits, "." whatever the locale.
QString Number(int units)
{
    double mm = units / 100.0;
    const double a = std::abs(mm);
    if (a >= 100) {
        const double scale = std::pow(10.0, std::floor(std::log10(a)) + 1 - 4);
        mm = std::nearbyint(mm / scale) * scale;
    }
    return QString::number(mm, 'f', 2);
}

// Gives an empty string for zero or negative counts, so the padding arithmetic below may go
// negative without error.
QString Blanks(int n) { return n > 0 ? QString(n, QLatin1Char(' ')) : QString(); }

} // namespace

// Hundredths of a millimetre to mil at 39.37 mil per mm, rounded by Round. For example, 100 units
// (1 mm) gives 39.37, which becomes 39.
int ListMil(int units) { return Round(units / 100.0 * 39.37); }

bool ValidListValue(TValueList k, int v)
{
    switch (k) {
    case TValueList::Widths:
        // Widths allow 0 to 9999 and grids 1 to 9990. Pads need a first size of 5 to 9999 and a
        // second no larger than the first. SMDs need both sizes at least 5; a value of 0 is
        // rejected for both pair kinds.
        return v >= 0 && v <= MaxLength;
    case TValueList::Grids:
        return v >= 1 && v <= 9990;
    case TValueList::Pads:
        return v > 0 && PairFirst(v) >= 5 && PairFirst(v) <= MaxLength && PairSecond(v) <= PairFirst(v);
    case TValueList::Smds:
        return v > 0 && PairFirst(v) >= 5 && PairFirst(v) <= MaxLength && PairSecond(v) >= 5;
    }
    return false;
}

std::vector<int> ReadValueList(TIniFile& ini, TValueList k)
{
    const TListDef& d = Defs[size_t(k)];
    const bool pairs = k == TValueList::Pads || k == TValueList::Smds;
    std::vector<int> out;
    ini.beginGroup(QLatin1String(d.Section));
    // Reading ends at the first missing key (or, for pairs, the value 0).
    for (int key = d.FirstKey; out.size() < MaxValueListEntries; ++key) {
        const QString name = QLatin1String(d.Prefix) + QString::number(key);
        if (!ini.contains(name))
            break;
        const auto v = ParseWholeNumber(ini.value(name).toString(), 0, 99999999);
        if (v && pairs && *v == 0)
            break;
        // Unparsable or out-of-range values are skipped but reading goes on. Only a missing key,
        // or a pair value of 0, ends the list.
        if (!v || !ValidListValue(k, *v))
            continue;
        // Duplicates are dropped, and the first occurrence keeps its position.
        if (std::find(out.begin(), out.end(), *v) == out.end())
            out.push_back(*v);
    }
    ini.endGroup();
    return out;
}

void WriteValueList(TIniFile& ini, TValueList k, const std::vector<int>& entries)
{
    const TListDef& d = Defs[size_t(k)];
    // The whole section is removed first, so keys from an older, longer list don't survive after
    // the last new key and get read back.
    ini.remove(QLatin1String(d.Section));
    ini.beginGroup(QLatin1String(d.Section));
    for (size_t i = 0; i < entries.size(); ++i)
        ini.setValue(QLatin1String(d.Prefix) + QString::number(d.FirstKey + int(i)), entries[i]);
    ini.endGroup();
}

// Returns the index of an equal value without inserting. Otherwise it inserts before the first
// larger value, which keeps an ascending list ascending. For example, inserting 30 into {10, 20,
// 40} gives index 2.
size_t InsertListValue(std::vector<int>& entries, int value)
{
    const auto same = std::find(entries.begin(), entries.end(), value);
    if (same != entries.end())
        return size_t(same - entries.begin());
    const auto at = std::find_if(entries.begin(), entries.end(), [value](int e) { return e > value; });
    return size_t(entries.insert(at, value) - entries.begin());
}

QString LinienPopupGetString(int width, bool mil)
{
    if (mil) {
        const QString s = QString::number(ListMil(width)) + QStringLiteral(" mil");
        // Pads on the left with two blanks per character below 8. For example, "39 mil" has 6
        // characters and gets 4 blanks.
        return Blanks(2 * (8 - int(s.size()))) + s;
    }
    const QString s = Number(width) + QStringLiteral(" mm");
    // Two blanks go in front of texts of at most 7 characters. So "2.50 mm" is padded, while
    // "12.50 mm" (8 characters) is not.
    return s.size() <= 7 ? QStringLiteral("  ") + s : s;
}

QString RasterPopupGetString(int pitch, bool mil)
{
    const QString s = mil ? QString::number(ListMil(pitch)) + QStringLiteral(" mil") : Number(pitch) + QStringLiteral(" mm");
    // Pads toward 9 characters in mil or 11 in mm, two blanks per missing character. For example,
    // "1.27 mm" (7 characters) gets 8 blanks.
    return Blanks(2 * ((mil ? 9 : 11) - int(s.size()))) + s;
}

QString SizePopupGetString(int value, bool mil)
{
    const int a = PairFirst(value);
    const int b = PairSecond(value);
    if (mil) {
        const QString first = QString::number(ListMil(a));
        const QString second = QString::number(ListMil(b));
        return Blanks(2 * (5 - int(first.size()))) + first + QStringLiteral(" x ") + second +
               Blanks(2 * (5 - int(second.size()))) + QStringLiteral(" mil");
    }
    const QString first = Number(a);
    const QString second = Number(b);
    // Each size of four characters or fewer, such as "1.60", gets two blanks: before the first
    // size, or after the second.
    return (first.size() <= 4 ? QStringLiteral("  ") : QString()) + first + QStringLiteral(" x ") + second +
           (second.size() <= 4 ? QStringLiteral("  ") : QString()) + QStringLiteral(" mm");
}

QString ValueListCaption(TValueList k, int value, bool mil)
{
    switch (k) {
    case TValueList::Widths:
        return LinienPopupGetString(value, mil);
    case TValueList::Grids:
        return RasterPopupGetString(value, mil);
    default:
        // Pads and Smds share this default branch and the same pair formatting.
        return SizePopupGetString(value, mil);
    }
}

} // namespace corvenna
