#pragma once

#include "books/TransactionList.h"

#include <QAbstractListModel>

namespace ovra {

// The transactions window's list: each row's text is its 100-character line, made only when the
// row is shown, and Qt::UserRole its item data (the TransactionNumber, -1 for a gross-sales day).
class TransactionListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void setList(TransactionList list);
    // The list, the model left empty.
    TransactionList takeList();
    const TransactionList& list() const { return list_; }
    const TransactionListLine& line(int row) const { return list_.lines[std::size_t(row)]; }

    // Takes a deleted transaction's lines out and its amount off the total; the row the first of
    // them stood on, or -1 when none was listed.
    int removeTransaction(qint64 transactionNumber, Currency amount);

private:
    TransactionList list_;
};

} // namespace ovra
