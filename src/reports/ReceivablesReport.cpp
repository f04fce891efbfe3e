#include "reports/ReceivablesReport.h"

#include "core/DateFormatting.h"
#include "core/NumberFormatting.h"
#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "reports/WorkTableFit.h"

#include <QSqlQuery>

namespace ovra {

namespace {

QString totalLine(ReceivablesKind kind, qint64 count) {
    const bool unpaid = kind == ReceivablesKind::Unpaid;
    if (count == 1) {
        return unpaid ? QStringLiteral("Total for 1 Unpaid Order")
                      : QStringLiteral("Total for 1 Order Not Shipped");
    }
    return QStringLiteral("Total for %1 ").arg(count) +
           (unpaid ? QStringLiteral("Unpaid Orders") : QStringLiteral("Orders Not Shipped"));
}

} // namespace

QString receivablesCustomerName(const QString& companyName, const QString& firstName,
                                const QString& lastName) {
    if (!companyName.isEmpty() && companyName != lastName) {
        return companyName;
    }
    return TrimBlanks(firstName) + QLatin1Char(' ') + TrimBlanks(lastName);
}

ReportStatement receivablesStatement(ReceivablesKind kind, const DateRange& range) {
    ReportStatement statement{
        QStringLiteral(
            "SELECT OrderHeader.OrderNumber, OrderHeader.OrderDate, OrderHeader.OrderTotal,"
            " OrderHeader.InvoiceCustomer, OrderHeader.ShippingNotes, Customer.CompanyName,"
            " Customer.FirstName, Customer.LastName, Invoice.InvoiceNumber,"
            " Invoice.CustomerPONumber, Invoice.Notes, Customer.CustomerNumber"
            " FROM OrderHeader LEFT JOIN Customer"
            " ON Customer.CustomerNumber = OrderHeader.CustomerNumber"
            " LEFT JOIN Invoice ON Invoice.OrderNumber = OrderHeader.OrderNumber WHERE "),
        {}};
    if (kind == ReceivablesKind::Unpaid) {
        statement.sql += QStringLiteral("OrderHeader.PaidDate = ?");
        statement.params << noDateMarker();
    } else {
        statement.sql += QStringLiteral("OrderHeader.ShippedStatus = ?");
        statement.params << 2;
    }
    statement.sql += QStringLiteral(" AND OrderHeader.OrderDate >= ? AND OrderHeader.OrderDate < ?"
                                    " ORDER BY OrderHeader.OrderDate, OrderHeader.OrderNumber");
    statement.params << range.start << range.end.addDays(1);
    return statement;
}

ReportData buildReceivablesReport(Database& db, ReceivablesKind kind, const DateRange& range,
                                  const ReceivablesView& view, const OptionValues& options,
                                  const QDate& today) {
    const bool unpaid = kind == ReceivablesKind::Unpaid;
    ReportData data;
    data.header = {{QStringLiteral("ReportTitle"), unpaid ? QStringLiteral("Accounts Receivable")
                                                          : QStringLiteral("Orders Not Shipped")},
                   {QStringLiteral("DateRange"), longDateRangeText(range.start, range.end)}};
    data.detailFields = {QStringLiteral("OrderDate"),   QStringLiteral("DaysOld"),
                         QStringLiteral("OrderNumber"), QStringLiteral("InvoiceNumber"),
                         QStringLiteral("Customer"),    QStringLiteral("Amount"),
                         QStringLiteral("PONumber"),    QStringLiteral("Notes")};
    qint64 count = 0;
    Currency sum;
    const ReportStatement statement = receivablesStatement(kind, range);
    db.forEach(statement.sql, statement.params, [&](const QSqlQuery& row) {
        const QDate orderDate = dateTimeFromStored(row.value(1)).date();
        const Currency amount = Currency::fromStoredVariant(row.value(2));
        const bool invoiced = yesNoFromStored(row.value(3));
        const QString purchaseOrder = row.value(9).toString();
        QString poText;
        QString notes;
        if (unpaid) {
            if (invoiced && view.showPONumber && !purchaseOrder.isEmpty()) {
                poText = QStringLiteral("PO Number:  ") + purchaseOrder;
            }
            if (invoiced && view.showNotes) {
                notes = row.value(10).toString();
            }
        } else if (view.showNotes) {
            notes = row.value(4).toString();
        }
        data.addRow({FormatShortDate(orderDate), FormatCount(orderDate.daysTo(today)),
                     QString::number(row.value(0).toLongLong()),
                     invoiced ? row.value(8).toString() : QString(),
                     row.isNull(11)
                         ? QString()
                         : receivablesCustomerName(row.value(5).toString(), row.value(6).toString(),
                                                   row.value(7).toString()),
                     FormatAmount(amount), poText, notes});
        ++count;
        sum += amount;
    });
    data.header.insert(QStringLiteral("TotalLine"), totalLine(kind, count));
    data.header.insert(QStringLiteral("Total"), FormatPicture(sum, QStringLiteral("###,###,##0.00"),
                                                              options.currencySymbol));
    fitToWorkTables(data, QStringLiteral("CRReceivables"), QStringLiteral("CRReceivablesDetail"));
    return data;
}

std::optional<InvoiceTexts> readInvoiceTexts(Database& db, qint64 orderNumber) {
    const std::vector<Row> found =
        db.query(QStringLiteral("SELECT InvoiceNumber, CustomerPONumber, Notes FROM Invoice"
                                " WHERE OrderNumber = ?"),
                 {orderNumber});
    if (found.empty()) {
        return std::nullopt;
    }
    const Row& invoice = found.front();
    return InvoiceTexts{TrimBlanks(invoice.value(0).toString()),
                        TrimBlanks(invoice.value(1).toString()),
                        TrimBlanks(invoice.value(2).toString())};
}

} // namespace ovra
