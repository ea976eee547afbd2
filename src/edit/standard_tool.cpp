/*
 * Provides the select-and-move tool and the zoom tool, and registers both with the tool
 * dispatcher. A left press picks an object: on empty space it starts a selection frame, and on an
 * object it updates the selection and starts a move, or hands over to the node drag when a node of
 * an already selected, ungrouped object is hit. Pointer moves go to DragSelection, which snaps the
 * offset to the grid or to catch points and keeps it in the shared TInteraction state that the
 * previews paint from. On release the tool either selects inside the frame or applies the move
 * with an undo snapshot, and EndGesture resets the shared state and releases the pointer. The zoom
 * tool zooms in on a click or to fit a frame, and zooms out on a right click.
 */
#include "edit/standard_tool.h"

#include "edit/picking.h"
#include "edit/previews.h"
#include "edit/tool_dispatcher.h"
#include "model/bounds.h"
#include "model/groups.h"
#include "model/project.h"
#include "model/undo.h"
#include "view/render.h"
#include "view/viewport.h"

#include <algorithm>
#include <cmath>

namespace corvenna {

namespace {

// Past this many objects a move repaints the whole view instead of
// collecting each object's rectangle.
constexpr size_t ManyObjects = 400;

bool OffersNodes(const TObjekt& o)
{
    // Hover shows the changer cursor only for these kinds. RightDown's node popup accepts only
    // tracks and zones, not circles.
    return o.Selected && o.Groups.empty() && (o.Kind == KindTrack || o.Kind == KindZone || o.Kind == KindCircle);
}

int Pick(TToolContext& c, TPunkt p)
{
    TProject& pr = c.Project();
    // −1 means nothing was hit, and it is also returned when there is no board. Otherwise the
    // result indexes the project's object list.
    if (!pr.HasBoard())
        return -1;
    const TRenderState st = c.Host.RenderState();
    return PickObject(pr.Objects(), c.Tools.Index(), pr.LayerState(), p, c.Host.View().Zoom, false,
                      st.VirtualNodes);
}

TPunkt LimitToBoard(TPunkt p, const TViewport& v)
{
    // The board occupies x from 0 to BoardWidth and y from −BoardHeight to 0. For example, with
    // width 10000, the point (12000, 50) becomes (10000, 0).
    return TPunkt{std::clamp(p.X, 0.0f, float(v.BoardWidth)), std::clamp(p.Y, -float(v.BoardHeight), 0.0f)};
}

} // namespace

void TStandardTool::RepaintChanged(TToolContext& c, const std::vector<TObjekt*>& changed)
{
    // Above 400 changed objects, a single full invalidate replaces the repaint of each object.
    if (changed.size() > ManyObjects) {
        c.Host.InvalidateAll();
        return;
    }
    for (TObjekt* o : changed)
        c.Host.RepaintObject(*o);
}

void TStandardTool::MouseDown(TToolContext& c, const TPointerEvent& e)
{
    if (e.Button == TButton::Left)
        LeftDown(c, e);
    else if (e.Button == TButton::Right)
        RightDown(c, e);
}

void TStandardTool::LeftDown(TToolContext& c, const TPointerEvent& e)
{
    TProject& pr = c.Project();
    if (!pr.HasBoard())
        return;
    ObjektList& list = pr.Objects();
    TInteraction& s = c.State;
    // The pointer stays grabbed for the whole gesture; EndGesture releases it.
    c.Host.GrabPointer(true);
    const int idx = Pick(c, e.Raw);
    std::vector<TObjekt*> changed;
    const bool alt = c.Host.KeyboardModifiers().Alt;
    s.MoveDelta = TPunkt{};
    s.CatchHit = false;
    s.CatchList.clear();
    LastOffset_ = TPunkt{};
    LastCaught_ = false;
    // On empty space the selection is cleared unless Shift is held, and a frame is anchored at the
    // press point. FrameShown_ is set only by the first move, so a plain click just deselects.
    if (idx < 0) {
        s.MovingSelection = false;
        if (!e.Mods.Shift)
            for (auto& o : list)
                if (o->Selected) {
                    o->Selected = 0;
                    changed.push_back(o.get());
                }
        s.FixPoint = s.CursorPoint = e.Raw;
        s.ActionActive = true;
    } else {
        TObjekt& hit = *list[size_t(idx)];
        const bool wasSelected = hit.Selected != 0;
        s.MovingSelection = true;
        // DragSelection ignores the first move after the press, so a small jitter on the press
        // does not count as a move.
        s.SkipFirstMove = true;
        s.FixPoint = e.Raw;
        // During a move, CursorPoint holds the offset from FixPoint and not a position, because
        // DragSelection stores the offset there.
        s.CursorPoint = TPunkt{};
        s.ActionActive = true;
        c.Host.ShowNameTip(QPoint(), std::string());
        TipAt_ = QPoint(-1, -1);
        // Clicking an unselected object without Shift replaces the selection. Clicking an object
        // that is already selected keeps the selection, so the whole selection moves.
        if (!wasSelected && !e.Mods.Shift)
            for (auto& o : list)
                if (o->Selected) {
                    o->Selected = 0;
                    changed.push_back(o.get());
                }
        if (e.Mods.Shift)
            SetSelected(list, size_t(idx), !hit.Selected, alt, &changed);
        else if (IsSelectable(hit, pr.LayerState()))
            SetSelected(list, size_t(idx), true, alt, &changed);
        // Taken after the selection changed. DragSelection clamps every offset against this box.
        s.SelectionBox = SelectionOutlineBox(list);
        Moving_.clear();
        // Moving_ is a snapshot of the selection at the press. The move preview and the catch
        // points use it until EndGesture clears it.
        for (auto& o : list)
            if (o->Selected)
                Moving_.push_back(o.get());
        MovingCatchKnown_ = false;
        // A node drag starts only if the object was already selected before this press, belongs to
        // no group, and a node drag handler exists. The move flags are then replaced by the node
        // state.
        if (wasSelected && hit.Groups.empty() && NodeDrag_) {
            const int node = NodeHitTest(hit, e.Raw, c.Host.View().Zoom, c.Host.RenderState().VirtualNodes);
            if (node >= 0) {
                s.MovingSelection = false;
                s.NodeDrag = true;
                s.NodeGrabPending = true;
                s.NodeObject = idx;
                s.NodeIndex = node;
                NodeDrag_->Grab(c, e);
            }
        }
    }
    RepaintChanged(c, changed);
    // Selection values are always passed on, but command states are updated only when the
    // selection actually changed.
    c.Host.TakeSelectionValues();
    if (!changed.empty())
        c.Host.UpdateCommandStates();
}

void TStandardTool::RightDown(TToolContext& c, const TPointerEvent& e)
{
    TProject& pr = c.Project();
    if (!pr.HasBoard())
        return;
    ObjektList& list = pr.Objects();
    const int idx = Pick(c, e.Raw);
    const bool wasSelected = idx >= 0 && list[size_t(idx)]->Selected;
    // A right click on an unselected object first makes it the only selection, so the popup
    // applies to that object.
    if (idx >= 0 && !wasSelected) {
        std::vector<TObjekt*> changed;
        for (auto& o : list)
            if (o->Selected) {
                o->Selected = 0;
                changed.push_back(o.get());
            }
        SetSelected(list, size_t(idx), true, c.Host.KeyboardModifiers().Alt, &changed);
        RepaintChanged(c, changed);
        c.Host.UpdateCommandStates();
    }
    // The node popup needs an object that was already selected. All selected, ungrouped tracks and
    // zones are tried with virtual nodes off, and the first node hit wins.
    if (wasSelected) {
        const double zoom = c.Host.View().Zoom;
        for (size_t i = 0; i < list.size(); ++i) {
            const TObjekt& o = *list[i];
            if (!o.Selected || !o.Groups.empty() || (o.Kind != KindTrack && o.Kind != KindZone))
                continue;
            const int node = NodeHitTest(o, e.Raw, zoom, false);
            if (node >= 0) {
                c.State.NodeObject = int(i);
                c.State.NodeIndex = node;
                c.Host.ShowNodePopup(e.Client, int(i), node);
                return;
            }
        }
    }
    // Otherwise the board popup opens. The picked index, which is −1 on empty space, and the
    // client point are stored for its commands.
    c.Tools.EraseAllPreviews();
    c.State.PopupObject = idx;
    c.State.PopupPoint = e.Client;
    c.Host.ShowBoardPopup(e.Client);
}

void TStandardTool::MouseMove(TToolContext& c, const TPointerEvent& e)
{
    TInteraction& s = c.State;
    // While the left button is held, the move goes to exactly one of: the node drag, the selection
    // move, or the frame. Otherwise it only updates the hover state.
    if (e.LeftHeld && s.ActionActive) {
        if (s.NodeDrag && NodeDrag_)
            NodeDrag_->Move(c, e);
        else if (s.MovingSelection)
            DragSelection(c, e);
        else if (!s.NodeDrag) {
            s.CursorPoint = e.Raw;
            FrameShown_ = true;
            c.Host.UpdatePreviews();
        }
        return;
    }
    Hover(c, e);
}

void TStandardTool::Hover(TToolContext& c, const TPointerEvent& e)
{
    // Arrow by default; the changer cursor only over a node of an object that offers nodes.
    Shape_ = TCursorShape::Arrow;
    const int idx = Pick(c, e.Raw);
    TProject& pr = c.Project();
    if (idx < 0) {
        // TipAt_.x() < 0 means no tip is showing, so the tip is hidden only once.
        if (TipAt_.x() >= 0)
            c.Host.ShowNameTip(QPoint(), std::string());
        TipAt_ = QPoint(-1, -1);
        return;
    }
    const TObjekt& o = *pr.Objects()[size_t(idx)];
    if (!o.Name.empty()) {
        // The tip is shown again only when the client point moved, and it follows the pointer over
        // named objects.
        if (TipAt_ != e.Client)
            c.Host.ShowNameTip(e.Client, o.Name);
        TipAt_ = e.Client;
    } else if (TipAt_.x() >= 0) {
        c.Host.ShowNameTip(QPoint(), std::string());
        TipAt_ = QPoint(-1, -1);
    }
    if (OffersNodes(o) && NodeHitTest(o, e.Raw, c.Host.View().Zoom, c.Host.RenderState().VirtualNodes) >= 0)
        Shape_ = TCursorShape::Changer;
}

void TStandardTool::DragSelection(TToolContext& c, const TPointerEvent& e)
{
    TInteraction& s = c.State;
    if (s.SkipFirstMove) {
        s.SkipFirstMove = false;
        return;
    }
    TProject& pr = c.Project();
    const TViewport& v = c.Host.View();
    // Offset from the press point, rounded to the grid pitch unless Ctrl is held.
    TPunkt d{e.Raw.X - s.FixPoint.X, e.Raw.Y - s.FixPoint.Y};
    if (!e.Mods.Ctrl)
        d = GridOffset(d, v.GridPitch);
    bool caught = false;
    s.CatchList.clear();
    // Uses the live keyboard state rather than the event's modifiers to decide on snapping to
    // catch points.
    if (c.Host.KeyboardModifiers().Shift) {
        // Catch points of the moved objects are collected once per gesture. Points closer than 5
        // units in both axes count as one, so (100, 0) and (103, 2) give a single entry.
        if (!MovingCatchKnown_) {
            MovingCatch_.clear();
            std::vector<TPunkt> pts;
            for (TObjekt* o : Moving_) {
                pts.clear();
                CatchPointsOf(*o, pts);
                for (const TPunkt& p : pts) {
                    const bool dup = std::any_of(MovingCatch_.begin(), MovingCatch_.end(), [&](const TPunkt& q) {
                        return std::abs(q.X - p.X) < 5 && std::abs(q.Y - p.Y) < 5;
                    });
                    if (!dup)
                        MovingCatch_.push_back(p);
                }
            }
            MovingCatchKnown_ = true;
        }
        const TLayerState layers = pr.LayerState();
        // The first catch point that snaps sets the offset. Every later point is placed with the
        // offset as adjusted so far, and is marked only if its snap lands within 4 units of that
        // position.
        for (const TPunkt& cp : MovingCatch_) {
            const TPunkt at{cp.X + d.X, cp.Y + d.Y};
            TPunkt q = at;
            if (!CatchPoint(pr.Objects(), c.Tools.Index(), layers, q, true, true, nullptr))
                continue;
            if (!caught) {
                // Example: catch point (100, 0) with offset (48, 0) snaps to (150, 0), so the
                // offset becomes (50, 0).
                d = TPunkt{q.X - cp.X, q.Y - cp.Y};
                caught = true;
                s.CatchList.push_back(q);
            } else if (std::abs(q.X - at.X) <= 4 && std::abs(q.Y - at.Y) <= 4) {
                s.CatchList.push_back(q);
            }
        }
    }
    s.CatchHit = caught;
    s.CursorPoint = d;
    // Skips the repaint when neither the offset nor the catch state changed since the last
    // preview.
    if (MoveShown_ && d == LastOffset_ && caught == LastCaught_)
        return;
    LastOffset_ = d;
    LastCaught_ = caught;
    // Only MoveDelta is clamped so the selection box stays on the board; CursorPoint keeps the
    // unclamped offset.
    s.MoveDelta = ClampToBoard(s.SelectionBox, d, v.BoardWidth, v.BoardHeight);
    MoveShown_ = true;
    c.Host.UpdatePreviews();
}

void TStandardTool::MouseUp(TToolContext& c, const TPointerEvent& e)
{
    if (e.Button != TButton::Left)
        return;
    TInteraction& s = c.State;
    TProject& pr = c.Project();
    // Pointer moves may be merged: the release point is where the selection goes.
    if (s.MovingSelection && s.ActionActive && pr.HasBoard()) {
        // Lets the release position count even without a preceding move. A click with no movement
        // ends up with a zero delta, which ApplyMove ignores.
        s.SkipFirstMove = false;
        DragSelection(c, e);
    }
    // Checked in this order: node drag, then frame, then move. Only one of them applies.
    if (s.NodeDrag && NodeDrag_) {
        NodeDrag_->Release(c, e);
    } else if (FrameShown_ && pr.HasBoard()) {
        FrameShown_ = false;
        std::vector<TObjekt*> changed;
        SelectInFrame(pr.Objects(), c.Tools.Index(), pr.LayerState(), s.FixPoint, e.Raw,
                      c.Host.KeyboardModifiers().Alt, &changed);
        RepaintChanged(c, changed);
        c.Host.TakeSelectionValues();
    } else if (MoveShown_ && pr.HasBoard()) {
        ApplyMove(c);
    }
    EndGesture(c);
    c.Host.UpdateCommandStates();
}

void TStandardTool::ApplyMove(TToolContext& c)
{
    TInteraction& s = c.State;
    // The preview is removed first. A zero offset records no undo snapshot and changes nothing.
    MoveShown_ = false;
    c.Host.UpdatePreviews();
    if (s.MoveDelta.X == 0 && s.MoveDelta.Y == 0)
        return;
    TProject& pr = c.Project();
    // The snapshot is taken before any object moves, so undo restores the old positions.
    TakeSnapshot(pr);
    const bool many = Moving_.size() > ManyObjects;
    // Called before and after each move so that both the old and the new area, and the rubberbands
    // to connected objects, get repainted.
    auto touch = [&](const TObjekt& o) {
        c.Host.InvalidateObject(o);
        // Rubberbands of a moved pad move with it.
        for (const TObjekt* other : o.Connections)
            c.Host.InvalidateArea(ObjectBounds(o).United(ObjectBounds(*other)));
    };
    for (auto& o : pr.Objects()) {
        if (!o->Selected)
            continue;
        if (!many)
            touch(*o);
        MoveObjekt(*o, s.MoveDelta.X, s.MoveDelta.Y);
        if (!many)
            touch(*o);
    }
    c.Tools.DocumentChanged();
    // For large moves, a single full invalidate replaces the invalidation of each object.
    if (many)
        c.Host.InvalidateAll();
}

void TStandardTool::EndGesture(TToolContext& c)
{
    TInteraction& s = c.State;
    // Clears every gesture flag in the shared state and the tool's own preview state, and releases
    // the pointer grab taken on the press.
    s.ActionActive = false;
    s.MovingSelection = false;
    s.SkipFirstMove = false;
    s.NodeDrag = false;
    s.NodeGrabPending = false;
    s.NodeInserted = false;
    s.CatchHit = false;
    s.CatchList.clear();
    FrameShown_ = false;
    MoveShown_ = false;
    Moving_.clear();
    MovingCatch_.clear();
    MovingCatchKnown_ = false;
    c.Host.GrabPointer(false);
    c.Host.UpdatePreviews();
}

void TStandardTool::DoubleClick(TToolContext& c, const TPointerEvent& e)
{
    const int idx = Pick(c, e.Raw);
    if (idx < 0)
        return;
    const TObjekt& o = *c.Project().Objects()[size_t(idx)];
    // Only texts, including old font texts, open the text editor.
    if (o.Kind != KindText && o.Kind != KindLegacyFontText)
        return;
    // The press of the double-click must not go on as a move after the edit.
    if (c.Host.EditText(idx) && c.State.ActionActive)
        EndGesture(c);
}

void TStandardTool::ErasePreviews(TToolContext& c)
{
    // A node drag removes its own preview first, before the shared gesture state is reset.
    if (NodeDrag_ && c.State.NodeDrag)
        NodeDrag_->Erase(c);
    // A frame or move not yet released is dropped.
    if (FrameShown_ || MoveShown_ || c.State.ActionActive)
        EndGesture(c);
    TipAt_ = QPoint(-1, -1);
}

void TStandardTool::PaintPreviews(TToolContext& c, QPainter& p, const QTransform& t)
{
    const TInteraction& s = c.State;
    if (FrameShown_)
        PaintFrame(p, t, s.FixPoint, s.CursorPoint);
    if (MoveShown_) {
        PaintMovedObjects(p, c.Host.RenderState(), t, Moving_, s.MoveDelta);
        for (const TPunkt& q : s.CatchList)
            PaintCatchMarker(p, t, q, c.Host.View().Zoom);
    }
    if (s.NodeDrag && NodeDrag_)
        NodeDrag_->Paint(c, p, t);
}

THelpId TStandardTool::Help(const TToolContext& c) const
{
    // The changer help takes priority, then the frame, then the general help.
    if (Shape_ == TCursorShape::Changer)
        return THelpId::StandardChanger;
    if (FrameShown_ || (c.State.ActionActive && !c.State.MovingSelection && !c.State.NodeDrag))
        return THelpId::StandardFrame;
    return THelpId::Standard;
}

// ---------------------------------------------------------------- zoom tool

void TZoomTool::MouseDown(TToolContext& c, const TPointerEvent& e)
{
    const TViewport& v = c.Host.View();
    if (e.Button == TButton::Left) {
        // The frame corners are clamped to the board from the start.
        c.State.FixPoint = c.State.CursorPoint = LimitToBoard(e.Raw, v);
        c.State.ActionActive = true;
        FrameShown_ = false;
        c.Host.GrabPointer(true);
    } else if (e.Button == TButton::Right) {
        c.Host.PushView();
        // Right click zooms out by the factor 1.4, after saving the view.
        c.Host.SetZoom(v.Zoom / 1.4);
    }
}

void TZoomTool::MouseMove(TToolContext& c, const TPointerEvent& e)
{
    if (!c.State.ActionActive || !e.LeftHeld)
        return;
    c.State.CursorPoint = LimitToBoard(e.Raw, c.Host.View());
    FrameShown_ = true;
    c.Host.UpdatePreviews();
}

void TZoomTool::MouseUp(TToolContext& c, const TPointerEvent& e)
{
    if (e.Button != TButton::Left || !c.State.ActionActive)
        return;
    TInteraction& s = c.State;
    const TViewport& v = c.Host.View();
    const bool frame = FrameShown_;
    FrameShown_ = false;
    s.ActionActive = false;
    c.Host.GrabPointer(false);
    c.Host.UpdatePreviews();
    c.Host.PushView();
    const double dx = std::abs(double(s.CursorPoint.X) - s.FixPoint.X);
    const double dy = std::abs(double(s.CursorPoint.Y) - s.FixPoint.Y);
    // A frame counts only if both sides exceed 8 pixels at the current zoom. The new zoom fits the
    // frame into the client area: a 2000 × 1000 frame in an 800 × 600 client gives min(0.4, 0.6) =
    // 0.4.
    if (frame && dx * v.Zoom > 8 && dy * v.Zoom > 8) {
        const double z = std::min(v.ClientW / dx, v.ClientH / dy);
        // The centre is capped at 30000, y is negated, and on a mirrored view x is measured from
        // the right edge of the board.
        int cx = std::min(30000, Round((double(s.FixPoint.X) + s.CursorPoint.X) / 2));
        const int cy = std::min(30000, Round(-(double(s.FixPoint.Y) + s.CursorPoint.Y) / 2));
        if (v.Mirrored())
            cx = v.BoardWidth - cx;
        c.Host.ZoomCentred(z, cx, cy);
        return;
    }
    // A click or a too-small frame zooms in by 1.4 around the clamped click point.
    const TPunkt p = LimitToBoard(e.Raw, v);
    int cx = Round(p.X);
    if (v.Mirrored())
        cx = v.BoardWidth - cx;
    c.Host.ZoomCentred(v.Zoom * 1.4, cx, Round(-p.Y));
}

void TZoomTool::ErasePreviews(TToolContext& c)
{
    FrameShown_ = false;
    c.State.ActionActive = false;
}

void TZoomTool::PaintPreviews(TToolContext& c, QPainter& p, const QTransform& t)
{
    if (FrameShown_)
        PaintFrame(p, t, c.State.FixPoint, c.State.CursorPoint);
}

void InstallStandardTools(TToolDispatcher& d)
{
    // Registers one instance of each tool under its mode.
    d.Register(tmStandard, std::make_unique<TStandardTool>());
    d.Register(tmZoom, std::make_unique<TZoomTool>());
}

} // namespace corvenna
