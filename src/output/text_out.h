#pragma once
// Locale-independent text building for the manufacturing files, and writing
// a finished file in one piece without ever leaving a half-written one.

#include <QString>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvenna {

inline constexpr std::string_view Crlf = "\r\n";

inline void AppendInt(std::string& s, int64_t v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

inline std::string IntText(int64_t v)
{
    std::string s;
    AppendInt(s, v);
    return s;
}

// v / 10^decimals as a fixed-point number with exactly that many decimals and
// a "." separator, e.g. (20, 2) -> "0.20", (-5, 2) -> "-0.05".
void AppendFixed(std::string& s, int64_t v, int decimals);
std::string FixedText(int64_t v, int decimals);

// Writes bytes to path as SaveBytes does: a regular file is replaced only
// when everything was written, a device or pipe is written straight into.
bool WriteFileAtomically(const QString& path, std::string_view bytes, QString* error = nullptr);

} // namespace corvenna
