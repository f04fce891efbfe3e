#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeOptionRows.h"
#include "schema/UpgradeSteps.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::schema {

namespace {

constexpr int kAdministrator = 1;
constexpr int kRightsLength = 100;

void createAtLayout51(Database& db, const QString& table) {
    createTable(db, tableAtLayout(table, Layout::V51));
}

// Layout 5.1 retires these option numbers; 6.0 gives some of them new meanings.
void deleteRetiredOptions(Database& db) {
    db.exec(
        QStringLiteral("DELETE FROM NumberOptions WHERE OptionNumber IN "
                       "(1, 2, 3, 5, 6, 7, 10, 14, 15, 201, 202, 203, 204, 205, 206, 207, 208)"));
}

void addAdministrator(Database& db) {
    const QString neverSignedIn = storedDateTime(noDateMarker());
    db.insert(QStringLiteral("Security"),
              {{QStringLiteral("SecurityIDNumber"), kAdministrator},
               {QStringLiteral("User"), QStringLiteral("Administrator")},
               {QStringLiteral("UserID"), QStringLiteral("Administrator")},
               {QStringLiteral("Password"), QString()},
               {QStringLiteral("LogIn"), neverSignedIn},
               {QStringLiteral("LogOut"), neverSignedIn},
               {QStringLiteral("SecurityString"), QString(kRightsLength, QLatin1Char('Y'))}});
}

} // namespace

// Record locks and users for sharing one database, two report fields, the four-character card
// code, and the option rows the layout retires and adds.
void ApplyUpgradeStep51(UpgradeStepContext& context) {
    Database& db = context.db;
    createAtLayout51(db, QStringLiteral("RecordLock"));
    rebuildTable(db, tableAtLayout(QStringLiteral("CRReceivables"), Layout::V51));
    rebuildTable(db, tableAtLayout(QStringLiteral("CRCustomerDetail"), Layout::V51));
    // The wider code takes the old one's value: names match without regard to case.
    rebuildTable(db, tableAtLayout(QStringLiteral("OrderHeader"), Layout::V51));
    deleteRetiredOptions(db);
    addOptionRows(db, OptionTable::Number, {45, 46});
    createAtLayout51(db, QStringLiteral("Security"));
    addAdministrator(db);
}

} // namespace ovra::schema
