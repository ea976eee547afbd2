/*
 * Gives the three-language wording of the properties panel. It covers the value-box messages, a
 * title per element kind, plural nouns for a selection summary, and the field labels and choices
 * for pads, tracks, zones, texts, SMD pads, circles and the board. ShapeNames is an indexed table
 * whose order pairs each basic shape with its horizontal and vertical forms. Each TText gives
 * German, English and French in that order.
 */
#pragma once
// Texts of the properties panel and the value boxes, in German, English and French.

#include "app/language.h"

namespace corvenna::tx {

// ---- value boxes ----
inline constexpr TText NotANumber{"„%1“ ist keine Zahl – der Wert bleibt %2.", "\"%1\" is not a number - the value stays %2.",
                                  "« %1 » n'est pas un nombre - la valeur reste %2."};
// Receives the lower bound as %1 and the upper bound as %2. German and French place an ellipsis
// character between them, while English uses three dots.
inline constexpr TText ValueClamped{"Der Wert wurde auf den Bereich %1 … %2 begrenzt.",
                                    "The value was limited to the range %1 ... %2.",
                                    "La valeur a été limitée à la plage %1 … %2."};

// ---- panel titles ----
inline constexpr TText PropPad{"Lötauge", "Pad", "Pastille"};
// One title per element kind, followed by one for a selection of several elements and one for the
// board itself.
inline constexpr TText PropTrack{"Leiterbahn", "Track", "Piste"};
inline constexpr TText PropZone{"Fläche", "Zone", "Surface"};
inline constexpr TText PropText{"Text", "Text", "Texte"};
inline constexpr TText PropSmd{"SMD-Pad", "SMD-Pad", "Pastille CMS"};
inline constexpr TText PropCircle{"Kreis", "Circle", "Cercle"};
inline constexpr TText PropSelection{"Auswahl", "Selection", "Sélection"};
inline constexpr TText PropBoard{"Platine", "Board", "Platine"};

// ---- summary ----
inline constexpr TText PluralPads{"Lötaugen", "Pads", "Pastilles"};
// Plural nouns, one per element kind, plus segments and the general word for elements. In English
// the SMD entry keeps its hyphen.
inline constexpr TText PluralSmd{"SMD-Pads", "SMD-Pads", "Pastilles CMS"};
inline constexpr TText PluralTracks{"Leiterbahnen", "Tracks", "Pistes"};
inline constexpr TText PluralZones{"Flächen", "Zones", "Surfaces"};
inline constexpr TText PluralTexts{"Texte", "Texts", "Textes"};
inline constexpr TText PluralSegments{"Segmente", "Segments", "Segments"};
inline constexpr TText PluralElements{"Elemente", "Elements", "Éléments"};

// ---- field labels ----
inline constexpr TText PropPosX{"X:", "X:", "X :"};
// PropPosX and PropPosY label the position. French adds a space before the colon, as its
// typography requires.
inline constexpr TText PropPosY{"Y:", "Y:", "Y :"};
inline constexpr TText PropOuter{"Durchmesser:", "Diameter:", "Diamètre :"};
inline constexpr TText PropDrill{"Bohrung:", "Drill:", "Perçage :"};
inline constexpr TText PropShape{"Form", "Shape", "Forme"};
// Index order: 0 to 2 are round, octagon and square. 3 to 5 are the horizontal rounded, octagon
// and rectangle, and 6 to 8 the same three vertical. Octagon therefore sits at 1, 4 and 7, each
// step of 3 changing orientation. The declared size 9 must equal the entry count.
inline constexpr TText ShapeNames[9] = {
    {"Rund", "Round", "Rond"},
    {"Achteck", "Octagon", "Octogone"},
    {"Quadrat", "Square", "Carré"},
    {"Abgerundet quer", "Rounded, horizontal", "Arrondi, horizontal"},
    {"Achteck quer", "Octagon, horizontal", "Octogone, horizontal"},
    {"Rechteck quer", "Rectangle, horizontal", "Rectangle, horizontal"},
    {"Abgerundet hoch", "Rounded, vertical", "Arrondi, vertical"},
    {"Achteck hoch", "Octagon, vertical", "Octogone, vertical"},
    {"Rechteck hoch", "Rectangle, vertical", "Rectangle, vertical"},
};
inline constexpr TText CB_Via{"Durchkontaktierung", "Via (through-plated)", "Via (métallisé)"};
inline constexpr TText CB_ThermalPad{"Thermal-Pad", "Thermal pad", "Pastille thermique"};
inline constexpr TText ThermalMore{">>>", ">>>", ">>>"};
inline constexpr TText ThermalLess{"<<<", "<<<", "<<<"};
inline constexpr TText PropSpokeWidth{"Stegbreite:", "Spoke width:", "Largeur des rayons :"};
// Uses the same label|hint form as the speed buttons: the word before the bar labels the spoke,
// and the sentence after it is the hint.
inline constexpr TText PropSpoke{"Steg|Steg des Thermal-Pads ein- oder ausschalten",
                                 "Spoke|Switches this spoke of the thermal pad on or off",
                                 "Rayon|Active ou désactive ce rayon de la pastille thermique"};
inline constexpr TText PropWidth{"Breite:", "Width:", "Largeur :"};
inline constexpr TText PropHeight{"Höhe:", "Height:", "Hauteur :"};
inline constexpr TText PropLength{"Länge:", "Length:", "Longueur :"};
inline constexpr TText PropNodes{"Knoten:", "Nodes:", "Nœuds :"};
inline constexpr TText PropImax{"Strombelastbarkeit:", "Current capacity:", "Courant admissible :"};
// Same label|hint form. The hint points to the copper thickness and temperature rise, the inputs
// of the settings dialog's Imax page.
inline constexpr TText SB_Imax{"Strombelastbarkeit|Kupferdicke und Temperaturerhöhung einstellen",
                               "Current capacity|Set the copper thickness and the temperature rise",
                               "Courant admissible|Régler l'épaisseur du cuivre et l'échauffement"};
inline constexpr TText PropKeepOut{"Sperrfläche", "Keep-out area", "Zone interdite"};
inline constexpr TText PropOutlineWidth{"Randbreite:", "Outline width:", "Largeur du bord :"};
inline constexpr TText CB_Hatch{"Schraffiert", "Hatched", "Hachurée"};
// Ties the hatch pitch to the outline width: a 0.5 mm outline gives a 1 mm pitch. RB_HatchRaster
// is the alternative, with a pitch of its own.
inline constexpr TText RB_Aussenlinie{"Raster = 2 x Randbreite", "Pitch = 2 x outline width",
                                      "Pas = 2 x largeur du bord"};
inline constexpr TText RB_HatchRaster{"Eigenes Raster:", "Own pitch:", "Pas propre :"};
// PropStroke titles the thin, normal and thick choices that follow. PropStyle likewise titles the
// narrow, normal and wide choices.
inline constexpr TText PropStroke{"Strichstärke", "Stroke", "Épaisseur du trait"};
inline constexpr TText PropRB_Duenn{"Dünn", "Thin", "Fin"};
inline constexpr TText PropRB_Normal{"Normal", "Normal", "Normal"};
inline constexpr TText PropRB_Dick{"Dick", "Thick", "Épais"};
inline constexpr TText PropMirror{"Spiegeln", "Mirror", "Miroir"};
inline constexpr TText PropCB_Horz{"Horizontal", "Horizontal", "Horizontal"};
inline constexpr TText PropCB_Vert{"Vertikal", "Vertical", "Vertical"};
inline constexpr TText PropStyle{"Stil", "Style", "Style"};
inline constexpr TText PropRB_Stil_Eng{"Eng", "Narrow", "Étroit"};
inline constexpr TText PropRB_Stil_Normal{"Normal", "Normal", "Normal"};
inline constexpr TText PropRB_Stil_Weit{"Weit", "Wide", "Large"};
inline constexpr TText PropAngle{"Winkel:", "Angle:", "Angle :"};
inline constexpr TText PropLineWidth{"Linienbreite:", "Line width:", "Largeur du trait :"};
inline constexpr TText PropStartAngle{"Startwinkel:", "Start angle:", "Angle de départ :"};
inline constexpr TText PropStopAngle{"Endwinkel:", "End angle:", "Angle de fin :"};
inline constexpr TText PropDiameter{"Durchmesser:", "Diameter:", "Diamètre :"};
inline constexpr TText CB_Fuellung{"Gefüllt", "Filled", "Rempli"};
// Pairs with CB_Fuellung above. It warns that segments marked as filled are left out of the Gerber
// export.
inline constexpr TText FilledNoGerber{"Gefüllte Segmente werden nicht nach Gerber exportiert.",
                                      "No Gerber export fot filled segments.",
                                      "Les segments remplis ne sont pas exportés en Gerber."};
inline constexpr TText PropBoardName{"Name:", "Name:", "Nom :"};
// A single check box switches the two inner layers I1 and I2 together. The layer names stay the
// same in all languages.
inline constexpr TText CB_InnerLayer{"Innenlagen I1 und I2", "Inner layers I1 and I2", "Couches internes I1 et I2"};

} // namespace corvenna::tx
