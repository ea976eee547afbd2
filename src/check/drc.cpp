/*
 * Runs the design rule checks over a board's object list and returns entries, and also converts an
 * entry to a zoom target, reads and writes the options, and gives entry texts. RunDRC saves every
 * Selected flag and builds one TRun over a window, which is the whole board unless one is given.
 * TRun::Run then calls each enabled rule through Step in a fixed order. Each rule walks the
 * objects, asks a rectangle index for neighbours, and passes findings to Add, which keeps only
 * those whose area meets the window. The clearance rule runs TNetSearch, which marks objects
 * through Selected, so RunDRC restores the flags and clears every cached region at the end.
 */
#include "check/drc.h"

#include "check/connectivity.h"
#include "check/shape_test.h"
#include "model/bounds.h"
#include "model/ini_file.h"
#include "view/geometry.h"


#include <algorithm>
#include <chrono>
#include <cmath>

namespace corvenna {

namespace {

// Qt's boundingRect gives x and width, so Right becomes x + width, an edge just past the last
// cell: a rect at x 10 with width 5 gives Left 10, Right 15.
TRect RegionBox(const QRegion& r)
{
    const QRect b = r.boundingRect();
    return TRect{b.x(), b.y(), b.x() + b.width(), b.y() + b.height()};
}

// A square of side 2 * Inner around the pad centre, with each edge rounded on its own: X 100 with
// Inner 15.4 gives 85 .. 115. Normalised keeps Left <= Right and Top <= Bottom.
TRect HoleSquare(const TObjekt& pad)
{
    return TRect{Round(double(pad.X) - double(pad.Inner)), Round(double(pad.Y) - double(pad.Inner)),
                 Round(double(pad.X) + double(pad.Inner)), Round(double(pad.Y) + double(pad.Inner))}
        .Normalised();
}

// The hole counts only when Inner rounds to at least 1, so a pad with Inner 0.4 has no hole here.
bool HasHole(const TObjekt& o) { return o.Kind == KindPad && Round(o.Inner) > 0; }

// A QRect built from two corners counts both as inside, so it is one cell wider and taller than
// Right - Left of the TRect.
QRect ToQRect(const TRect& r) { return QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)); }

