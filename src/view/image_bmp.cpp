// Windows bitmap files, written field by field: Qt's own writer gives 8 bits
// per pixel for a two-colour image where a 1-bit file is wanted.

#include "model/bytes.h"
#include "view/image_writers.h"

namespace corvenna {

std::string WriteBmp(const QImage& source)
{
    const bool mono = source.format() == QImage::Format_Mono && source.colorCount() == 2;
    const QImage image = mono ? source : source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    const int bits = mono ? 1 : 24;
    // Rows are padded to whole 32-bit words.
    const uint32_t rowBytes = ((uint32_t(w) * uint32_t(bits) + 31) / 32) * 4;
    const uint32_t paletteBytes = mono ? 8 : 0;
    const uint32_t dataOffset = 14 + 40 + paletteBytes;
    const uint32_t dataBytes = rowBytes * uint32_t(h);

    ByteWriter out;
    out.Data().reserve(dataOffset + dataBytes);
    out.U8('B');
    out.U8('M');
    out.U32(dataOffset + dataBytes);
    out.U32(0); // reserved
    out.U32(dataOffset);
    // BITMAPINFOHEADER
    out.U32(40);
    out.I32(w);
    out.I32(h); // positive: bottom row first
    out.I16(1); // planes
    out.I16(int16_t(bits));
    out.U32(0); // no compression
    out.U32(dataBytes);
    out.I32(image.dotsPerMeterX());
    out.I32(image.dotsPerMeterY());
    out.U32(mono ? 2 : 0);
    out.U32(0);
    if (mono) {
        for (int i = 0; i < 2; ++i) {
            const QRgb c = image.color(i);
            out.U8(uint8_t(qBlue(c)));
            out.U8(uint8_t(qGreen(c)));
            out.U8(uint8_t(qRed(c)));
            out.U8(0);
        }
    }
    std::string row(rowBytes, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar* line = image.constScanLine(y);
        if (mono) {
            std::copy(line, line + (w + 7) / 8, row.begin());
        } else {
            const auto* px = reinterpret_cast<const QRgb*>(line);
            for (int x = 0; x < w; ++x) {
                row[size_t(3 * x)] = char(qBlue(px[x]));
                row[size_t(3 * x + 1)] = char(qGreen(px[x]));
                row[size_t(3 * x + 2)] = char(qRed(px[x]));
            }
        }
        out.Raw(row.data(), row.size());
    }
    const auto& bytes = out.Data();
    return std::string(bytes.begin(), bytes.end());
}

} // namespace corvenna
