/*
 * Builds the options dialog: a list of page names on the left chooses a page of a stacked widget,
 * and a bold heading shows that page's name. Each Build*Page makes one page and keeps its controls
 * in members; pages are added in the order of PageNames, so a list row and a stack index name the
 * same page. Fill copies a TOptionsValues into the controls and Values reads them back into a new
 * one. Folder choosers go through Folder, which FolderHook can replace.
 */
#include "app/options_dlg.h"

#include "app/hotkeys.h"
#include "app/texts_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvenna {

namespace {

constexpr int HelpTopic = 36000;

// Page titles in page order; the index is also the stack index and the number SetPage takes.
const TText* const PageNames[TOptionsDlg::PageCount] = {&tx::PageBasic, &tx::PageColours, &tx::PageDirs,
                                                         &tx::PageMacro, &tx::PageUndo,    &tx::PageImax,
                                                         &tx::PageHotkeys};

// A word-wrapped label for the explanatory text under a page's controls.
QLabel* Note(const TText& t, QWidget* parent)
{
    auto* l = new QLabel(Tr(t), parent);
    l->setWordWrap(true);
    return l;
}

// Sets the object and accessible names and returns the widget, so creating and naming fit in one
// expression.
template <class W>
W* Named(W* w, const char* name, const QString& accessible)
{
    w->setObjectName(QLatin1String(name));
    w->setAccessibleName(accessible);
    return w;
}

} // namespace

TOptionsDlg::TOptionsDlg(const QString& defaultMacroRoot, const QString& colourDir, QWidget* parent)
    : QDialog(parent), DefaultMacroRoot_(defaultMacroRoot), ColourDir_(colourDir)
{
    setObjectName(QStringLiteral("TOptionsDlg"));
    setWindowTitle(Tr(tx::TOptionsDlg));
    setAccessibleName(Tr(tx::TOptionsDlg));
    // Shows the title bar's help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);

    TV_Tabs = Named(new QTreeWidget(this), "TV_Tabs", Tr(tx::TOptionsDlg));
    TV_Tabs->setHeaderHidden(true);
    TV_Tabs->setRootIsDecorated(false);
    TV_Tabs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV_Tabs->setFixedWidth(170);
    // One top-level row per page, without branches or editing, so a row's index equals its page's
    // index.
    for (const TText* name : PageNames)
        TV_Tabs->addTopLevelItem(new QTreeWidgetItem(QStringList{Tr(*name)}));

    Panel1 = Named(new QLabel(this), "Panel1", Tr(tx::TOptionsDlg));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setAutoFillBackground(true);
    Panel1->setBackgroundRole(QPalette::Dark);
    Panel1->setForegroundRole(QPalette::BrightText);
    QFont f = Panel1->font();
    f.setBold(true);
    Panel1->setFont(f);
    Panel1->setContentsMargins(6, 4, 6, 4);

    PageControl1 = Named(new QStackedWidget(this), "PageControl1", Tr(tx::TOptionsDlg));
    PageControl1->addWidget(BuildBasicPage());
    PageControl1->addWidget(BuildColourPage());
    PageControl1->addWidget(BuildDirPage());
    PageControl1->addWidget(BuildMacroPage());
    PageControl1->addWidget(BuildUndoPage());
    PageControl1->addWidget(BuildImaxPage());
    PageControl1->addWidget(BuildHotkeyPage());
    // Each page is named for screen readers after its title.
    for (int i = 0; i < PageCount; ++i)
        PageControl1->widget(i)->setAccessibleName(Tr(*PageNames[i]));

    // Changing the row switches the page and copies the row's text into the heading; a null item
    // changes nothing.
    connect(TV_Tabs, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item)
            return;
        const int i = TV_Tabs->indexOfTopLevelItem(item);
        PageControl1->setCurrentIndex(i);
        Panel1->setText(item->text(0));
    });

    auto* box = new QDialogButtonBox(this);
    // The accessible names drop the '&' that marks the shortcut letter in the button text.
    Button2 = Named(box->addButton(Tr(tx::OptOK), QDialogButtonBox::AcceptRole), "Button2", Tr(tx::OptOK).remove(QLatin1Char('&')));
    Button3 = Named(box->addButton(Tr(tx::OptCancel), QDialogButtonBox::RejectRole), "Button3",
                    Tr(tx::OptCancel).remove(QLatin1Char('&')));
    QPushButton* help =
        Named(box->addButton(Tr(tx::OptHelp), QDialogButtonBox::HelpRole), "HelpBtn", Tr(tx::OptHelp).remove(QLatin1Char('&')));
    Button2->setDefault(true);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto askHelp = [this] {
        if (HelpRequested)
            HelpRequested(HelpTopic);
    };
    // The help button and the standard help key both pass HelpTopic to HelpRequested when it is
    // set.
    connect(help, &QPushButton::clicked, this, askHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, askHelp);

    auto* right = new QVBoxLayout;
    right->addWidget(Panel1);
    right->addWidget(PageControl1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(TV_Tabs);
    row->addLayout(right, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row, 1);
    column->addWidget(box);
    setMinimumSize(640, 420);
    // The dialog opens on the first page.
    SetPage(PageBasic);
}

