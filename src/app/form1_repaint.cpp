// Repainting what an edit touched instead of the whole board.

#include "app/form1.h"

#include "app/board_view_widget.h"
#include "model/bounds.h"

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

} // namespace corvenna
