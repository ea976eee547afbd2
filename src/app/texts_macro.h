/*
 * Holds the three-language wording for the macro panel: its buttons, tree caption, preview and
 * description fields, and the prompts for saving, deleting and dropping a macro. Each TText lists
 * German, English and French in that fixed order, so a new entry must give all three in the same
 * sequence. Button entries carry a short label and a longer hint in one string, split at the bar.
 */
#pragma once
// Texts of the macro library panel and its commands.

#include "app/language.h"

namespace corvenna::tx {

// Buttons: "tip|help" hints, as every speed button has.
inline constexpr TText SB_MakroSpiegeln{"Spiegeln|Makro spiegeln", "Mirror|Mirror the macro",
                                        "Miroir|Mettre la macro en miroir"};
// Each translation must keep exactly one bar. The text before it is the short button text and the
// text after it is the longer hint, and a second bar would split the string wrongly.
inline constexpr TText SB_MakroLayerChange{"Andere Seite|Makro auf die andere Platinenseite legen",
                                           "Other side|Put the macro on the other side of the board",
                                           "Autre face|Placer la macro sur l'autre face de la platine"};
inline constexpr TText SB_MakroDurchkontaktieren{"Durchkontaktiert|Alle Pads des Makros durchkontaktieren",
                                                 "Plated|Make all pads of the macro through-plated",
                                                 "Métallisé|Métalliser tous les pastilles de la macro"};
// The hint names both cases the save command covers: the current selection, or the whole board
// when nothing is selected. MakroGanzePlatine asks about the second case.
inline constexpr TText SB_MakroSave{"Speichern|Markierung oder Platine als Makro speichern",
                                    "Save|Save the selection or the board as a macro",
                                    "Enregistrer|Enregistrer la sélection ou la platine comme macro"};
// The delete command acts on the macro chosen in the tree. MakroLoeschen below is the confirmation
// that names the file.
inline constexpr TText SB_MakroDelete{"Löschen|Gewähltes Makro löschen", "Delete|Delete the chosen macro",
                                      "Supprimer|Supprimer la macro choisie"};
inline constexpr TText TV_Makros{"Makros", "Macros", "Macros"};
inline constexpr TText PB_Makro{"Makrovorschau", "Macro preview", "Aperçu de la macro"};
// The description is held as two separate lines, each with its own field label, in all three
// languages.
inline constexpr TText E_Makrotext1{"Beschreibung, Zeile 1", "Description, line 1", "Description, ligne 1"};
inline constexpr TText E_Makrotext2{"Beschreibung, Zeile 2", "Description, line 2", "Description, ligne 2"};

// Hint line while the tree is filled; the folder follows.
inline constexpr TText MakrosEinlesen{"Makros werden eingelesen...\r", "Read in macros...\r",
                                      "Lecture des macros...\r"};

// Saving.
inline constexpr TText MakroKeineElemente{"Es sind keine Elemente auf der Platine.", "There are no elements on the board.",
                                          "Il n'y a aucun élément sur la platine."};
// In German and French this title matches MakroSpeichernCaption word for word, so both dialogs of
// the save path carry the same title in those languages.
inline constexpr TText MakroKeineElementeCaption{"Makro speichern", "Savce macro", "Enregistrer la macro"};
// The \r splits the statement from the question. The question asks the user to confirm before the
// whole board, not a selection, is stored as a macro.
inline constexpr TText MakroGanzePlatine{
    "Sie haben keine Elemente markiert.\rSoll die gesamte Platine als Makro gespeichert werden ?",
    "You have not selected any elements.\rSave the whole board as a macro?",
    "Vous n'avez sélectionné aucun élément.\rEnregistrer toute la platine comme macro ?"};
inline constexpr TText MakroSpeichernCaption{"Makro speichern", "Save macro", "Enregistrer la macro"};
// The pattern list repeats the extension in lower and upper case, so files named either way are
// offered where pattern matching is case-sensitive.
inline constexpr TText MakroFilter{"Layout-Macros (*.lmk *.LMK)", "Layout macros (*.lmk *.LMK)",
                                   "Macros de circuit (*.lmk *.LMK)"};

// Deleting; %1 is the file name without its folder.
inline constexpr TText MakroLoeschen{"Möchten Sie die Datei \"%1\" wirklich löschen?",
                                     "Do you really want to delete the file \"%1\"?",
                                     "Voulez-vous vraiment supprimer le fichier « %1 » ?"};

// Dropping a macro that cannot lie on the board anywhere.
inline constexpr TText MakroZuGross{"Das Makro ist größer als die Platine.", "The macro is larger than the board.",
                                    "La macro est plus grande que la platine."};

} // namespace corvenna::tx
