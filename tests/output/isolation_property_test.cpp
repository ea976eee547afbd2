// Isolation outlines against a raster of the copper, on random boards whose
// objects lie off the grid, cross at odd angles and nearly share edges.
// The copper is what the milling takes it to be: every object's loops, each
// filled on its own (so their direction does not matter), and a zone's area.
// The outlines, filled by the even-odd rule, must cover exactly that copper
// and run along its edge, except within a narrow band at the edges (the
// outlines are rounded to whole units).
//
// CORVENNA_ISOLATION_BOARDS=N runs N boards instead of the default.

#include "output/isolation_outlines.h"

#include "model/vecmath.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <sstream>

namespace corvenna {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr int Unit = 2; // internal units per pixel
constexpr int Band = 2; // pixels either side of a copper edge
constexpr double Area = 700; // the objects' reference points lie in a square of this size

class TBoardMaker {
public:
    TBoardMaker(unsigned seed, ObjektList& list) : rng_(seed), list_(list) {}

    void Make(int count)
    {
        for (int i = 0; i < count; ++i) {
            switch (Int(0, 9)) {
            case 0:
            case 1:
                Track();
                break;
            case 2:
                Pad();
                break;
            case 3:
                Smd();
                break;
            case 4:
                Arc();
                break;
            case 5:
                Zone();
                break;
            case 6:
                ParallelTrack();
                break;
            case 7:
                PadChordAlongTrack();
                break;
            case 8:
                SmdSideAlongTrack();
                break;
            default:
                Elsewhere();
                break;
            }
        }
    }

private:
    double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    TPunkt Point() { return TPunkt{float(Real(0, Area)), float(-Real(0, Area))}; }
    static TPunkt Along(TPunkt p, double angle, double d)
    {
        return TPunkt{float(p.X + d * std::cos(angle)), float(p.Y + d * std::sin(angle))};
    }

    TObjekt& Add(ObjektPtr o)
    {
        list_.push_back(std::move(o));
        return *list_.back();
    }

    void AddTrack(std::vector<TPunkt> pts, int32_t width, uint8_t layer = LayerC1)
    {
        auto t = InitTrack(width, layer);
        for (TPunkt p : pts)
            AddPoint(*t, p);
        tracks_.push_back(&Add(std::move(t)));
    }

    void Track()
    {
        std::vector<TPunkt> pts{Point()};
        double angle = Real(0, 2 * Pi);
        for (int k = Int(1, 3); k > 0; --k) {
            pts.push_back(Along(pts.back(), angle, Real(60, 250)));
            angle += Real(-2.5, 2.5);
        }
        AddTrack(pts, Int(20, 80));
    }

    void Rotate(TObjekt& o, TPunkt centre, double degrees)
    {
        for (TPunkt& p : o.Points)
            p = RotateAbout(p, centre, degrees);
    }

    void Pad()
    {
        const TPunkt c = Point();
        const double outer = Real(25, 110);
        TObjekt& pad = Add(InitPad(c, LayerC1, uint8_t(Int(ShapeRound, ShapeRectV)), float(Real(5, outer - 8)),
                                   float(outer)));
        Rotate(pad, c, Real(0, 360));
    }

    void Smd()
    {
        const TPunkt c = Point();
        TObjekt& smd = Add(InitSmdPad(c, float(Real(30, 150)), LayerC1, float(Real(20, 100))));
        Rotate(smd, c, Real(0, 360));
    }

    void Arc()
    {
        const double outer = Real(60, 250);
        TObjekt& c = Add(InitCircle(Point(), float(outer), float(outer - Real(10, 60)), LayerC1, ShapeRound));
        c.Spokes = Int(0, 359);
        c.Width = Int(0, 5) == 0 ? c.Spokes : Int(0, 359);
        c.Filled = Int(0, 3) == 0;
    }

    void Zone()
    {
        const TPunkt c = Point();
        auto z = InitZone(Int(2, 30), LayerC1);
        for (int k = Int(3, 6); k > 0; --k)
            AddPoint(*z, Along(c, Real(0, 2 * Pi), Real(40, 250)));
        Add(std::move(z));
    }

    // Copper on C2 and a keep-out area on C1: neither is milled.
    void Elsewhere()
    {
        if (Int(0, 1)) {
            AddTrack({Point(), Point()}, Int(20, 80), LayerC2);
            return;
        }
        const TPunkt c = Point();
        auto z = InitZone(10, LayerC1);
        for (int k = 0; k < 4; ++k)
            AddPoint(*z, Along(c, Pi / 2 * k, 120));
        z->KeepOut = 1;
        Add(std::move(z));
    }

