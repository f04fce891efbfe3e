#include "mailing/EmailListBuilder.h"

#include "platform/BoundStatement.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "schema/DamagedOrderDates.h"
#include "schema/LineDates.h"

namespace ovra {

namespace {

// The customer tests both selections share, for the alias c.
QString customerConditions(const EmailListChoices& choices, QVariantList& params,
                           const QString& activeTest, const QString& agreesTest) {
    QString sql = QStringLiteral(" c.Email <> '' AND c.DisplayCustomerNumber <> 0 AND "
                                 "c.DisplayCustomerNumber >= ? AND c.DisplayCustomerNumber <= ?");
    params << choices.fromCustomer << choices.toCustomer;
    if (choices.retail != choices.wholesale) {
        sql += QStringLiteral(" AND c.CustomerType = ?");
        params << (choices.retail ? QStringLiteral("R") : QStringLiteral("W"));
    }
    if (!choices.includeInactive) {
        sql += activeTest;
    }
    if (!choices.includeNoEmailContact) {
        sql += agreesTest;
    }
    return sql;
}

// A piece of a statement with the values of its own slots, so that the two never part.
struct Fragment {
    QString sql;
    QVariantList params;
};

// The items of the chosen styles; nothing when every product is chosen.
Fragment styleFilter(const EmailListChoices& choices) {
    if (choices.allProducts) {
        return {};
    }
    QStringList marks;
    Fragment filter;
    for (const qint64 style : choices.chosenStyles) {
        marks << QStringLiteral("?");
        filter.params << style;
    }
    filter.sql =
        QStringLiteral("i.StyleNumber IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    return filter;
}

// The one query that selects the addresses, with its values; nothing when no product is chosen.
std::optional<BoundStatement> emailSelectionQuery(const EmailListChoices& choices) {
    QVariantList params;
    if (choices.allOrderDates && choices.allProducts) {
        const QString conditions =
            customerConditions(choices, params, QStringLiteral(" AND c.Status = 'A'"),
                               QStringLiteral(" AND c.ContactByEmail <> 0"));
        return BoundStatement{QStringLiteral("SELECT c.Email FROM Customer c WHERE") + conditions +
                                  QStringLiteral(" ORDER BY c.Email COLLATE OVRA_NAMES"),
                              params};
    }
    if (!choices.allProducts && choices.chosenStyles.isEmpty()) {
        return std::nullopt;
    }
    // Each customer's first qualifying order line: orders belong to one customer, so the lowest
    // order number among a customer's lines places it.
    const Fragment styles = styleFilter(choices);
    const QString styleJoin = choices.allProducts
                                  ? QString()
                                  : QStringLiteral(" JOIN Item i ON i.ItemNumber = d.ItemNumber");
    QString lines;
    if (choices.allOrderDates) {
        lines = QStringLiteral("SELECT h.CustomerNumber, MIN(d.OrderNumber) AS FirstOrder FROM"
                               " OrderDetail d JOIN OrderHeader h ON h.OrderNumber ="
                               " d.OrderNumber") +
                styleJoin;
        if (!choices.allProducts) {
            lines += QStringLiteral(" WHERE ") + styles.sql;
            params << styles.params;
        }
    } else {
        // The period's orders through the index of the orders' dates, each kept as soon as one
        // of its own lines (found through the lines' key) qualifies: not every line of every
        // year tested, nor every line of the period read. A line carries its order's dates, and
        // its own date is still tested (its order's where it has none).
        const QVariantList period{storedDate(choices.start), storedDate(choices.end.addDays(1))};
        lines = QStringLiteral("SELECT h.CustomerNumber, MIN(h.OrderNumber) AS FirstOrder FROM"
                               " OrderHeader h WHERE h.OrderDate >= ? AND h.OrderDate < ? AND"
                               " EXISTS (SELECT 1 FROM OrderDetail d") +
                styleJoin + QStringLiteral(" WHERE d.OrderNumber = h.OrderNumber AND ");
        params << period;
        if (!choices.allProducts) {
            lines += styles.sql + QStringLiteral(" AND ");
            params << styles.params;
        }
        lines += QStringLiteral("%1 >= ? AND %1 < ?)")
                     .arg(lineDate(QStringLiteral("d.OrderDate"), QStringLiteral("h.OrderDate")));
        params << period;
    }
    lines += QStringLiteral(" GROUP BY h.CustomerNumber");
    const QString conditions =
        customerConditions(choices, params, QStringLiteral(" AND c.Status <> 'I'"),
                           QStringLiteral(" AND c.ContactByEmail <> 0"));
    return BoundStatement{
        QStringLiteral("SELECT c.Email FROM (") + lines +
            QStringLiteral(") f JOIN Customer c ON c.CustomerNumber = f.CustomerNumber WHERE") +
            conditions + QStringLiteral(" ORDER BY f.FirstOrder"),
        params};
}

// The selection by order dates compares the dates' text in the engine, first the orders' (by their
// index) and then their own lines': a date that text cannot place is refused first, wherever it
// sorts, among all orders and the lines of the period's orders.
void refuseDamagedDatesOfPeriod(Database& db, const EmailListChoices& choices) {
    refuseDamagedOrderDates(db, QStringLiteral("OrderDate"));
    refuseDamagedLineDates(
        db, QStringLiteral("OrderDetail.OrderDate"),
        QStringLiteral("SELECT ") + damagedLineColumns(QStringLiteral("OrderDetail.OrderDate")) +
            QStringLiteral(" FROM OrderHeader h JOIN OrderDetail ON OrderDetail.OrderNumber ="
                           " h.OrderNumber WHERE h.OrderDate >= ? AND h.OrderDate < ?"),
        {storedDate(choices.start), storedDate(choices.end.addDays(1))});
}

} // namespace

std::optional<EmailListRefusal> emailListRefusal(const QString& name,
                                                 const EmailListChoices& choices) {
    if (name.isEmpty()) {
        return EmailListRefusal{
            {QStringLiteral("Must enter file name."), QStringLiteral("No File Name")},
            EmailChoiceFocus::FileName};
    }
    if (choices.fromCustomer > choices.toCustomer) {
        return EmailListRefusal{
            {QStringLiteral("From Customer Number cannot be > than To Customer Number."),
             QStringLiteral("Invalid Customer Number Range")},
            EmailChoiceFocus::FromCustomer};
    }
    if (choices.start > choices.end) {
        return EmailListRefusal{{QStringLiteral("Start Date cannot be later than End Date."),
                                 QStringLiteral("Invalid Date Range")},
                                EmailChoiceFocus::Unchanged};
    }
    if (!choices.retail && !choices.wholesale) {
        return EmailListRefusal{{QStringLiteral("Must select Retail and/or Wholesale Customers."),
                                 QStringLiteral("No Customers Selected")},
                                EmailChoiceFocus::Unchanged};
    }
    return std::nullopt;
}

QStringList selectEmailAddresses(Database& db, const EmailListChoices& choices) {
    const std::optional<BoundStatement> query = emailSelectionQuery(choices);
    if (query && !choices.allOrderDates) {
        refuseDamagedDatesOfPeriod(db, choices);
    }
    QStringList addresses;
    if (query) {
        db.forEachStored(query->sql, query->params,
                         [&](const StoredRow& row) { addresses << row.text(0); });
    }
    return addresses;
}

double highestDisplayCustomerNumber(Database& db) {
    return db.scalar(QStringLiteral("SELECT MAX(DisplayCustomerNumber) FROM Customer")).toDouble();
}

} // namespace ovra
