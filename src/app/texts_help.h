/*
 * Caption and labels for the help window's navigation, plus the hints for the tool bar's two
 * scroll arrows. Each TText holds the German, English and French wording, in that order.
 */
#pragma once
// Texts of the help window and of the tool bar's scroll arrows.

#include "app/language.h"

namespace corvenna::tx {

inline constexpr TText HelpWindowCaption{"Corvenna-Hilfe", "Corvenna Help", "Aide de Corvenna"};
inline constexpr TText HelpBack{"Zurück", "Back", "Précédent"};
inline constexpr TText HelpForward{"Vorwärts", "Forward", "Suivant"};
inline constexpr TText HelpContents{"Inhalt", "Contents", "Sommaire"};
// ScrollToolBarBack and ScrollToolBarForward form a pair. Rewording one in any language should
// keep the other parallel, so the two arrows read alike.
inline constexpr TText ScrollToolBarBack{"Werkzeugleiste zurückrollen", "Scroll the tool bar back",
                                         "Faire défiler la barre d'outils en arrière"};
inline constexpr TText ScrollToolBarForward{"Werkzeugleiste vorrollen", "Scroll the tool bar on",
                                            "Faire défiler la barre d'outils en avant"};

} // namespace corvenna::tx
