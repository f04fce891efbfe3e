/*
 * Shows a TransactionList in a Qt list view, holding it through a shared pointer so that a read
 * beside the window can keep the lines it took while the model moves on. setList and takeList swap
 * that pointer inside a model reset, and a replaced list goes to letGoOfTransactionList to be
 * freed a slice at a time. removeTransaction finds one transaction's run of lines, copies the list
 * first when another holder shares it, and removes the rows between beginRemoveRows and
 * endRemoveRows.
 */
#include "books/TransactionListModel.h"

#include <algorithm>
#include <utility>

namespace ovra {

TransactionListModel::TransactionListModel(QObject* parent)
    : QAbstractListModel(parent), list_(std::make_shared<TransactionList>()) {}

int TransactionListModel::rowCount(const QModelIndex& parent) const {
    // A child index has no rows, since the list is flat.
    return parent.isValid() ? 0 : int(list_->lines.size());
}

QVariant TransactionListModel::data(const QModelIndex& index, int role) const {
    // rowCount() with its default, invalid parent is the list's size, so a row past the end gives
    // an empty variant.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const TransactionListLine& shown = line(index.row());
    if (role == Qt::DisplayRole) {
        return TransactionLineText(shown);
    }
    if (role == Qt::UserRole) {
        return shown.itemData.value();
    }
    // The date column holds a damaged date's first characters: the pointer shows it whole.
    if (role == Qt::ToolTipRole && shown.kind == TransactionListRow::Kind::DamagedDateTransaction) {
        return QStringLiteral("Stored as %1, not a date: Change opens it to type its date.")
            .arg(shown.damagedDate);
    }
    return {};
}

void TransactionListModel::setList(TransactionList list) {
    beginResetModel();
    // The pointer is swapped between beginResetModel and endResetModel, so views never read a list
    // that is half replaced.
    std::shared_ptr<TransactionList> shown =
        std::exchange(list_, std::make_shared<TransactionList>(std::move(list)));
    endResetModel();
    // This runs after the reset has ended, so no view still reads the old lines when they start to
    // be freed.
    letGoOfTransactionList(std::move(shown));
}

std::shared_ptr<TransactionList> TransactionListModel::takeList() {
    beginResetModel();
    // An empty list is left in place, so rowCount and line never read through a null pointer.
    std::shared_ptr<TransactionList> taken =
        std::exchange(list_, std::make_shared<TransactionList>());
    endResetModel();
    return taken;
}

int TransactionListModel::removeTransaction(const StoredKey& transactionNumber, Currency amount) {
    const auto isIt = [&transactionNumber](const TransactionListLine& shown) {
        return shown.itemData == transactionNumber;
    };
    const auto& lines = list_->lines;
    const auto first = std::find_if(lines.begin(), lines.end(), isIt);
    if (first == lines.end()) {
        return -1;
    }
    // A transaction's own line and its notes line carry the same number and stand together, so the
    // run ends at the first other number; a transaction on row 7 with its notes on row 8 gives row
    // 7 and last 8.
    const auto end = std::find_if_not(first, lines.end(), isIt);
    const int row = int(first - lines.begin());
    const int last = int(end - lines.begin()) - 1;
    // A read beside the window that still holds the list keeps it as it was.
    if (list_.use_count() > 1) {
        list_ = std::make_shared<TransactionList>(*list_);
    }
    beginRemoveRows({}, row, last);
    list_->removeTransaction(transactionNumber, amount);
    endRemoveRows();
    return row;
}

} // namespace ovra
