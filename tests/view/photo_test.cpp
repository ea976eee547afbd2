#include "view/image_export.h"
#include "view/photo.h"

#include "image_test_board.h"

#include <gtest/gtest.h>

using namespace corvenna;
using namespace corvenna::imagetest;

namespace {

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

// 100 x 60 mm: copper on C1 (left) and C2 (right) at y = 30 mm, silkscreen on
// S1 at y = 10 mm, an inner-layer track at y = 45 mm, a tinned plated pad at
// (75, 50) mm, a C1 pad under the mask at (20, 50) mm and the outline at y = 58 mm.
ObjektList PhotoBoard()
{
    ObjektList list;
    list.push_back(Track(LayerC1, 200, {1000, -3000}, {4000, -3000}));
    list.back()->Clearance = 50;
    list.push_back(Track(LayerS1, 200, {1000, -1000}, {4000, -1000}));
    list.push_back(Track(LayerC2, 200, {6000, -3000}, {9000, -3000}));
    list.push_back(Track(LayerI1, 200, {4000, -4500}, {6000, -4500}));
    auto tinned = InitPad({7500, -5000}, LayerC1, ShapeRound, 50, 150);
    tinned->Plated = 1;
    tinned->SolderMask = 1;
    list.push_back(std::move(tinned));
    // Its mask opening switched off, as the solder-mask tool does.
    auto covered = InitPad({2000, -5000}, LayerC1, ShapeRound, 40, 150);
    covered->SolderMask = 0;
    list.push_back(std::move(covered));
    list.push_back(Track(LayerO, 40, {0, -5800}, {10000, -5800}));
    return list;
}

QImage Photo(ObjektList& list, bool below, bool xray = false, bool silk = true, bool plane = false)
{
    TRenderState s = Request(TImageFormat::Png).State;
    s.PhotoView = true;
    s.PhotoFromBelow = below;
    s.PhotoXRay = xray;
    s.PhotoSilkscreen = silk;
    s.Layers.AutoMasseOn[LayerC1] = plane;
    // Hidden layers do not matter: the photo shows the board as made.
    s.Layers.ShowLayer = {0, 0, 0, 0, 0, 0, 0, 0};
    return RenderBoardImage(list, s, ExportPixelSize(10000, 6000, 200), false);
}

struct Spot {
    double X, Y; // mm from the picture's top-left corner
    QColor Colour;
    const char* What;
};

void ExpectSpots(const QImage& image, std::initializer_list<Spot> spots, const char* view)
{
    for (const Spot& s : spots)
        EXPECT_EQ(At(image, s.X, s.Y).name(), s.Colour.name()) << view << ": " << s.What << " at " << s.X << ", " << s.Y;
}

} // namespace

TEST(Photo, FromTheTopAndMirroredFromBelow)
{
    ObjektList list = PhotoBoard();
    ExpectSpots(Photo(list, false),
                {{25, 30, photo::CopperUnderMask, "C1 track"},
                 {25, 10, photo::Silkscreen, "S1 silkscreen"},
                 {75, 30, photo::Substrate, "C2 track from the other side"},
                 {50, 45, photo::Substrate, "inner track"},
                 {76, 50, photo::ExposedCopper, "tinned pad"},
                 {75, 50, White, "drill hole"},
                 {21, 50, photo::CopperUnderMask, "pad without mask opening"},
                 {20, 50, White, "its hole"},
                 {50, 58, Black, "outline"},
                 {50, 20, photo::Substrate, "laminate"}},
                "top");
    // Seen from below the board is mirrored: board x becomes 100 mm - x.
    ExpectSpots(Photo(list, true),
                {{25, 30, photo::CopperUnderMask, "C2 track"},
                 {75, 30, photo::Substrate, "C1 track from the other side"},
                 {75, 10, photo::Substrate, "S1 silkscreen from the other side"},
                 {24, 50, photo::ExposedCopper, "plated tinned pad"},
                 {25, 50, White, "its hole"},
                 {79, 50, photo::Substrate, "C1 pad from the other side"},
                 {80, 50, White, "its hole goes through"},
                 {50, 58, Black, "outline"}},
                "below");
}

TEST(Photo, SeeThroughSilkscreenAndGroundPlane)
{
    ObjektList list = PhotoBoard();
    // The far side darkens the laminate (its colour ANDed with the inverted see-through colour).
    const QColor shadow(22, 117 & ~100 & 0xff, 22);
    ExpectSpots(Photo(list, false, true),
                {{75, 30, shadow, "C2 track shining through"},
                 {50, 45, shadow, "inner track shining through"},
                 {25, 30, photo::CopperUnderMask, "C1 track stays in front"},
                 {50, 20, photo::Substrate, "laminate"}},
                "see-through");
    ExpectSpots(Photo(list, false, false, false), {{25, 10, photo::Substrate, "silkscreen left out"}}, "no silk");
    // The plane under the mask, the etched gap around the track, the track.
    ExpectSpots(Photo(list, false, false, true, true),
                {{50, 20, photo::CopperUnderMask, "plane"},
                 {25, 31.3, photo::Substrate, "clearance"},
                 {25, 30, photo::CopperUnderMask, "track"}},
                "plane");
    // The plane of the other side is not seen from below.
    ExpectSpots(Photo(list, true, false, true, true), {{50, 20, photo::Substrate, "laminate"}}, "plane below");
}

TEST(Photo, ExportedPicturesAreMirroredFromBelow)
{
    ObjektList list = PhotoBoard();
    TImageRequest rq = Request(TImageFormat::Png);
    rq.State.PhotoView = true;
    rq.State.PhotoFromBelow = true;
    for (TImageFormat f : {TImageFormat::Png, TImageFormat::Bmp}) {
        rq.Format = f;
        const TImageResult r = BuildBoardImage(list, rq);
        ASSERT_TRUE(r.Ok);
        const QImage image = QImage::fromData(QByteArray::fromStdString(r.Bytes));
        EXPECT_EQ(At(image, 25, 30), photo::CopperUnderMask);
        EXPECT_EQ(At(image, 75, 30), photo::Substrate);
    }
}
