#pragma once
// Board outline milling: the centre lines of the tracks and circles on the
// outline layer as an HPGL file.

#include "model/platine.h"
#include "output/hpgl.h"

#include <QPoint>

#include <string>
#include <vector>

namespace corvenna {

// The outline milling dialog's controls, plus the settings it depends on.
struct TContourOptions {
    bool NurMarkierte = false;      // "Selected elements" instead of "All elements"
    THpglMirror Mirror = THpglMirror::None;
    TReferenceHoles ReferenceHoles; // shared with isolation milling
    bool SonderFaktor = false;      // setting "HPGLSonderFaktor"
};

// What the command needs before it offers the dialog: whether the outline
// layer holds a track or circle at all, and whether one of them is selected.
struct TContourMaterial {
    bool Any = false;
    bool AnySelected = false;
};
TContourMaterial ContourMaterial(const ObjektList& objects);

// The paths the outline milling follows, in list order: the points of each
// outline track, and each outline circle as n + 1 points along its centre
// line (a whole circle ends where it began), rounded to whole units.
std::vector<std::vector<QPoint>> ContourPaths(const ObjektList& objects, bool onlySelected);

// The HPGL file. "Selected elements" without a selected outline object falls
// back to all elements, as the dialog does.
std::string ContourHpgl(const TBoardSettings& board, const ObjektList& objects, const TContourOptions& options);

} // namespace corvenna
