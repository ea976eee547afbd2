#include "output/isolation_outlines.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace corvenna {

namespace {

namespace cl = ClipperLib;

// The union runs on integer coordinates times 100: the loops' points are
// taken to 1/100 internal unit before any rounding to whole units, so edges
// that meet in the drawing meet in the union, and the crossings it adds are
// placed to 1/100 unit. The finished outline is rounded to whole units once.
// Boards of up to +-10^7 units stay inside the range in which the library
// uses plain 64-bit products.
constexpr cl::cInt Scale = 100;

// Every piece shrinks by 1/10 unit before the union, so copper that only
// touches other copper keeps its own outline: a tool exactly as wide as the
// gap still passes between them. The final rounding takes the shift back.
constexpr double Erosion = 10;

// Longer outlines skip the search for an interior point: nothing that long is a speck.
constexpr size_t MaxSearchPoints = 10001;

// One piece of copper: a loop of an object, or a zone's area. Its paths are
// scaled and simple, clockwise around copper and the other way round a hole.
struct TPiece {
    cl::Paths Paths;
    TLoop Units; // the loop in whole units, clockwise: its own outline when it stands alone
    TRect Box;   // internal units
    bool Convex = false;
};

cl::IntPoint Scaled(QPointF p) { return cl::IntPoint(Round64(p.x() * Scale), Round64(p.y() * Scale)); }

int32_t Unscaled(cl::cInt v) { return Round(double(v) / double(Scale)); }

int64_t Key(QPoint p) { return int64_t((uint64_t(uint32_t(p.x())) << 32) | uint32_t(p.y())); }

// A loop that visits a point twice (a ring drawn out and back along one
// radius) is split into its outer path and its hole first: shrinking it as
// it stands would open a slit along the doubled edge.
bool VisitsAPointTwice(const cl::Path& path)
{
    std::vector<std::pair<cl::cInt, cl::cInt>> points;
    points.reserve(path.size());
    for (const cl::IntPoint& p : path)
        points.emplace_back(p.X, p.Y);
    std::sort(points.begin(), points.end());
    return std::adjacent_find(points.begin(), points.end()) != points.end();
}

// The path with every edge moved Erosion to its right (into the copper),
// each vertex to where its two moved edges meet. False at a sharp corner and
// where an edge would turn round (the copper is thinner there than twice the
// shrink).
bool Eroded(const cl::Path& in, cl::Path& out)
{
    const size_t n = in.size();
    out.resize(n);
    auto unit = [](const cl::IntPoint& a, const cl::IntPoint& b, double& x, double& y) {
        x = double(b.X - a.X);
        y = double(b.Y - a.Y);
        const double len = std::hypot(x, y);
        x /= len;
        y /= len;
        return len > 0;
    };
    for (size_t i = 0; i < n; ++i) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!unit(in[(i + n - 1) % n], in[i], x1, y1) || !unit(in[i], in[(i + 1) % n], x2, y2))
            return false;
        // 1 + the product of the two right normals: below 1/2 the corner turns
        // by more than 120 degrees and the meeting point runs off (past twice the shrink).
        const double s = 1 + y1 * y2 + x1 * x2;
        if (s < 0.5)
            return false;
        const double f = Erosion / s;
        out[i] = cl::IntPoint(in[i].X + Round64((y1 + y2) * f), in[i].Y - Round64((x1 + x2) * f));
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        if (double(out[j].X - out[i].X) * double(in[j].X - in[i].X) +
                double(out[j].Y - out[i].Y) * double(in[j].Y - in[i].Y) <=
            0)
            return false;
    }
    return true;
}

TRect Joined(const TRect& a, const TRect& b)
{
    return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                 std::max(a.Bottom, b.Bottom)};
}

