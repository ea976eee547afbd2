// The print window and the image export, driven through the real main window.

#include "app/image_export_dlg.h"
#include "app/photo_dlg.h"
#include "app/print_dlg.h"
#include "app/print_option_dlgs.h"
#include "app/print_preview_widget.h"
#include "app/vorlage_dlg.h"
#include "app_fixture.h"
#include "cli/pdf_raster.h"
#include "view/photo.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QToolButton>

namespace corvenna::testing {
namespace {

// A black 1-bit scan of 120 x 60 pixels at 600 dpi (5.08 x 2.54 mm).
bool WriteBlackScan(const QString& path)
{
    QImage scan(120, 60, QImage::Format_Mono);
    scan.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    scan.fill(0);
    scan.setDotsPerMeterX(23622);
    scan.setDotsPerMeterY(23622);
    return scan.save(path);
}

// The template dialog, when it opens, loads scan as the template of the
// side on page, 10 mm right of and 5 mm below the board's corner.
void LoadScanAsTemplate(TForm1& w, QString& nextFile, const QString& scan, int page)
{
    w.DialogHook = [&nextFile, scan, page](QDialog& d) {
        auto* dlg = qobject_cast<TVorlageDlg*>(&d);
        if (!dlg)
            return false;
        nextFile = scan;
        QTest::mouseClick(dlg->Pages[page].B_Suchen, Qt::LeftButton);
        dlg->Pages[page].SE_XOffset->setValue(100);
        dlg->Pages[page].SE_YOffset->setValue(50);
        return true;
    };
}

using namespace pdftest;

class PrintWindow : public WindowTest {
protected:
    // Runs the print command; inside, the print window is shown and `drive`
    // works it as the user does. Sub-dialogs go to `sub`.
    void WithPrintWindow(const std::function<void(TPrint_Dlg&)>& drive,
                         const std::function<bool(QDialog&)>& sub = nullptr)
    {
        bool shown = false;
        Window->DialogHook = [&](QDialog& d) {
            if (auto* print = qobject_cast<TPrint_Dlg*>(&d)) {
                shown = true;
                print->show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(print));
                QApplication::processEvents();
                drive(*print);
                print->reject();
                return false;
            }
            return sub ? sub(d) : false;
        };
        Trigger("Drucken1");
        EXPECT_TRUE(shown);
    }

    static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); }
};

