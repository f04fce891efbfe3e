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

// The working folders and earlier builds' working files in `folder`, in the order of their names.
QStringList workingEntriesIn(const QString& folder);

} // namespace ovra::test
