// Isolation G-code on random off-grid boards, checked by simulating the
// cutter: the G-code is read back, a disk of the tool's radius is swept
// along every move below Z 0, and the swept pixels are compared with the
// copper as the board view draws it (independently of the outline code).
//
// Raster: 0.025 mm pixels. Tolerance: one pixel. The swept area may touch
// copper pixels at the copper's edge but never one whose eight neighbours
// are copper too; every bare pixel farther than one pixel from the copper
// and within the tool's diameter of it must be cut or have a cut neighbour,
// where a cutter can get at it with a pixel to spare (a disk of the tool's
// radius less a pixel, whose centre lies a pixel farther from the copper than
// the first pass runs, covers it); with clearing, every such pixel of the
// board.
//
// CORVENNA_GCODE_BOARDS=N runs N boards instead of the default.

#include "gcode_sim.h"

#include "model/vecmath.h"
#include "output/gcode_paths.h"
#include "output/gcode_writer.h"
#include "view/stroke_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <sstream>

namespace corvenna {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Px = 0.025; // mm
constexpr int32_t Board = 1000; // the board's side, internal units

class TRandomBoard {
public:
    explicit TRandomBoard(unsigned seed) : rng_(seed) {}

    void Make(ObjektList& list, int count)
    {
        for (int i = 0; i < count; ++i) {
            switch (Int(0, 8)) {
            case 0:
            case 1:
                Track(list);
                break;
            case 2:
            case 3:
                Pad(list);
                break;
            case 4:
                Smd(list);
                break;
            case 5:
                Arc(list);
                break;
            case 6:
                Zone(list);
                break;
            case 7:
                Text(list);
                break;
            default:
                Elsewhere(list);
                break;
            }
        }
    }

private:
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    TPunkt Point() { return TPunkt{float(Real(250, 750)), float(-Real(250, 750))}; }
    static TPunkt Along(TPunkt p, double a, double d)
    {
        return TPunkt{float(p.X + d * std::cos(a)), float(p.Y + d * std::sin(a))};
    }
    static void Add(ObjektList& list, ObjektPtr o) { list.push_back(std::move(o)); }

    void Track(ObjektList& list)
    {
        auto t = InitTrack(Int(15, 60), LayerC1);
        TPunkt p = Point();
        AddPoint(*t, p);
        double a = Real(0, 2 * Pi);
        for (int k = Int(1, 3); k > 0; --k) {
            p = Along(p, a, Real(40, 180));
            AddPoint(*t, p);
            a += Real(-2.5, 2.5);
        }
        Add(list, std::move(t));
    }

    void Pad(ObjektList& list)
    {
        const TPunkt c = Point();
        const double outer = Real(20, 90);
        auto pad = InitPad(c, LayerC1, uint8_t(Int(ShapeRound, ShapeRectV)), float(Real(5, outer - 8)), float(outer));
        pad->Plated = uint8_t(Int(0, 1));
        const double turn = Real(0, 360);
        for (TPunkt& p : pad->Points)
            p = RotateAbout(p, c, turn);
        Add(list, std::move(pad));
    }

    void Smd(ObjektList& list)
    {
        const TPunkt c = Point();
        auto smd = InitSmdPad(c, float(Real(25, 120)), LayerC1, float(Real(20, 80)));
        const double turn = Real(0, 360);
        for (TPunkt& p : smd->Points)
            p = RotateAbout(p, c, turn);
        Add(list, std::move(smd));
    }

    void Arc(ObjektList& list)
    {
        const double outer = Real(40, 180);
        auto c = InitCircle(Point(), float(outer), float(outer - Real(10, 40)), LayerC1, ShapeRound);
        c->Spokes = Int(0, 359);
        c->Width = Int(0, 4) == 0 ? c->Spokes : Int(0, 359);
        c->Filled = Int(0, 3) == 0;
        Add(list, std::move(c));
    }

