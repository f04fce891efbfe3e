#pragma once

#include "platform/RunningPrograms.h"

#include <QString>

// Files written beside a target and renamed over it when complete. Each program names its own,
// so two programs writing the same target at once never write, remove or rename each other's.
namespace ovra {

// "<target>.<host>~<machine>~<boot>~<namespace>~<process>~<start><suffix>": the writer, named as
// fully as livenessOf needs to judge it.
QString workingFileName(const QString& target, const QString& suffix);
QString workingFileNameOf(const QString& target, const ProgramIdentity& writer,
                          const QString& suffix);

// Removes the working files of `target` whose writers have certainly ended (a program killed
// while writing one). A file of a writer that may still run, or whose name does not tell who
// wrote it, is left alone.
void removeAbandonedWorkingFiles(const QString& target, const QString& suffix);

} // namespace ovra
