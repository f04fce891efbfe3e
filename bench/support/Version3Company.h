#pragma once

namespace ovra {
class Database;
}

namespace ovra::bench {

// A company database as version 3 of the program left it, with many orders: what the upgrade
// meets at its largest.
struct Version3CompanyOptions {
    int orders = 100'000;
    int linesPerOrder = 2;
    int customers = 5'000;
    int items = 500;
};

// Creates the layout-3 tables, the fixed rows and the option rows of that time, and the
// customers, items, orders and lines, in one transaction, in an empty database.
void createVersion3Company(Database& db, const Version3CompanyOptions& options = {});

} // namespace ovra::bench
