/*
 * Gathers the export wording as inline constexpr TText constants in corvenna::tx, each giving
 * German, English and French text in that order. Sections follow the commands: shared messages,
 * Gerber, solder-mask reset, Excellon, drill list, isolation milling and outline milling. In every
 * language, messages with %1 or %2 keep each slot in the same role, either inside quotes or after
 * a line break. Identical wordings in different dialogs stay separate constants.
 */
#pragma once
// Texts of the manufacturing output: the Gerber and drill export dialogs, the
// drill list, isolation and outline milling, and their messages.

#include "app/language.h"

namespace corvenna::tx {

// ---- shared by the export commands ----
inline constexpr TText OverwriteQuestion{"\"%1\" existiert bereits.\nSoll die Datei ersetzt werden?",
                                         "\"%1\" already exists.\nDo you want to replace it?",
                                         "« %1 » existe déjà.\nVoulez-vous le remplacer ?"};
// This text has two slots: %1 sits in quotes and %2 starts the line after the break, in every
// language.
inline constexpr TText CannotWriteExport{"Die Datei \"%1\" kann nicht geschrieben werden:\n%2",
                                         "Can not write the file \"%1\":\n%2",
                                         "Impossible d'écrire le fichier « %1 » :\n%2"};

inline constexpr TText AmpCancel{"&Abbrechen", "&Cancel", "&Annuler"};

// ---- Gerber export ----
inline constexpr TText TGerberDlg{"Gerber-Export", "Gerber export", "Export Gerber"};
// GerberOptionsGroup is the counterpart heading for the options.
inline constexpr TText GerberExportGroup{"Export", "Export", "Export"};
inline constexpr TText GerberOptionsGroup{"Optionen", "Options", "Options"};
inline constexpr TText GerberSpecialLayer{"Speziallayer:", "Special layer:", "Couche spéciale :"};
// The %1 slot opens the text in each language, so the composed label starts with the inserted
// value, then a dash and the mask name; SMDMask is built the same way.
inline constexpr TText LStop{"%1 - Lötstoppmaske", "%1 - Solder mask", "%1 - Masque de soudure"};
inline constexpr TText SMDMask{"%1 - SMD-Maske", "%1 - SMD mask", "%1 - Masque CMS"};
inline constexpr TText ExportSpiegeln{"Spiegeln", "Mirror", "Miroir"};
inline constexpr TText GerberUmriss{"Platinenumriss", "Board outline", "Contour de la platine"};
inline constexpr TText BohrungenFrei{"Bohrungen freistanzen", "Punch drill holes", "Dégager les perçages"};
inline constexpr TText Koernen{"Bohrungen ankörnen", "Mark drill holes", "Pointer les perçages"};
inline constexpr TText Invertieren{"&Invertierte Ausgabe", "&Inverting output", "Sortie &inversée"};
inline constexpr TText MaskGroup{"Optionen für Lötstopp-/SMD-Maske", "Options for solder/SMD mask",
                                 "Options du masque de soudure/CMS"};
// Of the three mask options, only this one carries an &.
inline constexpr TText CB_Loetaugen{"&Lötaugen", "&Pads", "&Pastilles"};
inline constexpr TText CB_SMDPads{"SMD-Pads", "SMD-Pads", "Pastilles CMS"};
inline constexpr TText CB_Sonstige{"Sonstige", "Others", "Autres"};
// Names RS-274X; GerberCaption and GerberFilter repeat the same format name.
inline constexpr TText GerberInfo{"Corvenna exportiert das Extended-Gerber-Format RS-274X.",
                                  "Corvenna exports Extended-Gerber-Format RS-274X.",
                                  "Corvenna exporte au format Extended-Gerber RS-274X."};
inline constexpr TText GerberCreate{"Exp&ortdatei erzeugen...", "Create exp&ort file...",
                                    "Créer le fichier d'exp&ort..."};
inline constexpr TText GerberClose{"&Schließen", "&Close", "&Fermer"};
inline constexpr TText GerberSaveTitle{"Gerber-Datei speichern", "Save Gerber file", "Enregistrer le fichier Gerber"};
// The pattern lists both *.gbr and *.GBR, so either spelling of the extension matches where the
// file dialog compares case; the wording is identical in all three languages.
inline constexpr TText GerberFilter{"Gerber-274X (*.gbr *.GBR)", "Gerber-274X (*.gbr *.GBR)",
                                    "Gerber-274X (*.gbr *.GBR)"};
inline constexpr TText GerberCaption{"Gerber-Datei (RS274X-Format)", "Gerber file (RS274X format)",
                                     "Fichier Gerber (format RS274X)"};
inline constexpr TText GerberOk{"Datei erfolgreich erzeugt.", "File created successfully.",
                                "Fichier créé avec succès."};
inline constexpr TText GerberFailed{"Datei kann nicht erzeugt werden!", "Can not create file!",
                                    "Impossible de créer le fichier !"};
// %1: why the file is not written (a hatch too dense, a file too large).
inline constexpr TText GerberRefused{"Datei wird nicht erzeugt:\n%1", "The file is not created:\n%1",
                                     "Le fichier n'est pas créé :\n%1"};

// ---- solder-mask reset ----
inline constexpr TText LsResetQuestion{
    "Diese Funktion macht alle manuellen Änderungen an der Lötstoppmaske rückgängig\nund setzt sie auf den "
    "Standard zurück (alle Pads und SMD-Pads).\n\nFortfahren?",
    "This function will undo all manual changes to the solder mask,\nand reset the solder mask to default (all "
    "Pads and SMD-Pads).\n\nContinue?",
    "Cette fonction annule toutes les modifications manuelles du masque de soudure\net le remet à l'état par "
    "défaut (toutes les pastilles et pastilles CMS).\n\nContinuer ?"};
// Confirms the reset asked for by LsResetQuestion, which names all Pads and SMD-Pads as the
// default the mask returns to.
inline constexpr TText LsResetDone{"Die Lötstoppmaske wurde zurückgesetzt.", "The soldermask is resetted.",
                                   "Le masque de soudure a été réinitialisé."};

// ---- Excellon export ----
inline constexpr TText TLochDlg{"Excellon-Export", "Excellon export", "Export Excellon"};
inline constexpr TText LochInfo{"Bohrdaten im EXCELLON-Format.", "Drill data uses EXCELLON format.",
                                "Données de perçage au format EXCELLON."};
inline constexpr TText LochAuswahl{"Auswahl", "Selection", "Sélection"};
// Has the same wording as BohrInfoSimple, just as CB_Vias matches BohrInfoVias, yet each is a
// separate constant for its own dialog.
inline constexpr TText CB_Bohrungen{"einfache Bohrlöcher", "Simple holes", "Trous simples"};
inline constexpr TText CB_Vias{"Durchkontaktierungen", "Vias (through-plated)", "Trous métallisés"};
inline constexpr TText LochOrigin{"Koordinatenursprung", "Origin of coordinates", "Origine des coordonnées"};
inline constexpr TText RB_Best{"Bohren von Seite 1", "Drill from side 1", "Percer depuis la face 1"};
// Only the side 2 wording mentions mirroring in x.
inline constexpr TText RB_Kupfer{"Bohren von Seite 2 (x-gespiegelt)", "Drill from side 2 (x-mirrored)",
                                 "Percer depuis la face 2 (miroir en x)"};
inline constexpr TText CB_Sortieren{"Bohrungen sortieren", "Sort drillings", "Trier les perçages"};
inline constexpr TText LochUnit{"Maßeinheit", "Unit of measurement", "Unité de mesure"};
inline constexpr TText RB_MM{"mm (Format 3.3)", "mm (format 3.3)", "mm (format 3.3)"};
inline constexpr TText RB_Zoll{"Zoll (Format 2.4)", "Inch (format 2.4)", "Pouce (format 2.4)"};
// Dropping leading zeros turns the 3.3 value 012500 into 12500.
inline constexpr TText CB_LeadingZero{"Führende Nullen löschen", "Delete leading zeros",
                                      "Supprimer les zéros de tête"};
inline constexpr TText DrillSaveTitle{"Bohrdaten speichern", "Save drill data", "Enregistrer les données de perçage"};
// Lists both *.drl and *.DRL for the same reason as GerberFilter.
inline constexpr TText DrillFilter{"Bohrdateien (*.drl *.DRL)", "Drill files (*.drl *.DRL)",
                                   "Fichiers de perçage (*.drl *.DRL)"};
inline constexpr TText DrillCaption{"Excellon-Export", "Excellon export", "Export Excellon"};

// ---- drill list ----
inline constexpr TText TBohrInfoDlg{"Bohrungen", "Drillings", "Perçages"};
inline constexpr TText BohrInfoSimple{"Einfache Bohrungen", "Simple holes", "Trous simples"};
inline constexpr TText BohrInfoVias{"Durchkontaktierungen", "Vias (through-plated)", "Trous métallisés"};
// BohrInfoCopied is the confirmation that pairs with this copy label.
inline constexpr TText BohrInfoCopy{"Zwischenablage...", "Clipboard...", "Presse-papiers..."};
inline constexpr TText BohrInfoCopied{"Der Text ist jetzt in der Zwischenablage", "The text is now in the clipboard",
                                      "Le texte est maintenant dans le presse-papiers"};

// ---- isolation milling ----
inline constexpr TText TUmrissDlg{"Isolationsfräsen", "Isolation milling", "Fraisage d'isolation"};
inline constexpr TText UmrissLayerGroup{"Layer", "Layer", "Couche"};
inline constexpr TText UmrissWidthGroup{"Fräsbreite", "Milling width", "Largeur de fraisage"};
inline constexpr TText CB_ISO{"Einbeziehen", "Include", "Inclure"};
inline constexpr TText UmrissTextGroup{"Text", "Text", "Texte"};
// Unmarked and Marked label two separate settings; TextOutline and TextSingle give the wording for
// outline and single-line text.
inline constexpr TText UmrissUnmarked{"Nicht markiert:", "Unmarked:", "Non sélectionnés :"};
inline constexpr TText UmrissMarked{"Markiert:", "Marked:", "Sélectionnés :"};
inline constexpr TText TextOutline{"Umriss", "Outline", "Contour"};
inline constexpr TText TextSingle{"Einzellinie", "Single line", "Ligne simple"};
// Uses the same Spiegeln wording as ExportSpiegeln and the text dialog's Spiegeln, but is kept
// separate.
inline constexpr TText MirrorGroup{"Spiegeln", "Mirror", "Miroir"};
// MirrorNone, MirrorX and MirrorY name the three mirroring choices; MirrorX reads horizontal and
// MirrorY vertical.
inline constexpr TText MirrorNone{"Keine", "None", "Aucun"};
inline constexpr TText MirrorX{"Horizontal spiegeln", "Mirror horizontal", "Miroir horizontal"};
inline constexpr TText MirrorY{"Vertikal spiegeln", "Mirror vertical", "Miroir vertical"};
// The parenthesis calls these marks pilot holes in every language.
inline constexpr TText CB_Zentrierung{"Bohrungen zum Zentrieren markieren (Pilotbohrungen)",
                                      "Mark drill holes for centering (pilot holes)",
                                      "Marquer les perçages pour le centrage (avant-trous)"};
inline constexpr TText HolesGroup{"Optionen", "Options", "Options"};
// Each wording holds a \n, which splits the caption over two lines in every language.
inline constexpr TText HolesPicture{"Referenz-\nbohrungen", "Reference\nholes", "Trous de\nréférence"};
inline constexpr TText HoleTopLeft{"Oben/Links", "Top/Left", "Haut/Gauche"};
inline constexpr TText HoleTopRight{"Oben/Rechts", "Top/Right", "Haut/Droite"};
inline constexpr TText HoleBottomLeft{"Unten/Links", "Bottom/Left", "Bas/Gauche"};
inline constexpr TText HoleBottomRight{"Unten/Rechts", "Bottom/Right", "Bas/Droite"};
inline constexpr TText DrillingsGroup{"Bohrungen", "Drillings", "Perçages"};
// The drill output choices run from no output, through one file for all drillings and one file per
// diameter, to milling in a separate file.
inline constexpr TText RB_Bohrungen_Keine{"Keine Ausgabe", "No output", "Pas de sortie"};
inline constexpr TText RB_Bohrungen_Extra{"Alle Bohrungen in einer Extradatei", "All drillings in one extra file",
                                          "Tous les perçages dans un fichier séparé"};
// CB_BohrLayer and CB_Layer2 are additional settings whose wording concerns layers rather than
// files.
inline constexpr TText CB_BohrLayer{"Auf eigene Layer legen", "Set to own layers", "Sur des couches propres"};
inline constexpr TText RB_Bohrungen_AlleExtra{"Jeder Durchmesser in einer Extradatei",
                                              "Each diameter in a extra file",
                                              "Chaque diamètre dans un fichier séparé"};
inline constexpr TText RB_Bohrungen_Fraesen{"Fräsen in einer Extradatei", "Milling in one extra file",
                                            "Fraisage dans un fichier séparé"};
// Expresses the same idea as UmrissWidthGroup, but with a colon, as a field label rather than a
// heading.
inline constexpr TText FraesbreiteLabel{"Fräsbreite:", "Milling width:", "Largeur de fraisage :"};
inline constexpr TText CB_Layer2{"Auf 2. Layer legen", "Set on 2. layer", "Sur la 2e couche"};
inline constexpr TText HpglSaveTitle{"HPGL-Datei speichern", "Save HPGL file", "Enregistrer le fichier HPGL"};
// The HPGL save texts sit in the isolation milling section; the pattern again lists both *.plt and
// *.PLT.
inline constexpr TText HpglFilter{"HPGL (*.plt *.PLT)", "HPGL (*.plt *.PLT)", "HPGL (*.plt *.PLT)"};
inline constexpr TText IsoProgress{"Isolationsumrisse", "Isolation outlines", "Contours d'isolation"};
// States that nothing was changed after cancelling; IsoProgress names the computation being run.
inline constexpr TText IsoCancelled{"Die Berechnung wurde abgebrochen; nichts wurde geändert.",
                                    "The computation was cancelled; nothing was changed.",
                                    "Le calcul a été interrompu ; rien n'a été modifié."};

// ---- outline milling ----
inline constexpr TText TKonturFraesenDlg{"Platinenkontur", "PCB outline", "Contour de la platine"};
inline constexpr TText KonturLayerGroup{"Umriss-Layer", "Outline-Layer", "Couche de contour"};
// Offers all elements, or only the selected ones, as the source of the outline.
inline constexpr TText RB_AlleElemente{"Alle Elemente", "All elements", "Tous les éléments"};
inline constexpr TText RB_NurMarkierte{"Markierte Elemente", "Selected elements", "Éléments sélectionnés"};
// Message for the case where no elements are available for the PCB outline.
inline constexpr TText KonturNoElements{"Keine Elemente für die Platinenkontur vorhanden.",
                                        "No elements for the PCB outline available.",
                                        "Aucun élément pour le contour de la platine."};

} // namespace corvenna::tx
