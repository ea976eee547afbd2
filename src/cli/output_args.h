#pragma once
// What the manufacturing-output subcommands share: option parsing, the board
// to export, the language of names and writing the result.

#include "model/numbers.h"
#include "model/project.h"
#include "output/hpgl.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace corvenna::cli {

struct TParsedArgs {
    std::map<std::string, std::string, std::less<>> Options; // flags map to ""
    std::vector<std::string> Files;

    bool Has(std::string_view name) const { return Options.find(name) != Options.end(); }
    std::optional<std::string> Value(std::string_view name) const;
};

// Splits args into options and file names. flags take no value, valued ones
// take the next argument (or "--name=value"). Unknown options and missing
// values print the usage on stderr and give nothing; so does a malformed
// number in one of the options every command reads alike (--board,
// --timeout, --select, --select-group), with one line naming the option.
std::optional<TParsedArgs> ParseArgs(const std::vector<std::string>& args, const std::set<std::string>& flags,
                                     const std::set<std::string>& valued, const char* usage);

// One line "corvenna-cli: <text>" on stderr.
void PrintError(const std::string& text);

// Reads FILE and picks the board of "--board N" (default: the file's current
// board). On failure prints one line and gives nothing.
struct TLoadedBoard {
    TProject Project;
    TBoard* Board = nullptr;
};
std::unique_ptr<TLoadedBoard> LoadBoard(const std::string& file, const TParsedArgs& args);

// "--lang de|en|fr": 0, 1 or 2 (English by default); -1 for anything else.
int LanguageOption(const TParsedArgs& args);

// A decimal number in "." form, whatever the locale; nothing for NaN and
// the infinities.
inline std::optional<double> ParseNumber(std::string_view text) { return ParseFiniteNumber(text); }

// Numeric options. Each reads "--name" when it is present and leaves v alone
// otherwise; a value that is no finite number of the range (or not whole
// where the range wants it) prints one line naming the option, what it takes
// and the allowed range, and gives false: the command exits with ExitUsage.
// what names the value for that line ("a width in mm").
bool NumberOption(const TParsedArgs& args, std::string_view name, const TNumberRange& range, const char* what,
                  double& v);
bool NumberOption(const TParsedArgs& args, std::string_view name, const TNumberRange& range, const char* what,
                  int& v);
// count numbers separated by sep ("X,Y", "WxH"), each within the range.
bool NumberListOption(const TParsedArgs& args, std::string_view name, const TNumberRange& range, const char* what,
                      size_t count, char sep, std::vector<double>& v);
// The one line of a refused number: "<name> takes <what> <range>, not '<text>'".
void RefuseNumber(std::string_view name, const TNumberRange& range, const char* what, const std::string& text);
// Object indexes and group ids as they are given on the command line.
inline constexpr TNumberRange IndexRange{0, 2147483647.0, true};
// "--timeout S": a microsecond to about eleven days.
inline constexpr TNumberRange TimeoutRange{0.000001, 1e6, false};

// The options the HPGL commands share: "--holes tl,tr,bl,br|none" and
// "--factor 0.4|0.3937". Leave the value as it is when the option is absent;
// print the reason and return false when it is malformed.
bool HpglHolesOption(const TParsedArgs& args, TReferenceHoles& holes);
bool HpglFactorOption(const TParsedArgs& args, bool& sonderFaktor);

// Writes bytes to path: "-" is standard output, a regular file is replaced
// through a temporary file beside it, a device or pipe is written into.
// Prints the reason and returns false when that fails.
bool WriteOutput(const std::string& path, std::string_view bytes);
constexpr std::string_view StandardOutput = "-";
// Saves a project to path as the editor's save does ("-": standard output);
// prints the reason and returns false when that fails.
bool WriteProject(TProject& p, const std::string& path);

// "--select I,J,..." (object indexes, counted from 0) and "--select-group N"
// (every object in group N, the ids as info shows them): selects those
// objects of the board as a click in the editor would, their groups with
// them. Prints the reason and returns false for a malformed list or an index
// or group that does not exist.
bool ApplySelection(const TParsedArgs& args, ObjektList& objects);
inline const std::set<std::string> SelectionOptions{"--select", "--select-group"};

// Refuses options that mean nothing in the chosen setting: when an option of
// names is present, prints "<option> <why>" on stderr and returns true (the
// command then exits with ExitUsage).
bool RefuseOptions(const TParsedArgs& args, std::initializer_list<const char*> names, const std::string& why);

} // namespace corvenna::cli
