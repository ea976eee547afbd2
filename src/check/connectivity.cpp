/*
 * Finds which copper objects are electrically joined. TNetSearch flood-fills from a start object,
 * marking visited objects through their Selected flag. It finds neighbours through a spatial index
 * of object bounds, settles most pairs by shape geometry, and builds copper regions only for near
 * calls. Ground planes are handled by TPlaneRaster: it paints a layer's plane into a grayscale
 * image and splits the white pixels into row runs joined into pieces. Objects touching the same
 * piece count as connected. Keep-out areas of the same layer cut objects off, shapes and plane
 * data are built lazily and cached for one search, and TesteVerbindung and NetOf are the entry
 * points that clear marks and caches around a search.
 */
#include "check/connectivity.h"

#include "model/bounds.h"
#include "view/geometry.h"
#include "view/ground_plane_picture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvenna {

// ---------------------------------------------------------------- plane raster

TPlaneRaster::TPlaneRaster(const ObjektList& objects, int layer, int32_t boardWidth, int32_t boardHeight)
    : image_(Size, Size, QImage::Format_Grayscale8)
{
    // Unpainted pixels stay black, and black never counts as plane.
    image_.fill(0);
    // A board without a positive size is not painted and leaves the image black.
    const int32_t larger = std::max(boardWidth, boardHeight);
    if (larger <= 0)
        return;
    // The larger board side spans all Size pixels, and the transform flips Y because board Y is
    // negative downward.
    scale_ = double(Size) / double(larger);
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Plane, thermals and objects are painted white and clearances black, so a white piece is a
    // connected stretch of plane and the copper drawn on it.
    TPlanePictureStyle style;
    style.Plane = Qt::white;
    style.Clearance = Qt::black;
    style.Thermal = Qt::white;
    style.Objects = QColor(Qt::white);
    style.PerObjectOrder = true;
    PaintGroundPlanePicture(painter, QTransform(scale_, 0, 0, -scale_, 0, 0), boardWidth, boardHeight, objects, layer,
                            style);
}

// Floors the scaled point; a point left of, above or beyond the image gives false.
bool TPlaneRaster::PixelOf(TPunkt p, int& px, int& py) const
{
    if (scale_ <= 0)
        return false;
    const double x = std::floor(double(p.X) * scale_);
    const double y = std::floor(-double(p.Y) * scale_);
    if (!(x >= 0 && x < Size && y >= 0 && y < Size))
        return false;
    px = int(x);
    py = int(y);
    return true;
}

// Walks to the root while halving the path, which keeps later lookups short.
int32_t TPlaneRaster::Root(int32_t run)
{
    while (parent_[size_t(run)] != run) {
        parent_[size_t(run)] = parent_[size_t(parent_[size_t(run)])];
        run = parent_[size_t(run)];
    }
    return run;
}

// White means a grey value of at least 128. Row y's runs are runs_[rowStart_[y] ..
// rowStart_[y+1]), which is why rowStart_ has Size + 1 entries.
void TPlaneRaster::BuildRuns()
{
    runsBuilt_ = true;
    rowStart_.assign(size_t(Size) + 1, 0);
    for (int y = 0; y < Size; ++y) {
        rowStart_[size_t(y)] = int32_t(runs_.size());
        const uchar* line = image_.constScanLine(y);
        int x = 0;
        while (x < Size) {
            while (x < Size && line[x] < 128)
                ++x;
            if (x == Size)
                break;
            const int x0 = x;
            while (x < Size && line[x] >= 128)
                ++x;
            runs_.push_back(TRun{x0, x - 1});
        }
    }
    rowStart_[size_t(Size)] = int32_t(runs_.size());
    parent_.resize(runs_.size());
    for (size_t i = 0; i < parent_.size(); ++i)
        parent_[i] = int32_t(i);
    // Runs of neighbouring rows that share a column belong to one piece.
    for (int y = 1; y < Size; ++y) {
        // A merge over two sorted rows. Runs that share a column are joined, so runs touching only
        // at a corner stay apart. The smaller root becomes the parent, so a piece's root is its
        // lowest run. The run that ends first advances: for runs 2..5 and 4..9 they join and a
        // moves on.
        int32_t a = rowStart_[size_t(y - 1)];
        const int32_t aEnd = rowStart_[size_t(y)];
        int32_t b = aEnd;
        const int32_t bEnd = rowStart_[size_t(y + 1)];
        while (a < aEnd && b < bEnd) {
            const TRun& ra = runs_[size_t(a)];
            const TRun& rb = runs_[size_t(b)];
            if (ra.X0 <= rb.X1 && rb.X0 <= ra.X1) {
                const int32_t pa = Root(a), pb = Root(b);
                if (pa != pb)
                    parent_[size_t(std::max(pa, pb))] = std::min(pa, pb);
            }
            if (ra.X1 < rb.X1)
                ++a;
            else
                ++b;
        }
    }
    // Pieces get their numbers only when first asked for.
    rootLabel_.assign(runs_.size(), 0);
}

