#include "core/KeptFiles.h"

#include "core/DataFileNames.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ovra {

namespace {

QStringList keptDataFileNames() {
    QStringList names;
    for (const QString& name :
         {kCompanyDatabaseFile, kTemplateDatabaseFile, kZipCodeDatabaseFile, kBackupFile,
          kOlderBackupFile, kPreUpgradeCopyFile, kBeforeRestoreFile}) {
        names << name << name + kJournalSuffix;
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

} // namespace

QString keptFileRefusal(const QString& target, const QString& dataPath) {
    const QFileInfo settings(paths::settingsFile());
    const KeptFolder folders[] = {{dataPath, keptDataFileNames()},
                                  {settings.absolutePath(), {settings.fileName()}}};
    const QString resolved = finalLinkTarget(target);
    bool kept = false;
    for (const KeptFolder& folder : folders) {
        kept = kept || isKept(resolved, folder);
        // A hard link is another name for the same file, in any folder.
        for (const QString& name : folder.names) {
            kept = kept || isSameFile(target, QDir(folder.folder).filePath(name));
        }
    }
    if (!kept) {
        return {};
    }
    return QStringLiteral("%1 is one of the company's data files. Choose another name.")
        .arg(QDir::toNativeSeparators(target));
}

} // namespace ovra
