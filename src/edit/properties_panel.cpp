// The panel itself: choosing the page, the summary and the board page, and
// the write-back machinery the pages share (properties_pages_panel.cpp).

#include "edit/properties_panel.h"

#include "app/lay_spin_edit_widget.h"
#include "app/language.h"
#include "app/texts.h"
#include "app/texts_props.h"
#include "app/ui_text.h"
#include "model/project.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// Page order that Refresh and ShowDrawn use as QStackedWidget indices and PageName uses as an
// index into PageNames, so it has to match the order in which the constructor adds the pages. For
// example, PageSummary is 6, the seventh page added.
enum TPage { PagePad, PageTrack, PageZone, PageText, PageSmd, PageCircle, PageSummary, PageBoard };
// Each entry sits at the same position as its TPage value, so a new page needs an entry here, an
// enum value and an addWidget call, all at the same position.
const char* const PageNames[] = {"Loetauge", "Leiterbahn", "Flaeche", "Text", "SMD", "Kreisring", "Ausrichten", "Platine"};

} // namespace

TEigenschaftenDlg::TEigenschaftenDlg(TProject& project, QWidget* parent) : QWidget(parent), Project_(project)
{
    setObjectName(QStringLiteral("TEigenschaftenDlg"));
    setAccessibleName(Tr(tx::Panel7));
    // No fixed minimum width: the widest page's labels and boxes decide it,
    // so that no language's labels are cut off.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(4);
    L_Titel_ = new QLabel(this);
    L_Titel_->setObjectName(QStringLiteral("L_Titel"));
    QFont f = L_Titel_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    L_Titel_->setFont(f);
    col->addWidget(L_Titel_);
    Pages_ = new QStackedWidget(this);
    Pages_->setObjectName(QStringLiteral("PageControl1"));
    // The add order gives each page its index, and that index must equal its TPage value, because
    // pages are chosen by those values and not by name.
    Pages_->addWidget(BuildPadPage());
    Pages_->addWidget(BuildTrackPage());
    Pages_->addWidget(BuildZonePage());
    Pages_->addWidget(BuildTextPage());
    Pages_->addWidget(BuildSmdPage());
    Pages_->addWidget(BuildCirclePage());
    Pages_->addWidget(BuildSummaryPage());
    Pages_->addWidget(BuildBoardPage());
    // Gives each page the object name of its PageNames entry, so PageName returns the same string
    // the current page carries.
    for (int i = 0; i < Pages_->count(); ++i)
        Pages_->widget(i)->setObjectName(QLatin1String(PageNames[i]));
    col->addWidget(Pages_);
    col->addStretch(1);
}

// The constructor adds all eight pages, so the current index always falls within PageNames.
QString TEigenschaftenDlg::PageName() const { return QLatin1String(PageNames[Pages_->currentIndex()]); }

void TEigenschaftenDlg::SetOptions(const TPanelOptions& o) { Options_ = o; }

void TEigenschaftenDlg::SetMil(bool mil)
{
    // Restores the earlier Filling_ value instead of clearing it, so a unit switch made during a
    // fill leaves that fill's guard in place. While the flag is set, any EditChange or EditExit
    // the unit switch raises is ignored by the handlers that Box connects.
    const bool f = Filling_;
    Filling_ = true;
    for (TLaySpinEdit* b : LengthBoxes_)
        b->SetMil(mil);
    Filling_ = f;
}

void TEigenschaftenDlg::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Forced because Refresh does nothing while the panel is hidden, so a panel shown again could
    // still hold values from before it was hidden.
    Refresh(true);
}

// ---------------------------------------------------------------- shared pieces

