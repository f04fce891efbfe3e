#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace ovra {

namespace {

constexpr QChar kSeparator = QLatin1Char('~');
constexpr int kFieldsAfterHost = 5;

// The writer named by the part of a working file's name between "<target>." and the suffix.
std::optional<ProgramIdentity> writerNamed(const QString& name) {
    QStringList fields = name.split(kSeparator);
    if (fields.size() < kFieldsAfterHost + 1) {
        return std::nullopt;
    }
    const QStringList numbers = fields.mid(fields.size() - 3);
    ProgramIdentity writer;
    bool ok[3] = {};
    writer.pidNamespace = numbers[0].toLongLong(&ok[0]);
    writer.processId = numbers[1].toLongLong(&ok[1]);
    writer.startTicks = numbers[2].toLongLong(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2]) {
        return std::nullopt;
    }
    writer.bootId = fields[fields.size() - 4];
    writer.machineId = fields[fields.size() - 5];
    writer.hostName = fields.mid(0, fields.size() - kFieldsAfterHost).join(kSeparator);
    return writer;
}

} // namespace

QString workingFileNameOf(const QString& target, const ProgramIdentity& writer,
                          const QString& suffix) {
    return target + QLatin1Char('.') +
           QStringList{writer.hostName,
                       writer.machineId,
                       writer.bootId,
                       QString::number(writer.pidNamespace),
                       QString::number(writer.processId),
                       QString::number(writer.startTicks)}
               .join(kSeparator) +
           suffix;
}

QString workingFileName(const QString& target, const QString& suffix) {
    return workingFileNameOf(target, thisProgram(), suffix);
}

void removeAbandonedWorkingFiles(const QString& target, const QString& suffix) {
    const QFileInfo prefix(target + QLatin1Char('.'));
    const QDir folder = prefix.dir();
    const QString start = prefix.fileName();
    const QStringList names =
        folder.entryList({start + QLatin1Char('*') + suffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        const std::optional<ProgramIdentity> writer =
            writerNamed(name.mid(start.size(), name.size() - start.size() - suffix.size()));
        if (writer && livenessOf(*writer) == ProgramLiveness::Ended) {
            QFile::remove(folder.filePath(name));
        }
    }
}

} // namespace ovra
