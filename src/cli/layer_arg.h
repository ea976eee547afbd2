#pragma once
// Layer names on the command line: C1 S1 C2 S2 I1 I2 O.

#include <optional>
#include <string>

namespace corvenna::cli {

// The layer number of a name (case-insensitive), or nothing.
std::optional<int> ParseLayerName(const std::string& name);
// The name of a layer number ("" outside 1..7).
std::string LayerName(int layer);

} // namespace corvenna::cli
