#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace ovra {

class Database;

// The two reference lists an order names a row of.
enum class OrderReference { Source, OrderMethod };

struct OrderReferenceChoice {
    int number = 0;
    QString description;
};

// The active rows by description, as the order dialog's boxes list them.
std::vector<OrderReferenceChoice> activeOrderReferences(Database& db, OrderReference list);

// The description of the row of that number, whatever its status; nothing when no row has it.
std::optional<QString> orderReferenceDescription(Database& db, OrderReference list, int number);

} // namespace ovra
