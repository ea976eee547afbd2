#pragma once
// The printed page: the board's layers in print colours, the special layers
// (solder masks, drill plan), registration crosses, outline, template and the
// info line, in as many copies (tiles) as the page takes, at 1:1 or a free
// scale with the printer's calibration. The preview, the printer, the PDF of
// the command-line tool and the clipboard bitmap all draw through
// DrawPrintPage, which draws every object with the board renderer.

#include "model/objekt.h"
#include "model/types.h"
#include "view/template_image.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace corvenna {

// Indexes of the special layers in TPrintOptions::Special.
enum TSpecialLayer { slMask1 = 0, slMask2 = 1, slDrillPlan = 2 };

// The choices of the print window; the defaults are those of a first start.
struct TPrintOptions {
    std::array<bool, 8> Layers{false, true, true, true, true, true, true, true}; // index 1..7
    std::array<QColor, 8> Colours{QColor(Qt::black), QColor(0, 0, 0),     QColor(255, 0, 0),
                                  QColor(0, 0, 0),   QColor(255, 0, 0),   QColor(0, 128, 128),
                                  QColor(128, 0, 128), QColor(0, 255, 0)};
    std::array<bool, 3> Special{};
    std::array<QColor, 3> SpecialColours{QColor(Qt::black), QColor(Qt::black), QColor(Qt::black)};

    bool Mirror = false;
    bool Crosses = false;
    bool Outline = false;
    bool Template = false;
    bool Negative = false;
    bool Grid = true;     // the preview's auxiliary grid
    bool InfoLine = true;

    bool OneToOne = true;
    int ScalePosition = 10; // free scale in tens of percent, 1..100
    double ScaleDivisor = 1.0;
    QPoint PrintOffset{-100, 100}; // internal units, see FirstTileOrigin
    int TileCountX = 1;
    int TileCountY = 1;
    int32_t TileSpacing = 0; // internal units

    bool MaskPads = true;
    bool MaskSMDPads = true;
    bool MaskOther = true;
    int32_t PadMaskAllowance = 30;
    int32_t SMDMaskAllowance = 10;
    int32_t LineMaskAllowance = 1;
    int32_t DrillPlanTextHeight = 100;

    double CorrectionX = 1.0;
    double CorrectionY = 1.0;
    bool MilUnit = false; // drill plan labels in mil
};

constexpr int MinTiles = 1;
constexpr int MaxTiles = 20;
constexpr int32_t MaxTileSpacing = 5000;
constexpr double MinCorrection = 0.8;
constexpr double MaxCorrection = 1.2;

// What is printed of a board.
struct TPrintBoard {
    ObjektList* Objects = nullptr;
    int32_t BoardWidth = 16000;
    int32_t BoardHeight = 10000;
    std::array<uint8_t, 8> AutoMasseOn{}; // ground plane per layer 1..7
    // The scans of side 1 and side 2, printed under their copper layer in its
    // print colour; an empty image prints nothing. Their colour and shown
    // switch are the screen's and do not matter here.
    std::array<TTemplateImage, 2> Templates;
    QString InfoText;
    QLocale Locale; // the date form of the info line: the interface language's
};

// The sheet of the current printer in millimetres: the paper and the area
// on it that the printer reaches.
struct TPageGeometry {
    QSizeF PaperMM{210, 297};
    QRectF PrintableMM{0, 0, 210, 297};
    int PrintableWidthMM() const { return int(std::nearbyint(PrintableMM.width())); }
    int PrintableHeightMM() const { return int(std::nearbyint(PrintableMM.height())); }
};

// ---- the state changes of the print window ----
// 1:1 or the free scale; the offset stays as it is.
void SetOneToOne(TPrintOptions& o, bool oneToOne);
// A new free scale position (1..100): the offset follows, so the board keeps its place on the paper.
void SetScalePosition(TPrintOptions& o, int position);
// A drag in the preview by (dx, dy) preview pixels, the printable area being previewWidthPx wide.
void DragPrint(TPrintOptions& o, const TPageGeometry& page, int previewWidthPx, int dx, int dy);
// Centres the board (with outline or crosses) or its content on the printable area.
void CentrePrint(TPrintOptions& o, const TPrintBoard& b, const TPageGeometry& page);
// The union of the bounds of every object on a ticked layer, or nothing.
std::optional<TRect> PrintContentBounds(const TPrintOptions& o, const TPrintBoard& b);

// ---- the page ----
// The board point that lies at the printable area's top-left corner for the first tile.
QPointF FirstTileOrigin(const TPrintOptions& o, const TPrintBoard& b);

// The mapping of one tile: a board point p lands on device point
// (p - origin) * (Sx, Sy), the device origin being the printable area's top-left corner.
struct TPageMapping {
    double Sx = 1;
    double Sy = -1;
    QPointF Origin; // window origin of the first tile
};
// The printer's mapping for dots per inch dpiX, dpiY (scale and calibration).
TPageMapping PrinterMapping(const TPrintOptions& o, const TPrintBoard& b, double dpiX, double dpiY);
// The preview's mapping for pixelsPerMM on the sheet (scale without calibration).
TPageMapping PreviewMapping(const TPrintOptions& o, const TPrintBoard& b, double pixelsPerMM);

// Every tile of the page (no info line). The painter's own transform is the
// device's; the mapping puts the board on it.
void DrawPrintPage(QPainter& p, const TPrintOptions& o, TPrintBoard& b, const TPageMapping& m);

// The drill plan's label of a hole of radius inner: its diameter in mm, or in mil.
QString DrillPlanLabel(float inner, bool mil);

// The info line along the bottom of area (device pixels): a frame, the info
// text at the left and the date and time at the right.
void DrawInfoLine(QPainter& p, const QRect& area, const QString& infoText, const QDateTime& when,
                  const QLocale& locale = QLocale());

// A whole printed page on a device with origin at the printable area's
// top-left corner: the info line (when chosen), then the page.
void PrintPageOn(QPainter& p, const QRect& printableDevice, double dpiX, double dpiY, const TPrintOptions& o,
                 TPrintBoard& b, const QDateTime& when);

// The first tile as a 300-dpi bitmap that it fills (the clipboard copy).
QImage PrintClipboardImage(const TPrintOptions& o, TPrintBoard& b);

// The page as a PDF: paper size and orientation as given, margins (mm) give
// the printable area; copies pages. Empty on failure.
struct TPdfPage {
    QSizeF PaperMM{210, 297};
    double MarginMM = 0;
    int Copies = 1;
    QString Title;
    QDateTime When = QDateTime::currentDateTime();
};
TPageGeometry PdfGeometry(const TPdfPage& page);
QByteArray PrintToPdf(const TPrintOptions& o, TPrintBoard& b, const TPdfPage& page);

} // namespace corvenna
