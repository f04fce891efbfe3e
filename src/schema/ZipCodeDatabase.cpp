#include "schema/ZipCodeDatabase.h"

#include "platform/Database.h"

#include <QFile>
#include <QTextStream>
#include <stdexcept>

namespace ovra::schema {

void createZipCodeDatabase(const QString& csvPath, const QString& databasePath) {
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error(("Cannot read " + csvPath).toStdString());
    }
    const QString partial = databasePath + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        auto db = Database::open(partial, Database::OpenMode::Create);
        db->execScript(
            QStringLiteral("CREATE TABLE ZipCodes ("
                           "  Zip TEXT COLLATE NOCASE NOT NULL CHECK(length(Zip) <= 10),"
                           "  city TEXT COLLATE NOCASE NOT NULL CHECK(length(city) <= 50),"
                           "  State TEXT COLLATE NOCASE NOT NULL CHECK(length(State) <= 2));"
                           "CREATE INDEX ZipCodes_Zip ON ZipCodes (Zip)"));
        Transaction transaction(*db);
        QTextStream in(&csv);
        in.readLine();
        while (!in.atEnd()) {
            const QStringList columns = in.readLine().split(QLatin1Char(','));
            if (columns.size() != 3) {
                continue;
            }
            db->exec(QStringLiteral("INSERT INTO ZipCodes (Zip, city, State) VALUES (?, ?, ?)"),
                     {columns[0], columns[1], columns[2]});
        }
        transaction.commit();
    }
    QFile::remove(databasePath);
    if (!QFile::rename(partial, databasePath)) {
        throw std::runtime_error(("Cannot write " + databasePath).toStdString());
    }
}

} // namespace ovra::schema
