/*
 * Three-language texts of the component wizard dialog. They cover its title, the package families
 * (single row, double row, square, one or two circular rows), the pad kinds, the pad counts, the
 * parameter labels, the buttons and the sketch caption. Each TText holds the German, English and
 * French string in that order.
 */
#pragma once
// Texts of the component wizard.

#include "app/language.h"

namespace corvenna::tx {

inline constexpr TText TBTWizardDlg{"Bauteilassistent", "Component wizard", "Empreintes simplifiées"};
inline constexpr TText WizardSingleRow{"Einzelne Reihe (SIP)", "Single row (SIP)", "Rangée simple (SIP)"};
inline constexpr TText WizardDoubleRow{"Doppelte Reihe (DIP)", "Double row (DIP)", "Rangée double (DIP)"};
inline constexpr TText WizardQuad{"Quadratisch (QUAD)", "Square (QUAD)", "Carré (QUAD)"};
inline constexpr TText WizardRing{"Kreisform", "Circular", "Circulaire simple"};
inline constexpr TText WizardTwoRings{"Kreisform 2-Reihig", "Circular, two rows", "Circulaire double"};
inline constexpr TText WizardFamily{"Bauform", "Package form", "Forme du boîtier"};
inline constexpr TText WizardPads{"Lötpads", "Pads", "Pastilles"};
inline constexpr TText WizardCounts{"Anzahl der Pads", "Number of pads", "Nombre de pastilles"};
inline constexpr TText WizardParameters{"Parameter", "Parameters", "Paramètres"};
// SB_Rund and SB_SMD name the two pad kinds; the label texts below belong to one kind or the
// other.
inline constexpr TText SB_Rund{"Runde Pads mit Bohrung", "Round through-hole pads", "Pastilles rondes percées"};
inline constexpr TText SB_SMD{"SMD-Pads", "SMD pads", "Pastilles CMS"};
// For round pads the X/Y-named labels read diameter and drill. The SE_SMDX and SE_SMDY labels read
// width and height for SMD pads.
inline constexpr TText SE_XPad{"Durchmesser:", "Diameter:", "Diamètre :"};
inline constexpr TText SE_YPad{"Bohrung:", "Drill:", "Perçage :"};
inline constexpr TText SE_SMDX{"Breite:", "Width:", "Largeur :"};
inline constexpr TText SE_SMDY{"Höhe:", "Height:", "Hauteur :"};
// Horizontal and vertical pad counts, with L_Total labelling their total.
inline constexpr TText SE_HAnz{"Horizontal:", "Horizontal:", "Horizontal :"};
inline constexpr TText SE_VAnz{"Vertikal:", "Vertical:", "Vertical :"};
inline constexpr TText L_Total{"Insgesamt:", "Total:", "Total :"};
inline constexpr TText SE_D{"d:", "d:", "d :"};
inline constexpr TText SE_Y{"Y:", "Y:", "Y :"};
inline constexpr TText SE_X{"X:", "X:", "X :"};
inline constexpr TText B_Default{"Vorgabe", "Default", "Défaut"};
inline constexpr TText WizardCancel{"Abbrechen", "Cancel", "&Annuler"};
inline constexpr TText PB_Vorschau{"Vorschau", "Preview", "Aperçu"};
inline constexpr TText Image1{"Skizze der Bauform", "Sketch of the package form", "Croquis de la forme"};

} // namespace corvenna::tx
