// The colour and hotkey pages of the settings dialog.

#include "app/options_dlg.h"

#include "app/hotkeys.h"
#include "app/texts_options.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvenna {

namespace {

// The scheme entries the page offers (9 and 11 are reserved).
constexpr size_t FieldEntries[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10};

// Entries 2 to 8 are named by LayerName(entry - 1), so entry 2 gets layer 1 and entry 8 layer 7;
// entries 0, 1 and 10 have their own texts.
QString FieldLabel(size_t entry)
{
    if (entry == 0)
        return Tr(tx::ColBackground);
    if (entry == 1)
        return Tr(tx::ColGrid);
    if (entry == 10)
        return Tr(tx::ColConnections);
    return LayerName(int(entry) - 1);
}

} // namespace

// ---------------------------------------------------------------- colours

QWidget* TOptionsDlg::BuildColourPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    CB_Farben = new QComboBox(page);
    CB_Farben->setObjectName(QStringLiteral("CB_Farben"));
    CB_Farben->setAccessibleName(Tr(tx::L_Farbschema));
    CB_Farben->addItem(Tr(tx::SchemeDefault));
    // The combo index equals the scheme number: 0 is the built-in scheme and 1 to 3 the user
    // schemes, which is why StartColours clamps to 0..3.
    for (int k = 1; k <= 3; ++k)
        CB_Farben->addItem(Tr(tx::SchemeUser).arg(k));
    top->addWidget(new QLabel(Tr(tx::L_Farbschema), page));
    top->addWidget(CB_Farben, 1);
    column->addLayout(top);
    // activated fires only on a user's choice, so setCurrentIndex in StartColours does not run
    // SchemeSelected.
    connect(CB_Farben, &QComboBox::activated, this, [this](int i) { SchemeSelected(i); });

    auto* grid = new QGridLayout;
    // Five rows per column pair: n % 5 picks the row and n / 5 * 2 the label column, so n = 9
    // (entry 10) lands in row 4, columns 2 and 3.
    for (size_t n = 0; n < 10; ++n) {
        const size_t e = FieldEntries[n];
        auto* field = new QToolButton(page);
        field->setObjectName(QStringLiteral("Farbe%1").arg(e));
        field->setAccessibleName(FieldLabel(e));
        field->setFixedSize(48, 20);
        connect(field, &QToolButton::clicked, this, [this, e] { EditColour(e); });
        // Stored by scheme entry rather than by n, so slots 9 and 11 stay null; ShowColours visits
        // only FieldEntries for that reason.
        ColourFields[e] = field;
        const int r = int(n % 5);
        const int c = int(n / 5) * 2;
        grid->addWidget(new QLabel(FieldLabel(e), page), r, c);
        grid->addWidget(field, r, c + 1);
    }
    column->addLayout(grid);
    B_Default = new QPushButton(Tr(tx::B_DefaultColours), page);
    B_Default->setObjectName(QStringLiteral("B_Default"));
    B_Default->setAccessibleName(Tr(tx::B_DefaultColours));
    // Resetting sets both flags, so leaving the scheme afterwards asks whether to save, and the
    // board is shown the defaults at once.
    connect(B_Default, &QPushButton::clicked, this, [this] {
        Colours_ = DefaultScheme();
        Changed_ = EverChanged_ = true;
        ShowColours();
        if (ColourChange)
            ColourChange(Colours_);
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(B_Default);
    bottom->addStretch(1);
    column->addLayout(bottom);
    column->addStretch(1);
    return page;
}

void TOptionsDlg::StartColours(const TFarbschema& colours, int scheme)
{
    Colours_ = colours;
    // Out-of-range numbers fall back to the nearest scheme: 5 becomes 3, -1 becomes 0.
    ShownScheme_ = std::clamp(scheme, 0, 3);
    CB_Farben->setCurrentIndex(ShownScheme_);
    // Calling StartColours again discards earlier edits to the copy together with their flags.
    Changed_ = EverChanged_ = false;
    ShowColours();
}

int TOptionsDlg::Scheme() const { return ShownScheme_; }

void TOptionsDlg::ShowColours()
{
    for (size_t e : FieldEntries) {
        QToolButton* f = ColourFields[e];
        f->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid gray; }")
                             .arg(Colours_.At(e).name()));
        // The built-in scheme cannot be edited.
        f->setEnabled(ShownScheme_ != 0);
    }
}

void TOptionsDlg::EditColour(size_t entry)
{
    // Does nothing on the built-in scheme and for entries the scheme lacks, so even a direct call
    // cannot edit scheme 0.
    if (ShownScheme_ == 0 || entry >= Colours_.Entries.size())
        return;
    QColor c;
    // A hook replaces the whole system dialog, including the loading and saving of the custom
    // colours.
    if (ColourHook) {
        c = ColourHook(Colours_.At(entry));
    } else {
        // The sixteen custom colour slots are loaded from ColourDir_ before the dialog opens and
        // written back only when a colour is accepted, so a cancel leaves the stored set as it
        // was.
        const std::array<QColor, 16> custom = LoadCustomColours(ColourDir_);
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, custom[size_t(i)]);
        c = QColorDialog::getColor(Colours_.At(entry), this, Tr(tx::ChooseColour));
        if (c.isValid()) {
            std::array<QColor, 16> now;
            for (int i = 0; i < 16; ++i)
                now[size_t(i)] = QColorDialog::customColor(i);
            SaveCustomColours(ColourDir_, now);
        }
    }
    // Cancelled from either source: no colour and no flag changes, and the board is not told.
    if (!c.isValid())
        return;
    Colours_.Set(entry, c);
    Changed_ = EverChanged_ = true;
    ShowColours();
    if (ColourChange)
        ColourChange(Colours_);
}

