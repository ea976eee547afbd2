/*
 * Declares the check panel's labels and messages as inline constexpr TText constants in
 * corvenna::tx, each holding German, English and French wording in that order. Three heading texts
 * come first. They are followed by the labels for clearances, limits and other checks, then by the
 * buttons, the error list heading and the messages. The single %1 slot in DRCValueTooLarge is
 * quoted in all three languages.
 */
#pragma once
// Texts of the design rule check panel and of the connection and
// solder-mask tools' window side.

#include "app/language.h"

namespace corvenna::tx {

inline constexpr TText DRCMindestabstand{"Mindestabstand", "Minimum clearance", "Isolement minimal"};
inline constexpr TText DRCMinMax{"Min/Max", "Min/Max", "Min/Max"};
inline constexpr TText DRCSonstiges{"Sonstiges", "Other", "Divers"};
inline constexpr TText CB_KupferAbstand{"Kupfer:", "Copper:", "Cuivre :"};
inline constexpr TText CB_BohrAbstand{"Bohrungen:", "Holes:", "Perçages :"};
// Holes have both a lower and an upper limit label, while tracks, pad rings and silkscreen have
// only a minimum.
inline constexpr TText CB_BohrMin{"Bohrungen Min:", "Holes min:", "Perçages min :"};
inline constexpr TText CB_BohrMax{"Bohrungen Max:", "Holes max:", "Perçages max :"};
inline constexpr TText CB_TrackMin{"Leiterbahn Min:", "Track min:", "Piste min :"};
inline constexpr TText CB_RingMin{"Bohrring Min:", "Pad ring min:", "Anneau min :"};
inline constexpr TText CB_BestMin{"Bestückung Min:", "Silkscreen min:", "Sérigraphie min :"};
inline constexpr TText CB_SilkOnPad{"Bestückungsaufdruck auf Pads", "Silkscreen on pads", "Sérigraphie sur pastilles"};
inline constexpr TText CB_HoleOnSMD{"Bohrungen auf SMD-Pads", "Holes in SMD pads", "Perçages dans pastilles CMS"};
inline constexpr TText CB_PadOhneLS{"Pads ohne Lötstopp", "Pads without solder mask", "Pastilles sans épargne"};
inline constexpr TText CB_LSFremd{"Lötstopp ausserhalb Pads", "Solder mask outside pads", "Épargne hors pastilles"};
// B_Komplett and B_Fenster end in an ellipsis in all languages, unlike B_SelectAll.
inline constexpr TText B_Komplett{"Komplett...", "Complete...", "Complet..."};
inline constexpr TText B_Fenster{"Fenster...", "Window...", "Fenêtre..."};
inline constexpr TText B_SelectAll{"Alle markieren", "Select all", "Tout marquer"};
inline constexpr TText LB_Errors{"Gefundene Fehler", "Violations found", "Erreurs trouvées"};
// The abbreviation is left untranslated, so all three wordings are identical.
inline constexpr TText DRCProgressCaption{"DRC", "DRC", "DRC"};
// The run would compare every object with nearly every other one: refused.
inline constexpr TText DRCValueTooLarge{
    "Der Wert \"%1\" ist grösser als die Platine.\rBitte einen kleineren Wert eingeben.",
    "The value \"%1\" is larger than the board.\rPlease enter a smaller value.",
    "La valeur « %1 » dépasse la taille de la carte.\rVeuillez saisir une valeur plus petite."};

} // namespace corvenna::tx
