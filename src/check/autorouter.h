#pragma once
// The autorouter: turns one rubberband into a track on a copper layer by a
// wave search on a square grid around the copper of that layer, and turns
// an autorouted track back into its rubberband.

#include "model/project.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <vector>

namespace corvenna {

struct TAutorouteOptions {
    double WidthMm = 0.4;          // width of the routed track
    double ClearanceMm = 0.2;      // clearance kept from other copper
    int Layer = LayerC2;           // the copper layer to route on
    int32_t NewObjectClearance = 40; // the ground-plane clearance a new object gets
    // Polled often while routing; once it returns true the router gives up
    // (status Cancelled) and leaves the board as it was.
    std::function<bool()> Cancel;
};

// Grid pitch in internal units for a track width and clearance in mm.
int32_t RoutingPitch(double widthMm, double clearanceMm);

enum class TRouteStatus { Ready, Analyzing, Window, NoPath, Success, Unrouted, Cancelled };

struct TRouteProgress {
    TRouteStatus Status = TRouteStatus::Ready;
    // For Window: the search window in board coordinates (internal units).
    TRect Window;
    QString Text; // the status line text without its leading blank
};
// Called as the search goes on; returning false gives up (as if no path existed).
using TRouteProgressFn = std::function<bool(const TRouteProgress&)>;

// The status line text (0 German, 1 English, 2 French); the window text is built from its corners.
QString RouteStatusText(TRouteStatus status, int language);
QString RouteWindowText(int x0Cells, int y0Cells, int x1Cells, int y1Cells, int32_t pitch);

// The track that joins pads a and b on the routing layer, or null when there
// is none (no path, a pad without copper on the layer, a track that would not
// join both pads or would break its clearance) or the work was cancelled; why
// (if given) tells which. The board is left as it was (apart from the marks).
// Setting RouteStart, RouteEnd and Autorouted is done here; the track is not
// added to the list.
ObjektPtr FindRoute(ObjektList& objects, const TBoardSettings& board, int a, int b, const TAutorouteOptions& options,
                    const TRouteProgressFn& progress = {}, TRouteStatus* why = nullptr);

struct TRouteResult {
    bool Routed = false;
    int Track = -1; // index of the new track
    TRouteStatus Status = TRouteStatus::NoPath;
};

// The first selected pad (list order) holding a selected pad in its
// connections, and that pad; {-1, -1} when there is none.
std::pair<int, int> SelectedRubberband(const ObjektList& objects);

// Routes the rubberband between pads a and b of the current board: on
// success one undo state, the track appended and selected, the rubberband
// removed. In every case both pads end selected.
TRouteResult RouteRubberband(TProject& p, int a, int b, const TAutorouteOptions& options,
                             const TRouteProgressFn& progress = {});

// The second half of RouteRubberband, for a track FindRoute found on a copy
// of the board's list (its route ends are set to pads a and b here): the
// same changes, or, with no track, only the selection. Status is reported
// as why says. snapshot: the undo state to record, copied beforehand (see
// TakeSnapshotOf); none takes one here.
TRouteResult ApplyRoute(TProject& p, int a, int b, ObjektPtr track, TRouteStatus why,
                        ObjektList* snapshot = nullptr);

// Turns an autorouted track back into its rubberband (one undo state): when
// both of its pads still exist the rubberband returns and the track goes,
// otherwise the track only loses its autorouted mark. False for any other object.
bool UnrouteTrack(TProject& p, int track);

// Picking a rubberband with the pointer (screen pixels): the tolerance for a
// zoom, and whether the pointer lies on the line from p to q.
int RubberbandTolerance(double zoom);
bool PointerOnRubberband(QPointF p, QPointF q, QPointF pointer, int tolerance);

} // namespace corvenna
