// Repainting what an edit touched instead of the whole board.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "edit/tool_dispatcher.h"
#include "model/bounds.h"
#include "model/list_diff.h"
#include "model/project.h"
#include "model/undo.h"

#include <QTimer>

namespace corvenna {

void TForm1::InvalidateSelected()
{
    if (!Project.HasBoard())
        return;
    for (const auto& o : Project.Objects())
        if (o->Selected)
            InvalidateObject(*o);
}

void TForm1::InvalidateBoardRect(const TRect& r)
{
    BoardView_->InvalidateBoard(BoardView_->View.BoardRectToClient(r.Normalised()).adjusted(-5, -5, 5, 5));
}

// Past this many changed objects the changed areas cover most of the view
// anyway, and listing them costs more than repainting it.
constexpr size_t HistoryRepaintLimit = 400;

void TForm1::StepHistory(bool undo)
{
    TListChange change;
    change.Everything = true;
    if (Project.HasBoard() && BoardView_ && !Project.TrackInProgress) {
        const TRenderState st = BoardRenderState();
        // The photo and mask views draw mask openings and allowances beyond
        // an object's bounds.
        const bool boundsHold = !st.PhotoView && !st.MaskMode && !st.SolderMaskTool;
        const auto& from = undo ? Project.Current().UndoList : Project.Current().RedoList;
        // Compared before the step, while the current objects still show
        // their selection (the step deselects them).
        if (boundsHold && !from.empty())
            change = ChangedAreas(Project.Objects(), from.back(), st.Layers, HistoryRepaintLimit);
    }
    if (undo ? Undo(Project) : Redo(Project)) {
        if (change.Everything) {
            RepaintBoard();
        } else {
            if (Tools_)
                Tools_->DocumentChanged();
            for (const TRect& r : change.Areas)
                InvalidateBoardRect(r);
        }
    }
    RefreshCommands();
}

void TForm1::PaintPlane(QPainter& p, const QRect& area, const TRenderState& st, const QTransform& t)
{
    const QSize size = BoardView_->viewport()->size();
    // An edit that changes the plane all over the view (undo of a large
    // move) is followed a quarter of the view at a time, so the window
    // answers in between.
    Plane_.SetSliceBudget(int64_t(size.width()) * size.height() / 4);
    std::vector<QRect> elsewhere;
    Plane_.Paint(p, area, size, st, t, Project.Objects(), &elsewhere);
    // Objects that changed outside the area are repainted there as well.
    if (!elsewhere.empty())
        QMetaObject::invokeMethod(
            this,
            [this, elsewhere] {
                for (const QRect& r : elsewhere)
                    BoardView_->InvalidateBoard(r);
            },
            Qt::QueuedConnection);
    if (!Plane_.HasStale() || PlaneSliceDue_)
        return;
    PlaneSliceDue_ = true;
    QTimer::singleShot(0, this, [this] {
        PlaneSliceDue_ = false;
        if (!Project.HasBoard() || !BoardView_)
            return;
        const TRenderState now = BoardRenderState();
        if (!TPlaneCache::Applies(now))
            return;
        const QRect next = Plane_.NextSlice(BoardView_->viewport()->size(), now, BoardView_->View.BoardToClient());
        if (!next.isEmpty())
            BoardView_->InvalidateBoard(next);
    });
}

} // namespace corvenna
