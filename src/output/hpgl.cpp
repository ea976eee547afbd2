/*
 * Computes the layout extent, mirrors points within it, and writes HPGL lines through THpglWriter.
 * ToPlotter turns board coordinates into plotter units, and each command becomes one line ended by
 * CR LF. Reference holes are pen-down dots at the chosen corners of the extent. Callers mirror a
 * point before passing it to PA; ReferenceHoles passes the corners straight to PA, so those are
 * never mirrored.
 */
#include "output/hpgl.h"

#include "model/bounds.h"
#include "output/text_out.h"

#include <algorithm>

namespace corvenna {

TLayoutExtent LayoutExtent(const ObjektList& objects)
{
    TLayoutExtent e;
    // An empty list leaves every bound at 0.
    bool first = true;
    for (const auto& o : objects) {
        const TRect r = ObjectBounds(*o);
        if (first) {
            e = TLayoutExtent{r.Left, r.Top, r.Right, r.Bottom};
            first = false;
            continue;
        }
        e.MinX = std::min(e.MinX, r.Left);
        e.MinY = std::min(e.MinY, r.Top);
        e.MaxX = std::max(e.MaxX, r.Right);
        e.MaxY = std::max(e.MaxY, r.Bottom);
    }
    return e;
}

QPoint MirrorInExtent(QPoint p, THpglMirror mirror, const TLayoutExtent& e)
{
    switch (mirror) {
    case THpglMirror::Horizontal:
        // A reflection across the centre of the extent: with MinX 0 and MaxX 200, x 50 becomes
        // 150.
        return QPoint(e.MinX + e.MaxX - p.x(), p.y());
    case THpglMirror::Vertical:
        return QPoint(p.x(), e.MinY + e.MaxY - p.y());
    case THpglMirror::None:
        break;
    }
    return p;
}

QPoint THpglWriter::ToPlotter(QPoint b) const
{
    // y is shifted by boardHeight_ before scaling. With factor 0.4 and height 200, board point
    // (100, -50) becomes plotter (40, 60).
    return QPoint(Round(double(b.x()) * factor_), Round((double(b.y()) + boardHeight_) * factor_));
}

void THpglWriter::Line(std::string_view cmd)
{
    text_ += cmd;
    text_ += Crlf;
}

void THpglWriter::PA(QPoint board)
{
    const QPoint p = ToPlotter(board);
    text_ += "PA";
    AppendInt(text_, p.x());
    text_ += ',';
    AppendInt(text_, p.y());
    text_ += ';';
    text_ += Crlf;
}

void THpglWriter::Begin()
{
    Line("IN;");
    Line("PT0;");
    Line("PU;");
}

void THpglWriter::ReferenceHoles(const TReferenceHoles& holes, const TLayoutExtent& e)
{
    const std::pair<bool, QPoint> corners[] = {
        {holes.BottomLeft, QPoint(e.MinX, e.MinY)},
        {holes.BottomRight, QPoint(e.MaxX, e.MinY)},
        {holes.TopLeft, QPoint(e.MinX, e.MaxY)},
        {holes.TopRight, QPoint(e.MaxX, e.MaxY)},
    };
    for (const auto& [on, at] : corners) {
        if (!on)
            continue;
        PA(at);
        PD();
        PU();
    }
}

} // namespace corvenna
