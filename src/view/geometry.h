#pragma once
// Object outlines as areas, hit testing, hatch segments and thermal spoke ends.
// Without a transform everything is in internal units at zoom 1 (y up).

#include "model/bounds.h"
#include "model/objekt.h"
#include "model/vecmath.h"

#include <QPoint>
#include <QRegion>
#include <QTransform>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace corvenna {

// End point of thermal spoke k (1 up, 2 up right, ... 8 up left) of a pad, turned with the pad.
TPunkt ThermalSpokeEnd(const TObjekt& pad, int k);

using THatchSegment = std::pair<QPoint, QPoint>;
// The hatch lines of a zone with pitch g: all vertical segments, then all horizontal ones.
// Hatching stays bounded whatever a file holds: a zone whose scan takes more
// than MaxHatchWork tests of a scan line against an edge, or gives more than
// MaxHatchSegments segments, is too dense to hatch and gives none (tooDense,
// when given, tells). Boards stay far below: a 300 mm zone of 200 points at
// the least pitch drawn, 0.1 mm, takes 1.2 million tests.
constexpr int64_t MaxHatchWork = 50'000'000;
constexpr size_t MaxHatchSegments = 1'000'000;
std::vector<THatchSegment> HatchSegments(const TObjekt& zone, int32_t g, bool* tooDense = nullptr);

// Intersection of two integer segments, or nothing.
std::optional<QPoint> SegmentIntersection(QPoint p1, QPoint p2, QPoint p3, QPoint p4);

// The 18-point capsule around the segment P-Q of the given width at the given zoom.
std::array<QPoint, 18> CapsulePolygon(TPunkt p, TPunkt q, int32_t width, double zoom);

enum class RegionPurpose { HitTest, Invalidate };

// The area an object covers. With a transform (board -> device) the points are
// mapped first and the region is in device pixels, and thin lines keep at
// least one device pixel either side (by the transform's own scale); without
// one the region is in internal units and that minimum is 1 / zoom units.
// For Invalidate, a pad that shows a thermal (per state) also covers its spoke lines.
QRegion ObjectRegion(const TObjekt& o, const QTransform* toDevice = nullptr, double zoom = 1.0,
                     RegionPurpose purpose = RegionPurpose::HitTest, const TLayerState* state = nullptr);

// ObjectRegion(o) in internal units, only where it lies inside the window:
// the same cells as ObjectRegion(o).intersected(window), for much less work
// when the window is small.
QRegion ObjectRegionWithin(const TObjekt& o, const QRect& window);
// The same in device pixels through toDevice (as ObjectRegion with that
// transform), the window in device pixels. Huge objects cost only the rows
// of the window.
QRegion ObjectRegionWithin(const TObjekt& o, const QRect& window, const QTransform& toDevice);
// ObjectRegion(a).intersects(ObjectRegion(b)), scanning only the rows and
// columns where the two outlines' boxes meet (and, if given, clip).
bool ObjectRegionsMeet(const TObjekt& a, const TObjekt& b, const QRect* clip = nullptr);

// The box of the corners of the outline polygons behind ObjectRegion(o), in
// internal units: the region's cells lie inside it, and a symmetric object
// has its centre in its middle. Empty for an object without an outline.
QRect ObjectOutlineBox(const TObjekt& o);

// True when the square of half size Round(2 / zoom) about pt touches the object.
bool HitObject(const TObjekt& o, TPunkt pt, double zoom, const QTransform* toDevice = nullptr);

} // namespace corvenna
