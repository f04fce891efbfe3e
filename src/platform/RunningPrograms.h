#pragma once

#include <QString>
#include <optional>

// Which program is which, so that work a program leaves behind when it is killed can be told from
// work a running program is still doing. A program is named by its computer, its process id and
// the moment its process started: a process id alone is reused by later processes, and means
// something only within its PID namespace (a sandboxed or containerised program has its own).
namespace ovra {

struct ProgramIdentity {
    QString hostName;  // the computer's name, as users know it
    QString machineId; // the computer itself, whatever its name
    QString bootId;    // the computer's current run since it was switched on
    qint64 processId = 0;
    // When the process started, in clock ticks after the boot as the initial time namespace counts
    // them (the boot clock every program outside a time namespace reads).
    qint64 startTicks = 0;
    qint64 pidNamespace = 0; // the namespace its process id belongs to; 0 when unknown

    bool operator==(const ProgramIdentity&) const = default;
};

// This program, read once.
const ProgramIdentity& thisProgram();

// The computer a program runs on, as far as the system names it.
struct ComputerIdentity {
    QString hostName;
    QString machineId; // empty where the system keeps none (a minimal container image)
    QString bootId;

    bool operator==(const ComputerIdentity&) const = default;
};
// This computer as the system names it: the machine id from /etc/machine-id, else from
// /var/lib/dbus/machine-id.
ComputerIdentity computerAsTheSystemNamesIt();
// From now on thisProgram() runs on `computer`, so that every judgement of a holder is made as
// on that computer (one with no machine id, one that has restarted).
void setThisComputer(const ComputerIdentity& computer);

// Whether the program ran on this computer: the same running kernel (the boot id is random for
// each boot), or, after a restart, the same machine id and host name. A machine id alone is not
// enough (a copied disk image shares it), nor is a host name; a computer without a machine id is
// known only while it runs the boot the program recorded.
bool isOnThisComputer(const ProgramIdentity& program);

enum class ProgramLiveness {
    Running,     // on this computer, and its process is seen running
    Ended,       // certainly ended: its process is gone, or this computer has restarted since
    MayBeRunning // it cannot be told from here (another computer or namespace, a hidden process,
                 // another boot of a computer that has no machine id)
};

// Ended only on evidence; whatever cannot be told is MayBeRunning, so that nothing a live program
// holds is taken from it without asking the user. A start read in a time namespace (a restored
// checkpoint, some container tools) is compared in the initial namespace's clock, as recorded; a
// reading that cannot be taken there is no evidence either.
ProgramLiveness livenessOf(const ProgramIdentity& program);
// The same, reading processes from `processTable` (a mount of proc) instead of /proc.
ProgramLiveness livenessOf(const ProgramIdentity& program, const QString& processTable);

// When `process` (a process id, or "self") started, read from `processTable` and taken into the
// initial time namespace's clock; nullopt when it cannot be read or taken there.
std::optional<qint64> processStartTicks(const QString& processTable, const QString& process);

} // namespace ovra
