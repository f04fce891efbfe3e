#include "books/TransactionListModel.h"

#include <algorithm>
#include <utility>

namespace ovra {

int TransactionListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(list_.lines.size());
}

QVariant TransactionListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const TransactionListLine& shown = line(index.row());
    if (role == Qt::DisplayRole) {
        return TransactionLineText(shown);
    }
    if (role == Qt::UserRole) {
        return shown.itemData;
    }
    return {};
}

void TransactionListModel::setList(TransactionList list) {
    beginResetModel();
    list_ = std::move(list);
    endResetModel();
}

TransactionList TransactionListModel::takeList() {
    beginResetModel();
    TransactionList taken = std::exchange(list_, {});
    endResetModel();
    return taken;
}

int TransactionListModel::removeTransaction(qint64 transactionNumber, Currency amount) {
    const auto& lines = list_.lines;
    const auto isIt = [transactionNumber](const TransactionListLine& shown) {
        return shown.itemData == transactionNumber;
    };
    const auto first = std::find_if(lines.begin(), lines.end(), isIt);
    if (first == lines.end()) {
        return -1;
    }
    const auto end = std::find_if_not(first, lines.end(), isIt);
    const int row = int(first - lines.begin());
    beginRemoveRows({}, row, int(end - lines.begin()) - 1);
    list_.removeTransaction(transactionNumber, amount);
    endRemoveRows();
    return row;
}

} // namespace ovra
