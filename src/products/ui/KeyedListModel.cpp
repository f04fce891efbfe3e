/*
 * Holds the keyed rows behind a long list view and frees discarded rows gradually. setEntries
 * swaps the whole vector inside a model reset and passes the old rows to letGoOfEntries. That
 * function frees small vectors at once and hands large ones to releaseInSlices, which clears them
 * kEntriesPerSlice at a time.
 */
#include "products/ui/KeyedListModel.h"

#include "platform/FreedMemory.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace ovra {

namespace {

// Freeing a few thousand rows' texts takes well under a millisecond.
constexpr std::size_t kEntriesPerSlice = 2'000;

} // namespace

void letGoOfEntries(std::vector<KeyedListModel::Entry> entries) {
    // At or below 2,000 rows, returning frees them here, because the by-value parameter is
    // destroyed.
    if (entries.size() <= kEntriesPerSlice) {
        return;
    }
    // A shared_ptr carries the rows into the slice callback, which keeps them alive between calls.
    releaseInSlices(
        [entries = std::make_shared<std::vector<KeyedListModel::Entry>>(std::move(entries)),
         next = std::size_t(0)]() mutable {
            // Each call clears up to kEntriesPerSlice more, starting where the last call stopped:
            // 5,000 rows take three calls (2,000, 2,000, 1,000), and true is returned while rows
            // remain.
            const std::size_t end = std::min(entries->size(), next + kEntriesPerSlice);
            for (; next < end; ++next) {
                (*entries)[next] = {};
            }
            if (next < entries->size()) {
                return true;
            }
            entries.reset();
            return false;
        });
}

void KeyedListModel::setEntries(std::vector<Entry> entries) {
    beginResetModel();
    std::vector<Entry> previous = std::exchange(entries_, std::move(entries));
    endResetModel();
    // The old rows are freed only after endResetModel, once the view no longer refers to them.
    letGoOfEntries(std::move(previous));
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
