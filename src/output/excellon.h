#pragma once
// The Excellon drill file and the drill list text.

#include "model/platine.h"
#include "output/drill_holes.h"

#include <string>

namespace corvenna {

// The drill export dialog's controls.
struct TDrillOptions {
    bool Bohrungen = true;   // admit pads that are not through-plated
    bool Vias = true;        // admit through-plated pads
    bool Side2 = false;      // "Drill from side 2 (x-mirrored)"
    bool Sortieren = true;   // "Sort drillings"
    bool Millimetres = false; // "mm (format 3.3)" instead of "Inch (format 2.4)"
    bool DeleteLeadingZeros = false;
    // Self-describing output for strict readers: the zero mode after the
    // unit, the number format as a FILE_FORMAT comment, and tool sizes that
    // always carry a decimal point.
    bool Conformant = false;
    // Conformant mode: the copper layers the holes run through (the file
    // function names the span 1..CopperLayers) and whether the file is one
    // of several of one export sharing their coordinates.
    int CopperLayers = 2;
    bool SameCoordinates = false;

    THoleFilter Filter() const { return THoleFilter{Bohrungen, Vias}; }
};

// The whole drill file, CR LF line ends.
std::string ExcellonText(const TBoardSettings& board, const ObjektList& objects, const TDrillOptions& options);

// One tool's diameter as written after "C": D / 2540 inch to three decimals,
// or D / 100 mm to two, at most four significant digits, no trailing zeros.
std::string ExcellonToolSize(int32_t diameter, bool millimetres, bool withPoint = false);
// One coordinate (internal units) as written after "X" or "Y".
std::string ExcellonCoordinate(int32_t v, bool millimetres, bool deleteLeadingZeros);

// The drill list: one line per diameter with its count, a rule and the total.
// mil: sizes in mil instead of millimetres. Lines end with "\n".
std::string DrillListText(const ObjektList& objects, const THoleFilter& filter, bool mil);

} // namespace corvenna
