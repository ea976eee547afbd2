#pragma once
// The transformation commands on the selected objects of a board list:
// rotation and mirroring about the selection's centre, alignment of edges
// and centres, snapping to the grid, side and layer changes, deleting what
// lies off the board, names. None of them takes an undo step; the caller
// records one first.

#include "model/objekt.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvenna {

// The box of an object's outline as picking sees it (its hit-test outline at
// zoom 1): the corners of the outline polygons, so that a symmetric object
// has its own centre in the middle. Nothing for an object without an outline.
std::optional<TRect> OutlineBox(const TObjekt& o);

// The union of the outline boxes of the selected objects; nothing when no
// selected object has an outline. Large selections cost only the few
// outlines that can lie on the box's edges.
std::optional<TRect> SelectionBox(const ObjektList& list);
// The middle of a box in whole units (Left + width div 2, Bottom - height div 2).
TPunkt BoxCentre(const TRect& box);

// Turns every selected object clockwise on the screen by angle degrees
// about c, or mirrors it about the vertical (horizontal) line through c.
void RotateSelection(ObjektList& list, double angle, TPunkt c);
void MirrorSelection(ObjektList& list, bool horizontal, TPunkt c);

// The outline box the selection would have after turning by angle about c,
// computed without touching the objects.
std::optional<TRect> RotatedSelectionBox(const ObjektList& list, double angle, TPunkt c);

// Align tags of the align menu.
enum TAlign { AlignTop = 1, AlignBottom = 2, AlignLeft = 3, AlignRight = 4, AlignHCentre = 5, AlignVCentre = 6 };
// Moves the selected objects, each group as one piece, so that their chosen
// edges or centres meet those of the whole selection. True when anything moved.
bool AlignSelection(ObjektList& list, int tag);

// Snaps a reference point of every selected object (a group's first pad
// for the whole group) to the grid and moves the object with it.
// snap maps a board point to the nearest grid point. True when anything moved.
bool SnapSelectionToGrid(ObjektList& list, const std::function<TPunkt(TPunkt)>& snap);

// The selected objects on the other board side / on one layer.
void ChangeSideOfSelection(ObjektList& list);
void PutSelectionOnLayer(ObjektList& list, uint8_t layer);

// Deletes every object whose bounds do not meet the board (0, 0) to
// (width, -height); touching the edge keeps it. Returns how many went.
size_t DeleteOutsideBoard(ObjektList& list, int32_t width, int32_t height);

// The name of the first selected object that has one, or "".
std::string FirstSelectedName(const ObjektList& list);
// Names every selected object (blanks around the name dropped; empty clears).
void NameSelection(ObjektList& list, const std::string& name);
// Selects exactly the objects of that name (no group rule); objects whose
// selection changed are appended to changed.
void SelectByName(ObjektList& list, const std::string& name, std::vector<TObjekt*>* changed = nullptr);

} // namespace corvenna
