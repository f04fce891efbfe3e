#include "platform/Paths.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace ovra::paths {

namespace {
const QString kProgramFolderName = QStringLiteral("Ovra Small Business");
}

QString withTrailingSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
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
