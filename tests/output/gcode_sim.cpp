/*
 * Reads G-code text into a list of straight, arc and expanded drilling moves, and rasterises what
 * a round tool cuts along them so tests can compare that with the copper the board view paints.
 * ReadProgram carries modal state across lines (position, motion mode, tool section, canned-cycle
 * words) and appends TSimMove records. MovePoints turns arcs into short chords, and
 * TRaster::SweepCuts marks every pixel within the tool radius of a chord lying below Z 0.
 * DistanceSquared gives each pixel's squared distance to the nearest marked pixel. CopperRaster
 * fills a raster of the same shape by painting objects with the board renderer, so the two rasters
 * line up pixel for pixel.
 */
#include "gcode_sim.h"

#include "model/objekt.h"
#include "view/render.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <sstream>

namespace corvenna::test {

namespace {

// Returns the code part of a line and appends the text inside parentheses to comment; a semicolon
// ends the line. Example: "G0 X1 (T2 0.800 mm drill)" gives "G0 X1 " and the comment "T2 0.800 mm
// drill".
std::string StripComments(const std::string& line, std::string& comment)
{
    std::string out;
    bool in = false;
    for (char c : line) {
        if (c == ';')
            break;
        if (c == '(') {
            in = true;
            continue;
        }
        if (c == ')') {
            in = false;
            continue;
        }
        if (in)
            comment += c;
        else
            out += c;
    }
    return out;
}

} // namespace

// State that lives across lines: pos is where the last move ended, motion the last G0..G3, tool
// the current tool section, and cycle/cycleZ/cycleR/cycleQ the active canned cycle. Each line's
// words go into w (letter to last value), gs and ms. M words then adjust the tool and G words
// change modes. Moves are emitted only when the line has an X, Y or Z word and no G80 or G4.
TSimProgram ReadProgram(const std::string& text)
{
    TSimProgram p;
    std::istringstream in(text);
    std::string line;
    std::array<double, 3> pos{0, 0, 0};
    int motion = 0, tool = 1;
    bool cycle = false, grblStops = true;
    double cycleZ = 0, cycleR = 0, cycleQ = 0;
    while (std::getline(in, line)) {
        std::string comment;
        const std::string code = StripComments(line, comment);
        // A line without code can only be a comment. "T<n> <d> mm" comments count as tool
        // diameters only while no move has been read, so later comments are never taken for the
        // header.
        if (code.find_first_not_of(" \t\r") == std::string::npos) {
            // "(T2 0.800 mm drill)" in the header names the tools.
            int n = 0;
            double d = 0;
            if (std::sscanf(comment.c_str(), "T%d %lf mm", &n, &d) == 2 && p.Moves.empty())
                p.Diameters[n] = d;
            continue;
        }
        std::map<char, double> w;
        std::vector<int> gs, ms;
        for (size_t i = 0; i < code.size();) {
            const char c = char(std::toupper(static_cast<unsigned char>(code[i])));
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            char* end = nullptr;
            // A word is a letter followed by a number. A letter with no number is reported, and
            // the rest of that line is dropped.
            const double v = std::strtod(code.c_str() + i + 1, &end);
            if (end == code.c_str() + i + 1) {
                p.Problems.push_back("no number after " + std::string(1, c) + " in '" + line + "'");
                break;
            }
            // Continue just past the number strtod consumed.
            i = size_t(end - code.c_str());
            // G numbers are stored times ten and rounded so that decimal codes stay integers: G1
            // gives 10, G83 gives 830 and G98 gives 980.
            if (c == 'G')
                gs.push_back(int(std::lround(v * 10)));
            else if (c == 'M')
                ms.push_back(int(std::lround(v)));
            else
                w[c] = v;
        }
        // M0 counts as a tool-change stop only until an M6 is seen. After that, tools come from
        // the T word on the M6 line, or stay unchanged if there is none. Example: a file with
        // three M0 stops and no M6 uses sections 1 to 4.
        for (int m : ms) {
            if (m == 0 && grblStops)
                ++tool; // a stop to change the tool
            if (m == 6) {
                grblStops = false;
                tool = int(w.count('T') ? w['T'] : tool);
            }
        }
        bool move = w.count('X') || w.count('Y') || w.count('Z');
        for (int g : gs) {
            switch (g) {
            case 0:
            case 10:
            case 20:
            case 30:
                // Maps 0, 10, 20 and 30 to G0..G3. Any motion word also ends a canned cycle.
                motion = g / 10;
                cycle = false;
                break;
            case 810:
            case 830:
                cycle = true;
                // Only G83 pecks. If G83 has no Q, map operator[] yields 0 and the hole is drilled
                // in one plunge, the same as G81.
                cycleQ = g == 830 ? w['Q'] : 0;
                break;
            case 800:
                cycle = false;
                // Coordinates on a G80 line are not moved to.
                move = false;
                break;
            case 40: // dwell
                move = false;
                // The dwell's P is dropped, and the line makes no move.
                w.erase('P');
                break;
            // Accepted codes that leave the simulated moves unchanged.
            case 210: case 900: case 940: case 170: case 400: case 490: case 610: case 980:
                break;
            default:
                p.Problems.push_back("unknown G" + std::to_string(g / 10) + " in '" + line + "'");
            }
        }
        if (!move)
            continue;
        // X and Y are modal: an axis not named keeps its last value.
        std::array<double, 3> to = pos;
        if (w.count('X'))
            to[0] = w['X'];
        if (w.count('Y'))
            to[1] = w['Y'];
        // Z and R are remembered, so a following line with only X Y drills the next hole at the
        // same depths.
        if (cycle) {
            if (w.count('Z'))
                cycleZ = w['Z'];
            if (w.count('R'))
                cycleR = w['R'];
            // G98 cycle: over the hole at the start height, down to R, down
            // (in pecks back up to R) to Z, back to the start height.
            const double start = pos[2];
            auto add = [&](int g, std::array<double, 3> b) {
                p.Moves.push_back(TSimMove{g, pos, b, {}, tool});
                pos = b;
            };
            add(0, {to[0], to[1], start});
            add(0, {to[0], to[1], cycleR});
            if (cycleQ > 0) {
                // Example with R 2, Q 0.6, Z -1.8: feeds go to 1.4, 0.8, 0.2, -0.4, -1.0 and -1.6,
                // each followed by a rapid back to R. The next step, -2.2, is clamped to -1.8, and
                // the loop stops there.
                for (double z = cycleR - cycleQ;; z -= cycleQ) {
                    const double bottom = std::max(z, cycleZ);
                    add(1, {to[0], to[1], bottom});
                    if (bottom <= cycleZ)
                        break;
                    add(0, {to[0], to[1], cycleR});
                }
            } else {
                add(1, {to[0], to[1], cycleZ});
            }
            add(0, {to[0], to[1], start});
            continue;
        }
        if (w.count('Z'))
            to[2] = w['Z'];
        TSimMove m{motion, pos, to, {}, tool};
        if (motion == 2 || motion == 3)
            m.C = {pos[0] + w['I'], pos[1] + w['J']};
        p.Moves.push_back(m);
        pos = to;
    }
    return p;
}

// A line comes back as its two ends. An arc is walked by angle around C at radius |A - C|: G3
// counter-clockwise, G2 clockwise. The span is folded into (0, 2π], so an arc ending where it
// starts is a full circle. The step count is at least 4 and keeps each chord's arc length at or
// below maxStep. Z is interpolated linearly. Example: r 1, span π, maxStep 0.01 gives 315 chords.
std::vector<std::array<double, 3>> MovePoints(const TSimMove& m, double maxStep)
{
    if (m.G != 2 && m.G != 3)
        return {m.A, m.B};
    const double r = std::hypot(m.A[0] - m.C[0], m.A[1] - m.C[1]);
    const double a0 = std::atan2(m.A[1] - m.C[1], m.A[0] - m.C[0]);
    const double a1 = std::atan2(m.B[1] - m.C[1], m.B[0] - m.C[0]);
    double span = m.G == 3 ? a1 - a0 : a0 - a1;
    while (span <= 1e-9)
        span += 2 * std::numbers::pi;
    const int n = std::max(4, int(std::ceil(r * span / maxStep)));
    std::vector<std::array<double, 3>> pts;
    for (int k = 0; k <= n; ++k) {
        const double a = a0 + (m.G == 3 ? 1 : -1) * span * k / n;
        pts.push_back({m.C[0] + r * std::cos(a), m.C[1] + r * std::sin(a), m.A[2] + (m.B[2] - m.A[2]) * k / n});
    }
    return pts;
}

TRaster::TRaster(QRectF area, double px)
    : area_(area), px_(px), w_(int(std::ceil(area.width() / px))), h_(int(std::ceil(area.height() / px))),
      data_(size_t(w_) * size_t(h_), 0)
{
}

// Only the segment's bounding box, grown by r and clamped to the raster, is visited. For each
// pixel centre, the nearest point of a-b is found by projecting onto the segment with t clamped to
// [0, 1]. A zero-length segment tests the distance to a and so stamps a disk. Pixels are only ever
// set, so successive sweeps accumulate.
void TRaster::Sweep(QPointF a, QPointF b, double r)
{
    const int x0 = std::max(0, int(std::floor((std::min(a.x(), b.x()) - r - area_.left()) / px_)));
    const int x1 = std::min(w_ - 1, int(std::ceil((std::max(a.x(), b.x()) + r - area_.left()) / px_)));
    const int y0 = std::max(0, int(std::floor((std::min(a.y(), b.y()) - r - area_.top()) / px_)));
    const int y1 = std::min(h_ - 1, int(std::ceil((std::max(a.y(), b.y()) + r - area_.top()) / px_)));
    const double dx = b.x() - a.x(), dy = b.y() - a.y(), len2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const QPointF c = Centre(x, y);
            double t = len2 > 0 ? ((c.x() - a.x()) * dx + (c.y() - a.y()) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = a.x() + t * dx - c.x(), ey = a.y() + t * dy - c.y();
            if (ex * ex + ey * ey <= r * r)
                At(x, y) = 1;
        }
}

// Arcs are cut into chords no longer than one pixel. A chord with either end at or above Z 0 is
// skipped entirely, so plunges and lifts leave no mark.
void TRaster::SweepCuts(const TSimProgram& p, double r)
{
    for (const TSimMove& m : p.Moves) {
        const auto pts = MovePoints(m, px_);
        for (size_t k = 0; k + 1 < pts.size(); ++k)
            if (pts[k][2] < 0 && pts[k + 1][2] < 0)
                Sweep(QPointF(pts[k][0], pts[k][1]), QPointF(pts[k + 1][0], pts[k + 1][1]), r);
    }
}

namespace {

// One line of the squared Euclidean distance transform: the lower envelope
// of the parabolas f[p] + (q - p)^2.
void Edt1(const double* f, double* d, int n, std::vector<int>& v, std::vector<double>& z)
{
    // v holds the indices of the parabolas on the lower envelope; between z[k] and z[k+1],
    // parabola v[k] is the lowest.
    v.assign(size_t(n), 0);
    z.assign(size_t(n) + 1, 0);
    const double inf = std::numeric_limits<double>::infinity();
    int k = 0;
    z[0] = -inf;
    z[1] = inf;
    // The abscissa where the parabolas rooted at q and p meet. q is always greater than p, so the
    // divisor is never zero.
    auto cut = [&](int q, int p) { return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * (q - p)); };
    for (int q = 1; q < n; ++q) {
        double s = cut(q, v[size_t(k)]);
        // A new parabola that already wins before the last boundary hides the last parabola, which
        // is dropped. z[0] is -inf, so k never goes below 0.
        while (s <= z[size_t(k)]) {
            --k;
            s = cut(q, v[size_t(k)]);
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = inf;
    }
    k = 0;
    // Second pass: left to right, each q takes the parabola whose interval contains it.
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < q)
            ++k;
        const int p = v[size_t(k)];
        d[q] = double(q - p) * (q - p) + f[p];
    }
}

} // namespace