// The disc of a pad's hole where it meets window. A hole of ordinary size
// is the ellipse region of its square; a larger one is cut row by row so
// that only the window's rows are ever made.
QRegion HoleDisc(const TObjekt& pad, const QRect& window)
{
    const TRect r = HoleSquare(pad);
    // Built from width and height rather than from corners, so it covers Left .. Right - 1, unlike
    // ToQRect.
    const QRect square(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    const QRect w = square & window;
    if (w.isEmpty())
        return QRegion();
    // Area up to 1e8 square units, for example 10000 by 10000, is built whole as an ellipse and
    // then cut to the window.
    if (double(square.width()) * double(square.height()) <= 1e8)
        return QRegion(square, QRegion::Ellipse).intersected(w);
    // Centre and half axes of the ellipse inscribed in the square, in cell units.
    const double cx = square.x() + square.width() / 2.0, cy = square.y() + square.height() / 2.0;
    const double rx = square.width() / 2.0, ry = square.height() / 2.0;
    std::vector<QRect> rows;
    for (int y = w.top(); y <= w.bottom(); ++y) {
        // dy is how far the centre of row y lies from the ellipse centre, as a fraction of ry; at
        // 1 or more the row misses the ellipse.
        const double dy = (y + 0.5 - cy) / ry;
        if (dy * dy >= 1)
            continue;
        // Keeps the cells whose centres x + 0.5 lie within half of cx. For example, a square at x
        // 0 with width 10 has cx 5 and rx 5. Row y 4 gives dy -0.1 and half 4.975, so x0 is
        // ceil(-0.475) = 0 and x1 is floor(9.475) = 9.
        const double half = rx * std::sqrt(1 - dy * dy);
        const int x0 = std::max(w.left(), int(std::ceil(cx - half - 0.5)));
        const int x1 = std::min(w.right(), int(std::floor(cx + half - 0.5)));
        if (x0 <= x1)
            rows.push_back(QRect(QPoint(x0, y), QPoint(x1, y)));
    }
    // Joins the one-row rects into a single region, so only rows inside the window cost memory.
    QRegion disc;
    for (const QRect& row : rows)
        disc += row;
    return disc;
}

// One run: the objects, the options, the window and the entries found.
class TRun {
public:
    // clip_ is widened by twice the clearance, so copper grown near the board edge is still built.
    // bounds_ holds one box per object, in list order, and every rule indexes it by object number.
    TRun(ObjektList& objects, const TBoardSettings& board, const TDRCOptions& options, TRect window,
         const TDRCProgress& progress, IndexMode index)
        : objects_(objects), board_(board), opt_(options), window_(window), progress_(progress), index_(index),
          clip_(CheckClip(board, 2 * options.WKupfer))
    {
        bounds_.reserve(objects.size());
        for (const auto& o : objects)
            bounds_.push_back(ObjectBounds(*o));
    }

    // Rules run in this order, each only when its flags are set. The first one that reports a stop
    // returns false and skips the rest, but entries already added stay.
    bool Run()
    {
        using R = TDRCRule;
        if (opt_.Bohrungen && !Step(R::HoleDistance, [&] { return HoleDistance(); }))
            return false;
        if ((opt_.BohrMin || opt_.BohrMax || opt_.RingMin) && !Step(R::HoleSizes, [&] { return HoleSizes(); }))
            return false;
        if (opt_.TrackMin && !Step(R::TrackWidth, [&] { return LineWidths(R::TrackWidth); }))
            return false;
        if (opt_.BestMin && !Step(R::SilkWidth, [&] { return LineWidths(R::SilkWidth); }))
            return false;
        if (opt_.Kupfer && !Step(R::Clearance, [&] { return Clearance(); }))
            return false;
        if (opt_.SilkOnPad && !Step(R::SilkOnPad, [&] { return SilkOnPad(); }))
            return false;
        if (opt_.HoleOnSMD && !Step(R::HoleInSmd, [&] { return HoleInSmd(); }))
            return false;
        if ((opt_.PadOhneLS || opt_.LSFremd) && !Step(R::SolderMask, [&] { return SolderMask(); }))
            return false;
        return true;
    }

    std::vector<TDRCFehler> entries;

private:
    // rule_ goes with every progress call. Resetting lastPercent_ makes sure the 0 percent report
    // is always sent. Caches are cleared even when the rule stopped, and 100 percent is reported
    // only when the rule finished.
    template <class F> bool Step(TDRCRule rule, F f)
    {
        rule_ = rule;
        lastPercent_ = -1;
        if (!Report(0, 1))
            return false;
        const bool ok = f();
        ClearCaches();
        return ok && Report(1, 1);
    }

    // Tells the caller about progress when the percentage moves; false: stop.
    bool Report(size_t done, size_t total)
    {
        // Integer percent: 37 of 200 gives 18. With total 0 the result is 100. Because a repeated
        // percent is skipped, the callback runs at most once per percent step.
        const int percent = total == 0 ? 100 : int(done * 100 / total);
        if (stopped_)
            return false;
        if (percent == lastPercent_)
            return true;
        lastPercent_ = percent;
        lastAsked_ = std::chrono::steady_clock::now();
        // Without a callback nothing ever stops. Once stopped_ is set, every later Report and
        // StopAsked returns the stop.
        stopped_ = progress_ && !progress_(rule_, percent);
        return !stopped_;
    }

    // For work between two steps of a percent (a large net, a large object):
    // asks the caller again at most every 50 ms. True: stop.
    bool StopAsked()
    {
        // Shares lastAsked_ with Report, so a percent report also restarts the 50 ms wait.
        if (stopped_ || !progress_)
            return stopped_;
        const auto now = std::chrono::steady_clock::now();
        if (now - lastAsked_ < std::chrono::milliseconds(50))
            return false;
        lastAsked_ = now;
        stopped_ = !progress_(rule_, lastPercent_);
        return stopped_;
    }

    // Only area is tested against the window; contours are just carried along. variant picks the
    // second text of the entry type in DRCEntryText.
    void Add(uint8_t type, const TRect& area, int layer, bool variant = false,
             std::optional<std::vector<QPolygon>> contours = std::nullopt)
    {
        if (!area.Intersects(window_))
            return;
        TDRCFehler e;
        e.Bereich = area;
        e.FehlerTyp = type;
        e.FehlerLayer = layer;
        e.Variant = variant;
        e.Konturen = std::move(contours);
        entries.push_back(std::move(e));
    }

    // Where the copper of objects i and j overlaps: both regions are built
    // only where their boxes meet on the checked board, so a zone over the
    // whole board costs the rows it shares with its neighbour, not its all.
    QRegion CopperOverlap(int i, int j) const
    {
        // Each box is grown by 2 units and cut to the clip. When the boxes do not meet, no region
        // is built at all.
        const QRect w = ToQRect(bounds_[size_t(i)].Grown(2)) & ToQRect(bounds_[size_t(j)].Grown(2)) & clip_;
        if (w.isEmpty())
            return QRegion();
        return ObjectRegionWithin(*objects_[size_t(i)], w).intersected(ObjectRegionWithin(*objects_[size_t(j)], w));
    }

    // RegionCache2 holds the grown regions made by Grown; both caches are dropped after every
    // rule.
    void ClearCaches()
    {
        for (auto& o : objects_) {
            o->RegionCache.reset();
            o->RegionCache2.reset();
        }
    }

    // Only the outer object of a rule must meet the window; the neighbours it is compared with may
    // lie outside it.
    bool Meets(int i) const { return bounds_[size_t(i)].Intersects(window_); }

    // ---- hole distance
    bool HoleDistance()
    {
        // The index holds only holes of pads on copper layers, stored as their hole squares.
        const int32_t w = opt_.WBohrungen;
        std::vector<TRect> rects;
        std::vector<int> items;
        for (size_t i = 0; i < objects_.size(); ++i)
            if (HasHole(*objects_[i]) && IsCopperLayer(objects_[i]->Layer)) {
                rects.push_back(HoleSquare(*objects_[i]));
                items.push_back(int(i));
            }
        TRectIndex holes(index_);
        holes.Build(rects, items);
        std::vector<int> near;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!Report(i, objects_.size()))
                return false;
            const TObjekt& a = *objects_[i];
            if (!HasHole(a) || !Meets(int(i)))
                continue;
            // gap < w needs a centre distance below w + both radii + 1.
            const int32_t reach = w + Round(a.Inner) + 2;
            // For example, w 80 and Inner 50 give a reach of 132 around the centre.
            holes.Query(TRect{Round(a.X) - reach, Round(a.Y) - reach, Round(a.X) + reach, Round(a.Y) + reach}, near);
            for (int j : near) {
                // Each pair is taken once, from its lower index.
                if (j <= int(i))
                    continue;
                const TObjekt& b = *objects_[size_t(j)];
                const double d = std::hypot(double(a.X) - double(b.X), double(a.Y) - double(b.Y));
                // Gap is the rounded centre distance minus both radii. With w 80 and centres 200
                // apart, radii 50 and 60 give 90 and pass, while radii 70 and 60 give 70 and are
                // added.
                const int32_t gap = Round(double(Round(d)) - double(a.Inner) - double(b.Inner));
                if (gap < w)
                    Add(DRCHolesTooClose, HoleSquare(a).United(HoleSquare(b)), a.Layer);
            }
        }
        return true;
    }

    // ---- hole sizes and rings
    bool HoleSizes()
    {
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!Report(i, objects_.size()))
                return false;
            const TObjekt& p = *objects_[i];
            if (p.Kind != KindPad || !IsCopperLayer(p.Layer) || !Meets(int(i)))
                continue;
            // d is the hole diameter; below 1 the pad has no hole and is skipped.
            const int32_t d = Round(2.0 * double(p.Inner));
            if (d < 1)
                continue;
            if (opt_.BohrMin && d < opt_.WBohrMin) {
                TRect r = HoleSquare(p);
                // A hole with Inner under 50 gets its marker grown so it stays visible. For
                // example, Inner 20 grows each side by Round(30) / 2 = 15, turning a 40 square
                // into 70.
                if (p.Inner < 50)
                    r = r.Grown(Round(50.0 - double(p.Inner)) / 2);
                Add(DRCHoleTooSmall, r, p.Layer);
            }
            if (opt_.BohrMax && d > opt_.WBohrMax)
                Add(DRCHoleTooLarge, HoleSquare(p), p.Layer);
            // Ring width is Outer minus half of d. For example, Outer 60 with d 80 gives (120 -
            // 80) / 2 = 20. A ring below 1, meaning no ring, is never reported.
            const int32_t ring = Round((2.0 * double(p.Outer) - double(d)) / 2.0);
            if (opt_.RingMin && ring >= 1 && ring < opt_.WRingMin) {
                const TRect r{Round(double(p.X) - double(p.Outer)), Round(double(p.Y) - double(p.Outer)),
                              Round(double(p.X) + double(p.Outer)), Round(double(p.Y) + double(p.Outer))};
                Add(DRCRingTooSmall, r.Normalised(), p.Layer);
            }
        }
        return true;
    }

    // ---- track and silkscreen widths
    static std::vector<QPolygon> TrackContours(const TObjekt& t)
    {
        // One outline per segment: the first 17 points of the capsule around it, drawn at Width +
        // 50. A track with fewer than two points gives none.
        std::vector<QPolygon> out;
        for (size_t k = 0; k + 1 < t.Points.size(); ++k) {
            const auto caps = CapsulePolygon(t.Points[k], t.Points[k + 1], t.Width + 50, 1.0);
            out.emplace_back(QList<QPoint>(caps.begin(), caps.begin() + 17));
        }
        return out;
    }

    bool LineWidths(TDRCRule rule)
    {
        const bool copper = rule == TDRCRule::TrackWidth;
        const int32_t min = copper ? opt_.WTrackMin : opt_.WBestMin;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!Report(i, objects_.size()))
                return false;
            const TObjekt& o = *objects_[i];
            const bool onLayer =
                copper ? IsCopperLayer(o.Layer) : (o.Layer == LayerS1 || o.Layer == LayerS2);
            if (!onLayer || !Meets(int(i)))
                continue;
            // The width tested depends on kind: a circle uses Outer - Inner, a track uses Width,
            // and a text uses its first sub-object. Every other kind is skipped.
            double width = 0;
            if (o.Kind == KindCircle)
                width = double(o.Outer) - double(o.Inner);
            else if (o.Kind == KindTrack)
                width = o.Width;
            else if (o.Kind == KindText && !o.SubObjects.empty())
                width = o.SubObjects.front()->Width;
            else
                continue;
            if (width >= double(min))
                continue;
            std::optional<std::vector<QPolygon>> contours;
            if (o.Kind == KindTrack)
                contours = TrackContours(o);
            // The marker box is widened to at least 50 in each direction, so thin items stay
            // visible.
            Add(copper ? DRCTrackTooThin : DRCSilkTooThin, WidenTo(bounds_[i], 50), o.Layer, false,
                std::move(contours));
        }
        return true;
    }

    // ---- copper clearance
    static bool TakesPart(const TObjekt& o)
    {
        // Pads whose rounded Inner is not below Outer have no copper ring and take no part;
        // keep-out zones are left out too.
        if (!IsCopperLayer(o.Layer))
            return false;
        if (o.Kind == KindPad && !(Round(o.Inner) < Round(o.Outer)))
            return false;
        return !(o.Kind == KindZone && o.KeepOut);
    }

    // The object grown by m. A small object's whole grown region is built
    // once and cached; a large one (a zone over the board, a pad larger than
    // the board) is built for each comparison only inside window.
    QRegion Grown(int i, int32_t m, const TRect& grownBox, const QRect& window)
    {
        // GrowObjekt and ShrinkObjekt change the object in place, so the two must stay paired
        // around every build. A small object is built once over the whole clip and kept in
        // RegionCache2. A large one is built only in window & clip for each call and is not
        // cached.
        TObjekt& o = *objects_[size_t(i)];
        const bool small = double(grownBox.Right - grownBox.Left) * double(grownBox.Bottom - grownBox.Top) <= 1e8;
        if (small && o.RegionCache2)
            return *o.RegionCache2;
        GrowObjekt(o, m);
        QRegion r = ObjectRegionWithin(o, small ? clip_ : window & clip_);
        ShrinkObjekt(o, m);
        if (small)
            o.RegionCache2 = r;
        return r;
    }

    const TShape& GrownShape(int i, int32_t m)
    {
        // Built lazily for each object; Clearance clears the whole vector first and drops A's
        // entry when A is done.
        auto& s = grownShapes_[size_t(i)];
        if (!s) {
            TObjekt& o = *objects_[size_t(i)];
            GrowObjekt(o, m);
            s = std::make_unique<TShape>(ShapeOf(o));
            ShrinkObjekt(o, m);
        }
        return *s;
    }

    bool Clearance()
    {
        const int32_t m = opt_.WKupfer;
        const int32_t big = 2 * m;
        const size_t n = objects_.size();
        // TNetSearch marks through Selected, so every object starts unmarked.
        for (auto& o : objects_)
            o->Selected = 0;
        std::vector<int> part;
        std::vector<TRect> grownRects;
        std::vector<TRect> rByIndex(n);
        for (size_t i = 0; i < n; ++i) {
            TObjekt& o = *objects_[i];
            if (!TakesPart(o))
                continue;
            // rByIndex keeps the grown box by object number, while grownRects is aligned with part
            // for the index.
            GrowObjekt(o, m);
            rByIndex[i] = ObjectBounds(o);
            ShrinkObjekt(o, m);
            part.push_back(int(i));
            grownRects.push_back(rByIndex[i]);
        }
        TRectIndex index(index_);
        index.Build(grownRects, part);

        grownShapes_.clear();
        grownShapes_.resize(n);
        // net[i] is 0 until object i's net is found; each net found gets the next number.
        std::vector<int32_t> net(n, 0);
        int32_t nets = 0;
        TNetSearch search(objects_, board_, TNetSearch::Options{index_});
        // Stops a net search from entering objects whose net is already known.
        search.SetSkip([&](int b) { return net[size_t(b)] != 0; });
        search.SetCancel([&] { return StopAsked(); });

        std::vector<int> near;
        for (size_t k = 0; k < part.size(); ++k) {
            if (!Report(k, part.size()))
                return false;
            const int a = part[k];
            TObjekt& oa = *objects_[size_t(a)];
            const TRect& ra = rByIndex[size_t(a)];
            if (ra.Intersects(window_)) {
                index.Query(ra, near);
                for (int b : near) {
                    if (b <= a)
                        continue;
                    if (StopAsked())
                        return false;
                    const TObjekt& ob = *objects_[size_t(b)];
                    if (!SharesLayer(oa, ob))
                        continue;
                    // A net is only looked up once an object has a neighbour on a shared layer.
                    // Selected is cleared on its members so the next search starts unmarked.
                    if (net[size_t(a)] == 0) {
                        search.MarkiereNetz(a);
                        if (search.Cancelled())
                            return false;
                        ++nets;
                        for (int member : search.LastMarked()) {
                            net[size_t(member)] = nets;
                            objects_[size_t(member)]->Selected = 0;
                        }
                    }
                    // Objects of one net may touch, so pairs within a net are never reported.
                    if (net[size_t(b)] == net[size_t(a)])
                        continue;
                    // The exact shape test runs first, and regions are built only when it does not
                    // rule out an overlap. Regions are cut to the meeting of the two grown boxes.
                    if (ShapesOverlap(GrownShape(a, m), GrownShape(b, m)) == TOverlap::No)
                        continue;
                    const QRect pair = ToQRect(ra) & ToQRect(rByIndex[size_t(b)]);
                    const QRegion ga = Grown(a, m, ra, pair);
                    const QRegion gb = Grown(b, m, rByIndex[size_t(b)], pair);
                    if (!ga.intersects(gb))
                        continue;
                    const TRect area = WidenTo(RegionBox(ga.intersected(gb)), big);
                    // When B is a plated pad, the entry takes A's layer; otherwise it takes B's.
                    const bool platedB = ob.Kind == KindPad && ob.Plated;
                    Add(DRCClearance, area, platedB ? oa.Layer : ob.Layer);
                }
            }
            // Clearance to the ground plane.
            bool onPlane = false;
            // A counts as on a plane when it lies on any copper layer whose ground plane is on.
            for (int layer : {int(LayerC1), int(LayerC2), int(LayerI1), int(LayerI2)})
                onPlane = onPlane || (IsOnLayer(oa, layer) && board_.GroundPlaneOn(layer));
            // An own clearance between 1 and m - 1 is too small for the plane. The exception is
            // when A grown by 2m lies inside a keep-out area of its layer, where InsideKeepOut
            // holds. Such entries use variant true.
            if (onPlane && oa.Clearance > 0 && oa.Clearance < m && ra.Intersects(window_)) {
                bool keptOut = false;
                GrowObjekt(oa, big);
                if (search.KeepOutNear(a, ObjectBounds(oa)))
                    keptOut = search.InsideKeepOut(a, ObjectRegionWithin(oa, clip_));
                ShrinkObjekt(oa, big);
                if (!keptOut)
                    Add(DRCClearance, ra, oa.Layer, true);
            }
            // Every pair with A has been compared: its grown region is done with.
            oa.RegionCache2.reset();
            grownShapes_[size_t(a)].reset();
        }
        // RunDRC also restores the flags saved before the run.
        for (auto& o : objects_)
            o->Selected = 0;
        return true;
    }

    // ---- silkscreen on pads
    bool SilkOnPad()
    {
        // The index holds every object on either silkscreen layer.
        std::vector<TRect> rects;
        std::vector<int> items;
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i]->Layer == LayerS1 || objects_[i]->Layer == LayerS2) {
                rects.push_back(bounds_[i]);
                items.push_back(int(i));
            }
        TRectIndex silk(index_);
        silk.Build(rects, items);
        std::vector<int> near;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!Report(i, objects_.size()))
                return false;
            const TObjekt& p = *objects_[i];
            const bool plated = p.Kind == KindPad && p.Plated;
            // Pad-like objects on an outer copper layer, plus plated pads on any layer, are
            // checked.
            if (!p.IsPadLike() || !(p.Layer == LayerC1 || p.Layer == LayerC2 || plated) || !Meets(int(i)))
                continue;
            silk.Query(bounds_[i], near);
            for (int s : near) {
                const int sl = objects_[size_t(s)]->Layer;
                // A plated pad meets silk on both sides; other pads meet only the silk of their
                // own side.
                const bool sameSide = plated || (p.Layer == LayerC1 && sl == LayerS1) ||
                                      (p.Layer == LayerC2 && sl == LayerS2);
                if (!sameSide)
                    continue;
                const QRegion both = CopperOverlap(int(i), s);
                if (!both.isEmpty())
                    Add(DRCSilkOnPad, WidenTo(RegionBox(both), 50), sl);
            }
        }
        return true;
    }

    // ---- holes in SMD pads
    bool HoleInSmd()
    {
        std::vector<TRect> rects;
        std::vector<int> items;
        for (size_t i = 0; i < objects_.size(); ++i) {
            const TObjekt& o = *objects_[i];
            // Any pad with a positive Inner is listed. HoleDisc later returns an empty region for
            // a hole that misses the window.
            if (o.Kind == KindPad && o.Inner > 0 && IsCopperLayer(o.Layer)) {
                rects.push_back(bounds_[i]);
                items.push_back(int(i));
            }
        }
        TRectIndex holes(index_);
        holes.Build(rects, items);
        std::vector<int> near;
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!Report(i, objects_.size()))
                return false;
            const TObjekt& smd = *objects_[i];
            if (smd.Kind != KindSmdPad || !IsCopperLayer(smd.Layer) || !Meets(int(i)))
                continue;
            holes.Query(bounds_[i], near);
            for (int h : near) {
                // The disc is cut to the SMD box grown by 2 and to the clip, and the SMD copper is
                // then built only inside the disc's bounding rect.
                const QRect w = ToQRect(bounds_[i].Grown(2)) & clip_;
                const QRegion disc = HoleDisc(*objects_[size_t(h)], w);
                if (disc.isEmpty())
                    continue;
                const QRegion both = ObjectRegionWithin(smd, disc.boundingRect()).intersected(disc);
                if (!both.isEmpty())
                    Add(DRCHoleInSmd, WidenTo(RegionBox(both), 50), smd.Layer);
            }
        }
        return true;
    }

    // ---- solder mask
    bool SolderMask()
    {
        for (size_t i = 0; i < objects_.size(); ++i) {
            if (!Report(i, objects_.size()))
                return false;
            const TObjekt& o = *objects_[i];
            // Objects that are only holes are skipped.
            if (!IsCopperLayer(o.Layer) || !Meets(int(i)) || IsHoleOnly(o))
                continue;
            const TRect area = WidenTo(bounds_[i], 50);
            if (o.IsPadLike()) {
                // Pad-like objects without a solder mask opening are reported when PadOhneLS is
                // set. Other objects on an outer copper layer that have one are reported as
                // variant when LSFremd is set.
                if (!o.SolderMask && opt_.PadOhneLS)
                    Add(DRCSolderMask, area, o.Layer);
            } else if (o.SolderMask && opt_.LSFremd && (o.Layer == LayerC1 || o.Layer == LayerC2)) {
                std::optional<std::vector<QPolygon>> contours;
                if (o.Kind == KindTrack)
                    contours = TrackContours(o);
                Add(DRCSolderMask, area, o.Layer, true, std::move(contours));
            }
        }
        return true;
    }

    ObjektList& objects_;
    const TBoardSettings& board_;
    const TDRCOptions& opt_;
    TRect window_;
    const TDRCProgress& progress_;
    IndexMode index_;
    QRect clip_; // the board and what lies near it; copper farther out is never made
    std::vector<TRect> bounds_;
    std::vector<std::unique_ptr<TShape>> grownShapes_;
    TDRCRule rule_ = TDRCRule::HoleDistance;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point lastAsked_{};
    bool stopped_ = false;
};

} // namespace