TLaySpinEdit* TEigenschaftenDlg::Box(const char* name, double min, double max, double step, int decimals,
                                     bool length, std::function<void()> write)
{
    // Builds one spin box and wires it into the shared write-back path: Backup records an undo
    // state, EditChange runs the page's write callback, and EditExit refreshes so that corrections
    // show once the box is left.
    auto* b = new TLaySpinEdit(min, max, step, decimals);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(QLatin1String(name));
    b->Edit()->setAccessibleName(QLatin1String(name));
    b->SetMitEinheit(length);
    // Only length boxes are kept here, so SetMil switches the unit of these boxes and leaves
    // unitless boxes such as angles alone.
    if (length)
        LengthBoxes_.push_back(b);
    connect(b, &TLaySpinEdit::Backup, this, [this] { Backup(); });
    // The write callback is captured by value. It is skipped while Filling_ is set, so values the
    // panel puts into boxes during a fill never go back to the object.
    connect(b, &TLaySpinEdit::EditChange, this, [this, write] {
        if (!Filling_)
            write();
    });
    // Corrections (limits, raised sizes) show once the user leaves the box.
    connect(b, &TLaySpinEdit::EditExit, this, [this] {
        if (!Filling_)
            Refresh();
    });
    return b;
}

QCheckBox* TEigenschaftenDlg::Check(const char* name, const QString& text, std::function<void()> write)
{
    auto* c = new QCheckBox(text);
    c->setObjectName(QLatin1String(name));
    c->setAccessibleName(text);
    // The order is undo state first, then the write, then the refresh, so the undo step holds the
    // value from before the click and the box then shows what the write produced, including any
    // correction.
    connect(c, &QCheckBox::clicked, this, [this, write] {
        if (Filling_)
            return;
        Backup();
        write();
        Refresh();
    });
    return c;
}

QRadioButton* TEigenschaftenDlg::Radio(const char* name, const QString& text, std::function<void()> write)
{
    auto* r = new QRadioButton(text);
    r->setObjectName(QLatin1String(name));
    r->setAccessibleName(text);
    // Same order as Check: Backup, write, Refresh, with fills ignored.
    connect(r, &QRadioButton::clicked, this, [this, write] {
        if (Filling_)
            return;
        Backup();
        write();
        Refresh();
    });
    return r;
}

bool TEigenschaftenDlg::EditedValid() const
{
    // Edited_ is a raw pointer that can outlast its object. It counts as valid only while a board
    // exists and the pointer is still found in the project's object list, so a deleted object is
    // never written to.
    return Edited_ && Project_.HasBoard() && IndexOf(Project_.Objects(), Edited_) >= 0;
}

void TEigenschaftenDlg::Backup()
{
    // Does nothing during a fill or when no undo handler is set.
    if (Filling_ || !OnBackup)
        return;
    // Recording the undo state refreshes the commands, and with them this panel: not now.
    Recording_ = true;
    // Recording_ is set around the call, so Refresh and ShowDrawn return at once if the handler
    // calls back into the panel while the undo state is being recorded.
    OnBackup();
    Recording_ = false;
}

void TEigenschaftenDlg::WriteBack(const std::function<void(TObjekt&)>& change, bool text)
{
    if (Filling_ || !EditedValid())
        return;
    TObjekt& o = *Edited_;
    // OnUpdate runs before the change so it sees the object's old state. Afterwards only one of
    // the two handlers runs: a text change with OnTextChange unset falls through to OnInvalidate.
    if (OnUpdate)
        OnUpdate(o);
    change(o);
    if (text && OnTextChange)
        OnTextChange(o);
    else if (OnInvalidate)
        OnInvalidate(o);
}

// Origin values are scaled by 1000 relative to board units, and one shown unit is 100 board units.
// For example, OriginX 500000 and x 1500 give (1500 − 500) / 100 = 10.
double TEigenschaftenDlg::ShownX(double x) const { return (x - Project_.View.OriginX / 1000.0) / 100.0; }
// The sign is reversed against ShownX. For example, OriginY 0 and y −2000 give (0 − (−2000)) / 100
// = 20.
double TEigenschaftenDlg::ShownY(double y) const { return (Project_.View.OriginY / 1000.0 - y) / 100.0; }

