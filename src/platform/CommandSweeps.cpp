#include "platform/CommandSweeps.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>

namespace ovra {

namespace {

// A folder swept, known by its identity (whatever path reached it), and the targets it was swept
// for.
struct SweptFolder {
    dev_t device;
    ino_t inode;
    QStringList targets;
};

// The sweeps of the command running on this thread, kept while any of its scopes lives.
struct ThisCommand {
    int scopes = 0;
    std::vector<SweptFolder> swept;
};
thread_local ThisCommand thisCommand;

SweptFolder* sweptFolderOf(const struct stat& folder) {
    for (SweptFolder& swept : thisCommand.swept) {
        if (swept.device == folder.st_dev && swept.inode == folder.st_ino) {
            return &swept;
        }
    }
    return nullptr;
}

bool isSweptFor(const struct stat& folder, const std::vector<SweptTarget>& targets) {
    const SweptFolder* swept = sweptFolderOf(folder);
    return swept && std::all_of(targets.begin(), targets.end(), [&](const SweptTarget& target) {
               return swept->targets.contains(target.name);
           });
}

void record(const struct stat& folder, const std::vector<SweptTarget>& targets) {
    SweptFolder* swept = sweptFolderOf(folder);
    if (!swept) {
        swept = &thisCommand.swept.emplace_back(SweptFolder{folder.st_dev, folder.st_ino, {}});
    }
    for (const SweptTarget& target : targets) {
        if (!swept->targets.contains(target.name)) {
            swept->targets << target.name;
        }
    }
}

// The folder at `folder`, reached as the user placed it (links included).
FileDescriptor openFolder(const QString& folder) {
    return FileDescriptor(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

CommandSweeps::CommandSweeps() {
    ++thisCommand.scopes;
}

CommandSweeps::~CommandSweeps() {
    if (--thisCommand.scopes == 0) {
        thisCommand.swept.clear();
    }
}

void CommandSweeps::sweep(const QString& folder, const std::vector<SweptTarget>& targets) {
    const FileDescriptor held = openFolder(folder);
    struct stat info {};
    if (!held.isOpen() || ::fstat(held.get(), &info) != 0 || isSweptFor(info, targets)) {
        return;
    }
    AbandonedWork(held, targets).remove();
    record(info, targets);
}

void CommandSweeps::takeAsSwept(const QString& folder, const std::vector<SweptTarget>& targets) {
    struct stat info {};
    if (const FileDescriptor held = openFolder(folder);
        held.isOpen() && ::fstat(held.get(), &info) == 0) {
        record(info, targets);
    }
}

bool isSweptByThisCommand(const FileDescriptor& folder, const QString& targetName) {
    struct stat info {};
    return thisCommand.scopes > 0 && ::fstat(folder.get(), &info) == 0 &&
           isSweptFor(info, {{targetName, {}}});
}

} // namespace ovra
