#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ovra::paths {

namespace {
const QString kProgramFolderName = QStringLiteral("Ovra Small Business");
}

QString withTrailingSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString typedFolder(const QString& typed) {
    const QString home = QDir::homePath();
    QString folder = typed.trimmed();
    if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/"))) {
        folder.replace(0, 1, home);
    }
    return withTrailingSlash(QDir::cleanPath(QDir(home).absoluteFilePath(folder)));
}

bool isSameFolder(const QString& first, const QString& second) {
    const auto canonical = [](const QString& folder) {
        const QFileInfo info(folder);
        const QString resolved = info.canonicalFilePath();
        return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
    };
    return canonical(first) == canonical(second);
}

QString programFolder() {
    return withTrailingSlash(QCoreApplication::applicationDirPath());
}

QString configFolder() {
    return withTrailingSlash(
               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
           kProgramFolderName + QLatin1Char('/');
}

QString settingsFile() {
    return configFolder() + QStringLiteral("OvraSmallBusiness.ini");
}

QString defaultDataFolder() {
    return withTrailingSlash(
               QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) +
           kProgramFolderName + QStringLiteral("/Data/");
}

} // namespace ovra::paths
