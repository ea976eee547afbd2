/*
 * Builds the design-rule-check panel. It has seven measure rules, each a check box with a spin
 * edit, four other checks, two run buttons, a list of found entries with a select-all button, and
 * a progress bar. Options and SetOptions convert between the widgets and TDRCOptions, storing
 * measure values as whole hundredths of the edited value. Results go into a TDRCEntryModel. The
 * list selection is copied into each entry's Markiert flag and announced by MarkingChanged, and a
 * double click emits EntryActivated with the row.
 */
#include "app/drc_dlg.h"

#include "app/drc_panel.h"
#include "app/lay_spin_edit_widget.h"
#include "app/language.h"
#include "app/texts_drc.h"
#include "model/types.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvenna {

namespace {

// The object names of a rule's check box and spin edit, and its caption.
struct TMeasureDef {
    const char* Check;
    const char* Box;
    const TText* Caption;
};

// The index of each entry matches the flag and value arrays in Options and SetOptions, and the
// index RuleCaption takes. The first two entries go into the distance group.
const TMeasureDef MeasureDefs[7] = {
    {"CB_KupferAbstand", "SE_Kupfer", &tx::CB_KupferAbstand},
    {"CB_BohrAbstand", "SE_Bohrungen", &tx::CB_BohrAbstand},
    {"CB_BohrMin", "SE_BohrMin", &tx::CB_BohrMin},
    {"CB_BohrMax", "SE_BohrMax", &tx::CB_BohrMax},
    {"CB_TrackMin", "SE_TrackMin", &tx::CB_TrackMin},
    {"CB_RingMin", "SE_RingMin", &tx::CB_RingMin},
    {"CB_BestMin", "SE_BestMin", &tx::CB_BestMin},
};

QCheckBox* Check(const char* name, const TText& caption, QWidget* parent)
{
    auto* c = new QCheckBox(Tr(caption), parent);
    c->setObjectName(QLatin1String(name));
    c->setAccessibleName(Tr(caption));
    return c;
}

} // namespace

TDRC_Dlg::TDRC_Dlg(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TDRC_Dlg"));
    setAccessibleName(Tr(tx::DRCProgressCaption));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    // Each group is appended to the column when it is created. The order is the three groups, then
    // the run buttons, the list, select-all and the progress bar.
    auto group = [this, column](const char* name, const TText& title) {
        auto* g = new QGroupBox(Tr(title), this);
        g->setObjectName(QLatin1String(name));
        g->setAccessibleName(Tr(title));
        auto* grid = new QGridLayout(g);
        grid->setContentsMargins(4, 2, 4, 4);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        column->addWidget(g);
        return std::pair{g, grid};
    };
    auto [g1, grid1] = group("GB_Mindestabstand", tx::DRCMindestabstand);
    auto [g2, grid2] = group("GB_MinMax", tx::DRCMinMax);
    for (int i = 0; i < 7; ++i) {
        QGroupBox* g = i < 2 ? g1 : g2;
        QGridLayout* grid = i < 2 ? grid1 : grid2;
        // The rules at indices 0–1 take rows 0–1 of the first group, and indices 2–6 take rows 0–4
        // of the second.
        const int row = i < 2 ? i : i - 2;
        const TMeasureDef& d = MeasureDefs[i];
        MeasureChecks_[size_t(i)] = Check(d.Check, *d.Caption, g);
        // Each rule's value is limited to 0 through 99.99 in steps of 0.01, with two decimals.
        auto* box = new TLaySpinEdit(0.0, 99.99, 0.01, 2, g);
        box->setObjectName(QLatin1String(d.Box));
        box->setAccessibleName(Tr(*d.Caption));
        box->Edit()->setAccessibleName(Tr(*d.Caption));
        box->SetMitEinheit(true);
        Measures_[size_t(i)] = box;
        grid->addWidget(MeasureChecks_[size_t(i)], row, 0);
        grid->addWidget(box, row, 1);
    }
    auto [g3, grid3] = group("GB_Sonstiges", tx::DRCSonstiges);
    CB_SilkOnPad = Check("CB_SilkOnPad", tx::CB_SilkOnPad, g3);
    CB_HoleOnSMD = Check("CB_HoleOnSMD", tx::CB_HoleOnSMD, g3);
    CB_PadOhneLS = Check("CB_PadOhneLS", tx::CB_PadOhneLS, g3);
    CB_LSFremd = Check("CB_LSFremd", tx::CB_LSFremd, g3);
    int row = 0;
    for (QCheckBox* c : {CB_SilkOnPad, CB_HoleOnSMD, CB_PadOhneLS, CB_LSFremd})
        grid3->addWidget(c, row++, 0);

    auto button = [this](const char* name, const TText& caption) {
        auto* b = new QPushButton(Tr(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setAccessibleName(Tr(caption));
        return b;
    };
    B_Komplett = button("B_Komplett", tx::B_Komplett);
    B_Fenster = button("B_Fenster", tx::B_Fenster);
    auto* runRow = new QHBoxLayout;
    runRow->setSpacing(4);
    runRow->addWidget(B_Komplett);
    runRow->addWidget(B_Fenster);
    column->addLayout(runRow);

    Model_ = new TDRCEntryModel(this);
    LB_Errors = new QListView(this);
    LB_Errors->setObjectName(QStringLiteral("LB_Errors"));
    LB_Errors->setAccessibleName(Tr(tx::LB_Errors));
    LB_Errors->setModel(Model_);
    LB_Errors->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LB_Errors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LB_Errors->setUniformItemSizes(true);
    LB_Errors->setIconSize(QSize(10, 10));
    column->addWidget(LB_Errors, 1);
    connect(LB_Errors->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { SelectionChanged(); });
    connect(LB_Errors, &QListView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid())
            emit EntryActivated(i.row());
    });

    B_SelectAll = button("B_SelectAll", tx::B_SelectAll);
    B_SelectAll->setEnabled(false);
    connect(B_SelectAll, &QPushButton::clicked, this, [this] { SelectAll(); });
    column->addWidget(B_SelectAll);

    PB_Fortschritt = new QProgressBar(this);
    PB_Fortschritt->setObjectName(QStringLiteral("PB_Fortschritt"));
    PB_Fortschritt->setRange(0, 100);
    PB_Fortschritt->setValue(0);
    PB_Fortschritt->setTextVisible(true);
    PB_Fortschritt->setFormat(QString());
    PB_Fortschritt->setAccessibleName(Tr(tx::DRCProgressCaption));
    column->addWidget(PB_Fortschritt);
}

