/*
 * Tests the net search. NetOf lists the objects joined to a start object through touching copper,
 * plated pads between layers and the ground plane. These tests pin down which contacts count,
 * check that the answer is the same from either end and from any member, and check that a chain of
 * 100000 tracks completes. The plane raster is checked twice against simpler references: its
 * pieces against a four-neighbour flood fill of its own picture, and its picture against one
 * painted object by object with QPainter. TesteVerbindung is checked for what it selects and
 * clears.
 */
#include "check/connectivity.h"

#include "check_boards.h"
#include "view/ground_plane_picture.h"
#include "view/stroke_font.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <map>
#include <random>
#include <string>

namespace corvenna {
namespace {

using checktest::TBoard;

// Joined searches from x and looks for y in the index list NetOf returns.
std::vector<int> Net(TBoard& b, int start) { return NetOf(b.Objects, b.Settings, start); }
bool Joined(TBoard& b, int x, int y)
{
    const auto net = Net(b, x);
    return std::find(net.begin(), net.end(), y) != net.end();
}

struct TPairCase {
    std::string name;
    void (*build)(TBoard&);
    bool joined; // object 0 and the last object
};

// Each build leaves the pair under test at index 0 and at the last index; any objects between them
// are links.
const TPairCase kPairs[] = {
    {"smd pads sharing one cell column",
     [](TBoard& b) {
         b.Smd(100, -100, 100, 100);
         // Moving the second pad from 199 to 200 in the next case turns joined into apart, so bare
         // edge or corner contact does not join SMD pads.
         b.Smd(199, -100, 100, 100);
     },
     true},
    {"smd pads touching along an edge",
     [](TBoard& b) {
         b.Smd(100, -100, 100, 100);
         b.Smd(200, -100, 100, 100);
     },
     false},
    {"smd pads touching at a corner",
     [](TBoard& b) {
         b.Smd(100, -100, 100, 100);
         b.Smd(200, -200, 100, 100);
     },
     false},
    {"tracks on C1 and C2 crossing",
     [](TBoard& b) {
         b.Track({{100, -500}, {900, -500}}, 30, LayerC1);
         b.Track({{500, -100}, {500, -900}}, 30, LayerC2);
     },
     false},
    {"tracks on C1 and C2 joined by a plated pad",
     [](TBoard& b) {
         b.Track({{100, -500}, {500, -500}}, 30, LayerC1);
         // The plated pad carries the net from the C1 track to the C2 track; the same pad
         // unplated, in the next case, does not.
         b.Pad(500, -500, 20, 60, LayerC1, true);
         b.Track({{500, -500}, {500, -900}}, 30, LayerC2);
     },
     true},
    {"non-plated pad on C1 does not reach C2",
     [](TBoard& b) {
         b.Track({{100, -500}, {500, -500}}, 30, LayerC1);
         b.Pad(500, -500, 20, 60, LayerC1, false);
         b.Track({{500, -500}, {500, -900}}, 30, LayerC2);
     },
     false},
    {"plated pad on C2 reaches an inner layer",
     [](TBoard& b) {
         b.Pad(500, -500, 20, 60, LayerC2, true);
         b.Track({{500, -500}, {900, -500}}, 30, LayerI1);
     },
     true},
    {"two plated pads overlapping",
     [](TBoard& b) {
         b.Pad(500, -500, 20, 60, LayerC1, true);
         b.Pad(550, -500, 20, 60, LayerC2, true);
     },
     true},
    {"keep-out area is never copper",
     [](TBoard& b) {
         b.Track({{100, -500}, {900, -500}}, 30, LayerC1);
         b.Zone({{400, -300}, {600, -300}, {600, -700}, {400, -700}}, 10, LayerC1, true);
         b.Track({{500, -300}, {500, -700}}, 30, LayerC1);
         // Erasing the C1 track at index 2 keeps the keep-out zone at index 1 and makes the C2
         // track added next the last object; the case expects it apart from track 0.
         b.Objects.erase(b.Objects.begin() + 2);
         b.Track({{450, -400}, {450, -1200}}, 30, LayerC2);
     },
     false},
    {"zone overlapped by a track end",
     [](TBoard& b) {
         b.Zone({{400, -300}, {600, -300}, {600, -700}, {400, -700}}, 10, LayerC1);
         b.Track({{500, -500}, {1200, -500}}, 30, LayerC1);
     },
     true},
    {"filled circle centre meets a pad",
     [](TBoard& b) {
         b.Circle(500, -500, 200, 150, LayerC1, true);
         b.Pad(500, -500, 10, 20, LayerC1);
     },
     true},
    {"ring around a pad without touching",
     [](TBoard& b) {
         b.Circle(500, -500, 200, 150, LayerC1, false);
         // Unfilled, the same circle no longer reaches the small pad at its centre, so the two
         // stay apart.
         b.Pad(500, -500, 10, 20, LayerC1);
     },
     false},
};

TEST(Connectivity, PairsOfObjects)
{
    for (const auto& c : kPairs) {
        TBoard b;
        c.build(b);
        // Both directions are checked, so the search must give a symmetric answer.
        EXPECT_EQ(Joined(b, 0, b.Last()), c.joined) << c.name;
        EXPECT_EQ(Joined(b, b.Last(), 0), c.joined) << c.name << " (reversed)";
    }
}

// Ground plane of C1 on a 20 x 20 mm board: a left and a right pad far apart.
struct TPlaneCase {
    std::string name;
    int32_t clearanceRight;
    bool thermalRight;
    bool keepOutRight;
    bool joined;
};

TEST(Connectivity, ThroughGroundPlane)
{
    const TPlaneCase cases[] = {
        {"both pads in the plane", 0, false, false, true},
        {"clearance without thermal insulates", 40, false, false, false},
        {"thermal spokes tie the pad to the plane", 40, true, false, true},
        {"pad inside a keep-out area", 0, false, true, false},
    };
    for (const auto& c : cases) {
        // The pads lie 1400 units apart and touch nothing else, so only the plane can join them;
        // with the plane off, every case must be apart.
        for (bool planeOn : {true, false}) {
            TBoard b;
            b.Plane(LayerC1, planeOn);
            const int left = b.Pad(300, -1000, 20, 60);
            const int right = b.Pad(1700, -1000, 20, 60, LayerC1, false, c.clearanceRight);
            // With the thermal switch on, the spokes bridge the right pad's clearance ring to the
            // plane.
            b.Objects[size_t(right)]->OptionA = c.thermalRight ? 1 : 0;
            // The 400-unit square keep-out area around the right pad takes the plane away there.
            if (c.keepOutRight)
                b.Zone({{1500, -800}, {1900, -800}, {1900, -1200}, {1500, -1200}}, 10, LayerC1, true);
            EXPECT_EQ(Joined(b, left, right), c.joined && planeOn) << c.name << " plane " << planeOn;
            EXPECT_EQ(Joined(b, right, left), c.joined && planeOn) << c.name << " plane " << planeOn << " reversed";
        }
    }
}

TEST(Connectivity, PlaneSplitByAClearanceWallIsTwoPieces)
{
    TBoard b;
    b.Plane(LayerC1);
    const int left = b.Pad(300, -1000, 20, 60);
    const int right = b.Pad(1700, -1000, 20, 60);
    // A track across the whole board whose clearance cuts the plane in two.
    b.Track({{1000, 100}, {1000, -2100}}, 20, LayerC1, 100);
    EXPECT_FALSE(Joined(b, left, right));
    // The plane on another layer does not join C1 objects.
    b.Plane(LayerC1, false);
    b.Plane(LayerC2, true);
    EXPECT_FALSE(Joined(b, left, right));
}

// The pieces of the plane raster against a plain per-pixel flood fill of its
// picture: the same pixels are plane, and two pixels share a piece exactly
// when the flood fill joins them.
// Plane of C1 on a 20 x 20 mm board (one pixel of the raster per unit): a
// left and a right pad, and what each case adds between them.
struct TPlaneMemberCase {
    std::string name;
    void (*build)(TBoard&);
    bool joined;
};

// Two walls of clearance from the top and the bottom edge leave a neck of
// plane 100 units high at (1000, -1000).
void Walls(TBoard& b)
{
    // The wall ends sit at y -900 and -1100, 200 apart; the neck is what both end clearances leave
    // of that gap.
    b.Track({{1000, 200}, {1000, -900}}, 20, LayerC1, 40);
    b.Track({{1000, -1100}, {1000, -2200}}, 20, LayerC1, 40);
}

const TPlaneMemberCase kPlaneMembers[] = {
    {"the neck joins the two halves", [](TBoard& b) { Walls(b); }, true},
    {"a zero-length track in the neck cuts it",
     [](TBoard& b) {
         Walls(b);
         // A point-like track, 60 wide with clearance 40, sits in the middle of the neck.
         b.Track({{1000, -1000}, {1000, -1000}}, 60, LayerC1, 40);
     },
     false},
    {"a full stop in the neck cuts it",
     [](TBoard& b) {
         Walls(b);
         auto text = InitText({1000, -1000}, ".", false, false, LayerC1, 1, 1, 300, 0);
         LayoutText(*text, TStrokeContext{LayerC1, 40});
         text->Clearance = 40;
         b.Add(std::move(text));
     },
     false},
    {"a track starting off the board lies in the plane",
     [](TBoard& b) {
         // Cut the right pad off the plane; the track joins it from outside.
         b.Objects[1]->Clearance = 40;
         b.Track({{-500, -1500}, {1700, -1500}, {1700, -1000}}, 30);
     },
     true},
    {"a track starting in another object's clearance lies in the plane",
     [](TBoard& b) {
         b.Objects[1]->Clearance = 40;
         // With clearance 200, the plane is cut all around the track's start; the track still has
         // to join the right pad to the left one through the plane.
         b.Pad(1000, -1500, 20, 60, LayerC1, false, 200);
         b.Track({{1000, -1500}, {1700, -1500}, {1700, -1000}}, 30);
     },
     true},
};

TEST(Connectivity, PlaneMembershipFollowsTheCopper)
{
    for (const auto& c : kPlaneMembers) {
        TBoard b;
        b.Plane(LayerC1);
        const int left = b.Pad(300, -1000, 20, 60);
        const int right = b.Pad(1700, -1000, 20, 60);
        c.build(b);
        EXPECT_EQ(Joined(b, left, right), c.joined) << c.name;
        EXPECT_EQ(Joined(b, right, left), c.joined) << c.name << " (reversed)";
    }
}

TEST(Connectivity, PlanePiecesMatchAFloodFillOfThePicture)
{
    for (unsigned seed : {3u, 11u}) {
        TBoard b = checktest::RandomBoard(seed, 600);
        // The raster is built straight from the objects on C1, whether or not the board's plane
        // switch is on.
        TPlaneRaster raster(b.Objects, LayerC1, b.Settings.BoardWidth, b.Settings.BoardHeight);
        const QImage& img = raster.Image();
        const int n = TPlaneRaster::Size;
        // Reference label per pixel: 0 means not plane or not yet reached, otherwise the number of
        // its flood-fill region.
        std::vector<int32_t> ref(size_t(n) * n, 0);
        int32_t refCount = 0;
        for (int y0 = 0; y0 < n; ++y0)
            for (int x0 = 0; x0 < n; ++x0) {
                // Pixels of 128 and up count as plane; a pixel starts a new region only if no
                // earlier fill has reached it.
                if (ref[size_t(y0) * n + x0] != 0 || img.constScanLine(y0)[x0] < 128)
                    continue;
                const int32_t label = ++refCount;
                // An explicit stack rather than recursion, since one region can span most of the
                // picture.
                std::vector<std::pair<int, int>> stack{{x0, y0}};
                ref[size_t(y0) * n + x0] = label;
                while (!stack.empty()) {
                    const auto [x, y] = stack.back();
                    stack.pop_back();
                    // Four neighbours only, so pixels that meet at a corner fall in separate
                    // regions, and the raster's pieces must agree.
                    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= n || ny >= n || ref[size_t(ny) * n + nx] != 0
                            || img.constScanLine(ny)[nx] < 128)
                            continue;
                        ref[size_t(ny) * n + nx] = label;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
        ASSERT_GT(refCount, 1) << "seed " << seed; // the board must split the plane to test anything
        // The board is 20000 units on 2000 pixels: pixel (x, y) holds the point (10x + 5, -(10y + 5)).
        std::map<int32_t, int32_t> refToPiece, pieceToRef;
        int mismatches = 0;
        // One pixel in nine is compared: every third column of every third row.
        for (int y = 0; y < n; y += 3)
            for (int x = 0; x < n; x += 3) {
                const int32_t piece = raster.PieceAt(TPunkt{float(10 * x + 5), float(-(10 * y + 5))});
                const int32_t r = ref[size_t(y) * n + x];
                if ((piece == 0) != (r == 0)) {
                    ++mismatches;
                    continue;
                }
                if (r == 0)
                    continue;
                // emplace keeps the first pairing seen. A later sample that maps the same region
                // to another piece, or the same piece to another region, counts as a mismatch, so
                // the two labellings must be one to one.
                const auto a = refToPiece.emplace(r, piece).first;
                const auto c = pieceToRef.emplace(piece, r).first;
                if (a->second != piece || c->second != r)
                    ++mismatches;
            }
        EXPECT_EQ(mismatches, 0) << "seed " << seed;
        EXPECT_GT(refToPiece.size(), 1u) << "seed " << seed;
    }
}

// The plane picture of the search drawn the plain way, one painter call per
// spoke, in the order the search uses: the raster must match it pixel for pixel.
QImage PlainPlanePicture(const TBoard& b, int layer)
{
    const int n = TPlaneRaster::Size;
    QImage img(n, n, QImage::Format_Grayscale8);
    img.fill(0);
    // One scale for both axes, taken from the larger board side; for the 20000-unit board that is
    // one pixel per 10 units.
    const double scale = double(n) / double(std::max(b.Settings.BoardWidth, b.Settings.BoardHeight));
    QPainter p(&img);
    // With no antialiasing and only black and white brushes, every pixel is 0 or 255, so an exact
    // comparison means something.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The negative y scale turns the board's negative y into positive pixel rows.
    p.setTransform(QTransform(scale, 0, 0, -scale, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(QPointF(0, 0), QPointF(b.Settings.BoardWidth, -b.Settings.BoardHeight)).normalized());
    // In list order, each object paints its keep-out area white, then its clearance shape black,
    // then its thermal spokes white, so a later object's clearance can cut an earlier object's
    // spokes.
    for (const auto& o : b.Objects) {
        if (!IsOnLayer(*o, layer))
            continue;
        if (o->KeepOut)
            PaintObjectShape(p, *o, Qt::white);
        PaintClearanceShape(p, *o, Qt::black);
        PaintThermalSpokes(p, *o, Qt::white);
    }
    // Copper itself is painted last, over every clearance, so no clearance hides an object's own
    // shape.
    for (const auto& o : b.Objects)
        if (IsOnLayer(*o, layer) && !o->KeepOut)
            PaintObjectShape(p, *o, Qt::white);
    return img;
}

TEST(Connectivity, PlaneRasterMatchesThePlainPicture)
{
    for (int32_t size : {20000, 3000}) {
        for (unsigned seed : {5u, 17u}) {
            TBoard b = checktest::RandomBoard(seed, size > 5000 ? 800 : 120, size);
            // Thermal pads with every pattern of spokes and spoke widths.
            std::mt19937 rng(seed);
            // Thermal pads get random Spokes from 0 to 255 and Param from 0 to 119, and a
            // clearance of at least 20.
            for (auto& o : b.Objects)
                if (o->Kind == KindPad && o->OptionA) {
                    o->Spokes = int32_t(rng() % 256);
                    o->Param = int32_t(rng() % 120);
                    o->Clearance = std::max<int32_t>(o->Clearance, 20);
                }
            TPlaneRaster raster(b.Objects, LayerC1, b.Settings.BoardWidth, b.Settings.BoardHeight);
            const QImage plain = PlainPlanePicture(b, LayerC1);
            int differing = 0;
            int white = 0;
            for (int y = 0; y < plain.height(); ++y)
                for (int x = 0; x < plain.width(); ++x) {
                    const uchar v = plain.constScanLine(y)[x];
                    differing += raster.Image().constScanLine(y)[x] != v ? 1 : 0;
                    white += v >= 128 ? 1 : 0;
                }
            // A picture with no plane pixels at all would match trivially.
            ASSERT_GT(white, 0);
            EXPECT_EQ(differing, 0) << "size " << size << " seed " << seed;
        }
    }
}

TEST(Connectivity, TesteVerbindungMarksOnlyCopperNets)
{
    TBoard b;
    const int t1 = b.Track({{100, -500}, {500, -500}}, 30, LayerC1);
    const int t2 = b.Track({{500, -500}, {500, -900}}, 30, LayerC1);
    const int silk = b.Track({{100, -100}, {900, -100}}, 30, LayerS1);
    const int keep = b.Zone({{100, -1000}, {300, -1000}, {300, -1200}}, 10, LayerC1, true);
    b.Objects[size_t(silk)]->Selected = 1;

    // t1 and t2 meet at (500, -500), so the net has two members. The call selects the net and
    // clears Selected on objects outside it, such as the silkscreen track marked above.
    EXPECT_EQ(TesteVerbindung(b.Objects, b.Settings, t1), 2);
    EXPECT_TRUE(b.Objects[size_t(t2)]->Selected);
    EXPECT_FALSE(b.Objects[size_t(silk)]->Selected);
    // The search leaves no RegionCache behind on the objects it used.
    EXPECT_FALSE(b.Objects[size_t(t1)]->RegionCache.has_value());

    // A silkscreen object, a keep-out area and index -1 each give an empty net, and each call also
    // clears the selection left by the call before it.
    for (int picked : {silk, keep, -1}) {
        EXPECT_EQ(TesteVerbindung(b.Objects, b.Settings, picked), 0) << picked;
        for (const auto& o : b.Objects)
            EXPECT_FALSE(o->Selected);
    }
}

TEST(Connectivity, SameNetFromEveryMember)
{
    TBoard b = checktest::RandomBoard(7, 400, 8000);
    b.Plane(LayerC1);
    for (int start = 0; start < int(b.Objects.size()); start += 23) {
        if (b.Objects[size_t(start)]->KeepOut)
            continue;
        const auto net = Net(b, start);
        // The first, a middle and the last member as other starting points.
        for (size_t k : {size_t(0), net.size() / 2, net.size() - 1}) {
            const int member = net[k];
            if (!b.Objects[size_t(member)]->KeepOut) {
                // ASSERT_EQ compares the vectors element by element, so the member list must come
                // back in the same order from any start.
                ASSERT_EQ(Net(b, member), net) << "from " << start << " and " << member;
            }
        }
    }
}

TEST(Connectivity, LongChainNeedsNoDeepStack)
{
    TBoard b(2'000'000, 1000);
    const int n = 100'000;
    // Each 15-long track overlaps the next by 5 units, so all 100000 form one chain that the
    // search must follow from end to end.
    for (int i = 0; i < n; ++i)
        b.Track({{float(i * 10), -500}, {float(i * 10 + 15), -500}}, 10, LayerC1);
    EXPECT_EQ(int(Net(b, n - 1).size()), n);
}

} // namespace
} // namespace corvenna
