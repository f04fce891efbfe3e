#include "shell/EndedProgramsFiles.h"

#include "core/DataFileNames.h"
#include "platform/FileCopy.h"
#include "platform/WorkingFiles.h"
#include "shell/BackupRestore.h"

#include <QFile>
#include <QFileInfo>

namespace ovra {

namespace {

// The files of the data folder that programs write through working files.
const QStringList kWrittenFiles = {kCompanyDatabaseFile, kBackupFile,         kOlderBackupFile,
                                   kCardKeyFile,         kPreUpgradeCopyFile, kBeforeRestoreFile};

// "Ovra.before-restore.2026-03-04 10.22.33", numbered on where that name is taken.
QString keptWayBackName(const QString& dataPath, const QString& wayBack) {
    const QString plain = dataPath + datedWayBackName(QFileInfo(wayBack).lastModified());
    QString name = plain;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo::exists(name + kJournalSuffix); ++n) {
        name = plain + QStringLiteral(" (%1)").arg(n);
    }
    return name;
}

} // namespace

QStringList sweepEndedProgramsFiles(const QString& dataPath) {
    QStringList kept;
    const QString wayBack = dataPath + kBeforeRestoreFile;
    const AbandonedCopies copies = abandonedOnlyCopies(wayBack, kRestoringSuffix);
    for (const QString& copy : copies.paths) {
        const QString name = keptWayBackName(dataPath, copy);
        // A journal beside it belongs to it and goes first: a journal waiting for its file is
        // harmless, a file that has lost its journal is not.
        if (QFile::exists(copy + kJournalSuffix) &&
            renameReplacing(copy + kJournalSuffix, name + kJournalSuffix) != 0) {
            continue;
        }
        if (renameReplacing(copy, name) == 0) {
            kept << name;
        }
    }
    for (const QString& file : kWrittenFiles) {
        removeAbandonedWorkingFiles(dataPath + file,
                                    file == kBeforeRestoreFile ? kRestoringSuffix : QString());
    }
    return kept;
}

} // namespace ovra
