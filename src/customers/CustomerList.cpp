#include "customers/CustomerList.h"

#include "core/NumberFormatting.h"
#include "customers/IncrementalSearch.h"

#include <algorithm>

namespace ovra {

namespace {

bool keyBefore(const CustomerLine& a, const CustomerLine& b) {
    return a.sortKey < b.sortKey;
}

} // namespace

int CustomerList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant CustomerList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const CustomerLine& line = lines_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return line.text;
    case CustomerNumberRole:
        return line.customerNumber;
    default:
        return {};
    }
}

void CustomerList::reset(std::vector<CustomerLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    std::stable_sort(lines_.begin(), lines_.end(), keyBefore);
    endResetModel();
}

int CustomerList::insertLine(CustomerLine line) {
    const auto place = std::upper_bound(lines_.begin(), lines_.end(), line, keyBefore);
    const int row = int(place - lines_.begin());
    beginInsertRows({}, row, row);
    lines_.insert(place, std::move(line));
    endInsertRows();
    return row;
}

void CustomerList::removeLine(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    beginRemoveRows({}, row, row);
    lines_.erase(lines_.begin() + row);
    endRemoveRows();
}

qint64 CustomerList::customerNumberAt(int row) const {
    return row >= 0 && row < count() ? lines_[std::size_t(row)].customerNumber : 0;
}

QString CustomerList::textAt(int row) const {
    return row >= 0 && row < count() ? lines_[std::size_t(row)].text : QString();
}

int CustomerList::rowOfCustomer(qint64 customerNumber) const {
    const auto found = std::find_if(lines_.begin(), lines_.end(), [&](const CustomerLine& line) {
        return line.customerNumber == customerNumber;
    });
    return found == lines_.end() ? -1 : int(found - lines_.begin());
}

int CustomerList::searchRow(const QString& typed) const {
    return IncrementalSearch(lines_, typed);
}

QString customerCountText(int count) {
    return count == 1 ? QStringLiteral("1 Customer")
                      : FormatCount(count) + QStringLiteral(" Customers");
}

} // namespace ovra
