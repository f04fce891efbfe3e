/*
 * Keeps, for each thread, the folders the running command has already swept, so that repeated
 * sweeps of one folder within a command run once. Every CommandSweeps object adds a scope to the
 * thread-local record, which is cleared when the last scope ends. sweep() opens each folder,
 * identifies it by device and inode, skips it when it was already swept for all the targets asked,
 * and otherwise removes AbandonedWork on a thread of its own. HandedOverSweeps copies the record,
 * pending results included, so that a CommandSweeps on another thread can adopt it.
 */
#include "platform/CommandSweeps.h"

#include "platform/WorkOnItsOwnThread.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>

namespace ovra {

using Found = std::shared_future<std::shared_ptr<const AbandonedWork>>;

// A folder swept, known by its identity (whatever path reached it), the targets it was swept for
// and what the sweep found (none where the caller swept it itself).
struct SweptFolder {
    // Folders are matched by device and inode, so two paths to one folder count as one.
    dev_t device;
    ino_t inode;
    QStringList targets;
    Found work;
};

namespace {

// The sweeps of the command running on this thread, kept while any of its scopes lives.
struct ThisCommand {
    int scopes = 0;
    std::vector<SweptFolder> swept;
};
// Each thread has its own record, so sweeps on one thread are unseen on another unless handed
// over.
thread_local ThisCommand thisCommand;

SweptFolder* sweptFolderOf(const struct stat& folder) {
    for (SweptFolder& swept : thisCommand.swept) {
        if (swept.device == folder.st_dev && swept.inode == folder.st_ino) {
            return &swept;
        }
    }
    return nullptr;
}

// True only when every target asked is among those swept; an empty list of targets is true for any
// folder already recorded.
bool isSweptFor(const SweptFolder* swept, const std::vector<SweptTarget>& targets) {
    return swept && std::all_of(targets.begin(), targets.end(), [&](const SweptTarget& target) {
               return swept->targets.contains(target.name);
           });
}

// Targets merge without duplicates. A valid result replaces the folder's earlier one, while an
// empty future, as from takeAsSwept, keeps it.
void record(const struct stat& folder, const std::vector<SweptTarget>& targets, Found work) {
    SweptFolder* swept = sweptFolderOf(folder);
    if (!swept) {
        swept = &thisCommand.swept.emplace_back(SweptFolder{folder.st_dev, folder.st_ino, {}, {}});
    }
    for (const SweptTarget& target : targets) {
        if (!swept->targets.contains(target.name)) {
            swept->targets << target.name;
        }
    }
    if (work.valid()) {
        swept->work = std::move(work);
    }
}

// The folder at `folder`, reached as the user placed it (links included).
FileDescriptor openFolder(const QString& folder) {
    // O_DIRECTORY refuses anything but a folder and O_CLOEXEC keeps the descriptor from child
    // processes; callers check isOpen for a failed open.
    return FileDescriptor(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

// Copies this thread's record at construction, shared and const so that another thread can read
// it.
HandedOverSweeps::HandedOverSweeps()
    : swept_(std::make_shared<const std::vector<SweptFolder>>(thisCommand.swept)) {}

CommandSweeps::CommandSweeps() {
    ++thisCommand.scopes;
}

// Rebuilds a stat holding only device and inode, which is all sweptFolderOf compares, then records
// each folder with its targets and its result.
CommandSweeps::CommandSweeps(const HandedOverSweeps& handedOver) : CommandSweeps() {
    for (const SweptFolder& swept : *handedOver.swept_) {
        struct stat identity {};
        identity.st_dev = swept.device;
        identity.st_ino = swept.inode;
        std::vector<SweptTarget> targets;
        for (const QString& name : swept.targets) {
            targets.push_back({name, {}});
        }
        record(identity, targets, swept.work);
    }
}

// Only the end of the outermost scope clears the record, so nested scopes share one command's
// sweeps.
CommandSweeps::~CommandSweeps() {
    if (--thisCommand.scopes == 0) {
        thisCommand.swept.clear();
    }
}

void CommandSweeps::sweep(const std::vector<FolderToSweep>& folders) {
    std::vector<Found> waitedFor;
    for (const FolderToSweep& folder : folders) {
        FileDescriptor held = openFolder(folder.folder);
        struct stat identity {};
        // A folder that cannot be opened or stat'ed is skipped without error.
        if (!held.isOpen() || ::fstat(held.get(), &identity) != 0 ||
            isSweptFor(sweptFolderOf(identity), folder.targets)) {
            continue;
        }
        // Each folder's reading waits on the system for every name in it: the folders are read
        // side by side.
        Found found = workOnItsOwnThread([held = std::move(held), targets = folder.targets] {
                          auto work = std::make_shared<const AbandonedWork>(held, targets);
                          work->remove();
                          return std::shared_ptr<const AbandonedWork>(std::move(work));
                      }).share();
        // Sweeps kept for later work are recorded but not waited for; sweptWork's get() then
        // blocks until they finish.
        if (!folder.isForLaterWork) {
            waitedFor.push_back(found);
        }
        record(identity, folder.targets, std::move(found));
    }
    for (const Found& found : waitedFor) {
        found.wait();
    }
}

void CommandSweeps::takeAsSwept(const QString& folder, const std::vector<SweptTarget>& targets) {
    struct stat identity {};
    if (const FileDescriptor held = openFolder(folder);
        held.isOpen() && ::fstat(held.get(), &identity) == 0) {
        record(identity, targets, {});
    }
}

std::shared_ptr<const AbandonedWork>
CommandSweeps::sweptWork(const QString& folder, const std::vector<SweptTarget>& targets) const {
    return sweptWork(openFolder(folder), targets);
}

std::shared_ptr<const AbandonedWork>
CommandSweeps::sweptWork(const FileDescriptor& folder,
                         const std::vector<SweptTarget>& targets) const {
    struct stat identity {};
    if (!folder.isOpen() || ::fstat(folder.get(), &identity) != 0) {
        return {};
    }
    const SweptFolder* swept = sweptFolderOf(identity);
    // get() waits for a sweep still running and rethrows what it threw; a folder recorded without
    // a result gives nullptr.
    return isSweptFor(swept, targets) && swept->work.valid() ? swept->work.get() : nullptr;
}

// The record is ignored when no scope is alive on this thread.
bool isSweptByThisCommand(const FileDescriptor& folder, const QString& targetName) {
    struct stat identity {};
    return thisCommand.scopes > 0 && ::fstat(folder.get(), &identity) == 0 &&
           isSweptFor(sweptFolderOf(identity), {{targetName, {}}});
}

} // namespace ovra