// Returns 0 for a black pixel or a point outside the image. Runs in a row are sorted and disjoint,
// so a search on run ends finds the only candidate.
int32_t TPlaneRaster::PieceAt(TPunkt p)
{
    int x = 0, y = 0;
    if (!PixelOf(p, x, y))
        return 0;
    if (!runsBuilt_)
        BuildRuns();
    const auto first = runs_.begin() + rowStart_[size_t(y)];
    const auto last = runs_.begin() + rowStart_[size_t(y) + 1];
    // The first run ending at or after x; x is white when that run starts at or before it.
    const auto it = std::lower_bound(first, last, x, [](const TRun& r, int v) { return r.X1 < v; });
    if (it == last || it->X0 > x)
        return 0;
    return Label(int32_t(it - runs_.begin()));
}

// A 0 in rootLabel_ means not yet numbered. Numbers are handed out in the order pieces are asked
// for, so they stay dense enough to index the bucket and done vectors.
int32_t TPlaneRaster::Label(int32_t run)
{
    int32_t& label = rootLabel_[size_t(Root(run))];
    if (label == 0)
        label = nextLabel_++;
    return label;
}

void TPlaneRaster::PiecesOf(const TObjekt& o, std::vector<int32_t>& pieces)
{
    // Collects each distinct piece the object's copper touches; without a scale there are none.
    pieces.clear();
    if (scale_ <= 0)
        return;
    if (!runsBuilt_)
        BuildRuns();
    // The painter fills a pixel when its centre lies inside; the region
    // covers a cell when its corner does: half a pixel apart.
    const QTransform toRaster(scale_, 0, 0, -scale_, -0.5, -0.5);
    const QRegion copper = ObjectRegionWithin(o, QRect(0, 0, Size, Size), toRaster);
    // For each region rectangle and each of its rows, the runs overlapping its columns are found
    // from the first run ending at or after the left edge.
    for (const QRect& r : copper) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto first = runs_.begin() + rowStart_[size_t(y)];
            const auto last = runs_.begin() + rowStart_[size_t(y) + 1];
            for (auto it = std::lower_bound(first, last, r.left(), [](const TRun& run, int v) { return run.X1 < v; });
                 it != last && it->X0 <= r.right(); ++it) {
                const int32_t piece = Label(int32_t(it - runs_.begin()));
                if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end())
                    pieces.push_back(piece);
            }
        }
    }
}

// ---------------------------------------------------------------- search

bool RegionsMeet(const QRegion& region, const TObjekt& o)
{
    // The object's region is built only within the region's bounding box, which is all a meet can
    // use.
    if (region.isEmpty())
        return false;
    return region.intersects(ObjectRegionWithin(o, region.boundingRect()));
}

