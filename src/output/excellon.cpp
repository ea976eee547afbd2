/*
 * Produces the Excellon drill file and a plain per-diameter hole list, both from HolesByDiameter.
 * ExcellonText first writes the header: the format lines, M48, the optional attribute comments,
 * the unit, and one tool per diameter numbered from T01 in ascending order. The body then selects
 * each tool and lists its holes. Header and body walk the same map, so the tool numbers match.
 */
#include "output/excellon.h"

#include "output/text_out.h"

namespace corvenna {

namespace {

// Numbers below 10 get a leading zero: 1 gives T01 and 12 gives T12.
std::string ToolNumber(size_t n)
{
    std::string s = IntText(int64_t(n));
    return s.size() < 2 ? "T0" + s : "T" + s;
}

int DigitCount(int64_t n)
{
    int d = 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++d;
    return d;
}

void Line(std::string& out, std::string_view text)
{
    out += text;
    out += Crlf;
}

// The plating of a file's holes as its attributes say it.
enum class TPlating { Plated, NonPlated, Mixed };

// Both filters on, or both off, count as mixed plating.
TPlating PlatingOf(const TDrillOptions& o)
{
    if (o.Vias && !o.Bohrungen)
        return TPlating::Plated;
    if (o.Bohrungen && !o.Vias)
        return TPlating::NonPlated;
    return TPlating::Mixed;
}

// Attributes for readers that take them from structured comments in the header.
void AttributeComments(std::string& out, const TDrillOptions& o)
{
    const std::string span = "1," + IntText(o.CopperLayers);
    Line(out, "; #@! TF.GenerationSoftware,Corvenna,Corvenna,5.0");
    if (o.SameCoordinates)
        Line(out, "; #@! TF.SameCoordinates");
    switch (PlatingOf(o)) {
    case TPlating::Plated: Line(out, "; #@! TF.FileFunction,Plated," + span + ",PTH"); break;
    case TPlating::NonPlated: Line(out, "; #@! TF.FileFunction,NonPlated," + span + ",NPTH"); break;
    case TPlating::Mixed: Line(out, "; #@! TF.FileFunction,MixedPlating," + span); break;
    }
}

// Through-plated holes are the board's vias; the others hold components.
// A tool of a mixed file may drill both kinds and says nothing.
std::string_view ToolFunction(const TDrillOptions& o)
{
    if (!o.Conformant)
        return {};
    switch (PlatingOf(o)) {
    case TPlating::Plated: return "Plated,PTH,ViaDrill";
    case TPlating::NonPlated: return "NonPlated,NPTH,ComponentDrill";
    case TPlating::Mixed: return {};
    }
    return {};
}

} // namespace

std::string ExcellonToolSize(int32_t diameter, bool millimetres, bool withPoint)
{
    // The value as an integer count of its last decimal: thousandths of an
    // inch or hundredths of a millimetre.
    int64_t n = millimetres ? diameter : int64_t(Round64(double(diameter) * 1000.0 / 2540.0));
    // Diameters are hundredths of a millimetre, so in inches 80 units become Round(31.496) = 31
    // thousandths.
    const int decimals = millimetres ? 2 : 3;
    const int digits = DigitCount(n);
    // More than four significant digits are rounded to four: n = 123456 gives p = 100 and the
    // value 123500.
    if (digits > 4) {
        int64_t p = 1;
        for (int i = 0; i < digits - 4; ++i)
            p *= 10;
        n = (n + p / 2) / p * p;
    }
    std::string s = FixedText(n, decimals);
    // Trailing zeros are dropped: in millimetres 80 units give 0.80 and then 0.8, while 100 units
    // give 1.00, which ends as 1.0 with withPoint and as 1 without it.
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.') {
        if (withPoint)
            s += '0';
        else
            s.pop_back();
    }
    return s;
}

// A zero is appended to the whole count, giving thousandths of a millimetre or ten-thousandths of
// an inch. With leading zeros kept, 1250 units in millimetres give 012500 and 2540 units in inches
// give 010000.
std::string ExcellonCoordinate(int32_t v, bool millimetres, bool deleteLeadingZeros)
{
    const int64_t t = millimetres ? int64_t(v) : Round64(double(v) / 2540.0 * 1000.0);
    std::string digits = IntText(t < 0 ? -t : t) + "0";
    if (!deleteLeadingZeros && digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    return t < 0 ? "-" + digits : digits;
}

std::string ExcellonText(const TBoardSettings& board, const ObjektList& objects, const TDrillOptions& options)
{
    const bool mm = options.Millimetres;
    const THoleFilter filter = options.Filter();
    auto groups = HolesByDiameter(objects, filter);
    std::string out;
    out.reserve(256 + 32 * objects.size() / 4);
    Line(out, "; Drill file");
    Line(out, mm ? "; Format: 3.3 (000.000)" : "; Format: 2.4 (00.0000)");
    if (options.Conformant)
        Line(out, mm ? ";FILE_FORMAT=3:3" : ";FILE_FORMAT=2:4");
    Line(out, "M48");
    if (options.Conformant)
        AttributeComments(out, options);
    std::string unit = mm ? "METRIC" : "INCH";
    if (options.Conformant)
        unit += options.DeleteLeadingZeros ? ",TZ" : ",LZ";
    Line(out, unit);
    size_t n = 0;
    const std::string_view toolFunction = ToolFunction(options);
    for (const auto& g : groups) {
        if (!toolFunction.empty())
            Line(out, "; #@! TA.AperFunction," + std::string(toolFunction));
        Line(out, ToolNumber(++n) + "C" + ExcellonToolSize(g.first, mm, options.Conformant));
    }
    Line(out, "%");
    Line(out, "G05");
    Line(out, "G90");
    // H + y maps y = −H to 0 and Side2 mirrors x as W − x; sorting starts from (0, −H), the point
    // these coordinates put at the origin.
    const int32_t W = board.BoardWidth, H = board.BoardHeight;
    const TPunkt lowerLeft{0.0f, float(-H)};
    n = 0;
    for (auto& [diameter, holes] : groups) {
        Line(out, ToolNumber(++n));
        if (options.Sortieren)
            SortHoles(holes, lowerLeft);
        for (const TObjekt* h : holes) {
            const double x = options.Side2 ? double(W) - double(h->X) : double(h->X);
            out += 'X';
            out += ExcellonCoordinate(Round(x), mm, options.DeleteLeadingZeros);
            out += 'Y';
            out += ExcellonCoordinate(Round(double(H) + double(h->Y)), mm, options.DeleteLeadingZeros);
            out += Crlf;
        }
    }
    Line(out, "M30");
    return out;
}

std::string DrillListText(const ObjektList& objects, const THoleFilter& filter, bool mil)
{
    auto rightAligned = [](std::string s, size_t w) { return s.size() < w ? std::string(w - s.size(), ' ') + s : s; };
    std::string out;
    int64_t total = 0;
    for (const auto& [d, holes] : HolesByDiameter(objects, filter)) {
        const int64_t count = int64_t(holes.size());
        total += count;
        // Diameters are hundredths of a millimetre and a mil is 2.54 of them, so 80 gives
        // Round(31.496) = 31 mil, or 0.80 mm.
        const std::string size = mil ? IntText(Round64(double(d) / 2.54)) + " mil" : FixedText(d, 2) + " mm";
        out += rightAligned(IntText(count), 4) + " x " + rightAligned(size, 8) + "\n";
    }
    out += std::string(16, '-') + "\n";
    out += rightAligned(IntText(total), 4) + " Bohrungen\n";
    return out;
}

} // namespace corvenna
