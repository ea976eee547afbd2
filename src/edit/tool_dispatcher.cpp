/*
 * Turns the window's pointer and key input into calls on the tool registered for the current mode,
 * and keeps the interaction state those tools share in State. Each pointer handler builds a
 * TPointerEvent with MakeEvent and updates State. It then lets Current() act through a
 * TToolContext before running the common steps: pointer grabbing, the gesture flag and the
 * readout. SelectTool is the single path for changing mode. It lets the next tool refuse,
 * deactivates the old one, resets the gesture flags and clears the selection for some tools. Arrow
 * keys move the selection under an undo snapshot, and DocumentChanged drops the pick index so it
 * is rebuilt after edits.
 */
#include "edit/tool_dispatcher.h"

#include "edit/picking.h"
#include "model/groups.h"
#include "model/project.h"
#include "model/undo.h"
#include "view/viewport.h"

namespace corvenna {

namespace {

// Past this many objects one repaint of the view is cheaper than collecting
// each object's rectangle.
constexpr size_t ManyObjects = 400;

// Tools that start with nothing selected.
bool DeselectsAll(int buttonId)
{
    // Takes the button id, not the mode, so tbRealAnsicht is listed here although SelectTool maps
    // it to tmZoom; tmConnect is absent because SelectTool deselects only pad-like objects for it.
    switch (buttonId) {
    case tmLine:
    case tmCircle:
    case tmSMDPad:
    case tmRing:
    case tmLineText:
    case tmVieleck:
    case tmTest:
    case tmAutoRoute:
    case tbRealAnsicht:
    case tmLoetstopp:
    case tmMessen:
    case tmPolygon:
        return true;
    default:
        return false;
    }
}

// Tools whose left press leaves no gesture of their own behind: the common
// step fixes the press point and marks a gesture.
bool TakesPressPoint(int mode) { return mode != tmStandard && mode != tmZoom && mode != tmPolygon; }

} // namespace

int HotkeyButton(int index)
{
    // Position i is the tool of hotkey letter i in the host's hotkey string, so index 0 gives
    // tmZoom and index 13 gives tmLoetstopp.
    static const int buttons[14] = {tmZoom,    tmLine,    tmCircle,  tmSMDPad,      tmRing,  tmPolygon, tmVieleck,
                                    tmLineText, tmConnect, tmAutoRoute, tmTest, tmMessen, tbRealAnsicht, tmLoetstopp};
    // Any index outside 0..13 gives -1; for example HotkeyButton(14) and HotkeyButton(-1) both
    // return -1.
    return index >= 0 && index < 14 ? buttons[index] : -1;
}

// The pick index exists from construction on, so Index() can always dereference it; Host_ is a
// reference, so the host must outlive the dispatcher.
TToolDispatcher::TToolDispatcher(TToolHost& host) : Host_(host), Index_(std::make_unique<TPickIndex>()) {}
TToolDispatcher::~TToolDispatcher() = default;

// The replaced tool, if any, is destroyed here by its unique_ptr.
void TToolDispatcher::Register(int mode, std::unique_ptr<TTool> tool) { Tools_[mode] = std::move(tool); }

TTool* TToolDispatcher::Tool(int mode) const
{
    auto it = Tools_.find(mode);
    // A mode with no registered tool yields nullptr; every caller treats that as "no tool", for
    // example Cursor falls back to Arrow and Help to None.
    return it == Tools_.end() ? nullptr : it->second.get();
}

TPickIndex& TToolDispatcher::Index() { return *Index_; }
void TToolDispatcher::DocumentChanged() { Index_->Invalidate(); }

TPointerEvent TToolDispatcher::MakeEvent(const TPointerInput& in) const
{
    TPointerEvent e;
    e.Button = in.Button;
    e.LeftHeld = in.LeftHeld;
    e.RightHeld = in.RightHeld;
    e.Mods = in.Mods;
    e.Client = in.Client;
    const TViewport& v = Host_.View();
    // Raw is the unsnapped board point and Snapped the grid-snapped one; tools and the readout
    // choose between them.
    e.Raw = v.PixelToBoard(in.Client, false);
    e.Snapped = v.PixelToBoard(in.Client, true);
    return e;
}

void TToolDispatcher::MouseDown(const TPointerInput& in)
{
    const TPointerEvent e = MakeEvent(in);
    // LastClient is kept for the Digit0 shortcut, which sets the origin under the last known
    // pointer position.
    State.LastClient = in.Client;
    if (in.Button == TButton::Left)
        State.LeftDown = true;
    // LeftDown was already updated, so a swallowed press still leaves the button state right;
    // exactly one press is swallowed.
    if (State.IgnoreNextPress) {
        State.IgnoreNextPress = false;
        return;
    }
    if (in.Button == TButton::Middle || in.Button == TButton::None)
        return;
    // A right press while the left button is held does nothing.
    if (in.Button == TButton::Right && in.LeftHeld)
        return;
    // With no tool for the mode, a left press still reaches the common press-point step below.
    TToolContext ctx = Context();
    const int mode = State.ToolMode;
    if (TTool* t = Current()) {
        t->MouseDown(ctx, e);
    } else if (in.Button == TButton::Right) {
        // A tool whose work is not there yet still gives the board back.
        Host_.SelectToolButton(tmStandard);
        return;
    }
    // A tool that switched modes inside its MouseDown owns the rest of this press, so none of the
    // common steps below run for it.
    if (State.ToolMode != mode)
        return; // the tool handed over to another one
    if (in.Button == TButton::Left) {
        // For a mode such as tmLine, a left press with no gesture active sets FixPoint and
        // CursorPoint to the press point and marks the gesture; tmStandard, tmZoom and tmPolygon
        // are left to their tools.
        if (TakesPressPoint(mode) && !State.ActionActive) {
            State.FixPoint = State.CursorPoint = e.Point();
            State.ActionActive = true;
        }
        // The pointer stays grabbed while a gesture runs, whether the tool or the step above
        // started it.
        if (State.ActionActive)
            Host_.GrabPointer(true);
    } else if (TakesPressPoint(mode) || mode == tmPolygon) {
        // A right press ends the gesture in every mode but tmStandard and tmZoom: the flag is
        // cleared, the grab released and the command states refreshed.
        State.ActionActive = false;
        Host_.GrabPointer(false);
        Host_.UpdateCommandStates();
    }
}

void TToolDispatcher::MouseMove(const TPointerInput& in)
{
    const TPointerEvent e = MakeEvent(in);
    State.LastClient = in.Client;
    // LeftDown is taken from the held state on every move, so it recovers even if a release was
    // never delivered.
    State.LeftDown = in.LeftHeld;
    // Auto-scrolling runs only during a left drag.
    if (in.LeftHeld)
        Host_.AutoScroll(in.Client);
    TToolContext ctx = Context();
    TTool* t = Current();
    if (t)
        t->MouseMove(ctx, e);
    RefreshPointerInfo(e);
}

void TToolDispatcher::RefreshPointerInfo(const TPointerEvent& e)
{
    TTool* t = Current();
    TToolContext ctx = Context();
    // Readout priority: the tool's own readout first, then the move offset while a selection is
    // dragged, then the caught point, and otherwise the pointer position, snapped unless the tool
    // asks for the raw one.
    const bool own = t && t->OwnReadout(ctx);
    if (own)
        Host_.SetCursorShape(Cursor());
    else if (State.MovingSelection && State.ActionActive)
        Host_.ShowOffset(State.MoveDelta);
    else if (State.CatchHit)
        Host_.ShowPosition(State.CursorPoint, e.Client);
    else
        Host_.ShowPosition(!t || t->SnapsReadout() ? e.Point() : e.Raw, e.Client);
    Host_.SetCursorShape(Cursor());
    Host_.ShowHelp(Help());
}

void TToolDispatcher::MouseUp(const TPointerInput& in)
{
    const TPointerEvent e = MakeEvent(in);
    State.LastClient = in.Client;
    if (in.Button == TButton::Left)
        State.LeftDown = false;
    // Middle and other buttons reach no tool on release, matching MouseDown, which ignores them
    // too.
    if (in.Button != TButton::Left && in.Button != TButton::Right)
        return;
    TToolContext ctx = Context();
    if (TTool* t = Current())
        t->MouseUp(ctx, e);
    // The grab is released only once no gesture is active, so a tool that keeps its gesture across
    // clicks keeps the pointer.
    if (!State.ActionActive)
        Host_.GrabPointer(false);
    RefreshPointerInfo(e);
}

void TToolDispatcher::DoubleClick(const TPointerInput& in)
{
    // The toolkit delivers the second press before the double-click; a tool
    // that acts on the double-click undoes what that press began.
    if (in.Button != TButton::Left)
        return;
    const TPointerEvent e = MakeEvent(in);
    TToolContext ctx = Context();
    if (TTool* t = Current())
        t->DoubleClick(ctx, e);
}

bool TToolDispatcher::ArrowKey(const TKeyEvent& key)
{
    TToolContext ctx = Context();
    // The tool sees the arrow key first; only an unhandled key moves the selection.
    if (TTool* t = Current(); t && t->KeyDown(ctx, key) == TKeyResult::Handled)
        return true;
    TProject& p = Host_.Project();
    // Without a board the key is still reported as handled.
    if (!p.HasBoard())
        return true;
    // Ctrl moves by one unit, otherwise by one grid pitch; with a pitch of 127, Right moves every
    // selected object by +127 in X.
    const double step = key.Mods.Ctrl ? 1.0 : Host_.View().GridPitch;
    float dx = 0, dy = 0;
    switch (key.Key) {
    case TKey::Left: dx = float(-step); break;
    case TKey::Right: dx = float(step); break;
    // Up is positive Y, so board Y grows upward; the default case covers Down.
    case TKey::Up: dy = float(step); break;
    default: dy = float(-step); break;
    }
    // The snapshot is taken before any object moves, so undo restores the old positions.
    TakeSnapshot(p);
    // With, say, 401 selected objects a single full repaint replaces per-object invalidation; the
    // count is taken once before the loop.
    const bool many = size_t(SelectedCount(p.Objects())) > ManyObjects;
    for (auto& o : p.Objects()) {
        if (!o->Selected)
            continue;
        // The old area is invalidated before the move, and the new area plus each connected object
        // after it, so both places repaint.
        if (!many)
            Host_.InvalidateObject(*o);
        MoveObjekt(*o, dx, dy);
        if (many)
            continue;
        Host_.InvalidateObject(*o);
        for (const TObjekt* c : o->Connections)
            Host_.InvalidateObject(*c);
    }
    if (many)
        Host_.InvalidateAll();
    // Positions changed, so the pick index must be rebuilt before the next pick.
    DocumentChanged();
    Host_.UpdateCommandStates();
    return true;
}

bool TToolDispatcher::ShortCut(const TKeyEvent& key)
{
    // Alt combinations are never handled here and go back to the window.
    if (key.Mods.Alt)
        return false;
    TToolContext ctx = Context();
    TTool* t = Current();
    bool handled = true;
    switch (key.Key) {
    case TKey::Space:
        // Space is consumed only while drawing and only if the tool takes it; otherwise it is left
        // for the space-bar zoom in KeyDown.
        handled = Drawing() && t && t->KeyDown(ctx, key) == TKeyResult::Handled;
        break;
    case TKey::Left:
    case TKey::Right:
    case TKey::Up:
    case TKey::Down:
        // Arrow keys always count as handled, whatever ArrowKey returns.
        ArrowKey(key);
        break;
    case TKey::Delete:
        // While drawing, Delete goes to the tool instead of the delete command.
        if (Drawing() && t)
            t->KeyDown(ctx, key);
        else
            Host_.DeleteCommand();
        break;
    case TKey::Digit0:
        Host_.SetOriginAt(Host_.View().PixelToBoard(State.LastClient, false));
        break;
    case TKey::F1:
    case TKey::F2:
    case TKey::F3:
    case TKey::F4:
        // F1 selects layer 1 and F4 layer 4; the arithmetic relies on F1..F4 being consecutive in
        // TKey, as does F5..F8 below.
        Host_.SetActiveLayer(int(key.Key) - int(TKey::F1) + 1);
        break;
    case TKey::F5:
    case TKey::F6:
    case TKey::F7:
    case TKey::F8:
        Host_.ToggleLayerVisible(int(key.Key) - int(TKey::F5) + 1);
        break;
    case TKey::F12:
        Host_.PlatedCommand();
        break;
    default:
        handled = false;
        break;
    }
    // With Ctrl held, an unhandled key stops here, so Escape and letter hotkeys never act with
    // Ctrl.
    if (handled || key.Mods.Ctrl)
        return handled;
    if (key.Key == TKey::Escape) {
        Host_.SelectToolButton(tmStandard);
        return true;
    }
    if (key.Key == TKey::Letter) {
        const std::string keys = Host_.Hotkeys();
        // The loop stops at 14 characters, so HotkeyButton never gets an index outside its table;
        // a '_' in the string can never match.
        for (size_t i = 0; i < keys.size() && i < 14; ++i)
            if (keys[i] == key.Letter && key.Letter != '_') {
                Host_.SelectToolButton(HotkeyButton(int(i)));
                break;
            }
    }
    return false;
}

void TToolDispatcher::KeyDown(const TKeyEvent& key)
{
    // Only the first non-repeated Space press counts, and only while no left drag runs and no
    // space zoom is already active.
    if (key.Key != TKey::Space || key.AutoRepeat || State.LeftDown || State.SpaceZoom)
        return;
    const int mode = State.ToolMode;
    // The zoom tool itself, tmLineText and tmVieleck keep Space for their own use.
    if (mode == tmZoom || mode == tmLineText || mode == tmVieleck)
        return;
    EraseAllPreviews();
    // Mode and button are both saved, because for tbRealAnsicht they differ.
    State.SavedToolMode = mode;
    State.SavedToolButton = State.ToolButton;
    // SpaceZoom is set before the switch, so a repeated KeyDown during the switch returns early.
    State.SpaceZoom = true;
    Host_.SelectToolButton(tmZoom);
    Host_.RefreshPointer();
}

void TToolDispatcher::KeyUp(const TKeyEvent& key)
{
    if (key.Key != TKey::Space || key.AutoRepeat || !State.SpaceZoom)
        return;
    const int saved = State.SavedToolMode;
    // A paste under way is resumed under the Standard button, with the mode forced back to
    // tmInsert after the button switch.
    const int button = saved == tmInsert ? tmStandard : State.SavedToolButton;
    Host_.SelectToolButton(button);
    // A paste under way goes on where it was.
    if (saved == tmInsert)
        State.ToolMode = tmInsert;
    State.SpaceZoom = false;
    // Clearing the saved values makes a stray later KeyUp harmless, since SpaceZoom is already
    // false.
    State.SavedToolMode = tmStandard;
    State.SavedToolButton = tmStandard;
    Host_.RefreshPointer();
}

bool TToolDispatcher::SelectTool(int buttonId)
{
    TToolContext ctx = Context();
    // tbRealAnsicht runs the zoom tool, while ToolButton keeps tbRealAnsicht.
    const int mode = buttonId == tbRealAnsicht ? tmZoom : buttonId;
    TTool* next = Tool(mode);
    // Previews are erased while the old tool is still current, since only it knows what it drew.
    EraseAllPreviews();
    // A refusing tool falls back to Standard; the buttonId check stops endless recursion if
    // Standard itself refuses.
    if (next && !next->Enter(ctx)) {
        if (buttonId != tmStandard)
            SelectTool(tmStandard);
        return false;
    }
    // The old tool is deactivated only after the new one accepted, so a refused switch leaves it
    // for the Standard fallback to end.
    if (TTool* old = Current())
        old->Deactivate(ctx);
    State.ToolMode = mode;
    State.ToolButton = buttonId;
    // No gesture, drag or catch survives a tool change.
    State.ActionActive = false;
    State.MovingSelection = false;
    State.NodeDrag = false;
    State.NodeGrabPending = false;
    State.CatchHit = false;
    State.CatchList.clear();
    Host_.GrabPointer(false);
    TProject& p = Host_.Project();
    if (p.HasBoard()) {
        // Drawing tools start with nothing selected; tmConnect deselects only pad-like objects and
        // keeps the rest.
        const bool all = DeselectsAll(buttonId);
        const bool pads = buttonId == tmConnect;
        if (all || pads) {
            std::vector<TObjekt*> changed;
            for (auto& o : p.Objects()) {
                if (!o->Selected || (pads && !o->IsPadLike()))
                    continue;
                o->Selected = 0;
                changed.push_back(o.get());
            }
            // Same threshold as the arrow keys: above ManyObjects changed objects one full repaint
            // is used.
            if (changed.size() > ManyObjects)
                Host_.InvalidateAll();
            else
                for (TObjekt* o : changed)
                    Host_.RepaintObject(*o);
        }
    }
    // The new tool is activated after the mode is set and the selection cleared, so it sees the
    // new state.
    if (next)
        next->Activate(ctx);
    Host_.SetCursorShape(Cursor());
    Host_.ShowHelp(Help());
    Host_.UpdateCommandStates();
    return true;
}

void TToolDispatcher::EraseAllPreviews()
{
    TToolContext ctx = Context();
    if (TTool* t = Current())
        t->ErasePreviews(ctx);
    // An empty point and text hide the name tip.
    Host_.ShowNameTip(QPoint(), std::string());
    Host_.UpdatePreviews();
}

bool TToolDispatcher::Drawing()
{
    TToolContext ctx = Context();
    TTool* t = Current();
    return t && t->Drawing(ctx);
}

void TToolDispatcher::PaintPreviews(QPainter& p, const QTransform& boardToClient)
{
    TToolContext ctx = Context();
    if (TTool* t = Current())
        t->PaintPreviews(ctx, p, boardToClient);
}

TCursorShape TToolDispatcher::Cursor()
{
    TToolContext ctx = Context();
    TTool* t = Current();
    // Without a tool for the mode the pointer is the plain arrow.
    return t ? t->Cursor(ctx) : TCursorShape::Arrow;
}

THelpId TToolDispatcher::Help()
{
    TToolContext ctx = Context();
    TTool* t = Current();
    return t ? t->Help(ctx) : THelpId::None;
}

} // namespace corvenna
