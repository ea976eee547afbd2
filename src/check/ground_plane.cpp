/*
 * Implements the ground-plane switches and the clearance command on a TProject. The button and
 * menu pick a layer from the active one, and SetGroundPlane writes the on/off state both to the
 * view and to the current board's record. MakeKeepOutArea turns a finished zone into a keep-out
 * area. ApplyClearanceToSelection converts millimetres to internal units and stores them in every
 * selected object.
 */
#include "check/ground_plane.h"

#include "model/undo.h"

namespace corvenna {

int GroundPlaneButtonLayer(int activeLayer) { return IsCopperLayer(activeLayer) ? activeLayer : 0; }

int GroundPlaneMenuLayer(int activeLayer)
{
    return (activeLayer == LayerC1 || activeLayer == LayerS1) ? LayerC1 : LayerC2;
}

bool SetGroundPlane(TProject& p, int layer, bool on)
{
    if (!IsCopperLayer(layer) || !p.HasBoard())
        return false;
    // Copper layers are numbered from 1, so layer n uses index n - 1; the view and the record are
    // both set so they stay in step.
    p.View.AutoMasseOn[size_t(layer - 1)] = on ? 1 : 0;
    p.Current().Record.AutoMasseOn[size_t(layer - 1)] = on ? 1 : 0;
    for (auto& o : p.Objects())
        if (o->KeepOut)
            o->Selected = 0;
    p.Modified = true;
    p.NotifyCommands();
    return true;
}

bool ToggleGroundPlaneFromMenu(TProject& p)
{
    const int layer = GroundPlaneMenuLayer(p.View.ActiveLayerNumber());
    const bool on = !p.View.GroundPlaneOn(layer);
    SetGroundPlane(p, layer, on);
    return on;
}

void MakeKeepOutArea(TObjekt& zone)
{
    zone.KeepOut = 1;
    if (zone.Layer == LayerS1)
        zone.Layer = LayerC1;
    else if (zone.Layer == LayerS2)
        zone.Layer = LayerC2;
}

int32_t ApplyClearanceToSelection(TProject& p, double mm, bool takeSnapshot)
{
    // For example 0.4 mm gives Round(40.0) = 40. The value is returned even when there is no board
    // or no selection, so the caller can still use it as the default.
    const int32_t value = Round(mm * 100.0);
    if (!p.HasBoard())
        return value;
    // The snapshot is taken only after a selected object is found, so an empty selection leaves no
    // undo step.
    bool any = false;
    for (const auto& o : p.Objects())
        any = any || o->Selected;
    if (!any)
        return value;
    if (takeSnapshot)
        TakeSnapshot(p);
    for (auto& o : p.Objects())
        if (o->Selected)
            o->Clearance = value;
    p.Modified = true;
    return value;
}

} // namespace corvenna
