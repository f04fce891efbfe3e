/*
 * Reads and writes one of two OrderHeader text columns, chosen by the notes kind; None reads as
 * empty and writes nothing, without touching the database.
 */
#include "orders/OrderNotes.h"

#include "core/TextFormatting.h"
#include "platform/Database.h"

namespace ovra {

namespace {

// The header field of a kind; a constant of the program, never typed text.
QString fieldOf(OrderNotesKind kind) {
    // Card picks CCNotes and every other kind picks ShippingNotes, so None has to be turned away
    // before this is called, as both callers here do.
    return kind == OrderNotesKind::Card ? QStringLiteral("CCNotes")
                                        : QStringLiteral("ShippingNotes");
}

} // namespace

QString orderNotesCaption(OrderNotesKind kind) {
    return kind == OrderNotesKind::Card ? QStringLiteral("Credit Card Notes:")
                                        : QStringLiteral("Shipping Notes:");
}

QString readOrderNotes(Database& db, qint64 orderNumber, OrderNotesKind kind) {
    if (kind == OrderNotesKind::None) {
        return {};
    }
    // The column name is formatted into the SQL because a column cannot be bound as a parameter;
    // the order number is still bound.
    return db
        .scalar(
            QStringLiteral("SELECT %1 FROM OrderHeader WHERE OrderNumber = ?").arg(fieldOf(kind)),
            {orderNumber})
        .toString();
}

void saveOrderNotes(Database& db, qint64 orderNumber, OrderNotesKind kind, const QString& typed) {
    if (kind == OrderNotesKind::None) {
        return;
    }
    db.update(QStringLiteral("OrderHeader"), {{fieldOf(kind), TrimBlanks(typed)}},
              QStringLiteral("OrderNumber = ?"), {orderNumber});
}

} // namespace ovra
