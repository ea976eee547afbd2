#include "view/colours.h"
#include "view/render.h"

#include "model/bytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvenna;

namespace {

// Draws a list at one pixel per unit (board 200 x 200 units, y up) into an image.
class Canvas {
public:
    explicit Canvas(TRenderState s = {}) : State(std::move(s)), Image(200, 200, QImage::Format_RGB32)
    {
        State.BoardWidth = 200;
        State.BoardHeight = 200;
        State.GridVisible = false;
        State.ScreenCanvas = false;
        Image.fill(Qt::white);
    }

    void Paint(ObjektList& list)
    {
        QPainter p(&Image);
        const QTransform t(1, 0, 0, -1, 0, 0);
        TBoardRenderer r(p, State, t, QRectF(0, -200, 200, 200));
        r.PaintBoard(list);
        Ground = r.GroundFillColor;
    }

    QColor At(int x, int y) const { return QColor(Image.pixel(x, -y)); }

    TRenderState State;
    QImage Image;
    QColor Ground;
};

ObjektPtr Track(uint8_t layer, int width, TPunkt a, TPunkt b)
{
    auto t = InitTrack(width, layer);
    AddPoint(*t, a);
    AddPoint(*t, b);
    return t;
}

} // namespace

TEST(Render, LayerOrderPutsTheActiveCopperLast)
{
    EXPECT_EQ(LayerOrder(1), (std::array<int, 7>{5, 6, 3, 1, 4, 2, 7}));
    EXPECT_EQ(LayerOrder(2), (std::array<int, 7>{5, 6, 3, 1, 4, 2, 7}));
    EXPECT_EQ(LayerOrder(5), (std::array<int, 7>{1, 3, 6, 5, 2, 4, 7}));
    EXPECT_EQ(LayerOrder(6), (std::array<int, 7>{1, 3, 5, 6, 2, 4, 7}));
    EXPECT_EQ(LayerOrder(3), (std::array<int, 7>{5, 6, 1, 3, 2, 4, 7}));
    EXPECT_EQ(LayerOrder(7), (std::array<int, 7>{5, 6, 1, 3, 2, 4, 7}));
}

TEST(Render, ColoursOfObjectsAndHoles)
{
    Canvas c;
    c.State.Layers.ActiveLayer = LayerC1;
    ObjektList list;
    // A track on C2 under a plated pad; the pad's C1 drawing ends on top.
    list.push_back(Track(LayerC2, 20, {0, -50}, {100, -50}));
    auto via = InitPad({50, -50}, LayerC1, ShapeRound, 10, 30);
    via->Plated = 1;
    list.push_back(std::move(via));
    // A selected object on the other side than the active layer.
    auto s2 = Track(LayerS2, 10, {120, -150}, {190, -150});
    s2->Selected = 1;
    list.push_back(std::move(s2));
    // A pad whose outer equals its drill: a hole with a cross.
    list.push_back(InitPad({150, -50}, LayerC1, ShapeRound, 20, 20));
    // A track of one point draws nothing.
    auto dot = InitTrack(40, LayerC1);
    AddPoint(*dot, {30, -150});
    list.push_back(std::move(dot));
    c.Paint(list);

    EXPECT_EQ(c.At(10, -50), QColor(0, 186, 0));       // C2 track
    EXPECT_EQ(c.At(72, -50), QColor(18, 127, 150));    // via copper over it
    EXPECT_EQ(c.At(50, -50), QColor(0, 0, 0));         // drill hole
    EXPECT_EQ(c.At(150, -150), QColor(160, 0, 160));   // selected on the other side
    EXPECT_EQ(c.At(145, -45), QColor(30, 30, 255));    // the cross in the layer colour
    EXPECT_EQ(c.At(150, -65), QColor(0, 0, 0));        // inside the hole, off the cross
    EXPECT_EQ(c.At(150, -69), QColor(255, 255, 255));  // its white outline
    EXPECT_EQ(c.At(30, -150), QColor(0, 0, 0));        // no dot
}

