// The ground-plane clearance box of the status line: it holds the clearance
// new objects get, and typing in it changes the clearance of the selected
// objects, the plane following as the user types.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "app/lay_spin_edit_widget.h"
#include "check/ground_plane.h"
#include "edit/tool_dispatcher.h"
#include "model/groups.h"
#include "model/undo.h"

namespace corvenna {

namespace {

// Past this many selected objects one repaint of the view is cheaper.
constexpr int ManyObjects = 400;

} // namespace

void TForm1::BuildPlaneControls()
{
    // One undo step per visit of the box, and only when it reaches an object.
    connect(SE_FreistanzOffset_, &TLaySpinEdit::Backup, this, [this] {
        if (!FillingBoxes_ && Project.HasBoard() && SelectedCount(Project.Objects()) > 0)
            TakeSnapshot(Project);
    });
    connect(SE_FreistanzOffset_, &TLaySpinEdit::EditChange, this, [this] {
        if (FillingBoxes_)
            return;
        if (!Project.HasBoard()) {
            DefaultClearance = Round(SE_FreistanzOffset_->Value() * 100);
            return;
        }
        const int selected = SelectedCount(Project.Objects());
        const bool many = selected > ManyObjects;
        auto invalidate = [&] {
            if (many)
                return;
            for (const auto& o : Project.Objects())
                if (o->Selected)
                    InvalidateObject(*o);
        };
        invalidate();
        DefaultClearance = ApplyClearanceToSelection(Project, SE_FreistanzOffset_->Value(), false);
        invalidate();
        if (many)
            RepaintBoard();
        if (selected > 0)
            Tools().DocumentChanged();
    });
}

} // namespace corvenna
