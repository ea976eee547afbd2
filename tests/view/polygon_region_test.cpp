#include "view/polygon_region.h"

#include <QPolygon>

#include <gtest/gtest.h>

#include <random>

using namespace corvenna;

namespace {

QPolygon ToPolygon(const std::vector<QPoint>& pts) { return QPolygon(QList<QPoint>(pts.begin(), pts.end())); }

} // namespace

// The scan conversion must cover exactly the pixels that QRegion's own polygon
// conversion covers, for both fill rules and for self-intersecting outlines.
TEST(PolygonRegionBuilder, MatchesQtPolygonRegions)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-60, 60), count(3, 9);
    for (int it = 0; it < 400; ++it) {
        std::vector<QPoint> a, b;
        for (int i = count(rng); i > 0; --i)
            a.emplace_back(coord(rng), coord(rng));
        for (int i = count(rng); i > 0; --i)
            b.emplace_back(coord(rng), coord(rng));

        TPolygonRegionBuilder winding;
        winding.AddWinding(a);
        EXPECT_TRUE(winding.Build().xored(QRegion(ToPolygon(a), Qt::WindingFill)).isEmpty()) << it;

        TPolygonRegionBuilder alternate;
        alternate.AddAlternate(a);
        EXPECT_TRUE(alternate.Build().xored(QRegion(ToPolygon(a), Qt::OddEvenFill)).isEmpty()) << it;

        // Mixed: b by the alternate rule united with a by the winding rule.
        TPolygonRegionBuilder mixed;
        mixed.AddWinding(a);
        mixed.AddAlternate(b);
        const QRegion expect =
            QRegion(ToPolygon(a), Qt::WindingFill).united(QRegion(ToPolygon(b), Qt::OddEvenFill));
        EXPECT_TRUE(mixed.Build().xored(expect).isEmpty()) << it;
    }
}

TEST(PolygonRegionBuilder, OrientedPolygonsUniteAndSliversSurvive)
{
    // Two overlapping squares of opposite orientation still unite.
    std::vector<QPoint> cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    std::vector<QPoint> ccw{{5, 5}, {15, 5}, {15, 15}, {5, 15}};
    TPolygonRegionBuilder b;
    b.AddOriented(cw);
    b.AddOriented(ccw);
    const QRegion r = b.Build();
    EXPECT_TRUE(r.contains(QPoint(7, 7)));
    EXPECT_TRUE(r.contains(QPoint(2, 2)));
    EXPECT_TRUE(r.contains(QPoint(12, 12)));
    EXPECT_FALSE(r.contains(QPoint(12, 2)));

    // A polygon of no area keeps the pixels it runs through.
    std::vector<QPoint> line{{0, 3}, {20, 3}, {0, 3}};
    TPolygonRegionBuilder s;
    s.AddOriented(line);
    EXPECT_TRUE(s.Build().contains(QPoint(10, 3)));

    // Two builders alive at once do not share their edges.
    TPolygonRegionBuilder outer;
    outer.AddRect(QRect(0, 0, 5, 5));
    {
        TPolygonRegionBuilder inner;
        inner.AddRect(QRect(100, 100, 5, 5));
        EXPECT_EQ(inner.Build().boundingRect(), QRect(100, 100, 5, 5));
    }
    EXPECT_EQ(outer.Build(), QRegion(QRect(0, 0, 5, 5)));
    EXPECT_TRUE(TPolygonRegionBuilder().Build().isEmpty());
}
