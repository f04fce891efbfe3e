/*
 * Moves expense payees from free text to Payee rows in two calls that must run in this order.
 * addMissingPayees inserts a Payee row for each payee text that matches no description.
 * payeeNumberFill then gives the Transaction rebuild an expression that looks up each
 * transaction's trimmed text in Payee, so the texts added first can be found.
 */
#include "schema/UpgradePayees.h"

#include "platform/Database.h"
#include "schema/TableDefinition.h"

namespace ovra::schema {

namespace {

// The AccountType value of an expense transaction, bound in both the query and the fill, so income
// rows never add a payee and always take 0.
constexpr int kExpense = 2;

} // namespace

QStringList addMissingPayees(Database& db) {
    QStringList added;
    // With one min() in the query, SQLite takes the bare column from that row: the spelling of
    // the earliest transaction.
    const auto unmatched = db.query(
        QStringLiteral("SELECT trim(t.Payee, ' '), min(t.TransactionNumber) FROM %1 t "
                       "WHERE t.AccountType = ? AND trim(t.Payee, ' ') <> '' AND NOT EXISTS "
                       "(SELECT 1 FROM Payee p WHERE p.Description = trim(t.Payee, ' ')) "
                       "GROUP BY trim(t.Payee, ' ') COLLATE NOCASE ORDER BY 2")
            .arg(kTransactionTable),
        {kExpense});
    // Rows come ordered by each text's earliest transaction number, so the payees are inserted in
    // the order their texts first appeared.
    for (const Row& row : unmatched) {
        const QString description = row.value(0).toString();
        db.insertWithNextKey(QStringLiteral("Payee"), QStringLiteral("PayeeNumber"),
                             {{QStringLiteral("Status"), QStringLiteral("A")},
                              {QStringLiteral("Description"), description}});
        added << description;
    }
    return added;
}

// The CASE runs once for each copied row of the old Transaction table; COALESCE turns a text with
// no equal description into 0.
ColumnFill payeeNumberFill() {
    return {QStringLiteral("PayeeNumber"),
            QStringLiteral("CASE WHEN [AccountType] = ? THEN COALESCE((SELECT min(p.PayeeNumber) "
                           "FROM Payee p WHERE p.Description = trim(%1.[Payee], ' ')), 0) ELSE 0 "
                           "END")
                .arg(kTransactionTable),
            {kExpense}};
}

} // namespace ovra::schema
