#pragma once

#include "core/OptionValues.h"
#include "reports/ReportData.h"
#include "reports/ReportDateRange.h"

#include <optional>

namespace ovra {

class Database;

// The two ways the receivables window lists orders.
enum class ReceivablesKind {
    Unpaid,     // Accounts Receivable: not paid yet
    NotShipped, // Orders Not Shipped: shipped status "No"
};

struct ReceivablesView {
    bool showPONumber = true; // Accounts Receivable only
    bool showNotes = true;    // invoice notes (Accounts Receivable) or shipping notes
};

// The orders of the range, by date and number: each with its date, age in days on today, number,
// invoice number, customer, amount and, as asked, "PO Number:  " and the PO and the notes.
// Header fields: ReportTitle, DateRange, TotalLine ("Total for 1 Unpaid Order", "Total for 3
// Orders Not Shipped"), Total (exact, with the currency sign); detail fields: OrderDate, DaysOld,
// OrderNumber, InvoiceNumber, Customer, Amount, PONumber, Notes. A missing customer or invoice row
// gives empty texts.
ReportData buildReceivablesReport(Database& db, ReceivablesKind kind, const DateRange& range,
                                  const ReceivablesView& view, const OptionValues& options,
                                  const QDate& today);

// A customer as the receivables report names it: the company when it has one that is not its
// last name, else "First Last", each trimmed.
QString receivablesCustomerName(const QString& companyName, const QString& firstName,
                                const QString& lastName);

// An order's invoice as the invoice dialog is handed it, trimmed; nothing without an invoice.
struct InvoiceTexts {
    QString invoiceNumber;
    QString customerPO;
    QString notes;
};
std::optional<InvoiceTexts> readInvoiceTexts(Database& db, qint64 orderNumber);

} // namespace ovra
