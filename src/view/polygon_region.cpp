/*
 * Turns polygons with integer vertices into a QRegion by scanning rows. The Add functions collect
 * edges, and each pixel row is sampled at whole coordinates; the columns whose winding sum or
 * parity is nonzero become spans. ScanRows walks the rows and keeps each active edge's crossing as
 * an exact fraction. Scan merges consecutive identical rows into bands, and Meets scans two
 * builders in step to find a shared cell.
 */
#include "view/polygon_region.h"

#include <algorithm>
#include <limits>

namespace corvenna {

namespace {

// An edge being scanned: its crossing with the current row kept as the exact
// fraction Q + R / DY, advanced row by row without division.
struct TActiveEdge {
    int32_t Bottom; // first row no longer crossed
    // Q + R / DY is the edge's x at the current row, with 0 <= R < DY; StepQ and StepR split DX /
    // DY the same way and are added once per row.
    int64_t Q, R, DY, StepQ, StepR;
    int64_t X; // ceiling of the crossing with the current row
    int8_t Wind;
    uint8_t Parity;

    void Step()
    {
        Q += StepQ;
        R += StepR;
        // Carrying keeps R below DY: with DY 2 and DX 3, a crossing of 1 + 1/2 steps to 2 + 2/2,
        // which becomes 3 + 0/2.
        if (R >= DY) {
            R -= DY;
            ++Q;
        }
    }
};

// Rounds toward minus infinity where C++ division truncates: -7 / 2 gives -3 with remainder -1, so
// q becomes -4.
int64_t FloorDiv(int64_t a, int64_t b) // b > 0
{
    int64_t q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return q;
}

struct TScratch {
    std::vector<const void*> Order;
    std::vector<TActiveEdge> Active;
    std::vector<std::pair<int64_t, int64_t>> Spans;
};

struct TSharedEdges {
    bool Busy = false;
};

// Busy is set while a builder on this thread holds the shared edge vector.
thread_local TSharedEdges SharedState;

} // namespace

TPolygonRegionBuilder::TPolygonRegionBuilder()
{
    thread_local std::vector<TEdge> shared;
    // A builder made while another lives on the same thread, one nested inside it for instance,
    // uses its own vector, so the two never clear each other's edges.
    if (!SharedState.Busy) {
        SharedState.Busy = true;
        shared.clear();
        Edges = &shared;
        UsesShared = true;
    } else {
        Edges = &Own;
    }
}

TPolygonRegionBuilder::~TPolygonRegionBuilder()
{
    if (UsesShared)
        SharedState.Busy = false;
}

void TPolygonRegionBuilder::AddEdges(const std::vector<QPoint>& pts, bool parity)
{
    const size_t n = pts.size();
    if (n < 3)
        return;
    for (size_t i = 0; i < n; ++i) {
        const QPoint& a = pts[i];
        const QPoint& b = pts[(i + 1) % n];
        if (a.y() == b.y())
            continue; // rows are sampled at whole y, so level edges never cross one
        const QPoint& top = a.y() < b.y() ? a : b;
        const QPoint& bottom = a.y() < b.y() ? b : a;
        TEdge e;
        e.X0 = top.x();
        e.Y0 = top.y();
        e.DX = bottom.x() - top.x();
        e.DY = bottom.y() - top.y();
        // Alternate edges carry parity only; winding edges count +1 when they run down from a to b
        // and -1 when they run up.
        e.Wind = int8_t(parity ? 0 : (a.y() < b.y() ? 1 : -1));
        e.Parity = parity ? 1 : 0;
        Edges->push_back(e);
    }
}

void TPolygonRegionBuilder::AddWinding(const std::vector<QPoint>& pts) { AddEdges(pts, false); }

void TPolygonRegionBuilder::AddOriented(std::vector<QPoint>& pts)
{
    if (pts.empty())
        return;
    // Twice the signed area by the shoelace sum; the square (0,0), (2,0), (2,2), (0,2) gives 8.
    int64_t area2 = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        const QPoint& a = pts[i];
        const QPoint& b = pts[(i + 1) % n];
        area2 += int64_t(a.x()) * b.y() - int64_t(b.x()) * a.y();
    }
    if (area2 == 0) {
        // A sliver too thin to contain a sample point would vanish; keep its
        // box so that a hairline still covers the pixels it runs through.
        int l = pts[0].x(), t = pts[0].y(), r = l, b = t;
        for (const QPoint& p : pts) {
            l = std::min(l, p.x());
            r = std::max(r, p.x());
            t = std::min(t, p.y());
            b = std::max(b, p.y());
        }
        AddRect(QRect(QPoint(l, t), QPoint(r, b)));
        return;
    }
    // Reversing makes every ring added here run the same way, so overlapping rings add up rather
    // than cancel; the caller's vector is changed.
    if (area2 < 0)
        std::reverse(pts.begin(), pts.end());
    AddEdges(pts, false);
}

