#pragma once

#include "platform/MountTable.h"

#include <QString>

namespace ovra {

class AppState;

inline const QString kSharedDriveTitle = QStringLiteral("Data Folder on a Shared Drive");

// The warning for a company database on a file system whose locks stay on this computer; empty
// for LocalOnlyLocks::None.
QString sharedDriveWarningText(const QString& database, LocalOnlyLocks locks);

// Warns when the mount table shows the data folder on a share whose locks stay on this
// computer: programs on other computers then do not see the engine's locks, and two computers
// writing the company at once can damage it. Refuses nothing, keeps nothing and writes nothing;
// says nothing where the table cannot be read or has no line for the folder.
void warnOfSharedDriveLocks(AppState& state);

} // namespace ovra
