/*
 * Checks the ground-plane picture of layer C1 by painting small boards through
 * PaintGroundPlanePicture and reading single pixels back. Picture builds a 1000 x 1000 image with
 * a y-flipping transform, so board points with negative y land on positive rows, and At undoes
 * that flip when it reads. Each test places pads, tracks, zones or text with clearances and
 * compares pixels to the colours the style assigns: plane, cleared background and copper.
 */
#include "view/ground_plane_picture.h"

#include "view/stroke_font.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

// All three are opaque, matching the full alpha that At forces on every read.
constexpr QRgb kPlane = 0xff0000af;
constexpr QRgb kBack = 0xff000000;
constexpr QRgb kCopper = 0xffffffff;

// Paints the plane of C1 of a 1000 x 1000 board at one pixel per unit.
QImage Picture(const ObjektList& objects, bool perObject = false)
{
    QImage img(1000, 1000, QImage::Format_RGB32);
    // Gray is none of the expected colours, so a pixel left unpainted fails every check.
    img.fill(Qt::gray);
    QPainter p(&img);
    TPlanePictureStyle s;
    s.Plane = QColor::fromRgb(kPlane);
    s.Clearance = QColor::fromRgb(kBack);
    // Thermal spokes share the plane colour, so a spoke pixel compares equal to kPlane.
    s.Thermal = QColor::fromRgb(kPlane);
    s.Objects = QColor::fromRgb(kCopper);
    s.PerObjectOrder = perObject;
    PaintGroundPlanePicture(p, QTransform(1, 0, 0, -1, 0, 0), 1000, 1000, objects, LayerC1, s);
    return img;
}

// Negates y to undo the picture's flip and ORs in full alpha so an RGB32 pixel compares with the
// opaque constants.
QRgb At(const QImage& img, int x, int y) { return img.pixel(x, -y) | 0xff000000; }

TEST(GroundPlanePicture, ClearanceRingsSpokesAndObjects)
{
    ObjektList l;
    // A pad in the plane, a pad with a clearance ring, a thermal pad, a track with clearance.
    l.push_back(InitPad({200, -200}, LayerC1, ShapeRound, 10, 50));
    l.push_back(InitPad({500, -200}, LayerC1, ShapeRound, 10, 50));
    l.back()->Clearance = 40;
    l.push_back(InitPad({800, -200}, LayerC1, ShapeRound, 10, 50));
    l.back()->Clearance = 40;
    l.back()->OptionA = 1;
    auto t = InitTrack(20, LayerC1);
    AddPoint(*t, {100, -600});
    AddPoint(*t, {900, -600});
    t->Clearance = 30;
    l.push_back(std::move(t));
    // Objects of other layers leave the plane alone.
    auto other = InitTrack(200, LayerC2);
    AddPoint(*other, {100, -850});
    AddPoint(*other, {900, -850});
    l.push_back(std::move(other));

    const QImage img = Picture(l);
    EXPECT_EQ(At(img, 10, -10), kPlane);
    EXPECT_EQ(At(img, 200, -200), kCopper);
    EXPECT_EQ(At(img, 200 + 70, -200), kPlane) << "no ring without a clearance";
    EXPECT_EQ(At(img, 500, -200), kCopper);
    EXPECT_EQ(At(img, 500 + 70, -200), kBack) << "ring of 40 around the pad";
    EXPECT_EQ(At(img, 500 + 95, -200), kPlane);
    EXPECT_EQ(At(img, 800 + 70, -200), kPlane) << "right spoke";
    EXPECT_EQ(At(img, 800, -200 + 70), kPlane) << "upper spoke";
    // The point (850, -150) lies in the ring but off both the right and the upper spoke.
    EXPECT_EQ(At(img, 800 + 50, -200 + 50), kBack) << "between spokes";
    EXPECT_EQ(At(img, 500, -600), kCopper);
    // Track width 20 gives copper up to 10 units from the centre line and clearance 30 clears up
    // to 40, so 20 is cleared and 45 is plane.
    EXPECT_EQ(At(img, 500, -600 + 20), kBack) << "track clearance";
    EXPECT_EQ(At(img, 500, -600 + 45), kPlane);
    EXPECT_EQ(At(img, 500, -850), kPlane);
    EXPECT_EQ(At(img, 999, -999), kPlane);
}