TPunkt TEigenschaftenDlg::BoardPointOf(double shownXmm, double shownYmm) const
{
    // Inverse of ShownX and ShownY, narrowed to float. Shown x 10 with OriginX 500000 gives 10·100
    // + 500 = 1500, which matches the ShownX example.
    return TPunkt{float(shownXmm * 100.0 + Project_.View.OriginX / 1000.0),
                  float(Project_.View.OriginY / 1000.0 - shownYmm * 100.0)};
}

void TEigenschaftenDlg::SetBoxValue(TLaySpinEdit* box, double v)
{
    // The box the user types in keeps the typed text.
    if (ForceFill_ || !box->Editing())
        box->SetValue(v);
}

bool TEigenschaftenDlg::GroundPlaneRuleHolds(const TObjekt& o) const
{
    // True only when the object and the active layer are both copper, the active layer's ground
    // plane is on, and the object is either on the active layer or a plated pad.
    const int active = Project_.View.ActiveLayerNumber();
    if (!IsCopperLayer(o.Layer) || !IsCopperLayer(active) || !Project_.View.GroundPlaneOn(active))
        return false;
    return o.Layer == active || IsPlatedPad(o);
}

void TEigenschaftenDlg::EnableKeepOut(const TObjekt& o, QCheckBox* box)
{
    box->setChecked(o.KeepOut != 0);
    // The check mark always follows o.KeepOut; only whether the box can be used depends on the
    // ground plane rule.
    box->setEnabled(GroundPlaneRuleHolds(o));
}

// ---------------------------------------------------------------- refresh

void TEigenschaftenDlg::ShowDrawn(const TObjekt* drawn)
{
    // nullptr ends the drawing preview, and the panel falls back to the current selection.
    if (!drawn) {
        Refresh();
        return;
    }
    // Only tracks and zones being drawn are shown here. Any other kind leaves the panel as it is.
    if (Recording_ || !isVisible() || (drawn->Kind != KindTrack && drawn->Kind != KindZone))
        return;
    // Nothing to write back to until the object is on the board.
    Edited_ = nullptr;
    // Ends every box's period, as Refresh does when the edited object changes, because the values
    // shown from here on belong to an object that is not yet on the board.
    for (TLaySpinEdit* b : findChildren<TLaySpinEdit*>())
        b->EndPeriod();
    Filling_ = true;
    if (drawn->Kind == KindTrack) {
        L_Titel_->setText(Tr(tx::PropTrack));
        FillTrack(*drawn);
        Pages_->setCurrentIndex(PageTrack);
    } else {
        L_Titel_->setText(Tr(tx::PropZone));
        FillZone(*drawn);
        Pages_->setCurrentIndex(PageZone);
    }
    // Disables the pages so the drawn object cannot be edited. Refresh turns them back on.
    Pages_->setEnabled(false);
    Filling_ = false;
}

