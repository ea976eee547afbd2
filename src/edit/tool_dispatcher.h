#pragma once
// Routes the pointer, the double-click and the keys to the tool of the
// current mode and keeps the interaction state they share. The window only
// translates its toolkit events into calls of this class.

#include "edit/tool.h"

#include <map>
#include <memory>

namespace corvenna {

class TPickIndex;

// A pointer event as the widget sees it; the dispatcher adds the board points.
struct TPointerInput {
    TButton Button = TButton::None;
    bool LeftHeld = false;
    bool RightHeld = false;
    TModifiers Mods;
    QPoint Client;
};

class TToolDispatcher {
public:
    explicit TToolDispatcher(TToolHost& host);
    ~TToolDispatcher();
    TToolDispatcher(const TToolDispatcher&) = delete;
    TToolDispatcher& operator=(const TToolDispatcher&) = delete;

    TInteraction State;

    // Tools by mode; registering a mode again replaces its tool.
    void Register(int mode, std::unique_ptr<TTool> tool);
    TTool* Tool(int mode) const;
    TTool* Current() const { return Tool(State.ToolMode); }
    TToolHost& Host() { return Host_; }
    TToolContext Context() { return TToolContext{Host_, State, *this}; }

    // The object lookup picking, frames and catching use; rebuilt on demand
    // after the document changed (see DocumentChanged).
    TPickIndex& Index();
    // The object list changed (objects added, removed, moved or resized).
    void DocumentChanged();

    // ---- pointer ----
    void MouseDown(const TPointerInput& in);
    void MouseMove(const TPointerInput& in);
    void MouseUp(const TPointerInput& in);
    // A double-click, delivered after the second press of the click.
    void DoubleClick(const TPointerInput& in);

    // ---- keys ----
    // The shortcut handler: true when the key was handled (consumed). The
    // window calls it only while the board view has the focus.
    bool ShortCut(const TKeyEvent& key);
    // Space-bar zoom: key down and key up that the shortcut handler left alone.
    void KeyDown(const TKeyEvent& key);
    void KeyUp(const TKeyEvent& key);

    // ---- tools ----
    // The common part of every tool button: mode, previews, selection rule,
    // pointer shape and command states. buttonId is a mode or tbRealAnsicht.
    // False when the tool refused (its dialog was cancelled): Standard is on.
    bool SelectTool(int buttonId);
    // Removes all previews of the current tool (before anything else draws).
    void EraseAllPreviews();
    // True while a track or zone is being drawn.
    bool Drawing();

    void PaintPreviews(QPainter& p, const QTransform& boardToClient);
    TCursorShape Cursor();
    THelpId Help();

    // The board point of a client pixel, unsnapped and snapped.
    TPointerEvent MakeEvent(const TPointerInput& in) const;

private:
    void RefreshPointerInfo(const TPointerEvent& e);
    bool ArrowKey(const TKeyEvent& key);

    TToolHost& Host_;
    std::map<int, std::unique_ptr<TTool>> Tools_;
    std::unique_ptr<TPickIndex> Index_;
};

// The button id of hotkey index i (0..13) in the order of the hotkey table.
int HotkeyButton(int index);

} // namespace corvenna
