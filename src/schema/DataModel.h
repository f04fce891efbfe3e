#pragma once

#include "core/HolderColumns.h"
#include "schema/TableDefinition.h"

#include <QStringList>
#include <vector>

namespace ovra {
class Database;
}

namespace ovra::schema {

// The layout version this program works on.
constexpr double kCurrentVersion = 6.0;

// The tables of the sealed card values and of their key's check value.
inline const QString kOrderCardTable = QStringLiteral("OrderCard");
inline const QString kCardKeyCheckTable = QStringLiteral("CardKeyCheck");
// The tables that name the program holding a record lock, and the one running the upgrade, as
// the record locks define them.
using ovra::kPidNamespaceColumn;
using ovra::kRecordLockHolderTable;
using ovra::kUpgradeClaimTable;

// Every table of the company database at the current version, parents before children.
const std::vector<TableDefinition>& companyTables();
// The table of that name (case ignored); throws std::out_of_range for an unknown name.
const TableDefinition& companyTable(const QString& name);

// The claim of the program running the upgrade: present only while one runs (or after one was
// killed), at every layout the upgrade starts from and at the current one.
const TableDefinition& upgradeClaimTable();

// Tables of the current layout that the start-up adds where they are missing: the layout gained
// them after databases of it were made, so a database without them is still of this layout.
QStringList tablesAddedAtStartUp();

// The report work tables (header and detail of every report, and RptLabels).
QStringList reportWorkTableNames();

// Creates every table and index of the current layout in an empty database, in one transaction.
void createCompanySchema(Database& db);

// Each connection fills its own copies of the report work tables, so two users running the same
// report never see or clear each other's rows. Call once right after opening the company
// database.
void createConnectionWorkTables(Database& db);

} // namespace ovra::schema
