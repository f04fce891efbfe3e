#pragma once

#include <QString>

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
    qint64 startTicks = 0;   // when the process started, in clock ticks after the boot
    qint64 pidNamespace = 0; // the namespace its process id belongs to; 0 when unknown

    bool operator==(const ProgramIdentity&) const = default;
};

// This program, read once.
const ProgramIdentity& thisProgram();

// Whether the program ran on this computer: machine id and host name both match. A program that
// recorded no machine id is never taken for one of this computer, nor is any when this computer
// has none: a copied disk image shares the machine id, and a host name alone is not unique.
bool isOnThisComputer(const ProgramIdentity& program);

enum class ProgramLiveness {
    Running,     // on this computer, and its process is seen running
    Ended,       // certainly ended: its process is gone, or this computer has restarted since
    MayBeRunning // it cannot be told from here (another computer or namespace, a hidden process)
};

// Ended only on evidence; whatever cannot be told is MayBeRunning, so that nothing a live program
// holds is taken from it without asking the user.
ProgramLiveness livenessOf(const ProgramIdentity& program);
// The same, reading processes from `processTable` (a mount of proc) instead of /proc.
ProgramLiveness livenessOf(const ProgramIdentity& program, const QString& processTable);

} // namespace ovra
