#pragma once
// Scan conversion of many integer polygons into one QRegion.
//
// Converting each small polygon with QRegion(QPolygon) and uniting the results
// costs far more than the area warrants when every object of a large board
// needs its outline. This builder scans all polygons in one pass and hands
// the finished bands to QRegion directly. Pixel (x, y) is covered when the
// point (x, y) lies inside, edges at smaller x and y included, as QRegion's
// own polygon conversion does.

#include <QPoint>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

namespace corvenna {

class TPolygonRegionBuilder {
public:
    TPolygonRegionBuilder();
    ~TPolygonRegionBuilder();
    TPolygonRegionBuilder(const TPolygonRegionBuilder&) = delete;
    TPolygonRegionBuilder& operator=(const TPolygonRegionBuilder&) = delete;

    // A polygon filled by the non-zero winding rule together with every other
    // polygon added this way: polygons of the same orientation unite.
    void AddWinding(const std::vector<QPoint>& pts);
    // Like AddWinding, but first turns the polygon to positive orientation so
    // that it unites with the others whichever way its points run.
    void AddOriented(std::vector<QPoint>& pts);
    // A polygon filled by the alternate (even-odd) rule on its own; the result
    // is united with the rest.
    void AddAlternate(const std::vector<QPoint>& pts);
    void AddRect(const QRect& r);

    bool IsEmpty() const { return Edges->empty(); }
    // A rectangle holding every cell the region can cover (empty without edges).
    QRect EdgeBox() const;
    QRegion Build() const;
    // Only the part of the region inside the window: the same cells as
    // Build().intersected(window), without scanning the rows outside it.
    QRegion Build(const QRect& window) const;
    // Whether this region and the other's share a cell inside the window,
    // without building either.
    bool Meets(const TPolygonRegionBuilder& other, const QRect& window) const;

private:
    struct TEdge {
        int32_t X0 = 0, Y0 = 0; // upper end; rows Y0 .. Y0 + DY - 1 are crossed
        int32_t DX = 0, DY = 0; // DY > 0
        int8_t Wind = 0;
        uint8_t Parity = 0;
    };
    void AddEdges(const std::vector<QPoint>& pts, bool parity);
    QRegion Scan(const QRect* window) const;
    // Hands each row's spans [l, r), clipped to the window, to row(y, spans)
    // in rising rows until it returns false.
    template <class F>
    void ScanRows(const QRect* window, F&& row) const;

    // Outlines are built for every object of a board in a row; reusing one
    // edge buffer per thread spares most of the cost of a small one.
    std::vector<TEdge>* Edges;
    std::vector<TEdge> Own;
    bool UsesShared = false;
};

} // namespace corvenna
