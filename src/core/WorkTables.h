#pragma once

#include "platform/Database.h"

// Emptying the report work tables before a report refills them. Deleting a report's header row
// removes its detail lines through the cascading relation.
namespace ovra {

void ClearRptLabels(Database& db);
void ClearCRReceivables(Database& db);
void ClearCRInventory(Database& db);
void ClearCRCustomer(Database& db);
void ClearCRSales(Database& db);
void ClearCRMonthToMonth(Database& db);
void ClearCRYearToYear(Database& db);
void ClearCRProfitLoss(Database& db);
void ClearCRReceipt(Database& db);

} // namespace ovra
