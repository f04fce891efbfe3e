// Times the structure check of a company file made elsewhere, as the start, Restore and Change
// Data Drive run it (first what is foreign at every layout, then the whole check of the file's
// layout), on the template with 20,000 objects the program does not make: indexes on Customer,
// tables, triggers. The file is opened within the time (the engine reads its schema then, as the
// tool does), and the open's part is shown apart. Beside it, the sqlite3 tool's one pass over
// sqlite_master that lists the same objects by name alone (the least any check must read), the
// two in turn, best of 5. For the indexes, also the mend a user agrees to (each index dropped, in
// one transaction) followed by the whole check again, beside the tool running the same drops,
// best of 3.
//
// Usage: SchemaCheckBench [objects]   (20,000 by default)

#include "BenchTiming.h"
#include "SqliteTool.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "schema/DataModel.h"
#include "schema/SchemaCheck.h"
#include "schema/TemplateDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

using namespace ovra;

namespace {

constexpr int kRuns = 5;
// Each run of the mend drops 20,000 indexes, which takes the engine half a minute.
constexpr int kMendRuns = 3;

void runScript(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK ||
        sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string reason = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(reason);
    }
    sqlite3_close(db);
}

struct Case {
    const char* what;
    std::function<QString(int)> object; // the statement that makes object i
};

// The model's table and index names, as SQL texts.
QString modelNames() {
    QStringList names;
    for (const schema::TableDefinition& table : schema::companyTables()) {
        names << QLatin1Char('\'') + table.name + QLatin1Char('\'');
        for (const schema::IndexDefinition& index : table.indexes) {
            names << QStringLiteral("'%1_%2'").arg(table.name, index.name);
        }
    }
    return names.join(QStringLiteral(", "));
}

// The objects the model does not make, by name alone: triggers and views, and tables and indexes
// of other names (the engine's own indexes have no text).
QString toolScript() {
    return QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view') "
                          "OR (sql IS NOT NULL AND name NOT IN (%1));")
        .arg(modelNames());
}

// The file opened (the engine reads its schema, as the tool does) and checked, as a door does;
// `opening` is the part the open took.
double checkMilliseconds(const QString& path, int& foreign, double& opening) {
    std::unique_ptr<Database> db;
    opening = bench::milliseconds([&] { db = Database::open(path, Database::OpenMode::ReadOnly); });
    return opening + bench::milliseconds([&] {
               schema::companySchemaFindings(*db, std::nullopt);
               foreign =
                   int(schema::companySchemaFindings(*db, schema::Layout::V60).foreign.size());
           });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int objects = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    const QString templatePath = dir.filePath(QStringLiteral("template.db"));
    createTemplateDatabase(templatePath, SystemClock());
    const Case cases[] = {
        {"foreign indexes on Customer",
         [](int i) {
             return QStringLiteral("CREATE INDEX Extra%1 ON Customer (Email, CustomerNumber)")
                 .arg(i);
         }},
        {"foreign tables",
         [](int i) { return QStringLiteral("CREATE TABLE Extra%1 (Note TEXT)").arg(i); }},
        {"foreign triggers",
         [](int i) {
             return QStringLiteral("CREATE TRIGGER Extra%1 AFTER INSERT ON OrderHeader BEGIN "
                                   "SELECT 1; END")
                 .arg(i);
         }},
    };
    std::printf("Structure check of the template with %d objects the program does not make, best "
                "of %d, load %s\n",
                objects, kRuns, qPrintable(bench::loadAverages()));
    for (const Case& each : cases) {
        const QString path = dir.filePath(QStringLiteral("company.db"));
        QFile::remove(path);
        QFile::copy(templatePath, path);
        QStringList script{QStringLiteral("BEGIN")};
        for (int i = 0; i < objects; ++i) {
            script << each.object(i);
        }
        script << QStringLiteral("COMMIT");
        runScript(path, script.join(QStringLiteral(";\n")));
        int foreign = 0;
        double bestOpening = 0;
        const bench::InterleavedBest best = bench::interleavedBest(
            kRuns,
            [&] {
                double opening = 0;
                const double whole = checkMilliseconds(path, foreign, opening);
                bestOpening = bestOpening == 0 ? opening : std::min(bestOpening, opening);
                return whole;
            },
            [&] { return bench::sqliteToolRunMilliseconds(path, toolScript()); });
        const int listed = int(bench::sqliteToolRows(path, toolScript()).size());
        std::printf("  %s: opened and checked in %.0f ms (the open at best %.0f ms) beside the "
                    "tool's %.0f ms (%.2fx); %d found, the tool lists %d; load %s\n",
                    each.what, best.program, bestOpening, best.tool, best.ratio(), foreign, listed,
                    qPrintable(bench::loadAverages()));
    }

    // The mend of the indexes, and the check after it.
    const QString path = dir.filePath(QStringLiteral("mended.db"));
    QStringList made;
    QStringList drops{QStringLiteral("BEGIN")};
    for (int i = 0; i < objects; ++i) {
        made << cases[0].object(i);
        drops << QStringLiteral("DROP INDEX Extra%1").arg(i);
    }
    drops << QStringLiteral("COMMIT");
    const auto fresh = [&] {
        QFile::remove(path);
        QFile::copy(templatePath, path);
        runScript(path, QStringLiteral("BEGIN;\n") + made.join(QStringLiteral(";\n")) +
                            QStringLiteral(";\nCOMMIT"));
    };
    double mend = 0;
    double tool = 0;
    for (int run = 0; run < kMendRuns; ++run) {
        fresh();
        const auto db = Database::open(path);
        const schema::SchemaFindings findings =
            schema::companySchemaFindings(*db, schema::Layout::V60);
        const double once = bench::milliseconds([&] {
            schema::mendSchema(*db, findings);
            if (!schema::companySchemaFindings(*db, schema::Layout::V60).isEmpty()) {
                throw std::logic_error("the mended file still holds foreign objects");
            }
        });
        mend = run == 0 ? once : std::min(mend, once);
        fresh();
        const double toolOnce = bench::sqliteToolRunMilliseconds(
            path, drops.join(QStringLiteral(";\n")) + QLatin1Char(';'));
        tool = run == 0 ? toolOnce : std::min(tool, toolOnce);
    }
    std::printf("  mend of the foreign indexes and the check after it: %.0f ms beside the tool's "
                "drops %.0f ms (%.1fx); load %s\n",
                mend, tool, mend / tool, qPrintable(bench::loadAverages()));
    return 0;
}
