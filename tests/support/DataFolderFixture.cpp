/*
 * Gives each test its own temporary folder with config, share and Data subfolders, points the XDG
 * configuration and data variables at the first two, and copies in a company database or a
 * zip-code database. Those databases are built once per run inside one process-wide temporary
 * folder that shared() makes on first use. The install calls copy from there into the fixture's
 * Data folder, and the destructor puts back the working folder and both variables.
 */
#include "DataFolderFixture.h"

#include "platform/Clock.h"
#include "schema/TemplateDatabase.h"
#include "schema/ZipCodeDatabase.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace ovra::test {

namespace {
QString shared(const QString& name) {
    // This is a function-local static, made on the first call and removed at program exit, so the
    // template and the zip codes are built at most once per run.
    static QTemporaryDir cache;
    return cache.path() + QLatin1Char('/') + name;
}
} // namespace

void copyFileOrThrow(const QString& source, const QString& target) {
    // The target is removed first because QFile::copy does not overwrite an existing file. The
    // copy is then made readable and writable by its owner only.
    QFile::remove(target);
    if (!QFile::copy(source, target)) {
        throw std::runtime_error(("cannot copy " + source + " to " + target).toStdString());
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString DataFolderFixture::freshTemplatePath() {
    const QString path = shared(QStringLiteral("Ovra60db.shell"));
    // Only the first test in a run pays for building the template. Every later one finds the file
    // and copies it.
    if (!QFile::exists(path)) {
        createTemplateDatabase(path, SystemClock());
    }
    return path;
}

DataFolderFixture::DataFolderFixture()
    : oldWorkingFolder_(QDir::currentPath()), oldConfigHome_(qgetenv("XDG_CONFIG_HOME")),
      oldDataHome_(qgetenv("XDG_DATA_HOME")) {
    QDir(dir_.path()).mkpath(QStringLiteral("config"));
    QDir(dir_.path()).mkpath(QStringLiteral("share"));
    QDir(dir_.path()).mkpath(QStringLiteral("Data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root() + QStringLiteral("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root() + QStringLiteral("share")));
}

DataFolderFixture::~DataFolderFixture() {
    QDir::setCurrent(oldWorkingFolder_);
    qputenv("XDG_CONFIG_HOME", oldConfigHome_);
    qputenv("XDG_DATA_HOME", oldDataHome_);
}

QString DataFolderFixture::root() const {
    return dir_.path() + QLatin1Char('/');
}

QString DataFolderFixture::dataPath() const {
    return root() + QStringLiteral("Data/");
}

void DataFolderFixture::installTemplate() {
    copyFileOrThrow(freshTemplatePath(), dataPath() + QStringLiteral("Ovra60db.shell"));
}

void DataFolderFixture::installCompanyDatabase() {
    copyFileOrThrow(freshTemplatePath(), dataPath() + QStringLiteral("Ovra.mdb"));
}

std::unique_ptr<DataFolderFixture> DataFolderFixture::withSampleCompany() {
    auto fixture = std::make_unique<DataFolderFixture>();
    fixture->installCompanyDatabase();
    fixture->installZipCodes();
    return fixture;
}

void DataFolderFixture::installZipCodes() {
    const QString path = shared(QStringLiteral("ZipCodes.mdb"));
    // The zip codes are made from OVRA_ZIP_SOURCE, a build-time macro, only when no earlier test
    // in the run made them.
    if (!QFile::exists(path)) {
        schema::createZipCodeDatabase(QStringLiteral(OVRA_ZIP_SOURCE), path);
    }
    copyFileOrThrow(path, dataPath() + QStringLiteral("ZipCodes.mdb"));
}

std::unique_ptr<Database> DataFolderFixture::openCompany() const {
    return Database::open(dataPath() + QStringLiteral("Ovra.mdb"));
}

} // namespace ovra::test
