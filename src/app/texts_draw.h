/*
 * Supplies these texts as inline constexpr TText constants in corvenna::tx, each with German,
 * English and French wording in that order. Comment-marked sections group them by dialog. Several
 * constants share wording yet stay separate, so one dialog's label can change without affecting
 * another.
 */
#pragma once
// Texts of drawing and placing: the text and special-form dialogs, the pad
// shape menu, and the messages of the drawing tools.

#include "app/language.h"

namespace corvenna::tx {

// ---- text dialog ----
inline constexpr TText TLinienText_Dlg{"Text", "Text", "Texte"};
// An & precedes one letter of each wording, and its position is chosen per language; in
// CB_WillsteZahl it moves to the word for numbering in each language.
inline constexpr TText E_Text{"&Text:", "&Text:", "&Texte :"};
// Each wording names millimetres as the unit, and SE_Winkel names degrees, so the three languages
// agree on the units shown.
inline constexpr TText SE_Hoehe{"&Höhe (mm):", "&Height (mm):", "&Hauteur (mm) :"};
inline constexpr TText Strichstaerke{"Strichstärke", "Stroke", "Trait"};
inline constexpr TText RB_Duenn{"dünn", "thin", "fin"};
// RB_Normal and RB_Stil_Normal have identical wording but belong to different groups, stroke and
// style, so they stay two constants.
inline constexpr TText RB_Normal{"normal", "normal", "normal"};
inline constexpr TText RB_Dick{"dick", "thick", "épais"};
inline constexpr TText Schriftstil{"Stil", "Style", "Style"};
inline constexpr TText RB_Stil_Eng{"eng", "narrow", "étroit"};
inline constexpr TText RB_Stil_Normal{"normal", "normal", "normal"};
inline constexpr TText RB_Stil_Weit{"weit", "wide", "large"};
inline constexpr TText SE_Winkel{"&Winkel (°):", "&Angle (°):", "&Angle (°) :"};
inline constexpr TText Spiegeln{"Spiegeln", "Mirror", "Miroir"};
inline constexpr TText CB_Horz{"&horizontal", "&horizontally", "&horizontal"};
inline constexpr TText CB_Vert{"&vertikal", "&vertically", "&vertical"};
// The wording ends with from (ab, à partir de) and names no number itself; SE_Start holds the
// label for the start number.
inline constexpr TText CB_WillsteZahl{"Automatisch &nummerieren ab", "Automatic &numbering from",
                                      "&Numérotation automatique à partir de"};
inline constexpr TText SE_Start{"Startnummer", "Start number", "Numéro de départ"};
inline constexpr TText TextNotGenerated{"Der Text konnte nicht erzeugt werden.", "The text could not be generated.",
                                        "Le texte n'a pas pu être généré."};
inline constexpr TText TextMsgCaption{"Layout-Text", "Layout-text", "Texte du layout"};

// ---- legacy text dialog ----
inline constexpr TText TTXT_Dlg{"Font-Text", "Font text", "Texte en police"};
// Matches SE_Hoehe word for word, yet is its own constant for the legacy text dialog.
inline constexpr TText LegacyHeight{"&Höhe (mm):", "&Height (mm):", "&Hauteur (mm) :"};
inline constexpr TText LegacyOrientation{"Ausrichtung", "Orientation", "Orientation"};

// ---- special forms ----
inline constexpr TText TVielEckDlg{"Spezialform", "Special form", "Forme spéciale"};
inline constexpr TText TS_Vieleck{"Vieleck", "Polygon", "Polygone"};
inline constexpr TText TS_Spirale{"Spirale", "Spiral", "Spirale"};
inline constexpr TText SE_Radius{"Radius (mm):", "Radius (mm):", "Rayon (mm) :"};
inline constexpr TText SE_Linienbreite{"Linienbreite (mm):", "Line width (mm):", "Largeur de ligne (mm) :"};
inline constexpr TText SE_Ecken{"Ecken:", "Corners:", "Sommets :"};
inline constexpr TText SE_Winkeloffset{"Winkelversatz (°):", "Angle offset (°):", "Décalage d'angle (°) :"};
inline constexpr TText CB_Gefuellt{"gefüllt", "filled", "rempli"};
// The spiral settings give start radius and spacing in millimetres and turns as a plain count.
inline constexpr TText SE_Spirale_Startradius{"Startradius (mm):", "Start radius (mm):", "Rayon de départ (mm) :"};
inline constexpr TText SE_Spirale_Abstand{"Abstand (mm):", "Spacing (mm):", "Écartement (mm) :"};
inline constexpr TText SE_Spirale_Umdrehungen{"Umdrehungen:", "Turns:", "Tours :"};

} // namespace corvenna::tx
