/*
 * Reads the Source and OrderMethod reference lists that an order's two boxes offer. tableOf turns
 * the enum into a table and key column, and each query splices those into its SQL text. The list
 * query keeps only rows whose status is 'A' and sorts them by description. orderReferenceList adds
 * a single lookup, whatever its status, and only when the order's stored number is absent from the
 * active rows.
 */
#include "orders/OrderReferences.h"

#include "platform/Database.h"

#include <algorithm>

namespace ovra {

namespace {

struct ReferenceTable {
    QString table;
    QString keyField;
};

// Every value other than Source falls to the OrderMethod table.
ReferenceTable tableOf(OrderReference list) {
    return list == OrderReference::Source
               ? ReferenceTable{QStringLiteral("Source"), QStringLiteral("SourceNumber")}
               : ReferenceTable{QStringLiteral("OrderMethod"), QStringLiteral("OrderMethodNumber")};
}

} // namespace

std::vector<OrderReferenceChoice> activeOrderReferences(Database& db, OrderReference list) {
    const ReferenceTable table = tableOf(list);
    std::vector<OrderReferenceChoice> choices;
    for (const Row& row :
         db.query(QStringLiteral("SELECT %1, Description FROM %2 WHERE Status = 'A' "
                                 "ORDER BY Description COLLATE OVRA_NAMES")
                      .arg(table.keyField, table.table))) {
        // The key is read in column 0 and the description in column 1, matching the SELECT order.
        choices.push_back({row.value(0).toInt(), row.value(1).toString()});
    }
    return choices;
}

std::optional<QString> orderReferenceDescription(Database& db, OrderReference list, int number) {
    const ReferenceTable table = tableOf(list);
    const QVariant description = db.scalar(
        QStringLiteral("SELECT Description FROM %1 WHERE %2 = ?").arg(table.table, table.keyField),
        {number});
    // A number that no row has gives a null scalar, which becomes nothing rather than an empty
    // description.
    if (description.isNull()) {
        return std::nullopt;
    }
    return description.toString();
}

OrderReferenceList orderReferenceList(Database& db, OrderReference list,
                                      std::optional<int> storedNumber) {
    OrderReferenceList listed{activeOrderReferences(db, list), std::nullopt};
    // A new order passes no number and skips the lookup, as does a stored number that is already
    // listed.
    if (storedNumber && std::none_of(listed.active.begin(), listed.active.end(),
                                     [number = *storedNumber](const OrderReferenceChoice& choice) {
                                         return choice.number == number;
                                     })) {
        // This can still be nothing when no row has the stored number at all.
        listed.storedInactive = orderReferenceDescription(db, list, *storedNumber);
    }
    return listed;
}

} // namespace ovra
