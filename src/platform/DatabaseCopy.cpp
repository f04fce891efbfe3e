#include "platform/DatabaseCopy.h"

#include "platform/Database.h"
#include "platform/FileCopy.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ovra {

namespace {

int syncToDisk(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

QString systemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

QString databaseFileProblem(const QString& path) {
    try {
        auto db = Database::open(path, Database::OpenMode::ReadOnly);
        const QString verdict = db->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        return verdict == QLatin1String("ok") ? QString() : verdict;
    } catch (const DatabaseError& error) {
        return error.engineMessage();
    }
}

QString writeCheckedCopy(Database& source, const QString& target,
                         const std::function<QString(const QString&)>& extraCheck) {
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    const auto fail = [&partial](const QString& why) {
        QFile::remove(partial);
        return why;
    };
    try {
        source.exec(QStringLiteral("VACUUM INTO ?"), {partial});
    } catch (const DatabaseError& error) {
        return fail(error.engineMessage());
    }
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadGroup | QFileDevice::WriteGroup);
    if (QString problem = databaseFileProblem(partial); !problem.isEmpty()) {
        return fail(problem);
    }
    if (extraCheck) {
        if (QString problem = extraCheck(partial); !problem.isEmpty()) {
            return fail(problem);
        }
    }
    if (const int error = syncToDisk(partial); error != 0) {
        return fail(systemErrorText(error));
    }
    if (const int error = renameReplacing(partial, target); error != 0) {
        return fail(systemErrorText(error));
    }
    return {};
}

} // namespace ovra
