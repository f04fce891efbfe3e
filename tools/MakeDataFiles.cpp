#include "platform/Clock.h"
#include "platform/DatabaseError.h"
#include "platform/FileDescriptor.h"
#include "schema/TemplateDatabase.h"
#include "schema/ZipCodeDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>

// Makes the installation's data files: the company template "Ovra60db.shell", which holds the
// sample company, and the zip-code database "ZipCodes.mdb".
// Usage: ovra-make-data <zipcodes.csv> <output folder>
namespace {

// The installation's files are every user's to read, as the build's other files are: the umask
// gives their mode. The rule that keeps what the program makes to its owner is for the copies a
// user's data folder takes of them, not for these.
void giveInstallationMode(const QString& path) {
    const mode_t umask = ::umask(0);
    ::umask(umask);
    constexpr mode_t kEveryoneReadsAndWrites = 0666;
    const ovra::FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.isOpen() || ::fchmod(file.get(), kEveryoneReadsAndWrites & ~umask) != 0) {
        throw std::runtime_error("cannot give the installation's mode to " + path.toStdString());
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ovra-make-data <zipcodes.csv> <output folder>\n");
        return 2;
    }
    const QString folder = args[2] + QLatin1Char('/');
    try {
        const QString templatePath = folder + QStringLiteral("Ovra60db.shell");
        const QString partial = templatePath + QStringLiteral(".partial");
        QFile::remove(partial);
        ovra::createTemplateDatabase(partial, ovra::SystemClock());
        giveInstallationMode(partial);
        QFile::remove(templatePath);
        if (!QFile::rename(partial, templatePath)) {
            throw std::runtime_error("cannot write the template database");
        }
        const QString zipCodes = folder + QStringLiteral("ZipCodes.mdb");
        ovra::schema::createZipCodeDatabase(args[1], zipCodes);
        giveInstallationMode(zipCodes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ovra-make-data: %s\n", error.what());
        return 1;
    }
    return 0;
}
