#pragma once
// Renders a PDF page with pdftoppm (poppler) into a grey image and measures
// ink on it with sub-pixel precision: pdftoppm smooths edges, so the ink of a
// row summed over its pixels is the drawn length.

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

namespace corvenna::pdftest {

// Page 1 (or page) of pdf at dpi, as 8-bit grey; a null image when pdftoppm fails.
inline QImage RenderPdf(const QString& pdf, int dpi, int page = 1)
{
    QTemporaryDir dir;
    const QString prefix = QDir(dir.path()).filePath(QStringLiteral("page"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                          QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // A page at printer resolution is larger than the reader takes by default.
    QImageReader::setAllocationLimit(1024);
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

inline double Ink(const QImage& img, int x, int y) { return (255 - qGray(img.pixel(x, y))) / 255.0; }

// Ink along row y (or column x) in millimetres, and its centre in millimetres
// from the page's left (top) edge.
struct TInkRun {
    double LengthMM = 0;
    double CentreMM = 0;
};
inline TInkRun RowInk(const QImage& img, int y, int dpi)
{
    double sum = 0, moment = 0;
    for (int x = 0; x < img.width(); ++x) {
        const double k = Ink(img, x, y);
        sum += k;
        moment += k * (x + 0.5);
    }
    return {sum * 25.4 / dpi, sum > 0 ? moment / sum * 25.4 / dpi : -1};
}
inline TInkRun ColumnInk(const QImage& img, int x, int dpi)
{
    double sum = 0, moment = 0;
    for (int y = 0; y < img.height(); ++y) {
        const double k = Ink(img, x, y);
        sum += k;
        moment += k * (y + 0.5);
    }
    return {sum * 25.4 / dpi, sum > 0 ? moment / sum * 25.4 / dpi : -1};
}
inline int PixelOf(double mm, int dpi) { return int(std::floor(mm / 25.4 * dpi)); }

// The row (column) near mm with the most ink: the one through a line's middle,
// where its round ends reach furthest.
inline TInkRun RowInkNear(const QImage& img, double mm, int dpi)
{
    TInkRun best;
    for (int y = PixelOf(mm, dpi) - 3; y <= PixelOf(mm, dpi) + 3; ++y)
        if (const TInkRun r = RowInk(img, y, dpi); r.LengthMM > best.LengthMM)
            best = r;
    return best;
}
inline TInkRun ColumnInkNear(const QImage& img, double mm, int dpi)
{
    TInkRun best;
    for (int x = PixelOf(mm, dpi) - 3; x <= PixelOf(mm, dpi) + 3; ++x)
        if (const TInkRun r = ColumnInk(img, x, dpi); r.LengthMM > best.LengthMM)
            best = r;
    return best;
}

} // namespace corvenna::pdftest
