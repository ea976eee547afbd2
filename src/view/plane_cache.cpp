#include "view/plane_cache.h"

#include "model/bounds.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace corvenna {

namespace {

class THash {
public:
    void Add(uint64_t v)
    {
        h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
        h_ *= 0xFF51AFD7ED558CCDull;
        h_ ^= h_ >> 33;
    }
    void AddF(float f)
    {
        uint32_t u;
        std::memcpy(&u, &f, 4);
        Add(u);
    }
    void AddPoints(const std::vector<TPunkt>& pts)
    {
        Add(pts.size());
        for (const TPunkt& p : pts) {
            uint32_t x, y;
            std::memcpy(&x, &p.X, 4);
            std::memcpy(&y, &p.Y, 4);
            Add((uint64_t(x) << 32) | y);
        }
    }
    uint64_t Value() const { return h_ | 1; } // never 0: 0 means "not in the plane"

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

void AddShape(THash& h, const TObjekt& o)
{
    h.Add(uint64_t(o.Kind) | uint64_t(o.Layer) << 8 | uint64_t(o.Shape) << 16 | uint64_t(o.Filled) << 24 |
          uint64_t(o.OptionA) << 32 | uint64_t(o.OptionB) << 40 | uint64_t(o.KeepOut) << 48 |
          uint64_t(o.Plated) << 56);
    h.Add(uint64_t(o.Closed) | uint64_t(o.Highlight) << 8);
    h.AddF(o.X);
    h.AddF(o.Y);
    h.AddF(o.Outer);
    h.AddF(o.Inner);
    h.Add(uint64_t(uint32_t(o.Width)) << 32 | uint32_t(o.Spokes));
    h.Add(uint64_t(uint32_t(o.Clearance)) << 32 | uint32_t(o.Param));
    h.AddPoints(o.Points);
}

// Height of the bands in which a large stale area is rebuilt, and side of
// the tiles that gather the rectangles of many changed objects.
constexpr int BandHeight = 64;
constexpr int Tile = 32;

int64_t Area(const QRegion& r)
{
    int64_t a = 0;
    for (const QRect& q : r)
        a += int64_t(q.width()) * q.height();
    return a;
}

} // namespace

bool TPlaneCache::Applies(const TRenderState& s)
{
    const int a = s.Layers.ActiveLayer;
    return !s.PhotoView && a >= 1 && a <= 7 && s.Layers.AutoMasseOn[size_t(a)] != 0;
}

uint64_t TPlaneCache::Fingerprint(const TObjekt& o, const TLayerState& layers)
{
    if (!OnVisibleLayer(layers, o, layers.ActiveLayer))
        return 0;
    THash h;
    AddShape(h, o);
    h.Add(o.SubObjects.size());
    for (const auto& s : o.SubObjects)
        AddShape(h, *s);
    return h.Value();
}

bool TPlaneCache::TKey::SameExceptOffset(const TKey& o) const
{
    return Size == o.Size && M11 == o.M11 && M12 == o.M12 && M21 == o.M21 && M22 == o.M22 && Colours == o.Colours &&
           Layers.ShowLayer == o.Layers.ShowLayer && Layers.AutoMasseOn == o.Layers.AutoMasseOn &&
           Layers.ActiveLayer == o.Layers.ActiveLayer && BoardWidth == o.BoardWidth &&
           BoardHeight == o.BoardHeight && ScreenCanvas == o.ScreenCanvas && MaskMode == o.MaskMode &&
           MonoPrint == o.MonoPrint && Transparent == o.Transparent && MonoColor == o.MonoColor;
}

TPlaneCache::TKey TPlaneCache::MakeKey(QSize size, const TRenderState& s, const QTransform& t)
{
    TKey k;
    k.Size = size;
    k.M11 = t.m11();
    k.M12 = t.m12();
    k.M21 = t.m21();
    k.M22 = t.m22();
    k.Dx = t.dx();
    k.Dy = t.dy();
    k.Colours = s.Colours;
    k.Layers = s.Layers;
    k.BoardWidth = s.BoardWidth;
    k.BoardHeight = s.BoardHeight;
    k.ScreenCanvas = s.ScreenCanvas;
    k.MaskMode = s.MaskMode;
    k.MonoPrint = s.MonoPrint;
    k.Transparent = s.Transparent;
    k.MonoColor = s.MonoColor.rgba();
    return k;
}

void TPlaneCache::Invalidate(const QRect& device)
{
    if (Valid_ && !device.isEmpty())
        Stale_ += device.intersected(Picture_.rect());
}

void TPlaneCache::Clear()
{
    Valid_ = false;
    Stale_ = QRegion();
    Prints_.clear();
    Bounds_.clear();
}

QRect TPlaneCache::DeviceRect(const TRect& b, const QTransform& t) const
{
    const QRectF f = t.mapRect(QRectF(QPointF(b.Left, b.Top), QPointF(b.Right, b.Bottom)));
    // Bounds hold the shapes; five pixels more take in pens of a minimum
    // pixel width and the rounding of the device mapping.
    return QRect(QPoint(int(std::floor(f.left())) - 5, int(std::floor(f.top())) - 5),
                 QPoint(int(std::ceil(f.right())) + 5, int(std::ceil(f.bottom())) + 5));
}

void TPlaneCache::TakeFingerprints(const ObjektList& list, const TLayerState& layers)
{
    const size_t n = list.size();
    Prints_.resize(n);
    Bounds_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const TObjekt& o = *list[i];
        Prints_[i] = Fingerprint(o, layers);
        Bounds_[i] = Prints_[i] ? ObjectBounds(o, &layers) : TRect{};
    }
}

