#include "orders/InvoiceEditing.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"
#include "platform/TextComparison.h"

namespace ovra {

bool isInvoiceNumberTaken(Database& db, const QString& invoiceNumber, qint64 orderNumber) {
    return !db.scalar(QStringLiteral("SELECT 1 FROM Invoice WHERE %1 AND OrderNumber <> ? LIMIT 1")
                          .arg(sameNameSql(QStringLiteral("InvoiceNumber"))),
                      {invoiceNumber, orderNumber})
                .isNull();
}

InvoiceVerdict checkInvoice(Database& db, qint64 orderNumber, const InvoiceRecord& typed) {
    using Outcome = InvoiceVerdict::Outcome;
    const InvoiceRecord invoice{TrimBlanks(typed.invoiceNumber), TrimBlanks(typed.customerPONumber),
                                TrimBlanks(typed.notes)};
    if (invoice.invoiceNumber.isEmpty() && invoice.customerPONumber.isEmpty() &&
        invoice.notes.isEmpty()) {
        return {Outcome::Cleared, {}};
    }
    if (invoice.invoiceNumber.isEmpty()) {
        return {Outcome::NoNumber, invoice};
    }
    if (isInvoiceNumberTaken(db, invoice.invoiceNumber, orderNumber)) {
        return {Outcome::NumberTaken, invoice};
    }
    return {Outcome::Accepted, invoice};
}

void saveInvoiceNotes(Database& db, qint64 orderNumber, const QString& customerPO,
                      const QString& notes) {
    db.update(QStringLiteral("Invoice"),
              {{QStringLiteral("CustomerPONumber"), TrimBlanks(customerPO)},
               {QStringLiteral("Notes"), TrimBlanks(notes)}},
              QStringLiteral("OrderNumber = ?"), {orderNumber});
}

} // namespace ovra