void TPolygonRegionBuilder::AddAlternate(const std::vector<QPoint>& pts) { AddEdges(pts, true); }

void TPolygonRegionBuilder::AddRect(const QRect& r)
{
    if (r.isEmpty())
        return;
    // QRect's right and bottom are inclusive; the polygon runs one past them so that its cells are
    // exactly the rectangle's pixels: left 2 and width 4 put the right edge at x 6 and cover
    // columns 2 to 5.
    const int right = r.right() + 1, bottom = r.bottom() + 1;
    AddEdges({QPoint(r.left(), r.top()), QPoint(right, r.top()), QPoint(right, bottom), QPoint(r.left(), bottom)},
             false);
}

QRect TPolygonRegionBuilder::EdgeBox() const
{
    const std::vector<TEdge>& edges = *Edges;
    if (edges.empty())
        return QRect();
    int32_t l = edges.front().X0, r = l, t = edges.front().Y0, b = t;
    for (const TEdge& e : edges) {
        l = std::min({l, e.X0, e.X0 + e.DX});
        r = std::max({r, e.X0, e.X0 + e.DX});
        t = std::min(t, e.Y0);
        b = std::max(b, e.Y0 + e.DY);
    }
    // Cells lie left of and above the far vertices.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

QRegion TPolygonRegionBuilder::Build() const { return Scan(nullptr); }

QRegion TPolygonRegionBuilder::Build(const QRect& window) const { return Scan(&window); }

template <class F>
void TPolygonRegionBuilder::ScanRows(const QRect* window, F&& row) const
{
    const std::vector<TEdge>& edges = *Edges;
    if (edges.empty() || (window && window->isEmpty()))
        return;
    thread_local TScratch scratch;
    auto& order = scratch.Order;
    auto& active = scratch.Active;
    auto& spans = scratch.Spans;
    order.clear();
    active.clear();

    int32_t lastRow = edges.front().Y0 + edges.front().DY;
    for (const TEdge& e : edges) {
        order.push_back(&e);
        lastRow = std::max(lastRow, e.Y0 + e.DY);
    }
    // Spans are cut to the window's columns [clipL, clipR) and rows to its rows.
    int64_t clipL = std::numeric_limits<int64_t>::min(), clipR = std::numeric_limits<int64_t>::max();
    int32_t firstRow = std::numeric_limits<int32_t>::min();
    if (window) {
        clipL = window->left();
        clipR = int64_t(window->right()) + 1;
        firstRow = window->top();
        lastRow = std::min(lastRow, window->bottom() + 1);
    }
    auto edge = [](const void* p) { return static_cast<const TEdge*>(p); };
    std::sort(order.begin(), order.end(), [&](const void* a, const void* b) { return edge(a)->Y0 < edge(b)->Y0; });

    size_t next = 0;
    // Edges starting above the first row are taken in at their crossing with it.
    int32_t y = std::max(edge(order.front())->Y0, firstRow);
    while (y < lastRow) {
        // Edges whose top row has been reached become active; the start crossing X0 + (y - Y0) *
        // DX / DY is split into floor and remainder, which also serves edges entering below their
        // top at a window's first row.
        for (; next < order.size() && edge(order[next])->Y0 <= y; ++next) {
            const TEdge& e = *edge(order[next]);
            TActiveEdge a;
            a.Bottom = e.Y0 + e.DY;
            if (a.Bottom <= y)
                continue;
            a.DY = e.DY;
            const int64_t num = (int64_t(y) - e.Y0) * e.DX;
            const int64_t q = FloorDiv(num, e.DY);
            a.Q = e.X0 + q;
            a.R = num - q * e.DY;
            a.StepQ = FloorDiv(e.DX, e.DY);
            a.StepR = e.DX - a.StepQ * e.DY;
            a.X = 0;
            a.Wind = e.Wind;
            a.Parity = e.Parity;
            active.push_back(a);
        }
        // An edge stops crossing at its Bottom row, so it leaves before that row is sampled.
        std::erase_if(active, [y](const TActiveEdge& a) { return a.Bottom <= y; });
        if (active.empty()) {
            if (next >= order.size())
                break;
            // With no active edge the scan jumps straight to the next edge's top row.
            y = edge(order[next])->Y0;
            continue;
        }

        // The order of the crossings changes little from row to row, so an
        // insertion sort of the active edges costs about one pass.
        for (TActiveEdge& a : active)
            a.X = a.Q + (a.R > 0 ? 1 : 0);
        for (size_t i = 1; i < active.size(); ++i) {
            if (!(active[i].X < active[i - 1].X))
                continue;
            const TActiveEdge moving = active[i];
            size_t j = i;
            for (; j > 0 && moving.X < active[j - 1].X; --j)
                active[j] = active[j - 1];
            active[j] = moving;
        }

        spans.clear();
        int wind = 0;
        uint8_t parity = 0;
        bool inside = false;
        int64_t start = 0;
        for (size_t i = 0; i < active.size();) {
            const int64_t x = active[i].X;
            // Crossings at the same x are summed before deciding, so two edges meeting at a vertex
            // or lying on each other open no zero-width span.
            for (; i < active.size() && active[i].X == x; ++i) {
                wind += active[i].Wind;
                parity ^= active[i].Parity;
            }
            const bool now = wind != 0 || parity != 0;
            if (now && !inside)
                start = x;
            else if (!now && inside && x > start) {
                const int64_t l = std::max(start, clipL), r = std::min(x, clipR);
                if (l < r)
                    spans.emplace_back(l, r);
            }
            inside = now;
        }
        for (TActiveEdge& a : active)
            a.Step();

        // The callback returns false to end the scan early; spans are [left, right) columns
        // already cut to the window.
        if (!row(y, spans))
            return;
        ++y;
    }
}

QRegion TPolygonRegionBuilder::Scan(const QRect* window) const
{
    thread_local std::vector<std::pair<int64_t, int64_t>> bandSpans;
    thread_local std::vector<QRect> rects;
    bandSpans.clear();
    rects.clear();
    int32_t bandTop = 0, bandBottom = -1; // rows of the open band, inclusive
    auto flush = [&]() {
        for (const auto& [l, r] : bandSpans)
            rects.emplace_back(QPoint(int(l), bandTop), QPoint(int(r - 1), bandBottom));
        bandSpans.clear();
    };
    ScanRows(window, [&](int32_t y, std::vector<std::pair<int64_t, int64_t>>& spans) {
        // A row opens a new band when its spans differ from the open band's or a row lies between
        // them; an empty row flushes the band and leaves an empty one open.
        if (spans.empty() || spans != bandSpans || bandBottom != y - 1) {
            flush();
            bandSpans.swap(spans);
            bandTop = y;
        }
        bandBottom = y;
        return true;
    });
    flush();

    QRegion region;
    // Rects come out band by band from the top and left to right within a band, and they never
    // overlap.
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}

// Records this builder's spans inside window, then scans other row by row. It stops at the first
// cell both cover, or once other's rows pass the last recorded one.
bool TPolygonRegionBuilder::Meets(const TPolygonRegionBuilder& other, const QRect& window) const
{
    struct TRowSpan {
        int32_t Y;
        int64_t L, R;
    };
    thread_local std::vector<TRowSpan> mine;
    mine.clear();
    ScanRows(&window, [&](int32_t y, std::vector<std::pair<int64_t, int64_t>>& spans) {
        for (const auto& [l, r] : spans)
            mine.push_back(TRowSpan{y, l, r});
        return true;
    });
    if (mine.empty())
        return false;
    // Rows come in rising order from both scans, spans in rising order within a row.
    size_t at = 0;
    bool meet = false;
    other.ScanRows(&window, [&](int32_t y, std::vector<std::pair<int64_t, int64_t>>& spans) {
        while (at < mine.size() && mine[at].Y < y)
            ++at;
        if (at == mine.size())
            return false;
        size_t i = at;
        for (const auto& [l, r] : spans) {
            // A span of this row ending at or before l cannot meet this span of other's or any
            // later one.
            while (i < mine.size() && mine[i].Y == y && mine[i].R <= l)
                ++i;
            if (i == mine.size() || mine[i].Y != y)
                break;
            if (mine[i].L < r) {
                meet = true;
                return false;
            }
        }
        return true;
    });
    return meet;
}

} // namespace corvenna