QRect CheckClip(const TBoardSettings& board, int32_t margin)
{
    // The board grown by 1000 units plus a non-negative margin on every side, clamped to ±1e9 so
    // it fits an int. A 10000 × 8000 board with margin 0 gives x -1000..11000 and y -9000..1000.
    const double m = 1000.0 + std::max(margin, 0);
    const auto c = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    return QRect(QPoint(c(-m), c(-double(board.BoardHeight) - m)), QPoint(c(board.BoardWidth + m), c(m)));
}

// Disjoint bounds reject cheaply, a certain shape answer comes next, and only undecided pairs
// build full regions.
bool CopperMeets(const TObjekt& a, const TObjekt& b)
{
    if (!ObjectBounds(a).Intersects(ObjectBounds(b)))
        return false;
    const TOverlap certain = ShapesOverlap(ShapeOf(a), ShapeOf(b));
    if (certain != TOverlap::Unknown)
        return certain == TOverlap::Yes;
    return ObjectRegionsMeet(a, b);
}

TNetSearch::TNetSearch(ObjektList& objects, const TBoardSettings& board) : TNetSearch(objects, board, Options{}) {}

TNetSearch::TNetSearch(ObjektList& objects, const TBoardSettings& board, Options options)
    : objects_(objects), board_(board), options_(options), clip_(CheckClip(board)), index_(options.Index),
      keepOutIndex_(options.Index)
{
    // Bounds are computed once per object. Keep-out areas get an index of their own, with their
    // list indices as items. insideKeepOut_ uses -1 for not yet known, and shapes are built on
    // first use.
    bounds_.reserve(objects.size());
    std::vector<TRect> keepRects;
    std::vector<int> keepItems;
    for (size_t i = 0; i < objects.size(); ++i) {
        bounds_.push_back(ObjectBounds(*objects[i]));
        if (objects[i]->KeepOut) {
            keepRects.push_back(bounds_.back());
            keepItems.push_back(int(i));
        }
    }
    index_.Build(bounds_);
    keepOutIndex_.Build(keepRects, keepItems);
    insideKeepOut_.assign(objects.size(), -1);
    shapes_.resize(objects.size());
}

// Built on first request and kept for the whole search.
const TShape& TNetSearch::Shape(int index)
{
    auto& s = shapes_[size_t(index)];
    if (!s)
        s = std::make_unique<TShape>(ShapeOf(*objects_[size_t(index)]));
    return *s;
}

TNetSearch::~TNetSearch() = default;

// Cached on the object itself and clipped to the check area, so it outlives this search unless
// ClearRegionCaches or the caller drops it.
const QRegion& TNetSearch::CopperRegion(int index)
{
    TObjekt& o = *objects_[size_t(index)];
    if (!o.RegionCache)
        o.RegionCache = ObjectRegionWithin(o, clip_);
    return *o.RegionCache;
}

// True when a keep-out area of the object's layer has bounds meeting r.
bool TNetSearch::KeepOutNear(int index, const TRect& r)
{
    if (keepOutIndex_.Size() == 0)
        return false;
    std::vector<int> keeps;
    keepOutIndex_.Query(r, keeps);
    const int layer = objects_[size_t(index)]->Layer;
    return std::any_of(keeps.begin(), keeps.end(), [&](int k) { return objects_[size_t(k)]->Layer == layer; });
}

void TNetSearch::ClearRegionCaches()
{
    for (auto& o : objects_) {
        o->RegionCache.reset();
        o->RegionCache2.reset();
    }
}

// True when some keep-out of the object's layer covers the whole region. The query uses the
// region's box united with the object's bounds.
bool TNetSearch::InsideKeepOut(int index, const QRegion& region)
{
    if (keepOutIndex_.Size() == 0)
        return false;
    const TObjekt& o = *objects_[size_t(index)];
    const QRect br = region.boundingRect();
    const TRect r{br.left(), br.top(), br.right(), br.bottom()};
    std::vector<int> keeps;
    keepOutIndex_.Query(r.United(bounds_[size_t(index)]), keeps);
    for (int k : keeps) {
        const TObjekt& keep = *objects_[size_t(k)];
        if (keep.Layer != o.Layer)
            continue;
        if (region.subtracted(KeepOutWithin(k, br)).isEmpty())
            return true;
    }
    return false;
}

