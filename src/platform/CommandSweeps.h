#pragma once

#include "platform/FileDescriptor.h"
#include "platform/WorkingFiles.h"

#include <QString>
#include <memory>
#include <vector>

namespace ovra {

// A folder a command sweeps of what ended programs left, and the targets it sweeps it for; the
// command waits for the sweep before it goes on unless the sweep is for later work (the start a
// command ends with), which then waits for it itself (see sweptWork).
struct FolderToSweep {
    QString folder;
    std::vector<SweptTarget> targets;
    bool isForLaterWork = false;
};

struct SweptFolder;

// What the command running on the calling thread has swept so far, taken there for work it hands
// to a thread of its own (a back-up's copy), which then writes as part of it.
class HandedOverSweeps {
public:
    HandedOverSweeps();

private:
    friend class CommandSweeps;
    std::shared_ptr<const std::vector<SweptFolder>> swept_;
};

// One command's sweeps of what ended programs left in the folders it writes in. While it lives,
// on the thread that runs the command, a folder it swept is not read again for a working file of
// the targets it was swept for: a command reads each folder once, before its first working file
// there, however many files it writes there (a folder another user shares may hold many names).
// A command run inside another (the start after a back-up) adds to the outer one's sweeps.
class CommandSweeps {
public:
    CommandSweeps();
    // On the thread of work a command handed over: a scope of that command, to which the folders
    // it had swept count as swept here too.
    explicit CommandSweeps(const HandedOverSweeps& handedOver);
    ~CommandSweeps();
    CommandSweeps(const CommandSweeps&) = delete;
    CommandSweeps& operator=(const CommandSweeps&) = delete;

    // Removes the abandoned working files of every target in each folder (see AbandonedWork),
    // in one reading of each, the folders side by side, unless this command has swept the folder
    // for all of them already. What each sweep found is kept for the command.
    void sweep(const std::vector<FolderToSweep>& folders);
    // Takes `folder` as swept for the targets by a sweep of the caller's own (the start's, which
    // keeps what it finds and tells the user), begun before this command's first working file
    // there.
    void takeAsSwept(const QString& folder, const std::vector<SweptTarget>& targets);
    // What this command's sweep of `folder` for (at least) the targets found, its removal done,
    // once it is; none when this command has not swept it so.
    std::shared_ptr<const AbandonedWork> sweptWork(const QString& folder,
                                                   const std::vector<SweptTarget>& targets) const;
    // The same for the folder held open (none when it is not), as the caller reached it.
    std::shared_ptr<const AbandonedWork> sweptWork(const FileDescriptor& folder,
                                                   const std::vector<SweptTarget>& targets) const;
};

// Whether the command running on this thread has swept the folder held open for the target named
// `targetName`.
bool isSweptByThisCommand(const FileDescriptor& folder, const QString& targetName);

} // namespace ovra
