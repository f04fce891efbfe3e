/*
 * Gives a benchmark a throwaway home by pointing the XDG variables into a temporary folder,
 * copying the template and zip-code databases into its Data/ folder and writing a default settings
 * record that names that folder.
 */
#include "BenchmarkDataFolder.h"

#include "core/DataFileNames.h"
#include "core/SettingsRecord.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace ovra::bench {

// dataPath_ is built from home_, which is declared before it, so the temporary folder exists when
// its path is taken.
BenchmarkDataFolder::BenchmarkDataFolder() : dataPath_(home_.filePath(QStringLiteral("Data/"))) {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home_.filePath(QStringLiteral("share"))));
    QDir().mkpath(dataPath_);
    // The build leaves the installation's data files in the folder above the benchmarks.
    QString program = paths::programFolder();
    if (!QFile::exists(program + kTemplateDatabaseFile)) {
        program += QStringLiteral("../");
    }
    // If either copy fails, the constructor throws, and the QTemporaryDir member removes the
    // folder again.
    if (!QFile::copy(program + kTemplateDatabaseFile, companyDatabasePath()) ||
        !QFile::copy(program + kZipCodeDatabaseFile, dataPath_ + kZipCodeDatabaseFile)) {
        throw std::runtime_error("the installation's data files are missing: build ovra-data");
    }
    // The copy keeps the installation's permissions; owner read and write let the program write to
    // the database.
    QFile::setPermissions(companyDatabasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    writeSettingsRecord(paths::settingsFile(), SettingsRecord::withDefaults(dataPath_));
}

QString BenchmarkDataFolder::companyDatabasePath() const {
    return dataPath_ + kCompanyDatabaseFile;
}

} // namespace ovra::bench
