#include "platform/RunningPrograms.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace ovra {

namespace {

const QString kProcessTable = QStringLiteral("/proc");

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

// The process's state and start from <table>/<pid>/stat. The command name in parentheses may hold
// blanks and parentheses itself, so the fields are counted after its last ')'.
std::optional<ProcessStat> processStat(const QString& table, const QString& process) {
    QFile file(table + QLatin1Char('/') + process + QStringLiteral("/stat"));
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

qint64 ownPidNamespace() {
    struct stat namespaceFile {};
    if (::stat("/proc/self/ns/pid", &namespaceFile) != 0) {
        return 0;
    }
    return qint64(namespaceFile.st_ino);
}

// A process table mounted for another PID namespace (a sandbox that kept the outer /proc) shows
// other processes under the same numbers: it is evidence only when it shows this process as such.
bool showsOwnNamespace(const QString& table) {
    return QFileInfo(table + QStringLiteral("/self")).symLinkTarget() ==
           QFileInfo(table + QLatin1Char('/') + QString::number(::getpid())).absoluteFilePath();
}

void placeOn(ProgramIdentity& program, const ComputerIdentity& computer) {
    program.hostName = computer.hostName;
    program.machineId = computer.machineId;
    program.bootId = computer.bootId;
}

ProgramIdentity& programIdentity() {
    static ProgramIdentity identity = [] {
        ProgramIdentity program;
        placeOn(program, computerAsTheSystemNamesIt());
        program.processId = qint64(::getpid());
        program.startTicks =
            processStat(kProcessTable, QStringLiteral("self")).value_or(ProcessStat{}).startTicks;
        program.pidNamespace = ownPidNamespace();
        return program;
    }();
    return identity;
}

bool isSameBoot(const ProgramIdentity& program, const ProgramIdentity& self) {
    return !self.bootId.isEmpty() && program.bootId == self.bootId;
}

bool isSameMachine(const ProgramIdentity& program, const ProgramIdentity& self) {
    return !self.machineId.isEmpty() && program.machineId == self.machineId &&
           program.hostName == self.hostName;
}

} // namespace

ComputerIdentity computerAsTheSystemNamesIt() {
    QString machineId = firstLineOf(QStringLiteral("/etc/machine-id"));
    if (machineId.isEmpty()) {
        machineId = firstLineOf(QStringLiteral("/var/lib/dbus/machine-id"));
    }
    return {QSysInfo::machineHostName(), machineId,
            firstLineOf(QStringLiteral("/proc/sys/kernel/random/boot_id"))};
}

void setThisComputer(const ComputerIdentity& computer) {
    placeOn(programIdentity(), computer);
}

const ProgramIdentity& thisProgram() {
    return programIdentity();
}

bool isOnThisComputer(const ProgramIdentity& program) {
    const ProgramIdentity& self = thisProgram();
    return isSameBoot(program, self) || isSameMachine(program, self);
}

ProgramLiveness livenessOf(const ProgramIdentity& program) {
    return livenessOf(program, kProcessTable);
}

ProgramLiveness livenessOf(const ProgramIdentity& program, const QString& processTable) {
    const ProgramIdentity& self = thisProgram();
    if (!isSameBoot(program, self)) {
        // Another boot of this computer (it has restarted since) is told by its machine id only.
        if (!isSameMachine(program, self)) {
            return ProgramLiveness::MayBeRunning;
        }
        if (!program.bootId.isEmpty() && !self.bootId.isEmpty()) {
            return ProgramLiveness::Ended;
        }
    }
    if (program.pidNamespace == 0 || program.pidNamespace != self.pidNamespace ||
        program.processId <= 0) {
        return ProgramLiveness::MayBeRunning;
    }
    if (::kill(pid_t(program.processId), 0) != 0 && errno == ESRCH) {
        return ProgramLiveness::Ended;
    }
    if (!showsOwnNamespace(processTable)) {
        return ProgramLiveness::MayBeRunning;
    }
    const std::optional<ProcessStat> stat =
        processStat(processTable, QString::number(program.processId));
    if (!stat) {
        // Hidden from this user (hidepid), or gone this instant: not evidence either way.
        return ProgramLiveness::MayBeRunning;
    }
    return stat->isZombie || stat->startTicks != program.startTicks ? ProgramLiveness::Ended
                                                                    : ProgramLiveness::Running;
}

} // namespace ovra
