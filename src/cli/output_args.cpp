/*
 * Parses and checks the options of the output subcommands. ParseArgs splits the arguments into
 * flags, valued options and file names, then checks the shared numeric options against their
 * ranges before any command reads them. The helpers after it read single options from the parsed
 * map, load the chosen board, apply a selection and write results to a file or standard output. On
 * a bad value each prints one line on stderr and returns false or nothing.
 */
#include "cli/output_args.h"

#include "cli/load_project.h"
#include "model/groups.h"
#include "model/layout_file.h"
#include "model/numbers.h"
#include "model/save_file.h"
#include "output/text_out.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <unistd.h>

namespace corvenna::cli {

namespace {

// The options every command that has them reads alike, checked as the
// arguments are split so that no command can take them unchecked.
struct TSharedNumber {
    const char* Name;
    // Bounds, and whether only whole numbers pass; handed to ParseNumberIn and echoed in the
    // refusal by RefuseNumber.
    TNumberRange Range;
    // The phrase RefuseNumber puts after the option name, e.g. "--board takes a board index
    // (counted from 0) ...".
    const char* What;
    bool List; // numbers separated by commas
};
// The two group options take whole numbers from 1 to MaxGroupId, so 0 is refused here even though
// IndexRange would allow it.
const TSharedNumber kSharedNumbers[] = {
    {"--board", IndexRange, "a board index (counted from 0)", false},
    {"--timeout", TimeoutRange, "a number of seconds", false},
    {"--select", IndexRange, "object indexes (counted from 0) separated by commas", true},
    {"--select-group", {1, double(MaxGroupId), true}, "one group id", false},
    {"--selected-group", {1, double(MaxGroupId), true}, "one group id", false},
};

bool SharedNumbersValid(const TParsedArgs& out)
{
    // Only options present in the parsed map are checked. An empty value fails at once, without a
    // call to ParseNumberIn.
    for (const TSharedNumber& n : kSharedNumbers) {
        const auto text = out.Value(n.Name);
        if (!text)
            continue;
        bool ok = !text->empty();
        std::string_view rest = *text;
        while (ok) {
            // For a non-list option comma stays npos, so substr(0, npos) is the whole text and the
            // loop runs once. For a list, "3,5" checks "3" and then "5".
            const size_t comma = n.List ? rest.find(',') : std::string_view::npos;
            ok = ParseNumberIn(rest.substr(0, comma), n.Range).has_value();
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
        // The first bad option ends the check, so at most one refusal line is printed.
        if (!ok) {
            RefuseNumber(n.Name, n.Range, n.What, *text);
            return false;
        }
    }
    return true;
}

} // namespace

// Gives a copy of the value; a flag gives "" and an absent option gives nothing.
std::optional<std::string> TParsedArgs::Value(std::string_view name) const
{
    auto it = Options.find(name);
    if (it == Options.end())
        return std::nullopt;
    return it->second;
}

std::optional<TParsedArgs> ParseArgs(const std::vector<std::string>& args, const std::set<std::string>& flags,
                                     const std::set<std::string>& valued, const char* usage)
{
    TParsedArgs out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Anything shorter than two characters or not starting with '-' is a file name, so a lone
        // "-" (standard output) is kept as a file.
        if (a.size() < 2 || a[0] != '-') {
            out.Files.push_back(a);
            continue;
        }
        std::string name = a, value;
        bool inlineValue = false;
        // The split is at the first '=', so in "--name=a=b" the value is "a=b".
        if (const size_t eq = a.find('='); eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            inlineValue = true;
        }
        // A flag written with "=value" is not taken as a flag. It is accepted only if the same
        // name is also valued, and is otherwise refused as unknown.
        if (flags.count(name) && !inlineValue) {
            out.Options[name] = "";
        } else if (valued.count(name)) {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    std::fprintf(stderr, "corvenna-cli: option '%s' needs a value\n%s", name.c_str(), usage);
                    return std::nullopt;
                }
                // The next argument is taken even when it starts with '-'. "--board -1" gives the
                // value "-1", which the shared check then refuses.
                value = args[++i];
            }
            // A repeated option keeps its last value.
            out.Options[name] = value;
        } else {
            std::fprintf(stderr, "corvenna-cli: unknown option '%s'\n%s", a.c_str(), usage);
            return std::nullopt;
        }
    }
    // The shared check runs after the whole split, so the order of the options does not matter.
    if (!SharedNumbersValid(out))
        return std::nullopt;
    return out;
}

void PrintError(const std::string& text) { std::fprintf(stderr, "corvenna-cli: %s\n", text.c_str()); }