std::vector<double> TRaster::DistanceSquared() const
{
    // A large finite value is used instead of infinity, so the parabola intersections never
    // compute inf - inf. With no set pixel at all, every result stays near 1e20.
    const double big = 1e20;
    std::vector<double> g(data_.size());
    for (size_t i = 0; i < data_.size(); ++i)
        g[i] = data_[i] ? 0 : big;
    std::vector<int> v;
    // Buffers sized for the longer side serve both the column and the row passes.
    std::vector<double> z, f(size_t(std::max(w_, h_))), d(size_t(std::max(w_, h_)));
    // The transform is separable: columns first give dy² to the nearest set pixel in each column,
    // and the row pass then adds dx². Example: a single set pixel at (0, 0) gives 9 + 16 = 25 at
    // (3, 4).
    for (int x = 0; x < w_; ++x) {
        for (int y = 0; y < h_; ++y)
            f[size_t(y)] = g[size_t(y) * size_t(w_) + size_t(x)];
        Edt1(f.data(), d.data(), h_, v, z);
        for (int y = 0; y < h_; ++y)
            g[size_t(y) * size_t(w_) + size_t(x)] = d[size_t(y)];
    }
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x)
            f[size_t(x)] = g[size_t(y) * size_t(w_) + size_t(x)];
        Edt1(f.data(), d.data(), w_, v, z);
        for (int x = 0; x < w_; ++x)
            g[size_t(y) * size_t(w_) + size_t(x)] = d[size_t(x)];
    }
    return g;
}

