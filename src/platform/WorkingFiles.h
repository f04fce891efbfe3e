#pragma once

#include <QString>

// Files written beside a target and renamed over it when complete. Each program names its own,
// so two programs writing the same target at once never write, remove or rename each other's.
namespace ovra {

// "<target>.<host>-<process><suffix>": unique to this process on this machine.
QString workingFileName(const QString& target, const QString& suffix);

// Removes the working files of `target` left by programs of this machine that no longer run (a
// program killed while writing one); those of running programs are left alone.
void removeAbandonedWorkingFiles(const QString& target, const QString& suffix);

} // namespace ovra
