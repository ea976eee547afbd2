/*
 * Supplies the settings dialog's button captions, its seven page titles, the labels and notes of
 * each page, the hotkey mode names, the size-list title and the grid dialog texts. Entries are
 * grouped by page number, 0 through 6, in the same order as the page titles. Every TText gives
 * German, English and French in that order. Strings with %1 are templates whose placeholder is
 * filled in by the caller.
 */
#pragma once
// Texts of the settings dialog, the grid dialog and the tool letters.

#include "app/language.h"

namespace corvenna::tx {

// ---- settings dialog ----
inline constexpr TText TOptionsDlg{"Einstellungen", "Settings", "Paramètres"};
// The & comes before the letter used as the access key. Moving it in any translation changes which
// key triggers the button.
inline constexpr TText OptOK{"&OK", "&OK", "&OK"};
inline constexpr TText OptCancel{"&Abbrechen", "&Cancel", "&Annuler"};
inline constexpr TText OptHelp{"&Hilfe", "&Help", "&Aide"};
// These seven titles belong, in order, to the pages 0 to 6 whose labels follow further down.
inline constexpr TText PageBasic{"Grundeinstellungen", "General settings", "Paramètres généraux"};
inline constexpr TText PageColours{"Farben", "Colours", "Couleurs"};
inline constexpr TText PageDirs{"Arbeitsverzeichnisse", "Work directories", "Répertoires de travail"};
inline constexpr TText PageMacro{"Makroverzeichnis", "Macro directory", "Répertoire des macros"};
inline constexpr TText PageUndo{"Undo-Tiefe", "Undo depth", "Niveaux d'annulation"};
// Imax is left untranslated in every language. Page 5 below holds its inputs: copper thickness and
// temperature rise.
inline constexpr TText PageImax{"Imax", "Imax", "Imax"};
inline constexpr TText PageHotkeys{"Hotkeys", "Hotkeys", "Raccourcis"};

// page 0
inline constexpr TText L_Einheit{"Maßeinheit:", "Unit:", "Unité :"};
// These are the two unit choices. The mil label spells out that one mil is a thousandth of an
// inch, so 1 mm equals about 39.37 mil.
inline constexpr TText UnitMm{"mm", "mm", "mm"};
inline constexpr TText UnitMil{"mil (1/1000 Zoll)", "mil (1/1000 inch)", "mil (1/1000 pouce)"};
inline constexpr TText L_Bohrung{"Bohrungen:", "Drill holes:", "Perçages :"};
inline constexpr TText HolesBackground{"Hintergrundfarbe", "Background colour", "Couleur de fond"};
inline constexpr TText HolesWhite{"Weiss", "White", "Blanc"};
inline constexpr TText CB_VirtuelleKnoten{"Virtuelle Knoten auf Leiterbahnen", "Virtual nodes on tracks",
                                          "Nœuds virtuels sur les pistes"};
inline constexpr TText CB_Fadenkreuz{"Fadenkreuz-Cursor", "Cross-hair cursor", "Curseur en croix"};
inline constexpr TText CB_AutoSpiegeln{"Makros und Texte auf Seite 2 automatisch spiegeln",
                                       "Mirror macros and texts on side 2 automatically",
                                       "Miroir automatique des macros et textes sur la face 2"};
inline constexpr TText CB_Zoomfenster{"Platinenübersicht anzeigen", "Show the board overview",
                                      "Afficher l'aperçu de la platine"};
inline constexpr TText CB_Hint{"Kurzhilfe anzeigen", "Show hints", "Afficher les info-bulles"};
// The label gives the limit as a stroke width of at least 0.15 mm. It is written with a decimal
// comma in German and French and with a point in English.
inline constexpr TText CB_SchrifthoeheBegrenzen{"Schriftgröße begrenzen (Strich mind. 0,15 mm)",
                                                "Limit the text size (stroke at least 0.15 mm)",
                                                "Limiter la taille du texte (trait min. 0,15 mm)"};
inline constexpr TText CB_StrgZumFangen{"Werte nur mit Strg-Klick übernehmen", "Ctrl-click needed to capture values",
                                        "Ctrl-clic requis pour reprendre les valeurs"};
inline constexpr TText CB_HPGLSonderFaktor{"HPGL-Skalierung mit 0,3937 statt 0,4",
                                           "HPGL scaling with 0,3937 instead of 0.4",
                                           "Échelle HPGL 0,3937 au lieu de 0,4"};

// page 1
inline constexpr TText L_Farbschema{"Farbschema:", "Colour scheme:", "Jeu de couleurs :"};
inline constexpr TText SchemeDefault{"Standard", "Default", "Par défaut"};
// %1 is kept in every language, so the value filled in identifies the user scheme in each
// translation.
inline constexpr TText SchemeUser{"Benutzer %1", "User %1", "Utilisateur %1"};
inline constexpr TText ColBackground{"Hintergrund", "Background", "Fond"};
inline constexpr TText ColGrid{"Raster", "Grid", "Grille"};
inline constexpr TText ColConnections{"Luftlinien", "Rubberbands", "Chevelu"};
inline constexpr TText B_DefaultColours{"Standardfarben", "Default colours", "Couleurs par défaut"};
// The \r splits the notice from the question. Answering asks the user whether the changed colours
// are kept.
inline constexpr TText ColoursChanged{"Sie haben die Farben geändert.\rÄnderungen speichern?",
                                      "You have changed the colors.\rSave changes?",
                                      "Vous avez modifié les couleurs.\rEnregistrer les modifications ?"};
inline constexpr TText ChooseColour{"Farbe wählen", "Choose a colour", "Choisir une couleur"};

// page 2
inline constexpr TText L_DirLayout{"Layout-Dateien:", "Layout files:", "Fichiers de circuit :"};
inline constexpr TText L_DirGerber{"Gerber-Export:", "Gerber export:", "Export Gerber :"};
inline constexpr TText L_DirBitmap{"Grafik-Export:", "Image export:", "Export d'images :"};
inline constexpr TText L_DirPLT{"HPGL-Export:", "HPGL export:", "Export HPGL :"};
inline constexpr TText L_DirVorlage{"Vorlagen:", "Templates:", "Modèles :"};
// Explains the rule for the five directory fields above: an empty field means the directory used
// last is taken instead of a fixed one.
inline constexpr TText DirsNote{"Ein leeres Feld bedeutet: das zuletzt benutzte Verzeichnis wird verwendet.",
                                "An empty field means: the directory used last is remembered.",
                                "Un champ vide signifie : le dernier répertoire utilisé est retenu."};
inline constexpr TText BrowseTitle{"Arbeitsverzeichnis wählen", "Choose a work directory",
                                   "Choisir un répertoire de travail"};
// Ends with a space in every language, so a text joined after "for" or its equivalents stays a
// separate word.
inline constexpr TText BrowseFor{"Bitte wählen Sie ein Arbeitsverzeichnis für ",
                                 "Please choose a work directory for ",
                                 "Veuillez choisir un répertoire de travail pour "};

// page 3
inline constexpr TText Button1{"Ändern...", "Change...", "Modifier..."};
// Button1 and Button4 have generic names. By their place under page 3 they are the change and
// reset buttons whose effect MacroNote1 and MacroNote2 describe.
inline constexpr TText Button4{"Reset", "Reset", "Réinitialiser"};
inline constexpr TText MacroNote1{"Ändern Sie diese Einstellung nur, wenn der Makroordner auf ein anderes Laufwerk "
                                  "oder in ein anderes Verzeichnis verschoben wurde.",
                                  "Change this only when the macro folder was moved to another drive or directory.",
                                  "Ne modifiez ce réglage que si le dossier des macros a été déplacé vers un autre "
                                  "lecteur ou répertoire."};
inline constexpr TText MacroNote2{"Reset stellt die Standardeinstellung wieder her.",
                                  "Reset restores the standard setting.",
                                  "Réinitialiser rétablit le réglage standard."};
inline constexpr TText MacroBrowseTitle{"Makroverzeichnis wählen", "Choose the macro directory",
                                        "Choisir le répertoire des macros"};

// page 4
inline constexpr TText L_Undo{"Anzahl der Undo-Schritte:", "Number of undo steps:", "Nombre d'annulations :"};
// States the allowed range, 1 to 50 undo steps, and why a lower value can help: large layouts can
// make the system slow.
inline constexpr TText UndoNote{"Maximal 50 Aktionen. Wird das System bei großen Layouts zu langsam, kann der Wert "
                                "bis auf 1 verringert werden.",
                                "At most 50 actions. If the system gets too slow with larger layouts, the value may "
                                "be lowered down to 1.",
                                "50 actions au maximum. Si le système devient trop lent avec de grands circuits, la "
                                "valeur peut être réduite jusqu'à 1."};

// page 5
inline constexpr TText L_CUWidth{"Kupferdicke [µm]:", "Copper thickness [µm]:", "Épaisseur du cuivre [µm] :"};
inline constexpr TText L_DeltaTemp{"Temperaturerhöhung [°C]:", "Temperature rise [°C]:",
                                   "Élévation de température [°C] :"};
// Marks the current estimate computed from page 5's copper thickness and temperature rise as a
// rough approximation only.
inline constexpr TText ImaxNote{"Die Berechnung der Strombelastbarkeit ist nur eine grobe Näherung.",
                                "The current estimate is only a rough approximation.",
                                "Le calcul du courant admissible n'est qu'une approximation grossière."};

// page 6
inline constexpr TText HK_Mode{"Modus", "Mode", "Mode"};
// HK_Mode and HK_Key head the two columns of the hotkey list: the drawing mode and its assigned
// key.
inline constexpr TText HK_Key{"Key", "Key", "Touche"};
inline constexpr TText HK_Standard{"Standard", "Standard", "Standard"};
// %1 takes the key that is already assigned. The quotes around it are kept in every language so
// the key stands out in the message.
inline constexpr TText HK_InUse{"Der Hotkey \"%1\" ist bereits vergeben.", "The hotkey \"%1\" is already in use.",
                                "Le raccourci \"%1\" est déjà utilisé."};
// The names from here to HK_Mask label the modes that can get a hotkey, one entry per mode.
inline constexpr TText HK_Zoom{"Zoom", "Zoom", "Zoom"};
inline constexpr TText HK_Line{"Leiterbahn", "Track", "Piste"};
inline constexpr TText HK_Pad{"Lötauge", "Pad", "Pastille"};
inline constexpr TText HK_Smd{"SMD-Pad", "SMD pad", "Pastille CMS"};
inline constexpr TText HK_Ring{"Kreisring", "Circle", "Cercle"};
inline constexpr TText HK_Zone{"Fläche", "Zone", "Surface"};
inline constexpr TText HK_Special{"Spezialform", "Special form", "Forme spéciale"};
inline constexpr TText HK_Text{"Text", "Text", "Texte"};
inline constexpr TText HK_Connect{"Luftlinie", "Rubberband", "Chevelu"};
inline constexpr TText HK_AutoRoute{"Autoroute", "Autoroute", "Routage auto"};
inline constexpr TText HK_Test{"Test", "Test", "Test"};
inline constexpr TText HK_Measure{"Messen", "Measure", "Mesure"};
inline constexpr TText HK_Photo{"Fotoansicht", "Photo view", "Vue photo"};
inline constexpr TText HK_Mask{"Lötstopp", "Solder mask", "Vernis épargne"};

// ---- the size lists on the properties panel ----
inline constexpr TText PropSizeList{"Größenliste", "Size list", "Liste des tailles"};

// ---- grid dialog ----
inline constexpr TText TRasterDlg{"Raster definieren", "Define grid", "Définir la grille"};
// TRasterDlg and L_Raster are the grid dialog's title and its single field label. They sit at the
// end because they belong to a separate dialog.
inline constexpr TText L_Raster{"Raster:", "Grid:", "Grille :"};

} // namespace corvenna::tx
