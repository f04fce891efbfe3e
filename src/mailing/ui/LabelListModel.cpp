#include "mailing/ui/LabelListModel.h"

namespace ovra {

LabelListModel::LabelListModel(const LabelList& labels, QObject* parent)
    : QAbstractListModel(parent), labels_(labels) {}

// The list view lays itself out by asking for an index of every row, twice, each time the list
// changes: hundreds of thousands of label lines. Made here without the base's checks, which ask
// the row and column counts through virtual calls for each one.
QModelIndex LabelListModel::index(int row, int column, const QModelIndex& parent) const {
    return row >= 0 && row < labels_.size() && column == 0 && !parent.isValid()
               ? createIndex(row, column)
               : QModelIndex();
}

int LabelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : labels_.size();
}

QVariant LabelListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= labels_.size()) {
        return {};
    }
    const LabelEntry& entry = labels_.entries()[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        return entry.text;
    }
    if (role == Qt::UserRole) {
        return entry.slot;
    }
    return {};
}

void LabelListModel::refresh() {
    beginResetModel();
    endResetModel();
}

} // namespace ovra
