/*
 * Empties each report work table with one unfiltered DELETE. Every public function names a single
 * table and goes through clearTable.
 */
#include "core/WorkTables.h"

namespace ovra {

namespace {
void clearTable(Database& db, const char* table) {
    // The brackets quote the name as an identifier. Names come only from the literals in this
    // file, never from input.
    db.exec(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(table)));
}
} // namespace

void ClearRptLabels(Database& db) {
    clearTable(db, "RptLabels");
}
void ClearCRReceivables(Database& db) {
    clearTable(db, "CRReceivables");
}
void ClearCRInventory(Database& db) {
    clearTable(db, "CRInventory");
}
void ClearCRCustomer(Database& db) {
    clearTable(db, "CRCustomer");
}
void ClearCRSales(Database& db) {
    clearTable(db, "CRSales");
}
void ClearCRMonthToMonth(Database& db) {
    clearTable(db, "CRMonthToMonth");
}
void ClearCRYearToYear(Database& db) {
    clearTable(db, "CRYearToYear");
}
void ClearCRProfitLoss(Database& db) {
    clearTable(db, "CRProfitLoss");
}
void ClearCRReceipt(Database& db) {
    clearTable(db, "CRReceipt");
}

} // namespace ovra
