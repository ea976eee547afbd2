/*
 * Builds a group box with four checkable buttons at the corners of a picture label, each paired
 * with a label. Holes and SetHoles convert between the buttons' check states and TReferenceHoles.
 * Every toggle, and every SetHoles, runs RefreshLabels, which enables each label only while its
 * button is checked.
 */
#include "app/refholes_widget.h"

#include "app/language.h"
#include "app/texts_export.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace corvenna {

namespace {

// The button shows a circle character. Its tooltip and accessible name carry the corner's text, so
// it can be identified without its label.
QToolButton* Corner(const char* name, const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    b->setText(QStringLiteral("\u25CB"));
    b->setAccessibleName(text);
    b->setToolTip(text);
    b->setFixedSize(22, 22);
    return b;
}

QLabel* CornerLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TReferenceHolesBox::TReferenceHolesBox(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GroupBox3"));
    setTitle(Tr(tx::HolesGroup));
    auto* grid = new QGridLayout(this);
    L_OL = CornerLabel("L_OL", Tr(tx::HoleTopLeft), this);
    L_OR = CornerLabel("L_OR", Tr(tx::HoleTopRight), this);
    L_UL = CornerLabel("L_UL", Tr(tx::HoleBottomLeft), this);
    L_UR = CornerLabel("L_UR", Tr(tx::HoleBottomRight), this);
    // The buttons take their text from the labels, so the labels must be created first.
    SB_Nullpunkt_OL = Corner("SB_Nullpunkt_OL", L_OL->text(), this);
    SB_Nullpunkt_OR = Corner("SB_Nullpunkt_OR", L_OR->text(), this);
    SB_Nullpunkt_UL = Corner("SB_Nullpunkt_UL", L_UL->text(), this);
    SB_Nullpunkt_UR = Corner("SB_Nullpunkt_UR", L_UR->text(), this);
    auto* picture = new QLabel(Tr(tx::HolesPicture), this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::Box);
    picture->setMinimumSize(90, 50);
    // Labels sit in columns 0 and 4 and buttons in 1 and 3, with the picture in column 2 of the
    // middle row, so each button sits at a corner of the picture.
    grid->addWidget(L_OL, 0, 0, Qt::AlignRight);
    grid->addWidget(SB_Nullpunkt_OL, 0, 1);
    grid->addWidget(SB_Nullpunkt_OR, 0, 3);
    grid->addWidget(L_OR, 0, 4);
    grid->addWidget(picture, 1, 2);
    grid->addWidget(L_UL, 2, 0, Qt::AlignRight);
    grid->addWidget(SB_Nullpunkt_UL, 2, 1);
    grid->addWidget(SB_Nullpunkt_UR, 2, 3);
    grid->addWidget(L_UR, 2, 4);
    for (QToolButton* b : {SB_Nullpunkt_OL, SB_Nullpunkt_OR, SB_Nullpunkt_UL, SB_Nullpunkt_UR})
        connect(b, &QToolButton::toggled, this, [this] { RefreshLabels(); });
    // Gives the initial state from a default-constructed TReferenceHoles.
    SetHoles(TReferenceHoles{});
}

TReferenceHoles TReferenceHolesBox::Holes() const
{
    TReferenceHoles h;
    h.TopLeft = SB_Nullpunkt_OL->isChecked();
    h.TopRight = SB_Nullpunkt_OR->isChecked();
    h.BottomLeft = SB_Nullpunkt_UL->isChecked();
    h.BottomRight = SB_Nullpunkt_UR->isChecked();
    return h;
}

void TReferenceHolesBox::SetHoles(const TReferenceHoles& h)
{
    SB_Nullpunkt_OL->setChecked(h.TopLeft);
    SB_Nullpunkt_OR->setChecked(h.TopRight);
    SB_Nullpunkt_UL->setChecked(h.BottomLeft);
    SB_Nullpunkt_UR->setChecked(h.BottomRight);
    // setChecked emits toggled only when the state changes. The explicit call also refreshes
    // labels whose buttons already had the requested state.
    RefreshLabels();
}

void TReferenceHolesBox::RefreshLabels()
{
    L_OL->setEnabled(SB_Nullpunkt_OL->isChecked());
    L_OR->setEnabled(SB_Nullpunkt_OR->isChecked());
    L_UL->setEnabled(SB_Nullpunkt_UL->isChecked());
    L_UR->setEnabled(SB_Nullpunkt_UR->isChecked());
}

} // namespace corvenna
