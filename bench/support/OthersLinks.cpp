/*
 * Prepares folders for benchmarks that run as the superuser. It leaves many symlinks owned by
 * another user under the working-file names of this computer's programs, hands files to the
 * ordinary user, and drops a child process to that user. leaveOthersLinks builds ProgramIdentity
 * values from thisProgram and turns each one into a link name through workingFileNameOf. The
 * ownership changes go through lchown, so a link itself changes hands, not what it leads to.
 */
#include "OthersLinks.h"

#include "core/DataFileNames.h"
#include "platform/RunningPrograms.h"
#include "platform/WorkingFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <grp.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra::bench {

namespace {

constexpr qint64 kFirstProcess = 1;
// Above the largest process id the system gives.
constexpr qint64 kNoSuchProcess = 4'194'304;

void leaveLink(const QString& folder, const ProgramIdentity& writer) {
    // The link's name is the folder part of the working file name for that program's company
    // database. The link leads to ".", that is, to the folder it sits in. An existing name makes
    // symlink fail, and this throws.
    const QByteArray name = QFile::encodeName(
        QFileInfo(workingFileNameOf(folder + kCompanyDatabaseFile, writer, kPartialCopySuffix))
            .path());
    if (::symlink(".", name.constData()) != 0 ||
        ::lchown(name.constData(), kLinksOwner, kLinksOwner) != 0) {
        throw std::runtime_error("another user's link could not be made");
    }
}

void giveOne(const QString& path) {
    if (::lchown(QFile::encodeName(path).constData(), kOrdinaryUser, kOrdinaryGroup) != 0) {
        throw std::runtime_error("a file could not be given to the ordinary user");
    }
}

} // namespace

void leaveOthersLinks(const QString& folder) {
    // Process 1's real start ticks make each "running" identity match a live process. A different
    // host name for each link keeps the names apart, and left(50) bounds their length.
    const std::optional<qint64> firstStart =
        processStartTicks(QStringLiteral("/proc"), QString::number(kFirstProcess));
    if (!firstStart) {
        throw std::runtime_error("the first process's start cannot be read");
    }
    ProgramIdentity running = thisProgram();
    running.processId = kFirstProcess;
    running.startTicks = *firstStart;
    ProgramIdentity ended = thisProgram();
    for (int link = 0; link < kOthersLinksOfEachKind; ++link) {
        // The same boot names this computer, whatever the host name.
        running.hostName =
            thisProgram().hostName.left(50) + QLatin1Char('-') + QString::number(link);
        leaveLink(folder, running);
        // Ended programs take ids from kNoSuchProcess upward: link 0 gets 4194304, link 1 gets
        // 4194305.
        ended.processId = kNoSuchProcess + link;
        leaveLink(folder, ended);
    }
}

void shareWithStickyBit(const QString& folder) {
    for (QDirIterator entries(folder, QDir::Files | QDir::Hidden); entries.hasNext();) {
        giveOne(entries.next());
    }
    // 01777 lets every user create entries, while the sticky bit lets only an entry's owner remove
    // or rename it.
    if (::chmod(QFile::encodeName(folder).constData(), 01777) != 0) {
        throw std::runtime_error("a shared folder could not be made");
    }
}

void giveToOrdinaryUser(const QString& path) {
    giveOne(path);
    for (QDirIterator entries(path, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
         entries.hasNext();) {
        giveOne(entries.next());
    }
}

void becomeOrdinaryUser() {
    // The groups are changed before the user, because after setuid the process may no longer
    // change them. _exit ends the child without running exit handlers or flushing stdio buffers
    // copied from the parent.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGroup) != 0 ||
        ::setuid(kOrdinaryUser) != 0) {
        ::_exit(126);
    }
}

} // namespace ovra::bench
