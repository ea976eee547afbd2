#pragma once
// What the drawing and placing tools ask of the window beyond the tool host:
// values the host does not carry, the dialogs and the messages.

#include "edit/place_objects.h"
#include "edit/text_place.h"

#include <functional>

namespace corvenna {

class TToolDispatcher;

struct TFormChoice {
    bool Spiral = false;
    TPolygonForm Polygon;
    TSpiralForm SpiralForm;
};

struct TDrawingHooks {
    // The clearance new objects get.
    std::function<int32_t()> Clearance;
    // The keep-out toggle is down: zones become keep-out areas.
    std::function<bool()> KeepOut;
    // The tool changed tool values with the arrow keys; the boxes show them.
    std::function<void()> ValuesChanged;
    // The text dialog for new texts; false on Cancel. choosing: the tool is
    // being chosen (the dialog prepares its mirroring for the active layer),
    // else the next text is asked for after one was placed.
    std::function<bool(TTextValues&, bool choosing)> AskText;
    // The special-form dialog; false on Cancel.
    std::function<bool(TFormChoice&)> AskForm;
    // The font gave no strokes for the text.
    std::function<void()> TextNotGenerated;
    // The properties panel shows a track or zone that is being drawn (not on
    // the board yet); nullptr returns it to the selection.
    std::function<void(const TObjekt*)> ShowDrawn;
};

// Registers the track, zone, pad, SMD pad, circle, text and special-form tools.
void InstallDrawingTools(TToolDispatcher& d, const TDrawingHooks& hooks);

} // namespace corvenna