void TPlaneCache::FindChanges(const ObjektList& list, const TRenderState& state, const QTransform& t)
{
    const TLayerState& layers = state.Layers;
    const size_t n = list.size();
    auto mark = [&](const TRect& b) {
        const QRect r = DeviceRect(b, t).intersected(Picture_.rect());
        if (!r.isEmpty())
            Changed_.push_back(r);
    };
    if (n == Prints_.size()) {
        // The usual case (an edit in place, undo of one): object by object.
        for (size_t i = 0; i < n; ++i) {
            const uint64_t f = Fingerprint(*list[i], layers);
            if (f == Prints_[i])
                continue;
            if (Prints_[i])
                mark(Bounds_[i]);
            Prints_[i] = f;
            Bounds_[i] = f ? ObjectBounds(*list[i], &layers) : TRect{};
            if (f)
                mark(Bounds_[i]);
        }
        MarkStale(Changed_);
        return;
    }
    // Objects came or went: what is on one side only has changed. The
    // picture does not depend on the order of the objects (every clearance
    // has one colour, every spoke another), so a multiset comparison suffices.
    std::vector<uint64_t> now(n);
    for (size_t i = 0; i < n; ++i)
        now[i] = Fingerprint(*list[i], layers);
    std::vector<std::pair<uint64_t, size_t>> before, after;
    for (size_t i = 0; i < Prints_.size(); ++i)
        if (Prints_[i])
            before.emplace_back(Prints_[i], i);
    for (size_t i = 0; i < n; ++i)
        if (now[i])
            after.emplace_back(now[i], i);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    std::vector<TRect> bounds(n);
    size_t a = 0, b = 0;
    while (a < before.size() || b < after.size()) {
        if (b == after.size() || (a < before.size() && before[a].first < after[b].first)) {
            mark(Bounds_[before[a].second]);
            ++a;
        } else if (a == before.size() || after[b].first < before[a].first) {
            bounds[after[b].second] = ObjectBounds(*list[after[b].second], &layers);
            mark(bounds[after[b].second]);
            ++b;
        } else {
            bounds[after[b].second] = Bounds_[before[a].second];
            ++a;
            ++b;
        }
    }
    Prints_ = std::move(now);
    Bounds_ = std::move(bounds);
    MarkStale(Changed_);
}

