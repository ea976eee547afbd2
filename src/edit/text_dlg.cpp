/*
 * Builds the text dialog from named widgets whose accessible names come from their captions, and
 * moves values between it and TTextValues. SetValues fills the widgets and Values reads them back,
 * with the radio group ids serving as the 0..2 class values. While LimitHeight is set, the height
 * is raised to the stroke class's minimum on the height box's EditExit, when a stroke class is
 * switched on, and on OK. SetValues turns the limit off while it sets class and height, and each
 * showing of the dialog puts the focus into the selected text.
 */
#include "edit/text_dlg.h"

#include "app/texts.h"
#include "app/texts_draw.h"
#include "app/ui_text.h"
#include "app/lay_spin_edit_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvenna {

QString SpokenCaption(const TText& t)
{
    // Drops the '&' mnemonic marker and any trailing colons and spaces, so a caption such as
    // "&Height: " becomes "Height".
    QString s = Tr(t);
    s.remove(QLatin1Char('&'));
    while (s.endsWith(QLatin1Char(':')) || s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

namespace {

// Returns the same widget, so creating and naming fit in one expression.
template <class W>
W* Named(W* w, const char* name, const QString& spoken)
{
    w->setObjectName(QLatin1String(name));
    w->setAccessibleName(spoken);
    return w;
}

// The id given here is what checkedId returns, and Thickness and Values use it directly as the
// class value.
QRadioButton* Radio(const char* name, const TText& t, QButtonGroup* group, int id, QWidget* parent)
{
    auto* r = Named(new QRadioButton(Tr(t), parent), name, SpokenCaption(t));
    group->addButton(r, id);
    return r;
}

} // namespace

TLinienText_Dlg::TLinienText_Dlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLinienText_Dlg"));
    setWindowTitle(Tr(tx::TLinienText_Dlg));
    setAccessibleName(Tr(tx::TLinienText_Dlg));
    auto* layout = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    E_Text = Named(new QLineEdit(this), "E_Text", SpokenCaption(tx::E_Text));
    E_Text->setMaxLength(MaxTextLength);
    E_Text->setMinimumWidth(260);
    form->addRow(Tr(tx::E_Text), E_Text);
    // The height's bounds are the same MinTextHeightMm..MaxTextHeightMm that text_place.h gives
    // for texts.
    SE_Hoehe = Named(new TLaySpinEdit(MinTextHeightMm, MaxTextHeightMm, 0.1, 1, this), "SE_Hoehe", SpokenCaption(tx::SE_Hoehe));
    // The signals are connected only at the end of the constructor, so these default settings
    // never trigger ApplyHeightLimit.
    SE_Hoehe->SetValue(5.0);
    form->addRow(Tr(tx::SE_Hoehe), SE_Hoehe);
    layout->addLayout(form);

    auto* classes = new QHBoxLayout;
    auto* thick = Named(new QGroupBox(Tr(tx::Strichstaerke), this), "GB_Strichstaerke", Tr(tx::Strichstaerke));
    auto* tl = new QVBoxLayout(thick);
    Thick_ = new QButtonGroup(this);
    RB_Duenn = Radio("RB_Duenn", tx::RB_Duenn, Thick_, 0, thick);
    RB_Normal = Radio("RB_Normal", tx::RB_Normal, Thick_, 1, thick);
    RB_Dick = Radio("RB_Dick", tx::RB_Dick, Thick_, 2, thick);
    for (QRadioButton* r : {RB_Duenn, RB_Normal, RB_Dick})
        tl->addWidget(r);
    // Normal is checked by default, matching the TTextValues defaults for thickness and style.
    RB_Normal->setChecked(true);
    classes->addWidget(thick);

    auto* style = Named(new QGroupBox(Tr(tx::Schriftstil), this), "GB_Stil", Tr(tx::Schriftstil));
    auto* sl = new QVBoxLayout(style);
    Style_ = new QButtonGroup(this);
    RB_Stil_Eng = Radio("RB_Stil_Eng", tx::RB_Stil_Eng, Style_, 0, style);
    RB_Stil_Normal = Radio("RB_Stil_Normal", tx::RB_Stil_Normal, Style_, 1, style);
    RB_Stil_Weit = Radio("RB_Stil_Weit", tx::RB_Stil_Weit, Style_, 2, style);
    for (QRadioButton* r : {RB_Stil_Eng, RB_Stil_Normal, RB_Stil_Weit})
        sl->addWidget(r);
    RB_Stil_Normal->setChecked(true);
    classes->addWidget(style);

    auto* mirror = Named(new QGroupBox(Tr(tx::Spiegeln), this), "GB_Spiegeln", Tr(tx::Spiegeln));
    auto* ml = new QVBoxLayout(mirror);
    CB_Horz = Named(new QCheckBox(Tr(tx::CB_Horz), mirror), "CB_Horz", SpokenCaption(tx::CB_Horz));
    CB_Vert = Named(new QCheckBox(Tr(tx::CB_Vert), mirror), "CB_Vert", SpokenCaption(tx::CB_Vert));
    ml->addWidget(CB_Horz);
    ml->addWidget(CB_Vert);
    ml->addStretch(1);
    classes->addWidget(mirror);
    layout->addLayout(classes);

    auto* angle = new QHBoxLayout;
    auto* angleLabel = new QLabel(Tr(tx::SE_Winkel), this);
    angle->addWidget(angleLabel);
    SE_Winkel = Named(new TLaySpinEdit(0, 359, 1, 0, this), "SE_Winkel", SpokenCaption(tx::SE_Winkel));
    angleLabel->setBuddy(SE_Winkel);
    angle->addWidget(SE_Winkel);
    // Each pair holds the member that receives the button and its angle; the loop creates the
    // button and stores it through that pointer.
    const std::pair<QPushButton**, int> quick[] = {{&B_W0, 0}, {&B_W90, 90}, {&B_W180, 180}, {&B_W270, 270}};
    for (auto [button, tag] : quick) {
        const QString caption = QString::number(tag) + QStringLiteral("°");
        *button = new QPushButton(caption, this);
        (*button)->setObjectName(QStringLiteral("B_W%1").arg(tag));
        (*button)->setAccessibleName(caption);
        (*button)->setAutoDefault(false);
        (*button)->setFixedWidth(44);
        // The tag is captured by value, so each button sets its own angle.
        connect(*button, &QPushButton::clicked, this, [this, tag] { SE_Winkel->SetValue(tag); });
        angle->addWidget(*button);
    }
    angle->addStretch(1);
    layout->addLayout(angle);

    auto* number = new QHBoxLayout;
    CB_WillsteZahl = Named(new QCheckBox(Tr(tx::CB_WillsteZahl), this), "CB_WillsteZahl", SpokenCaption(tx::CB_WillsteZahl));
    number->addWidget(CB_WillsteZahl);
    SE_Start = Named(new TLaySpinEdit(0, 9999, 1, 0, this), "SE_Start", Tr(tx::SE_Start));
    SE_Start->SetValue(1);
    number->addWidget(SE_Start);
    number->addStretch(1);
    layout->addLayout(number);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    box->button(QDialogButtonBox::Ok)->setText(Tr(tx::Ok));
    box->button(QDialogButtonBox::Cancel)->setText(Tr(tx::Cancel));
    box->button(QDialogButtonBox::Help)->setText(Tr(tx::Help));
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Asks for help with a fixed topic number; with no HelpRequested set, the button does nothing.
    connect(box, &QDialogButtonBox::helpRequested, this, [this] {
        if (HelpRequested)
            HelpRequested(13000);
    });
    layout->addWidget(box);

    // The limit is applied when the height has been typed, not on every key.
    connect(SE_Hoehe, &TLaySpinEdit::EditExit, this, [this] { ApplyHeightLimit(); });
    // idToggled fires for the button switched off as well as the one switched on, so acting only
    // on "on" applies the limit once per change, with the new class already checked.
    connect(Thick_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            ApplyHeightLimit();
    });
}