TEST(Render, GroundPlaneIsDarkerThanTheActiveLayer)
{
    Canvas c;
    c.State.Colours.Set(2, QColor(30, 30, 255));
    c.State.Layers.ActiveLayer = LayerC1;
    c.State.Layers.AutoMasseOn[LayerC1] = 1;
    ObjektList list;
    auto t = Track(LayerC1, 20, {20, -100}, {180, -100});
    t->Clearance = 15;
    list.push_back(std::move(t));
    c.Paint(list);
    EXPECT_EQ(c.Ground, QColor(0, 0, 175));
    EXPECT_EQ(c.At(100, -30), QColor(0, 0, 175));  // plane
    EXPECT_EQ(c.At(100, -118), QColor(0, 0, 0));   // clearance ring
    EXPECT_EQ(c.At(100, -100), QColor(30, 30, 255)); // the track itself
    // Without the switch the board has the background colour.
    Canvas plain;
    plain.State.Layers.ActiveLayer = LayerC1;
    plain.Paint(list);
    EXPECT_EQ(plain.At(100, -30), QColor(0, 0, 0));
}

TEST(Render, TransparentModeMixesOverlappingLayers)
{
    // On a white background colours mix by AND: red over blue gives black.
    Canvas light;
    light.State.Colours.Set(0, Qt::white);
    light.State.Colours.Set(2, QColor(255, 0, 0)); // C1
    light.State.Colours.Set(4, QColor(0, 0, 255)); // C2
    light.State.Transparent = true;
    ObjektList list;
    list.push_back(Track(LayerC2, 40, {20, -100}, {180, -100}));
    list.push_back(Track(LayerC1, 40, {100, -20}, {100, -180}));
    light.Paint(list);
    EXPECT_EQ(light.At(100, -100), QColor(0, 0, 0));
    EXPECT_EQ(light.At(40, -100), QColor(0, 0, 255));
    EXPECT_EQ(light.At(100, -40), QColor(255, 0, 0));

    // On a dark background they add.
    Canvas dark;
    dark.State.Colours.Set(2, QColor(255, 0, 0));
    dark.State.Colours.Set(4, QColor(0, 0, 255));
    dark.State.Transparent = true;
    dark.Paint(list);
    EXPECT_EQ(dark.At(100, -100), QColor(255, 0, 255));
}

TEST(Render, HiddenLayersAndTheClipAreSkipped)
{
    Canvas c;
    c.State.Layers.ShowLayer[LayerS1] = 0;
    ObjektList list;
    list.push_back(Track(LayerS1, 20, {20, -100}, {180, -100}));
    list.push_back(Track(LayerC2, 20, {100, -20}, {100, -180}));
    QPainter p(&c.Image);
    TBoardRenderer r(p, c.State, QTransform(1, 0, 0, -1, 0, 0), QRectF(0, -200, 50, 200));
    r.DrawLayers(list, false);
    p.end();
    EXPECT_EQ(c.At(30, -100), QColor(Qt::white));  // hidden layer
    EXPECT_EQ(c.At(100, -40), QColor(Qt::white));  // outside the clip: not drawn
    EXPECT_FALSE(r.IsObjectInClip(*list[1]));
    EXPECT_TRUE(r.IsObjectInClip(*list[0]));
}

TEST(Render, HatchedZoneUsesAtLeastPitchTen)
{
    auto paint = [](int32_t pitch) {
        Canvas c;
        ObjektList list;
        auto z = InitZone(4, LayerC2);
        for (TPunkt p : {TPunkt{20, -20}, TPunkt{180, -20}, TPunkt{180, -180}, TPunkt{20, -180}})
            AddPoint(*z, p);
        z->Closed = 1;
        z->OptionA = 1;
        z->OptionB = 0;
        z->Param = pitch;
        list.push_back(std::move(z));
        c.Paint(list);
        return c;
    };
    const Canvas five = paint(5);
    EXPECT_EQ(five.Image, paint(10).Image);
    EXPECT_NE(five.Image, paint(20).Image);
    int copper = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 60; x < 140; ++x)
            copper += five.At(x, -y) == QColor(0, 186, 0);
    // Lines half as wide as the pitch in both directions cover about three quarters.
    EXPECT_GT(copper, 6400 / 2);
    EXPECT_LT(copper, 6400 * 95 / 100);
}

