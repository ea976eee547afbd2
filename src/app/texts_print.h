/*
 * Collects the wording of the print window's layer, option and scale groups and its buttons. It
 * also covers the solder-mask and drill-plan options, the tile and printer-calibration dialogs,
 * and the image export dialog with its file filters. Messages containing %1 are templates the
 * caller completes with a detail or a file name, and & marks the access key in a caption. Each
 * TText gives German, English and French in that order.
 */
#pragma once
// Texts of the print window, its options, tiles and calibration dialogs, and
// of the image export dialog.

#include "app/language.h"

namespace corvenna::tx {

// ---- print window ----
inline constexpr TText PrintLayerGroup{"Layer", "Layer", "Couches"};
// PrintLayerGroup and PrintSpecialGroup title the two groups of layer check boxes. The solder-mask
// and drill-plan boxes below belong to the special group.
inline constexpr TText PrintSpecialGroup{"Sonderlayer", "Special layers", "Couches spéciales"};
inline constexpr TText CB_Loetstop1{"Lötstop 1", "Solder mask 1", "Vernis épargne 1"};
inline constexpr TText CB_Loetstop2{"Lötstop 2", "Solder mask 2", "Vernis épargne 2"};
inline constexpr TText CB_Bohrplan1{"Bohrplan 1", "Drill plan 1", "Plan de perçage 1"};
inline constexpr TText B_Options{"Einstellungen...", "Settings...", "Réglages..."};
inline constexpr TText PrintOptionsGroup{"Optionen", "Options", "Options"};
// The & sits before a different letter in each language, so access keys have to be checked per
// language after any change to these captions.
inline constexpr TText PrintSpiegeln{"&Spiegeln", "&Mirror", "&Miroir"};
inline constexpr TText Passkreuze{"&Passkreuze", "&Registration crosses", "&Croix de repérage"};
inline constexpr TText Rahmen{"&Platinenumriss", "&Board outline", "&Contour de la carte"};
inline constexpr TText PrintCB_Vorlage{"Vorlage", "Template", "Modèle"};
inline constexpr TText CB_Negativ{"Negativ", "Negative", "Négatif"};
inline constexpr TText CB_Gitter{"Hilfsgitter", "Auxiliary grid", "Grille auxiliaire"};
inline constexpr TText CB_Infozeile{"Infozeile", "Info line", "Ligne d'information"};
inline constexpr TText PrintScaleGroup{"Skalierung", "Scale", "Échelle"};
// S_1zu1 is identical in all languages, while S_Frei is translated and carries its own access key.
inline constexpr TText S_1zu1{"1:1", "1:1", "1:1"};
inline constexpr TText S_Frei{"&frei", "&free", "&libre"};
inline constexpr TText SE_Kopien{"Kopien:", "Copies:", "Copies :"};
inline constexpr TText B_Zentrieren{"&Zentrieren", "&Centre", "&Centrer"};
inline constexpr TText B_Clipboard{"Zwischenablage", "Clipboard", "Presse-papiers"};
inline constexpr TText KachelBtn{"K&acheln...", "&Tile...", "&Mosaïque..."};
inline constexpr TText KorrekturBtn{"&Korrektur...", "&Calibration...", "&Correction..."};
inline constexpr TText SetupBtn{"Drucker...", "Printer...", "Imprimante..."};
inline constexpr TText B_PDF{"Als &PDF...", "As &PDF...", "En &PDF..."};
inline constexpr TText B_Print{"&Drucken", "&Print", "&Imprimer"};
// CancelBtn reads Close rather than Cancel in all three languages, matching the window's role as a
// place where settings are kept.
inline constexpr TText CancelBtn{"Schließen", "Close", "Fermer"};
// PdfPrinter, PdfFilter and PdfSaveTitle name the PDF target, its file-type filter and the title
// of the save dialog.
inline constexpr TText PdfPrinter{"PDF-Datei", "PDF file", "Fichier PDF"};
inline constexpr TText PdfFilter{"PDF-Dateien (*.pdf)", "PDF files (*.pdf)", "Fichiers PDF (*.pdf)"};
inline constexpr TText PdfSaveTitle{"Als PDF drucken", "Print as PDF", "Imprimer en PDF"};
inline constexpr TText PrintPreview{"Druckvorschau", "Print preview", "Aperçu avant impression"};
inline constexpr TText ClipboardCopied{"Das Bitmap der Vorschau wurde in die Zwischenablage kopiert.",
                                       "The bitmap of the preview has been copied to the clipboard.",
                                       "Le bitmap de l'aperçu a été copié dans le presse-papiers."};
// The %1 in this and the following file message must survive every translation, or the detail or
// file name would be dropped from the text.
inline constexpr TText PrintFailed{"Drucken nicht möglich: %1", "Can not print: %1", "Impression impossible : %1"};
inline constexpr TText PrinterNotReady{"Der Drucker ist nicht bereit.", "The printer is not ready.",
                                       "L'imprimante n'est pas prête."};
inline constexpr TText CannotWriteFile{"Die Datei %1 kann nicht geschrieben werden.", "Can not write the file %1.",
                                       "Impossible d'écrire le fichier %1."};

// ---- print options ----
inline constexpr TText TPrintOptionsDlg{"Optionen", "Options", "Options"};
// PrintMaskGroup titles the solder-mask options. MaskOffset labels its offset value, and the next
// three entries name the element kinds listed in that group.
inline constexpr TText PrintMaskGroup{"Lötstoppmaske", "Solder mask", "Vernis épargne"};
inline constexpr TText MaskOffset{"Offset:", "Offset:", "Décalage :"};
inline constexpr TText MaskPads{"Lötaugen", "Pads", "Pastilles"};
inline constexpr TText MaskSmd{"SMD-Pads", "SMD pads", "Pastilles CMS"};
inline constexpr TText MaskOther{"Sonstige", "Other", "Autres"};
inline constexpr TText DrillPlanGroup{"Bohrplan", "Drill plan", "Plan de perçage"};
inline constexpr TText DrillTextHeight{"Texthöhe", "Text height", "Hauteur du texte"};

// ---- tiles ----
inline constexpr TText TKachel_Dlg{"Kacheln", "Tile", "Mosaïque"};
// TileCount and TileDistance label the tile dialog's two inputs: how many copies are placed and
// how far apart they are.
inline constexpr TText TileCount{"Anzahl der Kacheln", "Number of tiles", "Nombre de copies"};
inline constexpr TText TileDistance{"Abstand zwischen den Kacheln", "Distance between tiles", "Distance entre les copies"};

// ---- calibration ----
inline constexpr TText TKorrekturDlg{"Druckerkalibrierung", "Printer calibration", "Calibrage de l'imprimante"};
// A factor multiplies the printed size along its axis. For example, 1.01 applied to a 100 mm
// length prints 101 mm, and 0.99 prints 99 mm.
inline constexpr TText CalibrationText{
    "Manche Drucker verzerren den Ausdruck geringfügig. Sie können hier waagerechte und senkrechte "
    "Korrekturfaktoren eingeben. Faktoren größer als 1 strecken, Faktoren kleiner als 1 stauchen den Ausdruck.",
    "Some printers may produce insignificant distortions. You may enter horizontal or vertical correction "
    "factors. Factors greater than 1 will stretch and factors smaller than 1 will jolt the printout.",
    "Certaines imprimantes déforment légèrement l'impression. Vous pouvez saisir des facteurs de correction "
    "horizontal et vertical. Un facteur supérieur à 1 étire l'impression, un facteur inférieur à 1 la comprime."};
inline constexpr TText HKorrektur{"Horizontal (X):", "Horizontal (X):", "Horizontal (X) :"};
inline constexpr TText VKorrektur{"Vertikal (Y):", "Vertical (Y)", "Vertical (Y) :"};
// With the allowed range of 0.8 to 1.2, a 100 mm length can be printed between 80 and 120 mm. The
// bounds use a decimal comma in German and French.
inline constexpr TText CalibrationRange{"Bitte Werte von 0,8 bis 1,2 eingeben", "Please enter values from 0.8 to 1.2",
                                        "Veuillez saisir des valeurs de 0,8 à 1,2"};

// ---- image export ----
inline constexpr TText ExportBitmapCaption{"Bitmap-Export (alle sichtbaren Layer)", "Bitmap export (all visible layers)",
                                           "Export bitmap (toutes les couches visibles)"};
// The GIF, JPG and PNG captions title the same export dialog for each format. ExportBitmapCaption
// above adds that all visible layers are exported.
inline constexpr TText ExportGifCaption{"GIF-Export", "GIF-Export", "Export GIF"};
inline constexpr TText ExportJpgCaption{"JPG-Export", "JPG-Export", "Export JPG"};
inline constexpr TText ExportPngCaption{"PNG-Export", "PNG export", "Export PNG"};
inline constexpr TText ExportOriginal{"Originalgröße:", "Original size:", "Taille originale :"};
inline constexpr TText ExportResolution{"Auflösung:", "Resolution:", "Résolution :"};
inline constexpr TText ExportPixels{"Bildgröße:", "Image size:", "Taille de l'image :"};
// These read-outs relate by the dpi definition: a 100 mm side at 254 dpi is 100 / 25.4 × 254 =
// 1000 pixels. Memory needed grows with the pixel count.
inline constexpr TText ExportMemory{"Speicherbedarf:", "Memory needed:", "Mémoire nécessaire :"};
inline constexpr TText RB_SW{"Schwarz/Weiß", "Black and white", "Noir et blanc"};
inline constexpr TText RB_Farbe{"Farbe", "Colour", "Couleur"};
// The \r\r leaves an empty line, so the question stands apart from the warning about a very large
// bitmap.
inline constexpr TText LargeBitmap{
    "Sie erstellen ein sehr großes Bitmap.\rSpeichern Sie vorher besser Ihre Arbeit.\r\rFortfahren ?",
    "You are about to create a large bitmap.\rBetter make sure that your work is saved.\r\rContinue ?",
    "Vous allez créer un très grand bitmap.\rEnregistrez d'abord votre travail.\r\rContinuer ?"};
// Suggests changing the resolution in dpi when the JPG file cannot be created, since resolution is
// the value set in this dialog.
inline constexpr TText JpegFailed{"Fehler beim Erzeugen der JPG-Datei. Bitte eine andere Auflösung (dpi) versuchen.",
                                  "Error creating JPG-file. Please try another resolution (dpi).",
                                  "Erreur lors de la création du fichier JPG. Essayez une autre résolution (dpi)."};
inline constexpr TText ExportFailed{"Das Bild kann nicht erzeugt werden: %1", "Can not create the image: %1",
                                    "Impossible de créer l'image : %1"};
// Each filter gives a name and a bracketed pattern. Only the name is translated; the pattern stays
// identical in every language.
inline constexpr TText FilterBmp{"Bitmaps (*.bmp)", "Bitmaps (*.bmp)", "Bitmaps (*.bmp)"};
inline constexpr TText FilterGif{"GIF-Dateien (*.gif)", "GIF-Files (*.gif)", "Fichiers GIF (*.gif)"};
inline constexpr TText FilterJpg{"JPG-Dateien (*.jpg)", "JPG-Files (*.jpg)", "Fichiers JPG (*.jpg)"};
inline constexpr TText FilterEmf{"Enhanced Metafiles (*.emf)", "Enhanced Metafiles (*.emf)",
                                 "Métafichiers améliorés (*.emf)"};
inline constexpr TText FilterPng{"PNG-Dateien (*.png)", "PNG files (*.png)", "Fichiers PNG (*.png)"};
inline constexpr TText FilterSvg{"SVG-Dateien (*.svg)", "SVG files (*.svg)", "Fichiers SVG (*.svg)"};
// The trailing ellipsis follows the usual convention that the entry opens a dialog before anything
// is written.
inline constexpr TText ExportPng1{"PNG (*.png)...", "PNG (*.png)...", "PNG (*.png)..."};
inline constexpr TText ExportSvg1{"SVG (*.svg)...", "SVG (*.svg)...", "SVG (*.svg)..."};
inline constexpr TText ExportPdf1{"PDF (*.pdf)...", "PDF (*.pdf)...", "PDF (*.pdf)..."};

} // namespace corvenna::tx
