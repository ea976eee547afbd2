/*
 * Reads numbers from text in strict steps. ParseFiniteNumber accepts only a plain decimal form
 * with a finite result. ParseNumberIn adds the wholeness and range checks and says which one
 * failed. The optional-returning and QString overloads all go through that status version.
 * ParseWholeNumber builds a whole range from its int bounds, so its final cast stays within int.
 * NumberText and RangeText turn numbers back into message text.
 */
#include "model/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace corvenna {

std::optional<double> ParseFiniteNumber(std::string_view text)
{
    // A leading '+' is stripped because from_chars does not accept one; "+-" is refused so that a
    // second sign cannot follow it.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text[0] == '-')
            return std::nullopt;
    }
    // from_chars reads "nan", "inf" and "infinity" as numbers; only digits,
    // a point and an exponent are taken here.
    if (text.empty() || (text[0] != '-' && text[0] != '.' && (text[0] < '0' || text[0] > '9')))
        return std::nullopt;
    // This filter still lets misplaced signs or points through, as in "1-2" or "1.2.3"; from_chars
    // then stops early, and the end-of-text check below refuses them.
    for (char c : text) {
        const bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!ok)
            return std::nullopt;
    }
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // An exponent beyond the double range is out_of_range; a result that
    // still came out infinite is refused all the same.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool WithinRange(double v, const TNumberRange& range)
{
    // Written so that NaN fails: every comparison with it is false.
    if (!(v >= range.Min && v <= range.Max))
        return false;
    // Example: range 0..10 marked whole and v = 3.5 passes the bounds, but trunc gives 3, so the
    // result is false.
    return !range.Whole || v == std::trunc(v);
}

TNumberStatus ParseNumberIn(std::string_view text, const TNumberRange& range, double& value)
{
    const auto v = ParseFiniteNumber(text);
    if (!v)
        return TNumberStatus::NotANumber;
    // Wholeness is tested before the range, so 2.5 against a whole range 0..1 reports NotWhole
    // rather than OutOfRange.
    if (range.Whole && *v != std::trunc(*v))
        return TNumberStatus::NotWhole;
    if (!WithinRange(*v, range))
        return TNumberStatus::OutOfRange;
    value = *v == 0 ? 0.0 : *v; // no "-0" handed on
    return TNumberStatus::Ok;
}

std::optional<double> ParseNumberIn(std::string_view text, const TNumberRange& range)
{
    double v = 0;
    if (ParseNumberIn(text, range, v) != TNumberStatus::Ok)
        return std::nullopt;
    return v;
}

std::optional<double> ParseNumberIn(const QString& text, const TNumberRange& range)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    return ParseNumberIn(std::string_view(bytes.constData(), size_t(bytes.size())), range);
}

std::optional<int> ParseWholeNumber(std::string_view text, int lo, int hi)
{
    const auto v = ParseNumberIn(text, TNumberRange{double(lo), double(hi), true});
    if (!v)
        return std::nullopt;
    // v has already been checked to be whole and within lo..hi, so this cast is exact.
    return int(*v);
}

std::optional<int> ParseWholeNumber(const QString& text, int lo, int hi)
{
    const auto v = ParseNumberIn(text, TNumberRange{double(lo), double(hi), true});
    if (!v)
        return std::nullopt;
    return int(*v);
}

std::string NumberText(double v)
{
    // Whole values below 1e15 in size are printed as integers. Anything else goes to to_chars,
    // whose shortest round-trip form may use an exponent.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return std::to_string(int64_t(v));
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string RangeText(const TNumberRange& range)
{
    return "from " + NumberText(range.Min) + " to " + NumberText(range.Max);
}

} // namespace corvenna