TRect BoxOf(const TLoop& loop)
{
    TRect b{loop[0].x(), loop[0].y(), loop[0].x(), loop[0].y()};
    for (const QPoint& p : loop) {
        b.Left = std::min(b.Left, p.x());
        b.Right = std::max(b.Right, p.x());
        b.Top = std::min(b.Top, p.y());
        b.Bottom = std::max(b.Bottom, p.y());
    }
    return b;
}

// Smallest box in internal units around scaled paths (not empty).
TRect BoxOf(const cl::Paths& paths)
{
    cl::cInt l = paths[0][0].X, r = l, t = paths[0][0].Y, b = t;
    for (const cl::Path& path : paths)
        for (const cl::IntPoint& p : path) {
            l = std::min(l, p.X);
            r = std::max(r, p.X);
            t = std::min(t, p.Y);
            b = std::max(b, p.Y);
        }
    auto down = [](cl::cInt v) { return int32_t(v >= 0 ? v / Scale : -((-v + Scale - 1) / Scale)); };
    auto up = [](cl::cInt v) { return int32_t(v >= 0 ? (v + Scale - 1) / Scale : -(-v / Scale)); };
    return TRect{down(l), down(t), up(r), up(b)};
}

class TDisjointSets {
public:
    explicit TDisjointSets(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    size_t Find(size_t i)
    {
        while (parent_[i] != i)
            i = parent_[i] = parent_[parent_[i]];
        return i;
    }
    void Join(size_t a, size_t b)
    {
        a = Find(a);
        b = Find(b);
        if (a != b)
            parent_[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<size_t> parent_;
};

// An outline with the place of its earliest loop vertex among all loops:
// outlines follow the order of the objects, each starting where its first
// object's loop does.
struct TRankedOutline {
    TUmriss Points;
    uint32_t Rank = 0;
};

class TComputation {
public:
    TComputation(ObjektList& objects, const TOutlineOptions& options, const TOutlineProgress& progress,
                 IndexMode index)
        : objects_(objects), opt_(options), progress_(progress), index_(index)
    {
    }

    bool Run(std::vector<TUmriss>& out)
    {
        return CreateSegments() && CalculateVectors() && CreateVectorList() && CreateOutlines() && Optimize(out);
    }

private:
    bool Report(TOutlineStage stage, size_t done, size_t total)
    {
        const int percent = total == 0 ? 100 : int(done * 100 / total);
        if (stage == stage_ && percent == percent_)
            return true;
        stage_ = stage;
        percent_ = percent;
        return !progress_ || progress_(stage, percent);
    }

    bool OnLayer(const TObjekt& o) const { return IsOnLayer(o, opt_.Layer) && !o.KeepOut; }

    void AddLoop(const TExactLoop& exact)
    {
        TPiece piece;
        piece.Units = Rounded(exact);
        DropRepeatedPoints(piece.Units);
        if (piece.Units.size() < 3)
            return;
        OrientClockwise(piece.Units);
        piece.Convex = IsConvexClockwise(piece.Units);
        cl::Path path;
        path.reserve(exact.size());
        for (const QPointF& p : exact)
            if (path.empty() || !(path.back() == Scaled(p)))
                path.push_back(Scaled(p));
        while (path.size() > 1 && path.front() == path.back())
            path.pop_back();
        if (path.size() < 3)
            return;
        if (cl::Orientation(path)) // counter-clockwise
            cl::ReversePath(path);
        if (!piece.Convex && VisitsAPointTwice(path)) {
            cl::SimplifyPolygon(path, piece.Paths, cl::pftNonZero);
            cl::ReversePaths(piece.Paths);
            if (piece.Paths.empty())
                return;
        } else {
            piece.Paths.push_back(std::move(path));
        }
        piece.Box = Joined(BoxOf(piece.Units), BoxOf(piece.Paths));
        pieces_.push_back(std::move(piece));
    }

    // A zone's area is copper as its drawing fills it (alternate rule); its
    // edge loops alone would leave it a hole.
    void AddZoneArea(const TObjekt& zone)
    {
        if (zone.Points.size() < 3)
            return;
        TPiece piece;
        cl::Path path;
        for (const TPunkt& p : zone.Points) {
            path.push_back(Scaled(QPointF(p.X, p.Y)));
            piece.Units.emplace_back(Round(p.X), Round(p.Y));
        }
        cl::SimplifyPolygon(path, piece.Paths, cl::pftEvenOdd);
        if (piece.Paths.empty())
            return;
        cl::ReversePaths(piece.Paths); // to the clockwise sense of the loops
        piece.Box = BoxOf(piece.Paths);
        pieces_.push_back(std::move(piece));
    }

    bool CreateSegments()
    {
        const int32_t c = opt_.ChannelWidth;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!Report(TOutlineStage::CreateSegments, i, objects_.size()))
                return false;
            const TObjekt& o = *objects_[i];
            if (!OnLayer(o))
                continue;
            if (o.Kind == KindText && MilledAsSingleLine(o, opt_))
                continue;
            if (o.Kind == KindPad && Round(o.Outer) - Round(c / 2.0) == Round(o.Inner))
                continue;
            for (const auto& loop : ExactObjectLoops(o, opt_.ChordTolerance))
                AddLoop(loop);
            if (o.Kind == KindZone)
                AddZoneArea(o);
        }
        return Report(TOutlineStage::CreateSegments, 1, 1);
    }

    // Pieces whose boxes meet (touching counts) go into one union.
    bool CalculateVectors()
    {
        std::vector<TRect> rects;
        rects.reserve(pieces_.size());
        for (const TPiece& p : pieces_)
            rects.push_back(p.Box);
        TRectIndex index(index_);
        index.Build(rects);
        TDisjointSets sets(pieces_.size());
        std::vector<int> near;
        for (size_t i = 0; i < pieces_.size(); ++i) {
            if (!Report(TOutlineStage::CalculateVectors, i, pieces_.size()))
                return false;
            index.Query(rects[i], near);
            for (int j : near)
                if (size_t(j) > i)
                    sets.Join(i, size_t(j));
        }
        clusterOf_.resize(pieces_.size());
        for (size_t i = 0; i < pieces_.size(); ++i)
            clusterOf_[i] = sets.Find(i);
        return Report(TOutlineStage::CalculateVectors, 1, 1);
    }

    // Clusters in the order of their first piece, each listing its pieces in order.
    bool CreateVectorList()
    {
        std::vector<size_t> slot(pieces_.size(), SIZE_MAX);
        for (size_t i = 0; i < pieces_.size(); ++i) {
            if (!Report(TOutlineStage::CreateVectorList, i, pieces_.size()))
                return false;
            const size_t root = clusterOf_[i]; // the smallest index of its set: met first
            if (slot[root] == SIZE_MAX) {
                slot[root] = clusters_.size();
                clusters_.emplace_back();
            }
            clusters_[slot[root]].push_back(i);
        }
        clusterOf_ = {};
        firstRank_.resize(pieces_.size() + 1, 0);
        for (size_t i = 0; i < pieces_.size(); ++i)
            firstRank_[i + 1] = firstRank_[i] + uint32_t(pieces_[i].Units.size());
        return Report(TOutlineStage::CreateVectorList, 1, 1);
    }

    // The finished outline in internal units.
    static TUmriss ToOutline(const cl::Path& path)
    {
        TUmriss u;
        u.reserve(path.size());
        for (const cl::IntPoint& p : path)
            u.emplace_back(Unscaled(p.X), Unscaled(p.Y));
        DropRepeatedPoints(u);
        return u;
    }

    // A piece shrunk by Erosion, clockwise around copper like the loops.
    static void AddEroded(const TPiece& piece, cl::Paths& out)
    {
        const size_t first = out.size();
        out.resize(first + piece.Paths.size());
        for (size_t k = 0; k < piece.Paths.size(); ++k)
            if (!Eroded(piece.Paths[k], out[first + k])) {
                // A sharp corner or a thin place: the library cuts it back.
                out.resize(first);
                cl::ClipperOffset shrink;
                shrink.AddPaths(piece.Paths, cl::jtMiter, cl::etClosedPolygon);
                cl::Paths rest;
                shrink.Execute(rest, -Erosion);
                cl::ReversePaths(rest);
                out.insert(out.end(), rest.begin(), rest.end());
                return;
            }
    }

    void UniteCluster(const std::vector<size_t>& cluster, cl::Clipper& clipper, std::vector<TRankedOutline>& out)
    {
        // Where each loop vertex stands among all loops, to start outlines at the earliest.
        std::vector<std::pair<int64_t, uint32_t>> ranks;
        cl::Paths eroded;
        for (size_t i : cluster) {
            AddEroded(pieces_[i], eroded);
            uint32_t rank = firstRank_[i];
            for (const QPoint& p : pieces_[i].Units)
                ranks.emplace_back(Key(p), rank++);
        }
        std::sort(ranks.begin(), ranks.end());
        cl::Paths united;
        clipper.Clear();
        clipper.AddPaths(eroded, cl::ptSubject, true);
        clipper.Execute(cl::ctUnion, united, cl::pftNonZero, cl::pftNonZero);
        const size_t first = out.size();
        for (const cl::Path& path : united) {
            TUmriss u = ToOutline(path);
            if (u.size() < 3)
                continue;
            uint32_t best = UINT32_MAX;
            size_t start = 0;
            for (size_t k = 0; k < u.size(); ++k) {
                const int64_t key = Key(u[k]);
                const auto at = std::lower_bound(ranks.begin(), ranks.end(), std::make_pair(key, uint32_t(0)));
                if (at != ranks.end() && at->first == key && at->second < best) {
                    best = at->second;
                    start = k;
                }
            }
            std::rotate(u.begin(), u.begin() + std::ptrdiff_t(start), u.end());
            out.push_back(TRankedOutline{std::move(u), best});
        }
        std::stable_sort(out.begin() + std::ptrdiff_t(first), out.end(),
                         [](const TRankedOutline& a, const TRankedOutline& b) { return a.Rank < b.Rank; });
    }

    bool CreateOutlines()
    {
        cl::Clipper clipper;
        clipper.ReverseSolution(true); // copper on the right: clockwise around it, the other way round a hole
        const size_t total = firstRank_.back();
        size_t done = 0;
        for (const auto& cluster : clusters_) {
            if (!Report(TOutlineStage::CreateOutlines, done, total))
                return false;
            if (cluster.size() == 1 && pieces_[cluster[0]].Convex) {
                outlines_.push_back(TRankedOutline{std::move(pieces_[cluster[0]].Units), firstRank_[cluster[0]]});
            } else {
                UniteCluster(cluster, clipper, outlines_);
            }
            for (size_t i : cluster)
                done += firstRank_[i + 1] - firstRank_[i];
        }
        pieces_ = {};
        return Report(TOutlineStage::CreateOutlines, 1, 1);
    }

    // A point well inside the outline: near a vertex, with its four diagonal neighbours inside too.
    static std::optional<QPoint> TestPoint(const TUmriss& o)
    {
        static constexpr int ox[8] = {-1, -1, 1, 1, 1, 0, -1, 0};
        static constexpr int oy[8] = {-1, 1, -1, 1, 0, 1, 0, -1};
        for (int d = 4; d <= 23; ++d)
            for (const QPoint& v : o)
                for (int k = 0; k < 8; ++k) {
                    const QPoint p(v.x() + ox[k] * d, v.y() + oy[k] * d);
                    if (InsideOutline(o, p) && InsideOutline(o, p + QPoint(-3, 3)) &&
                        InsideOutline(o, p + QPoint(3, 3)) && InsideOutline(o, p + QPoint(3, -3)) &&
                        InsideOutline(o, p + QPoint(-3, -3)))
                        return p;
                }
        return std::nullopt;
    }

    // Outlines too small to hold a point with room around it (slivers between
    // nearly touching copper, specks) are not milled. Every other outline is a
    // border between copper and bare board, so none is dropped as copper in
    // copper or gap in gap.
    bool Optimize(std::vector<TUmriss>& out)
    {
        const size_t n = outlines_.size();
        for (size_t i = 0; i < n; ++i) {
            if (!Report(TOutlineStage::OptimizeOutlines, i, n))
                return false;
            TUmriss& u = outlines_[i].Points;
            if (u.size() > MaxSearchPoints || TestPoint(u))
                out.push_back(std::move(u));
        }
        outlines_.clear();
        return Report(TOutlineStage::OptimizeOutlines, 1, 1);
    }

    ObjektList& objects_;
    const TOutlineOptions& opt_;
    const TOutlineProgress& progress_;
    IndexMode index_;
    TOutlineStage stage_ = TOutlineStage::CreateSegments;
    int percent_ = -1;

    std::vector<TPiece> pieces_;
    std::vector<size_t> clusterOf_;
    std::vector<std::vector<size_t>> clusters_;
    std::vector<uint32_t> firstRank_; // rank of each piece's first vertex; the last entry is the total
    std::vector<TRankedOutline> outlines_;
};

} // namespace

