#pragma once
// The measuring tool: a ruler dragged over the board from the press point to
// the pointer, drawn with its construction (the angle as a sector, the dotted
// sides of the spanned rectangle) and read out in a small box beside the
// pointer. It changes nothing in the document.

#include "edit/tool.h"

#include <QSize>

#include <array>

namespace corvenna {

// Size of the read-out box in pixels and its distance from the pointer.
constexpr int ReadoutW = 100;
constexpr int ReadoutH = 62;
constexpr int ReadoutGap = 20;

// The four values of a measurement from f to c, as the box shows them:
// dX, dY (the user's y axis points down), the distance and the angle against
// the horizontal (0..90 degrees), with their units.
std::array<QString, 4> MeasureTexts(TPunkt f, TPunkt c, bool mil);

// A number with `digits` significant digits, trailing zeros dropped, in
// exponent form when the integer part needs more digits.
QString MeasureNumber(double v, int digits);

// The side of the pointer for the box (0 right and below, 1 left and below,
// 2 left and above, 3 right and above), from the side it had, the
// measurement, the zoom, the pointer's client pixel and the client size.
int ReadoutSide(int previous, TPunkt f, TPunkt c, double zoom, QPoint pointer, QSize client);
// The box's top left client pixel on that side.
QPoint ReadoutTopLeft(int side, QPoint pointer);

class TMeasureTool : public TTool {
public:
    void Activate(TToolContext&) override;
    void MouseDown(TToolContext&, const TPointerEvent&) override;
    void MouseMove(TToolContext&, const TPointerEvent&) override;
    void MouseUp(TToolContext&, const TPointerEvent&) override;
    void ErasePreviews(TToolContext&) override;
    void PaintPreviews(TToolContext&, QPainter&, const QTransform&) override;
    THelpId Help(const TToolContext&) const override { return THelpId::Measure; }

    bool CrossShown() const { return CrossShown_; }
    bool LineShown() const { return LineShown_; }
    int Side() const { return Side_; }

private:
    bool CrossShown_ = false;
    bool LineShown_ = false;
    bool Seen_ = false; // the pointer has moved since the tool was chosen
    int Side_ = 0;      // kept from one measurement to the next
};

} // namespace corvenna
