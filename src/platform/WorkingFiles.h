#pragma once

#include "platform/RunningPrograms.h"

#include <QString>
#include <QStringList>

// Files written beside a target and renamed over it when complete. Each program names its own,
// so two programs writing the same target at once never write, remove or rename each other's.
namespace ovra {

// "<target>.<host>~<machine>~<boot>~<namespace>~<process>~<start><suffix>": the writer, named as
// fully as livenessOf needs to judge it.
QString workingFileName(const QString& target, const QString& suffix);
QString workingFileNameOf(const QString& target, const ProgramIdentity& writer,
                          const QString& suffix);

// What becomes of a file found beside a target under a working name: the target's own working
// file, a working file of that one ("<target>.<writer><suffix>.<writer><suffix>", as a checked
// copy into a working file makes), or the engine's journal of either.
enum class WorkingFileFate {
    Leave,      // a writer it names may still be running, or its name names no writer
    Remove,     // every writer it names has ended, and it copies what is kept elsewhere
    KeepAsCopy, // every writer it names has ended, and it may be the only copy of what it holds
};

// The one rule for every working name. `name` is the file's name in the target's folder.
// `onlyCopySuffix` is the suffix of the target's own working files that may hold the only copy
// of what they hold (a way back written before the work it is the way back from), empty where none
// does; a working file of a working file is an unfinished copy of a file that still exists, and a
// journal goes with its file.
WorkingFileFate workingFileFate(const QString& target, const QString& name,
                                const QString& onlyCopySuffix = {});

// Removes the working files of `target` whose fate is Remove (a program killed while writing
// one); the others stay where they are.
void removeAbandonedWorkingFiles(const QString& target, const QString& onlyCopySuffix = {});
// The working files of `target` whose fate is KeepAsCopy, as paths, without their journals.
QStringList abandonedOnlyCopies(const QString& target, const QString& onlyCopySuffix);

} // namespace ovra
