#include "platform/RunningPrograms.h"

#include <QFile>
#include <QSysInfo>
#include <optional>
#include <unistd.h>

namespace ovra {

namespace {

QString firstLineOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(file.readLine()).trimmed();
}

struct ProcessStat {
    qint64 startTicks = 0;
    bool isZombie = false;
};

// The process's state and start from /proc/<pid>/stat. The command name in parentheses may hold
// blanks and parentheses itself, so the fields are counted after its last ')'.
std::optional<ProcessStat> processStat(qint64 processId) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray stat = file.readAll();
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0) {
        return std::nullopt;
    }
    // After the name: state (field 3) ... starttime (field 22).
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    constexpr int kState = 0;
    constexpr int kStartTime = 19;
    if (fields.size() <= kStartTime) {
        return std::nullopt;
    }
    return ProcessStat{fields[kStartTime].toLongLong(), fields[kState] == "Z"};
}

bool isSameComputer(const ProgramIdentity& a, const ProgramIdentity& b) {
    // Without a machine id the name is all there is to go by.
    if (a.machineId.isEmpty() || b.machineId.isEmpty()) {
        return a.hostName == b.hostName;
    }
    return a.machineId == b.machineId;
}

} // namespace

const ProgramIdentity& thisProgram() {
    static const ProgramIdentity identity = [] {
        ProgramIdentity program;
        program.hostName = QSysInfo::machineHostName();
        program.machineId = firstLineOf(QStringLiteral("/etc/machine-id"));
        program.bootId = firstLineOf(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        program.processId = qint64(::getpid());
        program.startTicks = processStat(program.processId).value_or(ProcessStat{}).startTicks;
        return program;
    }();
    return identity;
}

ProgramLiveness livenessOf(const ProgramIdentity& program) {
    const ProgramIdentity& self = thisProgram();
    if (!isSameComputer(program, self)) {
        return ProgramLiveness::Unknown;
    }
    if (program.bootId != self.bootId) {
        return ProgramLiveness::Ended;
    }
    const std::optional<ProcessStat> stat = processStat(program.processId);
    return stat && !stat->isZombie && stat->startTicks == program.startTicks
               ? ProgramLiveness::Running
               : ProgramLiveness::Ended;
}

} // namespace ovra
