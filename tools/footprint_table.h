#pragma once
// The dimension table of the starter footprint library (footprints.txt):
// one footprint a line, "folder | name | kind | key=value ... | line 1 | line 2".

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace corvenna::footprints {

struct TFootprintRow {
    int Line = 0; // in the table, for messages
    std::string Folder;
    std::string Name;
    std::string Kind;
    std::map<std::string, double> Values; // millimetres or counts
    std::string Line1, Line2;             // the macro's description lines

    // A value the kind needs: missing, it throws with the line and key.
    double Need(const std::string& key) const;
    double Get(const std::string& key, double fallback) const;
};

// Parses the table's text; throws std::runtime_error naming the line of the
// first malformed row.
std::vector<TFootprintRow> ParseFootprintTable(const std::string& text);

} // namespace corvenna::footprints
