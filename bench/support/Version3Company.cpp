/*
 * Fills an empty database with a version 3 company inside one transaction. It creates the layout
 * V30 tables and writes the fixed rows: program version, one company, two countries, one color and
 * one size. It then writes the option rows and the generated items, customers, orders and order
 * lines. Commit is the last step, so nothing is committed unless every insert before it returned.
 */
#include "Version3Company.h"

#include "core/OptionVocabulary.h"
#include "platform/Database.h"
#include "platform/StoredValues.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeTableChanges.h"

namespace ovra::bench {

void createVersion3Company(Database& db, const Version3CompanyOptions& options) {
    Transaction transaction(db);
    for (const schema::TableDefinition& table : schema::tablesAtLayout(schema::Layout::V30)) {
        schema::createTable(db, table);
    }
    db.insert(QStringLiteral("ProgramVersion"), {{QStringLiteral("ProgramVersion"), 3.0}});
    db.insert(QStringLiteral("Company"), {{QStringLiteral("CompanyNumber"), 1}});
    for (const int country : {1, 2}) {
        db.insert(QStringLiteral("Country"), {{QStringLiteral("CountryNumber"), country}});
    }
    db.insert(QStringLiteral("Color"), {{QStringLiteral("ColorNumber"), 1}});
    db.insert(QStringLiteral("Size"), {{QStringLiteral("SizeNumber"), 1}});
    for (const OptionDefinition& option : optionVocabulary()) {
        // Only options created by "T" are written, and memo options are skipped. Each goes to the
        // number or string table by its type, holding its default value.
        if (option.createdBy == QLatin1String("T") && option.table != OptionTable::Memo) {
            db.insert(option.table == OptionTable::Number ? QStringLiteral("NumberOptions")
                                                          : QStringLiteral("StringOptions"),
                      {{QStringLiteral("OptionNumber"), option.number},
                       {QStringLiteral("Option"), option.defaultValue}});
        }
    }
    // Item numbers run 1..items, the range the order lines below draw from.
    for (int n = 1; n <= options.items; ++n) {
        db.insert(QStringLiteral("Item"),
                  {{QStringLiteral("ItemNumber"), n},
                   {QStringLiteral("DisplayItemNumber"), QString::number(n)},
                   {QStringLiteral("RetailPrice"), 125000}});
    }
    for (int n = 1; n <= options.customers; ++n) {
        db.insert(QStringLiteral("Customer"),
                  {{QStringLiteral("CustomerNumber"), n},
                   {QStringLiteral("CompanyName"), QStringLiteral("Customer %1").arg(n)},
                   {QStringLiteral("CountryNumber"), 1}});
    }
    // Every order gets the same stored date.
    const QString orderDate = storedDate(QDate(2004, 6, 1));
    for (int n = 1; n <= options.orders; ++n) {
        db.insert(QStringLiteral("OrderHeader"),
                  {{QStringLiteral("OrderNumber"), n},
                   {QStringLiteral("CustomerNumber"), 1 + n % options.customers},
                   {QStringLiteral("OrderDate"), orderDate},
                   {QStringLiteral("OrderTotal"), 250000}});
        for (int line = 1; line <= options.linesPerOrder; ++line) {
            db.insert(QStringLiteral("OrderDetail"),
                      {{QStringLiteral("OrderNumber"), n},
                       {QStringLiteral("LineNumber"), line},
                       {QStringLiteral("ItemNumber"), 1 + n % options.items},
                       {QStringLiteral("Quantity"), 1},
                       {QStringLiteral("Price"), 125000}});
        }
    }
    transaction.commit();
}

} // namespace ovra::bench
