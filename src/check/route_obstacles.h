#pragma once
// What the autorouter must keep off on its layer, at 0.05 mm (one region
// unit = 5 internal units): the copper of every object on the layer outside
// the two nets being joined and the drill holes of pads on other layers,
// with the copper of the two nets cut out.
//
// A region is built the first time a test comes near its object, and only
// inside the routing area; a test then reads only the bands of the region
// that the probe spans. A zone drawn over the whole board therefore costs
// its rows once, not once per test.

#include "check/spatial_index.h"
#include "model/objekt.h"

#include <QRect>
#include <QRegion>

#include <memory>
#include <optional>
#include <vector>

namespace corvenna {

class TRouteObstacles {
public:
    static constexpr int Unit = 5; // internal units per region unit

    // inNet[i] != 0: object i belongs to one of the two nets. a and b are the
    // two pads, whose holes never block. area: the routing area in region
    // units (y up, as the board); nothing outside it is ever built.
    TRouteObstacles(const ObjektList& objects, int layer, const std::vector<uint8_t>& inNet, int a, int b,
                    const QRect& area);
    ~TRouteObstacles();

    // The probe (region units) meets copper that is not part of the two nets.
    bool Meets(const QRect& probe);
    bool Meets(const QRegion& probe);

    // An object's region as the router sees it, inside window: at 0.05 mm,
    // round and rounded pads as their octagons.
    static QRegion RouterRegion(const TObjekt& o, const QRect& window);

private:
    struct TItem {
        const TObjekt* Object = nullptr;
        std::unique_ptr<TObjekt> Octagon; // stands in for a round pad
        bool Drill = false;               // the hole square of a pad on another layer
        std::optional<QRegion> Region;
    };
    void Add(std::vector<TItem>& items, std::vector<TRect>& rects, const TObjekt& o, bool drill);
    const QRegion& RegionOf(TItem& item);
    // The nets' copper inside the probe.
    QRegion NetsWithin(const QRect& probe);

    QRect area_;
    std::vector<TItem> obstacles_, nets_;
    TRectIndex obstacleIndex_, netIndex_;
    std::vector<int> near_, netNear_;
    std::vector<QRect> clipped_;
};

// The rectangles of region inside window, in the region's band order
// (found by a binary search over the bands, not a walk over all of them).
void ClipRegion(const QRegion& region, const QRect& window, std::vector<QRect>& out);

} // namespace corvenna
