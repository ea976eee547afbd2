// The component wizard through the main window: every family set up in the
// dialog as a person does, its preview, the pattern carried in the paste mode
// and placed with the mouse as one group and one undo step.

#include "app_fixture.h"

#include "app/lay_spin_edit_widget.h"
#include "edit/bt_wizard_dlg.h"
#include "edit/tool_dispatcher.h"
#include "model/groups.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace corvenna::testing {
namespace {

// Adds the helpers that work the component wizard dialog the way a person would.
class WizardTest : public WindowTest {
protected:
    // Runs the wizard; `use` works the shown dialog and says whether to press OK.
    void RunWizard(TForm1& w, const std::function<bool(TBTWizardDlg&)>& use)
    {
        bool ran = false;
        // The hook takes over the dialog the window is about to show. It captures `ran` and `use`
        // by reference, so it is cleared right after the trigger, before they go out of scope.
        w.DialogHook = [&](QDialog& d) {
            auto* dlg = qobject_cast<TBTWizardDlg*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg)
                return false;
            ran = true;
            // Shown and made active because `Type` and `ChooseFamily` send keys and move focus
            // inside it.
            dlg->show();
            dlg->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
            const bool ok = use(*dlg);
            // The real button is clicked rather than calling `accept()`, so the dialog's own OK or
            // Cancel handling runs.
            QTest::mouseClick(ok ? dlg->OKBtn : dlg->CancelBtn, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_FALSE(dlg->isVisible());
            // Tells the window whether the dialog was accepted.
            return dlg->result() == QDialog::Accepted;
        };
        Trigger("BauteilAssistent1");
        w.DialogHook = nullptr;
        EXPECT_TRUE(ran);
    }

    // Selects all so the typed text replaces the old value, then moves focus to B_Default and
    // processes events, so the edit sees focus leave before the next step.
    static void Type(TLaySpinEdit* box, const QString& text)
    {
        box->Edit()->setFocus();
        box->Edit()->selectAll();
        QTest::keyClicks(box->Edit(), text);
        box->window()->findChild<QPushButton*>(QStringLiteral("B_Default"))->setFocus();
        QApplication::processEvents();
    }

    // Steps with arrow keys one index at a time, as a user would. `typ` must be a valid index of
    // CB_Typ, or the loop never ends.
    static void ChooseFamily(TBTWizardDlg& d, int typ)
    {
        d.CB_Typ->setFocus();
        while (d.CB_Typ->currentIndex() != typ)
            QTest::keyClick(d.CB_Typ, d.CB_Typ->currentIndex() < typ ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
    }

    // Pixels of the preview that are not its background.
    static int DrawnPixels(TBTWizardDlg& d, QRect* bounds = nullptr)
    {
        const QImage img = d.PB_Vorschau->grab().toImage();
        int n = 0;
        QRect b;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != d.PreviewBackground) {
                    ++n;
                    b |= QRect(x, y, 1, 1);
                }
        if (bounds)
            *bounds = b;
        return n;
    }

    // The pointer is moved first, then clicked at the same point, so the placement happens where
    // the pattern was carried to.
    void PlaceAt(TForm1& w, double x, double y)
    {
        QWidget* vp = w.BoardView()->viewport();
        QTest::mouseMove(vp, ClientOf(x, y));
        QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, ClientOf(x, y));
        QApplication::processEvents();
    }
};

TEST_F(WizardTest, EveryFamilyPreviewsAndPlacesItsPatternAsOneGroup)
{
    TForm1& w = OpenFixture();
    struct {
        int Typ;
        bool Smd;
        QString Total;
    } const cases[] = {{WizardSingleRow, false, "8"}, {WizardDoubleRow, true, "16"}, {WizardQuad, false, "32"},
                       {WizardRing, true, "16"},      {WizardTwoRings, false, "32"}};
    // The list size before each case; it is moved on at the end of each round, so each case checks
    // only its own new pads.
    size_t objects = w.Project.Objects().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typ);
        // SMD patterns go on C1 and through-hole patterns on C2; the kinds and layers checked
        // after placing follow this choice.
        w.SetActiveLayer(c.Smd ? LayerC1 : LayerC2);
        const size_t undoSteps = w.Project.Current().UndoList.size();
        RunWizard(w, [&](TBTWizardDlg& d) {
            ChooseFamily(d, c.Typ);
            // Values survive a family change, so Default is pressed to load this family's own
            // values.
            QTest::mouseClick(d.B_Default, Qt::LeftButton);
            QTest::mouseClick(c.Smd ? d.SB_SMD : d.SB_Rund, Qt::LeftButton);
            EXPECT_EQ(d.SE_SMDX->isEnabled(), c.Smd);
            EXPECT_EQ(d.SE_XPad->isEnabled(), !c.Smd);
            EXPECT_EQ(d.SE_VAnz->isEnabled(), c.Typ == WizardQuad);
            EXPECT_EQ(d.SE_X->isEnabled(), c.Typ == WizardQuad);
            EXPECT_EQ(d.SE_Y->isEnabled(), c.Typ != WizardSingleRow && c.Typ != WizardRing);
            QRect drawn;
            EXPECT_GT(DrawnPixels(d, &drawn), 200);
            EXPECT_EQ(d.L_Total->text(), c.Total);
            // Centred, with the margin kept.
            EXPECT_GE(drawn.left(), 4);
            EXPECT_LE(drawn.right(), 185);
            EXPECT_NEAR(drawn.center().x(), 95, 3);
            EXPECT_NEAR(drawn.center().y(), 95, 3);
            // The preview filled the clipboard.
            EXPECT_EQ(w.Clipboard.Objects.size(), size_t(c.Total.toInt()));
            return true;
        });
        // After OK the window is in insert mode with the pattern waiting, and nothing on the board
        // is selected yet.
        ASSERT_EQ(w.ToolMode, tmInsert);
        EXPECT_EQ(SelectedCount(w.Project.Objects()), 0);
        EXPECT_EQ(w.Clipboard.Objects.size(), size_t(c.Total.toInt()));
        PlaceAt(w, 2000, -1500);
        EXPECT_EQ(w.ToolMode, tmStandard);
        const ObjektList& list = w.Project.Objects();
        ASSERT_EQ(list.size(), objects + size_t(c.Total.toInt()));
        EXPECT_EQ(w.Project.Current().UndoList.size(), undoSteps + 1);
        for (size_t i = objects; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->Kind, c.Smd ? KindSmdPad : KindPad);
            EXPECT_EQ(list[i]->Layer, c.Smd ? LayerC1 : LayerC2);
            // Every new pad shares the first new pad's groups, and those groups are non-empty, so
            // the pattern is placed as one group.
            EXPECT_EQ(list[i]->Groups, list[objects]->Groups);
            EXPECT_TRUE(list[i]->Selected);
        }
        EXPECT_FALSE(list[objects]->Groups.empty());
        objects = list.size();
    }
    // Each placement is one undo step.
    w.UndoCommand();
    EXPECT_EQ(w.Project.Objects().size(), objects - 32);
}

