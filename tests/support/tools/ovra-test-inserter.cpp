#include "GatedStart.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <cstdio>

// Adds rows to a table with "highest key plus one" numbering, as one user of a shared company
// database would, once the database is open and the gate file exists.
// Usage: ovra-test-inserter <database> <rows> <writer name> <gate file>
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        return 2;
    }
    try {
        auto db = ovra::Database::open(args[1]);
        ovra::test::waitForLocksPatiently(*db);
        ovra::test::waitAtGate(args[4]);
        const int rows = args[2].toInt();
        for (int i = 0; i < rows; ++i) {
            db->insertWithNextKey(QStringLiteral("Source"), QStringLiteral("SourceNumber"),
                                  {{QStringLiteral("Description"), args[3]}});
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
