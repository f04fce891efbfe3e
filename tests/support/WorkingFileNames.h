#pragma once

#include "platform/RunningPrograms.h"

#include <QString>
#include <QStringList>

// Working files as the tests meet them: named by earlier builds beside their target, and what a
// finished piece of work must not leave in a folder.
namespace ovra::test {

// "<target>.<host>~<machine>~<boot>~<namespace>~<process>~<start><suffix>": the name earlier
// builds gave a working file beside its target (a working file of one is the same again).
QString earlierBuildsWorkingName(const QString& target, const ProgramIdentity& writer,
                                 const QString& suffix);

// A program of this computer that has ended: a finished child process's identity.
ProgramIdentity endedProgram();
// The same as an earlier build could have named it in the working names it nested beside their
// target: under a one-letter host name, on a computer without a machine id, in this same boot (by
// which it is judged). On a computer of a longer name earlier builds could not make such nested
// names at all: they outgrew the system's 255 bytes.
ProgramIdentity endedProgramOfShortNames();

// Makes the folder that holds `file` (a name workingFileNameOf or earlierBuildsWorkingName made)
// as the program makes it: a working folder of mode 0700 whatever the umask, and the folders
// above it as mkpath makes them. False when it could not be made.
bool makeFolderOf(const QString& file);

// The working folders, holding folders and earlier builds' working files in `folder`, in the
// order of their names.
QStringList workingEntriesIn(const QString& folder);

} // namespace ovra::test
