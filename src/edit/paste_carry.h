#pragma once
// Carrying the clipboard in the paste mode: where the carried objects lie
// for a pointer position. They follow the pointer like a moved selection: in
// whole grid steps from where they were copied (Ctrl: freely), kept on the
// board when they fit on it.

#include "model/objekt.h"

namespace corvenna {

class TPasteCarry {
public:
    // Starts carrying objects (the clipboard) over a board of the given size.
    // The carried objects' centre is the point that follows the pointer.
    void Begin(const ObjektList& objects, int32_t boardWidth, int32_t boardHeight, double gridPitch);
    // The pointer is at p (board units); true when the offset changed.
    bool Follow(TPunkt p, bool freely);
    void End() { Active_ = false; }

    bool Active() const { return Active_; }
    float Dx() const { return Dx_; }
    float Dy() const { return Dy_; }
    const TRect& Bounds() const { return Bounds_; }

private:
    bool Active_ = false;
    TRect Bounds_;
    double AnchorX_ = 0, AnchorY_ = 0;
    int32_t BoardW_ = 0, BoardH_ = 0;
    double Grid_ = 0;
    float Dx_ = 0, Dy_ = 0;
};

} // namespace corvenna
