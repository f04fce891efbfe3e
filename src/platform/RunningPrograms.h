#pragma once

#include <QString>

// Which program is which, so that work a program leaves behind when it is killed can be told from
// work a running program is still doing. A program is named by its computer, its process id and
// the moment its process started: a process id alone is reused by later processes.
namespace ovra {

struct ProgramIdentity {
    QString hostName;  // the computer's name, as users know it
    QString machineId; // the computer itself, whatever its name
    QString bootId;    // the computer's current run since it was switched on
    qint64 processId = 0;
    qint64 startTicks = 0; // when the process started, in clock ticks after the boot

    bool operator==(const ProgramIdentity&) const = default;
};

// This program, read once.
const ProgramIdentity& thisProgram();

enum class ProgramLiveness {
    Running, // on this computer, still running
    Ended,   // on this computer, no longer running (or the computer has restarted since)
    Unknown, // on another computer: this one cannot tell
};

ProgramLiveness livenessOf(const ProgramIdentity& program);

} // namespace ovra