TRect WidenTo(const TRect& r, int32_t size)
{
    TRect out = r;
    // Each side shorter than size grows by half the shortfall on each end. Integer halving loses
    // one for an odd shortfall: width 7 with size 50 gives 21 per end and ends at 49.
    const int32_t w = r.Right - r.Left;
    if (w < size) {
        out.Left -= (size - w) / 2;
        out.Right += (size - w) / 2;
    }
    const int32_t h = r.Bottom - r.Top;
    if (h < size) {
        out.Top -= (size - h) / 2;
        out.Bottom += (size - h) / 2;
    }
    return out;
}

std::optional<TDRCZoom> DRCZoomTarget(const TDRCFehler& e, const TBoardSettings& board, int viewWidth,
                                      int viewHeight, bool photoFromBelow)
{
    const TRect a = e.Bereich.Normalised();
    const int32_t w = a.Right - a.Left, h = a.Bottom - a.Top;
    // The area is grown by twice its width and height on each side, then clamped to the board,
    // where y runs from -BoardHeight up to 0.
    TRect z{a.Left - 2 * w, a.Top - 2 * h, a.Right + 2 * w, a.Bottom + 2 * h};
    z.Left = std::clamp(z.Left, 0, board.BoardWidth);
    z.Right = std::clamp(z.Right, 0, board.BoardWidth);
    z.Top = std::clamp(z.Top, -board.BoardHeight, 0);
    z.Bottom = std::clamp(z.Bottom, -board.BoardHeight, 0);
    const int32_t zw = z.Right - z.Left, zh = z.Bottom - z.Top;
    // No target when the clamped box is under 50 in either direction, for example an entry
    // entirely off the board.
    if (zw < 50 || zh < 50)
        return std::nullopt;
    TDRCZoom out;
    // The zoom fits the box into the view minus 20 pixels each way.
    out.Zoom = std::min(double(viewWidth - 20) / zw, double(viewHeight - 20) / zh);
    // The absolute midpoint is capped at 30000 and mirrored across the board width when seen from
    // below. y turns the negative board coordinate positive, is capped at 29990, and both are
    // moved back by 10.
    int32_t x = std::min(std::abs(z.Left + z.Right) / 2, 30000);
    if (photoFromBelow)
        x = board.BoardWidth - x;
    const int32_t y = std::abs(z.Top + z.Bottom) / 2;
    out.CenterX = x - 10;
    out.CenterY = y > 30000 ? 29990 : y - 10;
    return out;
}

