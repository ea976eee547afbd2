#pragma once
// The scanned template laid under a board to trace over: one image per board
// side, at its physical size from the board's top-left corner, moved by an
// offset. Drawn by the screen and, when chosen, by printing.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QTransform>

#include <array>
#include <cstdint>
#include <optional>

class QPainter;

namespace corvenna {

struct TBoardSettings;

constexpr int MinTemplateDpi = 20;
constexpr int MaxTemplateDpi = 2400;
constexpr int MaxTemplateOffset = 3000; // tenths of a millimetre

struct TTemplateImage {
    QImage Image;
    bool Shown = false;
    int Dpi = 600;
    int32_t OffsetX = 0; // tenths of a millimetre, positive to the right
    int32_t OffsetY = 0; // tenths of a millimetre, positive downward
    QColor Colour{0, 255, 0};
};

// 1 for C1 and S1, 2 for C2 and S2, 0 for the other layers.
int TemplateSide(int activeLayer);

// The board rectangle (internal units) the image covers.
QRectF TemplateRect(const TTemplateImage& t);

// Draws the template onto a painter whose board->device mapping is
// boardToDevice; a two-colour image takes the template colour for its dark
// pixels and background for its light ones. Nothing when it is not shown or empty.
void DrawTemplate(QPainter& painter, const QTransform& boardToDevice, const TTemplateImage& t, QColor background);

struct TLoadedTemplate {
    QImage Image;
    std::optional<int> Dpi; // when the file tells its resolution
};
// Reads a BMP, JPEG, PNG or GIF file; an empty image when it can not be read.
TLoadedTemplate LoadTemplateFile(const QString& path);

// The template of board side 1 or 2 with its image, placed and coloured as
// the board's settings say.
TTemplateImage BoardTemplate(const TBoardSettings& board, int side, const QImage& image);
// Both templates of a board, read from the files it names (a relative name
// from folder); a side whose file can not be read stays empty.
std::array<TTemplateImage, 2> LoadBoardTemplates(const TBoardSettings& board, const QString& folder);

} // namespace corvenna
