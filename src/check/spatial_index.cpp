/*
 * Keeps a set of rectangles, each tagged with an item index, and answers which items meet a query
 * rectangle. The mode is fixed at construction. In RTree mode Build bulk-loads a Boost R*-tree
 * with at most 16 entries a node. In PlainScan mode it stores the rectangles and Query tests each
 * in turn. Build replaces all previous contents, and Query sorts its result so both modes return
 * the same ascending list. The default mode for new indexes is one process-wide atomic value, so
 * it can be read and changed from several threads.
 */
#include "check/spatial_index.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include <algorithm>
#include <atomic>
#include <utility>

namespace corvenna {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using BPoint = bg::model::point<int32_t, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using BValue = std::pair<BBox, int>;

// Defined only here, so the header needs just the forward declaration and its users need no Boost
// headers.
struct TRectIndex::Tree {
    bgi::rtree<BValue, bgi::rstar<16>> tree;
};

namespace {
// Read by every default-constructed TRectIndex. Changing it does not affect indexes that already
// exist, because each copies the mode it started with.
std::atomic<IndexMode> g_defaultMode{IndexMode::RTree};

// Left,Top becomes the box's first corner and Right,Bottom its second; Boost boxes expect the
// first corner to be the smaller in both axes.
BBox ToBox(const TRect& r) { return BBox(BPoint(r.Left, r.Top), BPoint(r.Right, r.Bottom)); }
} // namespace

IndexMode DefaultIndexMode() { return g_defaultMode.load(); }
void SetDefaultIndexMode(IndexMode mode) { g_defaultMode.store(mode); }

// Special members are defaulted here rather than in the header, because std::unique_ptr<Tree>
// needs Tree to be a complete type where it is destroyed or moved.
TRectIndex::TRectIndex(IndexMode mode) : mode_(mode) {}
TRectIndex::~TRectIndex() = default;
TRectIndex::TRectIndex(TRectIndex&&) noexcept = default;
TRectIndex& TRectIndex::operator=(TRectIndex&&) noexcept = default;

void TRectIndex::Build(const std::vector<TRect>& rects)
{
    // Identity tagging: rectangle i belongs to item i, so three rectangles give items 0, 1, 2.
    std::vector<int> items(rects.size());
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = int(i);
    Build(rects, items);
}

void TRectIndex::Build(const std::vector<TRect>& rects, const std::vector<int>& items)
{
    // Old contents are dropped first. In RTree mode rects_ stays empty, because the tree keeps its
    // own boxes.
    rects_.clear();
    items_ = items;
    tree_.reset();
    // The plain scan stores the rectangles as given and normalises each one again on every Query.
    if (mode_ == IndexMode::PlainScan) {
        rects_ = rects;
        return;
    }
    std::vector<BValue> values;
    values.reserve(rects.size());
    for (size_t k = 0; k < rects.size(); ++k)
        values.emplace_back(ToBox(rects[k].Normalised()), items[k]);
    tree_ = std::make_unique<Tree>();
    // The range constructor packs all values in one bulk load, which is faster than inserting them
    // one by one.
    tree_->tree = bgi::rtree<BValue, bgi::rstar<16>>(values.begin(), values.end());
}

void TRectIndex::Query(const TRect& r, std::vector<int>& out) const
{
    // Cleared first, so one vector can be reused across many queries.
    out.clear();
    if (mode_ == IndexMode::PlainScan) {
        for (size_t k = 0; k < rects_.size(); ++k)
            if (rects_[k].Normalised().Intersects(r))
                out.push_back(items_[k]);
    } else if (tree_) {
        // Boost's intersects() on boxes is closed like TRect::Intersects.
        tree_->tree.query(bgi::intersects(ToBox(r)),
                          boost::make_function_output_iterator([&](const BValue& v) { out.push_back(v.second); }));
    }
    // The tree reports hits in its own traversal order. Sorting gives the same ascending list as
    // the scan, and any duplicate item numbers stay duplicated.
    std::sort(out.begin(), out.end());
}

std::vector<int> TRectIndex::Query(const TRect& r) const
{
    std::vector<int> out;
    Query(r, out);
    return out;
}

// Counts items in both modes, since items_ is filled whatever the mode.
size_t TRectIndex::Size() const { return items_.size(); }

} // namespace corvenna