void TOptionsDlg::SchemeSelected(int index)
{
    if (index == ShownScheme_)
        return;
    // Leaving an edited user scheme asks first and saves only on yes; without AskYesNo or
    // SaveScheme the edits are dropped, and scheme 0 is never saved from here.
    if (Changed_ && ShownScheme_ != 0 && AskYesNo && AskYesNo(Tr(tx::ColoursChanged)) && SaveScheme)
        SaveScheme(ShownScheme_, Colours_);
    ShownScheme_ = index;
    // Only Changed_ is cleared; EverChanged_ stays set, so ColoursChanged still reports edits made
    // before the switch.
    Changed_ = false;
    // Without SchemeChange the previous colours stay in the copy under the new scheme number;
    // ColourChange is not called here.
    if (SchemeChange)
        Colours_ = SchemeChange(index);
    ShowColours();
}

// ---------------------------------------------------------------- hotkeys

QWidget* TOptionsDlg::BuildHotkeyPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    LB_Hotkeys = new QTreeWidget(page);
    LB_Hotkeys->setObjectName(QStringLiteral("LB_Hotkeys"));
    LB_Hotkeys->setAccessibleName(Tr(tx::PageHotkeys));
    LB_Hotkeys->setRootIsDecorated(false);
    LB_Hotkeys->setColumnCount(2);
    LB_Hotkeys->setHeaderLabels({Tr(tx::HK_Mode), Tr(tx::HK_Key)});
    LB_Hotkeys->header()->setStretchLastSection(false);
    LB_Hotkeys->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Row 0 is the Standard tool, fixed to ESC; tool i lives in row i + 1, which FillHotkeys and
    // AssignHotkey rely on.
    LB_Hotkeys->addTopLevelItem(new QTreeWidgetItem(QStringList{Tr(tx::HK_Standard), QStringLiteral("ESC")}));
    for (int i = 0; i < HotkeyCount; ++i)
        LB_Hotkeys->addTopLevelItem(new QTreeWidgetItem(QStringList{Tr(HotkeyLabel(i)), QString()}));
    connect(LB_Hotkeys, &QTreeWidget::currentItemChanged, this, [this] { HotkeyRowSelected(); });

    L_Hotkey = new QLabel(page);
    L_Hotkey->setObjectName(QStringLiteral("L_Hotkey"));
    L_Hotkey->setAccessibleName(Tr(tx::HK_Mode));
    SB_Hotkey = new QToolButton(page);
    SB_Hotkey->setObjectName(QStringLiteral("SB_Hotkey"));
    SB_Hotkey->setAccessibleName(Tr(tx::HK_Key));
    SB_Hotkey->setPopupMode(QToolButton::InstantPopup);
    SB_Hotkey->setMinimumWidth(48);
    POPUP_AZ = new QMenu(SB_Hotkey);
    POPUP_AZ->setObjectName(QStringLiteral("POPUP_AZ"));
    for (char c = 'A'; c <= 'Z'; ++c) {
        const QChar letter = QLatin1Char(c);
        QAction* a = POPUP_AZ->addAction(QString(letter));
        // The menu is the page's only way to assign a letter; AssignHotkey's result is dropped
        // here and a clash is reported through Warn.
        connect(a, &QAction::triggered, this, [this, letter] { AssignHotkey(letter); });
    }
    SB_Hotkey->setMenu(POPUP_AZ);
    auto* row = new QHBoxLayout;
    row->addWidget(L_Hotkey, 1);
    row->addWidget(SB_Hotkey);
    column->addWidget(LB_Hotkeys, 1);
    column->addLayout(row);
    // Row 1 starts selected so the letter button is usable before any click; row 0 would leave it
    // disabled.
    LB_Hotkeys->setCurrentItem(LB_Hotkeys->topLevelItem(1));
    return page;
}

void TOptionsDlg::FillHotkeys(const QString& hotkeys)
{
    // The loop reads one character per tool from the sanitized string, '_' meaning no letter; the
    // string is kept so Values can return letters the rows do not show.
    FilledHotkeys_ = SanitizeHotkeys(hotkeys);
    for (int i = 0; i < HotkeyCount; ++i) {
        const QChar c = FilledHotkeys_[i];
        LB_Hotkeys->topLevelItem(i + 1)->setText(1, c == QLatin1Char('_') ? QString() : QString(c));
    }
    HotkeyRowSelected();
}

void TOptionsDlg::HotkeyRowSelected()
{
    QTreeWidgetItem* item = LB_Hotkeys->currentItem();
    // -1 without a selection, which, like the Standard row 0, disables the letter button.
    const int row = item ? LB_Hotkeys->indexOfTopLevelItem(item) : -1;
    L_Hotkey->setText(item ? item->text(0) : QString());
    SB_Hotkey->setText(item ? item->text(1) : QString());
    // The Standard tool keeps Escape.
    SB_Hotkey->setEnabled(row > 0);
}

bool TOptionsDlg::AssignHotkey(QChar letter)
{
    QTreeWidgetItem* item = LB_Hotkeys->currentItem();
    const int row = item ? LB_Hotkeys->indexOfTopLevelItem(item) : -1;
    // No selection or the Standard row: nothing is assigned and no warning is shown.
    if (row <= 0)
        return false;
    // Only tool rows are compared and the selected row is skipped, so choosing the letter that row
    // already has succeeds.
    for (int r = 1; r <= HotkeyCount; ++r) {
        if (r != row && LB_Hotkeys->topLevelItem(r)->text(1) == QString(letter)) {
            if (Warn)
                Warn(Tr(tx::HK_InUse).arg(letter));
            return false;
        }
    }
    item->setText(1, QString(letter));
    SB_Hotkey->setText(QString(letter));
    return true;
}

} // namespace corvenna