void TPlaneCache::MarkStale(const std::vector<QRect>& changed)
{
    // Each addition to a region costs more the more pieces it has: a few
    // rectangles go in as they are, many (thousands after the undo of a
    // large move) are gathered in tiles first.
    if (changed.size() <= 32) {
        for (const QRect& r : changed)
            Stale_ += r;
        return;
    }
    const QRect pic = Picture_.rect();
    const int cols = (pic.width() + Tile - 1) / Tile;
    const int rows = (pic.height() + Tile - 1) / Tile;
    std::vector<uint8_t> tiles(size_t(cols) * size_t(rows), 0);
    for (const QRect& r : changed)
        for (int ty = r.top() / Tile; ty <= r.bottom() / Tile; ++ty)
            for (int tx = r.left() / Tile; tx <= r.right() / Tile; ++tx)
                tiles[size_t(ty) * size_t(cols) + size_t(tx)] = 1;
    // Runs of tiles per row, in the banded order a region is made of.
    QList<QRect> runs;
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols;) {
            if (!tiles[size_t(ty) * size_t(cols) + size_t(tx)]) {
                ++tx;
                continue;
            }
            const int from = tx;
            while (tx < cols && tiles[size_t(ty) * size_t(cols) + size_t(tx)])
                ++tx;
            runs.push_back(QRect(from * Tile, ty * Tile, (tx - from) * Tile, Tile).intersected(pic));
        }
    QRegion gathered;
    gathered.setRects(runs.constData(), int(runs.size()));
    Stale_ += gathered;
}

QRegion TPlaneCache::Rebuild(const QRegion& region, int64_t budget, const TRenderState& state, const QTransform& t,
                             ObjektList& list)
{
    if (region.isEmpty())
        return {};
    // A few far-apart pieces are cheaper one by one than their common box,
    // which may hold most of the board.
    if (region.rectCount() <= 4 && (budget <= 0 || Area(region) <= budget)) {
        for (const QRect& r : region) {
            Rebuilt_ += int64_t(r.width()) * r.height();
            RebuildBox(QRegion(r), r, state, t, list);
        }
        return region;
    }
    // Band by band from the top: each band draws only the objects that
    // reach into it, and the budget ends the work after a whole band.
    const QRect b = region.boundingRect();
    QRegion done;
    int64_t used = 0;
    for (int top = b.top(); top <= b.bottom() && (budget <= 0 || used < budget); top += BandHeight) {
        const QRegion band = region.intersected(QRect(b.left(), top, b.width(), BandHeight));
        if (band.isEmpty())
            continue;
        const int64_t a = Area(band);
        used += a;
        Rebuilt_ += a;
        RebuildBox(band, band.boundingRect(), state, t, list);
        done += band;
    }
    return done;
}

void TPlaneCache::RebuildBox(const QRegion& region, const QRect& box, const TRenderState& state, const QTransform& t,
                             ObjektList& list)
{
    QPainter p(&Picture_);
    p.setClipRegion(region);
    // Right of and below the board the view is white.
    p.fillRect(box, Qt::white);
    // Objects are chosen a few pixels beyond the area, for the same reason
    // their bounds are grown when they change.
    const QRectF clip = t.inverted().mapRect(QRectF(box.adjusted(-5, -5, 5, 5))).normalized();
    // The kept bounds of the plane's objects pick those that reach into
    // the box without touching the others.
    std::vector<uint32_t> which;
    for (size_t i = 0; i < Prints_.size(); ++i) {
        if (!Prints_[i])
            continue;
        const TRect& o = Bounds_[i];
        if (o.Right >= clip.left() && o.Left <= clip.right() && o.Bottom >= clip.top() && o.Top <= clip.bottom())
            which.push_back(uint32_t(i));
    }
    TBoardRenderer r(p, state, t, clip);
    r.DrawBackground();
    r.DrawClearancesOf(list, which);
}