TEST(Colours, DefaultsViaColourAndUserSchemeFiles)
{
    const TFarbschema d = DefaultScheme();
    EXPECT_EQ(d.Background(), QColor(0, 0, 0));
    EXPECT_EQ(d.Grid(), QColor(70, 70, 70));
    EXPECT_EQ(d.Layer(LayerC1), QColor(30, 30, 255));
    EXPECT_EQ(d.Layer(LayerO), QColor(255, 255, 255));
    EXPECT_EQ(d.Connections(), QColor(0, 255, 0));
    EXPECT_EQ(ComputeViaColor(d), QColor(18, 127, 150));

    QTemporaryDir dir;
    TFarbschema user = d;
    user.Set(3, QColor(1, 2, 3));
    ASSERT_TRUE(SaveScheme(dir.path(), 2, user));
    // A system colour code (negative) in the background entry loads as black.
    TFarbschema bad = d;
    bad.Entries[0] = int32_t(0x80000005u);
    ASSERT_TRUE(SaveScheme(dir.path(), 3, bad));
    QFile f(QDir(dir.path()).filePath("C_USER2.DAT"));
    EXPECT_EQ(f.size(), 48);

    const TSchemeSet set = LoadSchemes(dir.path());
    EXPECT_EQ(set.Schemes[0], d);
    EXPECT_EQ(set.Schemes[1], d); // no file: defaults
    EXPECT_EQ(set.Schemes[2].Layer(LayerS1), QColor(1, 2, 3));
    EXPECT_EQ(set.Schemes[3].Background(), QColor(0, 0, 0));
    EXPECT_EQ(set.ViaColor, QColor(18, 127, 150));

    std::array<QColor, 16> custom;
    custom.fill(Qt::white);
    custom[3] = QColor(10, 20, 30);
    ASSERT_TRUE(SaveCustomColours(dir.path(), custom));
    EXPECT_EQ(LoadCustomColours(dir.path())[3], QColor(10, 20, 30));
}

TEST(Render, RasterAndVectorDrawingAgree)
{
    // The screen draws through the raster fast paths; printers and vector
    // files through the painter's transform. Both must show the same shapes.
    ObjektList list;
    list.push_back(Track(LayerC2, 16, {20, -20}, {100, -20}));
    auto arc = InitCircle({150, -60}, 36, 24, LayerS1, ShapeRound);
    arc->Spokes = 0;  // from the right...
    arc->Width = 90;  // ...counter-clockwise to the top
    list.push_back(std::move(arc));
    auto chord = InitCircle({60, -150}, 35, 25, LayerC1, ShapeRound);
    chord->Spokes = 180;
    chord->Width = 0;
    chord->Filled = 1;
    list.push_back(std::move(chord));
    list.push_back(InitPad({150, -150}, LayerC1, ShapeSquare, 5, 20));
    list.push_back(InitSmdPad({60, -60}, 30, LayerC1, 16));

    struct Probe {
        int x, y;
        QColor colour;
    };
    const Probe probes[] = {
        {60, -20, QColor(0, 186, 0)},    // track
        {20, -20, QColor(0, 186, 0)},    // its round end
        {10, -20, QColor(0, 0, 0)},      // beyond the end
        {180, -60, QColor(255, 0, 0)},   // arc start (right)
        {150, -30, QColor(255, 0, 0)},   // arc end (top)
        {150, -90, QColor(0, 0, 0)},     // not drawn below
        {120, -60, QColor(0, 0, 0)},     // not drawn left
        {60, -165, QColor(30, 30, 255)}, // the chord from left over the bottom to the right
        {60, -140, QColor(0, 0, 0)},     // above the chord line
        {165, -135, QColor(30, 30, 255)}, // square pad corner
        {150, -150, QColor(0, 0, 0)},    // its hole
        {48, -60, QColor(30, 30, 255)},  // SMD pad
        {60, -72, QColor(0, 0, 0)},      // beside it
    };
    for (bool vector : {false, true}) {
        Canvas c;
        QPainter p(&c.Image);
        if (vector)
            p.setRenderHint(QPainter::Antialiasing);
        TBoardRenderer r(p, c.State, QTransform(1, 0, 0, -1, 0, 0), QRectF(0, -200, 200, 200));
        EXPECT_EQ(r.Prims().Fast(), !vector);
        r.PaintBoard(list);
        p.end();
        for (const Probe& pr : probes)
            EXPECT_EQ(c.At(pr.x, pr.y), pr.colour) << (vector ? "vector " : "raster ") << pr.x << "," << pr.y;
    }
}

