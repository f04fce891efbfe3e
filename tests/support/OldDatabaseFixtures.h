#pragma once

#include "platform/Database.h"
#include "platform/RunningPrograms.h"
#include "schema/UpgradeLayout.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ovra::test {

// One business row a fixture wrote, to be found again after an upgrade by its key.
struct FixtureRow {
    QString table;
    FieldValues fields;
};

// A company database as the program of an older layout left it, made by code. Layout 3 holds
// the template's own fields only: the fixed rows, the option rows of that era (with the old
// shipping charge in option 10 and Canada as the home country), customers, orders with lines,
// a ship-to address and an invoice, one order without an order date, a catalogue whose item
// numbers collide once padded, inventory transactions and a reminder. A later layout is that
// database taken through the program's own steps, with the rows that era added: transactions
// with payee texts (matching, differently spelt, unmatched and empty), payees, a subaccount, a
// receipt change and a customer without e-mail consent (4); a customer with its own display
// number, an order with card and shipping data, a contact and fine print (5); a second user,
// an order with a four-character card code and option row 1 as the loader re-creates it (5.1).
void createOldCompanyDatabase(const QString& path, schema::Layout layout);

// The business rows createOldCompanyDatabase writes up to and including a layout.
std::vector<FixtureRow> oldBusinessRows(schema::Layout layout);

// An upgrade claim a program left behind: the table holding one row that names `holder`.
void leaveUpgradeClaim(Database& db, const ProgramIdentity& holder);

// The stored layout of a database: every table, index and relation as SQLite holds it, the
// tables' own names left out of their text so that a rebuilt table compares equal.
QStringList schemaOf(Database& db);
// Every row of every stored table in key order, with the schema, as text lines.
QStringList contentsOf(Database& db);

} // namespace ovra::test
