#pragma once

#include "customers/CustomerLine.h"

#include <QAbstractListModel>
#include <vector>

namespace ovra {

// Lines put in the customer list's order (sortCustomerLines): the order a list shows them in,
// ready to be shown as they stand.
struct SortedCustomerLines {
    std::vector<CustomerLine> lines;
};

// Puts lines in the list's order: by their sort key and then by their texts, lines of equal text
// in the order they came. A load sorts a hundred thousand lines, beside the window with their read.
SortedCustomerLines sortCustomerLines(std::vector<CustomerLine> lines);

// The lines of the customer list, always in the order of their sort key and then of their texts, as
// names sort everywhere, so that the incremental search and the list agree. Each line carries its
// customer's internal number (CustomerNumberRole and customerNumberAt). Lines of equal text keep
// the order they were added in.
class CustomerList : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int CustomerNumberRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;
    // The lines go a slice at a time between the window's events, as every replaced list of lines
    // does (releaseListInSlices): a list of a hundred thousand and more would hold the window.
    ~CustomerList() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Replaces every line; the lines replaced are let go of between the window's events.
    void reset(std::vector<CustomerLine> lines) { reset(sortCustomerLines(std::move(lines))); }
    void reset(SortedCustomerLines sorted);
    void clear() { reset(SortedCustomerLines{}); }
    // Empties the list, handing its lines to the caller (to be let go of elsewhere).
    std::vector<CustomerLine> takeLines();
    // Adds a line in its sorted place and returns that place.
    int insertLine(CustomerLine line);
    void removeLine(int row);

    int count() const { return int(lines_.size()); }
    qint64 customerNumberAt(int row) const;
    QString textAt(int row) const;
    // The first line of the customer, or -1.
    int rowOfCustomer(qint64 customerNumber) const;
    // The line the incremental search selects for a typed name, or -1 for an empty list.
    int searchRow(const QString& typed) const;

private:
    std::vector<CustomerLine> lines_;
};

// "0 Customers", "1 Customer", "1,234 Customers".
QString customerCountText(int count);

} // namespace ovra