const char* OutlineStageName(TOutlineStage stage, int language)
{
    const bool de = language != 1 && language != 2, fr = language == 2;
    switch (stage) {
    case TOutlineStage::CreateSegments:
        return de ? "Segmente erzeugen" : fr ? "Création des segments" : "Create segments";
    case TOutlineStage::CalculateVectors:
        return de ? "Vektoren berechnen" : fr ? "Calcul des vecteurs" : "Calculate vectors";
    case TOutlineStage::CreateVectorList:
        return de ? "Vektorliste erzeugen" : fr ? "Création de la liste des vecteurs" : "Create vector list";
    case TOutlineStage::CreateOutlines:
        return de ? "Umrisse erzeugen" : fr ? "Création des contours" : "Create outlines";
    case TOutlineStage::OptimizeOutlines:
        return de ? "Umrisse optimieren" : fr ? "Optimisation des contours" : "Optimize outlines";
    }
    return "";
}

bool MilledAsSingleLine(const TObjekt& text, const TOutlineOptions& options)
{
    return text.Kind == KindText && (text.Selected ? options.SingleLineSelectedTexts : options.SingleLineTexts);
}

bool InsideOutline(const TUmriss& o, QPoint p)
{
    bool inside = false;
    const size_t n = o.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const QPoint a = o[i], b = o[j];
        if (a.y() == b.y())
            continue;
        const int lo = std::min(a.y(), b.y()), hi = std::max(a.y(), b.y());
        if (p.y() < lo || p.y() >= hi)
            continue;
        const int64_t prod = int64_t(b.x() - a.x()) * (p.y() - a.y());
        if (double(p.x()) < double(a.x()) + double(prod) / double(b.y() - a.y()))
            inside = !inside;
    }
    return inside;
}

TOutlineResult ComputeOutlines(ObjektList& objects, const TOutlineOptions& options, const TOutlineProgress& progress,
                               IndexMode index)
{
    const int32_t c = options.ChannelWidth;
    std::vector<TObjekt*> grown;
    if (c != 0)
        for (auto& o : objects)
            if (IsOnLayer(*o, options.Layer)) {
                GrowObjekt(*o, c);
                grown.push_back(o.get());
            }
    TOutlineResult result;
    {
        TComputation run(objects, options, progress, index);
        result.Cancelled = !run.Run(result.Umrisse);
    }
    for (auto it = grown.rbegin(); it != grown.rend(); ++it)
        ShrinkObjekt(**it, c);
    if (result.Cancelled)
        result.Umrisse.clear();
    return result;
}

} // namespace corvenna