    void Zone(ObjektList& list)
    {
        const TPunkt c = Point();
        auto z = InitZone(Int(2, 25), LayerC1);
        double a = Real(0, 2 * Pi);
        for (int k = Int(3, 6); k > 0; --k) {
            AddPoint(*z, Along(c, a, Real(40, 160)));
            a += Real(0.4, 1.6);
        }
        Add(list, std::move(z));
    }

    void Text(ObjektList& list)
    {
        static const char* words[] = {"A1", "R7", "GND", "x", "+5V"};
        auto t = InitText(Point(), words[Int(0, 4)], false, Int(0, 3) == 0, LayerC1, 1, Int(8, 20), float(Real(80, 200)),
                          Int(0, 359));
        LayoutText(*t, TStrokeContext{LayerC1, 0});
        Add(list, std::move(t));
    }

    // Copper on C2 and a keep-out area on C1: neither is milled on C1.
    void Elsewhere(ObjektList& list)
    {
        if (Int(0, 1)) {
            auto t = InitTrack(40, LayerC2);
            AddPoint(*t, Point());
            AddPoint(*t, Point());
            Add(list, std::move(t));
            return;
        }
        const TPunkt c = Point();
        auto z = InitZone(10, LayerC1);
        for (int k = 0; k < 4; ++k)
            AddPoint(*z, Along(c, Pi / 2 * k, 90));
        z->KeepOut = 1;
        Add(list, std::move(z));
    }

