#pragma once
// A rectangle index in front of the pairwise bounding-rectangle scans of the
// checking engines. Queries return the same indexes, in the same ascending
// order, whether the R-tree or the plain scan answers them, so every engine
// gives identical results either way.

#include "model/types.h"

#include <memory>
#include <vector>

namespace corvenna {

enum class IndexMode { RTree, PlainScan };

// The mode new engine runs use unless told otherwise.
IndexMode DefaultIndexMode();
void SetDefaultIndexMode(IndexMode mode);

class TRectIndex {
public:
    explicit TRectIndex(IndexMode mode = DefaultIndexMode());
    ~TRectIndex();
    TRectIndex(TRectIndex&&) noexcept;
    TRectIndex& operator=(TRectIndex&&) noexcept;

    // Replaces the contents: rects[i] is the rectangle of item i.
    void Build(const std::vector<TRect>& rects);
    // Builds over a subset: items[k] has rectangle rects[k].
    void Build(const std::vector<TRect>& rects, const std::vector<int>& items);
    // Items whose rectangle meets r (closed: touching edges count), ascending.
    void Query(const TRect& r, std::vector<int>& out) const;
    std::vector<int> Query(const TRect& r) const;
    size_t Size() const;
    IndexMode Mode() const { return mode_; }

private:
    struct Tree;
    IndexMode mode_;
    std::vector<TRect> rects_;
    std::vector<int> items_;
    std::unique_ptr<Tree> tree_;
};

} // namespace corvenna
