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

// What an order's box lists: the active rows, and the description of the order's own row where
// it is not among them (an inactive row; none where no row has the number, or for a new order).
struct OrderReferenceList {
    std::vector<OrderReferenceChoice> active;
    std::optional<QString> storedInactive;
};
OrderReferenceList orderReferenceList(Database& db, OrderReference list,
                                      std::optional<int> storedNumber);

} // namespace ovra
