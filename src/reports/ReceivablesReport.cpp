/*
 * Builds the Accounts Receivable and Orders Not Shipped reports from one joined read of orders
 * with their customers and invoices, and reads one order's invoice texts. kindCondition gives each
 * kind's filter, which is used twice: first to refuse order dates whose stored text would fall
 * outside the range, then inside receivablesStatement for the read itself. Each row read is packed
 * into PackedRows as the detail fields' texts while the count and sum grow, and the header's total
 * line and total are set only once the read has ended. The whole build runs inside withCheckedSums
 * under the report's name.
 */
#include "reports/ReceivablesReport.h"

#include "core/AmountOwners.h"
#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/BoundStatement.h"
#include "platform/DamagedAmounts.h"
#include "platform/DamagedDates.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "reports/PackedRows.h"
#include "reports/StoredDay.h"
#include "reports/WorkTableFit.h"
#include "schema/DamagedOrderDates.h"

namespace ovra {

namespace {

// The singular wording is used only for a count of exactly one; zero orders gives "Total for 0
// Unpaid Orders".
QString totalLine(ReceivablesKind kind, qint64 count) {
    const bool unpaid = kind == ReceivablesKind::Unpaid;
    if (count == 1) {
        return unpaid ? QStringLiteral("Total for 1 Unpaid Order")
                      : QStringLiteral("Total for 1 Order Not Shipped");
    }
    return QStringLiteral("Total for %1 ").arg(count) +
           (unpaid ? QStringLiteral("Unpaid Orders") : QStringLiteral("Orders Not Shipped"));
}

// Qualified with its table because the statement joins Customer and Invoice; the same text names
// the field when a damaged paid date is refused.
const QString kPaidDate = QStringLiteral("OrderHeader.PaidDate");
const QString kDetailTable = QStringLiteral("CRReceivablesDetail");
// What the program makes keeps every character.
const QStringList kFigures{QStringLiteral("TotalLine"), QStringLiteral("Total"),
                           QStringLiteral("DaysOld"), QStringLiteral("OrderNumber"),
                           QStringLiteral("Amount")};
// Index of OrderHeader.PaidDate in receivablesStatement's select list, its thirteenth column; it
// must move with that list.
constexpr int kPaidDateColumn = 12;

// The orders of the kind, as " AND ..." over OrderHeader with its values. Not paid: the paid date
// is the no-date marker, or absent; a damaged one comes too, for the read to name it.
BoundStatement kindCondition(ReceivablesKind kind) {
    // Damaged paid dates are let through on purpose, so that the read meets them and refuses the
    // report naming the order.
    if (kind == ReceivablesKind::Unpaid) {
        return {QStringLiteral(" AND (%1 = ? OR %2 OR %3)")
                    .arg(kPaidDate, absentDateTest(kPaidDate), damagedDateTest(kPaidDate)),
                {noDateMarker()}};
    }
    return {QStringLiteral(" AND OrderHeader.ShippedStatus = ?"), {2}};
}

BoundStatement receivablesStatement(ReceivablesKind kind, const DateRange& range) {
    const BoundStatement kindTest = kindCondition(kind);
    // The end bound is the day after range.end with a strict less-than, so a stored date anywhere
    // on the last day still falls inside.
    BoundStatement statement{
        QStringLiteral(
            "SELECT OrderHeader.OrderNumber, OrderHeader.OrderDate, OrderHeader.OrderTotal,"
            " OrderHeader.InvoiceCustomer, OrderHeader.ShippingNotes, Customer.CompanyName,"
            " Customer.FirstName, Customer.LastName, Invoice.InvoiceNumber,"
            " Invoice.CustomerPONumber, Invoice.Notes, Customer.CustomerNumber,"
            " OrderHeader.PaidDate"
            " FROM OrderHeader LEFT JOIN Customer"
            " ON Customer.CustomerNumber = OrderHeader.CustomerNumber"
            " LEFT JOIN Invoice ON Invoice.OrderNumber = OrderHeader.OrderNumber"
            " WHERE OrderHeader.OrderDate >= ? AND OrderHeader.OrderDate < ?") +
            kindTest.sql +
            QStringLiteral(" ORDER BY OrderHeader.OrderDate, OrderHeader.OrderNumber"),
        {range.start, range.end.addDays(1)}};
    // The kind's values go after the two range values because its SQL text follows the range's two
    // placeholders.
    statement.params << kindTest.params;
    return statement;
}

} // namespace

QString receivablesCustomerName(const QString& companyName, const QString& firstName,
                                const QString& lastName) {
    // The company name wins unless it is empty or just repeats the last name; with every name
    // empty the result is a single space.
    if (!companyName.isEmpty() && companyName != lastName) {
        return companyName;
    }
    return TrimBlanks(firstName) + QLatin1Char(' ') + TrimBlanks(lastName);
}

ReportData buildReceivablesReport(Database& db, ReceivablesKind kind, const DateRange& range,
                                  const ReceivablesView& view, const OptionValues& options,
                                  const QDate& today) {
    return withCheckedSums(
        reportOwner(kind == ReceivablesKind::Unpaid ? QStringLiteral("Accounts Receivable")
                                                    : QStringLiteral("Orders Not Shipped")),
        [&] {
            const bool unpaid = kind == ReceivablesKind::Unpaid;
            ReportData data;
            data.header = {
                {QStringLiteral("ReportTitle"), unpaid ? QStringLiteral("Accounts Receivable")
                                                       : QStringLiteral("Orders Not Shipped")},
                {QStringLiteral("DateRange"), longDateRangeText(range.start, range.end)}};
            data.detailFields = {QStringLiteral("OrderDate"),   QStringLiteral("DaysOld"),
                                 QStringLiteral("OrderNumber"), QStringLiteral("InvoiceNumber"),
                                 QStringLiteral("Customer"),    QStringLiteral("Amount"),
                                 QStringLiteral("PONumber"),    QStringLiteral("Notes")};
            qint64 count = 0;
            Currency sum;
            // The range compares the dates' text in the engine: a date that text places outside
            // it is refused first, and one it places inside is met by the read.
            const BoundStatement kindTest = kindCondition(kind);
            refuseDamagedOrderDatesOutside(db, range.start, range.end, kindTest.sql,
                                           kindTest.params);
            const BoundStatement statement = receivablesStatement(kind, range);
            StoredDay day;
            auto rows = std::make_shared<PackedRows>(
                workTableLengths(kDetailTable, data.detailFields, kFigures));
            db.forEachStored(statement.sql, statement.params, [&](const StoredRow& row) {
                // One StoredDay is reused across rows and gives both the date text shown and the
                // date the age is counted from.
                readOrderDay(day, row, 1, 0);
                // Only the unpaid kind selects damaged paid dates, so only it checks them; the
                // first one met stops the read.
                if (unpaid && readStoredDate(row, kPaidDateColumn).isDamaged()) {
                    refuseDamagedOrderDate(kPaidDate, orderOwner(row.integer(0)),
                                           row.variant(kPaidDateColumn));
                }
                // The order total is read through heldAmount, which is handed the order's owner so
                // that a damaged total can name the order.
                const Currency amount =
                    heldAmount(row, 2, [&] { return orderOwner(row.integer(0)); });
                // A nonzero invoice customer marks the order as invoiced; the invoice number, PO
                // and invoice notes are shown only then, while the not-shipped kind shows shipping
                // notes instead.
                const bool invoiced = row.integer(3) != 0;
                const QString purchaseOrder = row.text(9);
                QString poText;
                QString notes;
                if (unpaid) {
                    if (invoiced && view.showPONumber && !purchaseOrder.isEmpty()) {
                        poText = QStringLiteral("PO Number:  ") + purchaseOrder;
                    }
                    if (invoiced && view.showNotes) {
                        notes = row.text(10);
                    }
                } else if (view.showNotes) {
                    notes = row.text(4);
                }
                // The customer text stays empty when the left join found no customer row (column
                // 11 is null); DaysOld goes negative for an order dated after today.
                rows->add({day.text(), FormatCount(day.date().daysTo(today)),
                           QString::number(row.integer(0)), invoiced ? row.text(8) : QString(),
                           row.isNull(11)
                               ? QString()
                               : receivablesCustomerName(row.text(5), row.text(6), row.text(7)),
                           FormatAmount(amount), poText, notes});
                ++count;
                sum += amount;
            });
            // Both header totals depend on the finished count and sum, so they are set only after
            // every row has been read.
            data.header.insert(QStringLiteral("TotalLine"), totalLine(kind, count));
            data.header.insert(
                QStringLiteral("Total"),
                FormatPicture(sum, QStringLiteral("###,###,##0.00"), options.currencySymbol));
            data.madeRows = std::move(rows);
            fitToWorkTables(data, QStringLiteral("CRReceivables"), kDetailTable, kFigures);
            return data;
        });
}

std::optional<InvoiceTexts> readInvoiceTexts(Database& db, qint64 orderNumber) {
    const std::vector<Row> found =
        db.query(QStringLiteral("SELECT InvoiceNumber, CustomerPONumber, Notes FROM Invoice"
                                " WHERE OrderNumber = ?"),
                 {orderNumber});
    // An order without an invoice row gives nothing; with several rows only the first one returned
    // is used.
    if (found.empty()) {
        return std::nullopt;
    }
    const Row& invoice = found.front();
    return InvoiceTexts{TrimBlanks(invoice.value(0).toString()),
                        TrimBlanks(invoice.value(1).toString()),
                        TrimBlanks(invoice.value(2).toString())};
}

} // namespace ovra
