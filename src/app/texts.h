/*
 * Declares, as constexpr TText values, every caption, menu item, hint, message and dialog label,
 * each with its German, English and French strings in that order. An & in menu texts marks the
 * next letter as the keyboard accelerator, and && is not used. %1 and %2 are placeholders that the
 * caller fills in. TToolText pairs a tool button's caption with its two-part hint. A bar at the
 * very start of a hint leaves the tool-tip part empty. Line breaks in messages are \r in some
 * texts and \n in others.
 */
#pragma once
// Every text the editor window shows, in German, English and French.
// Menu items carry the name of their component; hints have the two-part form
// "tool-tip|status-line help".

#include "app/language.h"

namespace corvenna::tx {

// ---- application ----
inline constexpr TText AppTitle{"Corvenna 5.0", "Corvenna 5.0", "Corvenna 5.0"};
// This is the same string in all three languages, as is AppTitle, so switching the language leaves
// it unchanged.
inline constexpr TText MsgCaption{"Corvenna", "Corvenna", "Corvenna"};
// This has no &, unlike the menu item ffnen1, so it carries no accelerator letter.
inline constexpr TText OpenCaption{"Öffnen", "Open", "Ouvrir"};

// ---- file menu ----
inline constexpr TText Datei1{"&Datei", "&File", "&Fichier"};
inline constexpr TText Neu1{"&Neu...", "&New...", "&Nouveau..."};
// The & comes after Ö, so the German accelerator is f, while English and French mark O.
inline constexpr TText ffnen1{"Ö&ffnen...", "&Open...", "&Ouvrir..."};
inline constexpr TText Speichern1{"&Speichern", "&Save", "&Enregistrer"};
// Each language marks a different letter: u in German, a in English, s in French.
inline constexpr TText Speichernals1{"Speichern &unter...", "Save &as...", "Enregistrer &sous..."};
inline constexpr TText Makrospeichern1{"als &Makro speichern...", "Save as &macro...", "Enregistrer comme &macro..."};
// English and French mark u rather than the first letter A or S.
inline constexpr TText Autospeichern1{"&Autospeichern...", "A&utosave...", "Sauvegarde a&utomatique..."};
inline constexpr TText Exportieren1{"&Exportieren", "&Export", "E&xporter"};
inline constexpr TText GerberFormat1{"&Gerber-Format...", "&Gerber export...", "Export &Gerber..."};
// The drill-data item names its format, Excellon, in brackets in every language.
inline constexpr TText BohrDatenExcellon1{"&Bohrdaten (Excellon)...", "&Drill data (Excellon)...",
                                          "Données de &perçage (Excellon)..."};
// The image-export items are the same in all three languages and show their file pattern in
// brackets.
inline constexpr TText N1{"Bitmap (*.bmp)...", "Bitmap (*.bmp)...", "Bitmap (*.bmp)..."};
inline constexpr TText JPGjpg1{"JPG (*.jpg)...", "JPG (*.jpg)...", "JPG (*.jpg)..."};
inline constexpr TText GIFExport1{"GIF (*.gif)...", "GIF (*.gif)...", "GIF (*.gif)..."};
inline constexpr TText EMFExport1{"EMF (*.emf)...", "EMF (*.emf)...", "EMF (*.emf)..."};
inline constexpr TText Frsdateien1{"Fräsdateien", "Milling files", "Fichiers de fraisage"};
// Both milling items name their output, HPGL with the *.plt pattern, in every language.
inline constexpr TText UmrissHPGLplt1{"Isolationsfräsen... (HPGL, *.plt)", "Isolation milling... (HPGL, *.plt)",
                                      "Fraisage d'isolation... (HPGL, *.plt)"};
inline constexpr TText PlatinenkonturHPGLplt1{"Platinenkontur... (HPGL, *.plt)", "Board outline... (HPGL, *.plt)",
                                              "Contour de la platine... (HPGL, *.plt)"};
inline constexpr TText Arbeitsverzeichnisse1{"Arbeitsverzeichnisse...", "Work directories...",
                                             "Répertoires de travail..."};
// The accelerator differs: r in German and English, C in French.
inline constexpr TText Druckereinrichten1{"D&rucker einrichten...", "P&rinter setup...",
                                          "&Configuration de l'imprimante..."};
inline constexpr TText Drucken1{"&Drucken...", "&Print...", "&Imprimer..."};
inline constexpr TText Beenden1{"&Beenden", "E&xit", "&Quitter"};

// ---- edit menu ----
inline constexpr TText Bearbeiten1{"&Bearbeiten", "&Edit", "É&dition"};
// Undo and Redo have no & in any language, so they carry no accelerator letter.
inline constexpr TText Undo{"Rückgängig", "Undo", "Annuler"};
inline constexpr TText Redo{"Wiederherstellen", "Redo", "Rétablir"};
inline constexpr TText Kopieren1{"&Kopieren", "&Copy", "&Copier"};
inline constexpr TText Ausschneiden1{"&Ausschneiden", "Cu&t", "Co&uper"};
inline constexpr TText Einfgen1{"&Einfügen", "&Paste", "C&oller"};
inline constexpr TText Duplizieren1{"&Duplizieren", "&Duplicate", "&Dupliquer"};
inline constexpr TText Kacheln2{"Kacheln...", "Tile...", "Mosaïque..."};
// The item shows its key in brackets in each language's own name (Entf, Del, Suppr), after two
// spaces.
inline constexpr TText Lschen1{"&Löschen  [Entf]", "De&lete  [Del]", "&Supprimer  [Suppr]"};
inline constexpr TText Allesmarkieren1{"Alles &markieren", "Select &all", "&Tout sélectionner"};

// ---- board menu ----
inline constexpr TText Platine1{"&Platine", "&Board", "&Platine"};
inline constexpr TText NeuePlatine1{"&Neue Platine...", "&New board...", "&Nouvelle platine..."};
inline constexpr TText Platinengrsse1{"Platine &einrichten...", "Board &setup...", "&Configurer la platine..."};
inline constexpr TText Platinekopieren1{"Platine kopieren", "Copy board", "Copier la platine"};
inline constexpr TText Platinelschen1{"Platine &löschen...", "&Delete board...", "&Supprimer la platine..."};
// The "far right/left" pair carries accelerators. The "one to the right/left" pair below carries
// none.
inline constexpr TText Platinenachrechts1{"Platine ganz nach &rechts", "Move board to the far &right",
                                          "Platine tout à &droite"};
inline constexpr TText Platinenachlinks1{"Platine ganz nach lin&ks", "Move board to the far &left",
                                         "Platine tout à &gauche"};
inline constexpr TText Platineeinsnachrechts1{"Platine eins nach rechts", "Move board one to the right",
                                              "Platine d'un cran à droite"};
inline constexpr TText Platineeinsnachlinks1{"Platine eins nach links", "Move board one to the left",
                                             "Platine d'un cran à gauche"};
// The English accelerator is A, unlike the German t and the French A of Ajouter.
inline constexpr TText Platinennachladen1{"Pla&tinen nachladen...", "&Append boards...", "&Ajouter des platines..."};

// ---- functions menu ----
inline constexpr TText Funktionen1{"&Funktionen", "F&unctions", "&Fonctions"};
inline constexpr TText Rotieren1{"R&otieren", "R&otate", "&Rotation"};
// The 2 suffix sets these apart from the other mirror texts, Spiegeln1 and the TB_ hints.
inline constexpr TText Horizontalspiegeln2{"&Horizontal spiegeln", "Mirror &horizontally",
                                           "Miroir &horizontal"};
inline constexpr TText Vertikalspiegeln2{"&Vertikal spiegeln", "Mirror &vertically", "Miroir &vertical"};
inline constexpr TText Gruppieren1{"&Gruppieren", "&Group", "&Grouper"};
inline constexpr TText Gruppierungaufheben1{"Gruppierung auf&heben", "&Ungroup", "&Dégrouper"};
// This has no & and no trailing dots in any language.
inline constexpr TText Layerwechseln1{"Auf andere Platinenseite setzen", "Put on the other board side",
                                      "Placer sur l'autre face"};
inline constexpr TText SetzeaufLayer1{"Setze auf Layer", "Set to layer", "Placer sur la couche"};
inline constexpr TText amRasterausrichten1{"Am &Raster ausrichten", "Align to &grid", "Aligner sur la &grille"};
// The English word is rubberbands and the French chevelus, the same terms that the Connect tool
// and TB_ClearConnections use.
inline constexpr TText Luftlinienentfernen1{"&Luftlinien entfernen", "Remove &rubberbands",
                                            "Supprimer les &chevelus"};
inline constexpr TText LscheElementeausserhalb1{"Lösche Elemente ausserhalb der Platine",
                                                "Delete elements outside the board",
                                                "Supprimer les éléments hors de la platine"};
// This is the only reset item here whose name starts with LS_, and it has no accelerator.
inline constexpr TText LS_Reset{"Lötstoppmaske zurücksetzen...", "Reset solder mask...",
                                "Réinitialiser le masque de soudure..."};

// ---- options menu ----
inline constexpr TText Optionen1{"&Optionen", "&Options", "&Options"};
inline constexpr TText Grundeinstellungen1{"Grundeinstellungen...", "General settings...", "Paramètres généraux..."};
// This has the same three strings as Eigenschaften1 and Panel7, each kept as a separate constant.
inline constexpr TText Eigenschaften2{"Eigenschaften", "Properties", "Propriétés"};
inline constexpr TText DRCCheck1{"DRC-Check", "DRC check", "Contrôle DRC"};
inline constexpr TText Makrofenster1{"&Makrobibliothek", "&Macro library", "Bibliothèque de &macros"};
inline constexpr TText Vorlage1{"&Vorlage...", "&Template...", "&Modèle..."};
// The German and English texts differ in meaning here: AutoMasse against Ground plane. The French
// text follows the English.
inline constexpr TText M_AutoMasse{"&AutoMasse", "&Ground plane", "Plan de &masse"};
// The German text is singular and the English and French texts are plural. Each marks its first
// letter.
inline constexpr TText L1{"&Layer", "&Layers", "&Couches"};
inline constexpr TText AktiverLayer{"Aktiver Layer", "Active layer", "Couche active"};
inline constexpr TText SichtbareLayer{"Sichtbare Layer", "Visible layers", "Couches visibles"};
inline constexpr TText ZoomPlatine1{"Zoom &Platine", "Zoom &board", "Zoom &platine"};
inline constexpr TText ZoomObjekte1{"Zoom &Objekte", "Zoom &objects", "Zoom &objets"};
inline constexpr TText ZoomMarkierung1{"Zoom Mar&kierung", "Zoom &selection", "Zoom &sélection"};
// Zoom vorher has no accelerator, unlike the three zoom items above it.
inline constexpr TText Zoomvorher1{"Zoom vorher", "Zoom previous", "Zoom précédent"};
inline constexpr TText Neuzeichnen1{"&Neuzeichnen", "&Redraw", "&Redessiner"};
inline constexpr TText Projektinfo1{"Projektinfo...", "Project info...", "Infos du projet..."};
inline constexpr TText BohrungenAuflisten1{"Bohrungen auflisten...", "List drillings...", "Liste des perçages..."};
inline constexpr TText BauteilAssistent1{"Bauteil-Assistent...", "Component wizard...", "Assistant de composants..."};

// ---- help menu ----
inline constexpr TText Info1{"&?", "&?", "&?"};
inline constexpr TText Index1{"&Hilfethemen...", "&Help topics...", "&Rubriques d'aide..."};
inline constexpr TText InternetUpdate1{"Internet Update...", "Internet update...", "Mise à jour par Internet..."};
// The English and French texts say About, while German keeps Info with n as its accelerator.
inline constexpr TText Info2{"I&nfo...", "&About...", "À &propos..."};

// ---- board popup ----
inline constexpr TText Eigenschaften1{"Eigenschaften", "Properties", "Propriétés"};
inline constexpr TText Name1{"Name...", "Name...", "Nom..."};
inline constexpr TText NachNamenMarkieren1{"Nach Namen markieren...", "Select by name...", "Sélectionner par nom..."};
inline constexpr TText Spiegeln1{"Spiegeln", "Mirror", "Miroir"};
inline constexpr TText Ursprung1{"Ursprung", "Origin", "Origine"};
// This and UrsprungZuruecksetzen1 below are the two choices under Ursprung1. Reset names the
// top-left corner as its target.
inline constexpr TText SetzeaufKlickposition1{"Auf Klickposition setzen", "Set to click position",
                                              "Placer au point cliqué"};
inline constexpr TText UrsprungZuruecksetzen1{"Zurücksetzen (links oben)", "Reset (top left)",
                                              "Réinitialiser (en haut à gauche)"};

// ---- grid popup ----
inline constexpr TText R_Hinzufuegen{"Neues Raster hinzufügen...", "Add new grid...", "Ajouter une grille..."};
inline constexpr TText R_Entfernen{"Akuelles Raster entfernen", "Remove current grid", "Supprimer la grille actuelle"};
inline constexpr TText Rastermarkierung1{"Rastermarkierung", "Grid marking", "Marquage de la grille"};
// RM_Aus turns the marking off. RM_2 to RM_10 mark every 2nd, 4th, 5th or 10th grid line.
inline constexpr TText RM_Aus{"Aus", "Off", "Désactivé"};
inline constexpr TText RM_2{"Jede 2. Linie", "Every 2nd line", "Toutes les 2 lignes"};
inline constexpr TText RM_4{"Jede 4. Linie", "Every 4th line", "Toutes les 4 lignes"};
inline constexpr TText RM_5{"Jede 5. Linie", "Every 5th line", "Toutes les 5 lignes"};
inline constexpr TText RM_10{"Jede 10. Linie", "Every 10th line", "Toutes les 10 lignes"};
// Hinzufuegen and Entfernen below are short forms with no trailing dots, unlike R_Hinzufuegen.
inline constexpr TText Rastersichtbar1{"Raster sichtbar", "Grid visible", "Grille visible"};
inline constexpr TText Hinzufuegen{"Hinzufügen", "Add", "Ajouter"};
inline constexpr TText Entfernen{"Entfernen", "Remove", "Supprimer"};

// ---- pad shape popup ----
inline constexpr TText ShapeRound{"Rund", "Round", "Rond"};
// The nine shape texts come in three groups: round, octagonal and square, then oval, octagonal and
// rectangular, each laid horizontally and then vertically.
inline constexpr TText ShapeOctagon{"Achteckig", "Octagonal", "Octogonal"};
inline constexpr TText ShapeSquare{"Quadratisch", "Square", "Carré"};
inline constexpr TText ShapeRoundedH{"Oval, waagrecht", "Oval, horizontal", "Ovale, horizontal"};
inline constexpr TText ShapeOctagonH{"Achteckig, waagrecht", "Octagonal, horizontal", "Octogonal, horizontal"};
inline constexpr TText ShapeRectH{"Rechteckig, waagrecht", "Rectangular, horizontal", "Rectangulaire, horizontal"};
inline constexpr TText ShapeRoundedV{"Oval, senkrecht", "Oval, vertical", "Ovale, vertical"};
inline constexpr TText ShapeOctagonV{"Achteckig, senkrecht", "Octagonal, vertical", "Octogonal, vertical"};
inline constexpr TText ShapeRectV{"Rechteckig, senkrecht", "Rectangular, vertical", "Rectangulaire, vertical"};
// This text describes the plating, not a shape, and has no horizontal or vertical variant.
inline constexpr TText Durchkontaktierung1{"Durchkontaktiert", "Through-plated", "Métallisé"};

// ---- rotation and alignment popups ----
inline constexpr TText Winkel{"%1°", "%1°", "%1°"};
// The user-defined angle is the only rotation choice with trailing dots.
inline constexpr TText WinkelBenutzer{"Benutzerdefiniert...", "User defined...", "Défini par l'utilisateur..."};
inline constexpr TText AlignLeft{"Links ausrichten", "Align left", "Aligner à gauche"};
inline constexpr TText AlignRight{"Rechts ausrichten", "Align right", "Aligner à droite"};
inline constexpr TText AlignTop{"Oben ausrichten", "Align top", "Aligner en haut"};
inline constexpr TText AlignBottom{"Unten ausrichten", "Align bottom", "Aligner en bas"};
// English uses the spelling Centre here and in AlignVCentre.
inline constexpr TText AlignHCentre{"Horizontal zentrieren", "Centre horizontally", "Centrer horizontalement"};
inline constexpr TText AlignVCentre{"Vertikal zentrieren", "Centre vertically", "Centrer verticalement"};

// ---- tool panel: caption|hint pairs ----
struct TToolText {
    // Caption is the plain label in the three languages, with no & and no bar.
    TText Caption;
    // Hint has the "tool-tip|status-line help" form. Its tool-tip part usually repeats the
    // caption.
    TText Hint;
};
// Standard is spelled the same in every language, both as caption and as the tool-tip half of the
// hint.
inline constexpr TToolText SB_Standard{{"Standard", "Standard", "Standard"},
                                       {"Standard|Objekte markieren, verschieben und bearbeiten",
                                        "Standard|Select, move and edit objects",
                                        "Standard|Sélectionner, déplacer et modifier des objets"}};
// The help half names three mouse actions: click, right click and dragging a frame.
inline constexpr TToolText SB_Zoom{{"Zoom", "Zoom", "Zoom"},
                                   {"Zoom|Klick vergrößert, Rechtsklick verkleinert, Rahmen zieht auf",
                                    "Zoom|Click zooms in, right click zooms out, drag a frame to zoom to it",
                                    "Zoom|Clic agrandit, clic droit réduit, cadre pour zoomer dessus"}};
inline constexpr TToolText SB_Line{{"Leiterbahn", "Track", "Piste"},
                                   {"Leiterbahn|Leiterbahnen zeichnen", "Track|Draw tracks", "Piste|Dessiner des pistes"}};
inline constexpr TToolText SB_Circle{{"Lötauge", "Pad", "Pastille"},
                                     {"Lötauge|Lötaugen setzen", "Pad|Place pads", "Pastille|Placer des pastilles"}};
inline constexpr TToolText SB_SMDPad{{"SMD-Pad", "SMD pad", "Pad CMS"},
                                     {"SMD-Pad|SMD-Pads setzen", "SMD pad|Place SMD pads", "Pad CMS|Placer des pads CMS"}};
inline constexpr TToolText SB_Ring{{"Kreisring", "Circle", "Cercle"},
                                   {"Kreisring|Kreise und Bögen zeichnen", "Circle|Draw circles and arcs",
                                    "Cercle|Dessiner des cercles et des arcs"}};
inline constexpr TToolText SB_Polygon{{"Fläche", "Zone", "Zone"},
                                      {"Fläche|Flächen zeichnen", "Zone|Draw zones", "Zone|Dessiner des zones"}};
// This is the one entry whose French caption, Formes, differs from its French tool-tip part, Forme
// spéciale.
inline constexpr TToolText SB_Vieleck{{"Spezialform", "Special form", "Formes"},
                                      {"Spezialform|Vielecke, Spiralen und andere Formen setzen",
                                       "Special form|Place polygons, spirals and other forms",
                                       "Forme spéciale|Placer des polygones, spirales et autres formes"}};
inline constexpr TToolText SB_LineText{{"Text", "Text", "Texte"},
                                       {"Text|Texte setzen", "Text|Place texts", "Texte|Placer des textes"}};
inline constexpr TToolText SB_Connect{{"Luftlinie", "Connection", "Chevelu"},
                                      {"Luftlinie|Lötaugen mit Luftlinien verbinden",
                                       "Connection|Join pads with rubberbands",
                                       "Chevelu|Relier des pastilles par des chevelus"}};
inline constexpr TToolText SB_AutoRoute{{"Autoroute", "Autoroute", "Autoroutage"},
                                        {"Autoroute|Luftlinien automatisch verlegen",
                                         "Autoroute|Route rubberbands automatically",
                                         "Autoroutage|Router les chevelus automatiquement"}};
// The English help is longer than the German, spelling out that the clicked element is the
// starting point.
inline constexpr TToolText SB_Test{{"Test", "Test", "Test"},
                                   {"Test|Zeigt alle verbundenen Elemente",
                                    "Test|Shows every element connected to the clicked one",
                                    "Test|Montre tous les éléments reliés"}};
inline constexpr TToolText SB_Messen{{"Messen", "Measure", "Mesurer"},
                                     {"Messen|Abstände und Winkel messen", "Measure|Measure distances and angles",
                                      "Mesurer|Mesurer distances et angles"}};
inline constexpr TToolText SB_RealAnsicht{{"Fotoansicht", "Photo view", "Vue photo"},
                                          {"Fotoansicht|Die Platine wie gefertigt zeigen",
                                           "Photo view|Show the board as manufactured",
                                           "Vue photo|Montrer la platine telle que fabriquée"}};
inline constexpr TToolText SB_Loetstopp{{"Lötstopp", "Solder mask", "Masque"},
                                        {"Lötstopp|Lötstopp-Öffnungen der Pads schalten",
                                         "Solder mask|Switch the solder-mask openings of pads",
                                         "Masque|Commuter les ouvertures du masque de soudure"}};
// This is a plain TText hint with no caption of its own. The grid's label comes from GridCaption
// below.
inline constexpr TText SB_Raster{"Raster|Fangraster wählen", "Grid|Choose the snap grid",
                                 "Grille|Choisir la grille d'accrochage"};
// %1 takes the grid's text. French puts a space before the colon, as in the other French labels.
inline constexpr TText GridCaption{"Raster: %1", "Grid: %1", "Grille : %1"};
// The SE_ hints tell the user that a value applies both to new items and to the ones already
// selected.
inline constexpr TText SE_Breite{"Leiterbahnbreite|Breite neuer und markierter Leiterbahnen",
                                 "Track width|Width of new and selected tracks",
                                 "Largeur de piste|Largeur des pistes nouvelles et sélectionnées"};
inline constexpr TText SE_Aussen{"Lötaugen-Durchmesser|Außendurchmesser neuer und markierter Lötaugen",
                                 "Pad diameter|Outer diameter of new and selected pads",
                                 "Diamètre de pastille|Diamètre extérieur des pastilles"};
inline constexpr TText SE_Innen{"Bohrung|Bohrdurchmesser neuer und markierter Lötaugen",
                                "Drill|Drill diameter of new and selected pads",
                                "Perçage|Diamètre de perçage des pastilles"};
inline constexpr TText SE_SMDPad_X{"SMD-Breite|Breite neuer und markierter SMD-Pads",
                                   "SMD width|Width of new and selected SMD pads",
                                   "Largeur CMS|Largeur des pads CMS"};
inline constexpr TText SE_SMDPad_Y{"SMD-Höhe|Höhe neuer und markierter SMD-Pads",
                                   "SMD height|Height of new and selected SMD pads",
                                   "Hauteur CMS|Hauteur des pads CMS"};
// This hint is for a button that offers a list of preferred values rather than free input.
inline constexpr TText ValueListButton{"Werteliste|Bevorzugte Werte wählen", "Value list|Choose a preferred value",
                                       "Liste de valeurs|Choisir une valeur préférée"};
// The help part lists three actions on the overview: dragging the frame, clicking and
// right-clicking.
inline constexpr TText SH_Platine{"Übersicht|Rahmen ziehen verschiebt die Ansicht, Klick vergrößert, Rechtsklick verkleinert",
                                  "Overview|Drag the frame to move the view, click zooms in, right click zooms out",
                                  "Aperçu|Glisser le cadre déplace la vue, clic agrandit, clic droit réduit"};

// ---- tool bar hints ----
inline constexpr TText TB_Neu{"Neu|Neues Projekt", "New|New project", "Nouveau|Nouveau projet"};
// English and German say layout, while French says circuit, as in all the file texts.
inline constexpr TText TB_Open{"Öffnen|Layout öffnen", "Open|Open a layout", "Ouvrir|Ouvrir un circuit"};
inline constexpr TText TB_Save{"Speichern|Layout speichern", "Save|Save the layout", "Enregistrer|Enregistrer le circuit"};
inline constexpr TText TB_Print{"Drucken|Layout drucken", "Print|Print the layout", "Imprimer|Imprimer le circuit"};
inline constexpr TText TB_Undo{"Rückgängig|Letzte Änderung rückgängig machen", "Undo|Undo the last change",
                               "Annuler|Annuler la dernière modification"};
inline constexpr TText TB_Redo{"Wiederherstellen|Rückgängig gemachte Änderung wiederherstellen",
                               "Redo|Redo the undone change", "Rétablir|Rétablir la modification annulée"};
inline constexpr TText TB_Cut{"Ausschneiden|Markierung ausschneiden", "Cut|Cut the selection",
                              "Couper|Couper la sélection"};
inline constexpr TText TB_Copy{"Kopieren|Markierung kopieren", "Copy|Copy the selection", "Copier|Copier la sélection"};
inline constexpr TText TB_Paste{"Einfügen|Aus der Zwischenablage einfügen", "Paste|Paste from the clipboard",
                                "Coller|Coller depuis le presse-papiers"};
inline constexpr TText TB_Delete{"Löschen|Markierung löschen", "Delete|Delete the selection",
                                 "Supprimer|Supprimer la sélection"};
inline constexpr TText TB_Duplizieren{"Duplizieren|Markierung duplizieren", "Duplicate|Duplicate the selection",
                                      "Dupliquer|Dupliquer la sélection"};
inline constexpr TText TB_Rotieren{"Rotieren|Markierung drehen", "Rotate|Rotate the selection",
                                   "Rotation|Tourner la sélection"};
inline constexpr TText TB_HSpiegeln{"Horizontal spiegeln|Markierung horizontal spiegeln",
                                    "Mirror horizontally|Mirror the selection horizontally",
                                    "Miroir horizontal|Refléter la sélection horizontalement"};
inline constexpr TText TB_VSpiegeln{"Vertikal spiegeln|Markierung vertikal spiegeln",
                                    "Mirror vertically|Mirror the selection vertically",
                                    "Miroir vertical|Refléter la sélection verticalement"};
inline constexpr TText TB_Ausrichten{"Ausrichten|Markierte Elemente aneinander ausrichten",
                                     "Align|Align the selected elements", "Aligner|Aligner les éléments sélectionnés"};
inline constexpr TText TB_AmRasterAusrichten{"Am Raster ausrichten|Markierung am Raster ausrichten",
                                             "Align to grid|Snap the selection to the grid",
                                             "Aligner sur la grille|Aligner la sélection sur la grille"};
// The help part states the rule for removal: only rubberbands whose pads the layout already joins.
inline constexpr TText TB_ClearConnections{
    "Luftlinien entfernen|Entfernt alle Luftlinien, die bereits durch das Layout verbunden sind",
    "Remove rubberbands|Removes every rubberband whose pads the layout already connects",
    "Supprimer les chevelus|Supprime tous les chevelus déjà reliés par le tracé"};
inline constexpr TText TB_Gruppieren{"Gruppieren|Markierung gruppieren", "Group|Group the selection",
                                     "Grouper|Grouper la sélection"};
inline constexpr TText TB_GruppeAufloesen{"Gruppierung aufheben|Gruppierung der Markierung aufheben",
                                          "Ungroup|Ungroup the selection", "Dégrouper|Dégrouper la sélection"};
// The help part says commands in the plural.
inline constexpr TText TB_Zoom{"Zoom|Zoom-Befehle", "Zoom|Zoom commands", "Zoom|Commandes de zoom"};
inline constexpr TText TB_Neuzeichnen{"Neuzeichnen|Ansicht neu zeichnen", "Redraw|Redraw the view",
                                      "Redessiner|Redessiner la vue"};
// The help explains the mode as showing overlapping layers see-through.
inline constexpr TText TB_Transparent{"Transparent|Überlappende Layer durchscheinend zeigen",
                                      "Transparent|Show overlapping layers see-through",
                                      "Transparent|Montrer les couches superposées en transparence"};
inline constexpr TText TB_Vorlage{"Vorlage|Eingescannte Vorlage einrichten", "Template|Set up the scanned template",
                                  "Modèle|Configurer le modèle numérisé"};
// The three panel toggles (Makros, Eigenschaften, DRC) each word their help as show or hide.
inline constexpr TText TB_Makro{"Makros|Makrobibliothek zeigen oder verbergen", "Macros|Show or hide the macro library",
                                "Macros|Afficher ou masquer la bibliothèque de macros"};
inline constexpr TText TB_Eigenschaften{"Eigenschaften|Eigenschaften zeigen oder verbergen",
                                        "Properties|Show or hide the properties",
                                        "Propriétés|Afficher ou masquer les propriétés"};
inline constexpr TText TB_DRC{"DRC|Design-Rule-Check zeigen oder verbergen",
                              "DRC|Show or hide the design rule check",
                              "DRC|Afficher ou masquer le contrôle des règles"};
inline constexpr TText TB_Info{"Projektinfo|Projektinformationen bearbeiten", "Project info|Edit the project information",
                               "Infos du projet|Modifier les informations du projet"};

// ---- status line ----
inline constexpr TText L_X{" X:", " X:", " X:"};
inline constexpr TText L_Y{" Y:", " Y:", " Y:"};
inline constexpr TText L_dX{"dX:", "dX:", "dX:"};
inline constexpr TText L_dY{"dY:", "dY:", "dY:"};
// French adds a space before the colon: Début : and Fin :.
inline constexpr TText L_Start{"Start:", "Start:", "Début :"};
inline constexpr TText L_Stop{"Stop:", "Stop:", "Fin :"};
inline constexpr TText L_XPos{"X-Position|Position des Mauszeigers relativ zum Ursprung",
                              "X position|Pointer position relative to the origin",
                              "Position X|Position du pointeur par rapport à l'origine"};
// The y axis grows downward, as the help part says in every language.
inline constexpr TText L_YPos{"Y-Position|Position des Mauszeigers relativ zum Ursprung (nach unten positiv)",
                              "Y position|Pointer position relative to the origin (positive downward)",
                              "Position Y|Position du pointeur par rapport à l'origine (positive vers le bas)"};
// These two short labels are the same word in English and French.
inline constexpr TText Label1{"sichtbar", "visible", "visible"};
inline constexpr TText Label2{"aktiv", "active", "active"};
// The text starts with the bar, so the tool-tip part is empty. %1 takes the layer's name.
inline constexpr TText SB_LayerVisible{"|Layer %1 zeigen oder verbergen", "|Show or hide layer %1",
                                       "|Afficher ou masquer la couche %1"};
// Like SB_LayerVisible, this has an empty tool-tip part and %1 for the layer.
inline constexpr TText RB_LayerActive{"|Layer %1 als aktiven Layer wählen", "|Make %1 the active layer",
                                      "|Faire de %1 la couche active"};
inline constexpr TText SB_LayerInfo{"Layer-Info|Erklärt den Aufbau der Layer", "Layer info|Explains the layer stack",
                                    "Infos couches|Explique l'empilement des couches"};
// The ground plane belongs to the active layer, so the switch acts on whichever layer is active.
inline constexpr TText SB_AutoMasse{"AutoMasse|Massefläche des aktiven Layers ein- oder ausschalten",
                                    "Ground plane|Switch the ground plane of the active layer",
                                    "Plan de masse|Activer le plan de masse de la couche active"};
// The clearance applies to new and to selected elements, like the SE_ size fields.
inline constexpr TText SE_FreistanzOffset{"Freistellung|Abstand der Massefläche zu neuen und markierten Elementen",
                                          "Clearance|Distance of the ground plane from new and selected elements",
                                          "Isolement|Distance du plan de masse aux éléments"};
inline constexpr TText SB_Sperrflaeche{"Sperrfläche|Sperrflächen für die Massefläche zeichnen",
                                       "Keep-out|Draw keep-out areas for the ground plane",
                                       "Zone interdite|Dessiner des zones interdites au plan de masse"};
// The German and English tool-tip parts differ in wording: Nur Vorlage against Show exclusive.
inline constexpr TText SB_NurVorlage{"Nur Vorlage|Nur die eingescannte Vorlage zeigen",
                                     "Show exclusive|Display only the scanned copy",
                                     "Modèle seul|Afficher seulement le modèle numérisé"};
inline constexpr TText SB_HideVorlage{"Vorlage aus|Vorlage verbergen", "Hide template|Hide the scanned copy",
                                      "Masquer le modèle|Masquer le modèle numérisé"};
// The unit switch names only the two units, mm and mil.
inline constexpr TText SB_Einheit{"Einheit|Zwischen mm und mil umschalten", "Unit|Switch between mm and mil",
                                  "Unité|Basculer entre mm et mil"};
// Holding Ctrl while dragging takes the origin off the grid.
inline constexpr TText K0_Image{"Ursprung|Ziehen verschiebt den Ursprung (Strg: ohne Raster)",
                                "Origin|Drag to move the origin (Ctrl: off the grid)",
                                "Origine|Glisser pour déplacer l'origine (Ctrl : hors grille)"};
inline constexpr TText B_UmrisseEntfernen{"Umrisse entfernen", "Delete outlines", "Supprimer les contours"};
// This text has no bar and repeats the Autospeichern1 menu text.
inline constexpr TText AutosaveHint{"Autospeichern...", "Autosave...", "Sauvegarde automatique..."};

// ---- right-hand panels ----
inline constexpr TText Panel7{"Eigenschaften", "Properties", "Propriétés"};
inline constexpr TText PanelDRC{"DRC", "DRC", "DRC"};
inline constexpr TText Panel6{"Makros", "Macros", "Macros"};
// The side panel's hide button takes its tool-tip and its status text from this hint.
inline constexpr TText PanelHide{"Verbergen|Fenster verbergen", "Hide|Hide the panel", "Masquer|Masquer le panneau"};

// ---- default names ----
inline constexpr TText BoardN{"Platine %1", "Board %1", "Platine %1"};
// The trailing space lets the copied name follow directly, so Board 1 becomes Copy of Board 1.
inline constexpr TText CopyOf{"Kopie von ", "Copy of ", "Copie de "};

// ---- messages ----
inline constexpr TText OnlyBoard{"Ein Projekt muss mindestens eine Platine enthalten.",
                                 "A project must at least contains one board.",
                                 "Un projet doit contenir au moins une platine."};
// %1 takes the new board's name in quotes.
inline constexpr TText BoardAdded{"Es wurde eine neue Platine namens \"%1\" hinzugefügt.",
                                  "A new board named \"%1\" has been added.",
                                  "Une nouvelle platine nommée \"%1\" a été ajoutée."};
// French places a space before the question mark.
inline constexpr TText ConfirmDeleteBoard{"Möchten Sie die Platine \"%1\" wirklich löschen?",
                                          "Do you really want to delete the board \"%1\"?",
                                          "Voulez-vous vraiment supprimer la platine \"%1\" ?"};
inline constexpr TText SaveQuestion{"Möchten Sie das aktuelle Layout speichern ?",
                                    "Do you want to save the current layout ?",
                                    "Voulez-vous enregistrer le circuit actuel ?"};
// This differs from FileNotFoundRecent only by the exclamation mark.
inline constexpr TText FileNotFoundOpen{"Datei nicht gefunden!", "File not found!", "Fichier introuvable !"};
inline constexpr TText FileNotFoundRecent{"Datei nicht gefunden", "File not found", "Fichier introuvable"};
// %1 takes the file name, which is shown in quotes.
inline constexpr TText NotALayout{"\"%1\" ist keine Corvenna-Datei.", "\"%1\" is not a Corvenna file.",
                                  "\"%1\" n'est pas un fichier Corvenna."};
// Unlike CannotWriteBecause, this has no %2 and gives no reason.
inline constexpr TText CannotWrite{"Die Datei \"%1\" kann nicht geschrieben werden.",
                                   "The file \"%1\" can not be written.",
                                   "Le fichier \"%1\" ne peut pas être écrit."};
// The project holds what a file may not (%2 says what): nothing is written.
inline constexpr TText CannotWriteBecause{"Die Datei \"%1\" kann nicht geschrieben werden:\n%2",
                                          "The file \"%1\" can not be written:\n%2",
                                          "Le fichier \"%1\" ne peut pas être écrit :\n%2"};
// %1 is the file and %2 the reason, which starts on a new line after the colon.
inline constexpr TText CannotRead{"Die Datei \"%1\" kann nicht gelesen werden:\n%2",
                                  "The file \"%1\" can not be read:\n%2",
                                  "Le fichier \"%1\" ne peut pas être lu :\n%2"};
// %1 takes the count of elements. \r breaks the lines and \r\r leaves an empty line before the
// question.
inline constexpr TText FontTextQuestion{
    "Das Layout enthält %1 Font-Text-Elemente.\rDiese Elemente werden nicht mehr unterstützt.\r\r"
    "Sollen sie durch Layout-Text-Elemente ersetzt werden?",
    "There are %1 Font-Text elements on the layout.\rThese elements will not be supported anymore.\r\r"
    "Replace these elements with Layout-Text elements?",
    "Le circuit contient %1 éléments Font-Text.\rCes éléments ne seront plus pris en charge.\r\r"
    "Remplacer ces éléments par des éléments Texte ?"};
// This confirms the replacement that FontTextQuestion asks about.
inline constexpr TText FontTextConverted{"Text-Elemente konvertiert.", "Text-elements converted.",
                                         "Éléments texte convertis."};
// \r\r puts an empty line after the first sentence. The text names the copper layers, K1/K2 in
// German and C1/C2 in English and French.
inline constexpr TText OldVersion{
    "Dieses Layout wurde mit einer älteren Version erstellt.\r\rDie Elemente der Kupferlagen K1 und K2 werden "
    "getauscht,\rwegen der neuen Layer-Struktur.",
    "This layout was create with an older version.\r\rThe elements on the copper-layer C1 and C2 will be "
    "exchanged,\rbecause of the new layer-structure.",
    "Ce circuit a été créé avec une version plus ancienne.\r\rLes éléments des couches cuivre C1 et C2 seront "
    "échangés,\ren raison de la nouvelle structure des couches."};
// This text says the update search is not part of this version.
inline constexpr TText UpdateNotBuilt{"Die Suche nach Programm-Updates ist in dieser Version nicht enthalten.",
                                      "Looking for program updates is not part of this version.",
                                      "La recherche de mises à jour ne fait pas partie de cette version."};

// ---- file dialogs ----
inline constexpr TText LayoutFilterSave{"Layout-Dateien (*.lay *.LAY);;Alle Dateien (*)",
                                        "Layout files (*.lay *.LAY);;All Files (*)",
                                        "Fichiers de circuit (*.lay *.LAY);;Tous les fichiers (*)"};
// This is the same as LayoutFilterSave except for the capital F in the English All Files.
inline constexpr TText LayoutFilterOpen{"Layout-Dateien (*.lay *.LAY);;Alle Dateien (*)",
                                        "Layout files (*.lay *.LAY);;All files (*)",
                                        "Fichiers de circuit (*.lay *.LAY);;Tous les fichiers (*)"};
inline constexpr TText OpenTitle{"Layout öffnen", "Open layout", "Ouvrir un circuit"};
inline constexpr TText SaveTitle{"Layout speichern unter", "Save layout as", "Enregistrer le circuit sous"};
// This title is for the dialog that adds boards from another file, as Platinennachladen1 names it.
inline constexpr TText AppendTitle{"Platinen nachladen", "Append boards", "Ajouter des platines"};

// ---- dialogs ----
inline constexpr TText Ok{"OK", "OK", "OK"};
// Cancel has the same German and French strings as the Undo text.
inline constexpr TText Cancel{"Abbrechen", "Cancel", "Annuler"};
inline constexpr TText Help{"Hilfe", "Help", "Aide"};
inline constexpr TText AutoSaveDlg{"Autospeichern", "Autosave", "Sauvegarde automatique"};
inline constexpr TText RB_AutoSave{"Automatisch speichern", "Save automatically", "Enregistrer automatiquement"};
// The backup file is named by its *.bak pattern and sits beside the layout file.
inline constexpr TText AutoSaveLabel{
    "Speichert das Projekt in regelmäßigen Abständen in eine Sicherungsdatei (*.bak) neben der Layout-Datei.",
    "Saves the project at regular intervals into a backup file (*.bak) beside the layout file.",
    "Enregistre le projet à intervalles réguliers dans un fichier de sauvegarde (*.bak) à côté du circuit."};
inline constexpr TText AutoSaveInterval{"Intervall:", "Interval:", "Intervalle :"};
inline constexpr TText ProjektInfoDlg{"Projektinfo", "Project info", "Infos du projet"};
// These dialog labels end in a colon, and in French a space comes before it.
inline constexpr TText E_Titel{"Titel:", "Title:", "Titre :"};
inline constexpr TText E_Autor{"Autor:", "Author:", "Auteur :"};
inline constexpr TText E_Firma{"Firma:", "Company:", "Société :"};
inline constexpr TText Memo1{"Kommentar:", "Comment:", "Commentaire :"};
// This is the same in all three languages.
inline constexpr TText LayerInfo{"LayerInfo", "LayerInfo", "LayerInfo"};
// The four layer-info labels cover each part kind (through-hole or SMD) on each board side (1 or
// 2).
inline constexpr TText LayerInfoSide1Tht{"Bedrahtetes Bauteil auf Seite 1", "Through-hole part on side 1",
                                         "Composant traversant sur la face 1"};
inline constexpr TText LayerInfoSide2Tht{"Bedrahtetes Bauteil auf Seite 2", "Through-hole part on side 2",
                                         "Composant traversant sur la face 2"};
inline constexpr TText LayerInfoSide1Smd{"SMD-Bauteil auf Seite 1", "SMD part on side 1", "Composant CMS sur la face 1"};
inline constexpr TText LayerInfoSide2Smd{"SMD-Bauteil auf Seite 2", "SMD part on side 2", "Composant CMS sur la face 2"};
// The view from above is the one that the layout shows.
inline constexpr TText LayerInfoLayout{"So zeigt es das Layout (von oben):", "As the layout shows it (from above):",
                                       "Vu dans le circuit (de dessus) :"};
inline constexpr TText InfoDlg{"Info", "About", "À propos"};
// This is the one-line description under the About title.
inline constexpr TText InfoText{"Layout-Editor für Leiterplatten", "Printed-circuit-board layout editor",
                                "Éditeur de circuits imprimés"};

} // namespace corvenna::tx
