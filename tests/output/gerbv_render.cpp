/*
 * Runs the gerbv program on files a test has written and loads the PNG it exports, so tests can
 * ask whether a board position came out bright. RenderWithGerbv stores the dpi and window origin
 * in the result because Drawn needs them later to turn millimetres into pixels, and Complained
 * filters the stderr text kept alongside. Drill files with an explicit number format are passed
 * through a generated project file; otherwise the files go on the command line, each drawn white
 * on black.
 */
#include "output/gerbv_render.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

namespace corvenna::test {

bool HaveGerbv() { return !QStandardPaths::findExecutable("gerbv").isEmpty(); }

bool TRendered::Complained(bool allowFileAttributes, bool allowNoApertures) const
{
    // Only CRITICAL or WARNING lines count; the two flags excuse the specific messages that
    // attribute-carrying or region-only files are expected to provoke.
    for (const QString& line : Diagnostics.split('\n')) {
        if (!line.contains("CRITICAL") && !line.contains("WARNING"))
            continue;
        // %TF%, %TA% and %TD%: file and aperture attributes.
        if (allowFileAttributes && line.contains("Unknown RS-274X extension found %T"))
            continue;
        if (allowNoApertures && (line.contains("Most likely found a RS-274D file") ||
                                 line.contains("Missing apertures/drill sizes")))
            continue;
        return true;
    }
    return false;
}

bool TRendered::Drawn(double xmm, double ymm) const
{
    // At 254 dpi a millimetre is 10 pixels: a point 1.25 mm right of the origin falls in column
    // 12. Rows are counted from the top, so y is flipped against the image height.
    const double pxPerMm = Dpi / 25.4;
    const int px = int(std::floor((xmm - OriginXmm) * pxPerMm));
    const int py = Image.height() - 1 - int(std::floor((ymm - OriginYmm) * pxPerMm));
    if (px < 0 || py < 0 || px >= Image.width() || py >= Image.height())
        return false;
    // Outside the image counts as not drawn; inside, a grey level above half is drawn.
    return qGray(Image.pixel(px, py)) > 127;
}

TRendered RenderWithGerbv(const std::vector<TRenderLayer>& files, double originXmm, double originYmm, double widthMm,
                          double heightMm, int dpi)
{
    TRendered r;
    r.Dpi = dpi;
    r.OriginXmm = originXmm;
    r.OriginYmm = originYmm;
    QTemporaryDir dir;
    const QString png = dir.filePath("render.png");
    // The window size goes to gerbv in pixels: 50.8 mm at 254 dpi is 508.
    const int w = int(std::lround(widthMm / 25.4 * dpi)), h = int(std::lround(heightMm / 25.4 * dpi));
    // gerbv takes the origin in inches, so the millimetres are divided by 25.4 and written with
    // six decimals.
    QStringList args{"-x", "png", "-D", QString::number(dpi), "-a",
                     "-O", QString("%1x%2").arg(originXmm / 25.4, 0, 'f', 6).arg(originYmm / 25.4, 0, 'f', 6),
                     "-w", QString("%1x%2").arg(w).arg(h), "-B", "0", "-b", "#000000", "-o", png};
    bool project = false;
    for (const TRenderLayer& f : files)
        project = project || f.DrillDigits > 0;
    if (project) {
        // A project file is the only way to hand gerbv a drill format.
        std::string text = "(gerbv-file-version! \"2.0A\")\n";
        for (size_t i = 0; i < files.size(); ++i) {
            // Layers are numbered in reverse, so the first file gets the highest index.
            text += "(define-layer! " + std::to_string(files.size() - 1 - i) + " (cons 'filename \"" +
                    files[i].Path.toStdString() + "\")(cons 'visible #t)(cons 'color #(65535 65535 65535))";
            // Autodetection is turned off and the digits and zero suppression are given
            // explicitly.
            if (files[i].DrillDigits > 0)
                text += "(cons 'attribs (list (list 'autodetect 'Boolean 0) (list 'zero_suppression 'Enum " +
                        std::string(files[i].DrillLeadingZerosDeleted ? "1" : "0") +
                        ") (list 'units 'Enum 1) (list 'digits 'Integer " + std::to_string(files[i].DrillDigits) + ")))";
            text += ")\n";
        }
        args << "-p" << WriteTemp(dir.path(), "render.gvp", text);
    } else {
        for (size_t i = 0; i < files.size(); ++i)
            args << "-f" << "#FFFFFFFF";
        for (const TRenderLayer& f : files)
            args << f.Path;
    }
    QProcess p;
    p.start("gerbv", args);
    // The wait is capped at 60 s and its result is not checked; if no PNG was written, loading
    // fails, the image stays null and Ok() reports false.
    p.waitForFinished(60000);
    r.Diagnostics = QString::fromLocal8Bit(p.readAllStandardError());
    // The image is read into memory before the temporary directory is removed on return.
    r.Image.load(png);
    return r;
}

QString WriteTemp(const QString& dir, const QString& name, const std::string& bytes)
{
    const QString path = dir + "/" + name;
    QFile f(path);
    // If the file cannot be opened nothing is written, but the path is still returned.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes.data(), qint64(bytes.size()));
    return path;
}

} // namespace corvenna::test
