/*
 * Maps command-line layer names to layer numbers 1 to 7 and back through one table, where a name's
 * position plus one is its number, so both directions always agree.
 */
#include "cli/layer_arg.h"

#include <algorithm>
#include <cctype>

namespace corvenna::cli {

namespace {
const char* const kNames[] = {"C1", "S1", "C2", "S2", "I1", "I2", "O"};
}

std::optional<int> ParseLayerName(const std::string& name)
{
    std::string upper = name;
    // Upper-casing first lets "c1", "C1" and "c1" in any mix all match the table.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    for (int i = 0; i < 7; ++i)
        if (upper == kNames[i])
            return i + 1;
    return std::nullopt;
}

std::string LayerName(int layer) { return layer >= 1 && layer <= 7 ? kNames[layer - 1] : ""; }

} // namespace corvenna::cli
