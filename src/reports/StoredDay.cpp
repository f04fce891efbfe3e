/*
 * Reads a stored date per row and reports when its day changes. The parse is skipped when the text
 * matches the last date read, and the short-date text is made only when asked.
 */
#include "reports/StoredDay.h"

#include "core/AmountOwners.h"
#include "core/DateFormatting.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "schema/DamagedOrderDates.h"

#include <cstring>

namespace ovra {

bool StoredDay::read(const StoredRow& row, int column) {
    const bool isText = row.isText(column);
    const QByteArrayView stored = isText ? row.utf8(column) : QByteArrayView();
    // The same bytes as the last date mean the same day, so nothing is redone.
    if (isStored_ && stored.size() == kStoredLength &&
        std::memcmp(stored.data(), stored_.data(), std::size_t(kStoredLength)) == 0) {
        return false;
    }
    const StoredDate read = readStoredDate(row, column);
    isStored_ = read.kind == StoredDateKind::Date;
    if (isStored_) {
        std::memcpy(stored_.data(), stored.data(), std::size_t(kStoredLength));
    }
    // A new time on the same day is not a new day and keeps the made text.
    const bool isNewDay = !isRead_ || read.kind != kind_ || read.day != date_;
    isRead_ = true;
    kind_ = read.kind;
    if (isNewDay) {
        date_ = read.day;
        isTextMade_ = false;
    }
    return isNewDay;
}

const QString& StoredDay::text() {
    if (!isTextMade_) {
        text_ = FormatShortDate(date_);
        isTextMade_ = true;
    }
    return text_;
}

bool readOrderDay(StoredDay& day, const StoredRow& row, int dateColumn, int orderColumn) {
    const bool isNewDay = day.read(row, dateColumn);
    // A damaged date is refused naming the order in orderColumn and giving the raw stored value.
    if (day.isDamaged()) {
        refuseDamagedOrderDate(QStringLiteral("OrderDate"), orderOwner(row.integer(orderColumn)),
                               row.variant(dateColumn));
    }
    return isNewDay;
}

} // namespace ovra