    // A straight piece of an earlier track: start, direction and half width.
    bool Segment(TPunkt& p, double& angle, double& half)
    {
        std::vector<const TObjekt*> c1;
        for (const TObjekt* t : tracks_)
            if (t->Layer == LayerC1)
                c1.push_back(t);
        if (c1.empty())
            return false;
        const TObjekt& t = *c1[size_t(Int(0, int(c1.size()) - 1))];
        const size_t k = size_t(Int(0, int(t.Points.size()) - 2));
        p = t.Points[k];
        angle = std::atan2(t.Points[k + 1].Y - p.Y, t.Points[k + 1].X - p.X);
        half = t.Width / 2.0;
        return true;
    }

    // A track beside an earlier one, the facing edges within two units of each other.
    void ParallelTrack()
    {
        TPunkt p;
        double angle = 0, half = 0;
        if (!Segment(p, angle, half))
            return Track();
        const int32_t w = Int(20, 80);
        const double side = Int(0, 1) ? 1 : -1;
        const TPunkt a = Along(Along(p, angle, Real(-100, 100)), angle + side * Pi / 2, half + w / 2.0 + Real(-2, 2));
        AddTrack({a, Along(a, angle, Real(100, 300))}, w);
    }

    // A round pad one of whose chords lies along the edge of a new track.
    void PadChordAlongTrack()
    {
        const TPunkt c = Point();
        const double r = Real(40, 110);
        const int n = Round(r / 25.0) + 12;
        TObjekt& pad = Add(InitPad(c, LayerC1, ShapeRound, float(Real(5, r - 10)), float(r)));
        const double normal = (2 * Int(0, n - 1) + 1) * Pi / n; // towards the middle of a chord
        const int32_t w = Int(20, 80);
        const TPunkt foot = Along(c, normal, pad.Outer * std::cos(Pi / n) + w / 2.0 + Real(-1, 1));
        const double along = normal + Pi / 2;
        AddTrack({Along(foot, along, -Real(50, 200)), Along(foot, along, Real(50, 200))}, w);
    }

    // An SMD pad turned with an earlier track, one side on the track's edge.
    void SmdSideAlongTrack()
    {
        TPunkt p;
        double angle = 0, half = 0;
        if (!Segment(p, angle, half))
            return Smd();
        const double a = Real(30, 150), b = Real(20, 100);
        const TPunkt c = Along(Along(p, angle, Real(0, 200)), angle + Pi / 2, half + b / 2 + Real(-1, 1));
        TObjekt& smd = Add(InitSmdPad(c, float(a), LayerC1, float(b)));
        Rotate(smd, c, -angle * 180 / Pi);
    }

    std::mt19937 rng_;
    ObjektList& list_;
    std::vector<const TObjekt*> tracks_;
};

// A pixel mask, one pixel per Unit internal units, with a summed-area table
// when windows are to be counted.
class TMask {
public:
    // The fill of `paths` (board units) over `area` (pixels).
    TMask(QRect area, const std::vector<QPainterPath>& paths, bool summed)
        : area_(area), image_(area.width(), area.height(), QImage::Format_Grayscale8)
    {
        image_.fill(0);
        {
            QPainter p(&image_);
            p.translate(-area.left(), -area.top());
            p.scale(1.0 / Unit, 1.0 / Unit);
            for (const QPainterPath& path : paths)
                p.fillPath(path, Qt::white);
        }
        if (!summed)
            return;
        const int w = area.width(), h = area.height();
        sum_.assign(size_t(w + 1) * size_t(h + 1), 0);
        for (int y = 0; y < h; ++y) {
            const uchar* line = image_.constScanLine(y);
            for (int x = 0; x < w; ++x)
                sum_[Sum(x + 1, y + 1)] = (line[x] != 0) + sum_[Sum(x, y + 1)] + sum_[Sum(x + 1, y)] - sum_[Sum(x, y)];
        }
    }

    // Set pixels within r of pixel (x, y); outside the area nothing is set.
    int Near(int x, int y, int r) const
    {
        const int w = area_.width(), h = area_.height();
        const int x0 = std::clamp(x - r - area_.left(), 0, w), x1 = std::clamp(x + r + 1 - area_.left(), 0, w);
        const int y0 = std::clamp(y - r - area_.top(), 0, h), y1 = std::clamp(y + r + 1 - area_.top(), 0, h);
        return sum_[Sum(x1, y1)] - sum_[Sum(x0, y1)] - sum_[Sum(x1, y0)] + sum_[Sum(x0, y0)];
    }
    // Row y of the mask, indexed from the area's left edge.
    const uchar* Row(int y) const { return image_.constScanLine(y - area_.top()); }
    static constexpr int Full(int r) { return (2 * r + 1) * (2 * r + 1); }

private:
    size_t Sum(int x, int y) const { return size_t(y) * size_t(area_.width() + 1) + size_t(x); }

