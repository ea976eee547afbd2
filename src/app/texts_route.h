#pragma once
// Texts of the rubberbands, the autorouter window and the ground-plane controls.

#include "app/language.h"

namespace corvenna::tx {

inline constexpr TText AutoRouterCaption{"Autorouter", "Autorouter", "Autorouteur"};
inline constexpr TText AutoWidth{"Breite:", "Width:", "Largeur :"};
inline constexpr TText AutoAbstand{"Abstand:", "Clearance:", "Écart :"};
inline constexpr TText AutoInfoName{"Status", "Status", "État"};
inline constexpr TText AutoCancel{"Abbrechen", "Cancel", "Annuler"};
inline constexpr TText AutoProgressName{"Suche läuft", "Searching", "Recherche en cours"};

} // namespace corvenna::tx
