#include "GatedStart.h"
#include "core/AppState.h"
#include "core/KeptFiles.h"
#include "core/SettingsRecord.h"
#include "core/SignIn.h"
#include "customers/CustomerExport.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/ProgramEnded.h"
#include "shell/BackupRestore.h"
#include "shell/StartUp.h"

#include <QCoreApplication>
#include <cstdio>

// One user of a data folder that several users share: runs one command of the program on the
// folder, as whoever starts it, the way the program's windows run it. The settings record goes
// where XDG_CONFIG_HOME says. Every message is printed as one line of JSON ({"title", "text"}) on
// standard output, and every question is answered Yes.
//   ovra-test-folder-user start <data folder>            the program's start
//   ovra-test-folder-user backup <data folder> <folder>  the start, then File > Back Up
//   ovra-test-folder-user restore <data folder> <folder> the start, then File > Restore
//   ovra-test-folder-user export <data folder> <file>    the start, then the customer export
// Exits 0 when the command ran, whatever it said; 1 when the program could not start.
namespace {

using namespace ovra;

// The customer export as its dialog runs it once the name is typed.
void exportCustomersTo(AppState& state, const QString& target) {
    const QString title = QStringLiteral("Export Customers");
    if (const QString refusal = keptFileRefusal(target, state.paths.dataPath); !refusal.isEmpty()) {
        state.messages.warning(refusal, title);
        return;
    }
    const ExportResult result = exportCustomers(state.company(), target, {});
    state.messages.warning(result.failure.isEmpty()
                               ? QString::number(result.exported) +
                                     QStringLiteral(" customers successfully exported.")
                               : result.failure,
                           title);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        return 2;
    }
    const QString command = args[1];
    test::PrintedMessages messages(test::PrintedMessages::Form::JsonOnStandardOutput);
    const FixedClock clock(QDateTime(QDate(2024, 3, 14), QTime(9, 5)));
    AppState state(messages, clock);
    try {
        writeSettingsRecord(paths::settingsFile(), SettingsRecord::withDefaults(args[2]));
        state.startUp.startUpFlag = StartUpStage::Starting;
        InitializeProgram(state);
        state.startUp.startUpFlag = StartUpStage::Started;
        if (!state.companyDatabase ||
            verifySignIn(state.company(), QStringLiteral("Administrator"), {}, clock.nowToSecond(),
                         state.user) != SignInCheck::SignedIn) {
            return 1;
        }
        if (command == QLatin1String("backup")) {
            state.startUp.backupMode = BackupMode::BackUp;
            BackUpDatabase(state, args.value(3));
        } else if (command == QLatin1String("restore")) {
            state.startUp.backupMode = BackupMode::Restore;
            RestoreDatabase(state, args.value(3));
        } else if (command == QLatin1String("export")) {
            exportCustomersTo(state, args.value(3));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
