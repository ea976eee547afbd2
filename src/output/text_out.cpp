/*
 * Builds fixed-point text from AppendInt and writes files by handing the bytes to SaveBytes.
 */
#include "output/text_out.h"

#include "model/save_file.h"

namespace corvenna {

void AppendFixed(std::string& s, int64_t v, int decimals)
{
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Sign first, then the magnitude: (-5, 2) gives "-", "0", ".", then "5" padded to "05".
    if (v < 0) {
        s.push_back('-');
        v = -v;
    }
    AppendInt(s, v / scale);
    if (decimals <= 0)
        return;
    s.push_back('.');
    std::string frac = IntText(v % scale);
    s.append(size_t(decimals) - frac.size(), '0');
    s += frac;
}

std::string FixedText(int64_t v, int decimals)
{
    std::string s;
    AppendFixed(s, v, decimals);
    return s;
}

bool WriteFileAtomically(const QString& path, std::string_view bytes, QString* error)
{
    return SaveBytes(path, bytes, error);
}

} // namespace corvenna
