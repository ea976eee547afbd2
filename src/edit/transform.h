#pragma once
// Turning, mirroring and side changes of single layout objects. Every
// function changes exactly the fields that describe where the object lies,
// so that the macro panel, the component wizard and the selection commands
// share one definition of each operation.

#include "model/objekt.h"

namespace corvenna {

// Turns p clockwise on the screen (board y up) by angle degrees about c.
// Quarter turns are exact.
TPunkt TurnPoint(TPunkt p, TPunkt c, double angle);

// Turns an object clockwise on the screen by angle degrees about c. Pads
// keep a label that matches their outline (an elongated pad standing
// upright is relabelled before it turns); circles and texts take the angle
// in whole degrees; a legacy font text always turns by a quarter.
void RotateObjekt(TObjekt& o, TPunkt c, double angle);

// Mirrors an object about the vertical line x = cx (left and right swap).
void MirrorObjektH(TObjekt& o, double cx);
// Mirrors an object about the horizontal line y = cy (top and bottom swap).
void MirrorObjektV(TObjekt& o, double cy);

// The layer on the other board side: C1 and C2, S1 and S2 trade places;
// the inner layers and the outline stay.
uint8_t OtherSideLayer(uint8_t layer);
// Puts the object on the other board side without mirroring it.
void ChangeSide(TObjekt& o);
// Puts the object on a layer; keep-out areas exist only on copper, so the
// flag goes on any other layer.
void PutOnLayer(TObjekt& o, uint8_t layer);

} // namespace corvenna
