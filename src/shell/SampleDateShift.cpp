#include "shell/SampleDateShift.h"

#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "schema/TableDefinition.h"

#include <QStringList>

namespace ovra {

namespace {

struct DatedTable {
    QString table;
    QStringList dateFields;
};

const DatedTable kDatedTables[] = {
    {QStringLiteral("InventoryTran"), {QStringLiteral("TransactionDate")}},
    {QStringLiteral("OrderHeader"),
     {QStringLiteral("OrderDate"), QStringLiteral("ShipDate"), QStringLiteral("PaidDate")}},
    {QStringLiteral("OrderDetail"), {QStringLiteral("OrderDate"), QStringLiteral("PaidDate")}},
    {schema::kTransactionTable, {QStringLiteral("TransactionDate")}},
};

} // namespace

QDate ShiftedSampleDate(const QDate& sampleDate, const QDate& today) {
    QDate firstOfTarget(today.year(), today.month(), 1);
    if (today.day() < 6) {
        firstOfTarget = firstOfTarget.addMonths(-1);
    }
    const int day = qMin(sampleDate.day(), firstOfTarget.daysInMonth());
    return QDate(firstOfTarget.year(), firstOfTarget.month(), day);
}

// Each distinct stored value is rewritten at once. The move depends only on the day of month, so
// a value that is already a moved date maps onto itself and no row can be moved twice.
void MoveSampleDatesToCurrentMonth(Database& db, const QDate& today) {
    Transaction transaction(db, Transaction::Kind::Immediate);
    const QString marker = storedDateTime(noDateMarker());
    for (const auto& dated : kDatedTables) {
        for (const auto& field : dated.dateFields) {
            const auto values = db.query(
                QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 <> ?").arg(field, dated.table),
                {marker});
            for (const auto& row : values) {
                const QVariant stored = row.value(0);
                const QDateTime date = dateTimeFromStored(stored);
                if (!date.isValid() || isNoDateMarker(date)) {
                    continue;
                }
                db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(dated.table, field),
                        {storedDate(ShiftedSampleDate(date.date(), today)), stored});
            }
        }
    }
    transaction.commit();
}

} // namespace ovra