TDRCOptions TDRC_Dlg::Options() const
{
    TDRCOptions o;
    // The pointers follow the MeasureDefs order. Values are rounded to hundredths, so 0.25 in the
    // box is stored as 25.
    bool* flags[7] = {&o.Kupfer, &o.Bohrungen, &o.BohrMin, &o.BohrMax, &o.TrackMin, &o.RingMin, &o.BestMin};
    int32_t* values[7] = {&o.WKupfer, &o.WBohrungen, &o.WBohrMin, &o.WBohrMax, &o.WTrackMin, &o.WRingMin, &o.WBestMin};
    for (size_t i = 0; i < 7; ++i) {
        *flags[i] = MeasureChecks_[i]->isChecked();
        *values[i] = Round(Measures_[i]->Value() * 100.0);
    }
    o.SilkOnPad = CB_SilkOnPad->isChecked();
    o.HoleOnSMD = CB_HoleOnSMD->isChecked();
    o.PadOhneLS = CB_PadOhneLS->isChecked();
    o.LSFremd = CB_LSFremd->isChecked();
    return o;
}

void TDRC_Dlg::SetOptions(const TDRCOptions& o)
{
    const bool flags[7] = {o.Kupfer, o.Bohrungen, o.BohrMin, o.BohrMax, o.TrackMin, o.RingMin, o.BestMin};
    const int32_t values[7] = {o.WKupfer, o.WBohrungen, o.WBohrMin, o.WBohrMax, o.WTrackMin, o.WRingMin, o.WBestMin};
    // Stored hundredths go back to the box divided by 100, so 25 shows as 0.25.
    for (size_t i = 0; i < 7; ++i) {
        MeasureChecks_[i]->setChecked(flags[i]);
        // The box keeps the value within its range (a hand-edited settings
        // file may hold a negative or huge one).
        Measures_[i]->SetValueMm(values[i] / 100.0);
    }
    CB_SilkOnPad->setChecked(o.SilkOnPad);
    CB_HoleOnSMD->setChecked(o.HoleOnSMD);
    CB_PadOhneLS->setChecked(o.PadOhneLS);
    CB_LSFremd->setChecked(o.LSFremd);
}

void TDRC_Dlg::SetMil(bool mil)
{
    // The unit is switched on every measure box together.
    for (TLaySpinEdit* b : Measures_)
        b->SetMil(mil);
}

QString TDRC_Dlg::RuleCaption(int measure) const
{
    // Trailing colons and spaces are stripped, so a caption ending in ": " loses both.
    QString t = MeasureChecks_[size_t(measure)]->text();
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

void TDRC_Dlg::ShowEntries(std::vector<TDRCFehler> entries)
{
    // The count is taken before the entries are moved into the model. With entries present,
    // SelectAll marks them all through the selection signal. With none it returns early, and
    // select-all stays disabled.
    const int n = int(entries.size());
    Model_->SetEntries(std::move(entries));
    PB_Fortschritt->setValue(0);
    PB_Fortschritt->setFormat(DRCEntriesText(n, Sprache()));
    B_SelectAll->setEnabled(n > 0);
    SelectAll();
}

void TDRC_Dlg::ClearEntries()
{
    // MarkingChanged is emitted here directly, so listeners drop their marks along with the list.
    Model_->Clear();
    PB_Fortschritt->setValue(0);
    PB_Fortschritt->setFormat(QString());
    B_SelectAll->setEnabled(false);
    emit MarkingChanged();
}

void TDRC_Dlg::ShowRunning(int percent)
{
    PB_Fortschritt->setFormat(DRCRunningText(Sprache()));
    PB_Fortschritt->setValue(percent);
}

void TDRC_Dlg::SetRunning(bool running)
{
    // Ending a run re-enables only the run buttons. Select-all regains its state through
    // ShowEntries or ClearEntries.
    B_Komplett->setEnabled(!running);
    B_Fenster->setEnabled(!running);
    if (running)
        B_SelectAll->setEnabled(false);
}

void TDRC_Dlg::SelectAll()
{
    const int n = Model_->rowCount();
    if (n == 0)
        return;
    // One range for the whole list, however long it is.
    LB_Errors->selectionModel()->select(QItemSelection(Model_->index(0), Model_->index(n - 1)),
                                        QItemSelectionModel::ClearAndSelect);
}

void TDRC_Dlg::SelectionChanged()
{
    // Every entry is reset first, then each row in a selected range is set. Rows outside the entry
    // vector are skipped, so a stale range cannot write past its end.
    std::vector<TDRCFehler>& entries = Model_->Entries();
    for (TDRCFehler& e : entries)
        e.Markiert = 0;
    for (const QItemSelectionRange& r : LB_Errors->selectionModel()->selection())
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (row >= 0 && size_t(row) < entries.size())
                entries[size_t(row)].Markiert = 1;
    emit MarkingChanged();
}

} // namespace corvenna