QRect TPlaneCache::NextSlice(QSize size, const TRenderState& state, const QTransform& t) const
{
    if (!HasStale())
        return {};
    const TKey key = MakeKey(size, state, t);
    if (!key.SameExceptOffset(Key_))
        return {};
    const QRegion stale = Stale_.translated(int(std::lround(key.Dx - Key_.Dx)), int(std::lround(key.Dy - Key_.Dy)));
    const QRect b = stale.boundingRect();
    int bottom = b.top();
    int64_t used = 0;
    while (bottom <= b.bottom() && (Budget_ <= 0 || used < Budget_)) {
        used += Area(stale.intersected(QRect(b.left(), bottom, b.width(), BandHeight)));
        bottom += BandHeight;
    }
    return QRect(b.left(), b.top(), b.width(), bottom - b.top()).intersected(QRect(QPoint(0, 0), size));
}

void TPlaneCache::Paint(QPainter& target, const QRect& area, QSize size, const TRenderState& state,
                        const QTransform& t, ObjektList& list, std::vector<QRect>* changedElsewhere)
{
    Rebuilt_ = 0;
    Changed_.clear();
    const TKey key = MakeKey(size, state, t);
    // Only changes of the objects are followed in slices: a scroll or a
    // new picture leaves nothing worth showing in the areas not yet rebuilt.
    const bool incremental = Valid_ && key == Key_;
    if (Valid_ && !(key == Key_)) {
        const double ddx = key.Dx - Key_.Dx;
        const double ddy = key.Dy - Key_.Dy;
        const int dx = int(std::lround(ddx));
        const int dy = int(std::lround(ddy));
        if (key.SameExceptOffset(Key_) && ddx == dx && ddy == dy && std::abs(dx) < size.width() &&
            std::abs(dy) < size.height()) {
            // A scroll: keep what is still in view, rebuild the uncovered strips.
            QImage moved(Picture_.size(), Picture_.format());
            QPainter mp(&moved);
            mp.setCompositionMode(QPainter::CompositionMode_Source);
            mp.drawImage(QPoint(dx, dy), Picture_);
            mp.end();
            Picture_ = std::move(moved);
            Stale_.translate(dx, dy);
            Stale_ += QRegion(Picture_.rect()) - QRegion(Picture_.rect().translated(dx, dy));
            Key_ = key;
        } else {
            Valid_ = false;
        }
    }
    if (!Valid_) {
        if (Picture_.size() != size)
            Picture_ = QImage(size, QImage::Format_RGB32);
        Key_ = key;
        Stale_ = QRegion(Picture_.rect());
        TakeFingerprints(list, state.Layers);
        Valid_ = true;
    } else {
        FindChanges(list, state, t);
    }
    // Many changed objects are gathered in whole tiles (MarkStale): the
    // tiles the area touches are rebuilt whole, so that no sliver of them
    // beyond the area stays stale and asks for a repaint of its own.
    const QRect tiled(QPoint(std::max(area.left(), 0) / Tile * Tile, std::max(area.top(), 0) / Tile * Tile),
                      QPoint((std::max(area.right(), 0) / Tile + 1) * Tile - 1,
                             (std::max(area.bottom(), 0) / Tile + 1) * Tile - 1));
    const QRegion need = Stale_.intersected(area.isEmpty() ? area : tiled.intersected(Picture_.rect()));
    Stale_ -= Rebuild(need, incremental ? Budget_ : 0, state, t, list);
    if (changedElsewhere)
        for (const QRect& r : Changed_)
            if (!area.contains(r))
                changedElsewhere->push_back(r);
    target.drawImage(area.topLeft(), Picture_, area);
}

} // namespace corvenna
