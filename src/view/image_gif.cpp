// GIF files through giflib.

#include "view/image_writers.h"

#include <gif_lib.h>

#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace corvenna {

namespace {

// giflib's output callback: UserData is the string given to EGifOpen; returning n reports every
// byte as written.
int AppendToString(GifFileType* gif, const GifByteType* data, int n)
{
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(n));
    return n;
}

// Palette in order of first appearance, and one palette index per pixel, row after row.
struct TIndexed {
    std::vector<GifColorType> Palette;
    std::vector<GifByteType> Pixels;
};

// A board picture has few colours (layers, background, holes): keep them
// exactly when they fit in a table.
bool ExactColours(const QImage& image, TIndexed& out)
{
    std::unordered_map<QRgb, GifByteType> index;
    out.Pixels.resize(size_t(image.width()) * size_t(image.height()));
    size_t k = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Its low 24 bits are the inverse of the first pixel's, so it never equals a masked colour
        // and the first pixel of each row is always looked up; after that a run of one colour
        // skips the hash lookup.
        QRgb last = ~px[0];
        GifByteType lastIndex = 0;
        for (int x = 0; x < image.width(); ++x, ++k) {
            const QRgb c = px[x] & 0xFFFFFFu;
            if (c != last) {
                auto it = index.find(c);
                if (it == index.end()) {
                    // A 257th colour ends the attempt, leaving out partly filled; WriteGif resets
                    // it.
                    if (index.size() == 256)
                        return false;
                    // Indices 0 to 255 in order of first appearance.
                    it = index.emplace(c, GifByteType(index.size())).first;
                    out.Palette.push_back(GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))});
                }
                last = c;
                lastIndex = it->second;
            }
            out.Pixels[k] = lastIndex;
        }
    }
    return true;
}

bool Quantised(const QImage& image, TIndexed& out)
{
    const size_t n = size_t(image.width()) * size_t(image.height());
    // GifQuantizeBuffer takes the three channels as separate planes.
    std::vector<GifByteType> r(n), g(n), b(n);
    size_t k = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x, ++k) {
            r[k] = GifByteType(qRed(px[x]));
            g[k] = GifByteType(qGreen(px[x]));
            b[k] = GifByteType(qBlue(px[x]));
        }
    }
    // Asks for 256 entries; the palette keeps all 256, so the table below is always 8 bits.
    int size = 256;
    out.Palette.assign(256, GifColorType{0, 0, 0});
    out.Pixels.resize(n);
    return GifQuantizeBuffer(unsigned(image.width()), unsigned(image.height()), &size, r.data(), g.data(), b.data(),
                             out.Pixels.data(), out.Palette.data()) == GIF_OK;
}

} // namespace

std::optional<std::string> WriteGif(const QImage& source, QString* error)
{
    // Ensures every scanline holds 32-bit QRgb words, as ExactColours and Quantised read them.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error)
            *error = QString::fromLatin1(why);
        return std::nullopt;
    };
    // GIF stores width and height in 16-bit fields.
    if (image.isNull() || image.width() > 65535 || image.height() > 65535)
        return fail("the image is too large for a GIF file");
    TIndexed indexed;
    if (!ExactColours(image, indexed)) {
        // Drops the partial palette before quantising from scratch.
        indexed = {};
        if (!Quantised(image, indexed))
            return fail("can not reduce the image to 256 colours");
    }
    // giflib wants a table of a power of two entries.
    int bits = 1;
    // Smallest power of two holding the palette, at least 2: 5 colours give 3 bits and 8 entries,
    // padded with black.
    while ((1 << bits) < int(indexed.Palette.size()))
        ++bits;
    indexed.Palette.resize(size_t(1) << bits, GifColorType{0, 0, 0});
    // The map is freed by GifFreeMapObject on every return path.
    std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
        GifMakeMapObject(1 << bits, indexed.Palette.data()), GifFreeMapObject);
    if (!map)
        return fail("out of memory");

    std::string bytes;
    int status = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendToString, &status);
    if (!gif)
        return fail("can not start the GIF file");
    // true selects the GIF89 header.
    EGifSetGifVersion(gif, true);
    // The screen descriptor carries the global table; the image descriptor, not interlaced and
    // without a local map, uses it.
    bool ok = EGifPutScreenDesc(gif, image.width(), image.height(), bits, 0, map.get()) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, indexed.Pixels.data() + size_t(y) * size_t(image.width()), image.width()) == GIF_OK;
    // Closed even after a failure, which frees the giflib state; a failed close also fails the
    // result.
    if (EGifCloseFile(gif, &status) != GIF_OK)
        ok = false;
    if (!ok)
        return fail("can not encode the GIF image");
    return bytes;
}

} // namespace corvenna
