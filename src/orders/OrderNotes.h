#pragma once

#include "core/WindowModes.h"

#include <QString>

namespace ovra {

class Database;

// The two notes an order keeps in its header (OrderNotesKind): the card notes and the shipping
// notes.

// The notes box's caption: "Credit Card Notes:" or "Shipping Notes:".
QString orderNotesCaption(OrderNotesKind kind);

// The notes as stored; empty for OrderNotesKind::None.
QString readOrderNotes(Database& db, qint64 orderNumber, OrderNotesKind kind);
// Stores the typed notes trimmed; nothing for OrderNotesKind::None.
void saveOrderNotes(Database& db, qint64 orderNumber, OrderNotesKind kind, const QString& typed);

} // namespace ovra