void TOptionsDlg::SetPage(int page)
{
    // Out-of-range pages are clamped: -1 gives the first page, any number past the end the last.
    page = std::clamp(page, 0, PageCount - 1);
    TV_Tabs->setCurrentItem(TV_Tabs->topLevelItem(page));
    PageControl1->setCurrentIndex(page);
    // Stack and heading are set directly, since setCurrentItem on the row that is already current
    // emits no change.
    Panel1->setText(TV_Tabs->topLevelItem(page)->text(0));
}

int TOptionsDlg::Page() const { return PageControl1->currentIndex(); }

// ---------------------------------------------------------------- page 0

QWidget* TOptionsDlg::BuildBasicPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    CB_Einheit = Named(new QComboBox(page), "CB_Einheit", Tr(tx::L_Einheit));
    // Index 0 is millimetres, index 1 mil; Fill and Values map TOptionsValues::Mil to these
    // indexes.
    CB_Einheit->addItems({Tr(tx::UnitMm), Tr(tx::UnitMil)});
    CB_Bohrung = Named(new QComboBox(page), "CB_Bohrung", Tr(tx::L_Bohrung));
    // Index 1 stands for WhiteHoles in Fill and Values.
    CB_Bohrung->addItems({Tr(tx::HolesBackground), Tr(tx::HolesWhite)});
    form->addRow(Tr(tx::L_Einheit), CB_Einheit);
    form->addRow(Tr(tx::L_Bohrung), CB_Bohrung);
    // Each check box takes a row of its own and is named for screen readers with its own text.
    auto check = [&](const char* name, const TText& text) {
        auto* c = Named(new QCheckBox(Tr(text), page), name, Tr(text));
        form->addRow(c);
        return c;
    };
    CB_VirtuelleKnoten = check("CB_VirtuelleKnoten", tx::CB_VirtuelleKnoten);
    CB_Fadenkreuz = check("CB_Fadenkreuz", tx::CB_Fadenkreuz);
    CB_AutoSpiegeln = check("CB_AutoSpiegeln", tx::CB_AutoSpiegeln);
    CB_Zoomfenster = check("CB_Zoomfenster", tx::CB_Zoomfenster);
    CB_Hint = check("CB_Hint", tx::CB_Hint);
    CB_SchrifthoeheBegrenzen = check("CB_SchrifthoeheBegrenzen", tx::CB_SchrifthoeheBegrenzen);
    CB_StrgZumFangen = check("CB_StrgZumFangen", tx::CB_StrgZumFangen);
    CB_HPGLSonderFaktor = check("CB_HPGLSonderFaktor", tx::CB_HPGLSonderFaktor);
    return page;
}

// ---------------------------------------------------------------- page 2