    QRect area_;
    QImage image_;
    std::vector<int32_t> sum_;
};

// Where the outlines and the copper disagree. Tolerated: disagreement within
// the band at a copper edge, outlines between two pieces of copper that touch
// but do not overlap, and specks of copper or bare board too narrow to hold
// the interior point that every kept outline needs (an unmilled speck joins
// nothing that its surroundings do not already join).
std::string Faults(const std::vector<QPainterPath>& pieces, const std::vector<TUmriss>& outlines)
{
    constexpr int BareRadius = 3;
    const auto pixels = [](const QRectF& r) {
        return QRectF(r.topLeft() / Unit, r.size() / Unit).toAlignedRect();
    };
    QRectF bounds;
    for (const QPainterPath& c : pieces)
        bounds |= c.boundingRect();
    QPainterPath inside, strokes;
    inside.setFillRule(Qt::OddEvenFill);
    for (const TUmriss& u : outlines) {
        const QPolygonF polygon(QPolygon(QList<QPoint>(u.begin(), u.end())));
        inside.addPolygon(polygon);
        bounds |= polygon.boundingRect();
        // A strip one pixel wide along each edge marks the pixels the outline passes.
        QPainterPathStroker stroker;
        stroker.setWidth(Unit);
        QPainterPath edge;
        edge.addPolygon(polygon);
        edge.closeSubpath();
        strokes.addPath(stroker.createStroke(edge));
    }
    strokes.setFillRule(Qt::WindingFill);
    const QRect area = pixels(bounds).adjusted(-5, -5, 5, 5);
    const TMask copper(area, pieces, true), in(area, {inside}, false), line(area, {strokes}, false);

    // Deep copper: the whole window lies in one piece.
    std::vector<uint8_t> deep(size_t(area.width()) * size_t(area.height()), 0);
    for (const QPainterPath& piece : pieces) {
        const QRect r = pixels(piece.boundingRect()).intersected(area);
        const TMask one(r, {piece}, true);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (one.Near(x, y, Band) == TMask::Full(Band))
                    deep[size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left())] = 1;
    }

    std::ostringstream out;
    int faults = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const uchar* inRow = in.Row(y);
        const uchar* lineRow = line.Row(y);
        const uint8_t* deepRow = deep.data() + size_t(y - area.top()) * size_t(area.width());
        for (int x = area.left(); x <= area.right(); ++x) {
            const int k = x - area.left();
            const bool isDeep = deepRow[k] != 0, isIn = inRow[k], isLine = lineRow[k];
            const char* what = nullptr;
            if (isDeep && !isIn)
                what = "copper outside every outline";
            else if (isDeep && isLine)
                what = "outline through copper";
            else if (isIn && copper.Near(x, y, BareRadius) == 0)
                what = "bare board inside an outline";
            else if (isLine && copper.Near(x, y, Band) == 0)
                what = "outline away from any copper";
            if (what && faults++ < 5)
                out << what << " at " << x * Unit << "," << y * Unit << "\n";
        }
    }
    if (faults > 5)
        out << "... " << faults << " pixels in all\n";
    return out.str();
}

// The copper of C1 as the milling sees it, grown by the channel width.
std::vector<QPainterPath> CopperOfC1(ObjektList& list, int32_t channel)
{
    std::vector<QPainterPath> copper;
    for (auto& o : list) {
        if (!IsOnLayer(*o, LayerC1) || o->KeepOut)
            continue;
        GrowObjekt(*o, channel);
        for (const TExactLoop& loop : ExactObjectLoops(*o)) {
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            path.addPolygon(QPolygonF(QList<QPointF>(loop.begin(), loop.end())));
            copper.push_back(path);
        }
        if (o->Kind == KindZone && o->Points.size() >= 3) {
            QPolygonF area;
            for (const TPunkt& p : o->Points)
                area << QPointF(p.X, p.Y);
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            path.addPolygon(area);
            copper.push_back(path);
        }
        ShrinkObjekt(*o, channel);
    }
    return copper;
}

int BoardCount()
{
    if (const char* env = std::getenv("CORVENNA_ISOLATION_BOARDS"))
        return std::max(1, std::atoi(env));
#ifdef NDEBUG
    return 200;
#else
    return 50; // unoptimised (and sanitizer) builds: the same first boards, fewer of them
#endif
}

TEST(IsolationProperty, OutlinesEncloseExactlyTheCopperOnRandomBoards)
{
    const int boards = BoardCount();
    int outlines = 0, failed = 0;
    for (int seed = 1; seed <= boards; ++seed) {
        ObjektList list;
        TBoardMaker(unsigned(seed), list).Make(40);
        TOutlineOptions o;
        o.Layer = LayerC1;
        o.ChannelWidth = seed % 4 == 0 ? 20 : 0;
        const TOutlineResult r = ComputeOutlines(list, o);
        ASSERT_FALSE(r.Cancelled);
        outlines += int(r.Umrisse.size());
        const std::string faults = Faults(CopperOfC1(list, o.ChannelWidth), r.Umrisse);
        EXPECT_EQ(faults, "") << "board " << seed << ", channel " << o.ChannelWidth;
        if (!faults.empty() && ++failed == 5)
            break; // enough to show the fault
    }
    EXPECT_GT(outlines, boards * 5);
}

} // namespace
} // namespace corvenna
