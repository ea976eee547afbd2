#pragma once
// The tool framework: a tool is a small state machine over board points, the
// mouse buttons, the modifier keys and our own key codes. It never sees a
// widget; it reads and changes the document through TToolHost, which the main
// window implements (and tests implement without a window).
//
// Flow of one pointer event:
//   widget event -> TToolDispatcher (converts pixels to board points, keeps the
//   shared interaction state, swallows what the rules say) -> TTool of the
//   current ToolMode -> model operations + TToolHost calls (invalidate,
//   selection changed, previews changed, ...).
//
// Previews are painted by TTool::PaintPreviews over the cached board picture
// after every change the tool reports with TToolHost::UpdatePreviews(); the
// board itself is repainted only where a tool invalidates it.
//
// Writing a tool:
//   class TMyTool : public TTool { ... override what the tool reacts to ... };
//   dispatcher.Register(tmMyMode, std::make_unique<TMyTool>());
// Tools keep their own gesture state; the state several tools and the window
// share (ActionActive, FixPoint, CursorPoint, MoveDelta, ...) is in
// TInteraction, reachable as ctx.State.

#include "edit/tool_values.h"
#include "model/types.h"

#include <QPoint>
#include <QString>
#include <QTransform>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QPainter;

namespace corvenna {

class TProject;
struct TObjekt;
struct TViewport;
struct TRenderState;
class TToolDispatcher;

enum TToolMode : int {
    tmStandard = 0,
    tmLine = 1,
    tmCircle = 2,
    tmZoom = 3,
    tmPolygon = 5,
    tmRing = 6,
    tmLineText = 7,
    tmTest = 8,
    tmConnect = 9,
    tmVieleck = 10,
    tmAutoRoute = 11,
    tmInsert = 12,
    tmMessen = 13,
    tmSMDPad = 14,
    tmLoetstopp = 15,
};
// The photo-view button selects the zoom tool; its button id differs.
constexpr int tbRealAnsicht = 100;

// ---- input ----
enum class TButton { None, Left, Right, Middle };

struct TModifiers {
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};

struct TPointerEvent {
    TButton Button = TButton::None; // the button pressed or released; None for moves
    bool LeftHeld = false;          // buttons held after the event
    bool RightHeld = false;
    TModifiers Mods;                // from the event
    QPoint Client;                  // client pixel of the board view
    TPunkt Raw;                     // board point, unsnapped
    TPunkt Snapped;                 // board point on the grid through the origin
    // The point the drawing tools use: snapped unless Ctrl is held.
    TPunkt Point() const { return Mods.Ctrl ? Raw : Snapped; }
};

enum class TKey {
    Other,
    Space,
    Left,
    Right,
    Up,
    Down,
    Delete,
    Escape,
    Digit0,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Letter, // Letter holds 'A'..'Z'
};

struct TKeyEvent {
    TKey Key = TKey::Other;
    char Letter = 0;
    TModifiers Mods;
    bool AutoRepeat = false;
};

// ---- output ----
// Pointer shapes: the arrow and the six of our own cursor pictures.
enum class TCursorShape { Arrow, Lupe, Test, Changer, Connect, AutoRoute, Ring };

// Status-line help for a tool and its state; the window holds the texts.
enum class THelpId {
    None,
    StandardChanger,
    StandardFrame,
    Standard,
    TrackDrawing,
    TrackIdle,
    ZoneDrawing,
    ZoneIdle,
    Place,        // pad, SMD pad, text, special form
    ZoomFrame,
    ZoomIdle,
    Circle,
    Test,
    ConnectFirst,
    ConnectNext,
    AutoRoute,
    Measure,
    SolderMask,
    Paste,
};

// ---- state shared by the tools and the window ----
struct TInteraction {
    int ToolMode = tmStandard;
    bool ActionActive = false;
    TPunkt FixPoint;
    TPunkt CursorPoint;
    TPunkt BendPoint;
    int BendMode = 0;
    TPunkt MoveDelta;
    TRect SelectionBox;
    bool MovingSelection = false;
    bool SkipFirstMove = false;
    bool NodeDrag = false;
    bool NodeGrabPending = false;
    int NodeObject = -1;
    int NodeIndex = -1;
    bool NodeInserted = false;
    bool CatchHit = false;
    std::vector<TPunkt> CatchList;
    bool IgnoreNextPress = false;
    bool SpaceZoom = false;
    int SavedToolMode = tmStandard;
    int SavedToolButton = tmStandard; // tbRealAnsicht when the photo view was on
    int ConnectFirst = -1;
    int ConnectHover = -1;
    int MaskHover = -1;
    int RouteHover = 0;
    int PopupObject = -1;
    QPoint PopupPoint;
    // Not in the table of the pointer handling but needed by it: the button
    // id of the selected tool and whether the left button is down.
    int ToolButton = tmStandard;
    bool LeftDown = false;
    QPoint LastClient{-1, -1};
};

// ---- what a tool may ask of the window ----
class TToolHost {
public:
    virtual ~TToolHost() = default;

