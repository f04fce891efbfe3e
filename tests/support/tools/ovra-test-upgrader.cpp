#include "GatedStart.h"
#include "platform/Database.h"
#include "platform/ProgramEnded.h"
#include "schema/DataModel.h"
#include "schema/UpgradeDatabase.h"

#include <QCoreApplication>

// Opens a company database as the program does and runs its upgrade, once the gate file exists.
// Usage: ovra-test-upgrader <database> <gate file>
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        return 2;
    }
    ovra::test::waitAtGate(args[2]);
    ovra::test::PrintedMessages messages;
    try {
        auto db = ovra::Database::open(args[1]);
        ovra::schema::createConnectionWorkTables(*db);
        ovra::schema::UpgradeDatabase(*db, args[1], messages);
    } catch (const ovra::ProgramEnded&) {
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
