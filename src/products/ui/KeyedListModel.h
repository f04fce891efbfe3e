#pragma once

#include <QAbstractListModel>
#include <QString>
#include <vector>

namespace ovra {

// The entries of a long list: a text each, with the key of its row, so that a selected row names
// its record. Filled in one step with rows made beside the window, so a list of the whole
// catalogue opens without a pause; the view shows only the rows in sight.
class KeyedListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    struct Entry {
        qint64 key = 0;
        QString text;
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces every entry; those shown before are let go of (letGoOfEntries).
    void setEntries(std::vector<Entry> entries);
    void removeEntry(int row);
    // A new text for one row, which keeps its key and its place.
    void replaceText(int row, QString text);

    int size() const { return int(entries_.size()); }
    qint64 keyAt(int row) const { return entries_[std::size_t(row)].key; }
    const QString& textAt(int row) const { return entries_[std::size_t(row)].text; }
    // The first row carrying the key, or -1.
    int rowOfKey(qint64 key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<Entry> entries_;
};

// Lets go of entries no list shows; a long list a slice at a time, a turn of the window thread's
// event loop each: a hundred thousand rows' texts freed at once would hold it for tens of
// milliseconds.
void letGoOfEntries(std::vector<KeyedListModel::Entry> entries);

} // namespace ovra
