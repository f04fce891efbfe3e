/*
 * Fills the company tables twice with identical rows and times each way. Each Plan names a table,
 * its row count and how row i's key values are made. forEachRow turns every row into values in the
 * table definition's field order: keys come from the plan, CustomerNumber is folded into the
 * plan's range, and any other field gets a sample value. The layer run binds those values to one
 * prepared INSERT, while the tool run writes them as literals into a script that sqlite3 reads
 * from standard input.
 */
#include "platform/Database.h"
#include "schema/DataModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

// Inserts 100,000 customers, 100,000 orders and 1,000,000 order lines through the database layer
// (bound parameters, one transaction) and the same rows through the sqlite3 command-line tool
// (one transaction of literal INSERT statements), and reports rows per second for both.
// Usage: DatabaseBench [customers] [lines per order]

using namespace ovra;

namespace {

// A value of the field's type that satisfies its checks; keys take the row number.
QVariant sampleValue(const schema::FieldDefinition& field, qint64 row, const QStringList& keys) {
    if (keys.contains(field.name, Qt::CaseInsensitive)) {
        return row;
    }
    switch (field.type) {
    case schema::FieldType::Text:
        // The text is cut to the field's size, or to 20 characters when the size is 0: row 12345
        // gives "T12345", and a size of 3 gives "T12".
        return QStringLiteral("T%1").arg(row).left(field.size > 0 ? field.size : 20);
    case schema::FieldType::Memo:
        return QStringLiteral("note %1").arg(row);
    case schema::FieldType::DateTime:
        // The day cycles from 1 to 28 and is padded to two digits, so row 28 gives day 01 and row
        // 27 gives day 28.
        return QStringLiteral("2025-06-%1 00:00:00").arg(row % 28 + 1, 2, 10, QLatin1Char('0'));
    case schema::FieldType::YesNo:
        return 0;
    case schema::FieldType::Single:
    case schema::FieldType::Double:
        return 1.5;
    default:
        return 1;
    }
}

// Quotes inside strings are doubled, so O'Neil becomes 'O''Neil'; any other value is written bare
// from its toString text.
QString sqlLiteral(const QVariant& value) {
    if (value.typeId() == QMetaType::QString) {
        return QLatin1Char('\'') +
               value.toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
               QLatin1Char('\'');
    }
    return value.toString();
}

// Describes how one table is filled; the rows of each plan are numbered from 1 to rows.
struct Plan {
    QString table;
    qint64 rows;
    // The key values of row i, in the order of the table's primary key.
    std::function<QVariantList(qint64)> keys;
};

template <typename Visit> void forEachRow(const Plan& plan, Visit visit) {
    const auto& definition = schema::companyTable(plan.table);
    for (qint64 i = 1; i <= plan.rows; ++i) {
        const QVariantList keyValues = plan.keys(i);
        QVariantList values;
        for (const auto& field : definition.fields) {
            // The field's position in the primary key picks which key value it takes.
            const qsizetype k = definition.primaryKey.indexOf(field.name);
            if (k >= 0) {
                values << keyValues[k];
            } else if (field.name.compare(QLatin1String("CustomerNumber"), Qt::CaseInsensitive) ==
                       0) {
                // A CustomerNumber outside the key wraps into the range 1 to rows: with 3 rows,
                // key 5 gives (5-1)%3+1 = 2.
                values << (keyValues[0].toLongLong() - 1) % plan.rows + 1;
            } else {
                values << sampleValue(field, i, {});
            }
        }
        // The values follow the definition's field order, which matches insertSql's column list
        // and the script's column-less VALUES.
        visit(definition, values);
    }
}

// Column names are bracketed and every field gets one ? placeholder, in field order.
QString insertSql(const schema::TableDefinition& table) {
    QStringList names;
    QStringList marks;
    for (const auto& field : table.fields) {
        names << QLatin1Char('[') + field.name + QLatin1Char(']');
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
        .arg(table.name, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 customers = argc > 1 ? QString::fromLatin1(argv[1]).toLongLong() : 100000;
    const qint64 linesPerOrder = argc > 2 ? QString::fromLatin1(argv[2]).toLongLong() : 10;
    const std::vector<Plan> plans = {
        {QStringLiteral("Customer"), customers, [](qint64 i) { return QVariantList{i}; }},
        {QStringLiteral("OrderHeader"), customers, [](qint64 i) { return QVariantList{i}; }},
        {QStringLiteral("OrderDetail"), customers * linesPerOrder,
         [linesPerOrder](qint64 i) {
             return QVariantList{(i - 1) / linesPerOrder + 1, (i - 1) % linesPerOrder + 1};
         }},
    };
    qint64 totalRows = 0;
    for (const auto& plan : plans) {
        totalRows += plan.rows;
    }

    QTemporaryDir dir;
    const QString layerPath = dir.filePath(QStringLiteral("layer.mdb"));
    const QString cliPath = dir.filePath(QStringLiteral("cli.mdb"));
    // Both files get the schema before the timer starts, so schema creation is not measured.
    for (const QString& path : {layerPath, cliPath}) {
        auto db = Database::open(path, Database::OpenMode::Create);
        schema::createCompanySchema(*db);
    }

    QElapsedTimer timer;
    timer.start();
    {
        auto db = Database::open(layerPath);
        // Every insert of all three plans runs inside one transaction, committed at the end.
        Transaction transaction(*db);
        for (const auto& plan : plans) {
            QString sql;
            forEachRow(plan, [&](const schema::TableDefinition& table, const QVariantList& values) {
                // The statement is built on the first row, because the table definition only
                // reaches the visitor then; sql is declared per plan, so each table gets its own.
                if (sql.isEmpty()) {
                    sql = insertSql(table);
                }
                db->exec(sql, values);
            });
        }
        transaction.commit();
    }
    // The scope has already closed the connection, so its teardown is counted in the layer's time.
    const double layerSeconds = timer.elapsed() / 1000.0;

    const QString script = dir.filePath(QStringLiteral("inserts.sql"));
    {
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        QTextStream out(&file);
        // The script wraps every row in a single BEGIN/COMMIT, as the layer run does.
        out << "PRAGMA foreign_keys = ON;\nPRAGMA synchronous = FULL;\nBEGIN;\n";
        for (const auto& plan : plans) {
            forEachRow(plan, [&](const schema::TableDefinition& table, const QVariantList& values) {
                QStringList literals;
                for (const QVariant& value : values) {
                    literals << sqlLiteral(value);
                }
                out << "INSERT INTO [" << table.name << "] VALUES (" << literals.join(',')
                    << ");\n";
            });
        }
        out << "COMMIT;\n";
    }
    QProcess cli;
    cli.setStandardInputFile(script);
    // The timer restarts after the script is written, so only the sqlite3 run, including its
    // process start, is timed.
    timer.restart();
    cli.start(QStringLiteral("sqlite3"), {cliPath});
    // Passing -1 waits with no time limit; a nonzero exit prints sqlite3's error output and stops.
    if (!cli.waitForFinished(-1) || cli.exitCode() != 0) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", cli.readAllStandardError().constData());
        return 1;
    }
    const double cliSeconds = timer.elapsed() / 1000.0;

    std::printf("rows: %lld (%lld customers, %lld orders, %lld order lines)\n",
                static_cast<long long>(totalRows), static_cast<long long>(customers),
                static_cast<long long>(customers),
                static_cast<long long>(customers * linesPerOrder));
    std::printf("database layer: %.2f s, %.0f rows/s\n", layerSeconds, totalRows / layerSeconds);
    std::printf("sqlite3 tool:   %.2f s, %.0f rows/s\n", cliSeconds, totalRows / cliSeconds);
    // A ratio above 1 means the layer took longer than the tool.
    std::printf("layer / tool time: %.2fx\n", layerSeconds / cliSeconds);
    return 0;
}
