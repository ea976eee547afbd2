/*
 * Defines the tiling texts as inline constexpr TText constants in corvenna::tx. Each constant
 * lists its German, English and French wording in that order, and inline gives every including
 * file one shared definition.
 */
#pragma once
// Texts of the clipboard commands, the paste mode and the tiles dialog.

#include "app/language.h"

namespace corvenna::tx {

inline constexpr TText TKachel2Dlg{"Kacheln", "Tiles", "Mosaïque"};
inline constexpr TText KachelAbstand{"Abstand", "Spacing", "Espacement"};
inline constexpr TText KachelXAbstand{"X-Abstand:", "X spacing:", "Espacement X :"};
inline constexpr TText KachelYAbstand{"Y-Abstand:", "Y spacing:", "Espacement Y :"};
inline constexpr TText KachelAnzahl{"Anzahl", "Count", "Nombre"};
// Has the same wording as TKachel2Dlg but is a separate constant, so either can change alone.
inline constexpr TText RB_Kacheln{"Kacheln", "Tiles", "Mosaïque"};
inline constexpr TText RB_Reihe{"Reihe", "Row", "Rangée"};
inline constexpr TText KachelSpalten{"Spalten:", "Columns:", "Colonnes :"};
inline constexpr TText KachelZeilen{"Zeilen:", "Rows:", "Lignes :"};
inline constexpr TText KachelKopien{"Kopien:", "Copies:", "Copies :"};

} // namespace corvenna::tx
