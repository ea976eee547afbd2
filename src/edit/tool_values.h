#pragma once
// The current values of the tool panel (what new objects get), writing one of
// them into the selected objects, and reading the values the selection shares.

#include "model/objekt.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace corvenna {

// Internal units (0.01 mm); pad sizes are radii.
struct TToolValues {
    int32_t TrackWidth = 80;
    float PadOuter = 90.0f;
    float PadDrill = 30.0f;
    int32_t SmdWidth = 90;
    int32_t SmdHeight = 180;
    int PadShape = ShapeRound;
    bool Via = false;
};

enum class TToolCategory { TrackWidth, PadOuter, PadDrill, PadShape, Via, SmdWidth, SmdHeight };

// Writes the category's current value into every selected object on a visible
// layer that it applies to. touched is called for each changed object before
// and after its change (to repaint both areas). Returns the changed objects.
std::vector<TObjekt*> ApplyToolValue(ObjektList& list, const TLayerState& layers, TToolCategory category,
                                     const TToolValues& values,
                                     const std::function<void(const TObjekt&)>& touched = {});

// True when a selected object on a visible layer would take the category's value.
bool SelectionTakes(const ObjektList& list, const TLayerState& layers, TToolCategory category);

// A value the selected objects may share.
template <typename T>
struct TShared {
    bool Any = false;   // some selected object has the value
    bool Agree = true;  // they all have the same
    T Value{};
    void Add(T v)
    {
        if (Any && !(v == Value))
            Agree = false;
        Value = v;
        Any = true;
    }
    bool Common() const { return Any && Agree; }
};

struct TSelectionValues {
    TShared<int32_t> TrackWidth; // tracks and zones: Width; circles: Outer - Inner
    TShared<float> PadOuter;
    TShared<float> PadDrill;
    TShared<int> PadShape;
    TShared<int32_t> SmdWidth;   // side 0-1, rounded
    TShared<int32_t> SmdHeight;  // side 1-2, rounded
    TShared<int32_t> Clearance;
    bool AnyPad = false;
    bool LastPadVia = false;     // via state of the last selected pad in list order
};

TSelectionValues CollectSelectionValues(const ObjektList& list);

// Side lengths 0-1 and 1-2 of an SMD pad, rounded to whole units.
int32_t SmdSideA(const TObjekt& smd);
int32_t SmdSideB(const TObjekt& smd);

} // namespace corvenna