    // The document; every change starts with TakeSnapshot(project).
    virtual TProject& Project() = 0;
    // Zoom, scroll, board size, origin and grid of the board view.
    virtual const TViewport& View() const = 0;
    // Current values of the tool panel (widths, pad and SMD sizes, ...).
    virtual TToolValues& Values() = 0;
    // Colours and switches for drawing objects in previews.
    virtual TRenderState RenderState() const = 0;
    // Modifier keys at this moment (catching and the group rule read them
    // when they act, not from the event that started a gesture).
    virtual TModifiers KeyboardModifiers() const = 0;
    // Lengths are shown in mil instead of mm.
    virtual bool ShowMil() const { return false; }
    // The hotkey letters of the 14 tools (index order), '_' for none.
    virtual std::string Hotkeys() const { return "ZLPSRFNTCAXMVO"; }

    // ---- repainting ----
    // An object's area changed (document edit): repaint it and forget cached
    // lookups of the object list.
    virtual void InvalidateObject(const TObjekt& o) = 0;
    // Only the look of an object changed (selection, highlight).
    virtual void RepaintObject(const TObjekt& o) { InvalidateObject(o); }
    virtual void InvalidateArea(const TRect& board) = 0;
    // The document changed in many places.
    virtual void InvalidateAll() = 0;
    // The previews changed; the overlay is painted again over the cached board.
    virtual void UpdatePreviews() = 0;

    // ---- window state ----
    // After every change of the selection: commands, value boxes, properties panel.
    virtual void UpdateCommandStates() = 0;
    // The tool panel takes the values of the selection.
    virtual void TakeSelectionValues() {}
    // Selects a tool as its button does (button id: a TToolMode or tbRealAnsicht).
    virtual void SelectToolButton(int buttonId) = 0;
    virtual void SetCursorShape(TCursorShape) {}
    virtual void ShowHelp(THelpId) {}
    // The coordinate read-out: a board point, or an offset while moving.
    virtual void ShowPosition(TPunkt, QPoint /*client*/) {}
    virtual void ShowOffset(TPunkt) {}
    // The read-out shows an arc's start and end angle (whole degrees) while a handle is dragged.
    virtual void ShowArcAngles(int /*start*/, int /*end*/) {}
    // The measuring read-out box with its top left corner at a client pixel:
    // the texts of dX, dY, the distance and the angle. Hide removes it.
    virtual void ShowMeasureReadout(QPoint /*topLeft*/, const std::array<QString, 4>& /*values*/) {}
    virtual void HideMeasureReadout() {}
    // Name tip beside the pointer; an empty name hides it.
    virtual void ShowNameTip(QPoint /*client*/, const std::string& /*name*/) {}
    // Keeps the pointer events coming to the board during a gesture.
    virtual void GrabPointer(bool /*on*/) {}
    // Scrolls when the pointer nears an edge of the view while the left button is held.
    virtual void AutoScroll(QPoint /*client*/) {}
    // The hourglass while a tool works for a noticeable moment.
    virtual void Busy(bool /*on*/) {}
    // The connection test's net search: a window may run it beside its
    // thread and mark the net when it is found (true); false, and the tool
    // searches at once itself. A new search drops the one under way.
    virtual bool StartNetSearch(int /*picked*/) { return false; }
    virtual void CancelNetSearch() {}

