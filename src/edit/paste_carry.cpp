/*
 * Works out where the carried clipboard objects lie. Begin unites their bounds, takes the centre
 * as the anchor that follows the pointer, and stores the board size and grid; Follow turns each
 * pointer position into the offset Dx, Dy. An empty list leaves it inactive.
 */
#include "edit/paste_carry.h"

#include "model/bounds.h"

#include <algorithm>
#include <cmath>

namespace corvenna {

void TPasteCarry::Begin(const ObjektList& objects, int32_t boardWidth, int32_t boardHeight, double gridPitch)
{
    Bounds_ = TRect{};
    bool any = false;
    for (const auto& o : objects) {
        const TRect b = ObjectBounds(*o);
        Bounds_ = any ? Bounds_.United(b) : b;
        any = true;
    }
    AnchorX_ = (double(Bounds_.Left) + Bounds_.Right) / 2.0;
    AnchorY_ = (double(Bounds_.Top) + Bounds_.Bottom) / 2.0;
    BoardW_ = boardWidth;
    BoardH_ = boardHeight;
    Grid_ = gridPitch;
    Dx_ = Dy_ = 0;
    Active_ = any;
}

bool TPasteCarry::Follow(TPunkt p, bool freely)
{
    if (!Active_)
        return false;
    double dx = p.X - AnchorX_;
    double dy = p.Y - AnchorY_;
    // With grid 254 a raw dx of 400 becomes 508.
    if (!freely && Grid_ > 0) {
        dx = Round(dx / Grid_) * Grid_;
        dy = Round(dy / Grid_) * Grid_;
    }
    // Kept on the board like a moved selection, when it fits there.
    if (double(Bounds_.Right) - Bounds_.Left <= BoardW_)
        dx = std::clamp(dx, -double(Bounds_.Left), double(BoardW_) - Bounds_.Right);
    // The board's y range is -BoardH..0, so Top stays at or above -BoardH and Bottom at or below
    // 0, as the x clamp above keeps Left..Right within 0..BoardW.
    if (double(Bounds_.Bottom) - Bounds_.Top <= BoardH_)
        dy = std::clamp(dy, -double(BoardH_) - Bounds_.Top, -double(Bounds_.Bottom));
    // The offsets are compared in whole units, so a first call whose offset rounds to 0, 0 reports
    // no change.
    const float fx = float(dx), fy = float(dy);
    // Previews follow whole units only.
    if (Round(fx) == Round(Dx_) && Round(fy) == Round(Dy_))
        return false;
    Dx_ = fx;
    Dy_ = fy;
    return true;
}

} // namespace corvenna
