// A system-font text of an old layout, edited by double-click with its dialog.

#include "app_fixture.h"

#include "app/lay_spin_edit_widget.h"
#include "edit/legacy_text_edit.h"
#include "edit/tool_dispatcher.h"
#include "edit/txt_dlg.h"
#include "model/groups.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

using namespace corvenna;
using namespace corvenna::testing;

namespace {

// Adds nothing to WindowTest; the legacy-text case gets its own fixture name.
class LegacyTextWindowTest : public WindowTest {};

// Builds a legacy font text by hand, double-clicks it with a dialog hook that checks the shown
// values and types new ones, then repeats the double-click with a cancelling hook, and finally
// undoes back to the start.
TEST_F(LegacyTextWindowTest, DoubleClickOnAFontTextEditsItInItsDialogAsOneUndoStep)
{
    TForm1& w = OpenFixture();
    // Fixed zoom and scroll origin, so that the board points given to ClientOf below fall on the
    // text.
    w.SetZoom(0.1);
    w.BoardView()->View.ScrollX = 0;
    w.BoardView()->View.ScrollY = 0;
    w.BoardView()->SyncScrollBars();
    DeselectAll(w.Project.Objects());
    const double dpi = w.screen()->logicalDotsPerInch();
    auto old = std::make_unique<TObjekt>();
    old->Kind = KindLegacyFontText;
    old->Layer = LayerC1;
    old->X = 1000;
    old->Y = -2400;
    // Outer/Inner hold the rectangle's far corner here: the double-click at (1200, -2500) lies
    // between it and (X, Y).
    old->Outer = 1400;
    old->Inner = -2600;
    // Width carries the font height in board terms, derived from 2.5 and the screen's dpi; the
    // dialog shows 2.5 back (checked after the click).
    old->Width = LegacyFontHeight(2.5, dpi);
    old->Text = "OLD";
    w.Project.Objects().push_back(std::move(old));
    w.Tools().DocumentChanged();
    w.RepaintBoard();
    const auto before = EncodeLayout(w.Project);
    // The undo count before the edit, so that exactly one new step can be required.
    const size_t steps = w.Project.Current().UndoList.size();

    QString shownText;
    double shownHeight = 0;
    // Returning true stands for OK, so the changed fields are applied; returning false, as below,
    // stands for Cancel.
    w.DialogHook = [&](QDialog& d) {
        auto* dlg = qobject_cast<TTXT_Dlg*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return false;
        shownText = dlg->E_Text->text();
        shownHeight = dlg->SE_Hoehe->Value();
        EXPECT_TRUE(dlg->RB_0->isChecked());
        EXPECT_EQ(dlg->E_Text->maxLength(), 15);
        dlg->E_Text->setText(QStringLiteral("NEW"));
        dlg->SE_Hoehe->SetValue(5.0);
        // The 90° button ends up in Spokes, checked as 90 below.
        dlg->RB_90->click();
        return true;
    };
    QTest::mouseDClick(w.BoardView()->viewport(), Qt::LeftButton, Qt::NoModifier, ClientOf(1200, -2500));
    EXPECT_EQ(shownText, QStringLiteral("OLD"));
    EXPECT_DOUBLE_EQ(shownHeight, 2.5);
    const TObjekt& t = *w.Project.Objects().back();
    EXPECT_EQ(t.Text, "NEW");
    EXPECT_EQ(t.Width, LegacyFontHeight(5.0, dpi));
    EXPECT_EQ(t.Spokes, 90);
    EXPECT_EQ(t.X, 1000.0f) << "the press of the double-click moves nothing";
    // Turned a quarter: the rectangle runs up from the position, as wide as the font is high.
    EXPECT_GT(t.Outer, 1000.0f);
    EXPECT_GT(t.Inner, -2400.0f);
    // Text, height and angle together make a single undo step.
    EXPECT_EQ(w.Project.Current().UndoList.size(), steps + 1);
    EXPECT_TRUE(w.Project.Modified);

    // Cancel changes nothing.
    const auto edited = EncodeLayout(w.Project);
    w.DialogHook = [](QDialog&) { return false; };
    // (1020, -2380) lies inside the turned rectangle, which now runs up and right from (1000,
    // -2400).
    QTest::mouseDClick(w.BoardView()->viewport(), Qt::LeftButton, Qt::NoModifier, ClientOf(1020, -2380));
    EXPECT_EQ(EncodeLayout(w.Project), edited);

    Trigger("Undo");
    // Deselected as at the start, so that the comparison sees only whether the edit was undone.
    DeselectAll(w.Project.Objects());
    EXPECT_EQ(EncodeLayout(w.Project), before);
}

} // namespace
