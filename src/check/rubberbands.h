#pragma once
// Rubberbands: the connections between pads that copper still has to make.
// Each is held by both of its pads, in their Connections lists.

#include "model/project.h"

#include <string>

namespace corvenna {

// Where a rubberband meets a pad: the pad's centre.
TPunkt ConnectionPoint(const TObjekt& pad);
// Some pad or SMD pad of the list has a rubberband (the clear command is enabled).
bool HasRubberbands(const ObjektList& objects);
// a holds b and b holds a.
bool HasRubberband(const TObjekt& a, const TObjekt& b);
// Adds the rubberband between a and b to both lists (where it is missing).
void AddRubberband(TObjekt& a, TObjekt& b);
// Removes the rubberband between a and b from both lists.
void RemoveRubberband(TObjekt& a, TObjekt& b);
// The connect tool: removes the rubberband when both hold it, else adds it.
// Takes one undo state first. False when a and b are not two different pads.
bool ToggleRubberband(TProject& p, int a, int b);

struct TClearConnectionsResult {
    int Removed = 0;   // rubberbands removed (each counted once)
    int Remaining = 0; // rubberbands left
};

// Removes every rubberband whose two pads are already joined by copper
// (the ground plane counts as copper); clears marks and cached regions.
TClearConnectionsResult ClearConnections(ObjektList& objects, const TBoardSettings& board);
// The command: one undo state, then the above on the current board.
TClearConnectionsResult ClearConnections(TProject& p);
// The report of the command in the interface language (0 German, 1 English, 2 French).
std::string ClearConnectionsMessage(const TClearConnectionsResult& r, int language);

} // namespace corvenna