// A keep-out area of ordinary size is built once and kept for the search; of
// a large one only the part an object's box needs is built, so an area drawn
// over the whole board costs the rows of the object, not its own.
QRegion TNetSearch::KeepOutWithin(int keep, const QRect& box)
{
    const TRect& r = bounds_[size_t(keep)];
    // Areas up to 1e8 square units, for example 10000 × 10000, are cached whole; larger ones are
    // built only inside the box clipped to the check area.
    if (double(r.Right - r.Left) * double(r.Bottom - r.Top) <= 1e8)
        return CopperRegion(keep);
    return ObjectRegionWithin(*objects_[size_t(keep)], box & clip_);
}

// True when the object's whole copper lies inside one keep-out area of its own layer.
bool TNetSearch::OwnCopperInsideKeepOut(int index)
{
    if (keepOutIndex_.Size() == 0)
        return false;
    const TObjekt& o = *objects_[size_t(index)];
    std::vector<int> keeps;
    keepOutIndex_.Query(bounds_[size_t(index)], keeps);
    // Most objects have no keep-out area of their layer nearby; their own
    // shape is then never needed.
    const TShape* own = nullptr;
    for (int k : keeps) {
        if (objects_[size_t(k)]->Layer != o.Layer)
            continue;
        if (!own)
            own = &Shape(index);
        // A point surely in the object and surely outside the area settles it.
        const TShape& keep = Shape(k);
        bool outside = false;
        for (const auto& an : own->Anchors)
            if (an.Depth >= 3.0 && SurelyOutside(keep, an.P)) {
                outside = true;
                break;
            }
        if (outside)
            continue;
        const QRegion& copper = CopperRegion(index);
        // Only when no anchor settles it is the full copper region subtracted from the area.
        if (copper.subtracted(KeepOutWithin(k, copper.boundingRect())).isEmpty())
            return true;
    }
    return false;
}

bool TNetSearch::InsideKeepOut(int index)
{
    // Worked out once per object and kept for the search.
    int8_t& known = insideKeepOut_[size_t(index)];
    if (known < 0)
        known = OwnCopperInsideKeepOut(index) ? 1 : 0;
    return known == 1;
}

TPlaneRaster& TNetSearch::Raster(int layer)
{
    // One raster per layer, painted the first time that layer's plane is needed.
    auto& r = rasters_[size_t(layer)];
    if (!r)
        r = std::make_unique<TPlaneRaster>(objects_, layer, board_.BoardWidth, board_.BoardHeight);
    return *r;
}

bool TNetSearch::Connected(int a, int b)
{
    // Checks run from cheapest to dearest: bounds, shapes, then whatever regions are already
    // cached, and finally regions built inside the check area only.
    if (!bounds_[size_t(a)].Intersects(bounds_[size_t(b)]))
        return false;
    // Most pairs are decided by their geometry; only near calls need regions.
    const TOverlap certain = ShapesOverlap(Shape(a), Shape(b));
    if (certain != TOverlap::Unknown)
        return certain == TOverlap::Yes;
    // Near calls mostly overlap in a small window: only that part of the
    // regions is built, unless a whole region is at hand anyway.
    const TObjekt& oa = *objects_[size_t(a)];
    const TObjekt& ob = *objects_[size_t(b)];
    if (oa.RegionCache && ob.RegionCache)
        return oa.RegionCache->intersects(*ob.RegionCache);
    if (oa.RegionCache)
        return RegionsMeet(*oa.RegionCache, ob);
    if (ob.RegionCache)
        return RegionsMeet(*ob.RegionCache, oa);
    return ObjectRegionsMeet(oa, ob, &clip_);
}

