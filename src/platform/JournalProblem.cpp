#include "platform/JournalProblem.h"

#include "platform/EngineFiles.h"
#include "platform/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace ovra {

QString journalProblem(const QString& databasePath) {
    const QString journal = databasePath + kJournalSuffix;
    const QByteArray name = QFile::encodeName(journal);
    const QString shown = QDir::toNativeSeparators(journal);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) {
        return {};
    }
    if (S_ISLNK(info.st_mode)) {
        return QStringLiteral("The database's journal %1 is a link to another file, which the "
                              "database engine never follows. Remove the link: the engine then "
                              "makes its own journal.")
            .arg(shown);
    }
    if (!S_ISREG(info.st_mode)) {
        return QStringLiteral("The database's journal %1 is not a file. Remove it: the database "
                              "engine then makes its own journal.")
            .arg(shown);
    }
    const FileDescriptor opened(::open(name.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!opened.isOpen()) {
        return QStringLiteral("The database's journal %1 cannot be opened: %2.")
            .arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return {};
}

} // namespace ovra
