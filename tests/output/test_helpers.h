/*
 * Builders for the output tests. AddPad and AddTrack make an object with InitPad or InitTrack and
 * append it through Add. Each returns the new object itself, so a test can change fields after
 * adding it. Lines splits generated text into lines. TCommaLocale makes output use a decimal comma
 * for one scope.
 */
#pragma once
// Small builders for boards used by the output tests.

#include "model/platine.h"

#include <QTemporaryDir>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

namespace corvenna::test {

// The owning pointer moves into the list and the pointed-to object is returned, which is how the
// via set-ups reach Plated after adding.
inline TObjekt& Add(ObjektList& list, ObjektPtr o)
{
    list.push_back(std::move(o));
    return *list.back();
}

inline TObjekt& AddPad(ObjektList& list, float x, float y, float drillRadius, float outer = 80, uint8_t layer = LayerC1,
                       uint8_t shape = ShapeRound)
{
    return Add(list, InitPad(TPunkt{x, y}, layer, shape, drillRadius, outer));
}

inline TObjekt& AddTrack(ObjektList& list, int32_t width, uint8_t layer, std::vector<TPunkt> pts)
{
    auto t = InitTrack(width, layer);
    for (TPunkt p : pts)
        AddPoint(*t, p);
    return Add(list, std::move(t));
}

// A trailing separator adds no empty last line, but two in a row give an empty one:
// "a\r\n\r\nb\r\n" gives {"a", "", "b"}, and empty text gives no lines.
inline std::vector<std::string> Lines(const std::string& text, std::string_view sep = "\r\n")
{
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t e = text.find(sep, pos);
        if (e == std::string::npos) {
            out.push_back(text.substr(pos));
            break;
        }
        out.push_back(text.substr(pos, e - pos));
        pos = e + sep.size();
    }
    return out;
}

// Numbers written with a decimal comma by C++ streams and, where the system
// has the locale, by the C library, for the lifetime of the object.
class TCommaLocale {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };

public:
    // std::locale::global returns the locale it replaces, and old_ keeps it. The C locales are
    // tried in order and the first that setlocale accepts wins; if none is installed the C library
    // stays as it was.
    TCommaLocale() : old_(std::locale::global(std::locale(std::locale::classic(), new Comma)))
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
            if (std::setlocale(LC_ALL, name))
                break;
    }
    // The C library goes back to "C", not to whatever locale it had before construction.
    ~TCommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(old_);
    }

private:
    std::locale old_;
};

} // namespace corvenna::test
