#pragma once
// Numbers that come from outside (command-line options, the settings file,
// typed text) are read here and nowhere else. A range check of the form
// "v < lo || v > hi" lets NaN through, and a huge value overflows the integer
// it is later rounded into; so a number is only ever handed on once it is
// finite, inside its field's range and, for counts and indexes, whole.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace corvenna {

// The values a field takes, both ends included.
struct TNumberRange {
    double Min = 0;
    double Max = 0;
    bool Whole = false; // counts, indexes, settings stored as integers
};

enum class TNumberStatus {
    Ok,
    NotANumber, // empty, junk around the number, NaN, an infinity
    NotWhole,   // a fraction where a whole number is wanted
    OutOfRange,
};

// A decimal number in "." form whatever the locale: optional sign, digits,
// fraction and exponent, no blanks. Nothing for anything else, and for NaN
// and the infinities in any spelling (or reached through an exponent).
std::optional<double> ParseFiniteNumber(std::string_view text);

// ParseFiniteNumber, then the range and wholeness of the field. value is
// written only when the result is Ok.
TNumberStatus ParseNumberIn(std::string_view text, const TNumberRange& range, double& value);
std::optional<double> ParseNumberIn(std::string_view text, const TNumberRange& range);
// The same for text that came in as a QString (settings, typed text); blanks
// around the number are ignored there.
std::optional<double> ParseNumberIn(const QString& text, const TNumberRange& range);

// A whole number within lo..hi as an int (lo and hi must lie within int).
std::optional<int> ParseWholeNumber(std::string_view text, int lo, int hi);
std::optional<int> ParseWholeNumber(const QString& text, int lo, int hi);
inline std::optional<int> ParseWholeNumber(const char* text, int lo, int hi)
{
    return ParseWholeNumber(std::string_view(text), lo, hi);
}
inline std::optional<double> ParseNumberIn(const char* text, const TNumberRange& range)
{
    return ParseNumberIn(std::string_view(text), range);
}

// True when v is a finite number within the range (and whole when asked).
bool WithinRange(double v, const TNumberRange& range);

// "from 0 to 4.99": the range in a message, numbers in their shortest form.
std::string RangeText(const TNumberRange& range);
// The shortest text that reads back as v ("0.1", "4.99", "1000000").
std::string NumberText(double v);

} // namespace corvenna
