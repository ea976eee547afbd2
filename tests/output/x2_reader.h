#pragma once
// A small reader of the attributes of conformant Gerber and drill files, as a
// board house's front end sees them: file attributes, the function attached
// to each aperture when it was defined, and the function of every aperture
// selection and region in the body. gerbv passes attributes over, so the
// tests read them themselves.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvenna::test {

struct TX2File {
    std::map<std::string, std::string> File;  // "FileFunction" -> "Copper,L1,Top"; "SameCoordinates" -> ""
    std::map<int, std::string> Apertures;     // D code -> its function ("" when none was in force)
    std::vector<std::string> Selected;        // the function of each aperture selected in the body
    std::vector<std::string> Regions;         // the function of each region
    std::vector<std::string> Errors;          // a selection of an undefined aperture, ...

    // Every function used in the body, each once, in order of first use.
    std::vector<std::string> Used() const
    {
        std::vector<std::string> out;
        for (const auto* list : {&Selected, &Regions})
            for (const auto& f : *list)
                if (std::find(out.begin(), out.end(), f) == out.end())
                    out.push_back(f);
        return out;
    }
    bool Uses(std::string_view f) const
    {
        const auto u = Used();
        return std::find(u.begin(), u.end(), f) != u.end();
    }
};

// Gerber: "%TF.<name>,<value>*%", "%TA.AperFunction,<value>*%", "%TD*%",
// "%ADD<n>...*%", "D<n>*" / "G54D<n>*", "G36*". Drill files: the same
// attributes in "; #@! " comments and "T<n>C<size>" tool definitions.
inline TX2File ReadX2(const std::string& text)
{
    TX2File r;
    std::map<std::string, std::string> dictionary; // aperture attributes in force
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string_view l = line;
        const bool drillComment = l.starts_with("; #@! ");
        if (drillComment)
            l.remove_prefix(6);
        else if (l.starts_with("%") && l.ends_with("*%"))
            l = l.substr(1, l.size() - 3);
        if (l.starts_with("TF.") || l.starts_with("TA.")) {
            const size_t comma = l.find(',');
            const std::string name(l.substr(3, comma == std::string_view::npos ? l.npos : comma - 3));
            const std::string value(comma == std::string_view::npos ? "" : l.substr(comma + 1));
            (l[1] == 'F' ? r.File : dictionary)[name] = value;
        } else if (l.starts_with("TD")) {
            if (l.size() > 3)
                dictionary.erase(std::string(l.substr(3)));
            else
                dictionary.clear();
        } else if (l.starts_with("ADD") || (!drillComment && l.starts_with("T"))) {
            // "ADD<n>..." or a drill tool "T<n>C<size>"; a bare "T<n>" selects a tool.
            size_t i = l[0] == 'A' ? 3 : 1;
            int n = 0;
            while (i < l.size() && std::isdigit(static_cast<unsigned char>(l[i])))
                n = n * 10 + (l[i++] - '0');
            if (l[0] == 'A' || (i < l.size() && l[i] == 'C'))
                r.Apertures[n] = dictionary.count("AperFunction") ? dictionary["AperFunction"] : "";
        } else if (line == "G36*") {
            r.Regions.push_back(dictionary.count("AperFunction") ? dictionary["AperFunction"] : "");
        } else if ((line.starts_with("D") || line.starts_with("G54D")) && line.ends_with("*")) {
            const std::string num = line.substr(line[0] == 'G' ? 4 : 1, line.size() - (line[0] == 'G' ? 5 : 2));
            const int n = std::atoi(num.c_str());
            if (n >= 10) {
                const auto it = r.Apertures.find(n);
                if (it == r.Apertures.end())
                    r.Errors.push_back("D" + num + " selected but not defined");
                else
                    r.Selected.push_back(it->second);
            }
        }
    }
    return r;
}

} // namespace corvenna::test
