#pragma once
// Texts of the photo view's tool window and of the template image dialog.

#include "app/language.h"

namespace corvenna::tx {

inline constexpr TText TRealAnsichtDlg{"Fotoansicht", "Photo view", "Vue photo"};
inline constexpr TText RB_K1{"Seite 1 (oben)", "Side 1 (top)", "Face 1 (dessus)"};
inline constexpr TText RB_K2{"Seite 2 (unten, gespiegelt)", "Side 2 (bottom, mirrored)",
                             "Face 2 (dessous, en miroir)"};
inline constexpr TText GB_Seite{"Ansicht von", "View from", "Vue de"};
inline constexpr TText CB_Bestueckung{"Bestückungsdruck", "Silkscreen", "Sérigraphie"};
inline constexpr TText CB_XRay{"Durchscheinen", "See-through", "Transparence"};

} // namespace corvenna::tx
