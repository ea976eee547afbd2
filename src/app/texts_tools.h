/*
 * Defines the three-language status-line help for each tool state and the texts of the node popup
 * menu, and maps a THelpId to its help text. Each TText holds one string per language, in the
 * order German, English, French. ToolHelpText is the only logic here. It picks a help text by id,
 * so the state a tool reports through its THelpId decides what the status line shows.
 */
#pragma once
// Texts of the tools: status-line help per tool and state, and the node menu.

#include "app/language.h"
#include "edit/tool.h"

namespace corvenna {

namespace tx {
// Shown for THelpId::StandardChanger. Its mention of the right button deleting and inserting nodes
// matches the node menu texts at the end of the tx namespace.
inline constexpr TText HelpStandardChanger{
    "Knoten anklicken und ziehen; rechte Maustaste löscht und fügt Knoten ein",
    "Click and drag nodes; the right button deletes and inserts nodes",
    "Cliquer et tirer les nœuds ; le bouton droit supprime et insère des nœuds"};
inline constexpr TText HelpStandardFrame{"Markierungsrechteck wählen", "Choose the marking rectangle",
                                         "Choisir le rectangle de sélection"};
// HelpStandard has no case of its own in ToolHelpText; it is reached only through the default
// branch.
inline constexpr TText HelpStandard{
    "Objekte markieren, verschieben, löschen, kopieren, einfügen; Leertaste = Zoom",
    "Mark, move, delete, copy, paste objects; space bar = zoom",
    "Sélectionner, déplacer, supprimer, copier, coller des objets ; barre d'espace = zoom"};
// The Drawing and Idle texts form a pair for tracks, and another pair for zones. Which one appears
// depends only on the id the tool passes, so Idle is shown before the first point and Drawing
// after it.
inline constexpr TText HelpTrackDrawing{
    "Nächsten Endpunkt wählen oder mit rechter Maustaste beenden; Leertaste wählt den Knickmodus, Strg schaltet das "
    "Raster aus",
    "Choose the next end point or finish with the right button; the space bar chooses the bend mode, Ctrl switches "
    "grid snap off",
    "Choisir le point final suivant ou terminer avec le bouton droit ; la barre d'espace choisit le mode de coude, "
    "Ctrl désactive la grille"};
inline constexpr TText HelpTrackIdle{"Startpunkt mit linker Maustaste wählen",
                                     "Choose the start point with the left button",
                                     "Choisir le point de départ avec le bouton gauche"};
inline constexpr TText HelpZoneDrawing{
    "Nächste Ecke wählen oder mit rechter Maustaste beenden; Leertaste wählt den Knickmodus, Strg schaltet das "
    "Raster aus",
    "Choose the next corner or finish with the right button; the space bar chooses the bend mode, Ctrl switches "
    "grid snap off",
    "Choisir le coin suivant ou terminer avec le bouton droit ; la barre d'espace choisit le mode de coude, Ctrl "
    "désactive la grille"};
inline constexpr TText HelpZoneIdle{"Startpunkt der Fläche mit linker Maustaste wählen",
                                    "Choose the start point of the zone with the left button",
                                    "Choisir le point de départ de la surface avec le bouton gauche"};
inline constexpr TText HelpPlace{"Mit linker Maustaste setzen, mit rechter Maustaste abbrechen",
                                 "Place with the left button, cancel with the right button",
                                 "Placer avec le bouton gauche, annuler avec le bouton droit"};
// HelpZoomFrame and HelpZoomIdle are another such pair: one while an area is being dragged, one
// while waiting for a click.
inline constexpr TText HelpZoomFrame{"Anzuzeigenden Bereich wählen", "Choose the area to show",
                                     "Choisir la zone à afficher"};
inline constexpr TText HelpZoomIdle{"Links = vergrößern, rechts = verkleinern, ziehen = Bereich wählen",
                                    "Left = zoom in, right = zoom out, drag = choose an area",
                                    "Gauche = agrandir, droite = réduire, tirer = choisir une zone"};
inline constexpr TText HelpCircle{"Mittelpunkt anklicken und auf die Größe ziehen",
                                  "Click the centre and drag to the size",
                                  "Cliquer le centre et tirer jusqu'à la taille"};
inline constexpr TText HelpTest{"Testpunkt anklicken, um die verbundenen Layout-Elemente zu sehen",
                                "Click a test point to see the connected layout elements",
                                "Cliquer un point de test pour voir les éléments reliés"};
// ConnectFirst asks for the first pad and ConnectNext for each following one. The right button
// ends the sequence only in the Next text.
inline constexpr TText HelpConnectFirst{"Erstes Lötauge mit linker Maustaste anklicken",
                                        "Click the first pad with the left button",
                                        "Cliquer la première pastille avec le bouton gauche"};
inline constexpr TText HelpConnectNext{"Nächstes Lötauge wählen oder mit rechter Maustaste beenden",
                                       "Choose the next pad or finish with the right button",
                                       "Choisir la pastille suivante ou terminer avec le bouton droit"};
inline constexpr TText HelpAutoRoute{"Luftlinie oder autogeroutete Leiterbahn anklicken",
                                     "Click a rubberband or an autorouted track",
                                     "Cliquer une ligne élastique ou une piste autoroutée"};
inline constexpr TText HelpMeasure{"Startpunkt anklicken und mit gedrückter Taste zum Ziel bewegen",
                                   "Click the start point and move to the target with the button held",
                                   "Cliquer le point de départ et aller à la cible bouton enfoncé"};
inline constexpr TText HelpSolderMask{"Element anklicken, um es der Lötstoppmaske hinzuzufügen oder zu entfernen",
                                      "Click an element to add it to or remove it from the solder mask",
                                      "Cliquer un élément pour l'ajouter au masque de soudure ou l'en retirer"};
inline constexpr TText HelpPaste{"Mit linker Maustaste einfügen, mit rechter Maustaste abbrechen",
                                 "Paste with the left button, cancel with the right button",
                                 "Coller avec le bouton gauche, annuler avec le bouton droit"};

// ---- node menu ----
inline constexpr TText Knotenentfernen1{"Knoten &entfernen", "&Remove node", "&Supprimer le nœud"};
// The '&' marks the menu mnemonic letter separately in each language, so the key differs per
// language, e.g. "&New node" versus "&Nouveau nœud".
inline constexpr TText NeuerKnoten1{"&Neuer Knoten", "&New node", "&Nouveau nœud"};
inline constexpr TText AmRasterausrichten2{"Knoten am &Raster ausrichten", "Node to &grid", "Nœud sur la &grille"};
inline constexpr TText AlleKnotenamRasterausrichten1{"&Alle Knoten am Raster ausrichten", "&All nodes to grid",
                                                     "&Tous les nœuds sur la grille"};
// The split entry names a track rather than a node, although it sits in the node menu group.
inline constexpr TText Trennen1{"Leiterbahn &trennen", "&Split track", "&Couper la piste"};
} // namespace tx

// Returns a reference to a namespace-scope constexpr object, so the reference stays valid for the
// whole run and callers may keep it.
inline const TText& ToolHelpText(THelpId id)
{
    switch (id) {
    case THelpId::StandardChanger: return tx::HelpStandardChanger;
    case THelpId::StandardFrame: return tx::HelpStandardFrame;
    case THelpId::TrackDrawing: return tx::HelpTrackDrawing;
    case THelpId::TrackIdle: return tx::HelpTrackIdle;
    case THelpId::ZoneDrawing: return tx::HelpZoneDrawing;
    case THelpId::ZoneIdle: return tx::HelpZoneIdle;
    case THelpId::Place: return tx::HelpPlace;
    case THelpId::ZoomFrame: return tx::HelpZoomFrame;
    case THelpId::ZoomIdle: return tx::HelpZoomIdle;
    case THelpId::Circle: return tx::HelpCircle;
    case THelpId::Test: return tx::HelpTest;
    case THelpId::ConnectFirst: return tx::HelpConnectFirst;
    case THelpId::ConnectNext: return tx::HelpConnectNext;
    case THelpId::AutoRoute: return tx::HelpAutoRoute;
    case THelpId::Measure: return tx::HelpMeasure;
    case THelpId::SolderMask: return tx::HelpSolderMask;
    case THelpId::Paste: return tx::HelpPaste;
    // Catches THelpId::Standard and any id without its own case above, so a new id shows the
    // general help until a case is added.
    default: return tx::HelpStandard;
    }
}

} // namespace corvenna
