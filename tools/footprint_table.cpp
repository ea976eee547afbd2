/*
 * Parses the footprint table one text line at a time into TFootprintRow values. Blank lines and
 * lines starting with # are skipped. Each remaining line must split into six bar-separated
 * columns: folder and name are checked as path-safe and unique together, and the two description
 * lines are limited to 50 bytes. The key=value column becomes the row's Values map, from which the
 * shape builders later read with Need, which throws, or Get, which falls back. Every error throws
 * std::runtime_error through Fail, with the table line number in the message.
 */
#include "footprint_table.h"

#include <charconv>
#include <set>
#include <sstream>
#include <stdexcept>

namespace corvenna::footprints {

namespace {

std::string Trim(const std::string& s)
{
    // Only blanks, tabs and carriage returns are trimmed, and an all-blank string comes back
    // empty.
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

[[noreturn]] void Fail(int line, const std::string& what)
{
    throw std::runtime_error("footprints table, line " + std::to_string(line) + ": " + what);
}

// Folder and file names become paths: keep them to plain characters.
void CheckName(int line, const std::string& name, const char* what)
{
    if (name.empty())
        Fail(line, std::string("empty ") + what);
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ' '))
            Fail(line, std::string(what) + " \"" + name + "\" has a character other than letters, digits, - _ . and blanks");
    // The name has already been checked as non-empty, so front() is valid here.
    if (name.front() == '.' || name.front() == ' ')
        Fail(line, std::string(what) + " \"" + name + "\" starts with a dot or blank");
}

} // namespace

double TFootprintRow::Need(const std::string& key) const
{
    const auto it = Values.find(key);
    // A missing key fails with the row's own line number, naming its footprint, kind and key.
    if (it == Values.end())
        Fail(Line, Name + " (" + Kind + ") needs " + key + "=");
    return it->second;
}

double TFootprintRow::Get(const std::string& key, double fallback) const
{
    const auto it = Values.find(key);
    return it == Values.end() ? fallback : it->second;
}

std::vector<TFootprintRow> ParseFootprintTable(const std::string& text)
{
    std::vector<TFootprintRow> rows;
    std::set<std::string> seen;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // The counter goes up for every physical line, including skipped ones, so messages point at
    // the real line of the file.
    while (std::getline(in, raw)) {
        ++line;
        const std::string t = Trim(raw);
        if (t.empty() || t.front() == '#')
            continue;
        std::vector<std::string> cols;
        size_t from = 0;
        // n bars give n+1 columns, so a trailing bar adds an empty seventh column and the row is
        // rejected.
        for (;;) {
            const size_t bar = t.find('|', from);
            cols.push_back(Trim(t.substr(from, bar == std::string::npos ? std::string::npos : bar - from)));
            if (bar == std::string::npos)
                break;
            from = bar + 1;
        }
        if (cols.size() != 6)
            Fail(line, "expected 6 columns separated by |, found " + std::to_string(cols.size()));
        TFootprintRow r;
        r.Line = line;
        r.Folder = cols[0];
        r.Name = cols[1];
        r.Kind = cols[2];
        r.Line1 = cols[4];
        r.Line2 = cols[5];
        CheckName(line, r.Folder, "folder");
        CheckName(line, r.Name, "name");
        // The folder/name pair is the duplicate key, so the same name may appear in different
        // folders.
        if (!seen.insert(r.Folder + "/" + r.Name).second)
            Fail(line, "footprint " + r.Folder + "/" + r.Name + " appears twice");
        // The macro keeps 50 bytes a line; longer texts would be cut unseen.
        if (r.Line1.size() > 50 || r.Line2.size() > 50)
            Fail(line, "a description line is longer than 50 characters");
        std::istringstream values(cols[3]);
        std::string pair;
        // Pairs are split on whitespace, so "pitch = 2.54" fails because "pitch" has no '='.
        while (values >> pair) {
            const size_t eq = pair.find('=');
            if (eq == std::string::npos || eq == 0)
                Fail(line, "\"" + pair + "\" is not key=value");
            double v = 0;
            const char* b = pair.data() + eq + 1;
            const char* e = pair.data() + pair.size();
            const auto [end, ec] = std::from_chars(b, e, v);
            // The value must use up the rest of the pair, be non-empty, not NaN and lie between 0
            // and 1000. The check !(v >= 0) rejects NaN as well as negatives.
            if (ec != std::errc() || end != e || b == e || !(v >= 0) || v > 1000)
                Fail(line, "\"" + pair + "\" needs a number from 0 to 1000");
            // A key repeated within a row is an error rather than an overwrite.
            if (!r.Values.emplace(pair.substr(0, eq), v).second)
                Fail(line, "key " + pair.substr(0, eq) + " given twice");
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace corvenna::footprints
