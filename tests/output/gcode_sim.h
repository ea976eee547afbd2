#pragma once
// The tests' own reading of G-code and a simulation of the cutter: the
// moves as a machine makes them (canned drilling cycles expanded), and the
// area a disk of the tool's radius sweeps along every move below Z 0,
// rasterised.

#include "model/objekt.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace corvenna::test {

struct TSimMove {
    int G = 0;                  // 0, 1, 2 or 3
    std::array<double, 3> A{}; // from
    std::array<double, 3> B{}; // to
    std::array<double, 2> C{}; // arc centre
    int Tool = 0;               // tool section, counted from 1
};

struct TSimProgram {
    std::vector<TSimMove> Moves;
    std::map<int, double> Diameters; // tool section -> diameter, from the header
    std::vector<std::string> Problems;  // what the reader did not understand
};

// Reads G-code as our files write it (G0-G3, G81/G83/G80 with G98, X Y Z I J
// R Q F words, comments, M and T words, G4), starting at 0, 0, 0.
TSimProgram ReadProgram(const std::string& text);

// Straight pieces of a move (arcs in steps of at most maxStep mm).
std::vector<std::array<double, 3>> MovePoints(const TSimMove& m, double maxStep);

// A raster over area (machine mm), pixel size px mm, one byte a pixel.
class TRaster {
public:
    TRaster(QRectF area, double px);
    int W() const { return w_; }
    int H() const { return h_; }
    double Px() const { return px_; }
    QPointF Centre(int x, int y) const { return QPointF(area_.left() + (x + 0.5) * px_, area_.top() + (y + 0.5) * px_); }
    uint8_t& At(int x, int y) { return data_[size_t(y) * size_t(w_) + size_t(x)]; }
    uint8_t At(int x, int y) const { return data_[size_t(y) * size_t(w_) + size_t(x)]; }
    // Sets every pixel whose centre lies within r of the segment a-b.
    void Sweep(QPointF a, QPointF b, double r);
    // The pixels swept by the tool along every move that cuts (both ends below Z 0).
    void SweepCuts(const TSimProgram& p, double r);
    // Squared distance (pixels^2) of every pixel centre to the nearest set pixel.
    std::vector<double> DistanceSquared() const;

private:
    QRectF area_;
    double px_;
    int w_, h_;
    std::vector<uint8_t> data_;
};

// The copper of objects as the board view draws them (pads without their
// holes), as a raster over area in machine mm of an unmirrored output.
TRaster CopperRaster(const std::vector<TObjekt*>& objects, int32_t boardWidth, int32_t boardHeight, QRectF area,
                     double px);
} // namespace corvenna::test