    std::mt19937 rng_;
};

struct TCase {
    double Tool;
    int Passes;
    bool Clear;
    bool Mirror;
    TCutDirection Direction;
};

TCase CaseOf(int seed)
{
    static const double tools[] = {0.1, 0.15, 0.2, 0.3};
    TCase c{tools[seed % 4], 1 + seed % 2, seed % 5 == 0, seed % 3 == 0,
            seed % 2 ? TCutDirection::Climb : TCutDirection::Conventional};
    if (c.Clear)
        c.Tool = 0.3; // fewer rings over the whole board
    return c;
}

// The faults of one board, a line each (the first few).
std::string Faults(ObjektList& list, const TCase& c, int seed)
{
    TPlatine board;
    board.BoardWidth = Board;
    board.BoardHeight = Board;
    TGcodeSettings s;
    s.Isolation.ToolDiameter = c.Tool;
    s.Isolation.Passes = c.Passes;
    s.Isolation.ClearCopperFree = c.Clear;
    s.Isolation.Direction = c.Direction;
    if (c.Mirror)
        s.Mirror.Mode = TMirrorMode::BoardCentre;
    const TIsolationPaths paths = IsolationToolpath(list, board, LayerC1, s);
    const std::string gcode = WriteGcode(paths.Path, s.Machine, "x.nc").front().Text;
    test::TSimProgram program = test::ReadProgram(gcode);
    if (!program.Problems.empty())
        return program.Problems.front();
    if (c.Mirror) // back to the board as the copper raster sees it
        for (auto& m : program.Moves) {
            m.A[0] = Board / 100.0 - m.A[0];
            m.B[0] = Board / 100.0 - m.B[0];
            m.C[0] = Board / 100.0 - m.C[0];
        }

    const QRectF area(-0.5, -0.5, Board / 100.0 + 1, Board / 100.0 + 1);
    std::vector<TObjekt*> copper;
    for (auto& o : list)
        if (IsOnLayer(*o, LayerC1) && !o->KeepOut)
            copper.push_back(o.get());
    const test::TRaster cu = test::CopperRaster(copper, Board, Board, area, Px);
    test::TRaster cut(area, Px);
    const double r = c.Tool / 2;
    cut.SweepCuts(program, r);

    const std::vector<double> d2 = cu.DistanceSquared();
    const double rPx = r / Px, offPx = IsolationPassOffset(s.Isolation, 0) / Px;
    test::TRaster centres(area, Px);
    for (int y = 0; y < cu.H(); ++y)
        for (int x = 0; x < cu.W(); ++x) {
            const QPointF p = cu.Centre(x, y);
            const bool inBoard = p.x() >= r && p.y() >= r && p.x() <= Board / 100.0 - r && p.y() <= Board / 100.0 - r;
            centres.At(x, y) = inBoard && d2[size_t(y) * size_t(cu.W()) + size_t(x)] >= (offPx + 1) * (offPx + 1);
        }
    const std::vector<double> toCentre = centres.DistanceSquared();

    std::ostringstream out;
    int faults = 0;
    // CORVENNA_GCODE_DUMP=DIR: a picture of each board with faults (copper red,
    // cut green, faults white) for a look at what went wrong.
    QImage picture(cu.W(), cu.H(), QImage::Format_RGB32);
    for (int y = 0; y < cu.H(); ++y)
        for (int x = 0; x < cu.W(); ++x)
            picture.setPixel(x, cu.H() - 1 - y, qRgb(cu.At(x, y) ? 160 : 0, cut.At(x, y) ? 160 : 0, 0));
    QPoint first(-1, -1);
    auto fault = [&](const char* what, int x, int y) {
        picture.setPixel(x, cu.H() - 1 - y, qRgb(255, 255, 255));
        if (first.x() < 0)
            first = QPoint(x, cu.H() - 1 - y);
        if (faults++ < 4) {
            const QPointF p = cu.Centre(x, y);
            out << what << " at " << p.x() << "," << p.y() << " mm\n";
        }
    };
    for (int y = 1; y + 1 < cu.H(); ++y)
        for (int x = 1; x + 1 < cu.W(); ++x) {
            const size_t i = size_t(y) * size_t(cu.W()) + size_t(x);
            if (cut.At(x, y)) {
                bool deep = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        deep = deep && cu.At(x + dx, y + dy);
                if (deep)
                    fault("cutter in copper", x, y);
                continue;
            }
            const double d = std::sqrt(d2[i]);
            const bool reachable = toCentre[i] <= (rPx - 1) * (rPx - 1) && rPx > 1;
            bool nearCut = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nearCut = nearCut || cut.At(x + dx, y + dy);
            if (d > 1 && (c.Clear || d <= 2 * rPx) && reachable && !nearCut)
                fault("bare copper-free pixel left", x, y);
        }
    if (faults > 4)
        out << "... " << faults << " pixels in all\n";
    if (const char* dir = std::getenv("CORVENNA_GCODE_DUMP"); dir && faults > 0) {
        const QString base = QString::fromLocal8Bit(dir) + QStringLiteral("/gcode_board_%1").arg(seed);
        picture.save(base + QStringLiteral(".png"));
        picture.copy(first.x() - 30, first.y() - 30, 60, 60).scaled(480, 480).save(base + QStringLiteral("_zoom.png"));
    }
    return out.str();
}

int BoardCount()
{
    if (const char* env = std::getenv("CORVENNA_GCODE_BOARDS"))
        return std::max(1, std::atoi(env));
#ifdef NDEBUG
    return 40;
#else
    return 8; // unoptimised (and sanitizer) builds: the same first boards, fewer of them
#endif
}

TEST(GcodeIsolationProperty, CutterClearsAroundCopperAndNeverTouchesItOnRandomBoards)
{
    int failed = 0;
    for (int seed = 1; seed <= BoardCount(); ++seed) {
        ObjektList list;
        TRandomBoard(unsigned(seed)).Make(list, 24);
        const TCase c = CaseOf(seed);
        const std::string faults = Faults(list, c, seed);
        EXPECT_EQ(faults, "") << "board " << seed << ", tool " << c.Tool << " mm, " << c.Passes << " pass(es)"
                              << (c.Clear ? ", clearing" : "") << (c.Mirror ? ", mirrored" : "");
        if (!faults.empty() && ++failed == 4)
            break; // enough to show the fault
    }
}

} // namespace
} // namespace corvenna
