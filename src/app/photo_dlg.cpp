/*
 * Builds a non-modal tool window with two exclusive side choices and two check boxes, and reaches
 * its owner only through std::function callbacks, each checked for being set before it is called.
 * A click on any control goes to Changed, and the owner then reads the state through FromBelow,
 * Silkscreen and SeeThrough. Showing and hiding caused by the program, not by the window system,
 * go to Shown and Hidden, and F1 asks for help with a fixed topic.
 */
#include "app/photo_dlg.h"

#include "app/texts_picture.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvenna {

namespace {
constexpr int PhotoHelpTopic = 19300;
}

TRealAnsichtDlg::TRealAnsichtDlg(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("RealAnsichtDlg"));
    setWindowTitle(Tr(tx::TRealAnsichtDlg));
    setAccessibleName(Tr(tx::TRealAnsichtDlg));
    setModal(false);
    auto* layout = new QVBoxLayout(this);

    auto* side = new QGroupBox(Tr(tx::GB_Seite), this);
    side->setObjectName(QStringLiteral("GB_Seite"));
    side->setAccessibleName(Tr(tx::GB_Seite));
    auto* sideLayout = new QVBoxLayout(side);
    auto* group = new QButtonGroup(this);
    // Creates a radio button in the side box, gives it matching object and accessible names, and
    // adds it to the exclusive group with the given id; the ids only reach the idClicked handler,
    // which ignores them.
    auto radio = [&](const char* name, const TText& text, int tag) {
        auto* b = new QRadioButton(Tr(text), side);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(Tr(text));
        group->addButton(b, tag);
        sideLayout->addWidget(b);
        return b;
    };
    RB_K1 = radio("RB_K1", tx::RB_K1, 1);
    RB_K2 = radio("RB_K2", tx::RB_K2, 3);
    RB_K1->setChecked(true);
    layout->addWidget(side);

    auto check = [&](const char* name, const TText& text, bool on) {
        auto* b = new QCheckBox(Tr(text), this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(Tr(text));
        b->setChecked(on);
        layout->addWidget(b);
        // Uses clicked rather than toggled, so setChecked from code, such as setting the start
        // value, does not call Changed.
        connect(b, &QCheckBox::clicked, this, [this] {
            if (Changed)
                Changed();
        });
        return b;
    };
    CB_Bestueckung = check("CB_Bestueckung", tx::CB_Bestueckung, true);
    CB_XRay = check("CB_XRay", tx::CB_XRay, false);
    connect(group, &QButtonGroup::idClicked, this, [this](int) {
        if (Changed)
            Changed();
    });
    // Fixes the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TRealAnsichtDlg::FromBelow() const { return RB_K2->isChecked(); }
bool TRealAnsichtDlg::Silkscreen() const { return CB_Bestueckung->isChecked(); }
bool TRealAnsichtDlg::SeeThrough() const { return CB_XRay->isChecked(); }

void TRealAnsichtDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show and hide events come from the window system, for example on minimising;
    // only those caused by show(), hide() or close() reach the callbacks.
    if (!e->spontaneous() && Shown)
        Shown();
}

void TRealAnsichtDlg::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous() && Hidden)
        Hidden();
}

void TRealAnsichtDlg::keyPressEvent(QKeyEvent* e)
{
    // F1 is consumed here and never reaches QDialog.
    if (e->key() == Qt::Key_F1) {
        if (HelpRequested)
            HelpRequested(PhotoHelpTopic);
        return;
    }
    // Escape closes the window as the dialog's default does.
    QDialog::keyPressEvent(e);
}

} // namespace corvenna
