/*
 * Carries out a node drag in the Standard tool through the shared interaction state. Grab records
 * the fixed point: the node, the middle of the segment for a virtual node, or an arc's two handle
 * angles. Move turns each pointer position into State.CursorPoint, and Release or Erase ends in
 * Finish. The first real change of a gesture takes one undo snapshot and, for a virtual node,
 * inserts the real node. A track or zone node is written into the object only by Finish, while an
 * arc's angle changes in the object at once; Paint draws the preview from the same state.
 */
#include "edit/node_drag.h"

#include "edit/node_edit.h"
#include "edit/picking.h"
#include "edit/previews.h"
#include "edit/tool_dispatcher.h"
#include "edit/track_drawing.h"
#include "model/project.h"
#include "model/undo.h"
#include "view/render.h"
#include "view/viewport.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace corvenna {

namespace {

// The sum is taken in double and narrowed once, e.g. (1, 2) and (4, 7) give (2.5, 4.5).
TPunkt Middle(TPunkt a, TPunkt b) { return TPunkt{float((double(a.X) + b.X) / 2), float((double(a.Y) + b.Y) / 2)}; }

// Previews show inverted against the board, like exclusive-or drawing.
void InvertMode(QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Difference); }

// The scale from board units to client pixels, as the length of the transform's first row; at zoom
// 0.5 with no rotation it is 0.5. It turns board widths into pen widths.
double Scale(const QTransform& t) { return std::hypot(t.m11(), t.m12()); }

} // namespace

// Null when there is no board or the stored index lies outside the object list; each step of the
// drag looks the object up again through this instead of keeping a pointer.
TObjekt* TNodeDragger::Object(TToolContext& c) const
{
    TProject& pr = c.Project();
    if (!pr.HasBoard() || c.State.NodeObject < 0 || size_t(c.State.NodeObject) >= pr.Objects().size())
        return nullptr;
    return pr.Objects()[size_t(c.State.NodeObject)].get();
}

void TNodeDragger::Grab(TToolContext& c, const TPointerEvent&)
{
    TInteraction& s = c.State;
    // Each gesture starts with no preview, no inserted node and no catch.
    Shown_ = false;
    s.NodeInserted = false;
    s.CatchHit = false;
    const TObjekt* o = Object(c);
    // Clearing NodeDrag here makes Release skip the move and Finish treat the gesture as
    // unchanged.
    if (!o) {
        s.NodeDrag = false;
        return;
    }
    Circle_ = o->Kind == KindCircle;
    if (Circle_) {
        // For an arc FixPoint holds the start and end angles (Spokes as X, Width as Y), not a
        // position, and CursorPoint is not used.
        s.FixPoint = TPunkt{float(o->Spokes), float(o->Width)};
        return;
    }
    const int node = s.NodeIndex;
    const size_t n = o->Points.size();
    if (IsVirtualNode(node)) {
        // Virtual node i stands for segment i, which ends at node i + 1, or at node 0 for a zone's
        // closing segment, hence the modulo; e.g. 10002 is the middle of nodes 2 and 3.
        const size_t i = size_t(node - VirtualNodeBase);
        s.FixPoint = Middle(o->Points[i], o->Points[(i + 1) % n]);
    } else {
        s.FixPoint = o->Points[size_t(node)];
    }
    s.CursorPoint = s.FixPoint;
}

void TNodeDragger::Neighbours(const TObjekt& o, int node, TPunkt& prev, TPunkt& next) const
{
    const size_t n = o.Points.size();
    const bool zone = o.Kind == KindZone;
    const TPunkt none{-1, -1};
    const size_t k = size_t(node);
    // Node 0 of a track has no previous node and the last one has no next; a zone wraps round. The
    // {-1, -1} marker is what the alignment checks by x < 0.
    prev = k > 0 ? o.Points[k - 1] : (zone ? o.Points[n - 1] : none);
    next = k + 1 < n ? o.Points[k + 1] : (zone ? o.Points[0] : none);
}

void TNodeDragger::BeginChange(TToolContext& c, TObjekt& o)
{
    TInteraction& s = c.State;
    // NodeGrabPending stays set until the first change, so the snapshot is taken once and before
    // anything moves, and undo returns to the shape before the drag.
    if (!s.NodeGrabPending)
        return;
    TakeSnapshot(c.Project());
    s.NodeGrabPending = false;
    if (!Circle_ && IsVirtualNode(s.NodeIndex)) {
        const int i = s.NodeIndex - VirtualNodeBase;
        // The new node goes after node i at the segment's middle, so the outline looks the same
        // until the release; e.g. virtual 10002 becomes node 3 and NodeIndex follows it.
        o.Points.insert(o.Points.begin() + i + 1, s.FixPoint);
        s.NodeIndex = i + 1;
        s.NodeInserted = true;
    }
}

