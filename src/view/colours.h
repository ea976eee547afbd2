#pragma once
// Colour schemes: the twelve colours of the board view, the built-in default
// scheme, the three user scheme files and the custom colour list.

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>

namespace corvenna {

// Twelve colour values in the file order (red in the low byte, then green,
// then blue); entry 0 background, 1 grid, 2..8 layers 1..7, 9 and 11
// reserved, 10 connections.
struct TFarbschema {
    std::array<int32_t, 12> Entries{};

    QColor Background() const { return At(0); }
    QColor Grid() const { return At(1); }
    QColor Layer(int layer) const { return layer >= 1 && layer <= 7 ? At(size_t(layer + 1)) : QColor(Qt::black); }
    QColor Connections() const { return At(10); }
    QColor At(size_t i) const;
    void Set(size_t i, QColor c);

    friend bool operator==(const TFarbschema&, const TFarbschema&) = default;
};

constexpr int32_t WinRgb(int r, int g, int b) { return int32_t(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16)); }
QColor FromWinRgb(int32_t v);
int32_t ToWinRgb(QColor c);

TFarbschema DefaultScheme();
// Per channel Round((c1 + c2) / 1.7) of the default C1 and C2 colours.
QColor ComputeViaColor(const TFarbschema& defaults);

// Scheme 0 is the default; 1..3 are read from "C_USER<k>.DAT" in dir.
struct TSchemeSet {
    std::array<TFarbschema, 4> Schemes;
    QColor ViaColor;
};
// Reads the user schemes (missing files give the defaults; negative system
// colour codes in entries 1-6 and 10-12 become black).
TSchemeSet LoadSchemes(const QString& dir);
bool SaveScheme(const QString& dir, int index, const TFarbschema& s);
QString SchemeFileName(int index);

// The sixteen custom colours of the colour dialog ("COLORS.DAT").
std::array<QColor, 16> LoadCustomColours(const QString& dir);
bool SaveCustomColours(const QString& dir, const std::array<QColor, 16>& colours);

} // namespace corvenna
