#include "WorkingFileNames.h"

#include "platform/WorkingFiles.h"

#include <QDir>
#include <QProcess>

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

QStringList workingEntriesIn(const QString& folder) {
    return QDir(folder).entryList(
        {kWorkingFolderPrefix + QLatin1Char('*'), QStringLiteral("*~*")},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace ovra::test
