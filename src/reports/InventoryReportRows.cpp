/*
 * Holds the Inventory report's rows compactly and formats a cell only when text asks for it. Each
 * name is stored once in names_ and found through one map per kind. Items keep byte offsets into
 * numbers_, and order_ remaps rows only after a sort.
 */
#include "reports/InventoryReportRows.h"

#include "core/NumberFormatting.h"
#include "platform/TextComparison.h"

#include <algorithm>
#include <numeric>

namespace ovra {

namespace {

const QString kQuantityPicture = QStringLiteral("###,###,##0");
const QString kValuePicture = QStringLiteral("###,###,##0.00");

enum Column { ItemNumber, Style, Color, Size, Inventory, Value };

} // namespace

void InventoryReportRows::addName(NameKind kind, qint64 number, const QString& name) {
    // A number read twice keeps the later name's place; the earlier name stays in names_ unused.
    placeOfName_[std::size_t(kind)].insert_or_assign(number, qint32(names_.size()));
    names_.push_back(name);
}

void InventoryReportRows::add(QByteArrayView storedNumber, qint32 style, qint32 color, qint32 size,
                              qint64 onHand, Currency value) {
    // The offset is taken before the append, so it points at this number's first byte.
    items_.push_back(
        {qint32(numbers_.size()), qint32(storedNumber.size()), style, color, size, onHand, value});
    numbers_.append(storedNumber);
}

void InventoryReportRows::sortByItemNumber() {
    const auto before = [this](std::size_t a, std::size_t b) {
        return compareTextUtf8(storedNumber(items_[a]), storedNumber(items_[b])) < 0;
    };
    // Scans once for a pair out of order. Items already in order leave order_ empty and cost no
    // sort, and stable_sort keeps equal numbers in the order they were read.
    for (std::size_t i = 1; i < items_.size(); ++i) {
        if (before(i, i - 1)) {
            order_.resize(items_.size());
            std::iota(order_.begin(), order_.end(), 0);
            std::stable_sort(order_.begin(), order_.end(), before);
            return;
        }
    }
}

QString InventoryReportRows::text(qsizetype row, qsizetype column) const {
    if (row < 0 || row >= count()) {
        return {};
    }
    const Item& item = items_[order_.empty() ? std::size_t(row) : std::size_t(order_[row])];
    switch (column) {
    case ItemNumber:
        return QString::fromUtf8(storedNumber(item)).trimmed();
    case Style:
        return name(item.style);
    case Color:
        return name(item.color);
    case Size:
        return name(item.size);
    case Inventory:
        return FormatPicture(item.onHand, kQuantityPicture);
    case Value:
        return FormatPicture(item.value, kValuePicture);
    default:
        return {};
    }
}

} // namespace ovra