TEST(GroundPlanePicture, KeepOutCutsItsOwnAreaOnly)
{
    ObjektList l;
    auto z = InitZone(10, LayerC1);
    for (TPunkt p : {TPunkt{300, -300}, TPunkt{700, -300}, TPunkt{700, -700}, TPunkt{300, -700}})
        AddPoint(*z, p);
    z->KeepOut = 1;
    z->Clearance = 100;
    l.push_back(std::move(z));
    for (bool perObject : {false, true}) {
        const QImage img = Picture(l, perObject);
        EXPECT_EQ(At(img, 500, -500), kBack);
        EXPECT_EQ(At(img, 320, -500), kBack);
        // The zone's edge is at x 300, so 280 lies within the 100 clearance yet stays plane.
        EXPECT_EQ(At(img, 280, -500), kPlane) << "the clearance does not grow a keep-out area";
    }
}

TEST(GroundPlanePicture, PerObjectOrderLetsALaterClearanceCoverSpokes)
{
    ObjektList l;
    l.push_back(InitPad({500, -500}, LayerC1, ShapeRound, 10, 50));
    l.back()->Clearance = 40;
    l.back()->OptionA = 1;
    auto t = InitTrack(10, LayerC1);
    AddPoint(*t, {570, -100});
    AddPoint(*t, {570, -900});
    // The track covers x 565 to 575 and clears 555 to 585, so (580, -500) is both in this
    // clearance and on the pad's right spoke.
    t->Clearance = 20;
    l.push_back(std::move(t));
    // In the default order the spoke wins; in per-object order the track's clearance is painted
    // after the pad and covers the spoke.
    EXPECT_EQ(At(Picture(l, false), 580, -500), kPlane);
    EXPECT_EQ(At(Picture(l, true), 580, -500), kBack);
}

// Strokes whose points coincide are the disc of their width, as the copper
// and the manufacturing files have them: they cut their clearance and are
// copper, whatever the painter makes of a zero-length line.
TEST(GroundPlanePicture, DotsAreDiscs)
{
    ObjektList l;
    auto t = InitTrack(60, LayerC1); // a track of two equal points
    AddPoint(*t, {200, -200});
    AddPoint(*t, {200, -200});
    t->Clearance = 40;
    l.push_back(std::move(t));
    auto z = InitZone(60, LayerC1); // a zone shrunk to one point
    for (int k = 0; k < 3; ++k)
        AddPoint(*z, {500, -200});
    z->Clearance = 40;
    l.push_back(std::move(z));
    auto text = InitText({700, -700}, ".", false, false, LayerC1, 1, 1, 300, 0);
    LayoutText(*text, TStrokeContext{LayerC1, 40});
    text->Clearance = 40;
    ASSERT_EQ(text->SubObjects.size(), 1u);
    const TObjekt& dot = *text->SubObjects.front();
    ASSERT_EQ(dot.Points.front(), dot.Points.back());
    const TPunkt d = dot.Points.front();
    const double r = dot.Width / 2.0;
    l.push_back(std::move(text));

    for (bool perObject : {false, true}) {
        const QImage img = Picture(l, perObject);
        for (const TPunkt c : {TPunkt{200, -200}, TPunkt{500, -200}}) {
            EXPECT_EQ(At(img, int(c.X), int(c.Y)), kCopper) << c.X << " per object " << perObject;
            // Width 60 makes a disc of radius 30: 25 is copper, 50 lies in the clearance that ends
            // at 70, and 85 is plane.
            EXPECT_EQ(At(img, int(c.X) + 25, int(c.Y)), kCopper);
            EXPECT_EQ(At(img, int(c.X) + 50, int(c.Y)), kBack) << "clearance ring";
            EXPECT_EQ(At(img, int(c.X), int(c.Y) + 85), kPlane);
        }
        EXPECT_EQ(At(img, int(d.X), int(d.Y)), kCopper) << "the full stop";
        // r + 20 falls inside the clearance of 40 around the dot, r + 60 beyond it.
        EXPECT_EQ(At(img, int(d.X + r + 20), int(d.Y)), kBack);
        EXPECT_EQ(At(img, int(d.X + r + 60), int(d.Y)), kPlane);
    }
}

} // namespace
} // namespace corvenna