void TEigenschaftenDlg::Refresh(bool force)
{
    if (Recording_ || (!force && !isVisible()) || !Project_.HasBoard())
        return;
    Pages_->setEnabled(true);
    int counts[9] = {};
    TObjekt* single = nullptr;
    int total = 0;
    // Counts the selected objects and keeps the last one. single matters only when total is 1.
    for (auto& p : Project_.Objects())
        if (p->Selected) {
            ++total;
            if (p->Kind < 9)
                ++counts[p->Kind];
            single = p.get();
        }
    TObjekt* before = Edited_;
    Edited_ = total == 1 ? single : nullptr;
    // Another object (or none): what was typed belonged to the old one. Every
    // field shows the new values, and the next edit is a new undo step.
    ForceFill_ = Edited_ != before;
    // ForceFill_ stays set through all fills below and is cleared at the end, so SetBoxValue and
    // FillBoard overwrite even a field that has focus.
    if (ForceFill_) {
        TextRecorded_ = false;
        for (TLaySpinEdit* b : findChildren<TLaySpinEdit*>())
            b->EndPeriod();
    }
    Filling_ = true;
    if (Edited_) {
        const TObjekt& o = *Edited_;
        // Each case sets the title, fills its page while Filling_ is set, and only then switches
        // to that page.
        switch (o.Kind) {
        case KindPad:
            L_Titel_->setText(Tr(tx::PropPad));
            FillPad(o);
            Pages_->setCurrentIndex(PagePad);
            break;
        case KindTrack:
            L_Titel_->setText(Tr(tx::PropTrack));
            FillTrack(o);
            Pages_->setCurrentIndex(PageTrack);
            break;
        case KindZone:
            L_Titel_->setText(Tr(tx::PropZone));
            FillZone(o);
            Pages_->setCurrentIndex(PageZone);
            break;
        case KindText:
            L_Titel_->setText(Tr(tx::PropText));
            FillText(o);
            Pages_->setCurrentIndex(PageText);
            break;
        case KindSmdPad:
            L_Titel_->setText(Tr(tx::PropSmd));
            FillSmd(o);
            Pages_->setCurrentIndex(PageSmd);
            break;
        case KindCircle:
            L_Titel_->setText(Tr(tx::PropCircle));
            FillCircle(o);
            Pages_->setCurrentIndex(PageCircle);
            break;
        default:
            // A kind without a page (an old font text): only its count.
            Edited_ = nullptr;
            break;
        }
    }
    // With Edited_ set, neither branch runs. Otherwise several objects, or a single one without a
    // page, lead to the summary. For example, one old font text gives total 1 with Edited_ null,
    // so the summary shows it as one element.
    if (!Edited_ && total > 0) {
        L_Titel_->setText(Tr(tx::PropSelection));
        FillSummary();
        Pages_->setCurrentIndex(PageSummary);
    } else if (total == 0) {
        L_Titel_->setText(Tr(tx::PropBoard));
        FillBoard();
        Pages_->setCurrentIndex(PageBoard);
    }
    Filling_ = false;
    ForceFill_ = false;
}

// ---------------------------------------------------------------- summary

QWidget* TEigenschaftenDlg::BuildSummaryPage()
{
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    Memo_Auswahl = new QPlainTextEdit(page);
    Memo_Auswahl->setObjectName(QStringLiteral("Memo_Auswahl"));
    Memo_Auswahl->setAccessibleName(Tr(tx::PropSelection));
    // Read-only summary. The tab stop lines the counts up against the kind names.
    Memo_Auswahl->setReadOnly(true);
    Memo_Auswahl->setTabStopDistance(40);
    Memo_Auswahl->setMinimumHeight(140);
    col->addWidget(Memo_Auswahl);
    return page;
}

void TEigenschaftenDlg::FillSummary()
{
    // The order of this list sets the order of the summary lines. Kinds not listed are counted
    // only in the total line.
    const std::pair<uint8_t, const TText*> kinds[] = {
        {KindPad, &tx::PluralPads},   {KindSmdPad, &tx::PluralSmd}, {KindTrack, &tx::PluralTracks},
        {KindZone, &tx::PluralZones}, {KindText, &tx::PluralTexts}, {KindCircle, &tx::PluralSegments}};
    int counts[9] = {};
    int total = 0;
    for (auto& p : Project_.Objects())
        if (p->Selected) {
            ++total;
            // Kinds from 9 up stay outside the array but are still part of the total.
            if (p->Kind < 9)
                ++counts[p->Kind];
        }
    QStringList lines;
    for (const auto& [kind, name] : kinds)
        if (counts[kind] > 0)
            lines << QStringLiteral("%1\t%2").arg(counts[kind]).arg(Tr(*name));
    lines << QString(40, QLatin1Char('-'));
    lines << QStringLiteral("%1\t%2").arg(total).arg(Tr(tx::PluralElements));
    Memo_Auswahl->setPlainText(lines.join(QLatin1Char('\n')));
}

