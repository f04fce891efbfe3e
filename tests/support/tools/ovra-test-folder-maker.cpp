#include "platform/PrivateFiles.h"

#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Makes a folder as the program makes one, and is killed at a chosen step of the making, as a
// user's program can be at any moment: "holding" once the holding folder is made, "made" once the
// new folder is made in it, "renaming" as the new folder, given its mode, is about to take its
// name. Exits 0 when the folder was made without reaching the step.
// Usage: ovra-test-folder-maker <folder> <step>
namespace {

enum class Step { Holding, Made, Renaming, None };
Step killedAt = Step::None;
int foldersMade = 0;

void killedHereWhen(Step step) {
    if (step == killedAt) {
        std::raise(SIGKILL);
    }
}

} // namespace

extern "C" int mkdirat(int folder, const char* name, mode_t mode) noexcept {
    const int made = int(::syscall(SYS_mkdirat, folder, name, mode));
    if (made == 0 && killedAt != Step::None) {
        ++foldersMade;
        killedHereWhen(foldersMade == 1 ? Step::Holding : Step::Made);
    }
    return made;
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) noexcept {
    killedHereWhen(Step::Renaming);
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList steps = {QStringLiteral("holding"), QStringLiteral("made"),
                               QStringLiteral("renaming")};
    if (args.size() != 3 || !steps.contains(args[2])) {
        return 2;
    }
    killedAt = Step(steps.indexOf(args[2]));
    const ovra::FolderMaking making = ovra::makePrivateFolder(args[1]);
    if (!making.isMade()) {
        std::fprintf(stderr, "not made: %d at %s\n", making.error, qPrintable(making.folder));
        return 1;
    }
    return 0;
}
