/*
 * Guards the report dates of the order lines a report reads. damagedOnlyColumn gives SQL that
 * shows a line's date only where it is damaged. meet and meetDamagedOnly keep the first damaged
 * value met during the read, and refuseIfMet then looks up the first damaged line under the same
 * condition and refuses it. refuseDamagedSalesLineDates does that lookup before a read, with no
 * value met.
 */
#include "reports/DamagedLineDates.h"

#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "reports/StoredDay.h"
#include "schema/DamagedOrderDates.h"

namespace ovra {

namespace {

void refuseFirstDamagedLine(Database& db, const SalesLineCondition& lines, bool byOrderDate) {
    const QString date = salesDate(byOrderDate);
    refuseDamagedLineDates(db, date, selectOrderLinesAlone(damagedLineColumns(date)) + lines.where,
                           lines.params);
}

} // namespace

QString DamagedLineDates::damagedOnlyColumn(bool byOrderDate) {
    const QString date = salesDate(byOrderDate);
    // With no ELSE, the CASE gives Null wherever the damage test fails, so only damaged dates come
    // through.
    return QStringLiteral("(CASE WHEN %1 THEN %2 END)").arg(damagedDateTest(date), date);
}

bool DamagedLineDates::meet(const StoredDay& day, const StoredRow& row, int column) {
    return day.isDamaged() && remember(row, column);
}

bool DamagedLineDates::meetDamagedOnly(const StoredRow& row, int column) {
    return !row.isNull(column) && remember(row, column);
}

bool DamagedLineDates::remember(const StoredRow& row, int column) {
    // Only the first damaged value is kept; later ones still return true, so their lines are
    // skipped.
    if (!firstMet_) {
        firstMet_ = row.variant(column);
    }
    return true;
}

void DamagedLineDates::refuseIfMet(Database& db) const {
    if (!firstMet_) {
        return;
    }
    refuseFirstDamagedLine(db, lines_, byOrderDate_);
    // This is reached after the line lookup, with the value met during the read.
    refuseDamagedOrderDate(salesDate(byOrderDate_), QString(), *firstMet_);
}

void refuseDamagedSalesLineDates(Database& db, const ReportCriteria& criteria, bool byOrderDate) {
    refuseFirstDamagedLine(db, salesLinesWithDamagedDates(criteria, byOrderDate), byOrderDate);
}

} // namespace ovra
