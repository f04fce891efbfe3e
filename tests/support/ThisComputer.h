#pragma once

#include "platform/RunningPrograms.h"

// The computer the tests judge holders on, chosen by the test rather than taken from the machine
// that runs it: the same table of holders must come out right on a computer with a machine id and
// on one without (a minimal container image has none).
namespace ovra::test {

// This computer as the system names it, with a machine id or without one.
ComputerIdentity thisComputerWithMachineId();
ComputerIdentity thisComputerWithoutMachineId();

// Makes thisProgram() run on `computer` until the scope ends.
class ThisComputerAs {
public:
    explicit ThisComputerAs(const ComputerIdentity& computer);
    ~ThisComputerAs();
    ThisComputerAs(const ThisComputerAs&) = delete;
    ThisComputerAs& operator=(const ThisComputerAs&) = delete;

private:
    ComputerIdentity before_;
};

// A program on another computer: another host name, machine id and boot.
ProgramIdentity programOnAnotherComputer(const QString& hostName);

} // namespace ovra::test
