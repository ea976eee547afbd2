#pragma once
// The ground-plane switches of the layers and the clearance command.

#include "model/project.h"

#include <cstdint>

namespace corvenna {

// Clearance given to new objects when the program starts (0.4 mm).
constexpr int32_t StartDefaultClearance = 40;

// The layer whose plane the status-bar button shows, or 0 when the active
// layer is not a copper layer (the button is then disabled).
int GroundPlaneButtonLayer(int activeLayer);
// The layer the menu item toggles: C1 while C1 or S1 is active, else C2.
int GroundPlaneMenuLayer(int activeLayer);

// Switches the plane of a copper layer of the current board on or off:
// keep-out areas are deselected and the project is marked modified.
// False (nothing changed) for a layer that is not copper.
bool SetGroundPlane(TProject& p, int layer, bool on);
// The menu command: toggles the plane of GroundPlaneMenuLayer; returns the new state.
bool ToggleGroundPlaneFromMenu(TProject& p);

// A zone finished while the keep-out button is down becomes a keep-out area;
// one drawn on a silkscreen goes to the copper layer of that side.
void MakeKeepOutArea(TObjekt& zone);

// The clearance command: every selected object of the current board gets
// the clearance round(mm * 100), which also becomes the default clearance
// (returned). With takeSnapshot an undo state is taken first, but only when
// something is selected.
int32_t ApplyClearanceToSelection(TProject& p, double mm, bool takeSnapshot);

} // namespace corvenna