TDRCOptions DRCPanelDefaults()
{
    // Measures are on the 1/100 mm grid, so 30 is 0.3 mm. The rule flags not set here keep the
    // TDRCOptions defaults.
    TDRCOptions o;
    o.WKupfer = 30;
    o.WBohrungen = 80;
    o.WBohrMin = 30;
    o.WBohrMax = 800;
    o.WTrackMin = 30;
    o.WRingMin = 30;
    o.WBestMin = 15;
    o.PadOhneLS = false;
    o.LSFremd = false;
    return o;
}

TDRCOptions ReadDRCOptions(TIniFile& s)
{
    // 99.99 mm, the largest measure the rule boxes take.
    constexpr int MaxRuleValue = 9999;
    // Fallbacks come from a default-built TDRCOptions, not from DRCPanelDefaults. Every measure
    // passes the range 0 to MaxRuleValue.
    const TDRCOptions d;
    TDRCOptions o;
    s.beginGroup(QStringLiteral("DRC"));
    o.Kupfer = ReadIniBool(s, "Kupfer", d.Kupfer);
    o.WKupfer = ReadIniInt(s, "WKupfer", d.WKupfer, 0, MaxRuleValue);
    o.Bohrungen = ReadIniBool(s, "Bohrungen", d.Bohrungen);
    o.WBohrungen = ReadIniInt(s, "WBohrungen", d.WBohrungen, 0, MaxRuleValue);
    o.BohrMin = ReadIniBool(s, "BohrMin", d.BohrMin);
    o.WBohrMin = ReadIniInt(s, "WBohrMin", d.WBohrMin, 0, MaxRuleValue);
    o.BohrMax = ReadIniBool(s, "BohrMax", d.BohrMax);
    o.WBohrMax = ReadIniInt(s, "WBohrMax", d.WBohrMax, 0, MaxRuleValue);
    o.TrackMin = ReadIniBool(s, "TrackMin", d.TrackMin);
    o.WTrackMin = ReadIniInt(s, "WTrackMin", d.WTrackMin, 0, MaxRuleValue);
    o.RingMin = ReadIniBool(s, "RingMin", d.RingMin);
    o.WRingMin = ReadIniInt(s, "WRingMin", d.WRingMin, 0, MaxRuleValue);
    o.BestMin = ReadIniBool(s, "BestMin", d.BestMin);
    o.WBestMin = ReadIniInt(s, "WBestMin", d.WBestMin, 0, MaxRuleValue);
    o.SilkOnPad = ReadIniBool(s, "SilkOnPad", d.SilkOnPad);
    o.HoleOnSMD = ReadIniBool(s, "HoleOnSMD", d.HoleOnSMD);
    o.PadOhneLS = ReadIniBool(s, "PadOhneLS", d.PadOhneLS);
    o.LSFremd = ReadIniBool(s, "LSFremd", d.LSFremd);
    s.endGroup();
    return o;
}

