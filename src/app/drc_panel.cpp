/*
 * Keeps the violations in a vector and presents them to a Qt view as a flat list. SetEntries
 * replaces the whole vector inside a model reset, so views drop every old row. Each row's text
 * comes from DRCEntryText in the current language, and its decoration from the LayerColour
 * callback.
 */
#include "app/drc_panel.h"

#include "app/language.h"

namespace corvenna {

TDRCEntryModel::TDRCEntryModel(QObject* parent) : QAbstractListModel(parent) {}

void TDRCEntryModel::SetEntries(std::vector<TDRCFehler> entries)
{
    beginResetModel();
    Entries_ = std::move(entries);
    endResetModel();
}

void TDRCEntryModel::RefreshColours()
{
    // With no rows index(0) is invalid, so nothing is emitted.
    if (!Entries_.empty())
        emit dataChanged(index(0), index(int(Entries_.size()) - 1), {Qt::DecorationRole});
}

int TDRCEntryModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has rows only under the invalid root index.
    return parent.isValid() ? 0 : int(Entries_.size());
}

QVariant TDRCEntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || size_t(index.row()) >= Entries_.size())
        return {};
    const TDRCFehler& e = Entries_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return DRCEntryText(e, Sprache());
    case Qt::DecorationRole:
        // Black when no colour callback is set.
        return LayerColour ? LayerColour(e.FehlerLayer) : QColor(Qt::black);
    default:
        return {};
    }
}

} // namespace corvenna
