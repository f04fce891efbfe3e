#include "platform/WorkingFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>

namespace ovra {

namespace {

QString prefixOf(const QString& target) {
    return target + QLatin1Char('.') + QSysInfo::machineHostName() + QLatin1Char('-');
}

bool isRunning(qint64 process) {
    return ::kill(pid_t(process), 0) == 0 || errno != ESRCH;
}

} // namespace

QString workingFileName(const QString& target, const QString& suffix) {
    return prefixOf(target) + QString::number(QCoreApplication::applicationPid()) + suffix;
}

void removeAbandonedWorkingFiles(const QString& target, const QString& suffix) {
    const QFileInfo prefix(prefixOf(target));
    const QDir folder = prefix.dir();
    const QString start = prefix.fileName();
    const QStringList names =
        folder.entryList({start + QLatin1Char('*') + suffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        bool isNumber = false;
        const qint64 process = name.mid(start.size(), name.size() - start.size() - suffix.size())
                                   .toLongLong(&isNumber);
        if (isNumber && process > 0 && !isRunning(process)) {
            QFile::remove(folder.filePath(name));
        }
    }
}

} // namespace ovra
