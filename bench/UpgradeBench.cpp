// Upgrades a version-3 company database holding 100,000 orders to version 6 and reports the time
// beside the size of the database before and after.
#include "core/OptionVocabulary.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/StoredValues.h"
#include "schema/UpgradeDatabase.h"
#include "schema/UpgradeLayout.h"
#include "schema/UpgradeTableChanges.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using namespace ovra;

namespace {

constexpr int kOrders = 100000;
constexpr int kLinesPerOrder = 2;
constexpr int kCustomers = 5000;
constexpr int kItems = 500;

class AnswerYes final : public Messages {
public:
    void warning(const QString& text, const QString&) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool question(const QString&, const QString&) override { return true; }
    void information(const QString&, const QString&) override {}
};

void createVersion3(Database& db) {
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
        if (option.createdBy == QLatin1String("T") && option.table != OptionTable::Memo) {
            db.insert(option.table == OptionTable::Number ? QStringLiteral("NumberOptions")
                                                          : QStringLiteral("StringOptions"),
                      {{QStringLiteral("OptionNumber"), option.number},
                       {QStringLiteral("Option"), option.defaultValue}});
        }
    }
    for (int n = 1; n <= kItems; ++n) {
        db.insert(QStringLiteral("Item"),
                  {{QStringLiteral("ItemNumber"), n},
                   {QStringLiteral("DisplayItemNumber"), QString::number(n)},
                   {QStringLiteral("RetailPrice"), 125000}});
    }
    for (int n = 1; n <= kCustomers; ++n) {
        db.insert(QStringLiteral("Customer"),
                  {{QStringLiteral("CustomerNumber"), n},
                   {QStringLiteral("CompanyName"), QStringLiteral("Customer %1").arg(n)},
                   {QStringLiteral("CountryNumber"), 1}});
    }
    const QString orderDate = storedDate(QDate(2004, 6, 1));
    for (int n = 1; n <= kOrders; ++n) {
        db.insert(QStringLiteral("OrderHeader"),
                  {{QStringLiteral("OrderNumber"), n},
                   {QStringLiteral("CustomerNumber"), 1 + n % kCustomers},
                   {QStringLiteral("OrderDate"), orderDate},
                   {QStringLiteral("OrderTotal"), 250000}});
        for (int line = 1; line <= kLinesPerOrder; ++line) {
            db.insert(QStringLiteral("OrderDetail"),
                      {{QStringLiteral("OrderNumber"), n},
                       {QStringLiteral("LineNumber"), line},
                       {QStringLiteral("ItemNumber"), 1 + n % kItems},
                       {QStringLiteral("Quantity"), 1},
                       {QStringLiteral("Price"), 125000}});
        }
    }
    transaction.commit();
}

double megabytes(const QString& path) {
    return double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ovra.mdb"));
    {
        const auto db = Database::open(path, Database::OpenMode::Create);
        createVersion3(*db);
    }
    const double before = megabytes(path);
    const auto db = Database::open(path);
    AnswerYes messages;
    QElapsedTimer timer;
    timer.start();
    schema::UpgradeDatabase(*db, path, messages);
    const qint64 elapsed = timer.elapsed();
    std::printf("Upgrade of a version-3 database with %d orders (%d lines, %d customers) to "
                "version %.1f: %lld ms; database %.1f MB before, %.1f MB after\n",
                kOrders, kOrders * kLinesPerOrder, kCustomers,
                db->scalar(QStringLiteral("SELECT ProgramVersion FROM ProgramVersion")).toDouble(),
                elapsed, before, megabytes(path));
    return 0;
}
