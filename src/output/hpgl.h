#pragma once
// Conventions shared by the HPGL milling files: plotter units, the layout
// extent, mirroring within it, the reference holes at its corners and the
// line form of the commands.

#include "model/objekt.h"

#include <QPoint>

#include <cstdint>
#include <string>
#include <string_view>

namespace corvenna {

// Plotter units per internal unit: 1/40 mm, or 1/1000 inch with the
// "HPGLSonderFaktor" setting.
constexpr double HpglFactorMm = 0.4;
constexpr double HpglFactorInch = 0.3937;
inline double HpglFactor(bool sonderFaktor) { return sonderFaktor ? HpglFactorInch : HpglFactorMm; }

// Bounding box of every object of the board (internal units, y up).
struct TLayoutExtent {
    int32_t MinX = 0;
    int32_t MinY = 0;
    int32_t MaxX = 0;
    int32_t MaxY = 0;
};
TLayoutExtent LayoutExtent(const ObjektList& objects);

enum class THpglMirror { None, Horizontal, Vertical };
// Mirrors a board point within the layout extent.
QPoint MirrorInExtent(QPoint p, THpglMirror mirror, const TLayoutExtent& e);

// The four reference-hole corners; bottom/left alone on a first start.
struct TReferenceHoles {
    bool TopLeft = false;
    bool TopRight = false;
    bool BottomLeft = true;
    bool BottomRight = false;
};

// Collects the lines of one HPGL file, each ended by CR LF.
class THpglWriter {
public:
    THpglWriter(int32_t boardHeight, double factor) : boardHeight_(boardHeight), factor_(factor) {}

    // Board point (internal units) to plotter units.
    QPoint ToPlotter(QPoint board) const;

    void Line(std::string_view cmd);
    // "PA<X>,<Y>;" of a board point.
    void PA(QPoint board);
    void PD() { Line("PD;"); }
    void PU() { Line("PU;"); }
    // "IN;", "PT0;", "PU;"
    void Begin();
    // "PA", "PD;", "PU;" at each chosen corner of the extent, never mirrored:
    // bottom/left, bottom/right, top/left, top/right.
    void ReferenceHoles(const TReferenceHoles& holes, const TLayoutExtent& e);

    const std::string& Text() const { return text_; }
    std::string TakeText() { return std::move(text_); }

private:
    int32_t boardHeight_;
    double factor_;
    std::string text_;
};

} // namespace corvenna
