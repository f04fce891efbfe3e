#include "platform/RunningPrograms.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstdlib>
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

// How far a process's time namespace sets the boot clock ahead of the initial namespace's, in
// nanoseconds, from <table>/<process>/timens_offsets: 0 where the system has no time namespaces
// (no such file), nullopt where the file cannot be read.
std::optional<qint64> bootClockOffset(const QString& table, const QString& process) {
    QFile file(table + QLatin1Char('/') + process + QStringLiteral("/timens_offsets"));
    if (!file.exists()) {
        return 0;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Lines of a clock's name, its seconds and its nanoseconds.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() != 3 || fields[0] != "boottime") {
            continue;
        }
        bool secondsRead = false;
        bool nanosecondsRead = false;
        const qint64 seconds = fields[1].toLongLong(&secondsRead);
        const qint64 nanoseconds = fields[2].toLongLong(&nanosecondsRead);
        if (!secondsRead || !nanosecondsRead) {
            return std::nullopt;
        }
        return seconds * 1'000'000'000 + nanoseconds;
    }
    return std::nullopt;
}

qint64 nanosecondsPerTick() {
    static const qint64 perTick = 1'000'000'000 / qint64(::sysconf(_SC_CLK_TCK));
    return perTick;
}

// The whole ticks of an offset, rounded down as the kernel rounds the shifted start.
qint64 wholeTicks(qint64 offset) {
    const qint64 perTick = nanosecondsPerTick();
    return offset / perTick - (offset % perTick < 0 ? 1 : 0);
}

bool isWholeTicks(qint64 offset) {
    return offset % nanosecondsPerTick() == 0;
}

// A start read from `table` in the initial namespace's clock. The kernel shows each reader every
// process's start in the reader's own boot clock, so the reading is taken back by the reader's
// offset, whoever the process is.
std::optional<qint64> inInitialClock(qint64 reading, const QString& table) {
    const std::optional<qint64> offset = bootClockOffset(table, QStringLiteral("self"));
    if (!offset) {
        return std::nullopt;
    }
    return reading - wholeTicks(*offset);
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
        program.startTicks = processStartTicks(kProcessTable, QStringLiteral("self")).value_or(0);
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

std::optional<qint64> processStartTicks(const QString& processTable, const QString& process) {
    const std::optional<ProcessStat> stat = processStat(processTable, process);
    if (!stat) {
        return std::nullopt;
    }
    return inInitialClock(stat->startTicks, processTable);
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
    const QString process = QString::number(program.processId);
    const std::optional<ProcessStat> stat = processStat(processTable, process);
    if (!stat) {
        // Hidden from this user (hidepid), or gone this instant: not evidence either way.
        return ProgramLiveness::MayBeRunning;
    }
    if (stat->isZombie) {
        return ProgramLiveness::Ended;
    }
    const std::optional<qint64> start = inInitialClock(stat->startTicks, processTable);
    if (!start) {
        return ProgramLiveness::MayBeRunning;
    }
    const qint64 apart = std::abs(*start - program.startTicks);
    if (apart == 0) {
        return ProgramLiveness::Running;
    }
    // A namespace whose offset is no whole number of ticks rounds every reading taken in it: the
    // holder's record and this reading of the same process may then stand a tick apart.
    const std::optional<qint64> own = bootClockOffset(processTable, QStringLiteral("self"));
    const std::optional<qint64> holder = bootClockOffset(processTable, process);
    const bool rounded = !own || !isWholeTicks(*own) || !holder || !isWholeTicks(*holder);
    return apart == 1 && rounded ? ProgramLiveness::MayBeRunning : ProgramLiveness::Ended;
}

} // namespace ovra