TEST_F(WizardTest, ValuesStayForTheRunAndOnlyDefaultResetsThem)
{
    TForm1& w = OpenFixture();
    RunWizard(w, [&](TBTWizardDlg& d) {
        ChooseFamily(d, WizardQuad);
        Type(d.SE_HAnz, "3");
        Type(d.SE_VAnz, "1");
        Type(d.SE_X, "10");
        // Quad with 3 pads on each horizontal side and 1 on each vertical side: 3 + 3 + 1 + 1 = 8.
        EXPECT_EQ(d.L_Total->text(), "8");
        // A family change keeps every value; only the default button loads the family's.
        ChooseFamily(d, WizardTwoRings);
        EXPECT_EQ(d.SE_HAnz->Value(), 3);
        EXPECT_EQ(d.SE_X->Value(), 10);
        // The same 3 now gives 3 pads per ring, 6 in all.
        EXPECT_EQ(d.L_Total->text(), "6");
        // Switched back to quad before cancelling, so the clipboard keeps a quad pattern.
        ChooseFamily(d, WizardQuad);
        return false;
    });
    EXPECT_EQ(w.ToolMode, tmStandard);
    // Cancel leaves the last pattern in the clipboard: a quad of 3 + 3 + 1 + 1.
    EXPECT_EQ(w.Clipboard.Objects.size(), 8u);
    // The last two pads are the vertical-side pair, 1000 apart in X after SE_X was set to 10.
    EXPECT_EQ(PadCentre(*w.Clipboard.Objects[6]), (TPunkt{0, 127}));
    EXPECT_EQ(PadCentre(*w.Clipboard.Objects[7]), (TPunkt{1000, 127}));

    // The second run opens with the values of the cancelled run. Only Default brings back 8, 8 and
    // 25.4.
    RunWizard(w, [&](TBTWizardDlg& d) {
        EXPECT_EQ(d.CB_Typ->currentIndex(), WizardQuad);
        EXPECT_EQ(d.SE_HAnz->Value(), 3);
        EXPECT_EQ(d.SE_X->Value(), 10);
        QTest::mouseClick(d.B_Default, Qt::LeftButton);
        EXPECT_EQ(d.SE_HAnz->Value(), 8);
        EXPECT_EQ(d.SE_VAnz->Value(), 8);
        EXPECT_EQ(d.SE_X->Value(), 25.4);
        EXPECT_EQ(d.L_Total->text(), "32");
        return false;
    });
}

TEST_F(WizardTest, OkTakesTheLastTypedValueAndTheMilUnit)
{
    TForm1& w = OpenFixture();
    // Set before the dialog opens. Length fields then show mil, while the count field does not.
    w.SetUnitMil(true);
    RunWizard(w, [&](TBTWizardDlg& d) {
        ChooseFamily(d, WizardSingleRow);
        QTest::mouseClick(d.B_Default, Qt::LeftButton);
        EXPECT_TRUE(d.SE_D->Mil());
        EXPECT_FALSE(d.SE_HAnz->Mil());
        Type(d.SE_D, "200"); // mil
        Type(d.SE_HAnz, "2");
        return true;
    });
    ASSERT_EQ(w.Clipboard.Objects.size(), 2u);
    // 200 mil × 2.54 = 508, the second pad's X.
    EXPECT_NEAR(w.Clipboard.Objects[1]->X, 508, 0.01);
    EXPECT_EQ(w.ToolMode, tmInsert);
}

TEST_F(WizardTest, FrenchTexts)
{
    WriteLanguage(2);
    TForm1& w = OpenFixture();
    RunWizard(w, [&](TBTWizardDlg& d) {
        // Texts come from language file 2, written before the fixture opens.
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Empreintes simplifiées"));
        EXPECT_EQ(d.CB_Typ->itemText(2), QString::fromUtf8("Carré (QUAD)"));
        EXPECT_EQ(d.CancelBtn->text(), "&Annuler");
        EXPECT_EQ(d.B_Default->text(), QString::fromUtf8("Défaut"));
        return false;
    });
}

} // namespace
} // namespace corvenna::testing