void WriteDRCOptions(TIniFile& s, const TDRCOptions& o)
{
    s.beginGroup(QStringLiteral("DRC"));
    // Flags are written as 1 or 0 under the same keys ReadDRCOptions reads.
    auto flag = [&](const char* k, bool v) { s.setValue(QLatin1String(k), v ? 1 : 0); };
    auto value = [&](const char* k, int32_t v) { s.setValue(QLatin1String(k), v); };
    flag("Kupfer", o.Kupfer);
    value("WKupfer", o.WKupfer);
    flag("Bohrungen", o.Bohrungen);
    value("WBohrungen", o.WBohrungen);
    flag("BohrMin", o.BohrMin);
    value("WBohrMin", o.WBohrMin);
    flag("BohrMax", o.BohrMax);
    value("WBohrMax", o.WBohrMax);
    flag("TrackMin", o.TrackMin);
    value("WTrackMin", o.WTrackMin);
    flag("RingMin", o.RingMin);
    value("WRingMin", o.WRingMin);
    flag("BestMin", o.BestMin);
    value("WBestMin", o.WBestMin);
    flag("SilkOnPad", o.SilkOnPad);
    flag("HoleOnSMD", o.HoleOnSMD);
    flag("PadOhneLS", o.PadOhneLS);
    flag("LSFremd", o.LSFremd);
    s.endGroup();
}

