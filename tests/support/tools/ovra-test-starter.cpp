#include "GatedStart.h"
#include "core/AppState.h"
#include "platform/Clock.h"
#include "platform/ProgramEnded.h"
#include "shell/StartUp.h"

#include <QCoreApplication>

// Runs the program start on the data folder its settings record names (the test points
// XDG_CONFIG_HOME at its own), once the gate file exists. Exits 0 when the company database is
// open at the end. Usage: ovra-test-starter <gate file>
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        return 2;
    }
    ovra::test::waitAtGate(args[1]);
    ovra::test::PrintedMessages messages;
    ovra::SystemClock clock;
    ovra::AppState state(messages, clock);
    try {
        state.startUp.startUpFlag = ovra::StartUpStage::Starting;
        ovra::InitializeProgram(state);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return state.companyDatabase ? 0 : 1;
}
