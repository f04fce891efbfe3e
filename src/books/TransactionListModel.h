#pragma once

#include "books/TransactionList.h"

#include <QAbstractListModel>
#include <memory>

namespace ovra {

// The transactions window's list: each row's text is its 100-character line, made only when the
// row is shown, and Qt::UserRole its item data (the TransactionNumber as the table keeps it, -1 for
// a gross-sales day).
// A transaction whose date is damaged has its stored date whole as its tool tip.
class TransactionListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TransactionListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Shows `list`; the list shown before is let go of a slice at a time.
    void setList(TransactionList list);
    // The list, the model left empty.
    std::shared_ptr<TransactionList> takeList();
    const TransactionList& list() const { return *list_; }
    // The list as it stands, for a read beside the window: the model changes it no more while
    // that read holds it.
    std::shared_ptr<const TransactionList> sharedList() const { return list_; }
    const TransactionListLine& line(int row) const { return list_->lines[std::size_t(row)]; }

    // Takes a deleted transaction's lines out and its amount off the total; the row the first of
    // them stood on, or -1 when none was listed.
    int removeTransaction(const StoredKey& transactionNumber, Currency amount);

private:
    std::shared_ptr<TransactionList> list_;
};

} // namespace ovra
