#include "platform/Database.h"

#include <QCoreApplication>
#include <cstdio>

// Adds rows to a table with "highest key plus one" numbering, as one user of a shared company
// database would. Usage: ovra-test-inserter <database> <rows> <writer name>
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        return 2;
    }
    try {
        auto db = ovra::Database::open(args[1]);
        // A patient user: several writers in a loop on a loaded machine can keep one waiting past
        // the program's few seconds, which tests nothing. A lock that cannot come by waiting
        // (a read turning into a write while another writes) still fails at once.
        db->exec(QStringLiteral("PRAGMA busy_timeout = 60000"));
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
