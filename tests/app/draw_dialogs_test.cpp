// The text and special-form dialogs, typed into as a person does.

#include "app_fixture.h"

#include "edit/text_dlg.h"
#include "app/lay_spin_edit_widget.h"
#include "edit/vieleck_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace corvenna::testing {
namespace {

// Shows a dialog as the active window, so that leaving a box ends its typing.
void ShowActive(QDialog& d)
{
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

// Replaces what a box shows by typed text and leaves the box, as a user does.
void TypeInto(TLaySpinEdit* box, const QString& text)
{
    QDialog* dlg = qobject_cast<QDialog*>(box->window());
    box->Edit()->setFocus();
    box->Edit()->selectAll();
    QTest::keyClicks(box->Edit(), text);
    // Leaving the box ends the typing.
    dlg->findChild<QDialogButtonBox*>()->setFocus();
    QApplication::processEvents();
}

TEST(DrawDialogsTest, BoxesClampNumbersAndKeepTheOldValueForText)
{
    App();
    TVielEckDlg dlg;
    ShowActive(dlg);
    std::vector<QString> said;
    for (TLaySpinEdit* b : dlg.findChildren<TLaySpinEdit*>())
        QObject::connect(b, &TLaySpinEdit::BadInput, [&](const QString& m) { said.push_back(m); });
    struct {
        TLaySpinEdit* Box;
        QString Typed;
        double Value;
        bool Reported;
    } const cases[] = {
        {dlg.SE_Ecken, "0", 1, true},      // below the range: clamped, and said so
        {dlg.SE_Ecken, "250", 99, true},   // above: clamped
        {dlg.SE_Ecken, "12", 12, false},
        {dlg.SE_Ecken, "twelve", 12, true}, // no number: the old value stays
        {dlg.SE_Radius, "1e9", 149.9, true},
        {dlg.SE_Winkeloffset, "-400", -180, true},
        {dlg.SE_Linienbreite, "0.55", 0.55, false},
        {dlg.SE_Linienbreite, "0.4mm", 0.4, true}, // the number typed before the letters counts
    };
    for (const auto& c : cases) {
        said.clear();
        TypeInto(c.Box, c.Typed);
        EXPECT_DOUBLE_EQ(c.Box->Value(), c.Value) << c.Box->objectName().toStdString() << " " << c.Typed.toStdString();
        EXPECT_EQ(!said.empty(), c.Reported) << c.Typed.toStdString();
    }
    EXPECT_EQ(dlg.Polygon().Corners, 12);
    EXPECT_DOUBLE_EQ(dlg.Polygon().RadiusMm, 149.9);
    EXPECT_DOUBLE_EQ(dlg.Polygon().AngleOffset, -180);
}

TEST(DrawDialogsTest, TextDialogValuesQuickAnglesAndHeightLimit)
{
    App();
    TLinienText_Dlg dlg;
    ShowActive(dlg);
    EXPECT_EQ(dlg.E_Text->maxLength(), 50);
    dlg.E_Text->setText("X1");
    QTest::mouseClick(dlg.B_W270, Qt::LeftButton);
    EXPECT_EQ(dlg.Values().Angle, 270);
    QTest::mouseClick(dlg.B_W90, Qt::LeftButton);
    EXPECT_EQ(dlg.Values().Angle, 90);

    // Choosing the thin class raises a small height; typing a smaller one is raised too.
    TypeInto(dlg.SE_Hoehe, "1.0");
    EXPECT_DOUBLE_EQ(dlg.SE_Hoehe->Value(), 1.5);
    dlg.RB_Duenn->click();
    EXPECT_DOUBLE_EQ(dlg.SE_Hoehe->Value(), 2.5);
    TypeInto(dlg.SE_Hoehe, "1.0");
    EXPECT_DOUBLE_EQ(dlg.SE_Hoehe->Value(), 2.5);
    TypeInto(dlg.SE_Hoehe, "12.5");
    EXPECT_DOUBLE_EQ(dlg.SE_Hoehe->Value(), 12.5) << "typing passes through 1 on the way";
    dlg.LimitHeight = false;
    TypeInto(dlg.SE_Hoehe, "1.0");
    EXPECT_DOUBLE_EQ(dlg.SE_Hoehe->Value(), 1.0);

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
            const bool control = qobject_cast<TLaySpinEdit*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                 (qobject_cast<QLineEdit*>(w) && !qobject_cast<TLaySpinEdit*>(w->parent()));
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
