#include "reports/StoredDay.h"

#include "core/DateFormatting.h"
#include "platform/StoredValues.h"

namespace ovra {

namespace {

// "YYYY-MM-DD" of the stored "YYYY-MM-DD HH:MM:SS".
constexpr qsizetype kStoredDayLength = 10;

} // namespace

bool StoredDay::read(const QString& stored) {
    if (isRead_ && QStringView(stored).left(kStoredDayLength) == day_) {
        return false;
    }
    isRead_ = true;
    day_ = stored.left(kStoredDayLength);
    date_ = dateTimeFromStored(stored).date();
    text_ = FormatShortDate(date_);
    return true;
}

} // namespace ovra