TEST_F(PrintWindow, LayersScaleMirrorAndTilesReachThePdf)
{
    OpenFixture();
    Window->Project.Objects()[2]->Selected = 1;
    const QString pdf = Path("print.pdf");
    WithPrintWindow(
        [&](TPrint_Dlg& d) {
            // Only C2: the track and the through-plated via.
            for (int l : {1, 2, 4, 5, 6, 7})
                Click(d.CB_Layer[size_t(l)]);
            Click(d.CB_Infozeile);
            Click(d.Spiegeln);
            Click(d.S_Frei);
            d.S_Wert->setValue(20);
            EXPECT_EQ(d.L_Scale->text(), "200%");
            EXPECT_EQ(d.Options().PrintOffset, QPoint(-50, 50));
            Click(d.findChild<QPushButton*>("KachelBtn"));
            EXPECT_EQ(d.Options().TileCountX, 2);
            // A folder that can not be written: a message, no file, and the window stays.
            NextFile = Path("missing/folder/print.pdf");
            Click(d.findChild<QPushButton*>("B_PDF"));
            EXPECT_EQ(Messages.size(), 1u);
            EXPECT_TRUE(!Messages.empty() && Messages[0].Icon == TMsgIcon::Error);
            EXPECT_FALSE(QFile::exists(NextFile));
            NextFile = pdf;
            Click(d.findChild<QPushButton*>("B_PDF"));
        },
        [](QDialog& sub) {
            auto* tiles = qobject_cast<TKachel_Dlg*>(&sub);
            if (!tiles)
                return false;
            tiles->KachelX->setValue(2);
            return true;
        });
    ASSERT_TRUE(QFile::exists(pdf));
    const int dpi = 300;
    const QImage page = RenderPdf(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    // The board's corner lies 1 mm inside the 5 mm margin; at 200 % the track
    // (board y 20 mm, x 5..35 mm, 1 mm wide) is 62 mm of ink, twice.
    EXPECT_NEAR(RowInkNear(page, 6 + 40, dpi).LengthMM, 124, 0.1);
    // The via (board x 10 mm, y 10 mm) sits at the far side of each mirrored copy.
    const double viaY = 6 + 20;
    EXPECT_GT(Ink(page, PixelOf(6 + 60 + 1.5, dpi), PixelOf(viaY, dpi)), 0.9);
    EXPECT_GT(Ink(page, PixelOf(6 + 80 + 60 + 1.5, dpi), PixelOf(viaY, dpi)), 0.9);
    EXPECT_LT(Ink(page, PixelOf(6 + 20 + 1.5, dpi), PixelOf(viaY, dpi)), 0.1);
    // The selection is not printed in its own colour and stays as it was.
    EXPECT_TRUE(Window->Project.Objects()[2]->Selected);
}

TEST_F(PrintWindow, TemplateOfSide1PrintsInItsPlace)
{
    // A black scan of 120 x 60 pixels at 600 dpi, 10 mm right of and 5 mm
    // below the board's corner: 5.08 x 2.54 mm of ink at page mm 16..21.08,
    // 11..13.54 (the corner lies 6 mm from the sheet's edges).
    ASSERT_TRUE(WriteBlackScan(Path("scan.bmp")));
    OpenFixture();
    LoadScanAsTemplate(*Window, NextFile, Path("scan.bmp"), 0);
    Trigger("Vorlage1");
    ASSERT_TRUE(Messages.empty());
    const QString pdf = Path("template.pdf");
    WithPrintWindow([&](TPrint_Dlg& d) {
        Click(d.CB_Infozeile);
        Click(d.CB_Vorlage);
        NextFile = pdf;
        Click(d.findChild<QPushButton*>("B_PDF"));
    });
    const int dpi = 300;
    const QImage page = RenderPdf(pdf, dpi);
    ASSERT_FALSE(page.isNull());
    const int y = PixelOf(12.3, dpi);
    EXPECT_GT(Ink(page, PixelOf(16.3, dpi), y), 0.9);
    EXPECT_GT(Ink(page, PixelOf(20.8, dpi), y), 0.9);
    EXPECT_LT(Ink(page, PixelOf(15.7, dpi), y), 0.1);
    EXPECT_LT(Ink(page, PixelOf(21.4, dpi), y), 0.1);
    EXPECT_NEAR(RowInkNear(page, 12.3, dpi).LengthMM, 5.08, 0.1);
}

TEST_F(PrintWindow, DraggingMovesTheBoardAndCalibrationIsChecked)
{
    WriteLanguage(1);
    OpenFixture();
    const std::vector<QString> refused{"1.3", "nan", "inf", "-nan", "1e999", "NaN"};
    size_t next = 0;
    WithPrintWindow(
        [&](TPrint_Dlg& d) {
            QWidget* box = d.PaintBox1;
            const QPoint from(box->width() / 2, box->height() / 2);
            QTest::mousePress(box, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(20, 10)), box->mapToGlobal(QPointF(from + QPoint(20, 10))),
                             Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(box, &move);
            QTest::mouseRelease(box, Qt::LeftButton, {}, from + QPoint(20, 10));
            // 20 pixels right and 10 down move the board as far on the sheet.
            const double unitsPerPixel = d.PageGeometry().PrintableWidthMM() * 100.0 / box->width();
            EXPECT_NEAR(d.Options().PrintOffset.x(), -100 - 20 * unitsPerPixel, 1);
            EXPECT_NEAR(d.Options().PrintOffset.y(), 100 + 10 * unitsPerPixel, 1);

            // Out of range, and what passes a range check written as
            // "x < lo || x > hi": each is refused and the factors stay.
            for (size_t i = 0; i < refused.size(); ++i) {
                Click(d.findChild<QPushButton*>("KorrekturBtn"));
                EXPECT_DOUBLE_EQ(d.Options().CorrectionX, 1.0) << refused[i].toStdString();
                EXPECT_DOUBLE_EQ(d.Options().CorrectionY, 1.0) << refused[i].toStdString();
            }
            ASSERT_EQ(Messages.size(), refused.size());
            for (const auto& m : Messages)
                EXPECT_EQ(m.Text, "Please enter values from 0.8 to 1.2");
        },
        [&](QDialog& sub) {
            auto* k = qobject_cast<TKorrekturDlg*>(&sub);
            if (!k)
                return false;
            const QString t = refused[std::min(next++, refused.size() - 1)];
            k->HKorrektur->setText(next % 2 ? t : QStringLiteral("1"));
            k->VKorrektur->setText(next % 2 ? QStringLiteral("1") : t);
            return true;
        });
}

TEST_F(PrintWindow, SettingsOutsideTheBoxesRangesReadAsTheDefaults)
{
    {
        TIniFile ini(Path("CORVENNA50.INI"));
        ini.setValue("Drucken/BP_Height", "2000000000"); // a drill text 20 km high
        ini.setValue("Drucken/LS_LA", "-30");
        ini.setValue("Drucken/LS_SMD", "nan");
        ini.setValue("Drucken/LS_Sonstige", "5");
    }
    OpenFixture();
    WithPrintWindow([&](TPrint_Dlg& d) {
        EXPECT_EQ(d.Options().DrillPlanTextHeight, 100);
        EXPECT_EQ(d.Options().PadMaskAllowance, 30);
        EXPECT_EQ(d.Options().SMDMaskAllowance, 10);
        EXPECT_EQ(d.Options().LineMaskAllowance, 5);
    });
}

TEST_F(PrintWindow, SettingsAreKeptInTheSettingsFile)
{
    OpenFixture();
    WithPrintWindow([&](TPrint_Dlg& d) {
        Click(d.CB_Gitter);
        d.MutableOptions().Colours[LayerC1] = QColor(0, 0, 255);
    });
    TIniFile ini(Path("CORVENNA50.INI"));
    EXPECT_EQ(ini.value("Drucken/Gitter").toString(), "0");
    EXPECT_EQ(ini.value("Drucken/K1").toString(), QString::number(255 * 65536));
    EXPECT_EQ(ini.value("Drucken/B1").toString(), "255");
}

class ImageExport : public WindowTest {
protected:
    // Exports through the menu item; the export dialog (if any) is set to
    // colour at dpi and confirmed with its OK button.
    void Export(const char* action, const QString& file, int dpi = 100)
    {
        Window->DialogHook = [&](QDialog& d) {
            auto* e = qobject_cast<TExportDlg*>(&d);
            if (!e)
                return false;
            e->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
            QTest::mouseClick(e->RB_Farbe, Qt::LeftButton, {}, QPoint(6, e->RB_Farbe->height() / 2));
            e->TrackBar->setValue(dpi);
            QTest::mouseClick(e->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
            return e->result() == QDialog::Accepted;
        };
        NextFile = file;
        Trigger(action);
    }
};

TEST_F(ImageExport, EveryFormatFromTheMenuDecodes)
{
    OpenFixture();
    // The track on C2 at board (20 mm, 20 mm) of the 40 x 30 mm board.
    const QColor copper = Window->Colours.Layer(LayerC2);
    const QColor background = Window->Colours.Background();
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    };
    struct Case {
        const char* action;
        const char* file;
    } cases[] = {{"N1", "a.bmp"}, {"JPGjpg1", "a.jpg"}, {"GIFExport1", "a.gif"}, {"PNGExport1", "a.png"}};
    for (const Case& c : cases) {
        Export(c.action, Path(c.file));
        const QImage img(Path(c.file));
        ASSERT_FALSE(img.isNull()) << c.file;
        EXPECT_EQ(img.size(), QSize(157, 118)) << c.file;
        EXPECT_TRUE(near(img.pixelColor(img.width() / 2, img.height() * 2 / 3), copper)) << c.file;
        EXPECT_TRUE(near(img.pixelColor(img.width() / 2, img.height() / 6), background)) << c.file;
    }
    EXPECT_TRUE(Messages.empty());

    Export("SVGExport1", Path("a.svg"));
    QSvgRenderer svg(Path("a.svg"));
    ASSERT_TRUE(svg.isValid());
    QImage drawn(400, 300, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    Export("PDFExport1", Path("a.pdf"));
    const QImage pdf = RenderPdf(Path("a.pdf"), 254);
    ASSERT_FALSE(pdf.isNull());
    EXPECT_NEAR(pdf.width(), 400, 1); // the board at its size
    EXPECT_NEAR(pdf.height(), 300, 1);
    // Both drawings at 0.1 mm per pixel: the track at y 20 mm, background at
    // 5 mm (the PDF is rendered in grey).
    EXPECT_TRUE(near(drawn.pixelColor(200, 200), copper)) << drawn.pixelColor(200, 200).name().toStdString();
    EXPECT_TRUE(near(drawn.pixelColor(200, 50), background));
    EXPECT_GT(qGray(pdf.pixel(200, 200)), qGray(pdf.pixel(200, 50)) + 60);
    EXPECT_EQ(qGray(pdf.pixel(200, 50)), qGray(background.rgb()));
    Export("EMFExport1", Path("a.emf"));
    QFile emf(Path("a.emf"));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    EXPECT_EQ(emf.read(44).mid(40, 4), QByteArray(" EMF"));
}

// The template of the active side (C2 in the fixture) is part of the
// exported picture: a black scan of 120 x 60 pixels at 600 dpi, 10 mm right
// of and 5 mm below the corner, in the default template colour.
TEST_F(ImageExport, TemplateOfTheActiveSideIsInThePicture)
{
    ASSERT_TRUE(WriteBlackScan(Path("scan.bmp")));
    OpenFixture();
    LoadScanAsTemplate(*Window, NextFile, Path("scan.bmp"), 1);
    Trigger("Vorlage1");
    ASSERT_TRUE(Messages.empty());
    // 200 dpi: the scan covers pixels x 78.7..118.7, y 39.4..59.4.
    Export("PNGExport1", Path("t.png"), 200);
    const QImage img(Path("t.png"));
    ASSERT_EQ(img.size(), QSize(315, 236));
    const QColor green(0, 255, 0), background = Window->Colours.Background();
    EXPECT_EQ(img.pixelColor(80, 41), green);
    EXPECT_EQ(img.pixelColor(117, 58), green);
    EXPECT_EQ(img.pixelColor(77, 50), background);
    EXPECT_EQ(img.pixelColor(120, 50), background);
    EXPECT_EQ(img.pixelColor(100, 38), background);
    EXPECT_EQ(img.pixelColor(100, 61), background);
    EXPECT_TRUE(Messages.empty());
}

// The photo view exports as it is shown: from below, mirrored about the board.
TEST_F(ImageExport, PhotoViewExportsAsShown)
{
    TForm1& w = OpenFixture();
    QTest::mouseClick(w.ToolButton(tbRealAnsicht), Qt::LeftButton);
    QTest::mouseClick(w.RealAnsichtDlg()->RB_K2, Qt::LeftButton);
    ASSERT_TRUE(w.PhotoView && w.PhotoFromBelow);
    Export("PNGExport1", Path("photo.png"), 300);
    const QImage img(Path("photo.png"));
    ASSERT_EQ(img.size(), QSize(472, 354));
    // The plated pad's ring at board (10.8 mm, 10 mm) shows at 40 - 10.8 mm.
    const auto at = [&](double xMm, double yMm) { return img.pixelColor(int(xMm * 300 / 25.4), int(yMm * 300 / 25.4)); };
    EXPECT_EQ(at(40 - 10.8, 10).name(), photo::ExposedCopper.name());
    EXPECT_EQ(at(10.8, 10).name(), photo::Substrate.name());
    EXPECT_TRUE(w.PhotoView);
}

TEST_F(ImageExport, LargeBitmapIsAskedForAndFailuresLeaveNoFile)
{
    WriteLanguage(1);
    OpenFixture();
    auto resize = [&](int32_t w, int32_t h) {
        Window->Project.View.BoardWidth = Window->BoardView()->View.BoardWidth = w;
        Window->Project.View.BoardHeight = Window->BoardView()->View.BoardHeight = h;
    };
    resize(30000, 30000);
    Answer = QMessageBox::Cancel;
    Export("N1", Path("big.bmp"), 600);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.startsWith("You are about to create a large bitmap."));
    EXPECT_FALSE(QFile::exists(Path("big.bmp")));

    resize(4000, 3000);
    Messages.clear();
    Export("N1", Path("missing/folder/a.bmp"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
    EXPECT_FALSE(QFile::exists(Path("missing/folder/a.bmp")));
}

} // namespace
} // namespace corvenna::testing