std::unique_ptr<TLoadedBoard> LoadBoard(const std::string& file, const TParsedArgs& args)
{
    auto loaded = std::make_unique<TLoadedBoard>();
    // -1 stands for "not given"; the file is read only after a bad --board value has been refused.
    int index = -1;
    if (auto b = args.Value("--board")) {
        // ParseArgs refused anything but a whole number >= 0.
        const auto n = ParseNumberIn(*b, IndexRange);
        if (!n) {
            RefuseNumber("--board", IndexRange, "a board index (counted from 0)", *b);
            return nullptr;
        }
        index = int(*n);
    }
    if (!LoadProject(file, loaded->Project))
        return nullptr;
    TProject& p = loaded->Project;
    // Without --board the project's current board is used. A negative CurrentBoard is left for the
    // range check below to report.
    if (index < 0 && !args.Has("--board"))
        index = p.CurrentBoard;
    // With --board 3 on a file of two boards this prints "board index 3 is out of range: the file
    // has 2 boards (counted from 0)".
    if (index < 0 || index >= p.BoardCount()) {
        PrintError("board index " + std::to_string(index) + " is out of range: the file has " +
                   std::to_string(p.BoardCount()) + (p.BoardCount() == 1 ? " board" : " boards") +
                   " (counted from 0)");
        return nullptr;
    }
    // Board points into loaded->Project. Keeping both in one heap object keeps the pointer valid
    // for as long as the caller holds the result.
    loaded->Board = p.Boards[size_t(index)].get();
    return loaded;
}

int LanguageOption(const TParsedArgs& args)
{
    const auto lang = args.Value("--lang");
    if (!lang || *lang == "en")
        return 1;
    if (*lang == "de")
        return 0;
    if (*lang == "fr")
        return 2;
    // Nothing is printed for an unknown language; the caller must treat -1 as a refusal.
    return -1;
}

void RefuseNumber(std::string_view name, const TNumberRange& range, const char* what, const std::string& text)
{
    PrintError(std::string(name) + " takes " + what + " " + RangeText(range) + ", not '" + text + "'");
}

bool NumberOption(const TParsedArgs& args, std::string_view name, const TNumberRange& range, const char* what,
                  double& v)
{
    const auto text = args.Value(name);
    // An absent option leaves v untouched, so the caller's default stands.
    if (!text)
        return true;
    const auto n = ParseNumberIn(*text, range);
    if (!n) {
        RefuseNumber(name, range, what, *text);
        return false;
    }
    v = *n;
    return true;
}

bool NumberOption(const TParsedArgs& args, std::string_view name, const TNumberRange& range, const char* what,
                  int& v)
{
    // d starts from v so an absent option leaves v as it was. The range is forced to whole
    // numbers, so int(d) never drops a fraction.
    double d = v;
    if (!NumberOption(args, name, TNumberRange{range.Min, range.Max, true}, what, d))
        return false;
    v = int(d);
    return true;
}

// Every piece except the last ends at the next sep; the last takes the rest. With count 2 and 'x',
// "20x30" reads "20" and then "30". "20" alone fails because find gives npos for the first piece.
// Any further separators stay in the last piece handed to ParseNumberIn.
bool NumberListOption(const TParsedArgs& args, std::string_view name, const TNumberRange& range, const char* what,
                      size_t count, char sep, std::vector<double>& v)
{
    const auto text = args.Value(name);
    if (!text)
        return true;
    std::vector<double> out;
    std::string_view rest = *text;
    for (size_t i = 0; i < count; ++i) {
        const size_t end = i + 1 < count ? rest.find(sep) : rest.size();
        const auto n = end == std::string_view::npos ? std::nullopt : ParseNumberIn(rest.substr(0, end), range);
        if (!n) {
            RefuseNumber(name, range, what, *text);
            return false;
        }
        out.push_back(*n);
        // min keeps the last step in range, where end + 1 would pass the end of rest.
        rest.remove_prefix(std::min(rest.size(), end + 1));
    }
    // v is replaced only when every piece parsed; a refusal leaves it untouched.
    v = std::move(out);
    return true;
}

bool WriteOutput(const std::string& path, std::string_view bytes)
{
    QString error;
    if (path == StandardOutput) {
        // Flushing first keeps text already buffered in stdout ahead of the bytes written straight
        // to the descriptor.
        std::fflush(stdout);
        if (WriteAllTo(STDOUT_FILENO, bytes, &error))
            return true;
        PrintError("can not write to standard output: " + error.toLocal8Bit().toStdString());
        return false;
    }
    if (SaveBytes(QString::fromLocal8Bit(path.c_str()), bytes, &error))
        return true;
    PrintError("can not write '" + path + "': " + error.toLocal8Bit().toStdString());
    return false;
}

