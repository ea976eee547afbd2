#pragma once
// Pictures of a board for other programs: raster images at a chosen
// resolution (PNG, Windows bitmap, GIF, JPEG), vector drawings (SVG, PDF) and
// an enhanced metafile at screen scale. Everything is drawn by the board
// renderer; this file only chooses the device and its mapping.

#include "model/objekt.h"
#include "view/render.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvenna {

enum class TImageFormat { Png, Bmp, Jpeg, Gif, Emf, Svg, Pdf };

constexpr int MinExportDpi = 100;
constexpr int MaxExportDpi = 600;
constexpr int DefaultExportDpi = 300;
// Above this estimate the export asks before it builds the bitmap.
constexpr int64_t LargeBitmapKb = 25000;

// "png", "bmp", "jpg"/"jpeg", "gif", "emf", "svg", "pdf" (any case).
std::optional<TImageFormat> ImageFormatFromName(std::string_view name);
// The format named by a file's extension.
std::optional<TImageFormat> ImageFormatFromPath(std::string_view path);
// GIF and JPEG hold colour pictures only.
bool FormatAllowsBlackWhite(TImageFormat f);

// The bitmap of a board of boardWidth x boardHeight internal units at dpi.
QSize ExportPixelSize(int32_t boardWidth, int32_t boardHeight, int dpi);
// The memory a bitmap of that size takes, in kB, as the export dialog shows it.
int64_t ExportMemoryKb(QSize pixels, bool blackWhite);

// The board drawn into a bitmap of the given size that it fills exactly:
// every visible layer, ground plane, template and connection lines as on screen, no
// grid, and selected objects in their layer colours (the selection itself is
// kept). blackWhite gives a 1-bit image: the background white, everything
// drawn on it black.
QImage RenderBoardImage(ObjektList& list, const TRenderState& state, QSize pixels, bool blackWhite);

struct TImageRequest {
    TImageFormat Format = TImageFormat::Png;
    int Dpi = DefaultExportDpi;
    bool BlackWhite = false;
    // Colours, layers and board size; the grid and the screen's tool state
    // are ignored.
    TRenderState State;
    // Pixels per internal unit of the board view, for the metafile.
    double ScreenZoom = 0.1;
};

struct TImageResult {
    bool Ok = false;
    std::string Bytes;
    QString Error; // English; the window shows its own texts
};

// The whole file of the picture, ready to be written.
TImageResult BuildBoardImage(ObjektList& list, const TImageRequest& request);

// The same board gives the same bytes: a PDF's creation date is blanked out.
void BlankPdfCreationDate(QByteArray& pdf);

// Copies every object's Selected flag aside and clears it for the lifetime of
// the guard, so that exports draw objects in their layer colours.
class TSelectionHidden {
public:
    explicit TSelectionHidden(ObjektList& list);
    ~TSelectionHidden();
    TSelectionHidden(const TSelectionHidden&) = delete;
    TSelectionHidden& operator=(const TSelectionHidden&) = delete;

private:
    ObjektList& List_;
    std::string Saved_;
};

} // namespace corvenna
