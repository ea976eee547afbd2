// corvenna-cli print, run as the built program; the PDF is measured after
// pdftoppm has rendered it.

#include "cli/cli_runner.h"
#include "cli/pdf_raster.h"
#include "model/layout_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvenna {
namespace {

using namespace pdftest;

constexpr int Dpi = 400;

// A 150 x 120 mm board: a 100 mm track (0.5 mm wide) along y = 5 mm from
// x = 10 mm, and a 100 mm track down x = 140 mm from y = 15 mm, both on C1.
// On A4 with the 5 mm margin and the default offset of 1 mm the board's
// top-left corner lies at (6 mm, 6 mm) on the paper.
class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        TProject p;
        p.NewBoard("Main");
        p.View.BoardWidth = 15000;
        p.View.BoardHeight = 12000;
        p.SaveBoardState();
        auto track = [](TPunkt a, TPunkt b) {
            auto t = InitTrack(50, LayerC1);
            AddPoint(*t, a);
            AddPoint(*t, b);
            return t;
        };
        p.Objects().push_back(track({1000, -500}, {11000, -500}));
        p.Objects().push_back(track({14000, -1500}, {14000, -11500}));
        file_ = dir_.filePath("board.lay");
        const auto bytes = EncodeLayout(p);
        QFile f(file_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }

    // The page printed with the options, rendered at Dpi.
    QImage Print(QStringList extra)
    {
        const QString out = dir_.filePath("out.pdf");
        QFile::remove(out);
        const TCliRun r = RunCli(QStringList{"print", file_, "-o", out, "--no-info-line"} + extra);
        EXPECT_EQ(r.Code, 0) << r.Err;
        const QImage img = RenderPdf(out, Dpi);
        EXPECT_FALSE(img.isNull());
        return img;
    }

    QTemporaryDir dir_;
    QString file_;
};

TEST_F(PrintCommand, OneToOneIsTrueToSizeAndMirrorsAboutTheBoard)
{
    // Each track is 100 mm plus its round ends, 100.5 mm of ink.
    const QImage plain = Print({});
    const TInkRun across = RowInkNear(plain, 11, Dpi);
    const TInkRun down = ColumnInkNear(plain, 146, Dpi);
    EXPECT_NEAR(across.LengthMM, 100.5, 0.05);
    EXPECT_NEAR(across.CentreMM, 66, 0.05);
    EXPECT_NEAR(down.LengthMM, 100.5, 0.05);
    EXPECT_NEAR(down.CentreMM, 71, 0.05);

    // Mirrored, the board stays where it was on the paper and its content turns over.
    const QImage mirrored = Print({"--mirror"});
    const TInkRun acrossM = RowInkNear(mirrored, 11, Dpi);
    EXPECT_NEAR(acrossM.LengthMM, 100.5, 0.05);
    EXPECT_NEAR(acrossM.CentreMM, 6 + 150 - 60, 0.05);
    EXPECT_NEAR(ColumnInkNear(mirrored, 16, Dpi).LengthMM, 100.5, 0.05);
}

TEST_F(PrintCommand, CalibrationAndScaleStretchThePrint)
{
    const QImage calibrated = Print({"--calibration", "1.2,1"});
    EXPECT_NEAR(RowInkNear(calibrated, 11, Dpi).LengthMM, 120.6, 0.05);
    EXPECT_NEAR(ColumnInkNear(calibrated, 6 + 140 * 1.2, Dpi).LengthMM, 100.5, 0.05);

    // At 50 % the board's corner stays 1 mm from the edges.
    const QImage half = Print({"--scale", "50"});
    const TInkRun across = RowInkNear(half, 6 + 2.5, Dpi);
    EXPECT_NEAR(across.LengthMM, 50.25, 0.05);
    EXPECT_NEAR(across.CentreMM, 6 + 30, 0.05);
}

TEST_F(PrintCommand, RefusesBadChoices)
{
    const QString out = dir_.filePath("bad.pdf");
    for (const QStringList& bad : {QStringList{"--scale", "15"}, QStringList{"--scale", "1100"},
                                   QStringList{"--calibration", "0.7,1"}, QStringList{"--tiles", "0,1"},
                                   QStringList{"--tiles", "21,1"}, QStringList{"--layers", "C1,X9"},
                                   QStringList{"--colours", "C1=nocolour"}, QStringList{"--paper", "b7"},
                                   QStringList{"--tile-spacing", "51"}}) {
        const TCliRun r = RunCli(QStringList{"print", file_, "-o", out} + bad);
        EXPECT_EQ(r.Code, 2) << bad.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
    EXPECT_EQ(RunCli({"print", dir_.filePath("missing.lay"), "-o", out}).Code, 1);
}

} // namespace
} // namespace corvenna
