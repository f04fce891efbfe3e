#pragma once

namespace ovra {
class Database;
}

namespace ovra::schema {

// The chart of accounts every company starts its books with: four income accounts (account 1 is
// the gross-sales account) and thirty expense accounts, all active.
void insertSeedAccounts(Database& db);

} // namespace ovra::schema
