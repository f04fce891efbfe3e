#include "platform/Database.h"
#include "schema/SeedAccounts.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeOptionRows.h"
#include "schema/UpgradeSteps.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::schema {

namespace {

// Report zoom as layout 4 knew it; step 5.0 raises it.
constexpr int kLayout4ReportZoom = 75;

void createAtLayout4(Database& db, const char* table) {
    createTable(db, tableAtLayout(QString::fromLatin1(table), Layout::V40));
}

void createReportPair(Database& db, const char* header) {
    const QString name = QString::fromLatin1(header);
    createTable(db, tableAtLayout(name, Layout::V40));
    createTable(db, tableAtLayout(name + QStringLiteral("Detail"), Layout::V40));
}

} // namespace

// Per-order receipt texts, the customers' e-mail consent, report options and work tables, and
// the bookkeeping tables with their seed chart of accounts.
void ApplyUpgradeStep40(UpgradeStepContext& context) {
    Database& db = context.db;
    createAtLayout4(db, "ReceiptChanges");
    addOptionRows(db, OptionTable::String, {201});
    // Colour 1 stands for "no colour"; the lists show their own caption for it.
    db.exec(QStringLiteral("UPDATE Color SET Description = ? WHERE ColorNumber = 1"),
            {QStringLiteral(" ")});
    rebuildTable(db, tableAtLayout(QStringLiteral("Customer"), Layout::V40),
                 {{QStringLiteral("ContactByEmail"), QStringLiteral("-1")}});
    addOptionRows(db, OptionTable::Number, {32, 33, 34});
    addOptionRow(db, OptionTable::Number, 35, kLayout4ReportZoom);
    addOptionRows(db, OptionTable::Number, {301, 302, 303, 304, 305});
    for (const char* header :
         {"CRProfitLoss", "CRReceivables", "CRInventory", "CRCustomer", "CRSales", "CRReceipt"}) {
        createReportPair(db, header);
    }
    createAtLayout4(db, "Account");
    insertSeedAccounts(db);
    createAtLayout4(db, "Subaccount");
    createAtLayout4(db, "Transaction");
    createAtLayout4(db, "Payee");
}

} // namespace ovra::schema
