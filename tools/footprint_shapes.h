#pragma once
// Footprints of the starter library built from one table row: pads, a print
// outline kept clear of the pads, and a pin-1 mark.

#include "footprint_table.h"
#include "model/objekt.h"

namespace corvenna::footprints {

// Builds the row's footprint; throws std::runtime_error for an unknown kind
// or a missing dimension. Pads come first, in pin order.
ObjektList BuildFootprint(const TFootprintRow& row);

// The kinds BuildFootprint knows.
const std::vector<std::string>& FootprintKinds();

} // namespace corvenna::footprints