QWidget* TOptionsDlg::BuildDirPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    struct TRow {
        int Tag;
        const TText& Label;
    };
    // In the order of TOptionsValues::Dirs; the tag names the edit and its button.
    const TRow rows[5] = {{1, tx::L_DirLayout}, {2, tx::L_DirGerber}, {3, tx::L_DirBitmap}, {5, tx::L_DirPLT},
                          {4, tx::L_DirVorlage}};
    for (size_t i = 0; i < 5; ++i) {
        const TRow& r = rows[i];
        const QString label = Tr(r.Label);
        auto* edit = new QLineEdit(page);
        // Tags run 1, 2, 3, 5, 4, so the fourth row (Dirs[3]) gets Edit5 and SpeedButton5 while
        // the fifth gets Edit4.
        edit->setObjectName(QStringLiteral("Edit%1").arg(r.Tag));
        edit->setAccessibleName(label);
        auto* browse = new QToolButton(page);
        browse->setObjectName(QStringLiteral("SpeedButton%1").arg(r.Tag));
        browse->setText(QStringLiteral("..."));
        browse->setAccessibleName(Tr(tx::BrowseTitle));
        // The chooser starts in the edit's text and writes back only a chosen folder; an empty
        // answer leaves the edit as it was.
        connect(browse, &QToolButton::clicked, this, [this, edit, label] {
            const QString dir = Folder(Tr(tx::BrowseTitle), Tr(tx::BrowseFor) + label, edit->text());
            if (!dir.isEmpty())
                edit->setText(dir);
        });
        auto* line = new QHBoxLayout;
        line->addWidget(edit, 1);
        line->addWidget(browse);
        form->addRow(label, line);
        // DirEdits is indexed like Dirs, not by tag.
        DirEdits[i] = edit;
    }
    column->addLayout(form);
    column->addWidget(Note(tx::DirsNote, page));
    column->addStretch(1);
    return page;
}

// ---------------------------------------------------------------- page 3

QWidget* TOptionsDlg::BuildMacroPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    L_MakroDir = Named(new QLabel(page), "L_MakroDir", Tr(tx::PageMacro));
    L_MakroDir->setFrameShape(QFrame::StyledPanel);
    // The root is shown in a label: it can be selected and copied but changed only through the two
    // buttons.
    L_MakroDir->setTextInteractionFlags(Qt::TextSelectableByMouse);
    L_MakroDir->setWordWrap(true);
    Button1 = Named(new QPushButton(Tr(tx::Button1), page), "Button1", Tr(tx::Button1));
    Button4 = Named(new QPushButton(Tr(tx::Button4), page), "Button4", Tr(tx::Button4));
    connect(Button1, &QPushButton::clicked, this, [this] {
        const QString dir = Folder(Tr(tx::MacroBrowseTitle), Tr(tx::MacroBrowseTitle), L_MakroDir->text());
        if (!dir.isEmpty())
            L_MakroDir->setText(dir);
    });
    // Puts back the default root given to the constructor.
    connect(Button4, &QPushButton::clicked, this, [this] { L_MakroDir->setText(DefaultMacroRoot_); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button4);
    buttons->addStretch(1);
    column->addWidget(L_MakroDir);
    column->addLayout(buttons);
    column->addWidget(Note(tx::MacroNote1, page));
    column->addWidget(Note(tx::MacroNote2, page));
    column->addStretch(1);
    return page;
}

// ---------------------------------------------------------------- pages 4 and 5

QWidget* TOptionsDlg::BuildUndoPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    SE_Undo = Named(new QSpinBox(page), "SE_Undo", Tr(tx::L_Undo));
    // Fill values outside 1 to 50 are clamped by the spin box.
    SE_Undo->setRange(1, 50);
    form->addRow(Tr(tx::L_Undo), SE_Undo);
    column->addLayout(form);
    column->addWidget(Note(tx::UndoNote, page));
    column->addStretch(1);
    return page;
}