TDRCResult RunDRC(ObjektList& objects, const TBoardSettings& board, const TDRCOptions& options,
                  std::optional<TRect> window, const TDRCProgress& progress, IndexMode index)
{
    // The default window is the whole board, y from -BoardHeight to 0.
    const TRect area = window ? window->Normalised() : TRect{0, -board.BoardHeight, board.BoardWidth, 0};
    std::vector<uint8_t> selected;
    selected.reserve(objects.size());
    for (const auto& o : objects)
        selected.push_back(o->Selected);
    TRun run(objects, board, options, area, progress, index);
    TDRCResult result;
    // On a stop, the entries found before it are still returned, together with Cancelled.
    result.Cancelled = !run.Run();
    for (auto& o : objects) {
        o->RegionCache.reset();
        o->RegionCache2.reset();
    }
    for (size_t i = 0; i < objects.size(); ++i)
        objects[i]->Selected = selected[i];
    result.Entries = std::move(run.entries);
    // Every returned entry starts with Markiert set to 1.
    for (auto& e : result.Entries)
        e.Markiert = 1;
    return result;
}

QString DRCEntryText(const TDRCFehler& e, int language)
{
    // Language 1 gives English, 2 gives French, and any other value gives German. The two variant
    // texts have no German, so German falls back to English for them.
    const bool de = language != 1 && language != 2;
    const bool fr = language == 2;
    switch (e.FehlerTyp) {
    case DRCClearance:
        if (e.Variant)
            return fr ? QStringLiteral("Distance au plan de masse") : QStringLiteral("Distance to ground plane");
        return de ? QStringLiteral("Abstand") : fr ? QStringLiteral("Distance") : QStringLiteral("Clearance");
    case DRCHolesTooClose:
        return de ? QStringLiteral("Bohrungen zu nah")
                  : fr ? QStringLiteral("Perçages trop proches") : QStringLiteral("Holes too close");
    case DRCHoleTooSmall:
        return de ? QStringLiteral("Bohrung zu klein")
                  : fr ? QStringLiteral("Perçage trop petit") : QStringLiteral("Hole too small");
    case DRCHoleTooLarge:
        return de ? QStringLiteral("Bohrung zu gross")
                  : fr ? QStringLiteral("Perçage trop grand") : QStringLiteral("Hole too large");
    case DRCTrackTooThin:
        return de ? QStringLiteral("Leiterbahn zu dünn")
                  : fr ? QStringLiteral("Piste trop fine") : QStringLiteral("Track too thin");
    case DRCRingTooSmall:
        return de ? QStringLiteral("Ring zu klein")
                  : fr ? QStringLiteral("Anneau trop petit") : QStringLiteral("Ring too small");
    case DRCSilkOnPad:
        return de ? QStringLiteral("Bestückung auf Pad")
                  : fr ? QStringLiteral("Sérigraphie sur pastille") : QStringLiteral("Silkscreen on pad");
    case DRCHoleInSmd:
        return de ? QStringLiteral("Bohrung auf SMD-Pad")
                  : fr ? QStringLiteral("Perçage sur pastille CMS") : QStringLiteral("Hole on SMD pad");
    case DRCSolderMask:
        if (e.Variant)
            return fr ? QStringLiteral("Non-pastille avec vernis épargné") : QStringLiteral("Non-pad with soldermask");
        return de ? QStringLiteral("Pad ohne Lötstopp")
                  : fr ? QStringLiteral("Pastille sans épargne") : QStringLiteral("Pad without soldermask");
    case DRCSilkTooThin:
        return de ? QStringLiteral("Bestückungsdruck zu dünn")
                  : fr ? QStringLiteral("Sérigraphie trop fine") : QStringLiteral("Silkscreen too thin");
    case DRCMillTooClose:
        return de ? QStringLiteral("Kein Platz für den Fräser")
                  : fr ? QStringLiteral("Pas de passage pour la fraise") : QStringLiteral("No room for the cutter");
    // Unknown types give an empty text.
    default:
        return QString();
    }
}

QString DRCRunningText(int language)
{
    // French for language 2; every other language gets the English text.
    return language == 2 ? QStringLiteral("DRC en cours...") : QStringLiteral("DRC running...");
}

QString DRCEntriesText(int count, int language)
{
    // The count comes first, followed by the word for entries.
    return QString::number(count) + (language == 2 ? QStringLiteral(" entrées") : QStringLiteral(" Entries"));
}

} // namespace corvenna
