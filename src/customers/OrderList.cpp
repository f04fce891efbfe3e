/*
 * Presents an OrderListing as a flat list model. show replaces the whole listing inside a model
 * reset, and the accessors read a row's text and order number by index.
 */
#include "customers/OrderList.h"

#include <algorithm>

namespace ovra {

int OrderList::rowCount(const QModelIndex& parent) const {
    // The list is flat, so an index with a valid parent has no children.
    return parent.isValid() ? 0 : count();
}

QVariant OrderList::data(const QModelIndex& index, int role) const {
    // An index past the rows reads as an empty value, not an out-of-range access.
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const OrderListRow& row = listing_.rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.text;
    case OrderNumberRole:
        return row.orderNumber;
    default:
        return {};
    }
}

void OrderList::show(OrderListing listing) {
    // The reset tells attached views to drop every old row before the listing is replaced.
    beginResetModel();
    listing_ = std::move(listing);
    endResetModel();
}

qint64 OrderList::orderNumberAt(int row) const {
    // Rows out of range give 0, the same number that blank separator rows and "NO ORDERS" carry.
    return row >= 0 && row < count() ? listing_.rows[std::size_t(row)].orderNumber : 0;
}

QString OrderList::textAt(int row) const {
    return row >= 0 && row < count() ? listing_.rows[std::size_t(row)].text : QString();
}

int OrderList::rowOfOrder(qint64 orderNumber) const {
    const auto& rows = listing_.rows;
    // Each order spans several rows, so the linear search stops at the order's first row.
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const OrderListRow& row) {
        return row.orderNumber == orderNumber;
    });
    return found == rows.end() ? -1 : int(found - rows.begin());
}

} // namespace ovra