// Selected is the visited mark, lastMarked_ gathers this call's objects, and work is the stack of
// objects still to expand.
void TNetSearch::Mark(int index, std::vector<int>& work)
{
    objects_[size_t(index)]->Selected = 1;
    lastMarked_.push_back(index);
    work.push_back(index);
}

// The fixed part of the plane test of B: on the layer, tied to the plane, not cut off by a keep-out.
bool TNetSearch::PlaneCandidate(int b, int layer)
{
    // Keep-outs are never tied to the plane, and neither is an object with its own clearance,
    // unless it is a pad with OptionA set. This is the same test MarkiereNetz applies before
    // joining through planes.
    const TObjekt& o = *objects_[size_t(b)];
    if (!IsOnLayer(o, layer) || o.KeepOut)
        return false;
    if (o.Clearance != 0 && !(o.Kind == KindPad && o.OptionA))
        return false;
    return !InsideKeepOut(b);
}

const std::vector<int>& TNetSearch::PlaneCandidates(int layer, int32_t piece)
{
    auto& buckets = candidates_[size_t(layer)];
    // Built once per layer: every candidate object is filed under each piece its copper touches.
    // Pieces without candidates get the shared empty list.
    if (!candidatesBuilt_[size_t(layer)]) {
        candidatesBuilt_[size_t(layer)] = true;
        TPlaneRaster& raster = Raster(layer);
        std::vector<int32_t> pieces;
        for (size_t b = 0; b < objects_.size() && !StopNow(); ++b) {
            if (!PlaneCandidate(int(b), layer))
                continue;
            raster.PiecesOf(*objects_[b], pieces);
            for (int32_t p : pieces) {
                if (buckets.size() <= size_t(p))
                    buckets.resize(size_t(p) + 1);
                buckets[size_t(p)].push_back(int(b));
            }
        }
    }
    static const std::vector<int> none;
    return size_t(piece) < buckets.size() ? buckets[size_t(piece)] : none;
}

void TNetSearch::ConnectThroughPlane(int a, int layer, std::vector<int>& work)
{
    // An object wholly inside a keep-out does not reach the plane. Objects sharing a piece with it
    // are marked with no further overlap test.
    if (InsideKeepOut(a))
        return;
    TPlaneRaster& raster = Raster(layer);
    std::vector<int32_t> pieces;
    raster.PiecesOf(*objects_[size_t(a)], pieces);
    auto visit = [&](int b) {
        if (b == a || objects_[size_t(b)]->Selected || (skip_ && skip_(b)))
            return;
        Mark(b, work);
    };
    if (options_.Index == IndexMode::RTree) {
        // Every candidate of a piece is taken in (or skipped for good) the
        // first time the piece is reached, so later members reaching the same
        // piece have nothing left to add.
        auto& done = piecesDone_[size_t(layer)];
        // epoch_ changes with every MarkiereNetz call, so a piece handled in an earlier call is
        // handled again.
        for (int32_t piece : pieces) {
            if (done.size() <= size_t(piece))
                done.resize(size_t(piece) + 1, 0);
            if (done[size_t(piece)] == epoch_)
                continue;
            done[size_t(piece)] = epoch_;
            for (int b : PlaneCandidates(layer, piece))
                visit(b);
        }
        return;
    }
    std::vector<int32_t> other;
    // Without the index, every object is scanned and its pieces compared with this object's. An
    // object touching no piece returns at once.
    for (size_t b = 0; b < objects_.size(); ++b) {
        if (pieces.empty())
            return;
        if (objects_[b]->Selected || (skip_ && skip_(int(b))) || !PlaneCandidate(int(b), layer))
            continue;
        raster.PiecesOf(*objects_[b], other);
        for (int32_t piece : other)
            if (std::find(pieces.begin(), pieces.end(), piece) != pieces.end()) {
                visit(int(b));
                break;
            }
    }
}

