#include "orders/ClearCardValues.h"

#include "orders/CardFields.h"
#include "orders/CardKeyCheck.h"
#include "orders/CardVault.h"
#include "platform/Database.h"
#include "schema/DataModel.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra {

namespace {

// Orders with card text in the header and no sealed row: what an older database holds.
const QString kClearValues =
    QStringLiteral("SELECT h.OrderNumber, h.CCNumber, h.CCVCode FROM OrderHeader h "
                   "WHERE (h.CCNumber <> '' OR h.CCVCode <> '') AND NOT EXISTS "
                   "(SELECT 1 FROM OrderCard c WHERE c.OrderNumber = h.OrderNumber)");

bool hasClearValues(Database& db) {
    return !db.scalar(kClearValues + QStringLiteral(" LIMIT 1")).isNull();
}

// Secure delete for as long as it lives.
class SecureDelete {
public:
    explicit SecureDelete(Database& db) : db_(db) { db_.setSecureDelete(true); }
    // A destructor must not throw; leaving the setting on only costs speed until the company
    // is opened again.
    ~SecureDelete() {
        try {
            db_.setSecureDelete(false);
        } catch (const DatabaseError&) {
        }
    }
    SecureDelete(const SecureDelete&) = delete;
    SecureDelete& operator=(const SecureDelete&) = delete;

private:
    Database& db_;
};

} // namespace

bool needsCardSealing(Database& db) {
    return !db.tableExists(schema::kOrderCardTable) ||
           !db.tableExists(schema::kCardKeyCheckTable) || hasClearValues(db);
}

int sealClearCardValues(Database& db, CardVault& vault) {
    if (!needsCardSealing(db)) {
        keepCheckOfFittingKey(db, vault);
        return 0;
    }
    SecureDelete secureDelete(db);
    Transaction transaction(db, Transaction::Kind::Immediate);
    for (const QString& table : {schema::kOrderCardTable, schema::kCardKeyCheckTable}) {
        if (!db.tableExists(table)) {
            schema::createTable(db, schema::companyTable(table));
        }
    }
    const std::vector<Row> clear = db.query(kClearValues);
    for (const Row& row : clear) {
        const QString number = row.value(1).toString();
        db.insert(schema::kOrderCardTable,
                  {{QStringLiteral("OrderNumber"), row.value(0)},
                   {QStringLiteral("SealedNumber"), vault.seal(number)},
                   {QStringLiteral("SealedCode"), vault.seal(row.value(2).toString())}});
        db.exec(QStringLiteral("UPDATE OrderHeader SET CCNumber = ?, CCVCode = '' "
                               "WHERE OrderNumber = ?"),
                {maskedCardNumber(number), row.value(0)});
    }
    keepCheckOfFittingKey(db, vault);
    transaction.commit();
    return int(clear.size());
}

} // namespace ovra