QWidget* TOptionsDlg::BuildImaxPage()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    SE_CUWidth = Named(new QSpinBox(page), "SE_CUWidth", Tr(tx::L_CUWidth));
    SE_DeltaTemp = Named(new QSpinBox(page), "SE_DeltaTemp", Tr(tx::L_DeltaTemp));
    // Both values are held to 1 to 299, so Fill clamps anything outside.
    for (QSpinBox* s : {SE_CUWidth, SE_DeltaTemp})
        s->setRange(1, 299);
    form->addRow(Tr(tx::L_CUWidth), SE_CUWidth);
    form->addRow(Tr(tx::L_DeltaTemp), SE_DeltaTemp);
    column->addLayout(form);
    column->addWidget(Note(tx::ImaxNote, page));
    column->addStretch(1);
    return page;
}

QString TOptionsDlg::Folder(const QString& title, const QString& text, const QString& start)
{
    // A set FolderHook answers instead of the file dialog. The macro chooser passes the same text
    // twice and gets it as caption; the folder rows pass a separate request, which then replaces
    // the title.
    if (FolderHook)
        return FolderHook(title, text, start);
    // The request goes into the caption: the folder chooser has no text line of its own.
    return QFileDialog::getExistingDirectory(this, title == text ? title : text, start);
}

// ---------------------------------------------------------------- filling and reading

void TOptionsDlg::Fill(const TOptionsValues& v)
{
    CB_Einheit->setCurrentIndex(v.Mil ? 1 : 0);
    CB_Bohrung->setCurrentIndex(v.WhiteHoles ? 1 : 0);
    CB_VirtuelleKnoten->setChecked(v.VirtualNodes);
    CB_Fadenkreuz->setChecked(v.CrossHair);
    CB_AutoSpiegeln->setChecked(v.AutoMirror);
    CB_Zoomfenster->setChecked(v.Overview);
    CB_Hint->setChecked(v.Hints);
    CB_SchrifthoeheBegrenzen->setChecked(v.LimitTextSize);
    CB_StrgZumFangen->setChecked(v.CtrlToCapture);
    CB_HPGLSonderFaktor->setChecked(v.HpglFactor);
    SE_Undo->setValue(v.UndoSteps);
    // Fill and Values both walk the five folder rows in Dirs order.
    for (size_t i = 0; i < 5; ++i)
        DirEdits[i]->setText(v.Dirs[i]);
    L_MakroDir->setText(v.MacroRoot);
    SE_CUWidth->setValue(v.ImaxCu);
    SE_DeltaTemp->setValue(v.ImaxDt);
    FillHotkeys(v.Hotkeys);
}

TOptionsValues TOptionsDlg::Values() const
{
    TOptionsValues v;
    v.Mil = CB_Einheit->currentIndex() == 1;
    v.WhiteHoles = CB_Bohrung->currentIndex() == 1;
    v.VirtualNodes = CB_VirtuelleKnoten->isChecked();
    v.CrossHair = CB_Fadenkreuz->isChecked();
    v.AutoMirror = CB_AutoSpiegeln->isChecked();
    v.Overview = CB_Zoomfenster->isChecked();
    v.Hints = CB_Hint->isChecked();
    v.LimitTextSize = CB_SchrifthoeheBegrenzen->isChecked();
    v.CtrlToCapture = CB_StrgZumFangen->isChecked();
    v.HpglFactor = CB_HPGLSonderFaktor->isChecked();
    v.UndoSteps = SE_Undo->value();
    for (size_t i = 0; i < 5; ++i)
        v.Dirs[i] = DirEdits[i]->text().trimmed();
    v.MacroRoot = L_MakroDir->text();
    v.ImaxCu = SE_CUWidth->value();
    v.ImaxDt = SE_DeltaTemp->value();
    // Hotkeys start from FilledHotkeys_ and are overwritten only by rows that show a letter; an
    // empty row keeps the stored key.
    v.Hotkeys = FilledHotkeys_;
    for (int i = 0; i < HotkeyCount && i < int(v.Hotkeys.size()); ++i) {
        // Hotkey i is read from row i + 1, column 1; the loop also stops at the end of the stored
        // list, whichever comes first.
        const QString letter = LB_Hotkeys->topLevelItem(i + 1)->text(1);
        if (!letter.isEmpty())
            v.Hotkeys[i] = letter[0];
    }
    return v;
}

} // namespace corvenna