void TNodeDragger::Move(TToolContext& c, const TPointerEvent& e)
{
    TObjekt* o = Object(c);
    if (!o)
        return;
    if (Circle_)
        MoveHandle(c, *o, e);
    else
        MoveNode(c, *o, e);
}

void TNodeDragger::MoveNode(TToolContext& c, TObjekt& o, const TPointerEvent& e)
{
    TInteraction& s = c.State;
    TProject& pr = c.Project();
    // The offset is measured from the fixed point, so snapping moves the node in whole grid steps
    // from where it was rather than onto the absolute grid; Ctrl moves it freely.
    TPunkt d{e.Raw.X - s.FixPoint.X, e.Raw.Y - s.FixPoint.Y};
    if (!e.Mods.Ctrl)
        d = GridOffset(d, c.Host.View().GridPitch);
    TPunkt p{s.FixPoint.X + d.X, s.FixPoint.Y + d.Y};
    // Shift is read from the keyboard state at this moment, not from the event.
    const bool shift = c.Host.KeyboardModifiers().Shift;
    // Alignment to the neighbours starts with the second change: before the first one NodeIndex
    // may still name a virtual node, which has no real neighbours.
    if (!s.NodeGrabPending) {
        TPunkt prev, next;
        Neighbours(o, s.NodeIndex, prev, next);
        p = AlignPoint(p, prev, next, shift);
    }
    // With Shift, p may jump onto a nearby point of another visible object; the dragged object
    // itself is excluded.
    const bool caught = CatchPoint(pr.Objects(), c.Tools.Index(), pr.LayerState(), p, shift, false, &o);
    // When nothing changed there is no undo state and no repaint, so a pointer wandering within
    // one grid step costs nothing.
    if (p == s.CursorPoint && caught == s.CatchHit)
        return;
    BeginChange(c, o);
    s.CursorPoint = p;
    s.CatchHit = caught;
    // Command states are refreshed once per gesture, after the first change has taken its undo
    // snapshot.
    const bool first = !Shown_;
    Shown_ = true;
    c.Host.UpdatePreviews();
    if (first)
        c.Host.UpdateCommandStates();
}

void TNodeDragger::MoveHandle(TToolContext& c, TObjekt& o, const TPointerEvent& e)
{
    TInteraction& s = c.State;
    // Ctrl gives whole degrees, otherwise 15-degree steps, as HandleAngle decides.
    const int a = HandleAngle(TPunkt{o.X, o.Y}, e.Raw, e.Mods.Ctrl);
    // Handle 0 moves the start angle kept in Spokes, handle 1 the end angle kept in Width; the
    // object changes at once.
    int32_t& angle = s.NodeIndex == 0 ? o.Spokes : o.Width;
    if (a == angle)
        return;
    BeginChange(c, o);
    angle = a;
    Shown_ = true;
    c.Host.UpdatePreviews();
}

bool TNodeDragger::ShowReadout(TToolContext& c)
{
    const TObjekt* o = Object(c);
    // The angle box is shown only while an arc drag has changed something.
    if (!Circle_ || !Shown_ || !o)
        return false;
    c.Host.ShowArcAngles(o->Spokes, o->Width);
    return true;
}

void TNodeDragger::Release(TToolContext& c, const TPointerEvent& e)
{
    // Pointer moves may be merged: the release point is where the node goes.
    if (c.State.NodeDrag && !c.State.NodeGrabPending)
        Move(c, e);
    Finish(c);
}

void TNodeDragger::Erase(TToolContext& c)
{
    // The undo state is recorded already: a drag cut short ends where it was.
    Finish(c);
}

