#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/ProgramEnded.h"
#include "schema/DataModel.h"
#include "schema/UpgradeDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <cstdio>

namespace {

// Prints every message, so the test can show what a failing start said, and answers Yes.
class PrintedMessages final : public ovra::Messages {
public:
    void warning(const QString& text, const QString& title) override { print(title, text); }
    bool question(const QString& text, const QString& title) override {
        print(title, text);
        return true;
    }
    void information(const QString& text, const QString& title) override { print(title, text); }

private:
    static void print(const QString& title, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    }
};

} // namespace

// Starts on a company database as the program does, as far as its upgrade, once the gate file
// exists, so that several of these can be made to start at the same moment.
// Usage: ovra-test-upgrader <database> <gate file>
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        return 2;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    while (!QFileInfo::exists(args[2])) {
        QThread::usleep(200);
    }
    PrintedMessages messages;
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
