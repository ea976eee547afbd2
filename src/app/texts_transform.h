/*
 * Three-language texts for the rotation angle prompt, selection by name and the numeric value
 * dialog. "%1" and "%2" mark where the caller puts values, such as the offending input or the
 * bounds of the allowed range.
 */
#pragma once
// Texts of the selection and transformation commands and the value dialog.

#include "app/language.h"

namespace corvenna::tx {

inline constexpr TText RotWinkelPrompt{"Drehwinkel [°]", "Rotational angle [°]", "Angle de rotation [°]"};
// The user-angle item: the angle followed by this.
inline constexpr TText WinkelBenutzerSuffix{"° ...", "° ...", "° ..."};
inline constexpr TText NamePrompt{"Name:", "Name:", "Nom :"};
inline constexpr TText MarkiereNamen{"Markiere: %1", "Select: %1", "Sélectionner : %1"};
// %1 is the lower bound and %2 the upper bound of the accepted range.
inline constexpr TText ValueRange{"Der Wert muss %1 ... %2 sein.", "The value must be %1 ... %2 .",
                                  "La valeur doit être %1 ... %2 ."};
inline constexpr TText ValueNotANumber{"»%1« ist keine gültige Zahl.", "'%1' is not a valid number.",
                                  "« %1 » n'est pas un nombre valide."};
// The message states that nothing was rotated, so the rotation is refused as a whole rather than
// partly applied.
inline constexpr TText RotationOffBoard{
    "Die Drehung würde markierte Elemente über den Rand der Platine hinaus tragen. Es wurde nichts gedreht.",
    "The rotation would carry selected elements off the board. Nothing was rotated.",
    "La rotation porterait des éléments sélectionnés hors de la platine. Rien n'a été tourné."};

} // namespace corvenna::tx
