// The template image through the main window: a picture for each board
// side, set up in its dialog, seen under the board with the side's layers.

#include "app_fixture.h"

#include "app/vorlage_dlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

class TemplateTest : public WindowTest {
protected:
    // Points off the grid lines (pitch 127), inside or just outside the pictures.
    std::string At(double x, double y) { return QColor(Screen().pixel(ClientOf(x, y))).name().toStdString(); }
    // The active layer is chosen with its radio button, as the user does.
    void Activate(const char* radio)
    {
        // The photo view's tool window has radio buttons of the same names.
        auto* panel = Window->findChild<QWidget*>(QStringLiteral("P_LayerBK"));
        ASSERT_NE(panel, nullptr);
        auto* r = panel->findChild<QRadioButton*>(QLatin1String(radio));
        ASSERT_NE(r, nullptr) << radio;
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, 8));
        ASSERT_TRUE(r->isChecked()) << radio;
    }
};

} // namespace

TEST_F(TemplateTest, OneTemplatePerSideUnderTheBoard)
{
    // Side 1: a red picture, 120 x 60 pixels at 600 dpi = 508 x 254 units,
    // 10 mm right of and 5 mm below the board's corner. Side 2: a black-and-white
    // bitmap whose black pixels take the template colour.
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0));
    picture.setDotsPerMeterX(23622);
    picture.setDotsPerMeterY(23622);
    ASSERT_TRUE(picture.save(Path("side1.png")));
    QImage mono(120, 60, QImage::Format_Mono);
    mono.setColorTable({QColor(Qt::black).rgb(), QColor(Qt::white).rgb()});
    mono.fill(0);
    mono.setDotsPerMeterX(23622);
    mono.setDotsPerMeterY(23622);
    ASSERT_TRUE(mono.save(Path("side2.bmp")));
    QFile bad(Path("bad.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("no picture");
    bad.close();

    TForm1& w = OpenFixture();
    w.ZoomToBoard();
    w.ColourDialogHook = [](QColor) { return QColor(0, 0, 255); };
    w.DialogHook = [this](QDialog& d) {
        auto& dlg = static_cast<TVorlageDlg&>(d);
        EXPECT_EQ(dlg.PageControl->currentIndex(), 1) << "the active layer C2 opens page 2";
        NextFile = Path("side1.png");
        QTest::mouseClick(dlg.Pages[0].B_Suchen, Qt::LeftButton);
        EXPECT_TRUE(dlg.Pages[0].CB_Vorlage->isChecked());
        EXPECT_EQ(dlg.Pages[0].SE_DPI->value(), 600);
        dlg.Pages[0].SE_XOffset->setValue(100);
        dlg.Pages[0].SE_YOffset->setValue(50);
        NextFile = Path("side2.bmp");
        QTest::mouseClick(dlg.Pages[1].B_Suchen, Qt::LeftButton);
        QTest::mouseClick(dlg.Pages[1].P_Farbe, Qt::LeftButton);
        // A file that is no picture changes nothing.
        NextFile = Path("bad.png");
        QTest::mouseClick(dlg.Pages[1].B_Suchen, Qt::LeftButton);
        EXPECT_TRUE(dlg.Pages[1].CB_Vorlage->isChecked());
        return true;
    };
    Trigger("Vorlage1");
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_TRUE(Messages[0].Text.endsWith(Path("bad.png"))) << Messages[0].Text.toStdString();
    EXPECT_EQ(Messages[0].Icon, TMsgIcon::Error);
    EXPECT_TRUE(w.Project.Modified);
    const std::string background = w.Colours.Background().name().toStdString();

    // Active layer C2: the side 2 template from the board's corner.
    const std::string blue = "#0000ff", red = "#ff0000";
    EXPECT_EQ(At(190, -190), blue);
    EXPECT_EQ(At(560, -190), background);
    EXPECT_EQ(At(190, -320), background);
    // The buttons show while the active side has a picture.
    auto* hide = w.findChild<QToolButton*>("SB_HideVorlage");
    auto* only = w.findChild<QToolButton*>("SB_NurVorlage");
    ASSERT_TRUE(hide && only);
    EXPECT_TRUE(hide->isVisible());
    QTest::mousePress(hide, Qt::LeftButton);
    EXPECT_EQ(At(190, -190), background) << "hidden while held";
    QTest::mouseRelease(hide, Qt::LeftButton);
    EXPECT_EQ(At(190, -190), blue);
    const std::string track = At(1500, -2000);
    EXPECT_NE(track, background);
    QTest::mousePress(only, Qt::LeftButton);
    EXPECT_EQ(At(1500, -2000), background) << "the layers leave while held";
    EXPECT_EQ(At(190, -190), blue);
    QTest::mouseRelease(only, Qt::LeftButton);
    EXPECT_EQ(At(1500, -2000), track);

    // Active layer C1: side 1, 10 mm right of and 5 mm below the corner, 5.08 x 2.54 mm.
    Activate("RB_K1");
    EXPECT_EQ(At(1330, -570), red);
    EXPECT_EQ(At(1060, -520), red);
    EXPECT_EQ(At(1480, -730), red);
    EXPECT_EQ(At(960, -570), background);
    EXPECT_EQ(At(1330, -800), background);
    EXPECT_EQ(At(1560, -570), background);
    EXPECT_EQ(At(190, -190), background);

    // An inner layer shows no template and hides the buttons.
    Activate("RB_I1");
    EXPECT_FALSE(hide->isVisible());
    EXPECT_EQ(At(1330, -570), background);

    // Kept with the board: another board and back loads the pictures again.
    w.SwitchBoard(1);
    w.SwitchBoard(0);
    Activate("RB_K1");
    EXPECT_EQ(At(1330, -570), red);
}

// A layout names its template without a folder: it is found beside the
// layout file, wherever the program was started.
TEST_F(TemplateTest, NameWithoutFolderIsFoundBesideTheLayout)
{
    QImage mono(120, 60, QImage::Format_Mono);
    mono.setColorTable({QColor(Qt::black).rgb(), QColor(Qt::white).rgb()});
    mono.fill(0);
    mono.setDotsPerMeterX(23622);
    mono.setDotsPerMeterY(23622);
    ASSERT_TRUE(mono.save(Path("beside.bmp")));
    TForm1& w = OpenFixture();
    w.ZoomToBoard();
    w.Project.View.TemplateFile2 = "beside.bmp";
    w.Project.View.TemplateShown2 = 1;
    w.SwitchBoard(1);
    w.SwitchBoard(0);
    EXPECT_EQ(w.Project.View.TemplateFile2, "beside.bmp");
    EXPECT_EQ(At(190, -190), "#00ff00");
}
