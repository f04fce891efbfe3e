#include "platform/WorkingFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <vector>

namespace ovra {

namespace {

constexpr QChar kSeparator = QLatin1Char('~');
const QString kJournalSuffix = QStringLiteral("-journal");

// One working name's layer: the writer and the suffix it added, starting at a '.'. The host comes
// first and may hold any character; the other fields hold neither '~' nor '.'.
const QRegularExpression
    kLayer(QStringLiteral("\\.(.*?)~([^~.]*)~([^~.]*)~(-?\\d+)~(-?\\d+)~(-?\\d+)(\\.[A-Za-z]+)"));

// A working name taken apart after its target: each layer's writer and suffix, outermost first.
struct WorkingName {
    std::vector<ProgramIdentity> writers;
    QStringList suffixes;
    bool isJournal = false;
};

std::optional<WorkingName> parsed(const QString& target, const QString& name) {
    const QString prefix = QFileInfo(target).fileName();
    if (!name.startsWith(prefix)) {
        return std::nullopt;
    }
    WorkingName working;
    QString rest = name.mid(prefix.size());
    if (rest.endsWith(kJournalSuffix)) {
        working.isJournal = true;
        rest.chop(kJournalSuffix.size());
    }
    qsizetype at = 0;
    while (at < rest.size()) {
        const QRegularExpressionMatch layer =
            kLayer.match(rest, at, QRegularExpression::NormalMatch,
                         QRegularExpression::AnchorAtOffsetMatchOption);
        if (!layer.hasMatch()) {
            return std::nullopt;
        }
        ProgramIdentity writer;
        writer.hostName = layer.captured(1);
        writer.machineId = layer.captured(2);
        writer.bootId = layer.captured(3);
        writer.pidNamespace = layer.captured(4).toLongLong();
        writer.processId = layer.captured(5).toLongLong();
        writer.startTicks = layer.captured(6).toLongLong();
        working.writers.push_back(std::move(writer));
        working.suffixes << layer.captured(7);
        at = layer.capturedEnd();
    }
    if (working.writers.empty()) {
        return std::nullopt;
    }
    return working;
}

// The names beside the target that start as its working files do.
QStringList namesBeside(const QString& target) {
    const QFileInfo prefix(target + QLatin1Char('.'));
    return prefix.dir().entryList({prefix.fileName() + QLatin1Char('*')},
                                  QDir::Files | QDir::Hidden | QDir::System);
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

WorkingFileFate workingFileFate(const QString& target, const QString& name,
                                const QString& onlyCopySuffix) {
    const std::optional<WorkingName> working = parsed(target, name);
    if (!working) {
        return WorkingFileFate::Leave;
    }
    for (const ProgramIdentity& writer : working->writers) {
        if (livenessOf(writer) != ProgramLiveness::Ended) {
            return WorkingFileFate::Leave;
        }
    }
    const bool mayBeOnlyCopy = !onlyCopySuffix.isEmpty() && working->writers.size() == 1 &&
                               working->suffixes.front() == onlyCopySuffix;
    if (!mayBeOnlyCopy) {
        return WorkingFileFate::Remove;
    }
    return working->isJournal ? WorkingFileFate::Leave : WorkingFileFate::KeepAsCopy;
}

void removeAbandonedWorkingFiles(const QString& target, const QString& onlyCopySuffix) {
    const QDir folder = QFileInfo(target).dir();
    for (const QString& name : namesBeside(target)) {
        if (workingFileFate(target, name, onlyCopySuffix) == WorkingFileFate::Remove) {
            QFile::remove(folder.filePath(name));
        }
    }
}

QStringList abandonedOnlyCopies(const QString& target, const QString& onlyCopySuffix) {
    const QDir folder = QFileInfo(target).dir();
    QStringList copies;
    for (const QString& name : namesBeside(target)) {
        if (workingFileFate(target, name, onlyCopySuffix) == WorkingFileFate::KeepAsCopy) {
            copies << folder.filePath(name);
        }
    }
    return copies;
}

} // namespace ovra
