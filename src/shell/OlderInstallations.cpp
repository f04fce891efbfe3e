#include "shell/OlderInstallations.h"

#include "shell/CompanyFiles.h"

#include <QDir>
#include <QFileInfo>

namespace ovra {

const std::vector<OlderInstallation>& olderInstallations() {
    static const std::vector<OlderInstallation> none;
    return none;
}

bool TakeOverOlderDatabase(Messages& messages, const QString& dataPath, const QString& installPath,
                           const std::vector<OlderInstallation>& installations) {
    const QString target = dataPath + kCompanyDatabaseFile;
    if (!QFileInfo(dataPath).isDir() || QFileInfo::exists(target)) {
        return false;
    }
    for (const auto& older : installations) {
        if (!QFileInfo(older.database).isFile()) {
            continue;
        }
        if (!CopyDataFile(messages, older.database, target)) {
            return false;
        }
        const QString listTarget = installPath + QStringLiteral("EmailLists/");
        if (!older.emailListFolder.isEmpty() && QFileInfo(listTarget).isDir()) {
            const QDir lists(older.emailListFolder);
            for (const QString& name : lists.entryList(QDir::Files, QDir::Name)) {
                CopyDataFile(messages, lists.filePath(name), listTarget + name);
            }
        }
        return true;
    }
    return false;
}

} // namespace ovra
