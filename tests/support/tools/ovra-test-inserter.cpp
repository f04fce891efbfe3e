#include "GatedStart.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

// Adds rows to a table with "highest key plus one" numbering, as one user of a shared company
// database would, once the database is open and the gate file exists. It says "saving" as it
// begins and "saved" once its rows are in. Another program's lock is waited for as a patient user
// would, through the engine's own wait or, given "program", through the program's.
// Usage: ovra-test-inserter <database> <rows> <writer name> <gate file> [program]
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && !(args.size() == 6 && args[5] == QLatin1String("program"))) {
        return 2;
    }
    try {
        auto db = ovra::Database::open(args[1]);
        if (args.size() == 6) {
            // As patient as waitForLocksPatiently.
            db->setBusyTimeout(std::chrono::minutes(4));
        } else {
            ovra::test::waitForLocksPatiently(*db);
        }
        ovra::test::waitAtGate(args[4]);
        std::printf("saving\n");
        std::fflush(stdout);
        const int rows = args[2].toInt();
        for (int i = 0; i < rows; ++i) {
            db->insertWithNextKey(QStringLiteral("Source"), QStringLiteral("SourceNumber"),
                                  {{QStringLiteral("Description"), args[3]}});
        }
        std::printf("saved\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