bool TNetSearch::StopNow()
{
    // cancel_ is called on the first poll and then on every 64th poll; once it returns true the
    // search stays cancelled.
    if (!cancelled_ && cancel_ && (polls_++ & 63) == 0 && cancel_())
        cancelled_ = true;
    return cancelled_;
}

int TNetSearch::MarkiereNetz(int start)
{
    // A cancelled search takes no new start. A start that is already Selected is not expanded, so
    // that call returns 0.
    if (start < 0 || size_t(start) >= objects_.size() || cancelled_)
        return 0;
    lastMarked_.clear();
    ++epoch_;
    std::vector<int> work;
    if (!objects_[size_t(start)]->Selected)
        Mark(start, work);
    while (!work.empty() && !StopNow()) {
        const int a = work.back();
        work.pop_back();
        const TObjekt& oa = *objects_[size_t(a)];
        index_.Query(bounds_[size_t(a)], query_);
        const std::vector<int> candidates = query_;
        for (int b : candidates) {
            const TObjekt& ob = *objects_[size_t(b)];
            // Keep-outs never carry a net, and only objects sharing a layer with a can touch it.
            if (b == a || ob.Selected || ob.KeepOut || !SharesLayer(ob, oa) || (skip_ && skip_(b)))
                continue;
            if (Connected(a, b))
                Mark(b, work);
        }
        // Joins through a plane only for objects tied to it, on each of the four copper layers
        // they lie on whose ground plane is on.
        if (!(oa.KeepOut || (oa.Clearance != 0 && !(oa.Kind == KindPad && oa.OptionA))))
            for (int layer : {int(LayerC1), int(LayerC2), int(LayerI1), int(LayerI2)})
                if (IsOnLayer(oa, layer) && board_.GroundPlaneOn(layer))
                    ConnectThroughPlane(a, layer, work);
        // A marked object is never compared again in this call; dropping its
        // region keeps the memory of a large net's search small.
        if (!oa.KeepOut)
            objects_[size_t(a)]->RegionCache.reset();
    }
    return int(lastMarked_.size());
}

// ---------------------------------------------------------------- commands

int TesteVerbindung(ObjektList& objects, const TBoardSettings& board, int picked, const std::function<bool()>& cancel)
{
    // Marks and cached regions are cleared before the search and again after it, so no region
    // stays in memory.
    for (auto& o : objects) {
        o->Selected = 0;
        o->RegionCache.reset();
        o->RegionCache2.reset();
    }
    int marked = 0;
    // Returns the number marked; 0 for an index out of range, a keep-out or an object off the
    // copper layers; -1 when cancelled, with every mark cleared.
    if (picked >= 0 && size_t(picked) < objects.size()) {
        const TObjekt& o = *objects[size_t(picked)];
        if (!o.KeepOut && IsCopperLayer(o.Layer)) {
            TNetSearch search(objects, board);
            search.SetCancel(cancel);
            marked = search.MarkiereNetz(picked);
            if (search.Cancelled()) {
                marked = -1;
                for (auto& x : objects)
                    x->Selected = 0;
            }
        }
    }
    for (auto& o : objects) {
        o->RegionCache.reset();
        o->RegionCache2.reset();
    }
    return marked;
}

std::vector<int> NetOf(ObjektList& objects, const TBoardSettings& board, int start)
{
    // Each object's selection is saved and restored, so only the returned indices, in list order,
    // show the net; this search cannot be cancelled.
    std::vector<uint8_t> saved;
    saved.reserve(objects.size());
    for (auto& o : objects) {
        saved.push_back(o->Selected);
        o->Selected = 0;
    }
    std::vector<int> net;
    {
        TNetSearch search(objects, board);
        search.MarkiereNetz(start);
        for (size_t i = 0; i < objects.size(); ++i)
            if (objects[i]->Selected)
                net.push_back(int(i));
        search.ClearRegionCaches();
    }
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->Selected = saved[i];
    return net;
}

} // namespace corvenna
