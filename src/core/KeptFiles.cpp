#include "core/KeptFiles.h"

#include "core/DataFileNames.h"
#include "core/OtherUsersFiles.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace ovra {

namespace {

// What an earlier build added to a database file's name for the line of programs waiting to write
// it. The program no longer makes or opens such a file, but one left behind may still be in use by
// that build: an export never replaces it.
const QString kEarlierWritersLineSuffix = QStringLiteral("-turns");

QStringList keptDataFileNames() {
    QStringList names;
    for (const QString& name :
         {kCompanyDatabaseFile, kTemplateDatabaseFile, kZipCodeDatabaseFile, kBackupFile,
          kOlderBackupFile, kPreUpgradeCopyFile, kBeforeRestoreFile}) {
        names << name << name + kJournalSuffix << name + kWriteAheadLogSuffix
              << name + kWriteAheadIndexSuffix << name + kEarlierWritersLineSuffix;
    }
    names << kCardKeyFile;
    return names;
}

struct KeptFolder {
    QString folder;
    QStringList names;
};

// The name is compared without regard to case, as the program's file names always were, so a
// file system that ignores case cannot be reached by another spelling either.
bool isKept(const QString& resolved, const KeptFolder& kept) {
    const QFileInfo info(resolved);
    if (!kept.names.contains(info.fileName(), Qt::CaseInsensitive)) {
        return false;
    }
    return isSameFile(info.absolutePath(), kept.folder);
}

// A name Back Up gives a file in the folder it writes to: the copy of the database and the card
// key, and their journal and working files while it writes them.
bool isBackupWrittenName(const QString& name) {
    return name.startsWith(kCompanyDatabaseFile, Qt::CaseInsensitive) ||
           name.startsWith(kCardKeyFile, Qt::CaseInsensitive);
}

// A back-up may lie in any folder: every company database and card key is one, whatever its
// folder. In the offered back-up folder, so is every name Back Up writes there, and a link to a
// back-up there is one too; the user's own files in that folder are not.
bool mayBeBackup(const QString& target, const QString& resolved, const QString& dataPath) {
    for (const QString& path : {target, resolved}) {
        const QString name = QFileInfo(path).fileName();
        if (name.compare(kCompanyDatabaseFile, Qt::CaseInsensitive) == 0 ||
            name.compare(kCardKeyFile, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    const QDir backups(defaultBackupFolder(dataPath));
    const QFileInfo resolvedFile(resolved);
    if (isBackupWrittenName(resolvedFile.fileName()) &&
        isSameFile(resolvedFile.absolutePath(), backups.path())) {
        return true;
    }
    const QStringList files = backups.entryList(QDir::Files | QDir::Hidden | QDir::System);
    return std::any_of(files.begin(), files.end(), [&](const QString& name) {
        return isBackupWrittenName(name) && isSameFile(target, backups.filePath(name));
    });
}

} // namespace

QString defaultBackupFolder(const QString& dataPath) {
    return paths::withTrailingSlash(dataPath) + QStringLiteral("backup/");
}

QString keptFileRefusal(const QString& target, const QString& dataPath, KeptFileWriter writer) {
    const QFileInfo settings(paths::settingsFile());
    const KeptFolder folders[] = {{dataPath, keptDataFileNames()},
                                  {settings.absolutePath(), {settings.fileName()}}};
    const QString resolved = finalLinkTarget(target);
    bool kept = writer == KeptFileWriter::Export && mayBeBackup(target, resolved, dataPath);
    for (const KeptFolder& folder : folders) {
        kept = kept || isKept(resolved, folder);
        // A hard link is another name for the same file, in any folder.
        for (const QString& name : folder.names) {
            kept = kept || isSameFile(target, QDir(folder.folder).filePath(name));
        }
    }
    if (!kept) {
        // An export never gets as far as failing to replace a file the system keeps it from.
        return writer == KeptFileWriter::Export ? othersFileRefusal(target) : QString();
    }
    return QStringLiteral("%1 is one of the company's data files or back-ups. Choose another name.")
        .arg(QDir::toNativeSeparators(target));
}

} // namespace ovra