// checkedId is -1 when no button is checked; that case counts as class 0.
int TLinienText_Dlg::Thickness() const { return std::max(Thick_->checkedId(), 0); }

void TLinienText_Dlg::ApplyHeightLimit()
{
    if (!LimitHeight)
        return;
    // For example, thin (0) gives a minimum of 2.5, so a height of 1.5 is raised to 2.5.
    const double min = MinHeightForThickness(Thickness());
    if (SE_Hoehe->Value() < min)
        SE_Hoehe->SetValue(min);
}

void TLinienText_Dlg::SetValues(const TTextValues& v)
{
    E_Text->setText(ToUi(v.Text));
    // Filling the dialog from a text shows its height as it is.
    const bool limit = LimitHeight;
    // Setting the stroke class fires idToggled and would otherwise raise the height; a stored thin
    // text of 1.2 mm would wrongly show 2.5.
    LimitHeight = false;
    // The clamp keeps the id on one of the three buttons that exist, so button() finds a button to
    // check.
    Thick_->button(std::clamp(v.Thickness, 0, 2))->setChecked(true);
    SE_Hoehe->SetValue(v.HeightMm);
    LimitHeight = limit;
    Style_->button(std::clamp(v.Style, 0, 2))->setChecked(true);
    SE_Winkel->SetValue(v.Angle);
    CB_Horz->setChecked(v.MirrorH);
    CB_Vert->setChecked(v.MirrorV);
    CB_WillsteZahl->setChecked(v.AutoNumber);
    SE_Start->SetValue(v.StartNumber);
}

TTextValues TLinienText_Dlg::Values() const
{
    TTextValues v;
    v.Text = FromUi(E_Text->text());
    v.HeightMm = SE_Hoehe->Value();
    v.Thickness = Thickness();
    v.Style = std::max(Style_->checkedId(), 0);
    // The spin boxes hold doubles, and the angle and start number are rounded to whole numbers.
    v.Angle = Round(SE_Winkel->Value());
    v.MirrorH = CB_Horz->isChecked();
    v.MirrorV = CB_Vert->isChecked();
    v.AutoNumber = CB_WillsteZahl->isChecked();
    v.StartNumber = Round(SE_Start->Value());
    return v;
}

void TLinienText_Dlg::FocusText()
{
    E_Text->setFocus(Qt::OtherFocusReason);
    E_Text->selectAll();
}

void TLinienText_Dlg::showEvent(QShowEvent* e)
{
    // The focus is set after the base handling, every time the dialog is shown.
    QDialog::showEvent(e);
    FocusText();
}

void TLinienText_Dlg::accept()
{
    // A height still being typed counts as entered.
    ApplyHeightLimit();
    // The limit runs first so that Values, read after the dialog closes, already returns the
    // raised height.
    QDialog::accept();
}

} // namespace corvenna