TRaster CopperRaster(const std::vector<TObjekt*>& objects, int32_t boardWidth, int32_t boardHeight, QRectF area,
                     double px)
{
    TRaster r(area, px);
    QImage img(r.W(), r.H(), QImage::Format_RGB32);
    img.fill(Qt::black);
    {
        QPainter p(&img);
        TRenderState st;
        st.BoardWidth = boardWidth;
        st.BoardHeight = boardHeight;
        // Raster row y holds machine Y = top + (y + 0.5) px; board y = Y * 100 - H.
        const double s = 1.0 / (px * 100);
        // With s = 1/(px*100), board x becomes (x/100 - left)/px, and board y (= Y*100 - H)
        // becomes (Y - top)/px. Example: px 0.1, left 0, board x 500 lands on pixel 50, which is 5
        // mm.
        const QTransform toDevice(s, 0, 0, s, -area.left() / px, -(area.top() * 100 - boardHeight) * s);
        // The clip rectangle is far larger than any board, so no object is culled.
        TBoardRenderer renderer(p, st, toDevice, QRectF(-1e7, -1e7, 2e7, 2e7));
        for (TObjekt* o : objects) {
            // Flags are changed on a copy, so the caller's objects stay as they were.
            ObjektPtr copy = CopyObjekt(*o);
            if (o->Kind == KindPad)
                copy->Inner = 0; // the pad's hole is drilled, not milled
            copy->Selected = 0;
            renderer.DrawObjectInColor(*copy, Qt::white);
        }
    }
    for (int y = 0; y < r.H(); ++y)
        for (int x = 0; x < r.W(); ++x)
            r.At(x, y) = qRed(img.pixel(x, y)) > 127 ? 1 : 0;
    return r;
}

} // namespace corvenna::test
