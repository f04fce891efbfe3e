#include "shell/EndedProgramsFiles.h"

#include "core/DataFileNames.h"
#include "core/KeptFiles.h"
#include "platform/FileCopy.h"
#include "platform/WorkingFiles.h"
#include "shell/BackupRestore.h"

#include <QFile>
#include <QFileInfo>

namespace ovra {

namespace {

// The files of the data folder that programs write through working files, and the one whose
// working file may be the only copy of what it holds.
const std::vector<SweptTarget> kWrittenFiles = {
    {kCompanyDatabaseFile, {}}, {kBackupFile, {}},
    {kOlderBackupFile, {}},     {kCardKeyFile, {}},
    {kPreUpgradeCopyFile, {}},  {kTemplateDatabaseFile, {}},
    {kZipCodeDatabaseFile, {}}, {kBeforeRestoreFile, kRestoringSuffix}};

// Back Up's copy of the company and of its card key: each copies what the data folder keeps.
const std::vector<SweptTarget> kBackupFiles = {{kCompanyDatabaseFile, {}}, {kCardKeyFile, {}}};

bool isTaken(const QString& name) {
    if (QFileInfo::exists(name)) {
        return true;
    }
    for (const QString& engineFile : kEngineFileSuffixes) {
        if (QFileInfo::exists(name + engineFile)) {
            return true;
        }
    }
    return false;
}

// "Ovra.before-restore.2026-03-04 10.22.33", numbered on where that name is taken.
QString keptWayBackName(const QString& dataPath, const QString& wayBack) {
    const QString plain = dataPath + datedWayBackName(QFileInfo(wayBack).lastModified());
    QString name = plain;
    for (int n = 2; isTaken(name); ++n) {
        name = plain + QStringLiteral(" (%1)").arg(n);
    }
    return name;
}

// The copy under its kept name. The engine's files beside it belong to it and go first: a journal
// or log waiting for its file is harmless, a file that has lost its journal or log is not.
bool keep(const QString& copy, const QString& name) {
    for (const QString& engineFile : kEngineFileSuffixes) {
        if (QFile::exists(copy + engineFile) &&
            renameReplacing(copy + engineFile, name + engineFile) != 0) {
            return false;
        }
    }
    return renameReplacing(copy, name) == 0;
}

// What the data folder's sweep found: the ways back kept, the rest removed.
SweptDataFolder keepEndedProgramsFiles(const QString& dataPath, const AbandonedWork& work) {
    SweptDataFolder swept;
    for (const HeldFolderPath& copy : work.onlyCopies()) {
        const QString name = keptWayBackName(dataPath, copy.text());
        if (keep(copy.text(), name)) {
            swept.keptWaysBack << name;
        }
    }
    // A restore cut short after it put its way back under a dated name of its own.
    for (const QString& placed : work.placedCopies()) {
        swept.keptWaysBack << dataPath + placed;
    }
    work.remove();
    for (const QString& folder : work.untouchedFolders()) {
        swept.untouchedFolders << dataPath + folder;
    }
    return swept;
}

} // namespace

SweptDataFolder sweepEndedProgramsFiles(const QString& dataPath, const EarlierSweeps& earlier) {
    SweptDataFolder swept =
        earlier.dataFolder
            ? keepEndedProgramsFiles(dataPath, *earlier.dataFolder)
            : keepEndedProgramsFiles(dataPath, AbandonedWork(dataPath, kWrittenFiles));
    // Back Up's files hold no only copy: what is found there goes, or is named. An earlier sweep
    // of the folder has removed what it found.
    std::shared_ptr<const AbandonedWork> backupWork = earlier.backupFolder;
    if (!backupWork) {
        auto work = std::make_shared<const AbandonedWork>(
            offeredBackupFolder(dataPath).descriptor(), kBackupFiles);
        work->remove();
        backupWork = std::move(work);
    }
    for (const QString& folder : backupWork->untouchedFolders()) {
        swept.untouchedFolders << defaultBackupFolder(dataPath) + folder;
    }
    return swept;
}

FolderItself offeredBackupFolder(const QString& dataPath) {
    return FolderItself(defaultBackupFolder(dataPath));
}

const std::vector<SweptTarget>& dataFolderWrittenFiles() {
    return kWrittenFiles;
}

const std::vector<SweptTarget>& backupWrittenFiles() {
    return kBackupFiles;
}

} // namespace ovra