// ---------------------------------------------------------------- board

QWidget* TEigenschaftenDlg::BuildBoardPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    // Board width and height run from 1 to 300 shown units with two decimals. Both are length
    // boxes, so SetMil switches them as well.
    SE_BoardX = Box("SE_BoardX", 1, 300, 0.01, 2, true, [this] { WriteBoard(); });
    SE_BoardY = Box("SE_BoardY", 1, 300, 0.01, 2, true, [this] { WriteBoard(); });
    E_Board = new QLineEdit(page);
    E_Board->setObjectName(QStringLiteral("E_Board"));
    E_Board->setAccessibleName(Tr(tx::PropBoardName));
    E_Board->setMaxLength(30);
    connect(E_Board, &QLineEdit::textEdited, this, [this] {
        // textEdited fires only for user typing. A blank field is not written, so the board keeps
        // its name while the user clears the field.
        if (!Filling_ && !E_Board->text().trimmed().isEmpty())
            WriteBoard();
    });
    // A board needs a name: an emptied field shows the name again when left.
    connect(E_Board, &QLineEdit::editingFinished, this, [this] {
        if (!Filling_)
            Refresh();
    });
    CB_InnerLayer = new QCheckBox(Tr(tx::CB_InnerLayer), page);
    CB_InnerLayer->setObjectName(QStringLiteral("CB_InnerLayer"));
    CB_InnerLayer->setAccessibleName(Tr(tx::CB_InnerLayer));
    connect(CB_InnerLayer, &QCheckBox::clicked, this, [this] {
        if (!Filling_)
            WriteBoard();
    });
    form->addRow(Tr(tx::PropWidth), SE_BoardX);
    form->addRow(Tr(tx::PropHeight), SE_BoardY);
    form->addRow(Tr(tx::PropBoardName), E_Board);
    form->addRow(CB_InnerLayer);
    // Accessible names reuse the form labels with colons removed. The cast holds because both
    // fields in the list were created by Box.
    for (auto [field, text] : {std::pair<QWidget*, const TText*>{SE_BoardX, &tx::PropWidth}, {SE_BoardY, &tx::PropHeight}}) {
        const QString name = Tr(*text).remove(QLatin1Char(':')).trimmed();
        field->setAccessibleName(name);
        static_cast<TLaySpinEdit*>(field)->Edit()->setAccessibleName(name);
    }
    return page;
}

void TEigenschaftenDlg::FillBoard()
{
    const TBoardSettings& v = Project_.View;
    // Stored sizes are shown divided by 100. For example, a BoardWidth of 10000 shows as 100.00.
    SetBoxValue(SE_BoardX, v.BoardWidth / 100.0);
    SetBoxValue(SE_BoardY, v.BoardHeight / 100.0);
    // The name is overwritten unless the user is typing non-blank text in the field. A focused
    // field left blank is refilled with the current name.
    if (ForceFill_ || !E_Board->hasFocus() || E_Board->text().trimmed().isEmpty())
        E_Board->setText(ToUi(Project_.Current().Name));
    CB_InnerLayer->setChecked(v.Multilayer != 0);
}

void TEigenschaftenDlg::WriteBoard()
{
    if (Filling_ || !OnPlatineChange)
        return;
    TBoardValues b;
    // Inverse of FillBoard. A box showing 100.00 sends a width of Round(100.00 · 100) = 10000.
    b.Width = Round(SE_BoardX->Value() * 100);
    b.Height = Round(SE_BoardY->Value() * 100);
    // A blank field sends the current board name instead of the blank text.
    b.Name = E_Board->text().trimmed().isEmpty() ? ToUi(Project_.Current().Name) : E_Board->text();
    b.Multilayer = CB_InnerLayer->isChecked();
    OnPlatineChange(b);
}

} // namespace corvenna
