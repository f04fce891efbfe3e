/*
 * Builds a standalone SQLite file of zip codes from a CSV file. The table and its index come from
 * zipCodeTable, and every row is inserted in one transaction. Everything is written to a .partial
 * file, which replaces databasePath only after the commit and after the connection has closed. An
 * exception before the rename leaves any existing databasePath as it was.
 */
#include "schema/ZipCodeDatabase.h"

#include "platform/Database.h"

#include <QFile>
#include <QTextStream>
#include <stdexcept>

namespace ovra::schema {

const TableDefinition& zipCodeTable() {
    // The INSERT below names the columns exactly as spelled here, lower-case city included.
    static const TableDefinition table{QStringLiteral("ZipCodes"),
                                       {{QStringLiteral("Zip"), FieldType::Text, 10, true},
                                        {QStringLiteral("city"), FieldType::Text, 50, true},
                                        {QStringLiteral("State"), FieldType::Text, 2, true}},
                                       {},
                                       {{QStringLiteral("Zip"), {QStringLiteral("Zip")}}}};
    return table;
}

void createZipCodeDatabase(const QString& csvPath, const QString& databasePath) {
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error(("Cannot read " + csvPath).toStdString());
    }
    const QString partial = databasePath + QStringLiteral(".partial");
    // Removes a .partial file left by an earlier failed build, so the build does not start on its
    // leftover tables.
    QFile::remove(partial);
    {
        // The enclosing scope closes this connection before the file is renamed.
        auto db = Database::open(partial, Database::OpenMode::Create);
        db->execScript(createTableSql(zipCodeTable()));
        for (const QString& statement : createIndexSql(zipCodeTable())) {
            db->execScript(statement);
        }
        Transaction transaction(*db);
        QTextStream in(&csv);
        // Skips the header line.
        in.readLine();
        while (!in.atEnd()) {
            const QStringList columns = in.readLine().split(QLatin1Char(','));
            // A line that does not split into exactly three fields is skipped without failing the
            // build, e.g. a blank line or a city that contains a comma.
            if (columns.size() != 3) {
                continue;
            }
            db->exec(QStringLiteral("INSERT INTO ZipCodes (Zip, city, State) VALUES (?, ?, ?)"),
                     {columns[0], columns[1], columns[2]});
        }
        transaction.commit();
    }
    // QFile::rename does not overwrite an existing file, so the old database is removed first.
    QFile::remove(databasePath);
    if (!QFile::rename(partial, databasePath)) {
        throw std::runtime_error(("Cannot write " + databasePath).toStdString());
    }
}

} // namespace ovra::schema