bool WriteProject(TProject& p, const std::string& path)
{
    TLayoutWriteOptions options;
    QString error;
    if (path == StandardOutput) {
        // The sink writes the layout's bytes straight to the descriptor and fills error, captured
        // by reference, when that fails.
        options.Sink = [&error](std::string_view bytes) {
            std::fflush(stdout);
            return WriteAllTo(STDOUT_FILENO, bytes, &error);
        };
    }
    const TLayoutWriteResult w = WriteLayout(p, QString::fromLocal8Bit(path.c_str()), options);
    if (w.Ok)
        return true;
    // A non-empty Reason means the layout itself could not be written. Otherwise, for standard
    // output, the sink's error explains the failure.
    if (!w.Reason.empty())
        PrintError(path == StandardOutput ? "can not write the layout: " + w.Reason
                                          : w.Message.toLocal8Bit().toStdString());
    else
        PrintError(path == StandardOutput ? "can not write to standard output: " + error.toLocal8Bit().toStdString()
                                          : w.Message.toLocal8Bit().toStdString());
    return false;
}

namespace {

// "1,2,3" as numbers, or nothing when an item is not a whole number >= 0.
std::optional<std::vector<int64_t>> NumberList(const std::string& text)
{
    std::vector<int64_t> out;
    std::stringstream ss(text);
    std::string item;
    // Empty text gives no items and so fails below. A trailing comma yields no further item, so
    // "1,2," reads as 1 and 2.
    while (std::getline(ss, item, ',')) {
        int64_t v = -1;
        const auto r = std::from_chars(item.data(), item.data() + item.size(), v);
        // from_chars must consume the whole item, so "1a", "+1" and " 1" fail along with empty and
        // negative items.
        if (item.empty() || r.ec != std::errc() || r.ptr != item.data() + item.size() || v < 0)
            return std::nullopt;
        out.push_back(v);
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

} // namespace

bool ApplySelection(const TParsedArgs& args, ObjektList& objects)
{
    if (auto list = args.Value("--select")) {
        const auto indexes = NumberList(*list);
        if (!indexes) {
            PrintError("--select takes object indexes (counted from 0) separated by commas");
            return false;
        }
        for (int64_t i : *indexes) {
            // Indexes are checked one by one, so objects before a bad index are already selected
            // when the refusal is printed.
            if (size_t(i) >= objects.size()) {
                PrintError("--select: object " + std::to_string(i) + " does not exist (the board has " +
                           std::to_string(objects.size()) + " objects, counted from 0)");
                return false;
            }
            SetSelected(objects, size_t(i), true, false);
        }
    }
    if (auto group = args.Value("--select-group")) {
        const auto ids = NumberList(*group);
        // The value goes through the same list parser, so exactly one item of at least 1 is
        // required; "2,3" is refused.
        if (!ids || ids->size() != 1 || (*ids)[0] < 1) {
            PrintError("--select-group takes one group id (1 or more)");
            return false;
        }
        bool found = false;
        for (auto& o : objects) {
            // Every object carrying the id is selected; objects already selected stay selected.
            if (std::find(o->Groups.begin(), o->Groups.end(), (*ids)[0]) != o->Groups.end()) {
                o->Selected = 1;
                found = true;
            }
        }
        // An id that no object carries is reported as an error rather than giving an empty
        // selection.
        if (!found) {
            PrintError("--select-group: no object of the board is in group " + std::to_string((*ids)[0]));
            return false;
        }
    }
    return true;
}

// Returns true when it refused, the opposite sense of the other helpers; only the first present
// name is reported.
bool RefuseOptions(const TParsedArgs& args, std::initializer_list<const char*> names, const std::string& why)
{
    for (const char* n : names) {
        if (args.Has(n)) {
            PrintError(std::string(n) + " " + why);
            return true;
        }
    }
    return false;
}

bool HpglHolesOption(const TParsedArgs& args, TReferenceHoles& holes)
{
    const auto list = args.Value("--holes");
    if (!list)
        return true;
    // A present option starts from all corners off, so only the listed ones are set and "none"
    // leaves all four off. An empty item, as in "tl,,br", is refused.
    TReferenceHoles h{false, false, false, false};
    if (*list != "none") {
        std::stringstream ss(*list);
        std::string item;
        while (std::getline(ss, item, ',')) {
            if (item == "tl")
                h.TopLeft = true;
            else if (item == "tr")
                h.TopRight = true;
            else if (item == "bl")
                h.BottomLeft = true;
            else if (item == "br")
                h.BottomRight = true;
            else {
                PrintError("--holes takes tl, tr, bl, br separated by commas, or none");
                return false;
            }
        }
    }
    holes = h;
    return true;
}

bool HpglFactorOption(const TParsedArgs& args, bool& sonderFaktor)
{
    const auto f = args.Value("--factor");
    if (!f)
        return true;
    // The comparison is on the exact text, so "0.40" or ".4" is refused.
    if (*f == "0.3937")
        sonderFaktor = true;
    else if (*f == "0.4")
        sonderFaktor = false;
    else {
        PrintError("--factor must be 0.4 or 0.3937");
        return false;
    }
    return true;
}

} // namespace corvenna::cli