void TNodeDragger::Finish(TToolContext& c)
{
    TInteraction& s = c.State;
    // A gesture counts as a change only if BeginChange ran; a press and release in place leaves
    // the object alone.
    const bool changed = !s.NodeGrabPending && s.NodeDrag;
    const bool wasShown = Shown_;
    Shown_ = false;
    s.NodeDrag = false;
    s.NodeGrabPending = false;
    TObjekt* o = Object(c);
    // Shown_ is already cleared, so this repaint erases the preview.
    if (wasShown)
        c.Host.UpdatePreviews();
    if (!changed || !o) {
        s.NodeInserted = false;
        return;
    }
    if (Circle_) {
        // The arc's angles changed in place, so the whole square of its outer radius is repainted;
        // e.g. centre (500, 500) with Outer 120 gives 380..620 on both axes.
        const float r = std::max(o->Outer, o->Inner);
        c.Host.InvalidateArea(TRect{int32_t(std::floor(o->X - r)), int32_t(std::floor(o->Y - r)),
                                    int32_t(std::ceil(o->X + r)), int32_t(std::ceil(o->Y + r))});
        c.Host.InvalidateObject(*o);
        return;
    }
    // The object is invalidated before and after the write, so both the old and the new segments
    // are repainted.
    c.Host.InvalidateObject(*o);
    const size_t k = size_t(s.NodeIndex);
    // The point is written only while the index still lies inside the point list.
    if (k < o->Points.size()) {
        o->Points[k] = s.CursorPoint;
        // A node inserted from a virtual one and released where it was inserted is taken out
        // again, so the track keeps its old nodes.
        if (s.NodeInserted && SameUnit(s.CursorPoint, s.FixPoint))
            o->Points.erase(o->Points.begin() + std::ptrdiff_t(k));
    }
    s.NodeInserted = false;
    s.CatchHit = false;
    c.Host.InvalidateObject(*o);
    c.Tools.DocumentChanged();
}

void TNodeDragger::Paint(TToolContext& c, QPainter& p, const QTransform& t)
{
    const TObjekt* o = Object(c);
    if (!Shown_ || !o)
        return;
    const TInteraction& s = c.State;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    InvertMode(p);
    if (Circle_) {
        // The arc as it is now, and red rays from the centre to both ends.
        const double mid = (double(o->Outer) + o->Inner) / 2.0;
        // The arc runs from Spokes to Width with the angle growing. The double modulo keeps the
        // span in 0..359, e.g. 350 to 20 gives 30, and equal angles mean a full circle.
        int span = ((o->Width - o->Spokes) % 360 + 360) % 360;
        if (span == 0)
            span = 360;
        QPainterPath path;
        // One vertex per degree along the middle radius.
        for (int k = 0; k <= span; ++k) {
            const double r = (o->Spokes + k) * std::numbers::pi / 180.0;
            const QPointF q = t.map(QPointF(o->X + mid * std::cos(r), o->Y + mid * std::sin(r)));
            if (k == 0)
                path.moveTo(q);
            else
                path.lineTo(q);
        }
        // The pen is as wide as the ring on screen, at least one pixel, with flat caps so the ends
        // sit on the handle angles.
        p.setPen(QPen(Qt::white, std::max(1.0, (double(o->Outer) - o->Inner) * Scale(t)), Qt::SolidLine,
                      Qt::FlatCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        // The rays are drawn without inversion so they stay red over any background.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(Qt::red, 0));
        const QPointF centre = t.map(QPointF(o->X, o->Y));
        for (int h : {0, 1}) {
            const TPunkt end = ArcHandlePoint(*o, h);
            p.drawLine(centre, t.map(QPointF(end.X, end.Y)));
        }
        p.restore();
        return;
    }
    // The one or two segments from the neighbours (cyclic in a zone) to the node.
    const size_t n = o->Points.size(), k = size_t(s.NodeIndex);
    if (k >= n) {
        p.restore();
        return;
    }
    const bool zone = o->Kind == KindZone;
    const bool hasPrev = k > 0 || zone, hasNext = k + 1 < n || zone;
    // For a track's first or last node one of these indices wraps, but hasPrev or hasNext keeps
    // that segment from being drawn.
    const TPunkt prev = o->Points[k > 0 ? k - 1 : n - 1], next = o->Points[k + 1 < n ? k + 1 : 0];
    // The pen is the track width on screen, at least one pixel.
    p.setPen(QPen(Qt::white, std::max(1.0, o->Width * Scale(t)), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const QPointF at = t.map(QPointF(s.CursorPoint.X, s.CursorPoint.Y));
    QPainterPath path;
    if (hasPrev) {
        path.moveTo(t.map(QPointF(prev.X, prev.Y)));
        path.lineTo(at);
    } else {
        path.moveTo(at);
    }
    if (hasNext)
        path.lineTo(t.map(QPointF(next.X, next.Y)));
    p.drawPath(path);
    p.restore();
    // The catch marker is drawn after restore, outside the inverting mode.
    if (s.CatchHit)
        PaintCatchMarker(p, t, s.CursorPoint, c.Host.View().Zoom);
}

void InstallNodeEditing(TToolDispatcher& d)
{
    // Nothing is installed when the standard slot holds another kind of tool.
    if (auto* standard = dynamic_cast<TStandardTool*>(d.Tool(tmStandard)))
        standard->SetNodeDrag(std::make_unique<TNodeDragger>());
}

} // namespace corvenna
