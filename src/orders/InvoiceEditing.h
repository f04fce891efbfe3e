#pragma once

#include "orders/OrderRecord.h"

namespace ovra {

class Database;

// An invoice number belongs to one order; the invoice dialog and the order's Close both refuse
// one that another order holds, with these words.
inline constexpr char kDuplicateInvoiceText[] =
    "Invoice Number already on database. Enter different number.";
inline constexpr char kDuplicateInvoiceTitle[] = "Duplicate Invoice Number";

// True when an order other than orderNumber holds the invoice number (compared as stored texts
// are, without regard to case).
bool isInvoiceNumberTaken(Database& db, const QString& invoiceNumber, qint64 orderNumber);

// What OK of the invoice dialog makes of the three boxes of an order that may be changed.
struct InvoiceVerdict {
    enum class Outcome {
        Cleared,     // all three empty: the order has no invoice data
        NoNumber,    // refused: text without an invoice number
        NumberTaken, // refused: another order's number
        Accepted,
    };
    Outcome outcome = Outcome::Cleared;
    InvoiceRecord invoice; // the boxes trimmed; empty when cleared
};

InvoiceVerdict checkInvoice(Database& db, qint64 orderNumber, const InvoiceRecord& typed);

// The purchase order number and notes of the order's Invoice row, trimmed, written at once; the
// invoice number stays.
void saveInvoiceNotes(Database& db, qint64 orderNumber, const QString& customerPO,
                      const QString& notes);

} // namespace ovra
