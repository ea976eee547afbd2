#pragma once
// Renders manufacturing files with gerbv, an independent reader, so tests can
// look at the picture: is there copper (or a hole, or a mask opening) at a
// given board position?

#include <QImage>
#include <QString>

#include <string>
#include <vector>

namespace corvenna::test {

// True when the gerbv program can be run.
bool HaveGerbv();

struct TRendered {
    QImage Image;
    QString Diagnostics; // what gerbv printed on stderr
    double Dpi = 0;
    double OriginXmm = 0;
    double OriginYmm = 0;

    bool Ok() const { return !Image.isNull(); }
    // Whether gerbv reported a problem while reading the files. The installed
    // gerbv predates the X2 attributes (%TF...%, %TA...%, %TD...%) and calls
    // each one an unknown extension; conformant files may pass those over.
    // A file drawn with regions only needs no aperture; gerbv then guesses it
    // is an old RS-274D file and says so, and such a file may pass that over.
    bool Complained(bool allowFileAttributes = false, bool allowNoApertures = false) const;
    // Whether the picture is drawn (bright) at a position in file millimetres.
    bool Dark(double xmm, double ymm) const { return !Drawn(xmm, ymm); }
    bool Drawn(double xmm, double ymm) const;
};

// One file to render. A drill file whose number format gerbv cannot guess is
// read with the digits its own header states (after the decimal point, or
// before it with leading zeros deleted).
struct TRenderLayer {
    QString Path;
    int DrillDigits = 0; // 0: let gerbv detect the format
    bool DrillLeadingZerosDeleted = false;
};

// Renders files (written by the caller) at dpi, the window covering
// [originX, originX + widthMm] x [originY, originY + heightMm] in file mm.
TRendered RenderWithGerbv(const std::vector<TRenderLayer>& files, double originXmm, double originYmm, double widthMm,
                          double heightMm, int dpi = 254);

// Writes bytes to a new file in dir and returns its path.
QString WriteTemp(const QString& dir, const QString& name, const std::string& bytes);

} // namespace corvenna::test
