#pragma once

#include "platform/EngineFiles.h"

#include <QString>

// The names of the program's data files in the data folder.
namespace ovra {

inline const QString kCompanyDatabaseFile = QStringLiteral("Ovra.mdb");
inline const QString kTemplateDatabaseFile = QStringLiteral("Ovra60db.shell");
inline const QString kZipCodeDatabaseFile = QStringLiteral("ZipCodes.mdb");
inline const QString kBackupFile = QStringLiteral("Ovra.bak");
inline const QString kOlderBackupFile = QStringLiteral("Ovra.bak2");
// The key that seals the orders' card numbers; it must travel with every copy of the database.
inline const QString kCardKeyFile = QStringLiteral("Ovra.cardkey");
// The copy of the company database that an upgrade makes before its first step.
inline const QString kPreUpgradeCopyFile = QStringLiteral("Ovra.pre-upgrade");
// The copy of the company database that a restore keeps in the data folder.
inline const QString kBeforeRestoreFile = QStringLiteral("Ovra.before-restore");

} // namespace ovra
