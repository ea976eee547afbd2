#pragma once
// Shapes the tools draw over the board while the pointer moves, and the
// offset rules shared by moving a selection and placing the clipboard.

#include "model/objekt.h"

#include <QPainter>
#include <QTransform>

#include <vector>

namespace corvenna {

struct TRenderState;

// The colour of a preview: shown inverted against the board, dark over the
// copper layers C1 and C2, red over the others.
QColor PreviewColour(int activeLayer);

// Objects drawn displaced by delta (a moved selection, the clipboard being placed).
void PaintMovedObjects(QPainter& p, const TRenderState& st, const QTransform& boardToClient,
                       const std::vector<TObjekt*>& objects, TPunkt delta);
// The dotted red frame between two board points, one pixel wide.
void PaintFrame(QPainter& p, const QTransform& boardToClient, TPunkt a, TPunkt b);
// A square around a catch point: half side 1 mm, or 5 pixels when that is smaller than 5 pixels.
void PaintCatchMarker(QPainter& p, const QTransform& boardToClient, TPunkt at, double zoom);

// An offset in whole grid steps (each component rounded to a multiple of pitch).
TPunkt GridOffset(TPunkt d, double pitch);
// The offset limited so that box + d stays on the board.
TPunkt ClampToBoard(const TRect& box, TPunkt d, int32_t boardWidth, int32_t boardHeight);
// Union of the outlines' boxes of the selected objects (internal units).
TRect SelectionOutlineBox(const ObjektList& list);

} // namespace corvenna