    // ---- view commands ----
    virtual void PushView() {}
    // New zoom with the view centred on a board point (x, distance below the top edge).
    virtual void ZoomCentred(double /*zoom*/, int /*cx*/, int /*cy*/) {}
    virtual void SetZoom(double /*zoom*/) {}
    // Moves the mouse pointer to where it is (so the shape follows a tool change).
    virtual void RefreshPointer() {}

    // ---- menus and dialogs ----
    virtual void ShowBoardPopup(QPoint /*client*/) {}
    // The node menu for node `node` of object `object`.
    virtual void ShowNodePopup(QPoint /*client*/, int /*object*/, int /*node*/) {}
    // Edits a text object (double-click); true when it was edited.
    virtual bool EditText(int /*index*/) { return false; }

    // ---- commands reached by keys ----
    virtual void DeleteCommand() {}
    virtual void PlatedCommand() {}
    virtual void SetActiveLayer(int /*layer*/) {}
    virtual void ToggleLayerVisible(int /*layer*/) {}
    virtual void SetOriginAt(TPunkt /*board*/) {}
};

// What every tool call gets.
struct TToolContext {
    TToolHost& Host;
    TInteraction& State;
    TToolDispatcher& Tools;
    TProject& Project() { return Host.Project(); }
};

enum class TKeyResult { NotHandled, Handled };

class TTool {
public:
    virtual ~TTool() = default;

    // Asked before the tool is selected (a tool may open its dialog here);
    // false keeps the tool from being selected and the Standard tool is chosen.
    virtual bool Enter(TToolContext&) { return true; }
    // The tool was selected (after the common steps of a tool change) / left.
    virtual void Activate(TToolContext&) {}
    virtual void Deactivate(TToolContext&) {}

    virtual void MouseDown(TToolContext&, const TPointerEvent&) {}
    virtual void MouseMove(TToolContext&, const TPointerEvent&) {}
    virtual void MouseUp(TToolContext&, const TPointerEvent&) {}
    virtual void DoubleClick(TToolContext&, const TPointerEvent&) {}

    // Fixed keys offered to the tool first (space while drawing, arrows,
    // Delete while drawing). Handled stops the key.
    virtual TKeyResult KeyDown(TToolContext&, const TKeyEvent&) { return TKeyResult::NotHandled; }

    // A track or zone is under way: space, Delete and the arrows go to the tool.
    virtual bool Drawing(const TToolContext&) const { return false; }

    // Removes every preview and forgets a half-done gesture that has no
    // document change yet (tool change, space zoom, scrolling).
    virtual void ErasePreviews(TToolContext&) {}

    // Draws the previews over the board; boardToClient maps internal units
    // to client pixels of the board view.
    virtual void PaintPreviews(TToolContext&, QPainter&, const QTransform& /*boardToClient*/) {}

    virtual TCursorShape Cursor(const TToolContext&) const { return TCursorShape::Arrow; }
    virtual THelpId Help(const TToolContext&) const { return THelpId::None; }
    // The drawing tools snap the read-out; Standard, zoom, test, connect and autoroute do not.
    virtual bool SnapsReadout() const { return true; }
    // The tool filled the coordinate read-out itself after a pointer event.
    virtual bool OwnReadout(TToolContext&) { return false; }
};

} // namespace corvenna
