#include "WorkingFileNames.h"

#include "platform/HoldingFolders.h"
#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <sys/stat.h>

namespace ovra::test {

QString earlierBuildsWorkingName(const QString& target, const ProgramIdentity& writer,
                                 const QString& suffix) {
    return target + QLatin1Char('.') +
           QStringList{writer.hostName,
                       writer.machineId,
                       writer.bootId,
                       QString::number(writer.pidNamespace),
                       QString::number(writer.processId),
                       QString::number(writer.startTicks)}
               .join(QLatin1Char('~')) +
           suffix;
}

ProgramIdentity endedProgram() {
    QProcess finished;
    finished.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    finished.waitForFinished();
    ProgramIdentity ended = thisProgram();
    ended.processId = finished.readAllStandardOutput().trimmed().toLongLong();
    return ended;
}

ProgramIdentity endedProgramOfShortNames() {
    ProgramIdentity ended = endedProgram();
    ended.hostName = QStringLiteral("h");
    ended.machineId.clear();
    return ended;
}

bool makeFolderOf(const QString& file) {
    const QFileInfo folder(QFileInfo(file).path());
    if (!folder.fileName().startsWith(kWorkingFolderPrefix)) {
        return QDir().mkpath(folder.filePath());
    }
    const QByteArray name = QFile::encodeName(folder.filePath());
    return QDir().mkpath(folder.path()) &&
           (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST) &&
           ::chmod(name.constData(), 0700) == 0;
}

QStringList workingEntriesIn(const QString& folder) {
    return QDir(folder).entryList(
        {kWorkingFolderPrefix + QLatin1Char('*'), kHoldingFolderPrefix + QLatin1Char('*'),
         QStringLiteral("*~*")},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace ovra::test
