/*
 * Provides the wording for two windows. The photo view has a side choice plus silkscreen and
 * see-through switches. The template dialog loads an image per board side and places it by
 * resolution and offsets. The two halves sit in separate blocks of the same namespace, and every
 * entry gives German, English and French in that order.
 */
#pragma once
// Texts of the photo view's tool window and of the template image dialog.

#include "app/language.h"

namespace corvenna::tx {

inline constexpr TText TRealAnsichtDlg{"Fotoansicht", "Photo view", "Vue photo"};
inline constexpr TText RB_K1{"Seite 1 (oben)", "Side 1 (top)", "Face 1 (dessus)"};
// States in every language that side 2 is the bottom and is shown mirrored, so users know the view
// is flipped.
inline constexpr TText RB_K2{"Seite 2 (unten, gespiegelt)", "Side 2 (bottom, mirrored)",
                             "Face 2 (dessous, en miroir)"};
inline constexpr TText GB_Seite{"Ansicht von", "View from", "Vue de"};
inline constexpr TText CB_Bestueckung{"Bestückungsdruck", "Silkscreen", "Sérigraphie"};
inline constexpr TText CB_XRay{"Durchscheinen", "See-through", "Transparence"};

} // namespace corvenna::tx

namespace corvenna::tx {

inline constexpr TText TVorlageDlg{"Vorlage", "Template", "Modèle"};
// The letters in brackets are localised per language: German K and B become C and S in English and
// French, while the side number stays the same.
inline constexpr TText TS_Seite1{"Seite 1 (K1/B1)", "Side 1 (C1/S1)", "Face 1 (C1/S1)"};
inline constexpr TText TS_Seite2{"Seite 2 (K2/B2)", "Side 2 (C2/S2)", "Face 2 (C2/S2)"};
inline constexpr TText B_Suchen{"Laden...", "Load...", "Charger..."};
inline constexpr TText B_Entfernen{"Entfernen", "Remove", "Retirer"};
inline constexpr TText CB_Vorlage{"Vorlage anzeigen", "Show template", "Afficher le modèle"};
inline constexpr TText SE_DPI{"Auflösung [dpi]:", "Resolution [dpi]:", "Résolution [dpi] :"};
// Offsets are entered in tenths of a millimetre, so an entry of 25 moves the template by 2.5 mm.
inline constexpr TText SE_XOffset{"X-Versatz [0,1 mm]:", "X offset [0.1 mm]:", "Décalage X [0,1 mm] :"};
inline constexpr TText SE_YOffset{"Y-Versatz [0,1 mm]:", "Y offset [0.1 mm]:", "Décalage Y [0,1 mm] :"};
inline constexpr TText P_Farbe{"Farbe...", "Colour...", "Couleur..."};
inline constexpr TText KeineDatei{"(keine Datei)", "(no file)", "(aucun fichier)"};
// The ;; separates two filter entries: first all listed image types, then bitmaps only. The
// patterns are identical across languages, and only the names are translated.
inline constexpr TText VorlageFilter{"Bilder (*.bmp *.jpg *.jpeg *.png *.gif);;Bitmaps (*.bmp)",
                                     "Images (*.bmp *.jpg *.jpeg *.png *.gif);;Bitmaps (*.bmp)",
                                     "Images (*.bmp *.jpg *.jpeg *.png *.gif);;Bitmaps (*.bmp)"};
// Ends in a colon and a space, so a detail placed directly after it reads as one message.
inline constexpr TText VorlageLadefehler{"Fehler beim Laden der Vorlage: ", "Error loading scanned-copy-bitmap: ",
                                         "Erreur au chargement du modèle : "};
inline constexpr TText Schliessen{"Schließen", "Close", "Fermer"};

} // namespace corvenna::tx
