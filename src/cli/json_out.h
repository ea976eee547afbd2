#pragma once
// JSON output of the commands. Compact by default: a list's elements one a
// line, everything else of an element on that line; pretty: the indented
// form. Elements are printed as they come, so a big board never needs a
// whole document in memory.

#include <QJsonValue>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace corvenna::cli {

class TJsonOut {
public:
    explicit TJsonOut(bool pretty, FILE* out = stdout) : pretty_(pretty), out_(out) {}

    // key: the member name inside an object; empty inside a list and at the top.
    void BeginObject(std::string_view key = {});
    void BeginList(std::string_view key = {});
    void Value(std::string_view key, const QJsonValue& v);
    // A value already written as compact JSON (indented again when pretty).
    void Raw(std::string_view key, std::string_view json);
    // Closes the innermost object or list; the outermost ends the line.
    void End();

private:
    struct TLevel {
        bool List;
        bool First = true;
    };
    void Next(std::string_view key);
    void Indent(size_t depth);
    void Put(std::string_view s) { std::fwrite(s.data(), 1, s.size(), out_); }

    bool pretty_;
    FILE* out_;
    std::vector<TLevel> stack_;
};

// "--pretty" among the flags of every command that prints JSON.
inline constexpr const char* PrettyOption = "--pretty";

} // namespace corvenna::cli
