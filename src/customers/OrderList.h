#pragma once

#include "customers/OrderListing.h"

#include <QAbstractListModel>

namespace ovra {

// The order list's rows as a list model: the text, and the order number (OrderNumberRole) that
// the order commands act on.
class OrderList : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int OrderNumberRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void show(OrderListing listing);
    void clear() { show({}); }

    const OrderListing& listing() const { return listing_; }
    int count() const { return int(listing_.rows.size()); }
    qint64 orderNumberAt(int row) const;
    QString textAt(int row) const;
    // The first row of the order, or -1.
    int rowOfOrder(qint64 orderNumber) const;

private:
    OrderListing listing_;
};

} // namespace ovra
