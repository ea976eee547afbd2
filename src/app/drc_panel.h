#pragma once
// The violation list of the design rule check: one row per entry, its text in
// the interface language and a small box in the colour of its layer.

#include "check/drc.h"

#include <QAbstractListModel>
#include <QColor>

#include <functional>
#include <vector>

namespace corvenna {

class TDRCEntryModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TDRCEntryModel(QObject* parent = nullptr);

    // The colour of a layer (1..7) for the boxes beside the texts.
    std::function<QColor(int layer)> LayerColour;

    void SetEntries(std::vector<TDRCFehler> entries);
    void Clear() { SetEntries({}); }
    const std::vector<TDRCFehler>& Entries() const { return Entries_; }
    std::vector<TDRCFehler>& Entries() { return Entries_; }
    // The layer colours changed: the boxes are drawn again.
    void RefreshColours();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<TDRCFehler> Entries_;
};

} // namespace corvenna
