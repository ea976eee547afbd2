// The text and special-form dialogs, typed into as a person does.

#include "app_fixture.h"

#include "edit/text_dlg.h"
#include "edit/value_box_widget.h"
#include "edit/vieleck_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace corvenna::testing {
namespace {

// Replaces what a box shows by typed text and leaves the box, as a user does.
void TypeInto(TValueBox* box, const QString& text)
{
    box->setFocus();
    box->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(box->findChild<QLineEdit*>(), text);
    box->interpretText();
}

TEST(DrawDialogsTest, BoxesClampNumbersAndKeepTheOldValueForText)
{
    App();
    TVielEckDlg dlg;
    std::vector<QString> said;
    dlg.ShowMessage = [&](const QString& m) { said.push_back(m); };
    struct {
        TValueBox* Box;
        QString Typed;
        double Value;
        bool Reported;
    } const cases[] = {
        {dlg.SE_Ecken, "0", 1, false},           // below the range: clamped
        {dlg.SE_Ecken, "250", 99, false},        // above: clamped
        {dlg.SE_Ecken, "12", 12, false},
        {dlg.SE_Ecken, "twelve", 12, true},       // no number: the old value stays
        {dlg.SE_Radius, "3,5", 3.5, false},      // a decimal comma is a point
        {dlg.SE_Radius, "1e9", 149.9, false},
        {dlg.SE_Winkeloffset, "-400", -180, false},
        {dlg.SE_Linienbreite, "0.4mm", 0.4, true},
        {dlg.SE_Spirale_Umdrehungen, "", 6, false}, // emptied: the old value returns silently
    };
    for (const auto& c : cases) {
        said.clear();
        TypeInto(c.Box, c.Typed);
        EXPECT_DOUBLE_EQ(c.Box->value(), c.Value) << c.Box->objectName().toStdString() << " " << c.Typed.toStdString();
        ASSERT_EQ(said.size(), c.Reported ? 1u : 0u) << c.Typed.toStdString();
        if (c.Reported) {
            EXPECT_TRUE(said[0].contains(c.Typed)) << said[0].toStdString();
        }
    }
}

TEST(DrawDialogsTest, OkTakesWhatIsStillBeingTyped)
{
    App();
    TVielEckDlg dlg;
    dlg.SE_Ecken->setFocus();
    dlg.SE_Ecken->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(dlg.SE_Ecken->findChild<QLineEdit*>(), "8");
    dlg.SetSpiralPage(false);
    dlg.accept();
    EXPECT_EQ(dlg.Polygon().Corners, 8);
    EXPECT_FALSE(dlg.SpiralPage());
}

TEST(DrawDialogsTest, TextDialogValuesQuickAnglesAndHeightLimit)
{
    App();
    TLinienText_Dlg dlg;
    EXPECT_EQ(dlg.E_Text->maxLength(), 50);
    dlg.E_Text->setText("X1");
    QTest::mouseClick(dlg.B_W270, Qt::LeftButton);
    EXPECT_EQ(dlg.Values().Angle, 270);
    QTest::mouseClick(dlg.B_W90, Qt::LeftButton);
    EXPECT_EQ(dlg.Values().Angle, 90);

    // Choosing the thin class raises a small height; typing a smaller one is raised too.
    TypeInto(dlg.SE_Hoehe, "1.0");
    EXPECT_DOUBLE_EQ(dlg.SE_Hoehe->value(), 1.5);
    dlg.RB_Duenn->click();
    EXPECT_DOUBLE_EQ(dlg.SE_Hoehe->value(), 2.5);
    TypeInto(dlg.SE_Hoehe, "1.0");
    EXPECT_DOUBLE_EQ(dlg.SE_Hoehe->value(), 2.5);
    dlg.LimitHeight = false;
    TypeInto(dlg.SE_Hoehe, "1.0");
    EXPECT_DOUBLE_EQ(dlg.SE_Hoehe->value(), 1.0);

    dlg.RB_Stil_Weit->click();
    dlg.CB_Vert->setChecked(true);
    dlg.CB_WillsteZahl->setChecked(true);
    TypeInto(dlg.SE_Start, "12000");
    const TTextValues v = dlg.Values();
    EXPECT_EQ(v.Text, "X1");
    EXPECT_EQ(v.Thickness, 0);
    EXPECT_EQ(v.Style, 2);
    EXPECT_TRUE(v.MirrorV);
    EXPECT_FALSE(v.MirrorH);
    EXPECT_TRUE(v.AutoNumber);
    EXPECT_EQ(v.StartNumber, 9999);

    // Filling the dialog from a text shows its height even below the class minimum.
    dlg.LimitHeight = true;
    TTextValues small = v;
    small.HeightMm = 0.8;
    small.Thickness = 0;
    dlg.SetValues(small);
    EXPECT_DOUBLE_EQ(dlg.Values().HeightMm, 0.8);
}

TEST(DrawDialogsTest, EveryControlHasItsNameAndASpokenName)
{
    App();
    TLinienText_Dlg text;
    TVielEckDlg form;
    for (QDialog* d : {static_cast<QDialog*>(&text), static_cast<QDialog*>(&form)}) {
        EXPECT_FALSE(d->objectName().isEmpty());
        for (QWidget* w : d->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                 (qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w->parent()));
            if (!control || qobject_cast<QDialogButtonBox*>(w->parent()) || w->objectName().startsWith("qt_"))
                continue;
            EXPECT_FALSE(w->objectName().isEmpty()) << w->metaObject()->className();
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        }
    }
    EXPECT_NE(text.findChild<QRadioButton*>("RB_Dick"), nullptr);
    EXPECT_NE(form.findChild<QWidget*>("SE_Spirale_Abstand"), nullptr);
}

} // namespace
} // namespace corvenna::testing
