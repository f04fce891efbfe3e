#include "products/ui/KeyedListModel.h"

namespace ovra {

void KeyedListModel::setEntries(std::vector<Entry> entries) {
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

void KeyedListModel::removeEntry(int row) {
    beginRemoveRows({}, row, row);
    entries_.erase(entries_.begin() + row);
    endRemoveRows();
}

void KeyedListModel::replaceText(int row, QString text) {
    entries_[std::size_t(row)].text = std::move(text);
    emit dataChanged(index(row), index(row), {Qt::DisplayRole});
}

int KeyedListModel::rowOfKey(qint64 key) const {
    for (std::size_t row = 0; row < entries_.size(); ++row) {
        if (entries_[row].key == key) {
            return int(row);
        }
    }
    return -1;
}

int KeyedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant KeyedListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= size()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return textAt(index.row());
    case Qt::UserRole:
        return keyAt(index.row());
    default:
        return {};
    }
}

} // namespace ovra
