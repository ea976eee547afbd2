#pragma once
// What a mill does, move by move: the tool paths behind a G-code file, kept
// apart from any dialect so the file writer and a drawing of the paths on
// the board read the same moves.
//
// Coordinates are the machine's, in millimetres: X and Y those of the Gerber
// files of the board (the board's lower-left corner at 0, 0), mirrored when
// the output is; Z 0 is the work surface, cuts go below it.

#include "model/platine.h"
#include "output/gcode_settings.h"

#include <QPointF>

#include <string>
#include <vector>

namespace corvenna {

enum class TMoveKind : uint8_t {
    Rapid,   // straight at rapid speed (G0)
    Feed,    // straight at Feed (G1)
    ArcCW,   // clockwise seen from above about Centre, Z moving evenly (G2)
    ArcCCW,  // counter-clockwise (G3)
    Drill,   // a hole at X, Y down to Z from the safe height and back (a
             // canned cycle where the dialect has one, else plunges)
};

struct TMove {
    TMoveKind Kind = TMoveKind::Rapid;
    double X = 0, Y = 0, Z = 0; // end point (Drill: the hole and its bottom)
    double Feed = 0;            // mm/min, for everything but Rapid
    double CX = 0, CY = 0;      // arc centre
    double Peck = 0;            // Drill: depth per peck, 0 for one plunge
};

// The moves of one tool. They start and end at the safe height; the writer
// adds the spindle, the tool change and the way to and from the safe height.
struct TToolSection {
    int Number = 1;           // tool number, counted from 1 within the file
    double Diameter = 0;      // mm
    std::string Label;        // "isolation", "drill", "end mill", "cut-out"
    std::vector<TMove> Moves;
};

// What a toolpath was made of, for the file's header.
enum class TToolpathKind { Isolation, Drilling, Cutout };

struct TToolpath {
    TToolpathKind Kind = TToolpathKind::Isolation;
    int Layer = 0;            // isolation: the copper layer
    double SafeZ = 2.0;
    std::vector<TToolSection> Sections;
    // Everything the output mode wants said on stderr or in the window
    // (outline pieces that do not close, tabs that did not fit, ...).
    std::vector<std::string> Notes;
};

// Board (internal units, y up) to machine coordinates and back.
class TMachineFrame {
public:
    TMachineFrame(const TBoardSettings& board, const TGcodeMirror& mirror);
    QPointF ToMachine(double x, double y) const;
    // The board point under a machine point (for drawing the paths on the board).
    QPointF ToBoard(QPointF machine) const;
    bool Mirrored() const { return mirrored_; }

private:
    double boardHeight_ = 0;
    bool mirrored_ = false;
    double axis2_ = 0; // twice the mirror axis, mm
};

// Appends the cuts of closed loops (machine mm, first point not repeated)
// to moves: rapid over the start at the safe height, plunge, once round,
// back up. Loops go in nearest-first order starting from `from` (updated to
// the last position), each entered at its vertex nearest the tool.
void AppendClosedLoops(std::vector<TMove>& moves, std::vector<std::vector<QPointF>> loops, double depth,
                       double safeZ, double feed, double plungeFeed, QPointF& from);

// A closed loop turned to run clockwise (seen from above, y up) when
// clockwise is set, else counter-clockwise.
void Orient(std::vector<QPointF>& loop, bool clockwise);
double SignedArea(const std::vector<QPointF>& loop); // positive: counter-clockwise

// Loops of an oriented area (outer boundaries counter-clockwise, holes
// clockwise, as the offsets give them) turned to the cutting direction:
// climb keeps the material that stays on the right. materialInside: the
// outer boundaries enclose what stays (grown copper, the board) rather than
// what goes (a cleared area).
void OrientForCut(std::vector<std::vector<QPointF>>& loops, TCutDirection direction, bool materialInside);

// The total length of the cutting moves (Feed and arcs, XY only), for tests
// and for the window's estimate.
double CuttingLength(const TToolSection& s);

} // namespace corvenna
