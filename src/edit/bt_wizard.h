#pragma once
// The pad patterns of the component wizard: a row, two rows, four rows round
// a rectangle, one ring or two rings of through-hole or SMD pads, built from
// the dialog's numbers. No window: the dialog and the main window only feed
// values in and draw what comes out.

#include "model/objekt.h"

#include <QTransform>

namespace corvenna {

struct TClipboard;

enum TWizardFamily : int {
    WizardSingleRow = 0,
    WizardDoubleRow = 1,
    WizardQuad = 2,
    WizardRing = 3,
    WizardTwoRings = 4,
};
constexpr int WizardFamilyCount = 5;

// The dialog's values as its boxes hold them: lengths in mm, counts as the
// (whole) numbers the count boxes show.
struct TWizardValues {
    int Typ = WizardSingleRow;
    bool Smd = false;   // SMD pads instead of round through-hole pads
    double XPad = 1.6;  // outer diameter of a through-hole pad
    double YPad = 0.8;  // its drill
    double SMDX = 0.8;  // SMD pad, first side (along x)
    double SMDY = 1.6;  // SMD pad, second side
    double D = 2.54;    // pitch; the ring families: diameter of the (inner) ring
    double Y = 2.54;    // distance of the second row / of the rings
    double X = 2.54;    // rectangle: distance of the left and the right row
    double HAnz = 8;    // pads per row (upper and lower rows, pads per ring)
    double VAnz = 1;    // rectangle: pads of the left and the right row

    friend bool operator==(const TWizardValues&, const TWizardValues&) = default;
};

// "Vorgabe": the pad sizes and the chosen family's counts and distances;
// values the family does not use stay as they are.
void ApplyWizardDefaults(TWizardValues& v);

// Which boxes mean something for a family.
bool WizardUsesVAnz(int typ);
bool WizardUsesY(int typ);
bool WizardUsesX(int typ);

// How many pads the pattern has.
int WizardPadCount(const TWizardValues& v);

// One pad of the pattern at p (internal units) on the layer. SMD pads are
// turned clockwise on the screen by angle degrees about their centre; round
// pads ignore the angle.
ObjektPtr MakeWizardPad(const TWizardValues& v, TPunkt p, double angle, uint8_t layer);

// Empties the clipboard and fills it with the pattern, in the order the pads
// are placed; the clipboard's layer becomes the given layer.
void GenerateWizardPads(const TWizardValues& v, uint8_t layer, TClipboard& clip);

// The mapping that draws a pattern with the bounds box centred in a preview
// of w x h pixels, x to the right and y up, at the largest scale that leaves
// five pixels on every side (at least 0.01 pixel per unit).
struct TWizardPreviewMapping {
    double Scale = 1;
    QTransform BoardToDevice;
};
TWizardPreviewMapping WizardPreviewMapping(const TRect& box, int w, int h);

} // namespace corvenna
