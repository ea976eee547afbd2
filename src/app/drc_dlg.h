#pragma once
// The design rule check panel: the rules with their switches and measures,
// the buttons that start a check of the whole board or of the visible window,
// the list of violations found and the progress of a run.

#include "check/drc.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QListView;
class QProgressBar;
class QPushButton;

namespace corvenna {

class TDRCEntryModel;
class TLaySpinEdit;

class TDRC_Dlg : public QWidget {
    Q_OBJECT
public:
    explicit TDRC_Dlg(QWidget* parent = nullptr);

    // The rules as the boxes hold them (measures in internal units).
    TDRCOptions Options() const;
    void SetOptions(const TDRCOptions& o);
    void SetMil(bool mil);

    TDRCEntryModel* Model() const { return Model_; }
    QListView* List() const { return LB_Errors; }
    // New entries: listed, all selected (and marked), "<n> Entries" shown.
    void ShowEntries(std::vector<TDRCFehler> entries);
    // Earlier results are gone; the progress line is empty.
    void ClearEntries();
    // The progress line during a run: "DRC running..." and the rule's percentage.
    void ShowRunning(int percent);
    void SetRunning(bool running);
    // Selects every entry (the "select all" button).
    void SelectAll();

    // A caption of a measure's rule, for messages about its value.
    QString RuleCaption(int measure) const;

    QPushButton* B_Komplett = nullptr;
    QPushButton* B_Fenster = nullptr;
    QPushButton* B_SelectAll = nullptr;

signals:
    // Which entries are marked changed (the list selection).
    void MarkingChanged();
    // Double-click on an entry.
    void EntryActivated(int row);

private:
    void SelectionChanged();

    // Kupfer, Bohrungen, BohrMin, BohrMax, TrackMin, RingMin, BestMin.
    std::array<QCheckBox*, 7> MeasureChecks_{};
    std::array<TLaySpinEdit*, 7> Measures_{};
    QCheckBox* CB_SilkOnPad = nullptr;
    QCheckBox* CB_HoleOnSMD = nullptr;
    QCheckBox* CB_PadOhneLS = nullptr;
    QCheckBox* CB_LSFremd = nullptr;
    QListView* LB_Errors = nullptr;
    QProgressBar* PB_Fortschritt = nullptr;
    TDRCEntryModel* Model_ = nullptr;
};

} // namespace corvenna