TEST(Render, GridMarkingAxisAndMinimumSpacing)
{
    auto paint = [](double pitch, double zoom, int32_t originX) {
        TRenderState s;
        s.BoardWidth = 2000;
        s.BoardHeight = 2000;
        s.GridPitch = pitch;
        s.GridMarking = 5;
        s.OriginX = originX * 1000;
        QImage img(220, 220, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        const QTransform t(zoom, 0, 0, -zoom, 0, 0);
        TBoardRenderer r(p, s, t, t.inverted().mapRect(QRectF(0, 0, 200, 200)));
        r.DrawBackground();
        r.DrawGrid();
        p.end();
        return img;
    };
    // Origin on the third line: lines 3, 8, 13 are marked, the third is the axis.
    const QImage img = paint(100, 0.1, 300);
    const QColor grid(70, 70, 70), axis(130, 130, 150), back(0, 0, 0);
    auto at = [&](int x) { return QColor(img.pixel(x, 105)); };
    EXPECT_EQ(at(30), axis);
    EXPECT_EQ(at(50), grid);
    EXPECT_EQ(at(55), back);
    EXPECT_EQ(at(49), back);   // thin lines are one pixel
    int wide8 = 0, wide13 = 0;
    for (int x = 78; x <= 82; ++x)
        wide8 += at(x) == grid;
    for (int x = 128; x <= 132; ++x)
        wide13 += at(x) == grid;
    EXPECT_EQ(wide8, 2);
    EXPECT_EQ(wide13, 2);
    EXPECT_EQ(at(31), back);   // the axis is one pixel wide

    // Lines closer than four pixels are not drawn at all.
    const QImage none = paint(5, 0.05, 0);
    for (int x = 0; x < 100; ++x)
        ASSERT_EQ(QColor(none.pixel(x, 50)), back) << x;
}

TEST(Render, HandlesOfSelectedUngroupedObjects)
{
    Canvas c;
    ObjektList list;
    auto t = Track(LayerC2, 22, {20, -50}, {180, -50});
    t->Selected = 1;
    list.push_back(std::move(t));
    auto g = Track(LayerC2, 22, {20, -150}, {180, -150});
    g->Selected = 1;
    AddGroupId(*g, 1);
    list.push_back(std::move(g));
    c.Paint(list);
    const QColor blue(0, 0, 255), fuchsia(255, 0, 255);
    EXPECT_EQ(c.At(20, -50), blue);      // node
    EXPECT_EQ(c.At(180, -50), blue);     // node
    EXPECT_EQ(c.At(100, -50), fuchsia);  // inside the hollow virtual node
    EXPECT_EQ(c.At(100 + 7, -50), blue); // its ring, radius 0.7 x 10
    EXPECT_EQ(c.At(20, -150), fuchsia);  // grouped: no handles
    EXPECT_EQ(c.At(107, -150), fuchsia);

    c = Canvas();
    c.State.VirtualNodes = false;
    c.Paint(list);
    EXPECT_EQ(c.At(107, -50), fuchsia);
}
