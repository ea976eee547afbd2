// The printed page drawn into a bitmap at 10 pixels per mm (254 dpi), so a
// board point's pixel is known exactly: (point - tile origin) x 0.1.

#include "view/print_page.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include "gui_app.h"

namespace corvenna {
namespace {

constexpr double Dpi = 254.0; // 0.1 pixel per internal unit

ObjektPtr Track(uint8_t layer, int width, TPunkt a, TPunkt b)
{
    auto t = InitTrack(width, layer);
    AddPoint(*t, a);
    AddPoint(*t, b);
    return t;
}

struct TPrintFixture {
    ObjektList List;
    TPrintBoard Board;
    TPrintOptions Options;

    TPrintFixture(int32_t w = 4000, int32_t h = 3000)
    {
        Board.Objects = &List;
        Board.BoardWidth = w;
        Board.BoardHeight = h;
    }
    void Only(std::initializer_list<int> layers)
    {
        Options.Layers.fill(false);
        for (int l : layers)
            Options.Layers[size_t(l)] = true;
    }
    // The page on a 200 x 150 mm printable area.
    QImage Page() const
    {
        QImage img(2000, 1500, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        auto& self = const_cast<TPrintFixture&>(*this);
        DrawPrintPage(p, Options, self.Board, PrinterMapping(Options, Board, Dpi, Dpi));
        return img;
    }
    // The page pixel of a board point on the first tile (unmirrored).
    static QPoint Px(const TPrintOptions& o, double x, double y)
    {
        return QPoint(int(std::floor((x - o.PrintOffset.x()) * 0.1)), int(std::floor((o.PrintOffset.y() - y) * 0.1)));
    }
    QColor At(double x, double y) const { return QColor(Page().pixel(Px(Options, x, y))); }
};

QColor PixelAt(const QImage& img, QPoint p) { return QColor(img.pixel(p)); }

// The centre of the rectangle around everything not white, in pixels.
QPointF InkCentre(const QImage& img)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                r |= QRect(x, y, 1, 1);
    return QRectF(r).center();
}

// Black within a pixel of p (lines of one pixel land on either side of a pixel edge).
bool BlackNear(const QImage& img, QPoint p)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if ((img.pixel(p + QPoint(dx, dy)) & 0xFFFFFF) == 0)
                return true;
    return false;
}

TEST(PrintState, FreeScaleKeepsTheBoardInPlaceAndDragMovesIt)
{
    TPrintOptions o;
    SetOneToOne(o, false);
    EXPECT_DOUBLE_EQ(o.ScaleDivisor, 1.0);
    SetScalePosition(o, 20);
    EXPECT_DOUBLE_EQ(o.ScaleDivisor, 0.5);
    EXPECT_EQ(o.PrintOffset, QPoint(-50, 50));
    SetScalePosition(o, 1); // 10 %
    EXPECT_DOUBLE_EQ(o.ScaleDivisor, 10.0);
    EXPECT_EQ(o.PrintOffset, QPoint(-1000, 1000));
    SetOneToOne(o, true);
    EXPECT_DOUBLE_EQ(o.ScaleDivisor, 1.0);
    EXPECT_EQ(o.PrintOffset, QPoint(-1000, 1000));

    // A preview 400 pixels wide for 200 mm: a pixel is 50 units; dragging
    // right and down moves the board right and down.
    TPageGeometry page;
    page.PrintableMM = QRectF(0, 0, 200, 280);
    o.PrintOffset = QPoint(-100, 100);
    DragPrint(o, page, 400, 10, 4);
    EXPECT_EQ(o.PrintOffset, QPoint(-600, 300));
}

TEST(PrintState, CentringCentresTheBoardOrItsContent)
{
    // A track off the board's centre; the printable area 200 x 150 mm.
    TPageGeometry page;
    page.PrintableMM = QRectF(0, 0, 200, 150);
    struct Case {
        const char* name;
        bool outline, mirror;
        int tiles;
    } cases[] = {
        {"content", false, false, 1}, {"content mirrored", false, true, 1}, {"content in 3 tiles", false, false, 3},
        {"board", true, false, 1},    {"board mirrored in 2 tiles", true, true, 2},
    };
    for (const Case& c : cases) {
        TPrintFixture f;
        f.List.push_back(Track(LayerC1, 100, {500, -500}, {1500, -500}));
        f.Options.Outline = c.outline;
        f.Options.Mirror = c.mirror;
        f.Options.TileCountX = c.tiles;
        f.Options.TileSpacing = 200;
        CentrePrint(f.Options, f.Board, page);
        const QPointF centre = InkCentre(f.Page());
        EXPECT_NEAR(centre.x(), 1000, 3) << c.name;
        EXPECT_NEAR(centre.y(), 750, 3) << c.name;
    }
}

TEST(PrintPage, PlaneFillsTheBoardAndNegativeInvertsIt)
{
    TPrintFixture f;
    f.Only({LayerC1});
    auto t = Track(LayerC1, 100, {1000, -1500}, {3000, -1500});
    t->Clearance = 100;
    f.List.push_back(std::move(t));
    f.List.push_back(InitPad({500, -500}, LayerC1, ShapeRound, 40, 120));
    f.Options.Colours[LayerC1] = QColor(0, 0, 200);
    const QColor ink(0, 0, 200);

    // Positive with the plane: board in the layer colour, clearances white.
    f.Board.AutoMasseOn[LayerC1] = 1;
    EXPECT_EQ(f.At(2000, -2500), ink);
    EXPECT_EQ(f.At(2000, -1500), ink);        // track
    EXPECT_EQ(f.At(2000, -1500 + 120), Qt::white); // its clearance
    EXPECT_EQ(f.At(500, -500), Qt::white);    // drill hole

    // Negative without the plane: board filled, objects white, holes in colour.
    f.Board.AutoMasseOn[LayerC1] = 0;
    f.Options.Negative = true;
    EXPECT_EQ(f.At(2000, -2500), ink);
    EXPECT_EQ(f.At(2000, -1500), Qt::white);
    EXPECT_EQ(f.At(500 + 80, -500), Qt::white); // pad ring
    EXPECT_EQ(f.At(500, -500), ink);

    // Positive without the plane: paper with the objects in colour.
    f.Options.Negative = false;
    EXPECT_EQ(f.At(2000, -2500), Qt::white);
    EXPECT_EQ(f.At(2000, -1500), ink);
}

TEST(PrintPage, HolesMasksAndDrillPlan)
{
    EnsureGui();
    TPrintFixture f;
    f.Only({LayerC1});
    // A hole without copper, a pad with a mask opening and a pad without a drill.
    f.List.push_back(InitPad({1000, -1000}, LayerC1, ShapeRound, 200, 200));
    f.List.push_back(InitPad({2500, -1000}, LayerC1, ShapeRound, 30, 100));
    auto noDrill = InitPad({2500, -2200}, LayerC2, ShapeRound, 0, 100);
    f.List.push_back(std::move(noDrill));
    const QImage plain = f.Page();
    auto at = [&](const QImage& img, double x, double y) { return PixelAt(img, TPrintFixture::Px(f.Options, x, y)); };
    EXPECT_EQ(at(plain, 1000 - 199, -1000), Qt::black); // rim of the bare hole
    EXPECT_TRUE(BlackNear(plain, TPrintFixture::Px(f.Options, 1000 + 60, -1000 + 60))); // on its cross
    EXPECT_EQ(at(plain, 1000 + 100, -1000), Qt::white);     // inside, off the cross

    f.Options.Special[slMask1] = true;
    f.Options.SpecialColours[slMask1] = QColor(0, 160, 0);
    const QImage mask = f.Page();
    EXPECT_EQ(at(mask, 2500 + 115, -1000), QColor(0, 160, 0)); // pad radius 100 + allowance 30
    EXPECT_EQ(at(mask, 2500 + 145, -1000), Qt::white);

    f.Only({});
    f.Options.Special = {false, false, true};
    const QImage plan = f.Page();
    EXPECT_TRUE(BlackNear(plan, TPrintFixture::Px(f.Options, 2500 + 20, -1000 - 20))); // cross of a drilled pad
    EXPECT_FALSE(BlackNear(plan, TPrintFixture::Px(f.Options, 2500 + 20, -2200 - 20))); // none without a drill

    EXPECT_EQ(DrillPlanLabel(40, false), "0.80");
    EXPECT_EQ(DrillPlanLabel(40, true), "31.5");
}

TEST(PrintPage, MirroredTilesRunFromTheRightAndMirrorEachBoard)
{
    // A 40 x 30 mm board with a pad near its left edge, 3 tiles 2 mm apart.
    TPrintFixture f;
    f.Only({LayerC1});
    f.List.push_back(InitPad({500, -1500}, LayerC1, ShapeRound, 0, 200));
    f.Options.Outline = true;
    f.Options.TileCountX = 3;
    f.Options.TileSpacing = 200;
    const QImage plain = f.Page();
    f.Options.Mirror = true;
    const QImage mirrored = f.Page();
    const QPoint corner = TPrintFixture::Px(f.Options, 0, 0);
    for (int i = 0; i < 3; ++i) {
        const int left = corner.x() + i * 420;
        // The frames lie at the same places, the pads at the other end of each board.
        EXPECT_TRUE(BlackNear(plain, QPoint(left, corner.y() + 100))) << i;
        EXPECT_TRUE(BlackNear(mirrored, QPoint(left, corner.y() + 100))) << i;
        EXPECT_TRUE(BlackNear(mirrored, QPoint(left + 400, corner.y() + 100))) << i;
        EXPECT_EQ(PixelAt(plain, QPoint(left + 50, corner.y() + 150)), Qt::black) << i;
        EXPECT_EQ(PixelAt(plain, QPoint(left + 350, corner.y() + 150)), Qt::white) << i;
        EXPECT_EQ(PixelAt(mirrored, QPoint(left + 350, corner.y() + 150)), Qt::black) << i;
        EXPECT_EQ(PixelAt(mirrored, QPoint(left + 50, corner.y() + 150)), Qt::white) << i;
    }
    // Nothing beyond the third copy.
    EXPECT_EQ(PixelAt(mirrored, QPoint(corner.x() + 3 * 420 + 50, corner.y() + 150)), Qt::white);
}

TEST(PrintPage, TemplatesPrintUnderTheirCopperLayerAtTheirPlace)
{
    // A black-and-white scan of 120 x 60 pixels at 600 dpi (508 x 254 units)
    // for each side: side 1 10 mm right of and 5 mm below the board's corner,
    // side 2 at the corner. A pixel of the page is 10 units.
    QImage scan(120, 60, QImage::Format_Mono);
    scan.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    scan.fill(0);
    TPrintFixture f;
    f.Board.Templates[0].Image = scan;
    f.Board.Templates[0].OffsetX = 100;
    f.Board.Templates[0].OffsetY = 50;
    f.Board.Templates[1].Image = scan;
    f.Options.Template = true;
    f.Options.Colours[LayerC1] = QColor(0, 0, 200);
    f.Options.Colours[LayerC2] = QColor(200, 0, 0);
    const QColor c1(0, 0, 200), c2(200, 0, 0);
    struct Probe {
        double x, y;
        QColor plain;
    } probes[] = {{1020, -520, c1}, {1480, -730, c1}, {980, -600, Qt::white}, {1530, -600, Qt::white},
                  {1250, -770, Qt::white}, {250, -120, c2}, {530, -120, Qt::white}};
    for (const Probe& pr : probes)
        EXPECT_EQ(f.At(pr.x, pr.y), pr.plain) << pr.x << ", " << pr.y;

    // Only the ticked copper layer's side; nothing without the option.
    f.Only({LayerC1});
    EXPECT_EQ(f.At(250, -120), Qt::white);
    EXPECT_EQ(f.At(1250, -600), c1);
    f.Options.Template = false;
    EXPECT_EQ(f.At(1250, -600), Qt::white);

    // A negative prints the scan's paper in the layer colour and its ink white.
    f.Options.Template = true;
    f.Options.Negative = true;
    EXPECT_EQ(f.At(1250, -600), Qt::white);

    // Mirrored about the board: the scan lies 10 mm from the board's right edge.
    f.Options.Negative = false;
    f.Options.Mirror = true;
    const QImage page = f.Page();
    const QPoint corner = TPrintFixture::Px(f.Options, 0, 0); // the right edge when mirrored
    const auto mirrored = [&](double x, double y) {
        return PixelAt(page, QPoint(corner.x() + int(std::floor((4000 - x) * 0.1)), corner.y() + int(-y * 0.1)));
    };
    EXPECT_EQ(mirrored(1020, -520), c1);
    EXPECT_EQ(mirrored(1480, -730), c1);
    EXPECT_EQ(mirrored(980, -600), Qt::white);
    EXPECT_EQ(mirrored(1530, -600), Qt::white);
}

TEST(PrintPage, ClipboardBitmapIsTheFirstTileAt300Dpi)
{
    TPrintFixture f(16000, 10000);
    f.Only({LayerC1});
    f.List.push_back(InitPad({1000, -5000}, LayerC1, ShapeRound, 0, 300));
    f.Options.TileCountX = 2;
    const QImage img = PrintClipboardImage(f.Options, f.Board);
    EXPECT_EQ(img.size(), QSize(1890, 1181));
    const int y = 590;
    const int padX = Round(1000 * 1889.0 / 16000);
    EXPECT_EQ(PixelAt(img, QPoint(padX, y)), Qt::black);
    f.Options.Mirror = true;
    const QImage mirrored = PrintClipboardImage(f.Options, f.Board);
    EXPECT_EQ(PixelAt(mirrored, QPoint(1889 - padX, y)), Qt::black);
    EXPECT_EQ(PixelAt(mirrored, QPoint(padX, y)), Qt::white);
}

} // namespace
} // namespace corvenna
